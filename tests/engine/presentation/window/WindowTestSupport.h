#pragma once

// Shared pieces of the window tests: a fixture with a repository holding the pictures and the
// font the layouts name, a fixed frame time, a window that logs its hooks, a default creator
// and helpers that drive the manager frame by frame and click at a point.

#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/PresentationFixture.h"
#include "engine/presentation/gui/GuiTestSupport.h"

#include "presentation/StandardDialogs.h"
#include "presentation/Window.h"
#include "presentation/WindowManager.h"

#include <pugixml.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ZOR::testing
{

// One frame is an eighth of a second, so sums of frames are exact in binary.
inline constexpr float kFrame = 0.125f;

inline std::string TestFontXml()
{
    std::string chars;
    for (const char c : std::string("abcdefghijklmnopqrstuvwxyzOK"))
    {
        chars += "<char id=\"" + std::to_string(static_cast<int>(c)) +
                 "\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"8\"/>";
    }
    return "<?xml version=\"1.0\"?><font><info face=\"Test\"/>"
           "<common lineHeight=\"10\" base=\"8\" scaleW=\"64\" scaleH=\"64\"/>"
           "<pages><page id=\"0\" file=\"font.png\"/></pages><chars>" +
           chars + "</chars></font>";
}

// Logs every hook as "<name>:<hook>" into a log shared by the test.
class RecordingWindow : public ZCWindow
{
public:
    explicit RecordingWindow(std::vector<std::string>* log = nullptr) : m_log(log) {}

    void OnShowStart() override { Note("showStart"); }
    void OnShow() override { Note("show"); }
    void OnShown() override { Note("shown"); }
    void OnHideStart() override { Note("hideStart"); }
    void OnHide() override { Note("hide"); }
    void OnHidden() override { Note("hidden"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDraw() override { Note("draw"); }
    void OnSecond() override { ++seconds; }
    void OnUpdate() override { ++updates; }
    void OnGuiClick(std::int32_t id) override
    {
        clicks.push_back(id);
        Note("click " + std::to_string(id));
        if (onClick)
            onClick(id);
    }

    void SetLog(std::vector<std::string>* log) { m_log = log; }

    std::vector<std::int32_t> clicks;
    int seconds = 0;
    int updates = 0;
    std::function<void(std::int32_t)> onClick;

private:
    void Note(const std::string& hook)
    {
        if (m_log != nullptr)
            m_log->push_back(GetName() + ":" + hook);
    }

    std::vector<std::string>* m_log;
};

// The log every RecordingWindow made by TestCreator writes to.
inline std::vector<std::string>& CreatorLog()
{
    static std::vector<std::string> log;
    return log;
}

// "TEST" makes a RecordingWindow, the two standard types their dialogs; a layout without
// "_name" or of another type gives null.
inline std::unique_ptr<ZCWindow> TestCreator(const pugi::xml_document& layout)
{
    const pugi::xml_node root = layout.document_element();
    if (!root.attribute("_name"))
        return nullptr;
    const char* type = root.attribute("_type").value();
    std::unique_ptr<ZCWindow> window;
    if (std::strcmp(type, "TEST") == 0)
        window = std::make_unique<RecordingWindow>(&CreatorLog());
    else if (std::strcmp(type, "G_WINDOW_SIMPLE") == 0)
        window = std::make_unique<ZCWindow_Simple>();
    else if (std::strcmp(type, "G_WINDOW_EDITBOX") == 0)
        window = std::make_unique<ZCWindow_Editbox>();
    else
        return nullptr;
    window->Load(root);
    return window;
}

class WindowFixture : public PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        WriteImage("strip.png", 100, 20);
        WriteImage("bg.png", 64, 32);
        WriteImage("font.png", 64, 64);
        WriteFile("font.xml", TestFontXml());
        CreatorLog().clear();
        ZCWindow::SetDesignResolution(1024.0f, 768.0f);
    }

    void TearDown() override
    {
        CreatorLog().clear();
        PresentationFixture::TearDown();
    }

    // Loads a window of the given class from a layout text.
    template <typename Window = RecordingWindow> std::unique_ptr<Window> Make(const std::string& layout)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(layout.c_str())) << layout;
        auto window = std::make_unique<Window>();
        window->Load(document.document_element());
        return window;
    }

    // Ticks a window n frames; the answer of the last tick.
    static int Tick(ZCWindow& window, int frames)
    {
        int answer = ZCWindow::kUpdateGoOn;
        for (int i = 0; i < frames; ++i)
            answer = window.Update();
        return answer;
    }

    static void Tick(ZCWindowManager& manager, int frames)
    {
        for (int i = 0; i < frames; ++i)
            manager.Update();
    }

    // Moves the cursor to (x, y), then presses and releases the left button, each step in a
    // frame of its own as the pump delivers them; answers what the release walk answered.
    bool ClickAt(ZCWindowManager& manager, int x, int y)
    {
        input.NextFrame();
        input.MoveTo(x, y);
        // A button the cursor leaves answers the first move and ends its walk; the second
        // reaches the button the cursor enters.
        manager.OnMouseMove();
        manager.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        manager.OnMouseDown(1);
        input.NextFrame();
        input.Button(1, false);
        const bool taken = manager.OnMouseUp(1);
        input.NextFrame();
        return taken;
    }

    bottest::FixedFrameTime frameTime{kFrame};
    InputScope input;
};

} // namespace ZOR::testing
