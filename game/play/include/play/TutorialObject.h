#pragma once

// The game's side of the tutorial: turns game events and the window managers' window names
// into tutorial event names, matches each name against the shown step and the next step, and,
// as the sequencer's delegate, turns every step change into the tutorial events of the event
// hub (on which the game process restricts the board and the screens disable widgets). It also
// asks the skip question through the main window manager.
//
// Event names: "level.show", "level.click", "level.cards.select", "level.cards.compare",
// "level.use.shuffle", "level.use.joker", "level.use.add_deck", "open.pack." + level index +
// ".level." + pack index for an opened level, and the managers' "open.", "close." and "click."
// names passed on as they come.
//
// The game controller owns the one instance. The hub, the sequencer and the main window
// manager are observed and must outlive it; on destruction it leaves the hub, stops being the
// sequencer's delegate and takes its callback off the main window manager. A manager given to
// InstallOn must either outlive it or be deleted first. Main thread only.

#include "core/EventHub.h"
#include "play/Tutorial.h"

#include <string>

namespace ZOR
{
class ZCWindowManager;
class ZCWindow_Confirm;
} // namespace ZOR

// The current level and pack of the pack catalogue, from 0; -1 when none is current.
class gcTutorialHost
{
public:
    virtual ~gcTutorialHost() = default;
    virtual int GetCurrentLevelIndex() const = 0;
    virtual int GetCurrentPackIndex() const = 0;
};

class gcTutorialObject : public ZOR::gListener, public ZOR::ZITutorialDelegate
{
public:
    // The confirm window asked before the tutorial is skipped.
    static constexpr const char* kSkipWindow = "tutorial_skip";

    // mainWindows and host may be null (no skip question; -1 for the level and pack).
    // Installs itself as the sequencer's delegate and as the main manager's event callback.
    gcTutorialObject(ZOR::gEventHub& hub, ZOR::ZCTutorial& tutorial, ZOR::ZCWindowManager* mainWindows,
                     const gcTutorialHost* host);
    ~gcTutorialObject() override;
    gcTutorialObject(const gcTutorialObject&) = delete;
    gcTutorialObject& operator=(const gcTutorialObject&) = delete;

    // Completes or hides the shown step, then opens the next one, as the name says.
    void SendEvent(const std::string& name);
    // Makes the manager's window names reach SendEvent (the game process does this for the
    // heads-up display's manager).
    void InstallOn(ZOR::ZCWindowManager& manager);
    // The window managers' event callback form; context is the adapter.
    static void OnWindowEvent(void* self, const std::string& name);

    // The step last announced as started, or null.
    ZOR::ZCTutorialStep* GetShownStep() const { return m_shown; }
    // The name an opened level sends ("open.pack.<level>.level.<pack>").
    std::string LevelOpenedName() const;

    void OnStepStart(ZOR::ZCTutorialStep* step) override;
    void OnStepHide(ZOR::ZCTutorialStep* step) override;
    void OnStepComplete(ZOR::ZCTutorialStep* step) override;
    bool AskSkip() override;
    void OnTutorialComplete() override;

private:
    static void OnSkipAnswer(void* self, int answer);

    void OnLevelOpened();
    void OnLevelShown();
    void OnBoardClicked();
    void OnCardSelected(gcCard* card);
    void OnPairRemoved(gcCard* first, gcCard* second);
    void OnCardRemoved(gcCard* card);
    void OnShuffleUsed(std::vector<int>* order);
    void OnJokerUsed();
    void OnAddDeckUsed();

    ZOR::gEventHub& m_hub;
    ZOR::ZCTutorial& m_tutorial;
    ZOR::ZCWindowManager* m_mainWindows;
    const gcTutorialHost* m_host;
    ZOR::ZCTutorialStep* m_shown = nullptr;
    ZOR::ZCWindow_Confirm* m_skipQuestion = nullptr; // while the skip question waits for its answer
};
