/*
 * Checks how gcHUDManager turns a list of layout files into panels, then prepares, opens, disables
 * and destroys them. SetUp writes nine layouts and loads them through list.xml, so a test starts
 * with the six that are valid, loaded but not open. The panels listen on a hub owned by the
 * fixture, and its listener count shows whether they joined and left it. Window events reach the
 * fixture through a callback that collects their names.
 */
#include "play/HUDManager.h"
#include "play/HUDPanels.h"

#include "HUDTestSupport.h"
#include "core/EventHub.h"
#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/PresentationFixture.h"

#include <gtest/gtest.h>

namespace
{

// With SH_MOMENTAL for both opening and closing, the tests can check the open windows right after
// the call, without running frames.
std::string Panel(const char* name, const char* type)
{
    return std::string("<WINDOW _name=\"") + name + "\" _type=\"" + type +
           R"(" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI><IMAGE ID="1" TEXTURE="strip.png"/></GUI></WINDOW>)";
}

// A window list with one layout of every panel type, one of an unknown type, one without a
// name and one without a type.
class HUDManagerTest : public ZOR::testing::PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        WriteImage("strip.png", 16, 16);
        WriteFile("base.xml", Panel("hud_base", "SG_HUD_BASE"));
        WriteFile("progress.xml", Panel("hud_progress", "SG_HUD_LEVEL_PROGRESS"));
        WriteFile("multipler.xml", Panel("hud_multipler", "HUD_MULTIPLER"));
        WriteFile("bowling.xml", Panel("hud_bowling", "SG_HUD_LEVEL_PROGRESS_BOWLING"));
        WriteFile("bonus.xml", Panel("hud_bonus", "HUD_LEVEL_PROGRESS_BONUS"));
        WriteFile("counter.xml", Panel("hud_counter", "HUD_COUNTER"));
        WriteFile("unknown.xml", Panel("hud_unknown", "HUD_SOMETHING"));
        WriteFile("nameless.xml", R"(<WINDOW _type="SG_HUD_BASE"/>)");
        WriteFile("typeless.xml", R"(<WINDOW _name="hud_typeless"/>)");
        // The three bad entries stand between good ones, so a loader that gave up at the first bad
        // one would lose the panels behind it.
        WriteFile("list.xml", R"(<windows><w file="base.xml"/><w file="unknown.xml"/><w file="progress.xml"/>
            <w file="nameless.xml"/><w file="multipler.xml"/><w file="bowling.xml"/><w file="typeless.xml"/>
            <w file="bonus.xml"/><w file="counter.xml"/></windows>)");
        AddFiles();
        manager = std::make_unique<gcHUDManager>(services);
        // The lambda captures nothing; the fixture comes back to it through the void pointer given
        // as the first argument.
        manager->SetEventCallback(this, [](void* self, const std::string& name)
                                  { static_cast<HUDManagerTest*>(self)->names.push_back(name); });
        // Loading reports success although three entries are skipped.
        ASSERT_TRUE(manager->LoadWindows("list.xml"));
    }

    void TearDown() override
    {
        // The panels have to go while the hub, the host and the base fixture's resources still
        // exist.
        manager.reset();
        PresentationFixture::TearDown();
    }

    std::vector<std::string> LoadedNames() const
    {
        std::vector<std::string> out;
        for (const auto& window : manager->GetLoadedWindows())
            out.push_back(window->GetName());
        return out;
    }

    bottest::FixedFrameTime frameTime{0.125f};
    ZOR::gEventHub hub;
    hudtest::FakeHUDHost host;
    gcHUDServices services{hub, &host};
    // Declared after hub, host and services, so that even without the reset in TearDown it would
    // be destroyed before them.
    std::unique_ptr<gcHUDManager> manager;
    std::vector<std::string> names;
};

TEST_F(HUDManagerTest, LoadsThePanelsOfTheListAndSkipsTheRest)
{
    // The panels keep the order of the list, with the skipped entries leaving no gap.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"hud_base", "hud_progress", "hud_multipler",
                                                       "hud_bowling", "hud_bonus", "hud_counter"}));
    EXPECT_NE(dynamic_cast<gcHUD_LevelProgress_Bowling*>(manager->FindWindow("hud_bowling")), nullptr);
    EXPECT_NE(dynamic_cast<gcHUD_Counter*>(manager->FindWindow("hud_counter")), nullptr);
    // One listener per loaded panel; the rejected layouts leave nothing behind on the hub.
    EXPECT_EQ(hub.ListenerCount(), 6u);
    // A single layout loads the same way.
    EXPECT_NE(manager->LoadWindow("counter.xml"), nullptr);
    EXPECT_EQ(manager->LoadWindow("unknown.xml"), nullptr);
}

TEST_F(HUDManagerTest, PreparesAndOpensEveryWindow)
{
    manager->PrepareAll();
    for (const auto& window : manager->GetLoadedWindows())
        EXPECT_TRUE(window->AreResourcesLoaded()) << window->GetName();
    manager->OpenAll();
    EXPECT_EQ(manager->GetOpenWindows().size(), 6u);
    // Six names for six openings: loading and preparing sent no event. A name is the action, a dot
    // and the window's name.
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.front(), "open.hud_base");
    manager->OpenAll(); // open windows stay open
    EXPECT_EQ(manager->GetOpenWindows().size(), 6u);
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(HUDManagerTest, SetStateByNameOrForEveryOpenWindow)
{
    manager->OpenWindow("hud_base", true);
    manager->OpenWindow("hud_counter", true);
    // True means disabled. Without a name the call reaches the open windows; with one it reaches
    // that window, open or not.
    manager->SetState(true);
    EXPECT_TRUE(manager->FindWindow("hud_base")->IsDisabled());
    EXPECT_TRUE(manager->FindWindow("hud_counter")->IsDisabled());
    EXPECT_FALSE(manager->FindWindow("hud_bonus")->IsDisabled()); // not open
    manager->SetState(false, "hud_counter");
    EXPECT_FALSE(manager->FindWindow("hud_counter")->IsDisabled());
    EXPECT_TRUE(manager->FindWindow("hud_base")->IsDisabled());
    manager->SetState(true, "hud_bonus"); // loaded, though closed
    EXPECT_TRUE(manager->FindWindow("hud_bonus")->IsDisabled());
    // An unknown name is ignored.
    manager->SetState(false, "no_such_window");
}

TEST_F(HUDManagerTest, DeletingTheManagerTakesThePanelsOffTheHub)
{
    manager->PrepareAll();
    manager->OpenAll();
    manager.reset();
    EXPECT_EQ(hub.ListenerCount(), 0u);
    // A panel still registered here would be called after its destruction.
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
}

} // namespace
