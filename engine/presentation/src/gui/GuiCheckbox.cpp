/*
 * Two on/off widgets: a box drawn from a five-frame texture, and a switch whose knob glides across
 * a panel. The box steps through its states on mouse move, down and up; since checked is itself a
 * state, hover and press on a checked box are kept in separate flags. The switch flips on mouse
 * down and then ignores changes until the glide's finish callback unlocks it. Both create their
 * quads and hit areas in Build and do not respond to the mouse before it succeeds.
 */
#include "presentation/GuiCheckbox.h"

#include "core/Input.h"
#include "presentation/Bot.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Quad.h"

namespace ZOR
{

ZC_GUI_CHECKBOX5::ZC_GUI_CHECKBOX5(std::int32_t id, std::string textureName)
    : ZC_GUI_CHECKBOX_INTERFACE(id), m_textureName(std::move(textureName))
{
    SetType(kGuiTypeCheckbox5);
}

ZC_GUI_CHECKBOX5::~ZC_GUI_CHECKBOX5() = default;

void ZC_GUI_CHECKBOX5::ShowFrame(int frame)
{
    if (m_quad != nullptr)
        m_quad->SetGridFrame(5, 1, frame, false);
}

// Replaces a hover or press in progress and sends no callback or event. The second argument has no
// effect, as the box changes at once.
void ZC_GUI_CHECKBOX5::SetChecked(bool checked, bool)
{
    m_state = checked ? kChecked : kUnchecked;
    ShowFrame(m_state);
}

bool ZC_GUI_CHECKBOX5::CursorInside() const
{
    return m_hitArea != nullptr && m_hitArea->HitTest(GetCursorX(), GetCursorY());
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseMove()
{
    SetEventCode(kGuiEventNone);
    if (!CursorInside())
    {
        if (m_state == kChecked)
        {
            // Leaving a checked box cancels its press without a report.
            m_hovered = false;
            m_pressed = false;
        }
        else if (m_state == kHovered)
        {
            // Clearing the press together with the hover means that a later release does nothing.
            m_state = kUnchecked;
            m_pressed = false;
            Invoke(kOnLeave);
            SetEventCode(kGuiEventLeave);
            SetFocus(false);
        }
        // A pressed unchecked box stays pressed: the release still checks it.
    }
    else if (m_state == kChecked)
    {
        // Reported on every move inside, not only on entering.
        m_hovered = true;
        SetFocus(true);
        Invoke(kOnEnter);
        SetEventCode(kGuiEventEnter);
    }
    else if (m_state == kUnchecked)
    {
        m_state = kHovered;
        Invoke(kOnEnter);
        SetEventCode(kGuiEventEnter);
        SetFocus(true);
    }
    ShowFrame(m_state);
    return Report();
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseDown()
{
    SetEventCode(kGuiEventNone);
    // An unchecked box moves to kPressed, while a checked one must stay kChecked and records the
    // press only in m_pressed. OnMouseUp uses that difference to tell which way to toggle.
    if (m_state == kHovered && HasFocus())
        m_state = kPressed;
    else if (!(m_state == kChecked && m_hovered))
        return nullptr;
    m_pressed = true;
    Invoke(kOnPress);
    SetEventCode(kGuiEventPress);
    return &GetEvent();
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseUp()
{
    SetEventCode(kGuiEventNone);
    if (!m_pressed)
        return nullptr;
    if (m_state == kChecked)
    {
        m_pressed = false;
        // Unchecking ends in kHovered, not kUnchecked, because the cursor is taken to be still on
        // the box; the next move outside then reports the leave.
        m_state = kHovered;
        ShowFrame(kHovered);
        Invoke(kOnClick);
        SetEventCode(kGuiEventClick);
    }
    else if (m_state == kPressed)
    {
        // A press that began on an unchecked box completes here even if the cursor has since moved
        // away, since the position is not tested again.
        m_pressed = false;
        m_state = kChecked;
        ShowFrame(kChecked);
        Invoke(kOnClick);
        SetEventCode(kGuiEventClick);
    }
    return Report();
}

void ZC_GUI_CHECKBOX5::Draw()
{
    if (m_quad == nullptr || !IsVisible())
        return;
    if (m_state == kChecked)
    {
        // A checked box is drawn in two passes: first the box in its hover or press look, then the
        // mark frame over it. The mark therefore needs no variant for each look.
        ShowFrame(m_hovered && m_pressed ? kPressed : (m_hovered ? kHovered : kUnchecked));
        m_quad->DrawWorld();
        ShowFrame(kMarkFrame);
        m_quad->DrawWorld();
    }
    else
    {
        ShowFrame(m_state);
        m_quad->DrawWorld();
    }
}

void ZC_GUI_CHECKBOX5::SetSize(std::int32_t width, std::int32_t height)
{
    // A size given before loading is dropped, and Build takes the size from the texture. Build
    // creates the quad and the hit area together, so testing the quad covers both.
    if (!IsLoaded() || m_quad == nullptr)
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    m_quad->SetSize(w, h);
    m_quad->SetHotSpot(HS_MID);
    m_hitArea->SetWidth(w);
    m_hitArea->SetHeight(h);
}

bool ZC_GUI_CHECKBOX5::Build()
{
    ZS_TEXTURE* const texture = Take(m_textureName);
    if (texture == nullptr)
        return false; // no renderer: nothing to draw with, the box stays unloaded
    // The texture holds five frames in a row, so one that is 200 wide gives a box and hit area 40
    // wide.
    const float w = static_cast<float>(texture->width) * 0.2f;
    const float h = static_cast<float>(texture->height);
    m_quad = std::make_unique<ZCQuad>(texture, &GetTransform());
    Bind(*m_quad, m_textureName);
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, &GetTransform(), w, h);
    m_quad->SetSize(w, h);
    m_quad->SetHotSpot(HS_MID);
    // SetChecked may have run before the quad existed, so the frame is taken from the current
    // state.
    ShowFrame(m_state);
    return true;
}

ZC_GUI_CHECKBOX_IOS::ZC_GUI_CHECKBOX_IOS(std::int32_t id, std::string panelTextureName,
                                         std::string knobTextureName)
    : ZC_GUI_CHECKBOX_INTERFACE(id), m_panelTextureName(std::move(panelTextureName)),
      m_knobTextureName(std::move(knobTextureName))
{
    SetType(kGuiTypeCheckboxIos);
}

ZC_GUI_CHECKBOX_IOS::~ZC_GUI_CHECKBOX_IOS() = default;

// Static because the animator takes a plain function pointer; self is the widget that SetChecked
// passed along with it.
void ZC_GUI_CHECKBOX_IOS::OnGlideOver(void* self)
{
    static_cast<ZC_GUI_CHECKBOX_IOS*>(self)->m_ready = 1;
}

void ZC_GUI_CHECKBOX_IOS::SetChecked(bool checked, bool immediate)
{
    // Ignores a call before Build, one that changes nothing, and one made while the knob is still
    // gliding.
    if (m_knob == nullptr || checked == m_checked || m_ready == 0)
        return;
    m_checked = checked;
    const ZS_VECTOR3f target = checked ? m_onPosition : m_offPosition;
    ZS_TRANSFORM& knob = *m_knob->transform;
    if (immediate)
    {
        // No animator is involved, so the switch is not locked and accepts the next change at
        // once.
        knob.SetPosition(target.x, target.y, 0.0f);
        return;
    }
    // Only OnGlideOver unlocks the switch again, and it runs from the animators that Update
    // drives. Without regular updates the switch would stay locked after one change.
    m_ready = 0;
    auto glide = std::make_unique<ZCBot_Move>(knob, knob.GetPosition(), target, kGlideTime, 0.0f);
    glide->SetFinishCallback(this, &ZC_GUI_CHECKBOX_IOS::OnGlideOver);
    // The animator list belongs to the widget, which ties the glide and its pointer back here to
    // the widget's own life.
    m_animators.Add(std::move(glide));
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::Update()
{
    m_animators.Update();
    return nullptr;
}

void ZC_GUI_CHECKBOX_IOS::Draw()
{
    if (!IsLoaded() || m_panel == nullptr || m_knob == nullptr)
        return;
    m_panel->DrawWorld();
    m_knob->DrawWorld();
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::OnMouseDown()
{
    SetEventCode(kGuiEventNone);
    if (m_hitArea == nullptr || gInput == nullptr)
        return nullptr;
    const ZS_VECTOR2i cursor = gInput->GetCursor();
    if (!m_hitArea->HitTest(static_cast<float>(cursor.x), static_cast<float>(cursor.y)))
        return nullptr;
    SetChecked(!m_checked, false);
    SetEventCode(kGuiEventClick);
    return &GetEvent();
}

bool ZC_GUI_CHECKBOX_IOS::Build()
{
    ZS_TEXTURE* const panelTexture = Take(m_panelTextureName);
    ZS_TEXTURE* const knobTexture = Take(m_knobTextureName);
    if (panelTexture == nullptr || knobTexture == nullptr)
        return false; // no renderer: the switch stays unloaded
    m_panel = std::make_unique<ZCQuad>(panelTexture, &GetTransform());
    m_knob = std::make_unique<ZCQuad>(knobTexture, nullptr);
    Bind(*m_panel, m_panelTextureName);
    Bind(*m_knob, m_knobTextureName);
    // Makes knob positions relative to the panel, so the knob follows when the panel moves.
    m_knob->transform->parent = m_panel->transform;
    const float panelWidth = m_panel->GetWidth();
    // The hit area covers the whole panel, so a press beside the knob also flips the switch.
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, m_panel->transform, panelWidth,
                                            m_panel->GetHeight());
    // The distance at which the knob's edge meets the panel's edge, both being centred: a panel of
    // 100 and a knob of 40 give 50 - 20 = 30. On lies at -30 and off at 30.
    const float d = panelWidth / 2.0f - m_knob->GetWidth() / 2.0f;
    m_onPosition = ZS_VECTOR3f{-d, 0.0f, 0.0f};
    m_offPosition = ZS_VECTOR3f{d, 0.0f, 0.0f};
    m_knob->transform->SetPositionVec3(m_onPosition);
    m_panel->SetHotSpot(HS_MID);
    m_knob->SetHotSpot(HS_MID);
    return true;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildCheckbox(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute texture = element.attribute("TEXTURE");
    if (!id || !texture)
        return nullptr;
    auto box = std::make_unique<ZC_GUI_CHECKBOX5>(GuiInt(id.value()), texture.value());
    ApplyCommonKeys(*box, element);
    return box;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildCheckboxIos(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute panel = element.attribute("TX_PANEL");
    const pugi::xml_attribute knob = element.attribute("TX_BTN");
    // Both textures and the id are required; without one of them the builder returns null and the
    // element is left out.
    if (!id || !panel || !knob)
        return nullptr;
    auto toggle = std::make_unique<ZC_GUI_CHECKBOX_IOS>(GuiInt(id.value()), panel.value(), knob.value());
    ApplyCommonKeys(*toggle, element);
    return toggle;
}

} // namespace ZOR
