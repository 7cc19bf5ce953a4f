#pragma once

// The game's services over the staged Resources folder, for the fixtures that check what ships:
// started as the game starts them (the settings and the resource list read) and stopped in the
// reverse order. Each test has a user folder of its own under the temp folder, since ctest runs
// the tests of a suite side by side; a suite names its folders with a prefix of its own.

#include "app/GameParts.h"
#include "app/Globals.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "presentation/GuiObject.h"
#include "presentation/Presentation.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace shippedtest
{

namespace fs = std::filesystem;

class ShippedGame
{
protected:
    // Starts the services for the running test in the folder userPrefix + the test's name. With
    // loaders the repository makes the pictures' textures through them. The resources are the
    // staged ones unless a test gives a folder of its own. A failed step ends it early: call it
    // under ASSERT_NO_FATAL_FAILURE.
    void StartGame(const std::string& userPrefix, ZOR::ZIResourceLoaders* loaders = nullptr,
                   const fs::path& resources = ZOR_RESOURCES_DIR)
    {
        ASSERT_NO_FATAL_FAILURE(MountResources(userPrefix, loaders, resources));
        gcGlobals& g = gcGlobals::Get();
        ZOR::SetPresentationRepository(repository.get());
        ASSERT_TRUE(g.InitGame(gcGlobals::kSettingsFile, *repository, GameParts()));
        ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
    }

    // What the game has before its start: the user folder and the repository over the
    // resources with the folders the settings are read from. StopGame undoes it too.
    void MountResources(const std::string& userPrefix, ZOR::ZIResourceLoaders* loaders = nullptr,
                        const fs::path& resources = ZOR_RESOURCES_DIR)
    {
        user = fs::temp_directory_path() /
               (userPrefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(user);
        gcGlobals::Get().SetUserFolder(user.string());
        repository = std::make_unique<ZOR::ZCResourceRepository>(resources.string() + "/");
        repository->SetLoaders(loaders);
        for (const char* folder :
             {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/image/title"})
            ASSERT_EQ(repository->AddGroup(folder), 1) << folder;
    }

    // The shipped string table, for the fixtures that show layouts without the game's data load.
    void LoadStringTable()
    {
        pugi::xml_document* strings = repository->AcquireXml("strings.xml");
        ASSERT_NE(strings, nullptr);
        gcGlobals::Get().GetStringTable()->Load(*strings);
        repository->Release("strings.xml");
    }

    void StopGame()
    {
        gcGlobals& g = gcGlobals::Get();
        g.ShutdownGame();
        g.RemoveExtraFolders();
        ZOR::SetPresentationRepository(nullptr);
        repository.reset();
        g.SetUserFolder({});
        std::error_code error;
        fs::remove_all(user, error);
    }

    // The window manager the services made.
    static ZOR::ZCWindowManager& Windows() { return *gcGlobals::Get().GetWindowManager(); }

    // Every widget of the tree, depth first.
    static void Walk(ZOR::ZC_GUI_OBJECT& widget, const std::function<void(ZOR::ZC_GUI_OBJECT&)>& visit)
    {
        visit(widget);
        for (ZOR::ZC_GUI_OBJECT* child : widget.GetChildren())
            Walk(*child, visit);
    }

    fs::path user;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
};

} // namespace shippedtest
