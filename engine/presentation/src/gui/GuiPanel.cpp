/*
 * Two panels, one drawn as a single quad and one as a frame of nine pieces, with their mouse
 * handling in a common base. A move keeps the hover flag, a press on a hovered panel takes focus
 * and remembers where it was grabbed, and a release with both hover and focus is a click. Build
 * makes the quads and the hit area, and until the hit area exists moves are ignored. The size can
 * be set before or after that, but only the frame keeps one given before.
 */
#include "presentation/GuiPanel.h"

#include "core/Input.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Quad.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ZOR
{
namespace
{

constexpr int kLeftButton = 1;

// Sizes from layout data: a negative one would turn the quads inside out.
float NonNegative(std::int32_t value)
{
    return value > 0 ? static_cast<float>(value) : 0.0f;
}

} // namespace

ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::OnMouseMove()
{
    if (m_hitArea == nullptr)
        return nullptr;
    SetEventCode(kGuiEventNone);
    const bool inside = m_hitArea->HitTest(GetCursorX(), GetCursorY());
    // Only a change of side is reported: a cursor that stays inside gives no event. The event code
    // is set after the callback, so it replaces any code the callback left.
    if (inside && !m_hovered)
    {
        Invoke(kOnEnter);
        SetEventCode(kGuiEventEnter);
        m_hovered = true;
    }
    else if (!inside && m_hovered)
    {
        Invoke(kOnLeave);
        SetEventCode(kGuiEventLeave);
        m_hovered = false;
    }
    // Hover does not matter here, so a cursor that outruns the panel still drags it. The drag code
    // replaces an enter or leave code from the same move.
    if (m_dragging && m_movable)
    {
        // Keeps the grabbed point under the cursor: with the panel at 100 and the press at 130 the
        // grab is 30, so a cursor at 150 puts the panel at 120.
        SetPosition(GetCursorX() - static_cast<float>(m_grabX), GetCursorY() - static_cast<float>(m_grabY), 0.0f);
        InvokeCallback(m_grab.get(), this);
        SetEventCode(kGuiEventDrag);
    }
    return GetEventCode() != kGuiEventNone ? &GetEvent() : nullptr;
}

ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::OnMouseDown()
{
    if (!IsLoaded())
        return nullptr;
    SetEventCode(kGuiEventNone);
    if (gInput == nullptr || !gInput->IsPressed(kLeftButton))
        return nullptr;
    // A press elsewhere takes the focus away, which also keeps its release from counting as a
    // click here.
    if (!m_hovered)
    {
        SetFocus(false);
        return nullptr;
    }
    // This position is in the parent's frame while the cursor is on the screen. The grab holds the
    // whole difference, so a parent that is merely shifted cancels out: parent at 50, panel at 100
    // and cursor at 180 give 80, and a cursor at 190 moves the panel to 110.
    const ZS_VECTOR3f at = GetTransform().position;
    m_grabX = static_cast<std::int32_t>(std::trunc(GetCursorX() - at.x));
    m_grabY = static_cast<std::int32_t>(std::trunc(GetCursorY() - at.y));
    // Set for panels that cannot move too; OnMouseMove checks m_movable.
    m_dragging = true;
    SetFocus(true);
    Invoke(kOnPress);
    SetEventCode(kGuiEventPress);
    return &GetEvent();
}

ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::OnMouseUp()
{
    if (!IsLoaded())
        return nullptr;
    SetEventCode(kGuiEventNone);
    // Focus comes from the press and hover from the last move, so press and release must both be
    // on the panel.
    if (!m_hovered || !HasFocus() || gInput == nullptr || !gInput->IsReleased(kLeftButton))
        return nullptr;
    m_dragging = false;
    Invoke(kOnClick);
    SetEventCode(kGuiEventClick);
    return &GetEvent();
}

ZC_GUI_PANEL::ZC_GUI_PANEL(std::int32_t id, std::string textureName)
    : ZC_GUI_PANEL_BASE(id, true), m_textureName(std::move(textureName))
{
    SetType(kGuiTypePanel);
}

ZC_GUI_PANEL::~ZC_GUI_PANEL() = default;

void ZC_GUI_PANEL::Draw()
{
    if (IsLoaded() && m_quad != nullptr && IsVisible())
        m_quad->DrawWorld();
}

// Before Build there is no quad or hit area, and only the two numbers are kept.
void ZC_GUI_PANEL::SetSize(std::int32_t width, std::int32_t height)
{
    m_width = NonNegative(width);
    m_height = NonNegative(height);
    if (m_quad != nullptr)
    {
        m_quad->SetSize(m_width, m_height);
        m_quad->SetHotSpot(HS_MID);
    }
    if (m_hitArea != nullptr)
    {
        m_hitArea->SetWidth(m_width);
        m_hitArea->SetHeight(m_height);
    }
}

bool ZC_GUI_PANEL::Build()
{
    ZS_TEXTURE* const texture = Take(m_textureName);
    if (texture == nullptr)
        return false; // no renderer: the panel stays unloaded
    m_quad = std::make_unique<ZCQuad>(texture, &GetTransform());
    Bind(*m_quad, m_textureName);
    m_quad->SetHotSpot(HS_MID);
    // The texture's size replaces a size given before loading.
    m_width = m_quad->GetWidth();
    m_height = m_quad->GetHeight();
    // The hit area shares the widget's transform with the quad, so it follows a drag without
    // further work.
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, &GetTransform(), m_width, m_height);
    return true;
}

