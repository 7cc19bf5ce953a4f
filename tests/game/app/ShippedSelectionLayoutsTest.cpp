// The pack and level screens as shipped: the layouts and the bundled packs read from the
// staged resources through the game's window factory into the services' window manager,
// localised by the shipped string table, with their pictures loaded by the renderer (on a
// recording device); every widget shown lies on the logical screen.

#include "engine/presentation/BotTestSupport.h"
#include "game/app/ShippedGameFixture.h"

#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowLevel.h"
#include "app/WindowPack.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/Sprite.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

// Opens the pack and level screens in the services' own window manager and checks them after a run
// of frames, so what is judged is the screen as updated and not just as loaded. SetUp counts the
// pack folders, loads the catalogue, makes a player profile current and loads the layouts that the
// tests later open by window name. The tests set progress on that profile before opening a screen,
// since the open and locked states they expect come from it. Items on a page have widget trees of
// their own, which are checked apart from the window's tree.
class ShippedSelectionLayoutsTest : public shippedtest::ShippedLayoutsFixture
{
protected:
    ShippedSelectionLayoutsTest() : ShippedLayoutsFixture("zor_selection_layouts_") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedLayoutsFixture::SetUp());
        gcGlobals& g = gcGlobals::Get();
        // Every pack folder of the staged resources, Pack01 on.
        int folders = 0;
        // The count stops at the first number without a folder: with Pack01 to Pack03 present it
        // ends at 3, and a folder after a gap is not counted. The buffer holds "Pack", up to three
        // digits and the closing null.
        for (char name[8]; std::snprintf(name, sizeof name, "Pack%02d", folders + 1) > 0 &&
                           std::filesystem::is_directory(std::string(ZOR_RESOURCES_DIR) + "/" + name);)
            ++folders;
        // The pack test reads the first two items, one open and one locked.
        ASSERT_GE(folders, 2);
        // The catalogue must take in as many packs as there are folders, so a pack that is on disk
        // but fails to load shows up here.
        ASSERT_EQ(g.GetPackCatalogue()->Load(g.GetStringTable()), folders);
        packCount = folders;
        g.GetPlayerList()->AddPlayer(std::make_unique<gPlayer_Solitaire>());
        // The list took over the new player, so the pointer is fetched back from it and is not
        // owned by the fixture. The cast also checks that the current player is of the class just
        // added.
        profile = dynamic_cast<gPlayer_Solitaire*>(g.GetPlayerList()->GetCurrentPlayer());
        ASSERT_NE(profile, nullptr);
        g.SetCurrentPlayer(profile);
        profile->SetTutorialPassed(true);
        // Loading comes first because the tests open these windows by name, "packs" for packs.xml,
        // and not by file.
        for (const char* file : {"packs.xml", "pack_lock.xml", "levels.xml", "levels_confirm_from_begin.xml"})
            ASSERT_NE(Windows().LoadWindow(std::string("data/share/main/windows ") + file), nullptr) << file;
    }

    // Every visible label shows a text of the table (or one the screen set), every button and
    // picture found its texture, and everything lies on the 1024 x 768 screen.
    void ExpectShown(ZOR::ZC_GUI_OBJECT& root, const std::string& where)
    {
        // The root and hidden widgets are passed over, but the walk still goes on to their
        // children.
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            if (!widget.IsVisible() || &widget == &root)
                return;
            SCOPED_TRACE(where + " widget " + std::to_string(widget.GetId()));
            const ZOR::ZS_VECTOR3f at = widget.GetTransform().GetWorld().position;
            // It is the widget's place that is compared, not its edges, and the limits themselves
            // are allowed.
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LE(at.x, 1024.0f);
            EXPECT_GE(at.y, 0.0f);
            EXPECT_LE(at.y, 768.0f);
            ExpectLocalisedAndDrawable(widget);
        });
    }

    // Sixty updates make one second, so the loops in the tests can be read as times.
    bottest::FixedFrameTime frameTime{1.0f / 60.0f};
    gPlayer_Solitaire* profile = nullptr;
    int packCount = 0;
};

