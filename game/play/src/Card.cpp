/*
 * Keeps one card's state, moves it and draws it. m_state is the live state, m_readState the one
 * loaded from the level and thus the way home, and m_transform is where the quads are drawn. FlyTo
 * and Shake queue movements that write into m_transform as Update advances them; a flight locks
 * the card from start to finish, which blocks presses and shakes. What a press means is left to
 * the deck behind m_deck.
 */
#include "play/Card.h"

#include "core/EventHub.h"
#include "play/CardAtlas.h"
#include "play/XmlNumbers.h"
#include "presentation/NamedBots.h"
#include "presentation/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <pugixml.hpp>

namespace
{

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

ZOR::ZS_TEXTURE* DefaultTexture()
{
    ZOR::ZCRenderer* renderer = ZOR::ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

// A swing along one axis is only made when it can move the card by finite amounts: a
// missing setting (0 or not a number) would otherwise put NaN into the card's position.
bool SwingIsSound(float amplitude, float period, float damping)
{
    if (!std::isfinite(amplitude) || !std::isfinite(period) || !std::isfinite(damping) || period == 0.0f)
        return false;
    const float speed = amplitude / period;
    // Amplitude and period come with the same sign, so a swing to the left passes too: -6 over -2
    // gives 3. No shift along an axis gives a period of 0 and is refused above.
    return std::isfinite(speed) && speed > 0.0f;
}

} // namespace

gcCard::gcCard(gcCardAtlas& atlas, gcCardHost& deck)
    : m_atlas(atlas), m_deck(deck), m_flights(std::make_unique<ZOR::ZCBotQueue>())
{
    ZOR::ZS_TEXTURE* texture = DefaultTexture();
    for (ZOR::ZCQuad* quad : {&m_base, &m_back, &m_specialBack, &m_face, &m_specialBase, &m_bonusMark, &m_highlight}) {
        // SetTexture also ties the quad to the card's transform, and 1 is its success.
        if (texture == nullptr || quad->SetTexture(texture, &m_transform) != 1) {
            // Without a renderer the quads still draw under the card's transform.
            quad->transform = &m_transform;
        }
    }
    // One pair of events serves every flight of this card. Flights hold the addresses of these
    // members, so the card must stay at its place in memory while it flies.
    m_startEvent = ZOR::ZS_CALLBACK{this, "", &gcCard::OnFlightStart};
    m_finishEvent = ZOR::ZS_CALLBACK{this, "", &gcCard::OnFlightFinish};
}

gcCard::~gcCard() = default;

void gcCard::ReadFromXml(const pugi::xml_node& node, gcCardState& state)
{
    state.id = gcXmlInt(node.attribute("id"));
    state.zLayer = gcXmlInt(node.attribute("zLayer"));
    state.y = gcXmlFloat(node.attribute("y"));
    state.x = gcXmlFloat(node.attribute("x"));
    // Level data gives degrees, the state holds radians: 90 becomes about 1.5708.
    state.angle = static_cast<float>(static_cast<double>(gcXmlFloat(node.attribute("angle"))) * kDegreesToRadians);
    const int value = gcXmlInt(node.attribute("assignedValue"));
    // A value the sheet has no face for is taken as one to be dealt from the deck.
    state.value = (value >= 0 && value < 52) ? value : -1;
    state.special = gcXmlBool(node.attribute("isSpecial")) ? 1 : 0;
    state.under.clear();
    state.over.clear();
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        // Links beyond the limit of 64 are dropped without failing the card.
        if (name == "under" && state.under.size() < gcLevelLimits::kMaxLinks)
            state.under.push_back(gcXmlInt(child.text().as_string()));
        else if (name == "over" && state.over.size() < gcLevelLimits::kMaxLinks)
            state.over.push_back(gcXmlInt(child.text().as_string()));
    }
    // A card is open when nothing lies over it, the same rule UpdateOpen applies during play.
    state.open = state.over.empty() ? 1 : 0;
}

bool gcCard::LoadState(const pugi::xml_node& node)
{
    gcCardState fresh;
    ReadFromXml(node, fresh);
    return SetState(fresh);
}

