#pragma once

// The tutorial sequencer: a fixed list of steps read from the tutorial file, the step shown
// now, the last completed step and the bound profile, whose tutorial-passed flag is the
// tutorial's done flag. Each step opens on a named event, shows a widget overlay and ends when
// another name completes or hides it; which names arrive is the business of the delegate
// (the game's tutorial adapter), which also hears of every step change. The sequencer knows
// nothing of the game it guides.
//
// The classes live in the engine's namespace because the event hub carries steps as
// ZOR::ZCTutorialStep. ZCTutorial owns its steps and each step its overlay tree; the delegate
// and the profile are observed and must outlive their binding. Main thread only.
//
// Tutorial file: the document element (any name) holds one element per step (any name), in
// order. A step's attributes are "open", "compleat", "hide" (names joined by "|") and
// "checkpoint"; its children "enabled_elements" (each child's "name"), "disable_gui" and
// "hide_gui" (each child's "value") and "GUI" (the overlay's widget elements).

#include "presentation/GuiTree.h"

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{

class ZCPlayer;
class ZCStringTable;
class ZCTutorialStep;

// The name that matches every event in "open", "compleat" and "hide".
inline constexpr const char* kTutorialAnyEvent = "any";

// Bounds of a tutorial file; a file beyond them is refused as damaged.
struct ZS_TUTORIAL_LIMITS
{
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxSteps = 512;
    static constexpr std::size_t kMaxNamesPerList = 256;
    static constexpr std::size_t kMaxNameLength = 256;
};

// What the sequencer reports. Every operation is called on the main thread from inside the
// sequencer's own operations, after its indices already hold the new state.
class ZITutorialDelegate
{
public:
    virtual ~ZITutorialDelegate() = default;
    virtual void OnStepStart(ZCTutorialStep* step) = 0;
    virtual void OnStepHide(ZCTutorialStep* step) = 0;
    virtual void OnStepComplete(ZCTutorialStep* step) = 0;
    // True: skip the tutorial now.
    virtual bool AskSkip() = 0;
    virtual void OnTutorialComplete() = 0;
};

class ZCTutorialStep
{
public:
    ZCTutorialStep(int index, const pugi::xml_node& element, const ZCStringTable* strings);
    ZCTutorialStep(const ZCTutorialStep&) = delete;
    ZCTutorialStep& operator=(const ZCTutorialStep&) = delete;

    // Exact, whole-text comparisons; "any" is the caller's to test.
    bool IsOpenedBy(const std::string& name) const { return name == m_open; }
    bool IsCompletedBy(const std::string& name) const { return name == m_compleat; }
    bool IsHiddenBy(const std::string& name) const;
    bool IsCheckpoint() const { return m_checkpoint; }

    int GetIndex() const { return m_index; }
    const std::string& GetOpen() const { return m_open; }
    const std::string& GetCompleat() const { return m_compleat; }
    const std::vector<std::string>& GetHide() const { return m_hide; }
    // What the player may touch: "card_" + card id, "HUD_" + HUD window name, "add_deck",
    // "all_card".
    const std::vector<std::string>& GetEnabledElements() const { return m_enabled; }
    // Window name, one separator character, widget id.
    const std::vector<std::string>& GetDisableGui() const { return m_disableGui; }
    const std::vector<std::string>& GetHideGui() const { return m_hideGui; }
    ZCGuiTree& GetOverlay() { return m_overlay; }

private:
    int m_index;
    std::string m_open;
    std::string m_compleat;
    std::vector<std::string> m_hide;
    bool m_checkpoint = false;
    std::vector<std::string> m_enabled;
    std::vector<std::string> m_disableGui;
    std::vector<std::string> m_hideGui;
    ZCGuiTree m_overlay;
};

class ZCTutorial
{
public:
    ZCTutorial() = default;
    ZCTutorial(const ZCTutorial&) = delete;
    ZCTutorial& operator=(const ZCTutorial&) = delete;

    // Hides the shown step (the delegate hears it), then deletes every step.
    void ClearSteps();
    // Appends one step per child element; false (nothing added) for an empty element.
    bool Load(const pugi::xml_node& element, const ZCStringTable* strings);
    // The tutorial file's bytes. A file that is not well-formed XML, has no steps or goes
    // beyond ZS_TUTORIAL_LIMITS is refused with a reason in error (when given), and the
    // steps already loaded stay as they were.
    bool LoadFile(const void* data, std::size_t size, const ZCStringTable* strings,
                  std::string* error = nullptr);

    void SetDelegate(ZITutorialDelegate* delegate) { m_delegate = delegate; }
    ZITutorialDelegate* GetDelegate() const { return m_delegate; }
    // Binds the profile (null unbinds) and forgets the current and previous steps.
    void SetPlayer(ZCPlayer* player);
    ZCPlayer* GetPlayer() const { return m_player; }

    ZCTutorialStep* GetCurrentStep() const;
    // The step after the last completed one, or null past the end.
    ZCTutorialStep* GetNextStep() const;
    ZCTutorialStep* GetStep(int index) const;
    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    int GetCurrentIndex() const { return m_current; }
    int GetPreviousIndex() const { return m_previous; }
    // The bound profile's tutorial-passed flag; false without a profile.
    bool IsDone() const;
    bool IsBlocked() const { return m_blocked; }

    void StartStep(int index);
    void HideStep();
    // The operations below read or write the done flag, so they do nothing without a profile.
    void GoToStep(int index);
    void CompleteStep();
    void Finish(bool skip);
    void RestartFromCheckpoint();

    void Block() { m_blocked = true; }
    void Unblock() { m_blocked = false; }

    // With the current step's overlay, only while a step is shown and not blocked.
    bool OnMouseDown();
    bool OnMouseMove();
    // True when the release was the overlay's skip button; the delegate is then asked.
    bool OnMouseUp();
    void Draw();

    void LoadResources();
    void ReleaseResources();

    // The widget id whose click on release is the skip request.
    static constexpr std::int32_t kSkipButtonId = 3;

private:
    ZCGuiTree* ActiveOverlay() const;
    void MarkDone();

    std::vector<std::unique_ptr<ZCTutorialStep>> m_steps;
    int m_current = -1;
    int m_previous = -1;
    ZITutorialDelegate* m_delegate = nullptr;
    ZCPlayer* m_player = nullptr;
    bool m_blocked = false;
};

} // namespace ZOR
