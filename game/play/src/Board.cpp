/*
 * Runs one level on the table: the level data is checked, turned into cards, dealt and flown in,
 * and later moves reach the board as events from the deck and the commands. Restarts and
 * reshuffles have two halves: a method flies the cards out and names a static function, and the
 * work that needs an empty table runs when that function is called. Flights share m_flights and
 * its one set of callbacks, so NextBall and Leave are refused while cards still fly. m_allCards
 * keeps the order of the level data, m_boardCards the drawing order; the deck owns the cards in
 * both.
 */
#include "play/Board.h"

#include "core/Random.h"
#include "core/Text.h"
#include "play/Card.h"
#include "play/LevelFile.h"
#include "play/PlayHost.h"
#include "play/XmlNumbers.h"

#include <algorithm>
#include <deque>

#include <pugixml.hpp>

namespace
{

// Given to both cards of a removed pair. The board draws in ascending layer order, so they pass
// over cards of lower layers on their way out.
constexpr int kRemovedLayer = 500;

// Works on its own copy and replaces x and y alone, so depth and rotation carry over to the far
// end of a flight.
ZOR::ZS_TRANSFORM PlacedAt(ZOR::ZS_TRANSFORM transform, ZOR::ZS_VECTOR2f corner)
{
    transform.position.x = corner.x;
    transform.position.y = corner.y;
    return transform;
}

} // namespace

// The deck is handed to the pile set here, so it must stay declared before the pile set in the
// class: members are initialised in declaration order, whatever this list says.
gcBoard::gcBoard(gcCardAtlas& atlas, int mode, ZOR::gEventHub& events, gcPlayHost* host)
    : m_events(events), m_host(host), m_deck(atlas, mode, events, host), m_pileSet(m_deck, host)
{
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcBoard::OnPairRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcBoard::OnPairRestored>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcBoard::OnChainCardRemoved>(this);
    Listen<ZOR::EVENT_CARD_RESTORED, &gcBoard::OnChainCardRestored>(this);
    Listen<ZOR::EVENT_CARD_LEFT_BOARD, &gcBoard::OnCardLeftBoard>(this);
    Listen<ZOR::EVENT_STOCK_EMPTY, &gcBoard::OnStockEmpty>(this);
    Listen<ZOR::EVENT_SHUFFLE_USED, &gcBoard::OnShuffleUsed>(this);
    // Joins the hub last, once the handlers above are registered and the members they use are
    // built.
    m_events.AddListener(this);
}

gcBoard::~gcBoard() = default;

void gcBoard::LoadSettings(const pugi::xml_node& settings)
{
    const pugi::xml_node board = settings.child("cards_board");
    m_flyPair.Load(board.child("fly_pair"));
    m_flyAll.Load(board.child("fly_all"));
    // Without this element the present offset stays. CreateCards adds the offset to new cards, so
    // a change made here shows from the next level started, not on cards already lying on the
    // table.
    if (const pugi::xml_node transform = settings.child("gameprocess").child("transform"))
        m_transform.Parse(transform.text().as_string());
}

void gcBoard::LoadResources(const pugi::xml_node& settings, const ZOR::ZCStringTable* strings)
{
    LoadSettings(settings);
    m_pileSet.LoadResources(settings.child("cards_deck"), strings);
}

void gcBoard::ReleaseResources() { m_pileSet.ReleaseResources(); }

void gcBoard::ReadHeader(const pugi::xml_node& level)
{
    m_levelNumber = gcXmlInt(level.attribute("levelNumber"));
    // Capped while still unsigned: 4000000000 becomes 1024, whereas a plain cast to int would turn
    // it into a negative count.
    m_bonusCount = static_cast<int>(std::min<unsigned>(gcXmlUInt(level.attribute("numberOfBonusCards")),
                                                       static_cast<unsigned>(gcLevelLimits::kMaxCards)));
    // A negative count is taken as an empty stock.
    m_stockCount = std::max(0, gcXmlInt(level.attribute("numberOfCardsInStockPile")));
    m_passCount = gcXmlInt(level.attribute("numberOfReservePiles"));
    m_specialCount = 0;
    m_deckList.clear();
    std::deque<std::string> pieces;
    ZOR::SplitInto(pieces, level.attribute("deck").as_string(), ' ', true);
    // The order of the list is kept, and a piece that does not begin with a number counts as 0.
    for (const std::string& piece : pieces)
        m_deckList.push_back(gcXmlInt(piece));
}

