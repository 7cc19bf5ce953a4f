#pragma once

// A throw-away resource folder and user folder for the game services' tests, with the
// settings list, the editions list and the other data files written at run time.

#include "app/Globals.h"
#include "core/ResourceRepository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

    bool Init() { return gcGlobals::Get().InitGame("game.plist", Mount()); }

    fs::path UserCopy() const { return user / "Maker" / "Cards" / "game.plist"; }

    fs::path base;
    fs::path resources;
    fs::path user;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
};

} // namespace apptest
