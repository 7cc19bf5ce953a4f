/*
 * Owns the cards of a level and decides what a click on one of them means in the current mode. In
 * pair mode a click selects a card or completes a match with the one selected before; in chain
 * mode the card is tested against the chain tail. A choice is only announced through events; cards
 * leave play when RemovePair or RemoveChainCard is called, which also lifts them off the cards
 * below. Values come from a running deck of 52 at creation and can be mixed and dealt again later.
 */
#include "play/Deck.h"

#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/PlayHost.h"
#include "play/Rand.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Column distance of two card values, ignoring the row. With 13 columns, values 5 and 18 differ by
// 13 and give 0, so they count as the same rank.
int Distance(const gcCard* a, const gcCard* b)
{
    return std::abs(a->GetState().value - b->GetState().value) % gcCardAtlas::GetColumnCount();
}

} // namespace

gcDeck::gcDeck(gcCardAtlas& atlas, int mode, ZOR::gEventHub& events, gcPlayHost* host)
    : m_mode(mode), m_atlas(atlas), m_events(events), m_host(host)
{
    Listen<ZOR::EVENT_CARD_RELEASED, &gcDeck::OnCardReleased>(this);
    Listen<ZOR::EVENT_STOCK_TAKEN, &gcDeck::ClearSelection>(this);
    Listen<ZOR::EVENT_OPTION_CARD_FACES, &gcDeck::OnFacesChanged>(this);
    Listen<ZOR::EVENT_OPTION_CARD_BACK, &gcDeck::OnBackChanged>(this);
    m_events.AddListener(this);
}

gcDeck::~gcDeck() = default;

// The deck keeps ownership; the returned pointer survives growth of m_cards because the vector
// holds unique_ptrs, and it dies with Clear. Each call uses up one deck value, so creation order
// decides the faces.
gcCard* gcDeck::CreateCard()
{
    auto card = std::make_unique<gcCard>(m_atlas, *this);
    card->SetValue(NextDeckValue());
    m_cards.push_back(std::move(card));
    return m_cards.back().get();
}

void gcDeck::Clear()
{
    m_first = nullptr;
    m_second = nullptr;
    // The next level's first chain card sets the tail again; until then nothing may point at a
    // deleted card.
    m_chainTail = nullptr;
    m_cards.clear();
    m_deckValues.clear();
    m_allowed.clear();
}

bool gcDeck::IsMatch(const gcCard* a, const gcCard* b) const
{
    return m_mode == kChain ? IsChainMatch(a, b) : IsPairMatch(a, b);
}

bool gcDeck::IsPairMatch(const gcCard* a, const gcCard* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    if (a->GetState().joker || b->GetState().joker)
        return true;
    return Distance(a, b) == 0;
}

bool gcDeck::IsChainMatch(const gcCard* a, const gcCard* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    if (a->GetState().joker || b->GetState().joker)
        return true;
    // The difference is made absolute before the modulo, so neighbours can show up from either
    // side. With 13 columns, values 12 and 13 give 1, while 1 and 13 give 12; 0 and 12 also give
    // 12, which lets the ranks wrap round.
    const int r = Distance(a, b);
    return r == 1 || r == gcCardAtlas::GetColumnCount() - 1;
}

bool gcDeck::OnCardClicked(gcCard* card) { return m_mode == kChain ? SelectForChain(card) : SelectForPair(card); }

// An empty list means no restriction, so clearing m_allowed frees every card.
bool gcDeck::Allowed(const gcCard* card) const
{
    return m_allowed.empty() ||
           std::find(m_allowed.begin(), m_allowed.end(), card->GetState().id) != m_allowed.end();
}

bool gcDeck::SelectForPair(gcCard* card)
{
    if (card == nullptr || !Allowed(card))
        return false;
    if (m_first != nullptr && m_first != card) {
        m_second = card;
        card->SetSelected(true);
        // On a mismatch the new card takes over as the first choice, so the player need not click
        // it again to start another pair.
        if (!IsPairMatch(m_first, m_second)) {
            m_first->SetSelected(false);
            m_first = card;
            m_second = nullptr;
            m_events.FireCard(ZOR::EVENT_CARD_SELECTED, card);
            return true;
        }
        gcCard* first = m_first;
        gcCard* second = m_second;
        // Emptied before the event goes out, so a listener that removes the pair or calls back
        // into the deck finds no half-finished selection.
        m_first = m_second = nullptr;
        m_events.FireCardPair(ZOR::EVENT_PAIR_MATCHED, first, second);
        return true;
    }
    // Reached when nothing is pending or the pending card is clicked again. A card already marked
    // selected just becomes the first choice, without a second selection event.
    if (card->GetState().selected) {
        m_first = card;
        return true;
    }
    m_events.FireCard(ZOR::EVENT_CARD_SELECTED, card);
    card->SetSelected(true);
    m_first = card;
    return true;
}

