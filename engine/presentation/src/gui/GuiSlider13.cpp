/*
 * A slider along a line in any direction, with a minus button, a plus button and a knob; the base
 * class does geometry and input, the derived one draws from a strip of 13 cells. Setting the ends
 * leads on to the range and from there to the value, each step using what the one before worked
 * out. Mouse handlers and the polling in Update drive the same part states. Loading the strip
 * fixes the real button size and turns the end points from the parent's frame into ones relative
 * to the widget.
 */
#include "presentation/GuiSlider13.h"

#include "TextureReferences.h"

#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace ZOR
{
namespace
{

constexpr int kLeftButton = 1;
// Cells 0, 3 and 6 begin the state pictures of minus, plus and knob; caps, track and fill take 9
// to 12.
constexpr int kCells = 13;
constexpr int kStartCapCell = 9;
constexpr int kTrackCell = 10;
constexpr int kEndCapCell = 11;
constexpr int kFillCell = 12;
constexpr float kPi = std::numbers::pi_v<float>;

ZS_VECTOR2f Unit(ZS_VECTOR2f v)
{
    v.Normalize();
    return v;
}

ZS_VECTOR2f Cursor()
{
    const ZS_VECTOR2i at = gInput != nullptr ? gInput->GetCursor() : ZS_VECTOR2i{};
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

bool LeftPressed()
{
    return gInput != nullptr && gInput->IsPressed(kLeftButton);
}
bool LeftReleased()
{
    return gInput != nullptr && gInput->IsReleased(kLeftButton);
}

// The button length before the strip is loaded: a cell of the default texture.
float DefaultCellWidth()
{
    // Divided as integers, so a width that 13 does not divide loses the rest: 400 gives 30.
    const ZS_TEXTURE* texture = textures::Default();
    return texture != nullptr ? static_cast<float>(texture->width / kCells) : 0.0f;
}

} // namespace

ZC_BASESLIDER::ZC_BASESLIDER(std::int32_t id, ZS_VECTOR2f start, ZS_VECTOR2f end, float radius,
                             float knobRadius, float buttonDistance, float minimum, float maximum, float step,
                             float value)
    : ZC_GUI_OBJECT(id), m_minimum(minimum), m_maximum(maximum), m_step(step), m_value(value), m_start(start),
      m_end(end), m_buttonDistance(buttonDistance)
{
    // PlaceEnds reads m_radius, so it has to be set before the ends are placed.
    m_radius = radius;
    const auto [s, e] = PlaceEnds(start, end);
    for (std::size_t i = 0; i < m_parts.size(); ++i)
    {
        m_parts[i].parent = &GetTransform();
        // All three circles have the same radius and sit on the part transforms, so the knob's
        // circle travels with the knob.
        m_hitAreas[i] = std::make_unique<ZCHitArea>(ZCHitArea::kCircle, &m_parts[i], knobRadius, knobRadius);
    }
    m_radius = std::trunc(radius);
    m_buttonOffset = m_buttonDistance * m_radius;
    // Leads on to SetValue, which while the base is under construction is the base's own version,
    // so no quads are touched. m_start and m_end still hold the points as given.
    SetEnds(s, e);
}

ZC_BASESLIDER::~ZC_BASESLIDER() = default;

// Draws both ends in by half the radius, moves the widget to the middle between them and returns
// them relative to it. From (100, 50) to (300, 50) with radius 20, the ends become 110 and 290,
// the widget goes to (200, 50), and (-90, 0) and (90, 0) come back.
std::pair<ZS_VECTOR2f, ZS_VECTOR2f> ZC_BASESLIDER::PlaceEnds(ZS_VECTOR2f start, ZS_VECTOR2f end)
{
    const ZS_VECTOR2f d = Unit(end - start);
    const ZS_VECTOR2f s = start + d * (m_radius / 2.0f);
    const ZS_VECTOR2f e = end - d * (m_radius / 2.0f);
    const ZS_VECTOR2f middle = (s + e) / 2.0f;
    GetTransform().SetPositionVec2(middle);
    return {s - middle, e - middle};
}

// Replaces the stored points with relative ones, so it may run only once for a pair of points: a
// second run would read them as the parent's, move the widget and shorten the track again.
// LoadResources calls it on the first load only.
void ZC_BASESLIDER::ResetEnds()
{
    const auto [s, e] = PlaceEnds(m_start, m_end);
    m_start = s;
    m_end = e;
    m_pointsRelative = true;
    SetEnds(s, e);
}

void ZC_BASESLIDER::SetEnds(ZS_VECTOR2f minusEnd, ZS_VECTOR2f plusEnd)
{
    m_parts[kMinus].SetPositionVec2(minusEnd);
    m_parts[kPlus].SetPositionVec2(plusEnd);
    m_direction = Unit(plusEnd - minusEnd);
    // The points per unit depend on the distance between the ends, so the range is set again.
    SetRange(m_minimum, m_maximum);
}

// Leaves the track vectors as they were; ResetEnds or SetRange has to follow before the knob is
// right.
void ZC_BASESLIDER::SetRadius(float radius)
{
    m_radius = radius;
    m_buttonOffset = m_buttonDistance * radius;
}

void ZC_BASESLIDER::SetRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    const ZS_VECTOR2f t = m_parts[kPlus].GetPositionVec2() - m_parts[kMinus].GetPositionVec2();
    // The knob's way is the distance between the ends less one button offset at each: 180 apart
    // with an offset of 30 leaves 120, which is 1.2 points per unit for a range of 0 to 100. An
    // empty range gives 0 and avoids the division.
    m_pointsPerUnit =
        maximum == minimum ? 0.0f : (t.Length() - 2.0f * m_buttonOffset) / std::fabs(maximum - minimum);
    const ZS_VECTOR2f u = Unit(t);
    m_offsetVector = u * m_buttonOffset;
    m_trackVector = u * m_pointsPerUnit;
    // Holds the present value to the new range and moves the knob; the value changed record runs
    // as well.
    SetValue(m_value);
}

void ZC_BASESLIDER::SetValue(float value)
{
    // Not a number would put the knob nowhere; the value stays.
    if (!std::isnan(value))
        m_value = value;
    // The minimum is tested last, so it wins if the range is given the wrong way round.
    if (m_value > m_maximum)
        m_value = m_maximum;
    if (m_value < m_minimum)
        m_value = m_minimum;
    // With the minus end at -90, an offset of 30 and 1.2 points per unit, the value 50 puts the
    // knob at -90 + 30 + 60 = 0, the middle.
    m_parts[kKnob].SetPositionVec2(m_parts[kMinus].GetPositionVec2() + m_offsetVector +
                                   m_trackVector * (m_value - m_minimum));
    // Runs on every call, even if the value has not changed.
    if (m_valueChanged != nullptr)
        InvokeCallback(m_valueChanged.get(), nullptr);
}

bool ZC_BASESLIDER::IsCursorOnTrack() const
{
    if (gInput == nullptr)
        return false;
    // The stored points are in the parent's frame until the strip is loaded
    // and relative to the widget afterwards; either way they are compared
    // with the cursor on the screen.
    const ZS_TRANSFORM& own = GetTransform();
    ZS_VECTOR2f shift = own.GetWorld().GetPositionVec2();
    // The world position less the widget's own leaves the parent's shift: own 200 in a parent at
    // 50 gives 250 - 200 = 50, which is added to points in the parent's frame.
    if (!m_pointsRelative)
        shift -= own.GetPositionVec2();
    const ZS_VECTOR2f a = m_start + shift;
    const ZS_VECTOR2f b = m_end + shift;
    const ZS_VECTOR2f c = Cursor();
    const float length = Distance(a, b);
    // The detour over the cursor may be at most a twentieth of the track, which makes an ellipse
    // around it. For a length of 180 the limit is 9: about 28 points to the side at the middle,
    // but only 4.5 beyond an end.
    return Distance(b, c) + Distance(a, c) - length <= 0.05f * length;
}

bool ZC_BASESLIDER::CursorIn(Part part) const
{
    const ZS_VECTOR2f c = Cursor();
    return gInput != nullptr && m_hitAreas[part]->HitTest(c.x, c.y);
}

void ZC_BASESLIDER::Hover(Part part)
{
    // One change for each move: once a part has reported, the others keep their state until the
    // next one. A pressed part is not changed here.
    if (GetEventCode() != kGuiEventNone)
        return;
    const bool inside = CursorIn(part);
    if (m_states[part] == kNormal && inside)
    {
        SetEventCode(kGuiEventEnter);
        m_states[part] = kHover;
    }
    else if (m_states[part] == kHover && !inside)
    {
        SetEventCode(kGuiEventLeave);
        m_states[part] = kNormal;
        m_dragging = false;
    }
}

void ZC_BASESLIDER::Drag()
{
    const ZS_VECTOR2f minus = m_parts[kMinus].GetPositionVec2();
    const ZS_VECTOR2f c = Cursor() - m_parts[kMinus].GetWorld().GetPositionVec2();
    const ZS_VECTOR2f t = m_parts[kPlus].GetPositionVec2() - minus;
    // Length times cosine is the cursor's projection on the track, so moving across it does not
    // matter. A negative one, behind the minus end, stops at 0.
    float p = c.Length() * std::cos(AngleBetween(t, c));
    if (p < 0.0f)
        p = 0.0f;
    // While dragged the knob follows the cursor smoothly, although the value moves in steps;
    // EndDrag brings the two together.
    ZS_VECTOR2f knob = minus + m_direction * p;

    float value = m_minimum;
    if (m_pointsPerUnit != 0.0f)
    {
        // With 1.2 points per unit and an offset of 30, a cursor at 93 gives 63 / 1.2 = 52.5,
        // rounded down to 52, and a step of 5 takes it to 50.
        const float v = std::floor((Distance(knob, minus) - m_buttonOffset) / m_pointsPerUnit + m_minimum);
        // A step below 1 becomes 0 here, and the value then moves in whole units.
        const float step = std::trunc(m_step);
        // The remainder is taken toward zero, as integers divide; done in
        // floats so that no value is too large to convert.
        value = step != 0.0f ? v - std::fmod(std::trunc(v), step) : v;
        if (!std::isfinite(value))
            value = m_minimum;
    }
    // The projection has no upper limit, so this also holds the knob at its last place when the
    // cursor goes past the plus end.
    if (value > m_maximum - m_step)
    {
        value = m_maximum;
        knob = m_parts[kPlus].GetPositionVec2() - m_offsetVector;
    }
    if (value < m_minimum + m_step)
    {
        value = m_minimum;
        knob = minus + m_offsetVector;
    }
    m_parts[kKnob].SetPositionVec2(knob);
    // Written directly and not through SetValue, so the value changed record stays quiet during
    // the drag and runs in EndDrag.
    m_value = value;
    SetEventCode(kGuiEventChanged);
}

void ZC_BASESLIDER::EndDrag()
{
    m_dragging = false;
    m_states[kKnob] = kHover;
    // Moves the knob from the cursor to the place of the stepped value and reports the change.
    SetValue(m_value);
    SetEventCode(kGuiEventChanged);
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseMove()
{
    SetEventCode(kGuiEventNone);
    const bool onTrack = IsCursorOnTrack();
    // Focus follows the track, and OnMouseDown presses nothing without it.
    SetFocus(onTrack);
    if (!onTrack)
    {
        // Leaving the track with the knob held ends the drag, and the value reached so far stands.
        if (m_states[kKnob] == kPressed)
            EndDrag();
        return Report();
    }
    Hover(kMinus);
    Hover(kPlus);
    Hover(kKnob);
    // A hover change takes this move for itself; dragging goes on with the next.
    if (GetEventCode() != kGuiEventNone)
        return Report();
    if (m_states[kKnob] == kPressed && m_dragging)
        Drag();
    return Report();
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseDown()
{
    SetEventCode(kGuiEventNone);
    if (HasFocus() && LeftPressed())
    {
        // The first hovered part in this order is pressed and the search stops, so overlapping
        // parts do not go down together.
        for (const Part part : {kMinus, kPlus, kKnob})
        {
            if (m_states[part] == kHover)
            {
                m_states[part] = kPressed;
                SetEventCode(kGuiEventPress);
                m_dragging = true;
                break;
            }
        }
    }
    InvokeCallback(GetCallback(kOnPress), nullptr);
    return Report();
}

ZS_GUI_EVENT* ZC_BASESLIDER::OnMouseUp()
{
    SetEventCode(kGuiEventNone);
    if (LeftReleased())
    {
        bool released = true;
        if (m_states[kMinus] == kPressed)
        {
            // SetValue stops a step at the end of the range: 98 plus a step of 5 gives 100.
            SetValue(m_value - m_step);
            m_states[kMinus] = kHover;
        }
        else if (m_states[kPlus] == kPressed)
        {
            SetValue(m_value + m_step);
            m_states[kPlus] = kHover;
        }
        else if (m_states[kKnob] == kPressed)
        {
            // The value stays, but the knob settles on its place and the record runs, as in
            // EndDrag.
            SetValue(m_value);
            m_states[kKnob] = kHover;
        }
        else
        {
            // Nothing was held, so this release is no change.
            released = false;
        }
        if (released)
        {
            m_dragging = false;
            SetEventCode(kGuiEventChanged);
        }
    }
    InvokeCallback(GetCallback(kOnClick), nullptr);
    return Report();
}

// Moves one part's state on from the polled input, by one transition for each call. True only when
// the part has just been pressed, which makes Update stop so that the same press does not reach
// another part.
bool ZC_BASESLIDER::Poll(Part part)
{
    const bool inside = CursorIn(part);
    std::int32_t& state = m_states[part];
    if (state == kHover)
    {
        if (!inside)
        {
            state = kNormal;
            SetEventCode(kGuiEventLeave);
        }
        else if (LeftPressed())
        {
            state = kPressed;
            m_dragging = true;
            SetEventCode(kGuiEventPress);
            return true;
        }
    }
    else if (state == kPressed)
    {
        if (part != kKnob)
        {
            if (LeftReleased())
            {
                // Let go beside the button, the step is dropped; the state still goes to hover,
                // and the next poll returns it to normal.
                if (inside)
                {
                    SetValue(part == kMinus ? m_value - m_step : m_value + m_step);
                    SetEventCode(kGuiEventChanged);
                }
                state = kHover;
                m_dragging = false;
            }
        }
        else if (m_dragging)
        {
            // The last movement counts before the release ends the drag.
            Drag();
            if (LeftReleased())
                EndDrag();
        }
    }
    else if (inside)
    {
        // Minus lights up only while plus and knob are at rest, plus only while the knob is. A
        // knob dragged across a button therefore does not light it.
        const bool othersNormal = part == kMinus  ? m_states[kPlus] == kNormal && m_states[kKnob] == kNormal
                                  : part == kPlus ? m_states[kKnob] == kNormal
                                                  : true;
        if (othersNormal)
        {
            state = kHover;
            SetEventCode(kGuiEventEnter);
        }
    }
    return false;
}

ZS_GUI_EVENT* ZC_BASESLIDER::Update()
{
    SetEventCode(kGuiEventNone);
    // Off the track no part is polled, and the states stay as they are.
    if (!IsCursorOnTrack())
        return nullptr;
    for (const Part part : {kMinus, kPlus, kKnob})
    {
        if (Poll(part))
            break;
    }
    return Report();
}

// The caller's radius sizes only the circles the cursor is tested against. The button length
// passed to the base is the default texture's cell width, until LoadResources puts the strip's own
// in its place.
ZC_GUI_SLIDER13::ZC_GUI_SLIDER13(std::int32_t id, std::string textureName, ZS_VECTOR2f start, ZS_VECTOR2f end,
                                 float radius, float buttonDistance, float minimum, float maximum, float step,
                                 float value)
    : ZC_BASESLIDER(id, start, end, DefaultCellWidth(), radius, buttonDistance, minimum, maximum, step,
                    value),
      m_textureName(std::move(textureName)), m_texture(textures::Default())
{
    SetType(kGuiTypeSlider13);
    for (ZS_TRANSFORM& transform : m_pieceTransforms)
        transform.parent = &GetTransform();
}

ZC_GUI_SLIDER13::~ZC_GUI_SLIDER13()
{
    ZC_GUI_SLIDER13::ReleaseResources();
}

void ZC_GUI_SLIDER13::ShowFrames()
{
    if (!m_loaded)
        return;
    // The state is added to the first cell of each part, so a knob in state 1 shows cell 7.
    m_quads[kMinusButton]->SetGridFrame(kCells, 1, GetState(kMinus), false);
    m_quads[kPlusButton]->SetGridFrame(kCells, 1, GetState(kPlus) + 3, false);
    m_quads[kKnobButton]->SetGridFrame(kCells, 1, GetState(kKnob) + 6, false);
}

// Stretches the fill from the usable start of the track to the knob: start -90 with an inset of 30
// gives -60, and a knob at 0 makes it 60 long. Needs the relative end points and m_inset from
// loading.
void ZC_GUI_SLIDER13::UpdateFill()
{
    ZCQuad* fill = m_quads[kFill].get();
    if (!m_loaded || fill == nullptr)
        return;
    const ZS_VECTOR2f usableStart = GetStart() + m_inset;
    m_fillLength = Distance(GetPartPosition(kKnob), usableStart);
    fill->SetSize(m_cellWidth, m_fillLength);
    // The position given below is the start of the fill, so it grows from there and not from its
    // middle.
    fill->SetHotSpot(HS_MU);
    fill->FitTexelRect();
    fill->OffsetTexCoords(static_cast<float>(kFillCell) / kCells, 0.0f);
    m_fillPosition = usableStart;
    fill->transform->SetPositionVec2(usableStart);
}

void ZC_GUI_SLIDER13::SetValue(float value)
{
    // The base goes first, because the fill is measured to the knob it places.
    ZC_BASESLIDER::SetValue(value);
    UpdateFill();
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::AfterHandler(ZS_GUI_EVENT* answer)
{
    // An unset code means that no state changed and the quads can stay. During a drag the base
    // moves the knob without SetValue, so the fill has to be renewed here.
    if (GetEventCode() != kGuiEventNone)
    {
        UpdateFill();
        ShowFrames();
    }
    return answer;
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseMove()
{
    return AfterHandler(ZC_BASESLIDER::OnMouseMove());
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseDown()
{
    return AfterHandler(ZC_BASESLIDER::OnMouseDown());
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseUp()
{
    ZS_GUI_EVENT* answer = AfterHandler(ZC_BASESLIDER::OnMouseUp());
    if (answer != nullptr)
        InvokeCallback(GetCallback(kOnClick), nullptr);
    return answer;
}

void ZC_GUI_SLIDER13::Draw()
{
    if (!m_loaded)
        return;
    for (const auto& quad : m_quads)
        quad->DrawWorld();
}

void ZC_GUI_SLIDER13::LoadResources()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return;
    // The strip is taken only when the quads hold none of it, so a second
    // load without a release in between holds no second reference.
    if (m_loaded && textures::IsReal(m_quads[kTrack]->texture))
    {
        SetAlpha(GetAlpha());
        return;
    }
    ZS_TEXTURE* texture = repository->AcquireTexture(m_textureName);
    if (texture == nullptr)
        return; // no renderer: nothing to draw with
    m_texture = texture;
    // After a release the quads and all positions still exist, so only the texture goes back in.
    // All quads share the one reference taken above.
    if (m_loaded)
    {
        for (const auto& quad : m_quads)
            quad->ZC_MESH::SetTexture(texture);
        SetAlpha(GetAlpha());
        return;
    }

    const float cell = static_cast<float>(texture->width / kCells);
    // The radius comes first: ResetEnds uses it to draw the ends in, and the range it sets uses
    // the button offset.
    SetRadius(cell);
    ResetEnds();
    m_cellWidth = cell;
    m_cellHeight = static_cast<float>(texture->height);
    const ZS_VECTOR2f d = GetDirection();
    // The same length as the button offset in the base: a cell of 20 at a distance of 1.5 gives
    // 30.
    m_inset = d * (m_cellWidth * GetButtonDistance());
    const ZS_VECTOR2f start = GetStart();
    const ZS_VECTOR2f end = GetEnd();
    const ZS_VECTOR2f halfCell = d * (m_cellWidth / 2.0f);
    // The caps sit just outside the usable track. With ends at -90 and 90, an inset of 30 and a
    // cell of 20, their centres are at -70 and 70, and the track between them is 120 long.
    m_startCapPosition = start + m_inset - halfCell;
    m_middlePosition = (start + end) / 2.0f;
    m_endCapPosition = end - (m_inset - halfCell);
    m_trackLength = Distance(end - m_inset, start + m_inset);

    // In the order of the pieces. The buttons use the part transforms, so their quads move and
    // turn with the places the hit circles use.
    ZS_TRANSFORM* const owners[kPieceCount] = {
        &m_pieceTransforms[0],  &m_pieceTransforms[1], &m_pieceTransforms[2], &m_pieceTransforms[3],
        &PartTransform(kMinus), &PartTransform(kPlus), &PartTransform(kKnob),
    };
    for (int i = 0; i < kPieceCount; ++i)
    {
        m_quads[static_cast<std::size_t>(i)] = std::make_unique<ZCQuad>(texture, owners[i]);
        ZCQuad& quad = *m_quads[static_cast<std::size_t>(i)];
        quad.SetSize(m_cellWidth, i == kTrack ? m_trackLength : m_cellHeight);
        quad.SetHotSpot(HS_MID);
    }
    // Sets both address bits, so the texture repeats; the track is usually not as long as one
    // cell.
    for (const Piece repeated : {kKnobButton, kTrack})
        m_quads[repeated]->state |= 3u << RenderState::kAddressShift;
    ShowFrames();
    m_quads[kStartCap]->SetGridFrame(kCells, 1, kStartCapCell, false);
    m_quads[kEndCap]->SetGridFrame(kCells, 1, kEndCapCell, false);
    m_quads[kTrack]->FitTexelRect();
    m_quads[kTrack]->OffsetTexCoords(static_cast<float>(kTrackCell) / kCells, 0.0f);
    m_pieceTransforms[kStartCap].SetPositionVec2(m_startCapPosition);
    m_pieceTransforms[kEndCap].SetPositionVec2(m_endCapPosition);
    m_pieceTransforms[kTrack].SetPositionVec2(m_middlePosition);

    // The strip's cells are drawn for a track running to the right; the
    // angle turns them onto this one.
    const float a = end.y > start.y ? std::acos(std::clamp(d.x, -1.0f, 1.0f))
                                    : std::acos(std::clamp(-d.x, -1.0f, 1.0f)) + kPi;
    // Clockwise or not, the two branches cover the full turn: a track with d = (0, 1) gets pi / 2,
    // (-1, 0) gets pi, (0, -1) gets 3 pi / 2, and (1, 0) a whole turn, the same as none.
    for (const Part part : {kMinus, kPlus, kKnob})
        PartTransform(part).SetAngle(a);
    m_pieceTransforms[kStartCap].SetAngle(a);
    m_pieceTransforms[kEndCap].SetAngle(a);
    // Track and fill have their length in the quad's height and not its width, so they need a
    // quarter turn less.
    m_pieceTransforms[kTrack].SetAngle(a - kPi / 2.0f);
    m_pieceTransforms[kFill].SetAngle(a - kPi / 2.0f);
    // UpdateFill and SetAlpha do nothing until this is set.
    m_loaded = true;
    UpdateFill();
    SetAlpha(GetAlpha());
}

void ZC_GUI_SLIDER13::ReleaseResources()
{
    // The quads hold the default texture after a release, so a second call stops here and the one
    // reference is not given back twice.
    if (!m_loaded || !textures::IsReal(m_quads[kTrack]->texture))
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(m_quads[kTrack]->texture);
    // The quads stay and show the default texture, ready for LoadResources to swap the strip in
    // again.
    ZS_TEXTURE* const fallback = textures::Default();
    for (const auto& quad : m_quads)
        quad->ZC_MESH::SetTexture(fallback);
    m_texture = fallback;
}

void ZC_GUI_SLIDER13::SetAlpha(float alpha)
{
    // An alpha set before loading is not lost: SetAlphaRecursive stores it, and LoadResources
    // applies it from GetAlpha.
    if (!m_loaded)
        return;
    for (const auto& quad : m_quads)
        quad->SetAlpha(alpha);
}

std::unique_ptr<ZC_GUI_OBJECT> BuildSlider13(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute texture = element.attribute("TEXTURE");
    ZS_VECTOR2f start;
    ZS_VECTOR2f end;
    // ID, texture and two readable end points are required; without them there is no slider.
    if (!id || !texture || !start.Parse(element.attribute("START").value()) ||
        !end.Parse(element.attribute("END").value()))
        return nullptr;
    const auto number = [&element](const char* key, float fallback)
    {
        const pugi::xml_attribute attribute = element.attribute(key);
        // The fallback stands in for a missing key only; one that is present is read even if it is
        // empty.
        return attribute ? GuiFloat(attribute.value()) : fallback;
    };
    auto slider = std::make_unique<ZC_GUI_SLIDER13>(GuiInt(id.value()), texture.value(), start, end,
                                                    number("RADIUS", 20.0f), number("BTN_DISTANCE", 1.5f),
                                                    number("MIN", 0.0f), number("MAX", 100.0f),
                                                    number("STEP", 5.0f), number("VALUE", 0.0f));
    ApplyCommonKeys(*slider, element);
    // The record is attached after construction, so the values set while building do not run it.
    for (const pugi::xml_node& script : element.child("SCRIPTS").children())
    {
        if (script.type() == pugi::node_element &&
            std::string_view(script.attribute("EVENT").value()) == "VALUE_CHANGED")
            slider->SetValueChangedRecord(CreateCallback(nullptr, script.text().get(), slider.get()));
    }
    return slider;
}

} // namespace ZOR
