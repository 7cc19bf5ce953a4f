#pragma once

// The two on/off widgets and the interface the options screen reads and
// sets them through.
//
// ZC_GUI_CHECKBOX5 is a framed box drawn from a strip of five equal frames
// (box, box hovered, box pressed, check mark, unused): it hovers, is pressed
// by any press that reaches it and toggles on the release. It starts
// unchecked.
//
// ZC_GUI_CHECKBOX_IOS is a sliding switch: a panel and a knob that glides
// from one end to the other in 0.3 s. It toggles on a press inside the panel
// and reports that press as a click (8); presses during the glide report a
// click and change nothing. It starts checked, with the knob at the left end.
//
// Both make their quads and hit area on the first LoadResources and own
// them; before that a box ignores SetSize and shows nothing, a switch
// ignores SetChecked and draws nothing.

#include "presentation/BotList.h"
#include "presentation/GuiTextured.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCQuad;

class ZC_GUI_CHECKBOX_INTERFACE : public ZC_GUI_TEXTURED
{
public:
    explicit ZC_GUI_CHECKBOX_INTERFACE(std::int32_t id) : ZC_GUI_TEXTURED(id) {}

    virtual bool IsChecked() const = 0;
    // immediate: without the switch's glide (a box never glides).
    virtual void SetChecked(bool checked, bool immediate) = 0;
};

class ZC_GUI_CHECKBOX5 : public ZC_GUI_CHECKBOX_INTERFACE
{
public:
    static constexpr std::int32_t kUnchecked = 0;
    static constexpr std::int32_t kHovered = 1;
    static constexpr std::int32_t kPressed = 2;
    static constexpr std::int32_t kChecked = 3;
    // The strip's frame of the check mark, drawn over a box frame.
    static constexpr int kMarkFrame = 3;

    ZC_GUI_CHECKBOX5(std::int32_t id, std::string textureName);
    ~ZC_GUI_CHECKBOX5() override;

    bool IsChecked() const override { return m_state == kChecked; }
    void SetChecked(bool checked, bool immediate) override;

    void Draw() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    // Once loaded: the box's size; before, nothing.
    void SetSize(std::int32_t width, std::int32_t height) override;

    std::int32_t GetState() const { return m_state; }
    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    const ZCQuad* GetQuad() const { return m_quad.get(); }

private:
    bool Build() override;
    bool CursorInside() const;
    void ShowFrame(int frame);

    bool m_hovered = false;
    bool m_pressed = false;
    std::unique_ptr<ZCHitArea> m_hitArea;
    std::string m_textureName;
    std::int32_t m_state = kUnchecked;
    std::unique_ptr<ZCQuad> m_quad;
};

class ZC_GUI_CHECKBOX_IOS : public ZC_GUI_CHECKBOX_INTERFACE
{
public:
    // Seconds the knob takes from one end to the other.
    static constexpr float kGlideTime = 0.3f;

    ZC_GUI_CHECKBOX_IOS(std::int32_t id, std::string panelTextureName, std::string knobTextureName);
    ~ZC_GUI_CHECKBOX_IOS() override;

    bool IsChecked() const override { return m_checked; }
    // Nothing before loading, when unchanged or while the knob glides.
    void SetChecked(bool checked, bool immediate) override;

    // Ticks the glide; answers null.
    ZS_GUI_EVENT* Update() override;
    // Once loaded, whatever the visible flag.
    void Draw() override;
    ZS_GUI_EVENT* OnMouseDown() override;

    bool IsGliding() const { return m_ready == 0; }
    // The knob's places relative to the panel's centre.
    ZS_VECTOR3f GetOnPosition() const { return m_onPosition; }
    ZS_VECTOR3f GetOffPosition() const { return m_offPosition; }
    const ZCQuad* GetPanel() const { return m_panel.get(); }
    const ZCQuad* GetKnob() const { return m_knob.get(); }

private:
    bool Build() override;
    static void OnGlideOver(void* self);

    std::unique_ptr<ZCHitArea> m_hitArea;
    std::int32_t m_ready = 1;
    bool m_checked = true;
    ZS_VECTOR3f m_onPosition;
    ZS_VECTOR3f m_offPosition;
    std::unique_ptr<ZCQuad> m_panel;
    std::unique_ptr<ZCQuad> m_knob;
    std::string m_panelTextureName;
    std::string m_knobTextureName;
    // After the quads: a glide observes the knob's transform.
    ZCBotList m_animators;
};

// "CHECKBOX" (ID, TEXTURE) and "CHECKBOX_IOS" (ID, TX_PANEL, TX_BTN).
std::unique_ptr<ZC_GUI_OBJECT> BuildCheckbox(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> BuildCheckboxIos(const pugi::xml_node& element);

} // namespace ZOR