bool gcDeck::SelectForChain(gcCard* card)
{
    if (card == nullptr || m_chainTail == nullptr || !Allowed(card))
        return false;
    // Decided before the tap is announced, so nothing a listener does to the card can change the
    // outcome of this click.
    const bool match = IsChainMatch(m_chainTail, card);
    m_events.FireCard(ZOR::EVENT_CHAIN_CARD_TAPPED, card);
    if (!match)
        return false;
    m_events.FireCard(ZOR::EVENT_CHAIN_CARD_ADDED, card);
    return true;
}

void gcDeck::ClearSelection()
{
    if (m_first != nullptr)
        m_first->SetSelected(false);
    m_first = nullptr;
    m_second = nullptr;
}

// The id is stored even when no card has it, and the restriction then holds all the same. It lasts
// until the next removal, which clears the whole list.
gcCard* gcDeck::AllowCard(int id)
{
    m_allowed.push_back(id);
    return FindCard(id);
}

gcCard* gcDeck::FindCard(int id) const
{
    for (const auto& card : m_cards)
        if (card->GetState().id == id)
            return card.get();
    return nullptr;
}

std::vector<gcCard*> gcDeck::GetCardPointers() const
{
    std::vector<gcCard*> cards;
    cards.reserve(m_cards.size());
    for (const auto& card : m_cards)
        cards.push_back(card.get());
    return cards;
}

bool gcDeck::RemovePair(gcCard* a, gcCard* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    m_allowed.clear();
    UncoverUnder(a);
    UncoverUnder(b);
    // Out of play before anyone hears of it: a listener's own removals (the goal bonus takes
    // the goal cards left) must not find these two still there.
    a->MarkRemoved();
    b->MarkRemoved();
    m_events.FireCardPair(ZOR::EVENT_PAIR_REMOVED, a, b);
    return true;
}

bool gcDeck::RestorePair(gcCard* a, gcCard* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    // Dropped first, so a card selected since the removal cannot pair up with one that has just
    // come back. The cover lists are not touched here; CoverUnder is a separate call.
    ClearSelection();
    a->SetRemoved(false);
    b->SetRemoved(false);
    m_events.FireCardPair(ZOR::EVENT_PAIR_RESTORED, a, b);
    return true;
}

bool gcDeck::RemoveChainCard(gcCard* card)
{
    if (card == nullptr || m_chainTail == nullptr)
        return false;
    m_allowed.clear();
    UncoverUnder(card);
    // As for a pair: out of play first; the listeners still see the old tail it joins.
    card->MarkRemoved();
    m_events.FireCard(ZOR::EVENT_CARD_REMOVED, card);
    // Moved only after the event because scoring reads the tail as the other card of the move. Set
    // earlier, one special card would be counted twice and score as two.
    m_chainTail = card;
    return true;
}

void gcDeck::RestoreChainCard(gcCard* card)
{
    if (card == nullptr)
        return;
    card->SetRemoved(false);
    m_events.FireCard(ZOR::EVENT_CARD_RESTORED, card);
}

// Takes this card's id out of the over list of each card it lies on; CoverUnder is the inverse.
// Ids without a card are skipped.
void gcDeck::UncoverUnder(gcCard* card)
{
    if (card == nullptr)
        return;
    // A copy: the walk changes other cards' lists, never this one's, but stays safe if a card
    // lists itself.
    const std::vector<std::int32_t> under = card->GetState().under;
    for (const int id : under)
        if (gcCard* covered = FindCard(id))
            covered->RemoveOver(card->GetState().id);
}

void gcDeck::CoverUnder(gcCard* card)
{
    if (card == nullptr)
        return;
    const std::vector<std::int32_t> under = card->GetState().under;
    for (const int id : under)
        if (gcCard* covered = FindCard(id))
            covered->AddOver(card->GetState().id);
}

