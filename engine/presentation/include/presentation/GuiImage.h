#pragma once

// A widget showing one sprite, animated when its element describes an
// animation. The sprite shares the widget's transform, so the layout's
// placement keys move it. It never reacts to the mouse by itself.

#include "presentation/GuiObject.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace ZOR
{

class G_ANIMATION;

class ZC_GUI_IMAGE : public ZC_GUI_OBJECT
{
public:
    // Reads the "ID" and the sprite or animation keys of the element; the
    // texture is taken by LoadResources.
    explicit ZC_GUI_IMAGE(const pugi::xml_node& element);
    ~ZC_GUI_IMAGE() override;

    // Steps the animation whether or not the image is visible.
    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    float GetWidth() const override;
    float GetHeight() const override;
    ZS_TEXTURE* GetTexture() const override;
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    G_ANIMATION& GetSprite() { return *m_sprite; }
    const std::string& GetTextureName() const;
    // A texture already taken is given back and the new one taken at once.
    void SetTexture(const std::string& name);

private:
    std::unique_ptr<G_ANIMATION> m_sprite;
};

} // namespace ZOR
