#pragma once

// The main menu's windows in the game's own main window manager: the game's services started
// from a throw-away settings list, a game controller, a renderer on a recording device, a
// repository holding the small pictures and font the layouts name, and the input the clicks
// go through.

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowFactory.h"
#include "core/Application.h"
#include "core/Player.h"
#include "core/StringTable.h"
#include "engine/presentation/window/WindowTestSupport.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace menutest
{

class MenuFixture : public ZOR::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        WriteFile("game.plist", plist + "<key>lang</key><string>en</string><key>edition</key><string>menu</string>"
                                        "<key>fullscreen</key><false/></dict></plist>");
        WriteFile("data/share/main/other/editions.plist",
                  plist + "<key>menu</key><dict><key>company</key><string>Maker</string>"
                          "<key>product</key><string>Menu</string></dict></dict></plist>");
        WriteFile("data/share/main/other/ears.xml", "<ears><ear_tile><FILE>strip.png</FILE></ear_tile>"
                                                    "<ear_line><FILE>strip.png</FILE></ear_line></ears>");
        WriteFile("data/share/main/other/cards_faces.xml", "<faces><face id=\"0\" file=\"strip.png\"/></faces>");
        AddFiles();
        ASSERT_EQ(repository->AddGroup("data/share/main/other"), 1);
        user = std::filesystem::temp_directory_path() / ("zor_menu_user_" + std::string(Name()));
        gcGlobals::Get().SetUserFolder(user.string());
        ASSERT_TRUE(gcGlobals::Get().InitGame("game.plist", *repository));
        game = std::make_unique<gcGame>();
        windows = gcGlobals::Get().GetWindowManager();
        ASSERT_NE(windows, nullptr);
        ZOR::ZCApplication::GetInstance().SetRunning(true);
    }

    void TearDown() override
    {
        ZOR::ZCApplication::GetInstance().SetRunning(false);
        game.reset();
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().SetUserFolder({});
        std::error_code error;
        std::filesystem::remove_all(user, error);
        WindowFixture::TearDown();
    }

    static const char* Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // Strings of the table, as rows of key and text.
    static void LoadStrings(const std::string& rows)
    {
        pugi::xml_document document;
        const std::string text = "<Workbook><Worksheet><Table>" + rows + "</Table></Worksheet></Workbook>";
        ASSERT_TRUE(document.load_string(text.c_str()));
        gcGlobals::Get().GetStringTable()->Load(document);
    }
    static std::string Row(const std::string& key, const std::string& text)
    {
        return "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
    }

    // A window made as the main manager makes it (registry, then the game's factory), given to it.
    template <class Window = ZOR::ZCWindow>
    Window* Add(const std::string& layout)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(layout.c_str())) << layout;
        std::unique_ptr<ZOR::ZCWindow> made = ZOR::CreateWindowFromXml(document, &CreateWindowByType);
        EXPECT_NE(made, nullptr) << layout;
        auto* window = dynamic_cast<Window*>(windows->AddWindow(std::move(made)));
        EXPECT_NE(window, nullptr) << layout;
        return window;
    }

    // A plain window that appears and goes at once.
    void AddPlain(const std::string& name, const std::string& gui = {})
    {
        Add("<WINDOW _type=\"G_WINDOW_SIMPLE\" _name=\"" + name +
            "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"><GUI>" + gui + "</GUI></WINDOW>");
    }

    // A profile in the player list; current when asked.
    gPlayer_Solitaire* AddProfile(const std::wstring& name, bool current)
    {
        auto profile = std::make_unique<gPlayer_Solitaire>();
        profile->SetName(name);
        gPlayer_Solitaire* added = profile.get();
        EXPECT_TRUE(gcGlobals::Get().GetPlayerList()->AddPlayer(std::move(profile)));
        if (current)
            gcGlobals::Get().SetCurrentPlayer(added);
        return added;
    }

    // Windows leave the open list once their hide has finished, one a frame in the manager's
    // update.
    void Settle() { Tick(*windows, 12); }

    // Closes what is open, and then what their closing opened (a screen's way back to the
    // title, say).
    void CloseEverything()
    {
        for (int pass = 0; pass < 3 && !windows->GetOpenWindows().empty(); ++pass)
        {
            windows->CloseAll(true);
            Settle();
        }
    }

    bool IsOpen(const std::string& name) const
    {
        const ZOR::ZCWindow* window = windows->FindOpenWindow(name);
        return window != nullptr && window->IsOpen();
    }

    std::filesystem::path user;
    std::unique_ptr<gcGame> game;
    ZOR::ZCWindowManager* windows = nullptr;
};

} // namespace menutest
