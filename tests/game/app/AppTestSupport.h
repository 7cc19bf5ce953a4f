#pragma once

// A throw-away resource folder and user folder for the game services' tests, with the
// settings list, the editions list and the other data files written at run time; the same
// services over a window fixture's folder for the screens' tests; string-table rows, profiles
// in the player list and the text of a label.

#include "engine/presentation/window/WindowTestSupport.h"

#include "app/Game.h"
#include "app/GameParts.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace apptest
{

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string PlistXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

inline std::string Settings(const std::string& edition, bool fullscreen = false, const std::string& hash = "data-hash")
{
    return PlistXml("<key>lang</key><string>en</string><key>edition</key><string>" + edition +
                    "</string><key>fullscreen</key>" + (fullscreen ? "<true/>" : "<false/>") +
                    "<key>player_hash</key><string>" + hash + "</string>");
}

// Two editions: "pairs" without "chain", "chains" with it on.
inline std::string Editions()
{
    return PlistXml("<key>pairs</key><dict><key>company</key><string>Maker</string>"
                    "<key>product</key><string>Cards</string><key>url_file</key><string>site.url</string></dict>"
                    "<key>pairs_off</key><dict><key>company</key><string>Maker</string>"
                    "<key>product</key><string>Cards</string><key>chain</key><false/></dict>"
                    "<key>chains</key><dict><key>company</key><string>Maker</string>"
                    "<key>product</key><string>Chains</string><key>chain</key><true/></dict>");
}

// A row of key and text of the string table's spreadsheet.
inline std::string Row(const std::string& key, const std::string& text)
{
    return "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
}

// Loads a spreadsheet of the given rows into the services' string table.
inline void LoadStrings(const std::string& rows)
{
    pugi::xml_document document;
    const std::string text = "<Workbook><Worksheet><Table>" + rows + "</Table></Worksheet></Workbook>";
    ASSERT_TRUE(document.load_string(text.c_str()));
    gcGlobals::Get().GetStringTable()->Load(document);
}

// A profile added to the services' player list, which owns it; the current one when asked.
inline gPlayer_Solitaire& AddProfile(const std::wstring& name, bool current = false)
{
    auto profile = std::make_unique<gPlayer_Solitaire>();
    profile->SetName(name);
    gPlayer_Solitaire& kept = *profile;
    EXPECT_TRUE(gcGlobals::Get().GetPlayerList()->AddPlayer(std::move(profile)));
    if (current)
        gcGlobals::Get().SetCurrentPlayer(&kept);
    return kept;
}

// The text of the label with the id in a tree; "<no label>" when there is none (or no tree).
inline std::wstring LabelText(const ZOR::ZCGuiTree* tree, std::int32_t id)
{
    auto* label = tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_WLABEL*>(tree->FindById(id)) : nullptr;
    return label != nullptr ? label->GetText() : L"<no label>";
}

inline std::wstring LabelText(const ZOR::ZCGuiTree& tree, std::int32_t id)
{
    return LabelText(&tree, id);
}

// The game's services over a window fixture's folder (a renderer on a recording device, a
// repository, input), for the screens' tests: the data files InitGame reads, written for one
// edition, the start over the files written so far, and the teardown, which also drops the
// fixture's game controller when a fixture made one. The user folder lies in the fixture's
// folder unless a fixture moves it before the start.
class WindowServicesFixture : public ZOR::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        user = folder / "user";
    }

    void TearDown() override
    {
        game.reset();
        gcGlobals::Get().SetCurrentPlayer(nullptr);
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().SetUserFolder({});
        WindowFixture::TearDown();
    }

    // The data files InitGame reads: the settings list at `settings` (a path in the folder)
    // naming the edition, an editions list holding that edition alone (Maker's `product`), the
    // ears list on the pictures of its tile and its line, and the faces list of the elements
    // given.
    void WriteStartFiles(const std::string& settings, const std::string& edition, const std::string& product,
                         const std::pair<std::string, std::string>& ears, const std::string& faces)
    {
        const std::string other = "data/share/main/other/";
        WriteFile(settings, PlistXml("<key>lang</key><string>en</string><key>edition</key><string>" +
                                     edition + "</string><key>fullscreen</key><false/>"));
        WriteFile(other + "editions.plist",
                  PlistXml("<key>" + edition + "</key><dict><key>company</key><string>Maker</string>"
                           "<key>product</key><string>" + product + "</string></dict>"));
        WriteFile(other + "ears.xml", "<ears><ear_tile><FILE>" + ears.first +
                                          "</FILE></ear_tile><ear_line><FILE>" + ears.second +
                                          "</FILE></ear_line></ears>");
        WriteFile(other + "cards_faces.xml", "<faces>" + faces + "</faces>");
    }

    // Lists the files written so far (the repository sees no file written later) and starts
    // the game's services over them.
    void StartServices()
    {
        AddFiles();
        ASSERT_EQ(repository->AddGroup("data/share/main/other"), 1);
        gcGlobals::Get().SetUserFolder(user.string());
        ASSERT_TRUE(gcGlobals::Get().InitGame("game.plist", *repository, GameParts()));
    }

    fs::path user;
    std::unique_ptr<gcGame> game;
};

class ServicesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        base = fs::temp_directory_path() / ("zor_services_" + name);
        fs::remove_all(base);
        resources = base / "Resources";
        user = base / "user";
        fs::create_directories(resources / "data" / "en");
        WriteFile(Other() / "game.plist", Settings("pairs"));
        WriteFile(Other() / "editions.plist", Editions());
        WriteFile(Other() / "ears.xml", "<ears><ear_tile><FILE>tile.png</FILE></ear_tile>"
                                        "<ear_line><FILE>line.png</FILE></ear_line></ears>");
        WriteFile(Other() / "cards_faces.xml", "<faces><face id=\"0\" file=\"a.png\"/><face id=\"3\" file=\"b.png\"/>"
                                               "<face file=\"c.png\"/><!-- a note --></faces>");
        gcGlobals::Get().SetUserFolder(user.string());
    }

    void TearDown() override
    {
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().RemoveExtraFolders();
        repository.reset();
        gcGlobals::Get().SetUserFolder({});
        std::error_code error;
        fs::remove_all(base, error);
    }

    fs::path Other() const { return resources / "data" / "share" / "main" / "other"; }

    // A repository over the fixture's folder, mounted as start-up mounts it.
    ZOR::ZCResourceRepository& Mount()
    {
        repository = std::make_unique<ZOR::ZCResourceRepository>(resources.string() + "/");
        repository->AddGroup("");
        repository->AddGroup("data");
        repository->AddGroup("data/share/main/other");
        return *repository;
    }

    bool Init() { return gcGlobals::Get().InitGame("game.plist", Mount(), GameParts()); }

    fs::path UserCopy() const { return user / "Maker" / "Cards" / "game.plist"; }

    fs::path base;
    fs::path resources;
    fs::path user;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
};

} // namespace apptest
