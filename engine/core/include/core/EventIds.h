#pragma once

// Every event id of the engine and the game. Each id has one argument form;
// the comment after it names the hub operation that fires it and, for plain
// ids, whether it is normally queued for the next flush or delivered at once.
// Ids 10 and 32 are unused.

#include <cstdint>

namespace ZOR {

using EventId = std::int32_t;

inline constexpr EventId EVENT_TROPHY_OPENED = -1;          // FireTrophy
inline constexpr EventId EVENT_OPTION_SOUNDS = 0;           // Notify, now
inline constexpr EventId EVENT_OPTION_MUSIC = 1;            // Notify, now
inline constexpr EventId EVENT_OPTION_FULLSCREEN = 2;       // Notify, now
inline constexpr EventId EVENT_OPTION_CURSOR = 3;           // Notify, now
inline constexpr EventId EVENT_OPTION_CARD_BACK = 4;        // Notify, now
inline constexpr EventId EVENT_OPTION_CARD_FACES = 5;       // Notify, now
inline constexpr EventId EVENT_TUTORIAL_STEP_BEGIN = 6;     // FireStep
inline constexpr EventId EVENT_TUTORIAL_STEP_END = 7;       // FireStep
inline constexpr EventId EVENT_TUTORIAL_STEP_COMPLETE = 8;  // FireStep
inline constexpr EventId EVENT_TUTORIAL_COMPLETE = 9;       // Notify, now
inline constexpr EventId EVENT_LEVEL_STARTED = 11;          // Notify, queued
inline constexpr EventId EVENT_LEVEL_OPENED = 12;           // Notify, queued
inline constexpr EventId EVENT_LEVEL_SHOWN = 13;            // Notify, queued
inline constexpr EventId EVENT_CARD_LEFT_BOARD = 14;        // Notify, queued
inline constexpr EventId EVENT_BOARD_CLEARED = 15;          // Notify, queued once per level
inline constexpr EventId EVENT_ADD_DECK_UNDONE = 16;        // Notify, now
inline constexpr EventId EVENT_STOCK_EMPTY = 17;            // Notify, now
inline constexpr EventId EVENT_PLAYER_VALUE_CHANGED = 18;   // FireText (key, dictionary)
inline constexpr EventId EVENT_NEXT_LEVEL = 19;             // Notify, queued
inline constexpr EventId EVENT_BOARD_CLICKED = 20;          // Notify, now
inline constexpr EventId EVENT_BONUS_EARNED = 21;           // FireUInt
inline constexpr EventId EVENT_CARD_RELEASED = 22;          // FireCard
inline constexpr EventId EVENT_SHUFFLE_USED = 23;           // FireShuffle (null, or the restored order)
inline constexpr EventId EVENT_JOKER_USED = 24;             // Notify, queued
inline constexpr EventId EVENT_STOCK_TAKEN = 25;            // Notify, now (before the cards are taken)
inline constexpr EventId EVENT_ADD_DECK_USED = 26;          // Notify, queued (after the cards were taken)
inline constexpr EventId EVENT_CARD_SELECTED = 27;          // FireCard
inline constexpr EventId EVENT_PAIR_MATCHED = 28;           // FireCardPair
inline constexpr EventId EVENT_PAIR_REMOVED = 29;           // FireCardPair
inline constexpr EventId EVENT_PAIR_RESTORED = 30;          // FireCardPair
inline constexpr EventId EVENT_CARD_RESTORED = 31;          // FireCard
inline constexpr EventId EVENT_CHAIN_CARD_TAPPED = 33;      // FireCard
inline constexpr EventId EVENT_CHAIN_CARD_ADDED = 34;       // FireCard
inline constexpr EventId EVENT_CARD_REMOVED = 35;           // FireCard

} // namespace ZOR