void gcDeck::RestoreAll()
{
    for (const auto& card : m_cards)
        card->Restore();
    Shuffle(nullptr);
}

void gcDeck::CollectValues(std::vector<int>& out, const std::vector<gcCard*>* cards) const
{
    out.clear();
    if (cards == nullptr) {
        for (const auto& card : m_cards)
            out.push_back(card->GetState().value);
        return;
    }
    for (const gcCard* card : *cards)
        out.push_back(card->GetState().value);
}

void gcDeck::DealValues(const std::vector<int>& values, const std::vector<gcCard*>* cards)
{
    const std::vector<gcCard*> all = cards == nullptr ? GetCardPointers() : std::vector<gcCard*>{};
    const std::vector<gcCard*>& targets = cards == nullptr ? all : *cards;
    // Values and cards are matched by position, so a list of the wrong length deals nothing at all
    // rather than part of a deal.
    if (values.empty() || values.size() != targets.size())
        return;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        gcCard* card = targets[i];
        if (card->GetState().joker) {
            // The player gets the joker back: the card's new value ends its use. The card
            // remembers this so that undoing the joker's use gives nothing a second time.
            if (m_host != nullptr) {
                m_host->AddProfileValue("player_joker_amount", 1);
                m_host->SubtractProfileValue("player_joker_counter", 1);
            }
            card->ClearJoker();
            card->MarkJokerRefunded();
        }
        card->SetValue(values[i]);
    }
}

void gcDeck::Shuffle(const std::vector<gcCard*>* cards)
{
    // A card whose face the level fixed keeps it through any deal, so only the faces of the
    // dealt cards are mixed, among the dealt cards: mixing the fixed faces in as well would
    // hand some of them to dealt cards and lose dealt faces, and a rank could then come an odd
    // number of times.
    const std::vector<gcCard*> all = cards == nullptr ? GetCardPointers() : std::vector<gcCard*>{};
    const std::vector<gcCard*>& targets = cards == nullptr ? all : *cards;
    std::vector<int> values;
    CollectValues(values, &targets);
    std::vector<int> dealt;
    // A read value of -1 marks a card whose face the level left open. With values 5, 9, 7 and the
    // middle card fixed, only 5 and 7 are mixed, and the result can be 7, 9, 5.
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]->GetReadState().value == -1)
            dealt.push_back(values[i]);
    gcRandomShuffle(dealt);
    for (std::size_t i = 0, next = 0; i < targets.size(); ++i)
        if (targets[i]->GetReadState().value == -1)
            values[i] = dealt[next++];
    // Fixed cards get their own value back here, but they still pass through the deal, so a joker
    // among them is refunded too.
    DealValues(values, &targets);
}

void gcDeck::SetCardValue(gcCard* card, int value)
{
    if (card != nullptr)
        card->SetValue(value);
}

int gcDeck::NextDeckValue()
{
    bool refilled = false;
    if (m_deckValues.empty()) {
        for (int v = 0; v < 52; ++v)
            m_deckValues.push_back(v);
        refilled = true;
    }
    // Chain mode hands the values out in plain order: 0, 1, 2 and so on.
    if (m_mode == kChain) {
        const int value = m_deckValues.front();
        m_deckValues.pop_front();
        return value;
    }
    if (refilled)
        m_rankCounter = 13;
    // Pair mode hands out four values 13 apart in a row, so that cards made one after another have
    // partners. From a full deck, left is 52 and the counter drops to 12: index 0 gives 0, then
    // indices 12, 24 and 36 of the shrinking deck give 13, 26 and 39. The next four start at 1
    // with the counter at 11.
    const std::size_t left = m_deckValues.size();
    const std::size_t r = left % 4;
    std::size_t index = 0;
    if (r == 0)
        --m_rankCounter;
    else
        index = (4 - r) * static_cast<std::size_t>(std::max(m_rankCounter, 0));
    // Keeps the index inside the deck whatever the counter holds; left is at least 1 because an
    // empty deck was refilled above.
    index = std::min(index, left - 1);
    const int value = m_deckValues[index];
    m_deckValues.erase(m_deckValues.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}

void gcDeck::OnFacesChanged()
{
    for (const auto& card : m_cards)
        card->ApplyAtlasFrames();
}

void gcDeck::OnBackChanged()
{
    for (const auto& card : m_cards)
        card->ApplyBack();
}
