#pragma once

// The main menu's windows in the game's own main window manager: the game's services started
// from a throw-away settings list, a game controller, a renderer on a recording device, a
// repository holding the small pictures and font the layouts name, and the input the clicks
// go through.

#include "AppTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/WindowFactory.h"
#include "core/Application.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace menutest
{

class MenuFixture : public apptest::WindowServicesFixture
{
protected:
    void SetUp() override
    {
        WindowServicesFixture::SetUp();
        WriteStartFiles("game.plist", "menu", "Menu", {"strip.png", "strip.png"},
                        "<face id=\"0\" file=\"strip.png\"/>");
        user = std::filesystem::temp_directory_path() / ("zor_menu_user_" + std::string(Name()));
        ASSERT_NO_FATAL_FAILURE(StartServices());
        game = std::make_unique<gcGame>();
        windows = gcGlobals::Get().GetWindowManager();
        ASSERT_NE(windows, nullptr);
        ZOR::ZCApplication::GetInstance().SetRunning(true);
    }

    void TearDown() override
    {
        ZOR::ZCApplication::GetInstance().SetRunning(false);
        WindowServicesFixture::TearDown();
        std::error_code error;
        std::filesystem::remove_all(user, error);
    }

    static const char* Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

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

    ZOR::ZCWindowManager* windows = nullptr;
};

} // namespace menutest
