/*
 * Holds a stack of cards and moves them to other stacks, either in flight or at once. Each entry
 * pairs a card with the pile it came from; a null source means the card has no pile to go back to,
 * so the return methods leave it. The back of m_cards is the top of the stack. A flying card joins
 * the target's list immediately, while the target's flight group carries it there and sets its
 * face on landing. For that reason BeginLandingBatch is called on the receiving pile before
 * FlyInto.
 */
#include "play/Pile.h"

#include "core/Input.h"
#include "play/Card.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

namespace
{

ZOR::ZS_VECTOR3f Sum(ZOR::ZS_VECTOR3f a, ZOR::ZS_VECTOR3f b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

} // namespace

// Sets the defaults that the layout getters read, so a pile works before any XML is loaded.
gcPile::gcPile(const char* name)
{
    SetText("debug_name", name);
    SetVector("position", {});
    SetVector("shift_first", {});
    SetVector("shift_one", {});
    SetUInt("max_draw_cards", 1);
    SetBool("is_face", false);
    SetText("back_sprite", "");
}

void gcPile::LoadFromXml(const pugi::xml_node& node)
{
    m_fly.Load(node.child("fly_property"));
    LoadXml(node.child("params"));
    // Built from the properties, so it has to follow LoadXml.
    m_back = ZOR::G_SPRITE(Get("back_sprite").GetString());
    Relayout();
}

// Copies the properties, flight settings and back picture but not the cards; this pile's own cards
// are moved to the new layout.
void gcPile::CopyLayoutFrom(const gcPile& other)
{
    ZCPropertyMap::operator=(other);
    m_fly = other.m_fly;
    m_back = other.m_back;
    Relayout();
}

ZOR::ZS_VECTOR2f gcPile::GetSlotPosition(std::size_t index) const
{
    // Cards past the limit share the last place. With position (100, 200), no first shift, a shift
    // of (2, 1) per card and a limit of 3, index 5 lands at (106, 203), the same as index 3.
    const std::size_t steps = std::min<std::size_t>(index, Get("max_draw_cards").GetUInt());
    return Get("position").GetVector() + Get("shift_first").GetVector() +
           Get("shift_one").GetVector() * static_cast<float>(steps);
}

void gcPile::SetPosition(ZOR::ZS_VECTOR2f position)
{
    SetVector("position", position);
    Relayout();
}

void gcPile::Relayout()
{
    const ZOR::ZS_VECTOR2f position = GetPosition();
    m_back.SetPosition(position.x, position.y, 0.0f);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const ZOR::ZS_VECTOR2f place = GetSlotPosition(i);
        m_cards[i].first->SetPosition(place.x, place.y);
    }
}

bool gcPile::Holds(const gcCard* card) const
{
    return std::any_of(m_cards.begin(), m_cards.end(), [card](const auto& e) { return e.first == card; });
}

void gcPile::PopBack()
{
    if (!m_cards.empty())
        m_cards.pop_back();
}

bool gcPile::Erase(const gcCard* card)
{
    const auto found = std::find_if(m_cards.begin(), m_cards.end(), [card](const auto& e) { return e.first == card; });
    if (found == m_cards.end())
        return false;
    m_cards.erase(found);
    return true;
}

// Drops entries without a source from the list; the cards themselves are not deleted.
void gcPile::RemoveSourceless()
{
    std::erase_if(m_cards, [](const auto& e) { return e.second == nullptr; });
}

void gcPile::ApplyFace(gcCard* card) const
{
    if (card != nullptr)
        card->SetOpen(Get("is_face").GetBool());
}

// Adapts ApplyFace to the plain function pointer that the flight group calls with the pile as
// context.
void gcPile::ApplyFaceOnLanding(void* pile, gcCard* card) { static_cast<gcPile*>(pile)->ApplyFace(card); }

void gcPile::BeginLandingBatch(void* context, gcLandedFunction landed)
{
    m_group.SetCallbacks(context, landed, this, &gcPile::ApplyFaceOnLanding);
}

void gcPile::PlaceCard(gcCard* card)
{
    if (card == nullptr)
        return;
    // The count before adding is the index of the new card's slot.
    const ZOR::ZS_VECTOR2f place = GetSlotPosition(m_cards.size());
    card->SetPosition(place.x, place.y);
    card->SetAngle(0.0f);
    m_cards.emplace_back(card, nullptr);
}

// Flies a card with this pile's flight settings, even when the target is another pile. The caller
// must already have taken the card out of its old list.
void gcPile::FlyInto(gcCard* card, gcPile& target, gcPile* source, ZOR::ZS_VECTOR3f halfTurns)
{
    const ZOR::ZS_VECTOR2f place = target.GetSlotPosition(target.m_cards.size());
    ZOR::ZS_TRANSFORM to = card->GetTransform();
    to.position.x = place.x;
    to.position.y = place.y;
    to.rotation.z = 0.0f;
    m_fly.SetFromToTurned(card->GetTransform(), to, halfTurns);
    // Listed before it lands, so the next card sent to this pile gets the next slot.
    target.m_cards.emplace_back(card, source);
    target.m_group.Add(*card, m_fly);
}

void gcPile::FlyCardIn(gcCard* card, ZOR::ZS_VECTOR3f halfTurns)
{
    if (card == nullptr)
        return;
    BeginLandingBatch();
    // No source is recorded, so ReturnCard will refuse this card. The extra half turns are added
    // to the pile's usual turnover.
    FlyInto(card, *this, nullptr, Sum(m_fly.GetTurnover(), halfTurns));
}

