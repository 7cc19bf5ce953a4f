#pragma once

// What a player does on the shipped screens, over the play driver: the way from the title to
// a level, the tutorial's skip, and the moves of a simple player (an open pair, else a pair
// with a reserve slot card, else the stock; a joker or a shuffle when stuck and one is left).
// The widget ids are the shipped layouts'.

#include "playdriver/PlayDriver.h"

#include <string>

namespace playdriver
{

namespace ids
{
// title
inline constexpr int kTitlePlay = 1;
inline constexpr int kTitleOptions = 2;
inline constexpr int kTitleExit = 3;
inline constexpr int kTitleTrophies = 4;
inline constexpr int kTitlePlayers = 6;
inline constexpr int kTitleShop = 7;
// mode_select
inline constexpr int kModeNormal = 2;
inline constexpr int kModeHard = 3;
// packs, levels: the back button
inline constexpr int kBack = 1;
// HUD_tools
inline constexpr int kJoker = 1;
inline constexpr int kShuffle = 2;
inline constexpr int kUndo = 3;
inline constexpr int kDeal = 4;
// HUD_top
inline constexpr int kPause = 3;
// gameplay_finish
inline constexpr int kFinishNext = 1;
inline constexpr int kFinishRestart = 2;
inline constexpr int kFinishLevels = 3;
inline constexpr int kFinishWord = 4;
// confirm dialogs
inline constexpr int kYes = 3;
inline constexpr int kNo = 4;
// trophy_get: the notice's dismiss button
inline constexpr int kTrophyOk = 2;
// the tutorial overlay
inline constexpr int kTutorialSkip = 3;
} // namespace ids

// The paged list of the level screen that holds the level buttons (the other shows results).
inline constexpr int kLevelList = 1;

// From the title through the mode, pack and level screens into the level, skipping the
// tutorial when it asks. False with the reason when a screen did not come or an item was not
// there to press.
bool OpenLevelFromTitle(PlayDriver& game, Difficulty difficulty, int pack, int level, std::string& why);

// Back buttons (level list, packs, mode) until the title shows; whether it does.
bool BackToTitle(PlayDriver& game);

// Presses the tutorial overlay's skip button and answers yes; false when no overlay shows.
bool SkipTutorial(PlayDriver& game);

// Dismisses the trophy notices shown one after another; how many.
int DismissNotices(PlayDriver& game);

enum class Move
{
    None,
    Pair,
    SlotPair,
    Stock,
    Joker,
    Shuffle
};
const char* ToString(Move move);

// Whether the two faces match in the variant (pairs: equal rank; chain: neighbouring ranks, the
// highest and the lowest neighbours). A joker matches anything.
bool FacesMatch(const CardView& a, const CardView& b, bool chain);

// One move of the simple player, carried out and settled; None when nothing can be done
// (the level has ended or no input reaches it). Without items it never spends a joker or a
// shuffle.
Move PlayOneMove(PlayDriver& game, bool useItems = true);

} // namespace playdriver
