#pragma once

// The player's moves that can be taken back, as commands for the level's command history: a
// pair removed, a chain card removed, a joker used, a shuffle used and a deal from the stock
// (which ends the pass when the stock is empty). They only call into the deck, the board and
// the pile set and change the profile's counters through the deck's host; the events those
// calls fire do the rest (flights, scoring, the heads-up display). A command observes the
// cards, the deck, the board and the pile set it was given, which must outlive it (the game
// process clears its history before a level's cards go). Execute answers false for a move that
// was refused: the history then drops it, so it is neither recorded nor counted.

#include <cstdint>
#include <vector>

#include "core/CommandHistory.h"

class gcBoard;
class gcCard;
class gcDeck;
class gcPileSet;

class sgCommand_RemovePair : public ZOR::ZICommandBase
{
public:
    sgCommand_RemovePair(gcDeck& deck, gcCard* first, gcCard* second);
    // The deck's answer: false for a null card or the same card twice.
    bool Execute() override;
    void Undo() override;
    bool CanUndo() override { return true; }

private:
    gcDeck& m_deck;
    gcCard* m_first;
    gcCard* m_second;
    // What the removal takes from the cards and the undo gives back: a joker ends with the
    // removal, and the cards are lifted to the flying layer.
    bool m_firstJoker = false;
    bool m_secondJoker = false;
    std::int32_t m_firstLayer = 0;
    std::int32_t m_secondLayer = 0;
};

class sgCommand_RemoveChain : public ZOR::ZICommandBase
{
public:
    sgCommand_RemoveChain(gcDeck& deck, gcCard* card);
    // The deck's answer: false for a null card or when there is no chain tail.
    bool Execute() override;
    void Undo() override;
    bool CanUndo() override { return true; }

private:
    gcDeck& m_deck;
    gcCard* m_card;
};

class sgCommand_JokerUse : public ZOR::ZICommandBase
{
public:
    explicit sgCommand_JokerUse(gcCard* card);
    // False when the card is missing or already a joker, or the profile has no joker left.
    bool Execute() override;
    // Gives the joker back unless a deal of new values already did (the deck's rule:
    // a card dealt a value over its joker refunds it), so a joker is refunded once.
    void Undo() override;
    bool CanUndo() override { return true; }

    gcCard* GetCard() const { return m_card; }

private:
    gcCard* m_card;
};

class sgCommand_ShuffleUse : public ZOR::ZICommandBase
{
public:
    explicit sgCommand_ShuffleUse(gcBoard& board);
    // False when the profile has no shuffle left, or while cards fly (the board would not
    // shuffle then).
    bool Execute() override;
    // Deals the values saved before the shuffle back onto the same cards.
    void Undo() override;
    bool CanUndo() override { return true; }

private:
    const std::vector<gcCard*>& DealtCards() const;

    gcBoard& m_board;
    // The cards the board deals onto and their values before the shuffle, card by card.
    std::vector<gcCard*> m_cards;
    std::vector<std::int32_t> m_saved;
};

class sgCommand_TakeFromAddDeck : public ZOR::ZICommandBase
{
public:
    // The board's pile set deals; the board keeps the ball an ended pass records.
    explicit sgCommand_TakeFromAddDeck(gcBoard& board);
    // Always true: a deal, or, from an empty stock, the end of a pass.
    bool Execute() override;
    // A deal: exactly the cards it dealt go back to the stock. An ended pass: the pass it
    // started is taken back (the slot cards return to their slots) and so is the ball it
    // recorded.
    void Undo() override;
    bool CanUndo() override { return true; }

    const std::vector<gcCard*>& GetDealt() const { return m_dealt; }

private:
    std::vector<gcCard*> m_dealt;
    gcPileSet& m_pileSet;
    gcBoard& m_board;
    bool m_passStarted = false;
    bool m_ballRecorded = false;
};