bool gcCard::SetState(const gcCardState& state)
{
    // CopyFrom keeps the old value when the new state has -1, so reloading a card without an
    // assigned value does not wipe its face. The frames below are chosen from the result.
    m_state.CopyFrom(state);
    m_readState.CopyFrom(state);
    ApplyAtlasFrames();
    SetCardTransformFromState();
    return true;
}

void gcCard::SetCardTransformFromState()
{
    m_transform.position.x = m_state.x;
    m_transform.position.y = m_state.y;
    m_transform.rotation.z = m_state.angle;
}

// Only x, y and the angle in the plane come from the loaded state; depth and any turn about x or y
// stay as they are now.
ZOR::ZS_TRANSFORM gcCard::GetHomeTransform() const
{
    ZOR::ZS_TRANSFORM home = m_transform;
    home.position.x = m_readState.x;
    home.position.y = m_readState.y;
    home.rotation.z = m_readState.angle;
    return home;
}

// Moves the home position along with the card, so flights home end on the shifted place. The
// offset adds up, so it must be applied once per load.
void gcCard::OffsetBy(const ZOR::ZS_TRANSFORM& board)
{
    m_readState.x += board.position.x;
    m_readState.y += board.position.y;
    m_transform.position.x += board.position.x;
    m_transform.position.y += board.position.y;
    m_transform.position.z += board.position.z;
}

void gcCard::SetValue(int value)
{
    // A value assigned by the level wins over the deal: with 12 assigned, a dealt 30 leaves the
    // card at 12.
    m_state.value = m_readState.value != -1 ? m_readState.value : value;
    ApplyFaceFrame();
}

void gcCard::ApplyFaceFrame()
{
    if (m_state.joker)
        m_atlas.ApplyJokerFace(m_face);
    else if (m_state.value >= 0 && m_state.value < 52)
        m_atlas.ApplyFace(m_face, m_state.value);
}

void gcCard::SetJoker()
{
    m_state.joker = 1;
    m_jokerRefunded = false;
    m_jokerOutstanding = true;
    m_atlas.ApplyJokerFace(m_face);
}

// True once per joker, telling the caller to refund it. Removal and Restore clear the visible
// joker but not m_jokerOutstanding, so the undo of the joker's use still gets its refund after the
// pair has come and gone.
bool gcCard::ClearJoker()
{
    const bool outstanding = m_jokerOutstanding;
    m_jokerOutstanding = false;
    m_state.joker = 0;
    ApplyFaceFrame();
    return outstanding;
}

void gcCard::SetBonus()
{
    m_state.bonus = 1;
    m_readState.bonus = 1;
}

void gcCard::SetOpen(bool open)
{
    m_state.open = open ? 1 : 0;
    // A closed card shows its face when turned over, an open one when not turned. Once opened, a
    // card that was flipped must therefore lose its turn, or it would show its back again.
    if (open) {
        m_transform.rotation.x = 0.0f;
        m_transform.rotation.y = 0.0f;
    }
}

void gcCard::UpdateOpen() { SetOpen(m_state.over.empty()); }

void gcCard::AddOver(int id)
{
    m_state.over.push_back(id);
    m_state.open = 0;
}

// Takes away one entry, so an id added twice needs two calls before the card can open.
void gcCard::RemoveOver(int id)
{
    auto& over = m_state.over;
    const auto found = std::find(over.begin(), over.end(), id);
    if (found != over.end())
        over.erase(found);
    UpdateOpen();
}

void gcCard::MarkRemoved()
{
    m_state.removed = 1;
    m_state.joker = 0;
    m_state.selected = 0;
    m_state.hovered = 0;
    ApplyFaceFrame();
    // Sent last, so listeners already see the card as removed.
    if (m_deck.GetMode() == gcCardHost::kChain)
        m_deck.GetEvents().Notify(ZOR::EVENT_CARD_LEFT_BOARD, true);
}

// Brings back the loaded layer and links, but neither the open flag nor the position: the caller
// has to update the one and fly the card home for the other.
void gcCard::Restore()
{
    m_state.zLayer = m_readState.zLayer;
    m_state.under = m_readState.under;
    m_state.over = m_readState.over;
    m_state.removed = 0;
    m_state.joker = 0;
    m_state.selected = 0;
    m_state.hovered = 0;
    ApplyFaceFrame();
}

