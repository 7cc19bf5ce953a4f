/*
 * A push button drawn from a texture with five frames side by side, which turns mouse input into
 * enter, leave, press and click events. CheckHover moves it between normal and hover, OnMouseDown
 * from hover to pressed, and OnMouseUp back to hover or normal with a click. These changes go
 * through SetState, which also updates the frame. The quad made by LoadResources supplies the hit
 * size as well as the picture, so the button ignores the mouse until that has succeeded.
 */
#include "presentation/GuiButton.h"

#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"

namespace ZOR
{
namespace
{

constexpr int kLeftButton = 1;

ZS_TEXTURE* DefaultTexture()
{
    const ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

} // namespace

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(std::int32_t id, std::string textureName)
    : ZC_GUI_OBJECT(id), m_textureName(std::move(textureName))
{
    SetType(kGuiTypeButton5);
}

ZC_GUI_BUTTON5::~ZC_GUI_BUTTON5() = default;

std::int32_t ZC_GUI_BUTTON5::GetShownFrame() const
{
    // A chosen look replaces the frame of every state except disabled; the real state goes on
    // changing underneath.
    return m_look != kStateLook && m_state != kDisabled ? m_look : m_state;
}

void ZC_GUI_BUTTON5::ShowFrame()
{
    if (m_quad != nullptr)
        m_quad->SetGridFrame(5, 1, GetShownFrame(), false);
}

void ZC_GUI_BUTTON5::SetLook(std::int32_t frame)
{
    // A frame outside kNormal to kDisabled drops the override, so the frame follows the state
    // again.
    m_look = frame >= kNormal && frame <= kDisabled ? frame : kStateLook;
    ShowFrame();
}

void ZC_GUI_BUTTON5::SetState(std::int32_t state)
{
    m_state = state;
    ShowFrame();
}

bool ZC_GUI_BUTTON5::IsCursorInside() const
{
    if (m_quad == nullptr || gInput == nullptr)
        return false;
    const ZS_VECTOR2i cursor = gInput->GetCursor();
    float x = static_cast<float>(cursor.x);
    float y = static_cast<float>(cursor.y);
    GetTransform().WorldToLocal(x, y);
    // The cursor is now in the button's local space. The borders do not count: at a width of 100,
    // x must lie strictly between 0 and 100.
    return 0.0f < x && x < m_quad->GetWidth() && 0.0f < y && y < m_quad->GetHeight();
}

// Acts only on a change of state, so the timed check and a mouse move cannot both report the same
// crossing. Leaving while pressed returns to normal, after which a release is no click.
void ZC_GUI_BUTTON5::CheckHover()
{
    const bool inside = IsCursorInside();
    if (inside && m_state == kNormal)
    {
        SetState(kHover);
        Invoke(kOnEnter);
        SetEventCode(kGuiEventEnter);
        SetFocus(true);
    }
    else if (!inside && (m_state == kHover || m_state == kPressed))
    {
        SetState(kNormal);
        Invoke(kOnLeave);
        SetEventCode(kGuiEventLeave);
        SetFocus(false);
    }
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::Update()
{
    // The timed check notices a button that moves under a resting cursor. Its crossings reach the
    // callbacks, but Update returns no event for them.
    m_hoverTimer += gFrameTime.load(std::memory_order_relaxed);
    if (m_hoverTimer >= kHoverPoll)
    {
        CheckHover();
        m_hoverTimer = 0.0f;
    }
    return nullptr;
}

void ZC_GUI_BUTTON5::Draw()
{
    if (m_quad != nullptr && IsVisible())
        m_quad->DrawWorld();
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseMove()
{
    if (m_quad == nullptr)
        return nullptr;
    // Cleared first, so a code left by the timed check or an earlier message is not reported
    // again.
    SetEventCode(kGuiEventNone);
    CheckHover();
    const std::int32_t code = GetEventCode();
    return code == kGuiEventEnter || code == kGuiEventLeave ? &GetEvent() : nullptr;
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseDown()
{
    if (m_quad == nullptr)
        return nullptr;
    SetEventCode(kGuiEventNone);
    if (HasFocus() && m_state == kHover && gInput != nullptr && gInput->IsPressed(kLeftButton))
    {
        SetState(kPressed);
        Invoke(kOnPress);
        SetEventCode(kGuiEventPress);
    }
    return Report();
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseUp()
{
    if (m_quad == nullptr)
        return nullptr;
    SetEventCode(kGuiEventNone);
    if (!HasFocus() || m_state != kPressed || gInput == nullptr || !gInput->IsReleased(kLeftButton))
        return nullptr;
    // The new state is set before the click callback runs, so a callback that disables the button
    // has the last word.
    SetState(IsCursorInside() ? kHover : kNormal);
    Invoke(kOnClick);
    SetEventCode(kGuiEventClick);
    return &GetEvent();
}

void ZC_GUI_BUTTON5::SetEnabled(bool enabled)
{
    ZC_GUI_OBJECT::SetEnabled(enabled);
    // Enabling always starts from normal, so a cursor already on the button causes a new enter at
    // the next check.
    SetState(enabled ? kNormal : kDisabled);
}

void ZC_GUI_BUTTON5::LoadResources()
{
    ZS_TEXTURE* const fallback = DefaultTexture();
    // A texture is taken only when the button has none of its own, so a
    // second load without a release in between holds no extra reference.
    if (m_quad != nullptr && m_quad->texture != fallback && m_quad->texture != nullptr)
    {
        SetAlpha(GetAlpha());
        return;
    }
    ZCResourceRepository* repository = GetPresentationRepository();
    ZS_TEXTURE* texture = repository != nullptr ? repository->AcquireTexture(m_textureName) : nullptr;
    if (texture == nullptr)
        texture = fallback;
    if (texture == nullptr)
        return; // no renderer: nothing to draw with, the button stays inert
    if (m_quad == nullptr)
    {
        m_quad = std::make_unique<ZCQuad>(texture, &GetTransform());
        // One frame is a fifth of the texture: 500 pixels wide gives a button 100 wide.
        m_quad->SetSize(static_cast<float>(texture->width) * 0.2f, static_cast<float>(texture->height));
        m_quad->SetHotSpot(HS_MID);
        ShowFrame();
    }
    else
    {
        m_quad->ZC_MESH::SetTexture(texture);
    }
    SetAlpha(GetAlpha());
}

void ZC_GUI_BUTTON5::ReleaseResources()
{
    if (m_quad == nullptr)
        return;
    ZS_TEXTURE* const fallback = DefaultTexture();
    // The fallback belongs to the renderer and was not acquired from the repository, so it must
    // not be released there.
    if (m_quad->texture == nullptr || m_quad->texture == fallback)
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(m_quad->texture);
    // The quad survives with the fallback on it, which LoadResources recognises as having no
    // texture of its own.
    m_quad->ZC_MESH::SetTexture(fallback);
}

void ZC_GUI_BUTTON5::SetAlpha(float alpha)
{
    if (m_quad != nullptr)
        m_quad->SetAlpha(alpha);
}

std::unique_ptr<ZC_GUI_OBJECT> BuildButton5(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute texture = element.attribute("TEXTURE");
    if (!id || !texture)
        return nullptr;
    auto button = std::make_unique<ZC_GUI_BUTTON5>(GuiInt(id.value()), texture.value());
    ApplyCommonKeys(*button, element);
    const pugi::xml_attribute enable = element.attribute("ENABLE");
    if (enable && !GuiBool(enable.value()))
        button->Disable();
    return button;
}

} // namespace ZOR
