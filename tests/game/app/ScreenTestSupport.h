#pragma once

// Shared pieces of the menu screens' tests: the window fixture (renderer on a recording
// device, a repository over a temporary folder, input) with the game's services made over the
// same folder, small pictures for the widgets the layouts name, profiles in the player list, a
// listener that logs the option events, and a window manager with the game's window factory.

#include "engine/presentation/window/WindowTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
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

inline std::string PlistXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

class ScreenFixture : public ZOR::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Check boxes of 20 x 20, a slider bar of 200 (two halves of 200 x 10) with a runner of
        // 20, buttons of 20 x 20 (strip.png), a list panel of 200 x 100.
        WriteImage("box.png", 100, 20);
        WriteImage("bar.png", 400, 10);
        WriteImage("runner.png", 20, 20);
        WriteImage("panel.png", 200, 100);
        WriteImage("row.png", 200, 20);
        WriteImage("field.png", 200, 30);
        const std::string other = "data/share/main/other/";
        WriteFile(other + "game.plist",
                  PlistXml("<key>lang</key><string>en</string><key>edition</key><string>pairs</string>"
                           "<key>fullscreen</key><false/>"));
        WriteFile(other + "editions.plist",
                  PlistXml("<key>pairs</key><dict><key>company</key><string>Maker</string>"
                           "<key>product</key><string>Cards</string></dict>"));
        WriteFile(other + "ears.xml", "<ears><ear_tile><FILE>tile.png</FILE></ear_tile>"
                                      "<ear_line><FILE>line.png</FILE></ear_line></ears>");
        WriteFile(other + "cards_faces.xml", "<faces><face id=\"0\" file=\"faces0.png\"/>"
                                             "<face id=\"1\" file=\"faces1.png\"/></faces>");
        WriteImage("faces0.png", 64, 64);
        WriteImage("faces1.png", 64, 64);
        AddFiles();
        ASSERT_EQ(repository->AddGroup("data/share/main/other"), 1);
        gcGlobals::Get().SetUserFolder((folder / "user").string());
        ASSERT_TRUE(gcGlobals::Get().InitGame("game.plist", *repository));
        RegisterGameWindowCreators();
        gcGlobals::Get().GetEventHub()->AddListener(&events);
    }

    void TearDown() override
    {
        manager.reset();
        gcGlobals::Get().SetCurrentPlayer(nullptr);
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().SetUserFolder({});
        WindowFixture::TearDown();
    }

    ZOR::ZCPlayerList& Players() { return *gcGlobals::Get().GetPlayerList(); }

    // A profile added to the player list; the list owns it.
    gPlayer_Solitaire& AddProfile(const std::wstring& name)
    {
        auto profile = std::make_unique<gPlayer_Solitaire>();
        profile->SetName(name);
        gPlayer_Solitaire& kept = *profile;
        EXPECT_TRUE(Players().AddPlayer(std::move(profile)));
        return kept;
    }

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
