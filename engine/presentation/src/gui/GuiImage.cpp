/*
 * Shows one animated sprite as a widget. The sprite works on the widget's own transform, and size,
 * texture and alpha requests are handed on to it. LoadResources and ReleaseResources bracket its
 * hold on the texture, and mouse events answer with whatever code others have set.
 */
#include "presentation/GuiImage.h"

#include "core/Application.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Sprite.h"

namespace ZOR
{

ZC_GUI_IMAGE::ZC_GUI_IMAGE(const pugi::xml_node& element)
    : ZC_GUI_OBJECT(GuiInt(element.attribute("ID").value())), m_sprite(std::make_unique<G_ANIMATION>())
{
    SetType(kGuiTypeImage);
    // Shared before the sprite reads its keys, so the sprite's own
    // "TRANSFORM" places the widget.
    m_sprite->SetTransform(&GetTransform());
    m_sprite->Load(element);
    // Read after Load, so this attribute has the last word on the hot spot.
    if (const pugi::xml_attribute hotSpot = element.attribute("HOT_SPOT"))
        m_sprite->SetHotSpot(ParseHotSpot(hotSpot.value()), 0.0f, 0.0f);
}

ZC_GUI_IMAGE::~ZC_GUI_IMAGE() = default;

ZS_GUI_EVENT* ZC_GUI_IMAGE::Update()
{
    // The animation advances while the image is hidden too; visibility is tested in Draw alone.
    m_sprite->Update(gFrameTime.load(std::memory_order_relaxed));
    return nullptr;
}

void ZC_GUI_IMAGE::Draw()
{
    if (IsVisible())
        m_sprite->Draw();
}

// The image never sets its code itself; whoever does makes it answer.
ZS_GUI_EVENT* ZC_GUI_IMAGE::OnMouseUp()
{
    return Report();
}
ZS_GUI_EVENT* ZC_GUI_IMAGE::OnMouseDown()
{
    return Report();
}

float ZC_GUI_IMAGE::GetWidth() const
{
    return m_sprite->GetWidth();
}
float ZC_GUI_IMAGE::GetHeight() const
{
    return m_sprite->GetHeight();
}
ZS_TEXTURE* ZC_GUI_IMAGE::GetTexture() const
{
    return m_sprite->texture;
}

void ZC_GUI_IMAGE::LoadResources()
{
    m_sprite->AcquireTexture();
    // Puts the widget's alpha on the sprite again once its texture is bound.
    SetAlpha(GetAlpha());
}

void ZC_GUI_IMAGE::ReleaseResources()
{
    m_sprite->ReleaseTexture();
}

void ZC_GUI_IMAGE::SetAlpha(float alpha)
{
    m_sprite->SetAlpha(alpha);
}

const std::string& ZC_GUI_IMAGE::GetTextureName() const
{
    return m_sprite->GetTextureName();
}

void ZC_GUI_IMAGE::SetTexture(const std::string& name)
{
    m_sprite->SetTextureName(name);
}

std::unique_ptr<ZC_GUI_OBJECT> BuildImage(const pugi::xml_node& element)
{
    // A missing ID gives no widget, while an empty one still passes.
    if (!element.attribute("ID"))
        return nullptr;
    auto image = std::make_unique<ZC_GUI_IMAGE>(element);
    ApplyCommonKeys(*image, element);
    return image;
}

} // namespace ZOR