void gcBoard::CreateCards(const pugi::xml_node& level)
{
    m_specialCount = 0;
    for (pugi::xml_node node : level.children("card")) {
        gcCard* card = m_deck.CreateCard();
        card->LoadState(node);
        if (card->GetState().special) {
            ++m_specialCount;
            m_specialCards.push_back(card);
        }
        // Must follow LoadState, which overwrites the position and the home position that the
        // offset is added to.
        card->OffsetBy(m_transform);
        m_allCards.push_back(card);
        m_boardCards.push_back(card);
    }
    // Bonus cards: drawn from a pool of all cards; special cards drawn are skipped. The draw
    // never takes the pool's last entry unless it is the only one.
    std::vector<std::size_t> pool(m_allCards.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i] = i;
    int made = 0;
    // Each draw shortens the pool, special or not, so the loop ends even when too few plain cards
    // exist: with 5 cards, 3 of them special, and 4 bonus cards wanted, 2 are made.
    while (made < m_bonusCount && !pool.empty()) {
        const unsigned r = ZOR::ZCRandom::GetGlobal().Range(0, static_cast<unsigned>(pool.size() - 1));
        gcCard* card = m_allCards[pool[r]];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
        if (card->GetState().special)
            continue;
        card->SetBonus();
        ++made;
    }
    SortBoardCards();
}

void gcBoard::SortBoardCards()
{
    // Stable, so that cards of equal layer keep their order and do not swap places on screen
    // whenever a move sorts the list again.
    std::stable_sort(m_boardCards.begin(), m_boardCards.end(), &gcCard::CompareDrawOrder);
}

bool gcBoard::StartLevel(const pugi::xml_node& level, void* profile, std::string* error)
{
    std::string why;
    // Checked before anything is changed: a refused level leaves the current one as it was, with
    // its cards and score.
    if (!gcLevelFile::Check(level, why)) {
        if (error != nullptr)
            *error = why;
        return false;
    }
    m_profile = profile;
    // The deck deletes the cards: nothing may still watch them fly, and callbacks queued for
    // their batches are stale.
    m_flights.ClearFlying();
    m_flights.Reset();
    m_deck.Clear();
    m_allCards.clear();
    m_boardCards.clear();
    m_specialCards.clear();

    // The header comes first because CreateCards needs the bonus count and Setup needs the stock
    // count, deck list and pass count.
    ReadHeader(level);
    CreateCards(level);
    m_pileSet.Setup(m_stockCount, m_deckList, m_passCount);
    m_balls.clear();
    m_deck.Shuffle(nullptr);
    m_active = true;
    m_cleared = false;
    m_specialsAtLastBall = 0;
    FlyIn(0, this, &gcBoard::OpenedLanded);
    m_events.Notify(ZOR::EVENT_LEVEL_STARTED, true);
    // Read back after the event, so a listener that switches the board off during it makes the
    // start report false.
    return m_active;
}

// Second half of NextBall and Restart, run once the cards have flown out. The full list is copied
// back because chain cards leave m_boardCards when removed; the recorded balls are not touched.
void gcBoard::RestartLevel()
{
    m_deck.RestoreAll();
    m_pileSet.Reset();
    m_boardCards = m_allCards;
    SortBoardCards();
    m_events.Notify(ZOR::EVENT_LEVEL_STARTED, true);
    FlyIn(0, this, &gcBoard::OpenedLanded);
}

bool gcBoard::NextBall()
{
    if (!m_flights.TryFinish())
        return false;
    // The cards are restored later, in RestartLevel, but the count of felled specials starts from
    // 0 right away, since the next ball is counted against a full set.
    FlyOut(1, this, &gcBoard::RestartLanded);
    m_cleared = false;
    m_specialsAtLastBall = 0;
    return true;
}

bool gcBoard::Restart()
{
    if (!NextBall())
        return false;
    // Cleared after NextBall has agreed, so a restart refused during a flight keeps the score.
    m_balls.clear();
    return true;
}