ZC_GUI_PANEL9::ZC_GUI_PANEL9(std::int32_t id, TextureNames textureNames)
    : ZC_GUI_PANEL_BASE(id, false), m_textureNames(std::move(textureNames))
{
    SetType(kGuiTypePanel9);
}

ZC_GUI_PANEL9::~ZC_GUI_PANEL9() = default;

void ZC_GUI_PANEL9::Draw()
{
    if (!IsLoaded())
        return;
    for (const auto& piece : m_pieces)
        piece->DrawWorld();
}

void ZC_GUI_PANEL9::SetSize(std::int32_t width, std::int32_t height)
{
    // Never smaller than the pieces need: with two corners 16 wide, a width of 20 becomes 32.
    m_width = std::max(m_minWidth, NonNegative(width));
    m_height = std::max(m_minHeight, NonNegative(height));
    if (IsLoaded())
        Layout();
    if (m_hitArea != nullptr)
    {
        m_hitArea->SetWidth(m_width);
        m_hitArea->SetHeight(m_height);
        m_hitTransform.SetOrigin(m_width / 2.0f, m_height / 2.0f, 0.0f);
    }
}

// Pieces are numbered by rows, 0 to 2 on top, 4 in the centre, 8 at bottom right. Corners keep
// their texture's size, edges stretch along one axis and the centre along both. No piece is moved
// by its position; the hot spots alone spread them around the widget.
void ZC_GUI_PANEL9::Layout()
{
    ZCQuad& topLeft = *m_pieces[0];
    ZCQuad& bottomLeft = *m_pieces[6];
    // The minimum height comes from the side edges, the inner height from
    // the corners; where the two differ the inner height could fall below 0
    // and turn the edges inside out, so it stops at 0.
    const float iw = std::max(0.0f, m_width - topLeft.GetWidth() - m_pieces[2]->GetWidth());
    const float ih = std::max(0.0f, m_height - topLeft.GetHeight() - bottomLeft.GetHeight());
    const auto stretch = [](ZCQuad& quad, float w, float h)
    {
        quad.SetSize(w, h);
        quad.FitTexelRect();
    };
    // Sizes come before hot spots. A width of 200 with corners 20 wide gives iw = 160 and cx = 80.
    stretch(*m_pieces[4], iw, ih);
    stretch(*m_pieces[1], iw, m_pieces[1]->GetHeight());
    stretch(*m_pieces[7], iw, m_pieces[7]->GetHeight());
    stretch(*m_pieces[3], m_pieces[3]->GetWidth(), ih);
    stretch(*m_pieces[5], m_pieces[5]->GetWidth(), ih);

    const float cx = iw / 2.0f;
    const float cy = ih / 2.0f;
    m_pieces[4]->SetHotSpot(HS_MID);
    // The offset is added to the hot spot, so the piece lies the opposite way: with cx = 80, the
    // top left corner piece ends 80 to the left of the middle.
    m_pieces[0]->SetHotSpot(HS_DR, cx, cy);
    m_pieces[1]->SetHotSpot(HS_MD, 0.0f, cy);
    m_pieces[2]->SetHotSpot(HS_DL, -cx, cy);
    m_pieces[3]->SetHotSpot(HS_MR, cx, 0.0f);
    m_pieces[5]->SetHotSpot(HS_ML, -cx, 0.0f);
    m_pieces[6]->SetHotSpot(HS_UR, cx, -cy);
    m_pieces[7]->SetHotSpot(HS_MU, 0.0f, -cy);
    m_pieces[8]->SetHotSpot(HS_UL, -cx, -cy);
}

