/*
 * Connects the tutorial sequencer to the game. Hub events and window events are turned into plain
 * names and sent through SendEvent, which compares them with the names in the shown and the next
 * step and moves the sequencer. The sequencer answers through the delegate calls, which keep
 * m_shown up to date and pass the step changes on to the hub. The skip question is asked in a
 * window, and its answer arrives later through a callback.
 */
#include "play/TutorialObject.h"

#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

namespace
{

bool MatchesName(const std::string& wanted, const std::string& name)
{
    return wanted == name || wanted == ZOR::kTutorialAnyEvent;
}

} // namespace

gcTutorialObject::gcTutorialObject(ZOR::gEventHub& hub, ZOR::ZCTutorial& tutorial,
                                   ZOR::ZCWindowManager* mainWindows, const gcTutorialHost* host)
    : m_hub(hub), m_tutorial(tutorial), m_mainWindows(mainWindows), m_host(host)
{
    Listen<ZOR::EVENT_LEVEL_OPENED, &gcTutorialObject::OnLevelOpened>(this);
    Listen<ZOR::EVENT_LEVEL_SHOWN, &gcTutorialObject::OnLevelShown>(this);
    Listen<ZOR::EVENT_BOARD_CLICKED, &gcTutorialObject::OnBoardClicked>(this);
    Listen<ZOR::EVENT_CARD_SELECTED, &gcTutorialObject::OnCardSelected>(this);
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcTutorialObject::OnPairRemoved>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcTutorialObject::OnCardRemoved>(this);
    Listen<ZOR::EVENT_SHUFFLE_USED, &gcTutorialObject::OnShuffleUsed>(this);
    Listen<ZOR::EVENT_JOKER_USED, &gcTutorialObject::OnJokerUsed>(this);
    Listen<ZOR::EVENT_ADD_DECK_USED, &gcTutorialObject::OnAddDeckUsed>(this);
    m_hub.AddListener(this);
    m_tutorial.SetDelegate(this);
    if (m_mainWindows != nullptr)
        InstallOn(*m_mainWindows);
}

gcTutorialObject::~gcTutorialObject()
{
    m_hub.RemoveListener(this);
    // The delegate is cleared only if it is still this object, so one installed since then is
    // kept.
    if (m_tutorial.GetDelegate() == this)
        m_tutorial.SetDelegate(nullptr);
    if (m_mainWindows != nullptr)
        m_mainWindows->SetEventCallback(nullptr, nullptr);
    // The question's window belongs to the main manager and may still be answered later.
    if (m_skipQuestion != nullptr)
        m_skipQuestion->SetAnswerCallback(nullptr, nullptr);
}

// One event can do two things: complete or hide the shown step, then open the next. Completing
// wins over hiding when both names match. The sequencer calls back during these calls, so m_shown
// may already be null when the next step is examined.
void gcTutorialObject::SendEvent(const std::string& name)
{
    if (m_shown != nullptr)
    {
        if (MatchesName(m_shown->GetCompleat(), name))
            m_tutorial.CompleteStep();
        else if (m_shown->IsHiddenBy(name) || m_shown->IsHiddenBy(ZOR::kTutorialAnyEvent))
            m_tutorial.HideStep();
    }
    ZOR::ZCTutorialStep* next = m_tutorial.GetNextStep();
    // While a step is shown, GetNextStep returns that same step. Without the comparison with
    // m_shown, an event matching its opening name would hide it and start it again.
    if (next != nullptr && next != m_shown && MatchesName(next->GetOpen(), name))
        m_tutorial.GoToStep(next->GetIndex());
}

void gcTutorialObject::InstallOn(ZOR::ZCWindowManager& manager)
{
    manager.SetEventCallback(this, &gcTutorialObject::OnWindowEvent);
}

void gcTutorialObject::OnWindowEvent(void* self, const std::string& name)
{
    static_cast<gcTutorialObject*>(self)->SendEvent(name);
}

std::string gcTutorialObject::LevelOpenedName() const
{
    // Without a host both numbers are -1. Level index 3 in pack index 1 gives
    // "open.pack.3.level.1".
    const int level = m_host != nullptr ? m_host->GetCurrentLevelIndex() : -1;
    const int pack = m_host != nullptr ? m_host->GetCurrentPackIndex() : -1;
    // The level index comes first, the pack index second, as the tutorial files name them.
    return "open.pack." + std::to_string(level) + ".level." + std::to_string(pack);
}

void gcTutorialObject::OnStepStart(ZOR::ZCTutorialStep* step)
{
    m_shown = step;
    m_hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, step);
}

void gcTutorialObject::OnStepHide(ZOR::ZCTutorialStep* step)
{
    // Cleared before the hub is told, so an event sent by a listener no longer acts on the ended
    // step.
    m_shown = nullptr;
    m_hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_END, step);
}

void gcTutorialObject::OnStepComplete(ZOR::ZCTutorialStep* step)
{
    m_shown = nullptr;
    m_hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_COMPLETE, step);
}

bool gcTutorialObject::AskSkip()
{
    if (m_mainWindows == nullptr)
        return false;
    m_skipQuestion = m_mainWindows->OpenConfirm(kSkipWindow, this, &gcTutorialObject::OnSkipAnswer);
    // Without the question's window no answer would ever unblock the sequencer.
    if (m_skipQuestion != nullptr)
        m_tutorial.Block();
    // The answer is not known yet, so the sequencer must not finish now; OnSkipAnswer finishes it
    // if the player agrees.
    return false;
}

void gcTutorialObject::OnSkipAnswer(void* self, int answer)
{
    auto* tutorial = static_cast<gcTutorialObject*>(self);
    tutorial->m_skipQuestion = nullptr;
    // Only answer 1 skips the tutorial. Finishing comes before unblocking, so the overlay of the
    // skipped step does not become active again in between.
    if (answer == 1)
        tutorial->m_tutorial.Finish(true);
    tutorial->m_tutorial.Unblock();
}

void gcTutorialObject::OnTutorialComplete()
{
    m_shown = nullptr;
    m_hub.Notify(ZOR::EVENT_TUTORIAL_COMPLETE, false);
}

void gcTutorialObject::OnLevelOpened()
{
    SendEvent(LevelOpenedName());
}
void gcTutorialObject::OnLevelShown()
{
    SendEvent("level.show");
}
void gcTutorialObject::OnBoardClicked()
{
    SendEvent("level.click");
}
void gcTutorialObject::OnCardSelected(gcCard*)
{
    SendEvent("level.cards.select");
}
void gcTutorialObject::OnPairRemoved(gcCard*, gcCard*)
{
    SendEvent("level.cards.compare");
}
void gcTutorialObject::OnCardRemoved(gcCard*)
{
    // Uses the same name as a removed pair, so a step waiting for it accepts either kind of
    // removal.
    SendEvent("level.cards.compare");
}
void gcTutorialObject::OnShuffleUsed(std::vector<int>*)
{
    SendEvent("level.use.shuffle");
}
void gcTutorialObject::OnJokerUsed()
{
    SendEvent("level.use.joker");
}
void gcTutorialObject::OnAddDeckUsed()
{
    SendEvent("level.use.add_deck");
}