bool gcBoard::Leave(void* context, gcLandedFunction function)
{
    if (!m_flights.TryFinish())
        return false;
    FlyOut(1, context, function);
    m_pileSet.Reset();
    return true;
}

// Null values ask for a fresh shuffle; a list asks for those values to be dealt back, as the undo
// of a shuffle does. Either way the cards fly out first and Reshuffle deals while they are off the
// table.
void gcBoard::OnShuffleUsed(std::vector<int>* values)
{
    if (IsFlying())
        return;
    m_storedValues.clear();
    // Copied because the deal happens after the flight, when the sender's list may be gone: the
    // undo of a shuffle passes a local one.
    if (values != nullptr)
        m_storedValues = *values;
    FlyOut(1, this, &gcBoard::ReshuffleLanded);
}

void gcBoard::Reshuffle()
{
    // Must match the choice sgCommand_ShuffleUse makes when it saves values, or its undo would
    // find a different number of cards than values. In the chain variant removed cards have left
    // the board list and get no value.
    const std::vector<gcCard*> cards = m_deck.GetMode() == gcDeck::kChain ? m_boardCards : m_allCards;
    if (m_storedValues.empty())
        m_deck.Shuffle(&cards);
    else
        m_deck.DealValues(m_storedValues, &cards);
    m_pileSet.OnReshuffle();
    FlyIn(1, this, &gcBoard::ShownLanded);
}

void gcBoard::SetActive(bool active)
{
    if (active == m_active)
        return;
    // Flights are reset on a real change alone; repeating the present state leaves a running
    // flight untouched.
    m_flights.Reset();
    m_active = active;
}

int gcBoard::GetPins() const
{
    int sum = 0;
    for (const int ball : m_balls)
        sum += ball;
    return sum;
}

int gcBoard::CountRemovedSpecials() const
{
    return static_cast<int>(
        std::count_if(m_specialCards.begin(), m_specialCards.end(), [](const gcCard* c) { return c->GetState().removed; }));
}

// A ball is the number of specials removed since the previous one. With 7 down, the first ball is
// 7; with all 10 down later, the second is 10 - 7 = 3 and the running total becomes 10.
void gcBoard::RecordBall()
{
    const int ball = CountRemovedSpecials() - m_specialsAtLastBall;
    m_balls.push_back(ball);
    m_specialsAtLastBall += ball;
}

void gcBoard::TakeBackBall()
{
    if (m_balls.empty())
        return;
    // Undoes RecordBall exactly: after balls 7 and 3 the total goes from 10 back to 7, so the next
    // ball is counted from there.
    m_specialsAtLastBall -= m_balls.back();
    m_balls.pop_back();
}

void gcBoard::CheckSpecialCleared()
{
    if (CountRemovedSpecials() < m_specialCount || m_cleared)
        return;
    // Set before the event and cleared again by NextBall or StartLevel, so a later landing cannot
    // record the same clearance twice. The ball is recorded first, so listeners find it in the
    // list.
    m_cleared = true;
    RecordBall();
    m_events.Notify(ZOR::EVENT_BOARD_CLEARED, true);
}

// Returns 0 when the specials were cleared in pass 1, 1 when cleared in a later pass, and 2
// otherwise. Cleared means a positive sum that is a multiple of the special count: with 10
// specials, balls 7 and 3 qualify, 7 and 2 do not.
int gcBoard::GetFrameResult() const
{
    int sum = GetPins();
    if (m_bowling && m_levelNumber == 10) {
        // The pins are set up anew in the tenth frame whenever a ball before the last clears them.
        sum = 0;
        for (std::size_t i = 0; i < m_balls.size(); ++i) {
            sum += m_balls[i];
            // Balls 10 and 4 leave 4, because the full set is followed by another ball; balls 3
            // and 7 leave 10, because nothing follows.
            if (sum >= 10 && i + 1 < m_balls.size())
                sum = 0;
        }
        if (m_balls.size() == 3)
            return 2;
    }
    if (sum == 0 || m_specialCount == 0 || sum % m_specialCount != 0)
        return 2;
    return m_pileSet.GetPass() == 1 ? 0 : 1;
}

// Takes the first match in drawing order, so among several the one on the lowest layer is found
// first. Null means that no open card on the board matches.
gcCard* gcBoard::FindMatchFor(const gcCard* card) const
{
    for (gcCard* candidate : m_boardCards) {
        const gcCardState& s = candidate->GetState();
        if (s.open && !s.removed && m_deck.IsMatch(candidate, card))
            return candidate;
    }
    return nullptr;
}