bool ZC_GUI_PANEL9::Build()
{
    std::array<ZS_TEXTURE*, kPieces> textures{};
    for (std::size_t i = 0; i < kPieces; ++i)
    {
        // All nine textures are taken before any piece is made, so a failure leaves m_pieces as it
        // was.
        textures[i] = Take(m_textureNames[i]);
        if (textures[i] == nullptr)
            return false; // no renderer: the frame stays unloaded
    }
    // Texture addressing (state bits 15-16): corners clamp, the top and
    // bottom edges repeat across, the side edges down, the centre both ways.
    constexpr std::uint32_t kAddress[kPieces] = {0, 1, 0, 2, 3, 2, 0, 1, 0};
    for (std::size_t i = 0; i < kPieces; ++i)
    {
        m_pieces[i] = std::make_unique<ZCQuad>(textures[i], nullptr);
        Bind(*m_pieces[i], m_textureNames[i]);
        // Only the two address bits are replaced; the quad's other state stays.
        m_pieces[i]->state =
            (m_pieces[i]->state & ~RenderState::kAddressMask) | (kAddress[i] << RenderState::kAddressShift);
    }
    m_minWidth = m_pieces[2]->GetWidth() + m_pieces[0]->GetWidth();
    m_minHeight = m_pieces[3]->GetHeight() + m_pieces[5]->GetHeight();
    // Zero means that no size was given; a size set before loading is kept.
    if (m_width == 0.0f)
        m_width = m_minWidth;
    if (m_height == 0.0f)
        m_height = m_minHeight;
    // The frame lies centred on the widget's position; the hit area's own
    // frame puts its rectangle there too (the widget's transform has no
    // pivot of its own to centre it).
    m_hitTransform.parent = &GetTransform();
    // The hit rectangle runs from 0 to its size, so a width of 200 needs its origin at 100 to
    // cover 100 on each side of the position.
    m_hitTransform.SetOrigin(m_width / 2.0f, m_height / 2.0f, 0.0f);
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, &m_hitTransform, m_width, m_height);
    for (const auto& piece : m_pieces)
        piece->transform->parent = &GetTransform();
    // Called directly because SetSize lays the pieces out only once the panel counts as loaded.
    Layout();
    return true;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildPanel(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute texture = element.attribute("TEXTURE");
    if (!id || !texture)
        return nullptr;
    auto panel = std::make_unique<ZC_GUI_PANEL>(GuiInt(id.value()), texture.value());
    if (const pugi::xml_attribute movable = element.attribute("MOVABLE"))
        panel->SetMovable(GuiBool(movable.value()));
    ApplyCommonKeys(*panel, element);
    // Other events and empty scripts are passed over. The record may keep the raw pointer, since
    // returning the unique_ptr does not move the widget.
    for (const pugi::xml_node& script : element.child("SCRIPTS").children())
    {
        if (script.type() != pugi::node_element ||
            std::string_view(script.attribute("EVENT").value()) != "GRAB")
            continue;
        const char* name = script.child_value();
        if (name[0] != '\0')
            panel->SetGrabRecord(CreateCallback(nullptr, name, panel.get()));
    }
    return panel;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildPanel9(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    if (!id)
        return nullptr;
    // Row by row, in the order Layout expects: TX_1_1 is piece 0, TX_2_2 the centre 4, TX_3_3
    // piece 8. A missing key gives an empty name.
    static constexpr const char* kKeys[ZC_GUI_PANEL9::kPieces] = {
        "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    ZC_GUI_PANEL9::TextureNames names;
    for (std::size_t i = 0; i < ZC_GUI_PANEL9::kPieces; ++i)
        names[i] = element.attribute(kKeys[i]).value();
    auto frame = std::make_unique<ZC_GUI_PANEL9>(GuiInt(id.value()), std::move(names));
    if (const pugi::xml_attribute movable = element.attribute("MOVABLE"))
        frame->SetMovable(GuiBool(movable.value()));
    ApplyCommonKeys(*frame, element);
    return frame;
}

} // namespace ZOR