void gcPile::FlyCardFrom(gcCard* card, gcPile& target)
{
    if (card == nullptr)
        return;
    target.BeginLandingBatch();
    FlyInto(card, target, this, m_fly.GetTurnover());
}

gcCard* gcPile::TakeTopTo(gcPile& target)
{
    gcCard* top = GetTop();
    if (top == nullptr)
        return nullptr;
    // Removed before the flight adds it to the target, so the card is not listed in both piles.
    m_cards.pop_back();
    FlyCardFrom(top, target);
    return top;
}

bool gcPile::ReturnCard(gcCard* card)
{
    const auto found = std::find_if(m_cards.begin(), m_cards.end(), [card](const auto& e) { return e.first == card; });
    if (found == m_cards.end() || found->second == nullptr)
        return false;
    // The source pile is fetched before the erase, which invalidates the iterator.
    gcPile& source = *found->second;
    m_cards.erase(found);
    source.BeginLandingBatch();
    // The card goes home without a source, so it cannot be returned a second time.
    FlyInto(card, source, nullptr, m_fly.GetTurnover());
    return true;
}

// Moves a card at once, from anywhere in the stack, without changing its position. With no landing
// to wait for, the face is applied here, and the recorded source lets ReturnCard undo the move.
bool gcPile::MoveCardTo(gcCard* card, gcPile& target)
{
    if (!Erase(card))
        return false;
    target.m_cards.emplace_back(card, this);
    target.ApplyFace(card);
    return true;
}

void gcPile::MoveAllTo(gcPile& target, float step, void* context, gcLandedFunction function)
{
    target.m_group.ClearFlying();
    target.BeginLandingBatch(context, function);
    // m_fly is also used for other flights, so its delay range is saved and put back after the
    // loop.
    const ZOR::ZS_VECTOR2f kept = m_fly.GetDelayRange();
    std::vector<std::pair<gcCard*, gcPile*>> cards;
    cards.swap(m_cards);
    float delay = 0.0f;
    // The top card leaves first, so the stack arrives turned over: A, B, C from the bottom becomes
    // C, B, A. With a step of 0.05 the delays are 0, 0.05 and 0.10.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        m_fly.SetDelayRange({delay, delay});
        FlyInto(it->first, target, this, m_fly.GetTurnover());
        delay += step;
    }
    m_fly.SetDelayRange(kept);
    // Nothing flew: the batch is over at once.
    if (cards.empty())
        target.m_group.TryFinish();
}

// Undoes MoveAllTo: taking the top card first turns the order round again, so C, B, A goes back as
// A, B, C. Each card flies to its own source, which may differ from card to card.
void gcPile::ReturnAll()
{
    std::vector<std::pair<gcCard*, gcPile*>> cards;
    cards.swap(m_cards);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (it->second == nullptr) {
            continue;
        }
        it->second->BeginLandingBatch();
        FlyInto(it->first, *it->second, nullptr, m_fly.GetTurnover());
    }
    // Cards without a source stay here, and the forward walk keeps them in their old order.
    for (const auto& entry : cards)
        if (entry.second == nullptr)
            m_cards.push_back(entry);
}

// Same order and recorded source as MoveAllTo, but the cards are placed at once with their face
// applied and no callback.
void gcPile::DealTo(gcPile& target)
{
    std::vector<std::pair<gcCard*, gcPile*>> cards;
    cards.swap(m_cards);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        const ZOR::ZS_VECTOR2f place = target.GetSlotPosition(target.m_cards.size());
        it->first->SetPosition(place.x, place.y);
        it->first->SetAngle(0.0f);
        target.m_cards.emplace_back(it->first, this);
        target.ApplyFace(it->first);
    }
}

bool gcPile::HitTest() const
{
    // While the pile has cards, its top card alone decides.
    if (const gcCard* top = GetTop())
        return top->HitTest();
    if (ZOR::gInput == nullptr)
        return false;
    const ZOR::ZS_VECTOR2i cursor = ZOR::gInput->GetCursor();
    const ZOR::ZS_VECTOR2f position = GetPosition();
    // An empty pile takes the larger of its back picture and the set place size: with no picture
    // and a place width of 80, clicks count up to 40 either side of the centre.
    const float halfW = std::max({0.0f, m_back.GetWidth(), m_placeWidth}) / 2.0f;
    const float halfH = std::max({0.0f, m_back.GetHeight(), m_placeHeight}) / 2.0f;
    const float x = static_cast<float>(cursor.x);
    const float y = static_cast<float>(cursor.y);
    return x >= position.x - halfW && x <= position.x + halfW && y >= position.y - halfH && y <= position.y + halfH;
}

bool gcPile::OnMouseDown(int code)
{
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        if (m_cards[i].first->OnMouseDown(code) != 0)
            return true;
    return false;
}

bool gcPile::OnMouseMove()
{
    for (auto it = m_cards.rbegin(); it != m_cards.rend(); ++it)
        if (it->first->OnMouseMove() != 0)
            return true;
    return false;
}

void gcPile::Draw()
{
    std::size_t first = 0;
    // A face-up pile draws just its top cards: with 10 cards and a limit of 3 it starts at index
    // 7. Other piles draw the whole stack.
    if (Get("is_face").GetBool()) {
        const std::size_t shown = std::min<std::size_t>(m_cards.size(), Get("max_draw_cards").GetUInt());
        first = m_cards.size() - shown;
    }
    for (std::size_t i = first; i < m_cards.size(); ++i)
        m_cards[i].first->Draw();
}

void gcPile::DrawBack()
{
    if (!m_back.GetTextureName().empty())
        m_back.Draw();
}

void gcPile::Update()
{
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        m_cards[i].first->Update();
}
