#include "play/Commands.h"

#include "play/Board.h"
#include "play/Card.h"
#include "play/Deck.h"
#include "play/PileSet.h"
#include "play/PlayHost.h"

#include <algorithm>

namespace
{

constexpr const char* kJokerAmount = "player_joker_amount";
constexpr const char* kJokerCounter = "player_joker_counter";
constexpr const char* kShuffleAmount = "player_shuffle_amount";
constexpr const char* kShuffleCounter = "player_shuffle_counter";

} // namespace

sgCommand_RemovePair::sgCommand_RemovePair(gcDeck& deck, gcCard* first, gcCard* second)
    : ZICommandBase("remove_pair"), m_deck(deck), m_first(first), m_second(second)
{
}

bool sgCommand_RemovePair::Execute()
{
    if (m_first != nullptr && m_second != nullptr)
    {
        m_firstJoker = m_first->GetState().joker != 0;
        m_secondJoker = m_second->GetState().joker != 0;
        m_firstLayer = m_first->GetState().zLayer;
        m_secondLayer = m_second->GetState().zLayer;
    }
    return m_deck.RemovePair(m_first, m_second);
}

void sgCommand_RemovePair::Undo()
{
    if (!m_deck.RestorePair(m_first, m_second))
        return;
    // The board puts its own cards back on their layers; a slot card gets its layer here.
    m_first->SetZLayer(m_firstLayer);
    m_second->SetZLayer(m_secondLayer);
    // A joker spent on this pair comes back with it: otherwise undoing the pair would lose the
    // joker, and the undo of its use would then refund a joker the card no longer shows.
    if (m_firstJoker)
        m_first->SetJoker();
    if (m_secondJoker)
        m_second->SetJoker();
}

sgCommand_RemoveChain::sgCommand_RemoveChain(gcDeck& deck, gcCard* card)
    : ZICommandBase("remove_pair"), m_deck(deck), m_card(card)
{
}

bool sgCommand_RemoveChain::Execute()
{
    return m_deck.RemoveChainCard(m_card);
}

void sgCommand_RemoveChain::Undo()
{
    m_deck.RestoreChainCard(m_card);
}

sgCommand_JokerUse::sgCommand_JokerUse(gcCard* card) : ZICommandBase("joker_use"), m_card(card) {}

bool sgCommand_JokerUse::Execute()
{
    if (m_card == nullptr || m_card->GetState().joker)
        return false;
    gcCardHost& deck = m_card->GetDeck();
    gcPlayHost* host = deck.GetHost();
    if (host == nullptr || host->GetProfileValue(kJokerAmount) < 1)
        return false;
    m_card->SetJoker();
    host->SubtractProfileValue(kJokerAmount, 1);
    host->AddProfileValue(kJokerCounter, 1);
    host->PlaySound("joker_use");
    deck.GetEvents().Notify(ZOR::EVENT_JOKER_USED, true);
    return true;
}

void sgCommand_JokerUse::Undo()
{
    // Commands are undone newest first, so every later move on this card has been taken back
    // and the card still shows this joker unless a deal of new values ended it; that deal gave
    // the joker back already.
    if (!m_card->ClearJoker())
        return;
    if (gcPlayHost* host = m_card->GetDeck().GetHost())
    {
        host->AddProfileValue(kJokerAmount, 1);
        host->SubtractProfileValue(kJokerCounter, 1);
    }
}

sgCommand_ShuffleUse::sgCommand_ShuffleUse(gcBoard& board) : ZICommandBase("shuffle_use"), m_board(board) {}

bool sgCommand_ShuffleUse::Execute()
{
    gcDeck& deck = m_board.GetDeck();
    gcPlayHost* host = deck.GetHost();
    if (host == nullptr || host->GetProfileValue(kShuffleAmount) < 1)
        return false;
    // The board ignores a shuffle while cards fly; the player must not pay for it then.
    if (m_board.IsFlying())
        return false;
    host->SubtractProfileValue(kShuffleAmount, 1);
    host->AddProfileValue(kShuffleCounter, 1);
    // Saved from the very cards the board deals onto (the board cards in the chain variant,
    // the level's cards otherwise), so that the undo's deal finds as many cards as values.
    // The stock is never shuffled, so its cards have no part in it.
    m_cards = DealtCards();
    deck.CollectValues(m_saved, &m_cards);
    deck.GetEvents().FireShuffle(ZOR::EVENT_SHUFFLE_USED, nullptr);
    host->PlaySound("reshuffle_use");
    return true;
}

void sgCommand_ShuffleUse::Undo()
{
    gcDeck& deck = m_board.GetDeck();
    if (gcPlayHost* host = deck.GetHost())
    {
        host->AddProfileValue(kShuffleAmount, 1);
        host->SubtractProfileValue(kShuffleCounter, 1);
    }
    // The board deals the values in the order of its list, and the board cards' drawing order
    // may have changed since (a card restored by an undo rejoins it among cards of its layer):
    // each card gets its own value back.
    std::vector<std::int32_t> values = m_saved;
    const std::vector<gcCard*>& cards = DealtCards();
    if (cards.size() == m_cards.size())
    {
        for (std::size_t i = 0; i < cards.size(); ++i)
        {
            const auto found = std::find(m_cards.begin(), m_cards.end(), cards[i]);
            if (found == m_cards.end())
            {
                values = m_saved;
                break;
            }
            values[i] = m_saved[static_cast<std::size_t>(found - m_cards.begin())];
        }
    }
    deck.GetEvents().FireShuffle(ZOR::EVENT_SHUFFLE_USED, &values);
}

const std::vector<gcCard*>& sgCommand_ShuffleUse::DealtCards() const
{
    return m_board.GetDeck().GetMode() == gcDeck::kChain ? m_board.GetBoardCards() : m_board.GetAllCards();
}

sgCommand_TakeFromAddDeck::sgCommand_TakeFromAddDeck(gcBoard& board)
    : ZICommandBase("take_from_add_deck"), m_pileSet(board.GetPileSet()), m_board(board)
{
}

bool sgCommand_TakeFromAddDeck::Execute()
{
    // An empty stock ends the pass: its event reaches the board, which records the ball, and
    // the game process, which may start the next pass, before the deal returns.
    const int pass = m_pileSet.GetPass();
    const std::size_t balls = m_board.GetBalls().size();
    m_dealt = m_pileSet.TakeFromStock();
    if (m_dealt.empty())
    {
        m_passStarted = m_pileSet.GetPass() > pass;
        m_ballRecorded = m_board.GetBalls().size() > balls;
    }
    return true;
}

void sgCommand_TakeFromAddDeck::Undo()
{
    if (!m_dealt.empty())
    {
        // The pile set keeps its deals and takes back the newest, which is this one; the
        // bonus bar hears the same event.
        m_board.GetDeck().GetEvents().Notify(ZOR::EVENT_ADD_DECK_UNDONE);
        return;
    }
    // Only a pass that was started is taken back: an end of pass with no pass left lowered
    // nothing.
    if (m_passStarted)
        m_pileSet.UndoPass();
    if (m_ballRecorded)
        m_board.TakeBackBall();
}
