/*
 * Runs the stock, the slots dealt from it and the waste pile, including undo, repeated passes and
 * the signs on the empty stock. In chain mode there is one slot, whose top card is the chain's
 * tail; otherwise the player's profile sets the number of slots and the stock may be gone through
 * several times. Deck events move removed cards to the waste or the chain and bring them back on
 * undo. m_deals remembers the deals so that the newest can be undone, and m_drawList keeps piles
 * with a flying top card in front. In chain mode CreateSlots must come before Setup, or the
 * opening deal finds no slot.
 */
#include "play/PileSet.h"

#include "core/Application.h"
#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "play/PlayHost.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiObject.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <pugixml.hpp>

namespace
{

// The chain pile's extra spin: three whole turns about z.
constexpr ZOR::ZS_VECTOR3f kChainSpin{0.0f, 0.0f, 6.0f};
// Delay added for each further card of a slot flying back to the stock.
constexpr float kReturnStep = 0.05f;

ZOR::ZS_VECTOR2f ReadVector(const pugi::xml_attribute& attribute)
{
    ZOR::ZS_VECTOR2f v;
    v.Parse(attribute.as_string());
    return v;
}

// A locked top card is taken to be in flight. An empty pile counts as not flying.
bool TopIsFlying(const gcPile* pile)
{
    const gcCard* top = pile->GetTop();
    return top != nullptr && top->GetState().locked;
}

} // namespace

gcPileSet::gcPileSet(gcDeck& deck, gcPlayHost* host) : m_deck(deck), m_host(host)
{
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcPileSet::OnPairRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcPileSet::OnPairRestored>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcPileSet::OnChainCardRemoved>(this);
    Listen<ZOR::EVENT_CARD_RESTORED, &gcPileSet::OnChainCardRestored>(this);
    Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &gcPileSet::OnValueChanged>(this);
    Listen<ZOR::EVENT_ADD_DECK_UNDONE, &gcPileSet::OnDealUndone>(this);
    m_deck.GetEvents().AddListener(this);
    // There are no slots yet; CreateSlots rebuilds this list with them.
    m_drawList = {&m_stock, &m_waste};
}

gcPileSet::~gcPileSet() = default;

bool gcPileSet::IsChain() const { return m_deck.GetMode() == gcDeck::kChain; }

void gcPileSet::LoadLayout(const pugi::xml_node& cardsDeck, const ZOR::ZCStringTable* strings)
{
    if (const pugi::xml_node property = cardsDeck.child("property")) {
        m_rowCentre = ReadVector(property.attribute("pos"));
        m_slotOffset = ReadVector(property.attribute("offset_slots"));
        m_slotSpacing = ReadVector(property.attribute("offset_between_slots"));
    }
    m_stock.LoadFromXml(cardsDeck.child("deck"));
    m_template.LoadFromXml(cardsDeck.child("slot"));
    m_waste.LoadFromXml(cardsDeck.child("abyss"));
    // Slots hold their own copies of the template's layout, so those already made must be
    // refreshed after a load.
    for (const auto& slot : m_slots)
        slot->CopyLayoutFrom(m_template);

    // Cleared first so that loading a layout again does not add the widgets a second time.
    m_finishSign.RemoveAll();
    m_shuffleSign.RemoveAll();
    if (const pugi::xml_node finish = cardsDeck.child("GUI_Finish"))
        ZOR::BuildGui(m_finishSign, finish, nullptr, "GUI_Finish");
    if (const pugi::xml_node shuffle = cardsDeck.child("GUI_Shuffle"))
        ZOR::BuildGui(m_shuffleSign, shuffle, nullptr, "GUI_Shuffle");
    if (strings != nullptr) {
        ZOR::LocalizeGui(&m_finishSign.GetRoot(), strings);
        ZOR::LocalizeGui(&m_shuffleSign.GetRoot(), strings);
    }
    m_label.reset();
    if (const pugi::xml_node label = cardsDeck.child("WLABEL")) {
        std::unique_ptr<ZOR::ZC_GUI_OBJECT> widget = ZOR::BuildWLabel(label);
        if (auto* typed = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(widget.get())) {
            // Ownership passes from the base pointer to the typed one. A widget of another type
            // stays with the first pointer and is destroyed at the end of the block.
            widget.release();
            m_label.reset(typed);
        }
    }
    // The signs and the label move with the stock.
    const ZOR::ZS_TRANSFORM* anchor = m_stock.GetBackSprite().transform;
    m_finishSign.GetRoot().GetTransform().parent = anchor;
    m_shuffleSign.GetRoot().GetTransform().parent = anchor;
    if (m_label)
        m_label->GetTransform().parent = anchor;
    // Computes the row from the slot count and replaces the stock and slot positions read from the
    // XML, so it has to follow the loads.
    Layout();
    UpdateLabel();
}

