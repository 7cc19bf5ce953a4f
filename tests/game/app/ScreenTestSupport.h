#pragma once

// Shared pieces of the menu screens' tests: the window fixture (renderer on a recording
// device, a repository over a temporary folder, input) with the game's services made over the
// same folder, small pictures for the widgets the layouts name, a listener that logs the
// option events, and a window manager with the game's window factory.

#include "AppTestSupport.h"

#include "app/Globals.h"
#include "app/WindowFactory.h"
#include "core/EventHub.h"
#include "core/Player.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screentest
{

// Logs every option event it hears, by id.
class OptionEventLog : public ZOR::gListener
{
public:
    OptionEventLog()
    {
        Register<&OptionEventLog::OnSounds>(ZOR::EVENT_OPTION_SOUNDS, this);
        Register<&OptionEventLog::OnMusic>(ZOR::EVENT_OPTION_MUSIC, this);
        Register<&OptionEventLog::OnFullscreen>(ZOR::EVENT_OPTION_FULLSCREEN, this);
        Register<&OptionEventLog::OnCursor>(ZOR::EVENT_OPTION_CURSOR, this);
        Register<&OptionEventLog::OnBack>(ZOR::EVENT_OPTION_CARD_BACK, this);
        Register<&OptionEventLog::OnFaces>(ZOR::EVENT_OPTION_CARD_FACES, this);
    }

    std::vector<ZOR::EventId> ids;

private:
    void OnSounds() { ids.push_back(ZOR::EVENT_OPTION_SOUNDS); }
    void OnMusic() { ids.push_back(ZOR::EVENT_OPTION_MUSIC); }
    void OnFullscreen() { ids.push_back(ZOR::EVENT_OPTION_FULLSCREEN); }
    void OnCursor() { ids.push_back(ZOR::EVENT_OPTION_CURSOR); }
    void OnBack() { ids.push_back(ZOR::EVENT_OPTION_CARD_BACK); }
    void OnFaces() { ids.push_back(ZOR::EVENT_OPTION_CARD_FACES); }
};

class ScreenFixture : public apptest::WindowServicesFixture
{
protected:
    void SetUp() override
    {
        WindowServicesFixture::SetUp();
        // Check boxes of 20 x 20, a slider bar of 200 (two halves of 200 x 10) with a runner of
        // 20, buttons of 20 x 20 (strip.png), a list panel of 200 x 100.
        WriteImage("box.png", 100, 20);
        WriteImage("bar.png", 400, 10);
        WriteImage("runner.png", 20, 20);
        WriteImage("panel.png", 200, 100);
        WriteImage("row.png", 200, 20);
        WriteImage("field.png", 200, 30);
        WriteStartFiles("data/share/main/other/game.plist", "pairs", "Cards", {"tile.png", "line.png"},
                        "<face id=\"0\" file=\"faces0.png\"/><face id=\"1\" file=\"faces1.png\"/>");
        WriteImage("faces0.png", 64, 64);
        WriteImage("faces1.png", 64, 64);
        ASSERT_NO_FATAL_FAILURE(StartServices());
        RegisterGameWindowCreators();
        gcGlobals::Get().GetEventHub()->AddListener(&events);
    }

    void TearDown() override
    {
        manager.reset();
        WindowServicesFixture::TearDown();
    }

    ZOR::ZCPlayerList& Players() { return *gcGlobals::Get().GetPlayerList(); }

    // Loads a layout text into the fixture's manager through the game's window factory.
    template <class Window> Window* Load(const std::string& name, const std::string& layout)
    {
        WriteFile(name, layout);
        if (repository->AddGroup("") != 1)
            ADD_FAILURE() << "cannot list " << name;
        ZOR::ZCWindow* window = manager->LoadWindow(name);
        auto* typed = dynamic_cast<Window*>(window);
        EXPECT_NE(typed, nullptr) << name;
        return typed;
    }

    // Frames until the named window has left the open windows; false when it never does.
    bool Closes(const std::string& name, int frames = 20)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            manager->Update();
            if (manager->FindOpenWindow(name) == nullptr)
                return true;
        }
        return false;
    }

    OptionEventLog events;
    std::unique_ptr<ZOR::ZCWindowManager> manager =
        std::make_unique<ZOR::ZCWindowManager>(&CreateWindowByType, nullptr);
};

} // namespace screentest