TEST_F(ShippedSelectionLayoutsTest, PackScreenShowsEveryBundledPackWithItsTileAndScore)
{
    // Just this one pack is opened, which is why the second item is expected to be locked.
    profile->OpenPack("pack_meadow", gPlayer_Solitaire::kCurrent);
    auto* packs = dynamic_cast<gcWindow_Pack*>(Windows().OpenWindow("packs", true));
    ASSERT_NE(packs, nullptr);
    ASSERT_NE(packs->GetPages(), nullptr);
    ASSERT_EQ(packs->GetPages()->GetItems().size(), static_cast<std::size_t>(packCount));
    // About 1.7 seconds of frames pass before places and textures are read.
    for (int i = 0; i < 100; ++i)
        Windows().Update();
    ExpectShown(packs->GetTree().GetRoot(), "packs");
    for (const auto& item : packs->GetPages()->GetItems())
        ExpectShown(item->GetTree()->GetRoot(), "pack item " + std::to_string(item->GetIndex()));
    const auto& meadow = dynamic_cast<const gcPagesItem_Pack&>(*packs->GetPages()->GetItems()[0]);
    const auto& harbour = dynamic_cast<const gcPagesItem_Pack&>(*packs->GetPages()->GetItems()[1]);
    const int target = gcGlobals::Get().GetPackCatalogue()->GetPack(0)->GetTargetScore();
    // A target of 5000 gives "0/5000". The target is read from the catalogue, so new pack data
    // does not break the check.
    EXPECT_EQ(meadow.GetScoreText(), L"0/" + std::to_wstring(target));
    EXPECT_TRUE(meadow.IsOpen());
    EXPECT_FALSE(harbour.IsOpen());
    auto* name = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(meadow.GetPack().FindById(4));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), L"Meadow");
    auto* lockedTile = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(harbour.GetPack().FindById(1));
    ASSERT_NE(lockedTile, nullptr);
    EXPECT_EQ(lockedTile->GetState(), ZOR::ZC_GUI_BUTTON5::kDisabled);
    // Every pack fits one page: no page dots.
    EXPECT_EQ(packs->GetPages()->GetPageCount(), 1);

    // The pack screen is still open at this point, and the notice is opened over it.
    auto* lock = Windows().OpenWindow("pack_lock", true);
    ASSERT_NE(dynamic_cast<ZOR::ZCWindow_Confirm*>(lock), nullptr);
    ExpectShown(lock->GetTree().GetRoot(), "pack_lock");
}

TEST_F(ShippedSelectionLayoutsTest, PackTilesFadeWithThePackScreen)
{
    auto* packs = dynamic_cast<gcWindow_Pack*>(Windows().OpenWindow("packs"));
    ASSERT_NE(packs, nullptr);
    // The alpha checks below make sense for a screen that fades in, so another show type ends the
    // test here.
    ASSERT_EQ(packs->GetShowType(), ZOR::SH_FADE);
    // The tile belongs to the item's own tree, so the screen's alpha has to be handed on to it.
    // The reference is kept and read again after the updates.
    const ZOR::ZC_GUI_OBJECT& tile = *packs->GetPages()->GetItems()[0]->GetTree()->GetRoot().GetChildren()[0];
    // Six frames are a tenth of a second, which must fall inside the fade: a fade that short or
    // shorter would already be at 1 and fail the check below.
    for (int i = 0; i < 6; ++i)
        Windows().Update();
    const float midway = packs->GetTree().GetRoot().GetAlpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_FLOAT_EQ(tile.GetAlpha(), midway);
    // One more second lets the fade finish.
    for (int i = 0; i < 60; ++i)
        Windows().Update();
    EXPECT_FLOAT_EQ(tile.GetAlpha(), 1.0f);
}

