#pragma once

// The options screen (window name "options"): the current profile's sound and music volumes,
// the game's own cursor, full screen, and the choice of card faces and card back, each choice
// a radio list of check-box pictures in a paged list (gOptionsPages). Every change is written
// at once into the profile (or the game settings) and posted as its option event, on which the
// game controller applies it. OK saves everything; cancel copies the values back from a copy
// of the profile taken when the window was shown and selects the profile again, which applies
// them. Whoever opens the window may push a callback that runs once it has closed.
//
// The window owns its two lists and the backup copy; the profile is the game's, observed for
// the time the window is shown. Main thread only.

#include "app/CloseCallbacks.h"
#include "presentation/Pages.h"
#include "presentation/Window.h"

#include "core/Vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZOR
{
class ZC_GUI_CHECKBOX5;
}
class gPlayer_Solitaire;

// One choice of an options list: a five-frame check box whose picture is named by the item
// element's "checkbox" attribute, placed in the item's cell. Its index in the list is the face
// or back number it stands for.
class gOptionsPagesItem : public ZOR::ZCPagesItem
{
public:
    gOptionsPagesItem(const pugi::xml_node& element, std::int32_t index);
    ~gOptionsPagesItem() override;

    // 23 and 24 answer the check box picture's width and height.
    int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, ZOR::MsgArg a4 = 0) override;
    void LoadResources() override;
    void ReleaseResources() override;
    void Draw() override;
    void Update() override;
    // Press and move: kAnswerTaken when the check box took them; release: kAnswerTaken when
    // it changed the box's checked state.
    int OnMouseDown(std::int32_t button) override;
    int OnMouseMove(std::int32_t button) override;
    int OnMouseUp(std::int32_t button) override;

    ZOR::ZC_GUI_CHECKBOX5& GetCheckbox() { return *m_checkbox; }
    const ZOR::ZC_GUI_CHECKBOX5& GetCheckbox() const { return *m_checkbox; }

private:
    std::unique_ptr<ZOR::ZC_GUI_CHECKBOX5> m_checkbox;
};

// A radio list of gOptionsPagesItem: exactly the selected item is checked.
class gOptionsPages : public ZOR::ZCPages
{
public:
    static constexpr std::int32_t kNoSelection = 100500;

    // Every item of every page.
    void Draw() override;
    // Checks the item of the index and unchecks the others; other indices change nothing.
    void Select(std::int32_t index);
    // kNoSelection when none is selected.
    std::int32_t GetSelectedIndex() const;

protected:
    std::unique_ptr<ZOR::ZCPagesItem> CreateItem(const pugi::xml_node& element, std::int32_t index) override;
    void OnItemClick(ZOR::ZCPagesItem& item) override;

private:
    gOptionsPagesItem* m_selected = nullptr;
};

class SG_WINDOW_OPTIONS : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kOkId = 3;
    static constexpr std::int32_t kCancelId = 4;
    static constexpr std::int32_t kHelpId = 5;
    static constexpr std::int32_t kCreditsId = 6;
    static constexpr std::int32_t kFullscreenId = 7;
    static constexpr std::int32_t kCursorId = 8;
    static constexpr std::int32_t kSoundId = 9;
    static constexpr std::int32_t kMusicId = 10;
    static constexpr std::int32_t kFullscreenCaptionId = 11;

    using CloseFunction = gcCloseCallbacks::Callback::Function;

    SG_WINDOW_OPTIONS();
    ~SG_WINDOW_OPTIONS() override;

    // The "gPages" children: the faces list and, right after it, the backs list.
    void OnLoadXml(const pugi::xml_node& root) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowStart() override;
    // Pops the most recently pushed close callback and calls it.
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;
    ZOR::ZS_WINDOW_ANSWER OnMouseDown(int code) override;
    ZOR::ZS_WINDOW_ANSWER OnMouseUp(int code) override;
    ZOR::ZS_WINDOW_ANSWER OnMouseMove() override;
    void OnDraw() override;
    void OnUpdate() override;
    void OnLoadResources() override;
    void OnReleaseResources() override;

    // A null function is kept too: its turn then does nothing.
    void PushCloseCallback(void* context, CloseFunction function);
    std::size_t GetCloseCallbackCount() const { return m_closeCallbacks.GetCount(); }

    // The desktop the full-screen choice is judged by: the application's unless one is given.
    void SetDesktopSize(std::optional<ZOR::ZS_VECTOR2i> size) { m_desktop = size; }

    gOptionsPages* GetFacesList() const { return m_faces.get(); }
    gOptionsPages* GetBacksList() const { return m_backs.get(); }
    // The profile of the last showing; null when there was none.
    gPlayer_Solitaire* GetProfile() const { return m_profile; }

private:
    void Restore();
    void ApplyVolume(std::int32_t sliderId);
    void ApplyFacesChoice();
    void ApplyBackChoice();
    void LeaveFor(const char* windowName);
    void Close();
    static void ReopenOptions(void* self);

    gPlayer_Solitaire* m_profile = nullptr;
    std::unique_ptr<gPlayer_Solitaire> m_backup;
    bool m_fullscreenAtShow = false;
    std::unique_ptr<gOptionsPages> m_faces;
    std::unique_ptr<gOptionsPages> m_backs;
    gcCloseCallbacks m_closeCallbacks;
    std::optional<ZOR::ZS_VECTOR2i> m_desktop;
    // The help or credits window whose hiding brings this window back; owned by the manager.
    ZOR::ZCWindow* m_leftFor = nullptr;
};
