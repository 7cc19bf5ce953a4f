#pragma once

// A fixture for the shop and trophy screens: a renderer on a recording device, a resource folder with a
// font, pictures and the settings the game's services need, the services made by InitGame
// with a few localised texts, a game controller and a current profile.

#include "engine/presentation/window/WindowTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/StringTable.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shoptrophytest
{

inline std::string PlistXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// A spreadsheet of (key, text) rows as the string table reads it.
inline std::string Spreadsheet(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "<Workbook><Worksheet><Table>";
    for (const auto& [key, value] : rows)
        text += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + value + "</Data></Cell></Row>";
    return text + "</Table></Worksheet></Workbook>";
}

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

class ShopTrophyFixture : public ZOR::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        WriteFile("game.plist", PlistXml("<key>lang</key><string>en</string><key>edition</key><string>test</string>"
                                         "<key>fullscreen</key><false/>"));
        WriteFile("data/share/main/other/editions.plist",
                  PlistXml("<key>test</key><dict><key>company</key><string>Maker</string>"
                           "<key>product</key><string>Screens</string></dict>"));
        WriteFile("data/share/main/other/ears.xml", "<ears><ear_tile><FILE>other.png</FILE></ear_tile>"
                                                    "<ear_line><FILE>other.png</FILE></ear_line></ears>");
        WriteFile("data/share/main/other/cards_faces.xml", "<faces><face id=\"0\" file=\"other.png\"/></faces>");
        for (const char* picture : {"button.png", "picture.png", "open.png", "closed.png", "other.png", "dots.png"})
            WriteImage(picture, 40, 20);
    }

    void TearDown() override
    {
        game.reset();
        gcGlobals::Get().SetCurrentPlayer(nullptr);
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().SetUserFolder({});
        WindowFixture::TearDown();
    }

    // Lists the files written so far (the repository sees no file written later) and starts the game's services over them.
    void Start(const std::vector<std::pair<std::string, std::string>>& texts = {})
    {
        AddFiles();
        ASSERT_EQ(repository->AddGroup("data/share/main/other"), 1);
        gcGlobals::Get().SetUserFolder((folder / "user").string());
        ASSERT_TRUE(gcGlobals::Get().InitGame("game.plist", *repository));
        pugi::xml_document strings;
        ASSERT_TRUE(strings.load_string(Spreadsheet(texts).c_str()));
        gcGlobals::Get().GetStringTable()->Load(strings);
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

    static std::wstring TextOf(ZOR::ZCGuiTree* tree, int id)
    {
        auto* label = tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_WLABEL*>(tree->FindById(id)) : nullptr;
        return label != nullptr ? label->GetText() : L"<no label>";
    }

    static ZOR::ZC_GUI_BUTTON5* ButtonOf(ZOR::ZCGuiTree* tree, int id)
    {
        return tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree->FindById(id)) : nullptr;
    }

    static ZOR::ZC_GUI_IMAGE* ImageOf(ZOR::ZCGuiTree* tree, int id)
    {
        return tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_IMAGE*>(tree->FindById(id)) : nullptr;
    }

    std::unique_ptr<gcGame> game;
    gPlayer_Solitaire player;
};

} // namespace shoptrophytest