void gcPileSet::LoadResources(const pugi::xml_node& cardsDeck, const ZOR::ZCStringTable* strings)
{
    // Comes before the textures are acquired, because loading the layout replaces the back
    // sprites.
    LoadLayout(cardsDeck, strings);
    m_stock.GetBackSprite().AcquireTexture();
    m_template.GetBackSprite().AcquireTexture();
    for (const auto& slot : m_slots)
        slot->GetBackSprite().AcquireTexture();
    m_finishSign.LoadResources();
    m_shuffleSign.LoadResources();
    if (m_label)
        m_label->LoadResources();
}

void gcPileSet::ReleaseResources()
{
    m_stock.GetBackSprite().ReleaseTexture();
    m_template.GetBackSprite().ReleaseTexture();
    for (const auto& slot : m_slots)
        slot->GetBackSprite().ReleaseTexture();
    m_finishSign.ReleaseResources();
    m_shuffleSign.ReleaseResources();
    if (m_label)
        m_label->ReleaseResources();
}

void gcPileSet::ForgetFlights(gcPile& pile)
{
    pile.Clear();
    pile.GetFlightGroup().ClearFlying();
    pile.GetFlightGroup().Reset();
}

void gcPileSet::Setup(int stockCount, std::list<int> deckList, int passCount)
{
    m_passCount = passCount;
    m_stockValues = std::move(deckList);
    // Without a back picture the emptied stock would take no click, and the pass could not end.
    m_stock.SetPlaceSize(m_deck.GetAtlas().GetFrameWidth(), m_deck.GetAtlas().GetFrameHeight());
    // The deck has deleted the previous level's cards: no pile or group may still point at one.
    ForgetFlights(m_stock);
    ForgetFlights(m_waste);
    for (const auto& slot : m_slots)
        ForgetFlights(*slot);
    m_deals.clear();

    std::vector<gcCard*> made;
    // Ids start at 10001. The values are handed out in list order, and once the list runs out the
    // remaining cards keep the default value of a new gcCardState.
    for (int i = 1; i <= stockCount; ++i) {
        gcCard* card = m_deck.CreateCard();
        gcCardState state;
        state.id = 10000 + i;
        state.zLayer = i;
        state.open = 0;
        if (!m_stockValues.empty()) {
            state.value = m_stockValues.front();
            m_stockValues.pop_front();
        }
        card->SetState(state);
        made.push_back(card);
    }
    // Placed last to first, so the first card made, with the first value, ends on top and is dealt
    // first.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        m_stock.PlaceCard(*it);

    m_pass = 1;
    UpdateLabel();
    m_busy = false;
    m_returning = false;
    // This opening deal skips TakeFromStock, so it is not in m_deals and OnDealUndone cannot take
    // it back.
    if (IsChain())
        DealToSlots();
}

