// The controller's routing of input (the tutorial first, then the windows, then the level) and
// of the windows' text commands.

#include "GameState.h"

#include "play/Gameplay.h"
#include "play/Tutorial.h"
#include "presentation/WindowManager.h"

using gamecontroller::BeginsWith;

// The tutorial, the windows and the level are asked in that order, and the first of the two former
// to report the press as taken ends the routing. The level therefore sees only presses neither
// wanted. The result is 1 on every path, even when nobody handled the press.
int gcGame::OnMouseDown(int code)
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseDown())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseDown(code))
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseDown(code);
    return 1;
}

int gcGame::OnMouseUp(int code)
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseUp())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseUp(code))
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseUp(code);
    return 1;
}

int gcGame::OnMouseMove()
{
    // Moves follow the same order as presses, so a tutorial step or window that takes them also
    // keeps them from the level.
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseMove())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseMove())
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseMove();
    return 1;
}

void gcGame::HandleCommand(const std::string& command)
{
    // The level receives the whole command, prefix included; with no level process it is dropped.
    if (BeginsWith(command, "level_")) {
        if (m_state->gameplay)
            m_state->gameplay->DoAction(command);
    } else if (BeginsWith(command, "buy")) {
        // The prefix has no underscore, so "buy_thanks" and "buy_fail" both arrive here.
        Buy(command);
    }
}