void gcBoard::CollectBoardValues(std::vector<int>& out) const
{
    out.clear();
    for (const gcCard* card : m_boardCards)
        out.push_back(card->GetState().value);
}

// Removes the remaining specials two by two, whatever their values. With 3 left, one plain card
// without a bonus joins them to make two pairs; if there is no such card, the last special stays.
void gcBoard::RemoveSpecialCards()
{
    m_deck.ClearSelection();
    std::vector<gcCard*> cards;
    for (gcCard* card : m_specialCards)
        if (!card->GetState().removed)
            cards.push_back(card);
    if (cards.size() % 2 == 1) {
        for (gcCard* card : m_allCards) {
            const gcCardState& s = card->GetState();
            if (!s.removed && !s.special && !s.bonus) {
                cards.push_back(card);
                break;
            }
        }
    }
    for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
        m_deck.RemovePair(cards[i], cards[i + 1]);
}

int gcBoard::OnMouseDown(int code)
{
    if (!m_active)
        return 0;
    // The piles are asked first and hide the press from the cards. A press nobody takes drops the
    // selection, which includes a press on a card while m_inputBlocked is set.
    if (m_pileSet.OnMouseDown(code) || PressCards(code))
        return -109;
    m_deck.ClearSelection();
    m_events.Notify(ZOR::EVENT_BOARD_CLICKED);
    return 1;
}

bool gcBoard::PressCards(int code)
{
    if (m_inputBlocked)
        return false;
    // A press may remove a pair, which sorts the board cards again: walk a copy.
    const std::vector<gcCard*> cards = m_boardCards;
    for (gcCard* card : cards)
        if (card->OnMouseDown(code) != 0)
            return true;
    return false;
}

int gcBoard::OnMouseUp(int /*code*/) { return 0; }

int gcBoard::OnMouseMove()
{
    if (!m_active)
        return 0;
    m_pileSet.OnMouseMove();
    // No early exit: cards the cursor has just left need the call as well, to drop their hover
    // mark.
    for (gcCard* card : m_boardCards)
        card->OnMouseMove();
    return 0;
}

void gcBoard::Draw()
{
    if (!m_active)
        return;
    for (gcCard* card : m_boardCards)
        card->Draw();
    m_pileSet.Draw();
}

int gcBoard::Update()
{
    if (!m_active)
        return 0;
    m_pileSet.Update();
    // Landings may change the board list (a restored chain card rejoins it): walk a copy.
    const std::vector<gcCard*> cards = m_boardCards;
    for (gcCard* card : cards)
        card->Update();
    return 0;
}

// Mode 1 leaves removed cards where they are; mode 0 brings them along, as a new or restarted
// level needs. Inward flights start at a corner and end at home, outward ones run from the present
// place to a corner.
void gcBoard::Fly(int mode, bool inward, void* context, gcLandedFunction function)
{
    // Set before cards are added, because a flight without delay starts as soon as it is made.
    m_flights.SetCallbacks(context, function, nullptr, nullptr);
    unsigned n = 0;
    const std::vector<gcCard*> cards = m_boardCards;
    for (gcCard* card : cards) {
        if (mode == 1 && card->GetState().removed)
            continue;
        const ZOR::ZS_VECTOR2f corner = GetOffscreenCorner(n % 4);
        // Counts flying cards rather than list places, so skipped cards do not upset the even
        // spread over the four corners.
        ++n;
        if (inward)
            m_flyAll.SetFromTo(PlacedAt(card->GetTransform(), corner), card->GetHomeTransform());
        else
            m_flyAll.SetFromTo(card->GetTransform(), PlacedAt(card->GetTransform(), corner));
        m_flights.Add(*card, m_flyAll);
    }
    if (!m_flights.TryFinish() && m_host != nullptr)
        m_host->PlaySound("card_fly");
}

void gcBoard::FlyIn(int mode, void* context, gcLandedFunction function) { Fly(mode, true, context, function); }