// Sends one card to each slot in order and returns those dealt. Listeners hear EVENT_STOCK_TAKEN
// before any card moves and EVENT_ADD_DECK_USED after the last; an empty stock raises
// EVENT_STOCK_EMPTY instead of both.
std::vector<gcCard*> gcPileSet::DealToSlots()
{
    std::vector<gcCard*> dealt;
    if (m_stock.GetCount() == 0) {
        m_deck.GetEvents().Notify(ZOR::EVENT_STOCK_EMPTY);
        return dealt;
    }
    m_deck.GetEvents().Notify(ZOR::EVENT_STOCK_TAKEN);
    for (const auto& slot : m_slots) {
        gcCard* card = m_stock.TakeTopTo(*slot);
        // The stock ran out part way: with 2 cards and 3 slots the third slot keeps what it had.
        if (card == nullptr)
            break;
        m_deck.SetChainTail(card);
        dealt.push_back(card);
    }
    m_deck.GetEvents().Notify(ZOR::EVENT_ADD_DECK_USED, true);
    SortDrawList();
    UpdateLabel();
    return dealt;
}

std::vector<gcCard*> gcPileSet::TakeFromStock()
{
    std::vector<gcCard*> dealt = DealToSlots();
    // An empty deal is not recorded, so each undo has cards to put back.
    if (!dealt.empty())
        m_deals.push_back(dealt);
    return dealt;
}

// Puts a deal back in reverse order, which restores the stock: if A was dealt before B, then B
// goes back first and A ends on top again. A card that is no longer on top of a slot is left where
// it is.
void gcPileSet::UndoTake(const std::vector<gcCard*>& dealt)
{
    for (auto it = dealt.rbegin(); it != dealt.rend(); ++it) {
        for (const auto& slot : m_slots) {
            if (slot->GetTop() == *it) {
                slot->TakeTopTo(m_stock);
                break;
            }
        }
    }
    // The record is dropped only if it is the deal being undone, since the caller may pass another
    // list.
    if (!m_deals.empty() && m_deals.back() == dealt)
        m_deals.pop_back();
    // The tail has gone back to the stock, so the card now on top of the slot takes over, or null
    // if there is none.
    if (IsChain() && !m_slots.empty())
        m_deck.SetChainTail(m_slots.front()->GetTop());
    SortDrawList();
    UpdateLabel();
}

void gcPileSet::OnDealUndone()
{
    // Only the cards of the newest deal go back: a deal that ran out of stock filled only some
    // slots, and the other slots' top cards came from earlier deals.
    if (m_deals.empty())
        return;
    // A copy, because UndoTake takes its argument by reference and removes this very entry from
    // m_deals.
    const std::vector<gcCard*> dealt = m_deals.back();
    UndoTake(dealt);
}

bool gcPileSet::NextPass()
{
    // With three passes this succeeds twice, from 1 to 2 and from 2 to 3, and then refuses. Chain
    // mode has no further passes.
    if (IsChain() || m_pass >= m_passCount)
        return false;
    ++m_pass;
    UpdateLabel();
    ReturnSlotCardsToStock();
    return true;
}

void gcPileSet::UndoPass()
{
    // The cards that NextPass brought back recorded their slots as source, so ReturnAll can send
    // each to the slot it left.
    m_stock.ReturnAll();
    --m_pass;
    UpdateLabel();
}

// Empties one slot per call. When its cards have landed, OnReturnFinished calls this again for the
// next slot that has any, until all are empty and the result is false.
bool gcPileSet::ReturnSlotCardsToStock()
{
    const auto found = std::find_if(m_slots.begin(), m_slots.end(), [](const auto& s) { return s->GetCount() > 0; });
    if (found == m_slots.end()) {
        SortDrawList();
        UpdateLabel();
        return false;
    }
    // Set before the flights start, because OnReturnFinished reads it to tell a return in progress
    // from a call with nothing to finish.
    m_returning = true;
    (*found)->MoveAllTo(m_stock, kReturnStep, this, &gcPileSet::OnReturnFinished);
    SortDrawList();
    UpdateLabel();
    return true;
}

