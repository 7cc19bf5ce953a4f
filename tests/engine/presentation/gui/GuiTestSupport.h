/*
 * Gives GUI tests a scriptable widget and a scoped input state. The probe's four event handlers
 * share one private helper that logs the call, sets the scripted code and hands back what the base
 * class reports, so a test steers a tree walk through the answers and reads its path from the log.
 * The input scope swaps the global input pointer on construction and puts the old one back on
 * destruction, so nested scopes must end in reverse order.
 */
#pragma once

#include "core/Input.h"
#include "platform/Events.h"
#include "presentation/GuiObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZOR::testing
{

// A widget whose handlers log their calls and answer a scripted code (0:
// nothing), counting the live instances.
class ProbeWidget : public ZC_GUI_OBJECT
{
public:
    enum Handler
    {
        kDown,
        kUp,
        kMove,
        kUpdate,
        kHandlerCount
    };

    // The log is borrowed and must outlive the calls that write to it; with null nothing is
    // logged, but the handlers still answer.
    ProbeWidget(std::int32_t id, std::vector<std::string>* log = nullptr, const ZS_TEXTURE* texture = nullptr)
        : ZC_GUI_OBJECT(id), m_log(log), m_texture(texture)
    {
        ++live;
    }
    ~ProbeWidget() override { --live; }

    ZS_GUI_EVENT* OnMouseDown() override { return Answer(kDown, "down"); }
    ZS_GUI_EVENT* OnMouseUp() override { return Answer(kUp, "up"); }
    ZS_GUI_EVENT* OnMouseMove() override { return Answer(kMove, "move"); }
    ZS_GUI_EVENT* Update() override { return Answer(kUpdate, "update"); }
    void Draw() override
    {
        if (m_log != nullptr && IsVisible())
            m_log->push_back("draw " + std::to_string(GetId()));
    }
    // The pointer is passed on without being dereferenced here, so a test may use made-up
    // addresses as textures.
    ZS_TEXTURE* GetTexture() const override { return const_cast<ZS_TEXTURE*>(m_texture); }
    void SetAlpha(float alpha) override
    {
        if (m_log != nullptr)
            m_log->push_back("alpha " + std::to_string(GetId()) + " " + std::to_string(alpha));
    }

    std::int32_t answers[kHandlerCount] = {0, 0, 0, 0};
    // Shared by the whole process, so a test resets it or compares with a count taken beforehand.
    static inline int live = 0;

private:
    ZS_GUI_EVENT* Answer(Handler handler, const char* name)
    {
        if (m_log != nullptr)
            m_log->push_back(std::string(name) + " " + std::to_string(GetId()));
        // Set anew on each call, so an answer changed between two walks counts from the next one.
        SetEventCode(answers[handler]);
        return Report();
    }

    std::vector<std::string>* m_log;
    const ZS_TEXTURE* m_texture;
};

// Installs an input state as the process-wide one for the test's duration.
class InputScope
{
public:
    InputScope() : m_previous(gInput) { gInput = &input; }
    ~InputScope() { gInput = m_previous; }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

    void MoveTo(int x, int y) { input.HandleMouseMove({x, y}); }
    void Button(int code, bool down)
    {
        platform::Event event;
        event.type = down ? platform::EventType::ButtonDown : platform::EventType::ButtonUp;
        event.code = code;
        // The event carries its own position; taking it from the cursor keeps a press where the
        // last MoveTo left it.
        const ZS_VECTOR2i at = input.GetCursor();
        event.x = at.x;
        event.y = at.y;
        input.HandleButton(event, nullptr);
    }
    // The next update tick: pressed and released states age.
    void NextFrame() { input.AgeStates(); }

    ZCInput input;

private:
    ZCInput* m_previous;
};

} // namespace ZOR::testing
