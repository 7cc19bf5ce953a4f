// The shipped shop, trophy list and trophy notice drawn by the real renderer on a (virtual)
// display through the game's window manager: the pixels read back show each screen's panel,
// its title band and its items where the layouts put them, over the dimmed table.

#include "game/app/ShippedGame.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowShop.h"
#include "app/WindowTrophy.h"
#include "core/ResourceRepository.h"
#include "core/StoreItem.h"
#include "core/SystemWindow.h"
#include "core/Trophy.h"
#include "platform/Window.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    int r;
    int g;
    int b;
};

class ShopTrophyDisplayTest : public ::testing::Test, protected shippedtest::ShippedGame
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ZOR::platform::SelectBackend(ZOR::platform::Backend::Sdl);
        window = std::make_unique<ZOR::ZCSystemWindow>(ZOR::ZS_VECTOR2i{1024, 768});
        window->Create("screens");
        if (window->GetHandle() == nullptr)
            GTEST_SKIP() << "no window";
        window->GetHandle()->Show();
        renderer = std::make_unique<ZOR::ZCRenderer>();
        ASSERT_EQ(renderer->Init(*window, 0.1f, 0.0f), 1);
        renderer->SetClearColor(0xFF000000u);

        ASSERT_NO_FATAL_FAILURE(StartGame("zor_shop_trophy_display_user_", &loaders));
        ASSERT_NO_FATAL_FAILURE(LoadStringTable());
        gcGlobals& g = gcGlobals::Get();
        game = std::make_unique<gcGame>();
        // The shipped catalogue and trophies, as the data load reads them.
        pugi::xml_document* shop = repository->AcquireXml("data/share/main/other shop_items.xml");
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(game->GetShopCatalogue().Load(shop->document_element()));
        repository->ReleaseObject(shop);
        pugi::xml_document* trophies = repository->AcquireXml(g.GetConfig().GetString("trophies"));
        ASSERT_NE(trophies, nullptr);
        ASSERT_TRUE(g.GetTrophyList()->LoadXml(trophies->document_element()));
        repository->ReleaseObject(trophies);
        player.SetProperty("player_money", 250);
        g.SetCurrentPlayer(&player);
    }

    void TearDown() override
    {
        game.reset();
        gcGlobals::Get().SetCurrentPlayer(nullptr);
        StopGame();
        renderer.reset();
        window.reset();
    }

    // Opens the window at once, lets it settle and reads the frame back.
    void DrawOpened(const std::string& name)
    {
        ASSERT_NE(Windows().OpenWindow(name, true), nullptr);
        const float oldFrame = ZOR::gFrameTime;
        ZOR::gFrameTime = 0.1f;
        for (int i = 0; i < 20; ++i)
            Windows().Update();
        ZOR::gFrameTime = oldFrame;
        // The frame is read from the device before it ends: it must reach it
        // at once.
        renderer->RedrawNextFrame();
        ASSERT_EQ(renderer->BeginFrame(), 1);
        Windows().Draw();
        renderer->Flush();
        glFinish();
        const ZOR::platform::Extent size = window->GetHandle()->GetDrawableSize();
        width = size.width;
        height = size.height;
        rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        renderer->EndFrame();
    }

    Rgb At(int x, int y) const
    {
        const std::size_t i = static_cast<std::size_t>(((height - 1 - y) * width + x) * 4);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static bool IsParchment(Rgb c) { return c.r > 200 && c.g > 185 && c.b > 140 && c.r >= c.b; }
    static bool IsGreenBand(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 20; }

    std::unique_ptr<ZOR::ZCSystemWindow> window;
    std::unique_ptr<ZOR::ZCRenderer> renderer;
    ZOR::ZCTextureResourceLoaders loaders;
    std::unique_ptr<gcGame> game;
    gPlayer_Solitaire player;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

TEST_F(ShopTrophyDisplayTest, TheShopShowsItsPanelTitleBandAndItemCardsOverTheDimmedTable)
{
    ASSERT_NE(Windows().LoadWindow("data/share/main/windows shop.xml"), nullptr);
    DrawOpened("shop");
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    // The title band above the panel's centre, the parchment between the item cards, the cards'
    // cream faces at the four item places, and the dimmed black table outside the panel.
    EXPECT_TRUE(IsGreenBand(At(512 - 150, 384 - 306)));
    EXPECT_TRUE(IsParchment(At(512, 384 + 8)));
    for (const auto& [x, y] : {std::pair{512 - 212 + 60, 384 + 8 - 104 - 40}, std::pair{512 + 212 + 60, 384 + 8 - 104 - 40},
                               std::pair{512 - 212 + 60, 384 + 8 + 104 - 40}, std::pair{512 + 212 + 60, 384 + 8 + 104 - 40}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(IsParchment(At(x, y)));
    }
    const Rgb outside = At(20, 20);
    EXPECT_LT(outside.r + outside.g + outside.b, 30);
}

TEST_F(ShopTrophyDisplayTest, TheTrophyListAndTheNoticeShowTheirPanelsAndMedals)
{
    ZOR::ZCTrophyList& list = *gcGlobals::Get().GetTrophyList();
    ASSERT_TRUE(list.Check("trophy_reshuffle_02", ZOR::TrophyValue::Int(100)));
    ASSERT_NE(Windows().LoadWindow("data/share/main/windows trophy.xml"), nullptr);
    DrawOpened("trophy");
    EXPECT_TRUE(IsGreenBand(At(512 - 150, 384 - 306)));
    // The first item's medal is the locked one, grey on its ring; the second is opened, its
    // ring silver and its disc blue.
    const int ringY = 384 - 6 - 118 - 44 - 7;
    const Rgb locked = At(512 - 286 - 36, ringY);
    EXPECT_LT(std::abs(locked.r - locked.b), 40);
    EXPECT_GT(locked.r, 100);
    const Rgb opened = At(512 - 20, ringY);
    EXPECT_GT(opened.b, opened.r + 50) << opened.r << "," << opened.g << "," << opened.b;
    Windows().CloseWindow("trophy", true);
    Windows().Update();

    ASSERT_NE(Windows().LoadWindow("data/share/main/windows trophy_get.xml"), nullptr);
    auto* notice = dynamic_cast<gcWindow_TrophyGet*>(Windows().FindWindow("trophy_get"));
    ASSERT_NE(notice, nullptr);
    notice->AddTrophy(list.Find("trophy_joker_03"));
    DrawOpened("trophy_get");
    // The joker medal's red disc beside its star, a little off the notice's picture centre.
    const Rgb disc = At(512 - 24, 384 - 57 - 4);
    EXPECT_GT(disc.r, disc.g + 60) << disc.r << "," << disc.g << "," << disc.b;
}

} // namespace