void gcPileSet::OnReturnFinished(void* self)
{
    auto* set = static_cast<gcPileSet*>(self);
    if (set->ReturnSlotCardsToStock())
        return;
    if (!set->m_returning)
        return;
    set->m_returning = false;
    // A chain needs an open card to build on, so a new one is dealt once the slot is empty.
    if (set->IsChain())
        set->DealToSlots();
}

void gcPileSet::Reset()
{
    m_pass = 1;
    UpdateLabel();
    // Cards that joined the chain from the board have no source. They leave the pile first, or
    // they would fly into the stock with the others.
    if (IsChain() && !m_slots.empty())
        m_slots.front()->RemoveSourceless();
    m_waste.DealTo(m_stock);
    // The recorded deals name cards that are on their way back to the stock, so they can no longer
    // be undone.
    m_deals.clear();
    ReturnSlotCardsToStock();
}

void gcPileSet::OnReshuffle()
{
    if (!IsChain())
        ReturnSlotCardsToStock();
}

// Brings the number of slots to one in chain mode, otherwise to the profile value held between 0
// and kMaxSlots. Slots that remain keep their cards.
void gcPileSet::CreateSlots()
{
    std::size_t n = 1;
    if (!IsChain()) {
        const int wanted = m_host != nullptr ? m_host->GetProfileValue("player_slots_amount") : 0;
        n = static_cast<std::size_t>(std::clamp(wanted, 0, static_cast<int>(kMaxSlots)));
    }
    while (m_slots.size() < n) {
        auto slot = std::make_unique<gcPile>("add");
        slot->CopyLayoutFrom(m_template);
        m_slots.push_back(std::move(slot));
    }
    while (m_slots.size() > n) {
        // A dropped slot's cards go back to the stock rather than out of play, and no flight
        // may land in the group that goes with it.
        gcPile& last = *m_slots.back();
        for (std::size_t i = 0; i < last.GetCount(); ++i)
            last.GetCard(i)->ClearFlights();
        last.DealTo(m_stock);
        m_slots.pop_back();
    }
    // Rebuilt from scratch, since the old list may still point at slots that were just destroyed.
    m_drawList = {&m_stock, &m_waste};
    for (const auto& slot : m_slots)
        m_drawList.push_back(slot.get());
    Layout();
    SortDrawList();
}

void gcPileSet::Layout()
{
    const float n = static_cast<float>(m_slots.size());
    // This is the distance from the stock to the last slot, and half of it puts the row's middle
    // on m_rowCentre. With centre 500, offset 40, spacing 100 and three slots it is 340: the stock
    // stands at 330 and the slots at 470, 570 and 670.
    const ZOR::ZS_VECTOR2f w = m_slotOffset + m_slotSpacing * n;
    m_stock.SetPosition(m_rowCentre - w / 2.0f);
    const ZOR::ZS_VECTOR2f stock = m_stock.GetPosition();
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->SetPosition(stock + m_slotOffset + m_slotSpacing * static_cast<float>(i + 1));
}

// Moves piles with a flying top card to the end of the list, where they are drawn last. For stock,
// waste, flying slot 1 and resting slot 2, the two slots change places.
void gcPileSet::SortDrawList()
{
    if (m_drawList.size() < 2)
        return;
    int k = static_cast<int>(m_drawList.size()) - 1;
    for (int j = k; j >= 0; --j) {
        const gcPile* pile = m_drawList[static_cast<std::size_t>(j)];
        if (pile->GetTop() == nullptr)
            continue;
        if (TopIsFlying(pile)) {
            --k;
            continue;
        }
        break;
    }
    int i = 0;
    while (i < k) {
        if (TopIsFlying(m_drawList[static_cast<std::size_t>(i)])) {
            // i stays put after a swap, because the pile that came from the back has not been
            // tested yet.
            std::swap(m_drawList[static_cast<std::size_t>(i)], m_drawList[static_cast<std::size_t>(k)]);
            --k;
        } else {
            ++i;
        }
    }
}