// Leaves m_readState alone, so the card can still find its way home.
void gcCard::SetPosition(float x, float y)
{
    m_transform.position.x = x;
    m_transform.position.y = y;
    m_state.x = x;
    m_state.y = y;
}

void gcCard::SetAngle(float radians)
{
    m_state.angle = radians;
    m_transform.rotation.z = radians;
}

void gcCard::ApplyAtlasFrames()
{
    m_atlas.ApplyBase(m_base);
    m_atlas.ApplyBack(m_back);
    m_atlas.ApplySpecialBack(m_specialBack);
    if (m_state.joker)
        m_atlas.ApplyJokerFace(m_face);
    else
        m_atlas.ApplyFace(m_face, (m_state.value >= 0 && m_state.value < 52) ? m_state.value : 0);
    m_atlas.ApplySpecialBase(m_specialBase);
    m_atlas.ApplyBonusMark(m_bonusMark);
    m_atlas.ApplyHighlight(m_highlight);
}

void gcCard::ApplyBack() { m_atlas.ApplyBack(m_back); }

bool gcCard::HitTest() const { return m_base.HitTestCursor(); }

// Turned means a quarter turn or more about x or y: at 60 degrees the cosine is 0.5 and the front
// still shows, at 120 it is -0.5 and the card counts as turned.
bool gcCard::IsTurned() const
{
    return !(std::cos(m_transform.rotation.y) > 0.0f && std::cos(m_transform.rotation.x) > 0.0f);
}

bool gcCard::ShowsFace() const
{
    const bool turned = IsTurned();
    return m_state.open ? !turned : turned;
}

void gcCard::EndSwings()
{
    if (m_swings.IsEmpty())
        return;
    // Each swing puts its resting value back; cleared at once, none can write into the card's
    // position again (a shake ending after a flight would bring the card back).
    m_swings.SendMessage(ZOR::kMsgFinishNow);
    m_swings.Clear();
}

void gcCard::Shake(const gcShakeParams& params)
{
    // A new swing rests where the card is when it is made; started in the middle of an old one, it
    // would leave the card displaced for good.
    EndSwings();
    if (m_state.removed || m_state.locked)
        return;
    ZOR::ZS_VECTOR2f v(params.shift, 0.0f);
    // The shift runs along the card's own width: a card lying at 90 degrees shakes up and down the
    // screen.
    v.Rotate(m_transform.rotation.z);
    const float periodX = v.x / params.speed;
    if (SwingIsSound(v.x, periodX, params.damping))
        m_swings.Add(std::make_unique<ZOR::ZC_BOT_SWING>(m_transform.position.x, v.x, periodX, params.damping));
    const float periodY = v.y / params.speed;
    if (SwingIsSound(v.y, periodY, params.damping))
        m_swings.Add(std::make_unique<ZOR::ZC_BOT_SWING>(m_transform.position.y, v.y, periodY, params.damping));
}

void gcCard::FlyTo(const gcFlyParams& description, void* startArgument, gcCardFunction start, void* finishArgument,
                   gcCardFunction finish)
{
    EndSwings();
    // An entry is queued even for a null function. Events take entries from the front, one per
    // flight, so a gap would hand a callback to the wrong flight.
    m_startQueue.push_back({startArgument, start});
    m_finishQueue.push_back({finishArgument, finish});
    const ZOR::ZS_TRANSFORM& from = description.GetFrom();
    // The card jumps to the start of the flight at once, even when a delay follows. Its depth is
    // not changed.
    m_transform.position.x = from.position.x;
    m_transform.position.y = from.position.y;
    m_transform.rotation = from.rotation;
    auto bot = ZOR::CreateBotTransform(m_transform, description.GetTo(), description.GetTime(), description.GetDelay());
    ZOR::ZC_BOT_TRANSFORM* raw = m_flights->Push(std::move(bot));
    raw->SetFinishEvent(&m_finishEvent);
    // Last: without a delay the start event fires at once and locks the card.
    raw->SetStartEvent(&m_startEvent);
}