TEST_F(ShippedSelectionLayoutsTest, LevelScreenShowsThePacksLevelsResultsAndBackground)
{
    const gPackCatalogue& catalogue = *gcGlobals::Get().GetPackCatalogue();
    for (int p = 0; p < catalogue.GetPackCount(); ++p)
    {
        const std::string& pack = catalogue.GetPack(p)->GetName();
        const auto levelCount = static_cast<std::size_t>(catalogue.GetPack(p)->GetLevelCount());
        SCOPED_TRACE(pack);
        profile->OpenPack(pack, gPlayer_Solitaire::kCurrent);
        // The record is dereferenced unchecked, so the pack has to be opened for the profile
        // first.
        gPackProgress& record = *profile->FindPackProgress(pack, gPlayer_Solitaire::kCurrent);
        record.GetLevelInfo(0)->SetProgress({3});
        // With the first level given progress and one more opened, the third is still closed. The
        // checks below rely on this, and on a pack having at least three levels.
        record.AppendOpenLevel();
        // The level screen is opened by the same name for each pack, so the pack to show has to be
        // set before it opens.
        gcGlobals::Get().GetPackCatalogue()->SetCurrentPackName(pack);
        auto* levels = dynamic_cast<SG_WINDOW_LEVEL*>(Windows().OpenWindow("levels", true));
        ASSERT_NE(levels, nullptr);
        for (int i = 0; i < 60; ++i)
            Windows().Update();
        ASSERT_NE(levels->GetLevelPages(), nullptr);
        ASSERT_EQ(levels->GetLevelPages()->GetItems().size(), levelCount);
        // Every level's button is on the one page the screen shows.
        EXPECT_EQ(levels->GetLevelPages()->GetPageCount(), 1);
        ExpectShown(levels->GetTree().GetRoot(), "levels");
        for (const auto& item : levels->GetLevelPages()->GetItems())
            ExpectShown(item->GetTree()->GetRoot(), "level " + std::to_string(item->GetIndex()));
        ASSERT_NE(levels->GetScorePages(), nullptr);
        ASSERT_EQ(levels->GetScorePages()->GetItems().size(), levelCount);
        EXPECT_EQ(levels->GetScorePages()->GetPageCount(), 1);
        for (const auto& row : levels->GetScorePages()->GetItems())
            ExpectShown(row->GetTree()->GetRoot(), "row " + std::to_string(row->GetIndex()));
        const auto& first = dynamic_cast<const gLevel_Item&>(*levels->GetLevelPages()->GetItems()[0]);
        const auto& third = dynamic_cast<const gLevel_Item&>(*levels->GetLevelPages()->GetItems()[2]);
        EXPECT_TRUE(first.IsPlayable());
        EXPECT_FALSE(third.IsPlayable());
        EXPECT_FALSE(first.GetScoreText().empty());
        ASSERT_NE(levels->GetPackBackground(), nullptr);
        // The background must be known to the repository under its texture's name and have a
        // reference held on it while the screen is open.
        const ZOR::ZCResourceEntry* background = repository->FindEntry(levels->GetPackBackground()->GetTextureName());
        ASSERT_NE(background, nullptr) << levels->GetPackBackground()->GetTextureName();
        EXPECT_GT(background->GetReferences(), 0);
        // The screen is closed and one update run before the next pack, so the next round opens it
        // again for the new pack.
        Windows().CloseWindow("levels", true);
        Windows().Update();
    }
    auto* confirm = Windows().OpenWindow(SG_WINDOW_LEVEL::kConfirmFromBegin, true);
    ASSERT_NE(dynamic_cast<ZOR::ZCWindow_Confirm*>(confirm), nullptr);
    ExpectShown(confirm->GetTree().GetRoot(), SG_WINDOW_LEVEL::kConfirmFromBegin);
}

} // namespace