void gcPileSet::UpdateLabel()
{
    if (!m_label)
        return;
    // Chain mode shows the cards left in the stock, the other modes the passes still to come: 2
    // during the first of three.
    const int shown = IsChain() ? static_cast<int>(m_stock.GetCount()) : std::max(0, m_passCount - m_pass);
    m_label->SetTextNarrow(std::to_string(shown));
}

std::vector<gcCard*> gcPileSet::GetSlotTopCards() const
{
    std::vector<gcCard*> tops;
    for (const auto& slot : m_slots)
        if (gcCard* top = slot->GetTop())
            tops.push_back(top);
    return tops;
}

gcCard* gcPileSet::GetFirstSlotCard() const
{
    for (const auto& slot : m_slots)
        if (gcCard* top = slot->GetTop())
            return top;
    return nullptr;
}

bool gcPileSet::OnMouseDown(int code)
{
    if (code != 1)
        return false;
    if (m_stock.HitTest() && !m_busy) {
        // The click only sends a command; dealing is left to whoever handles it. While m_busy is
        // set, a click on the stock goes on to the slots instead.
        if (m_host != nullptr)
            m_host->HandleCommand("level_take_from_add_deck");
        return true;
    }
    for (const auto& slot : m_slots)
        if (slot->OnMouseDown(1))
            return true;
    return false;
}

bool gcPileSet::OnMouseMove()
{
    for (const auto& slot : m_slots)
        if (slot->OnMouseMove())
            return true;
    return false;
}

void gcPileSet::Draw()
{
    // Backs, sign and label come before the cards, so a card in flight passes over them.
    m_stock.DrawBack();
    for (const auto& slot : m_slots)
        slot->DrawBack();
    if (m_stock.GetCount() == 0) {
        // The empty stock shows the shuffle sign until the last pass, then the finish sign.
        if (m_pass != m_passCount)
            m_shuffleSign.Draw();
        else
            m_finishSign.Draw();
    }
    if (m_label)
        m_label->Draw();
    for (gcPile* pile : m_drawList)
        pile->Draw();
}

void gcPileSet::Update()
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->Update();
    m_stock.Update();
    m_waste.Update();
}

void gcPileSet::OnPairRemoved(gcCard* a, gcCard* b)
{
    m_waste.SetPosition(GetOffscreenCorner(static_cast<unsigned>(-1)));
    for (gcCard* card : {a, b}) {
        for (const auto& slot : m_slots) {
            // Cards from the board are in no slot and are skipped. For the others MoveCardTo
            // records the slot, which OnPairRestored relies on.
            if (slot->Holds(card)) {
                slot->MoveCardTo(card, m_waste);
                break;
            }
        }
    }
}

void gcPileSet::OnPairRestored(gcCard* a, gcCard* b)
{
    // ReturnCard refuses a card that the waste does not hold, so a pair with a board card needs no
    // special case.
    m_waste.ReturnCard(a);
    m_waste.ReturnCard(b);
    SortDrawList();
}

void gcPileSet::OnChainCardRemoved(gcCard* card)
{
    if (card != nullptr && !m_slots.empty())
        m_slots.front()->FlyCardIn(card, kChainSpin);
}

void gcPileSet::OnChainCardRestored(gcCard* /*card*/)
{
    if (m_slots.empty())
        return;
    gcPile& chain = *m_slots.front();
    // Assumes that undo runs newest first, so the restored card is the one on top and the argument
    // is not needed. The card beneath becomes the tail again.
    chain.PopBack();
    m_deck.SetChainTail(chain.GetTop());
}

void gcPileSet::OnValueChanged(const char* key, ZOR::gPlist* /*dictionary*/)
{
    // CreateSlots reads the amount from the host, so the event serves just as a signal.
    if (key != nullptr && std::strcmp(key, "player_slots_amount") == 0)
        CreateSlots();
}