// Drops the waiting callbacks without calling them.
void gcCard::ClearFlights()
{
    m_startQueue.clear();
    m_finishQueue.clear();
    if (m_updating > 0) {
        // Called from a callback inside Tick, this would destroy the queue that is still running.
        // It is set aside instead, and Update frees it once it has finished.
        m_parkedFlights.push_back(std::move(m_flights));
        m_flights = std::make_unique<ZOR::ZCBotQueue>();
    } else {
        m_flights->Clear();
    }
    // No flight runs any more, so none will unlock the card.
    m_state.locked = 0;
}

int gcCard::OnFlightStart(void* self)
{
    auto* card = static_cast<gcCard*>(self);
    card->m_state.locked = 1;
    card->EndSwings();
    if (card->m_startQueue.empty())
        return 0;
    const Pending call = card->m_startQueue.front();
    // Taken off the queue before the call, because the callback may start or clear flights and so
    // change the queue.
    card->m_startQueue.pop_front();
    if (call.function != nullptr)
        call.function(call.argument, card);
    return 0;
}

int gcCard::OnFlightFinish(void* self)
{
    auto* card = static_cast<gcCard*>(self);
    // Unlocked before the callback, so the callback finds the card free to shake or be pressed.
    card->m_state.locked = 0;
    if (card->m_finishQueue.empty())
        return 0;
    const Pending call = card->m_finishQueue.front();
    card->m_finishQueue.pop_front();
    if (call.function != nullptr)
        call.function(call.argument, card);
    return 0;
}

// Flying cards come after resting ones whatever their layers, so they are drawn on top. A lock
// alone does not move a card in a list; the list has to be sorted again.
bool gcCard::CompareDrawOrder(const gcCard* a, const gcCard* b)
{
    if (a->m_state.locked != b->m_state.locked)
        return a->m_state.locked == 0;
    return a->m_state.zLayer < b->m_state.zLayer;
}

void gcCard::Draw()
{
    if (!ShowsFace()) {
        m_back.DrawWorld();
        if (m_state.special)
            m_specialBack.DrawWorld();
        return;
    }
    // A card turned past a quarter turn about y shows its face from behind; drawn half a turn
    // further it reads the right way round. The turn is applied for this draw only, so the
    // side the card shows does not change from one frame to the next.
    const float rotationY = m_transform.rotation.y;
    if (std::fabs(rotationY) >= kHalfPi)
        m_transform.rotation.y = rotationY + std::numbers::pi_v<float>;
    // Drawn before the base, so it lies beneath the card.
    if (m_state.selected || m_state.hovered)
        m_highlight.DrawWorld();
    if (m_state.special)
        m_specialBase.DrawWorld();
    else
        m_base.DrawWorld();
    m_face.DrawWorld();
    if (m_state.bonus)
        m_bonusMark.DrawWorld();
    m_transform.rotation.y = rotationY;
}

int gcCard::OnMouseDown(int /*code*/)
{
    // The press position is not tested here: the hover mark left by the last mouse move decides.
    if (m_state.locked || m_state.removed || !m_state.hovered)
        return 0;
    // A card already selected takes the press but does not pass it to the deck, so it cannot be
    // paired with itself.
    if (m_state.selected)
        return 1;
    return m_deck.OnCardClicked(this) ? 1 : 0;
}

int gcCard::OnMouseMove()
{
    if (m_state.locked)
        return 0;
    if (m_state.removed) {
        m_state.hovered = 0;
        return 0;
    }
    const bool turned = IsTurned();
    // A card showing its back is passed over and keeps the hover mark it had.
    if (m_state.open ? turned : !turned)
        return 0;
    m_state.hovered = HitTest() ? 1 : 0;
    return m_state.hovered;
}

int gcCard::Update()
{
    // Tells ClearFlights that the queue is in use, since callbacks run from within Tick.
    ++m_updating;
    m_flights->Tick();
    m_swings.Update();
    --m_updating;
    if (m_updating == 0)
        m_parkedFlights.clear();
    return 1;
}
