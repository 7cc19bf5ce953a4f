#pragma once

// A fixture for the shop and trophy screens: a renderer on a recording device, a resource folder with a
// font, pictures and the settings the game's services need, the services made by InitGame
// with a few localised texts, a game controller and a current profile.

#include "AppTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shoptrophytest
{

// A label of the test font.
inline std::string Label(int id, const std::string& text)
{
    return "<WLABEL ID=\"" + std::to_string(id) + "\" FONT=\"font.xml\" FONT_TEXTURE=\"font.png\" TEXT=\"" + text +
           "\"/>";
}

inline std::string Button(int id, const std::string& texture, int x = 0, int y = 0)
{
    return "<BUTTON5 ID=\"" + std::to_string(id) + "\" TEXTURE=\"" + texture + "\"><POSITION>" +
           std::to_string(x) + " " + std::to_string(y) + "</POSITION></BUTTON5>";
}

inline std::string Image(int id, const std::string& file, int x = 0, int y = 0)
{
    return "<IMAGE ID=\"" + std::to_string(id) + "\"><FILE>" + file + "</FILE><POS>" + std::to_string(x) + " " +
           std::to_string(y) + "</POS></IMAGE>";
}

class ShopTrophyFixture : public apptest::WindowServicesFixture
{
protected:
    void SetUp() override
    {
        WindowServicesFixture::SetUp();
        WriteStartFiles("game.plist", "test", "Screens", {"other.png", "other.png"},
                        "<face id=\"0\" file=\"other.png\"/>");
        for (const char* picture : {"button.png", "picture.png", "open.png", "closed.png", "other.png", "dots.png"})
            WriteImage(picture, 40, 20);
    }

    // Lists the files written so far (the repository sees no file written later) and starts
    // the game's services over them, with the texts in the string table.
    void Start(const std::vector<std::pair<std::string, std::string>>& texts = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartServices());
        std::string rows;
        for (const auto& [key, text] : texts)
            rows += apptest::Row(key, text);
        ASSERT_NO_FATAL_FAILURE(apptest::LoadStrings(rows));
        game = std::make_unique<gcGame>();
        player.SetProperty("player_money", 0);
        gcGlobals::Get().SetCurrentPlayer(&player);
    }

    // A profile made and chosen through the controller, so its counter changes reach the
    // screens as they do in the game.
    gPlayer_Solitaire& Profile(int money)
    {
        gPlayer_Solitaire* made = game->CreatePlayer(L"ann");
        EXPECT_NE(made, nullptr);
        game->SelectPlayer(made);
        made->SetProperty("player_money", money);
        return *made;
    }

    ZOR::ZCWindowManager& Manager() { return *gcGlobals::Get().GetWindowManager(); }

    // The window a layout file (written before Start) makes through the game's window
    // manager, as the window lists load it.
    template <class Window> Window* LoadLayout(const std::string& name)
    {
        ZOR::ZCWindow* window = Manager().LoadWindow(name);
        EXPECT_NE(window, nullptr) << name;
        auto* typed = dynamic_cast<Window*>(window);
        EXPECT_NE(typed, nullptr) << name;
        return typed;
    }

    static ZOR::ZC_GUI_BUTTON5* ButtonOf(ZOR::ZCGuiTree* tree, int id)
    {
        return tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree->FindById(id)) : nullptr;
    }

    static ZOR::ZC_GUI_IMAGE* ImageOf(ZOR::ZCGuiTree* tree, int id)
    {
        return tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_IMAGE*>(tree->FindById(id)) : nullptr;
    }

    gPlayer_Solitaire player;
};

} // namespace shoptrophytest
