#pragma once

// The push button: one texture holding five frames side by side (normal,
// hover, pressed, unused, disabled), a hover state polled every tenth of a
// second and on every mouse move, a press on the left button and a click
// (event code 8) on its release. The quad is made when the resources are
// first loaded; before that the button draws and answers nothing. An owner
// may fix the frame shown (a look) apart from the state, for a button that
// must tell something while it still takes presses.

#include "presentation/GuiObject.h"

#include <memory>
#include <string>

namespace ZOR
{

class ZCQuad;

class ZC_GUI_BUTTON5 : public ZC_GUI_OBJECT
{
public:
    static constexpr std::int32_t kNormal = 0;
    static constexpr std::int32_t kHover = 1;
    static constexpr std::int32_t kPressed = 2;
    static constexpr std::int32_t kDisabled = 4;
    // Seconds between two polls of the cursor.
    static constexpr float kHoverPoll = 0.1f;
    // The look that shows each state's own frame.
    static constexpr std::int32_t kStateLook = -1;

    ZC_GUI_BUTTON5(std::int32_t id, std::string textureName);
    ~ZC_GUI_BUTTON5() override;

    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    // The flag (and the children's), then normal or disabled.
    void SetEnabled(bool enabled) override;
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // The disabled look without the enabled flag: still walked, never pressed.
    void Disable() { SetState(kDisabled); }
    void Enable() { SetState(kNormal); }
    void SetState(std::int32_t state);
    std::int32_t GetState() const { return m_state; }
    // A frame (0 to 4) shown in place of the state's own while the button is
    // not disabled; it still hovers, presses and clicks as its state says.
    // kStateLook, or any other value, shows the state's frames again.
    void SetLook(std::int32_t frame);
    std::int32_t GetLook() const { return m_look; }
    // The frame of the strip the button shows now.
    std::int32_t GetShownFrame() const;
    // The cursor inside the frame's rectangle (edges outside); false
    // without a quad.
    bool IsCursorInside() const;

    const std::string& GetTextureName() const { return m_textureName; }
    const ZCQuad* GetQuad() const { return m_quad.get(); }

private:
    void ShowFrame();
    void CheckHover();

    std::int32_t m_state = kNormal;
    std::int32_t m_look = kStateLook;
    std::unique_ptr<ZCQuad> m_quad;
    std::string m_textureName;
    float m_hoverTimer = 0.0f;
};

} // namespace ZOR
