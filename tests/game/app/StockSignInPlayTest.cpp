// The empty stock in a shipped level: its place stays drawn and carries the sign of what the
// next click on it does, a new pass while the level has passes left and the end of the level
// on the last pass. The game controller loaded over the staged data, a level opened from its
// file, frames drawn on the recording device.

#include "game/app/ShippedGameFixture.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/ResourceRepository.h"
#include "play/Board.h"
#include "play/Gameplay.h"
#include "play/Pile.h"
#include "play/PileSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using CallKind = ZOR::platform::RecordingGraphicsDevice::CallKind;

class StockSignInPlayTest : public shippedtest::ShippedGameFixture
{
protected:
    StockSignInPlayTest() : ShippedGameFixture("zor_stock_sign_play_", true) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedGameFixture::SetUp());
        if (IsSkipped())
            return;
        gcGlobals::Get().GetCurrentPlayer()->SetTutorialPassed(true);
        // As the loading thread does: the level's pictures are loaded ahead of the first level.
        game->PreparePacksWindow();
        ASSERT_TRUE(game->OpenLevelFileChecked("Pack01/level02.xml"));
        Frames(30);
        ASSERT_TRUE(game->GetGameplay()->IsLevelOpen());
    }

    gcPileSet& Piles() { return game->GetGameplay()->GetBoard().GetPileSet(); }

    // The pictures a drawn frame uses, of those asked about.
    std::set<std::string> Drawn(const std::set<std::string>& asked)
    {
        std::map<ZOR::platform::TextureId, std::string> names;
        for (const std::string& name : asked) {
            ZOR::ZS_TEXTURE* texture = repository->AcquireTexture(name);
            EXPECT_NE(texture, nullptr) << name;
            if (texture == nullptr)
                continue;
            names[texture->texture] = name;
            repository->ReleaseTexture(texture);
        }
        device->calls.clear();
        EXPECT_EQ(renderer->BeginFrame(), 1);
        game->Draw();
        renderer->EndFrame();
        std::set<std::string> drawn;

        ZOR::platform::TextureId bound = 0;
        for (const auto& call : device->calls) {
            if (call.kind == CallKind::BindTexture)
                bound = call.value;
            else if ((call.kind == CallKind::DrawIndexed || call.kind == CallKind::Draw) && names.count(bound) != 0)
                drawn.insert(names[bound]);
        }
        return drawn;
    }

    void EmptyTheStock()
    {
        for (int i = 0; i < 500 && Piles().GetStock().GetCount() > 0; ++i) {
            Piles().TakeFromStock();
            Frames(10);
        }
        ASSERT_EQ(Piles().GetStock().GetCount(), 0u);
    }

    const std::string spot = "stock_spot.png";
    const std::string newPass = "stock_new_pass.png";
    const std::string finish = "stock_finish.png";
};

TEST_F(StockSignInPlayTest, TheEmptyStockShowsANewPassWhilePassesAreLeftThenTheEndOfTheLevel)
{
    const std::set<std::string> signs{spot, newPass, finish};
    EXPECT_EQ(Drawn(signs), std::set<std::string>{spot}) << "a stock with cards hides its sign";

    const int passes = Piles().GetPassCount();
    ASSERT_GE(passes, 2);
    for (int pass = 1; pass < passes; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_NO_FATAL_FAILURE(EmptyTheStock());
        EXPECT_EQ(Drawn(signs), (std::set<std::string>{spot, newPass}));
        // The click on the empty stock starts the next pass.
        game->HandleCommand("level_take_from_add_deck");
        Frames(40);
        ASSERT_EQ(Piles().GetPass(), pass + 1);
    }
    ASSERT_NO_FATAL_FAILURE(EmptyTheStock());
    EXPECT_EQ(Drawn(signs), (std::set<std::string>{spot, finish}));
}

} // namespace