void gcBoard::FlyOut(int mode, void* context, gcLandedFunction function)
{
    // Done before the flight, so that no half-chosen pair survives a reshuffle or restart.
    m_deck.ClearSelection();
    Fly(mode, false, context, function);
}

void gcBoard::OnPairRemoved(gcCard* a, gcCard* b)
{
    if (a == nullptr || b == nullptr)
        return;
    a->SetZLayer(kRemovedLayer);
    b->SetZLayer(kRemovedLayer);
    SortBoardCards();
    // The clearance check waits for the landing, so the board is not announced as cleared while
    // its last pair is still in the air.
    m_flights.SetCallbacks(this, &gcBoard::CheckSpecialClearedLanded, nullptr, nullptr);
    for (gcCard* card : {a, b}) {
        m_flyPair.SetFromTo(card->GetTransform(), PlacedAt(card->GetTransform(), GetOffscreenCorner(static_cast<unsigned>(-1))));
        m_flights.Add(*card, m_flyPair);
    }
}

void gcBoard::OnPairRestored(gcCard* a, gcCard* b)
{
    m_flights.SetCallbacks(nullptr, nullptr, this, &gcBoard::ReleaseCard);
    for (gcCard* card : {a, b}) {
        // A pair may include a card from the piles, which is not in m_allCards; its flight is not
        // the board's to make.
        if (card == nullptr || std::find(m_allCards.begin(), m_allCards.end(), card) == m_allCards.end())
            continue;
        // An undo can come while the card is still flying out; the old flight would otherwise stay
        // queued ahead of the way home.
        card->ClearFlights();
        // Back on its own layer: the removal lifted it above every card.
        card->SetZLayer(card->GetReadState().zLayer);
        m_flyAll.SetFromTo(card->GetTransform(), card->GetHomeTransform());
        m_flights.Add(*card, m_flyAll);
    }
    SortBoardCards();
}

// Off this list the card is no longer drawn, updated or pressed by the board. It stays in
// m_allCards, from which RestartLevel brings it back.
void gcBoard::OnChainCardRemoved(gcCard* card)
{
    const auto found = std::find(m_boardCards.begin(), m_boardCards.end(), card);
    if (found != m_boardCards.end())
        m_boardCards.erase(found);
}

void gcBoard::OnChainCardRestored(gcCard* card)
{
    if (card == nullptr)
        return;
    m_flights.SetCallbacks(nullptr, nullptr, this, &gcBoard::ReleaseCard);
    // Added only if absent, since a card listed twice would be drawn and updated twice.
    if (std::find(m_boardCards.begin(), m_boardCards.end(), card) == m_boardCards.end())
        m_boardCards.push_back(card);
    card->ClearFlights();
    m_flyPair.SetFromToReverse(card->GetTransform(), card->GetHomeTransform());
    m_flights.Add(*card, m_flyPair);
    SortBoardCards();
}

void gcBoard::CheckSpecialClearedLanded(void* board) { static_cast<gcBoard*>(board)->CheckSpecialCleared(); }

// Ends the opening flight of a new or restarted level, and so sends both events; ShownLanded, used
// after a reshuffle, sends the second alone.
void gcBoard::OpenedLanded(void* self)
{
    auto* board = static_cast<gcBoard*>(self);
    board->m_events.Notify(ZOR::EVENT_LEVEL_OPENED, true);
    board->m_events.Notify(ZOR::EVENT_LEVEL_SHOWN, true);
    // Dropped once used, so that a later landing does not announce the level again.
    board->m_flights.SetCallbacks(nullptr, nullptr, nullptr, nullptr);
}

void gcBoard::ShownLanded(void* self)
{
    auto* board = static_cast<gcBoard*>(self);
    board->m_events.Notify(ZOR::EVENT_LEVEL_SHOWN, true);
    board->m_flights.SetCallbacks(nullptr, nullptr, nullptr, nullptr);
}

void gcBoard::RestartLanded(void* board) { static_cast<gcBoard*>(board)->RestartLevel(); }

void gcBoard::ReshuffleLanded(void* board) { static_cast<gcBoard*>(board)->Reshuffle(); }

// Called for each restored card, not once for the whole flight.
void gcBoard::ReleaseCard(void* board, gcCard* card)
{
    static_cast<gcBoard*>(board)->m_events.FireCard(ZOR::EVENT_CARD_RELEASED, card);
}
