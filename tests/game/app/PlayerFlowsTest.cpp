// What a player meets between the screens and the level: the game controller loaded over the
// staged data as the loading thread loads it, the shipped windows and heads-up display, and the
// mouse moved, pressed and released where the widgets and cards are drawn.

#include "game/app/ShippedGameFixture.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowOptions.h"
#include "app/WindowPlayers.h"
#include "app/WindowShop.h"
#include "app/WindowTrophy.h"
#include "play/Card.h"
#include "play/Deck.h"
#include "play/Gameplay.h"
#include "platform/Events.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiListBox.h"
#include "presentation/Quad.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

class PlayerFlowsTest : public shippedtest::ShippedGameFixture
{
protected:
    PlayerFlowsTest() : ShippedGameFixture("zor_player_flows_") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedGameFixture::SetUp());
        if (IsSkipped())
            return;
        player = gcGlobals::Get().GetCurrentPlayer();
        ASSERT_NE(player, nullptr);
        player->SetTutorialPassed(true);
    }

    void MoveTo(int x, int y)
    {
        input.HandleMouseMove({x, y});
        game->OnMouseMove();
    }

    void MoveTo(const ZOR::ZC_GUI_OBJECT& widget)
    {
        const ZOR::ZS_VECTOR3f at = widget.GetTransform().GetWorld().position;
        MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // The left button goes down or up where the cursor is, in a frame of its own.
    void Button(bool down)
    {
        input.AgeStates();
        ZOR::platform::Event event;
        event.type = down ? ZOR::platform::EventType::ButtonDown : ZOR::platform::EventType::ButtonUp;
        event.code = 1;
        event.x = input.GetCursor().x;
        event.y = input.GetCursor().y;
        input.HandleButton(event, nullptr);
        if (down)
            game->OnMouseDown(1);
        else
            game->OnMouseUp(1);
    }

    // A click as a player makes it: the cursor arrives, rests a few frames, presses, releases.
    void Click(const ZOR::ZC_GUI_OBJECT& widget)
    {
        MoveTo(widget);
        Frames(2);
        Button(true);
        Button(false);
        Frames(2);
    }

    ZOR::ZCWindow* Open(const char* name)
    {
        ZOR::ZCWindow* window = Windows().OpenWindow(name);
        Frames(10);
        return window;
    }

    bool IsOpen(const char* name) { return Windows().FindOpenWindow(name) != nullptr; }

    // The frame of its five-frame strip a button shows, read off its quad as it is drawn.
    static int ShownFrame(const ZOR::ZC_GUI_BUTTON5& button)
    {
        const ZOR::ZCQuad* quad = button.GetQuad();
        return quad == nullptr ? -1 : static_cast<int>(quad->vertices[0].u * 5.0f + 0.5f);
    }

    // The buy button of the shop item of that type.
    static ZOR::ZC_GUI_BUTTON5* BuyButton(SG_WINDOW_SHOP& shop, const std::string& type)
    {
        for (const auto& item : shop.GetPages()->GetItems())
        {
            const auto* shopItem = dynamic_cast<const gPages_Shop_Item*>(item.get());
            if (shopItem != nullptr && shopItem->GetItemType() == type)
                return dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(item->GetTree()->FindById(gPages_Shop_Item::kBuyId));
        }
        return nullptr;
    }

    SG_WINDOW_SHOP* OpenShop()
    {
        auto* shop = dynamic_cast<SG_WINDOW_SHOP*>(Open("shop"));
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    gPlayer_Solitaire* player = nullptr;
};

// ---- money trophies -------------------------------------------------------------------------

TEST_F(PlayerFlowsTest, AMoneyTrophyPaysOncePerProfileThoughTheMoneyFallsAndTheProfileIsChosenAgain)
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::G_TROPHY* saver = g.GetTrophyList()->Find("trophy_scores_01");
    ASSERT_NE(saver, nullptr);
    const int target = 1000;
    auto* notice = dynamic_cast<gcWindow_TrophyGet*>(Windows().FindWindow("trophy_get"));
    ASSERT_NE(notice, nullptr);

    player->SetProperty("player_money", target - 10);
    player->AddProperty("player_money", 10);
    ASSERT_TRUE(saver->IsOpened());
    EXPECT_EQ(player->GetProperty("player_money"), target + saver->bonus);
    EXPECT_EQ(notice->GetShownTrophy(), saver);
    notice->OnGuiClick(gcWindow_TrophyGet::kDismissId);
    Frames(10);

    // Spent below the target; then the same profile chosen on the players screen, and the
    // options left by cancel (which puts the profile back as it was): each selects it again.
    player->SubtractProperty("player_money", 500);
    for (const auto& [screen, button] : {std::pair{"player_list", SG_WINDOW_PLAYERS::kChooseId},
                                         std::pair{"options", SG_WINDOW_OPTIONS::kCancelId}})
    {
        SCOPED_TRACE(screen);
        ZOR::ZCWindow* window = Open(screen);
        ASSERT_NE(window, nullptr);
        ZOR::ZC_GUI_OBJECT* widget = window->GetTree().FindById(button);
        ASSERT_NE(widget, nullptr);
        Click(*widget);
        Frames(10);
        EXPECT_FALSE(IsOpen(screen));
        ASSERT_EQ(g.GetCurrentPlayer(), player);
        EXPECT_TRUE(saver->IsOpened()) << "an earned trophy stays earned";

        // Money earned past the target again pays nothing more.
        const int before = player->GetProperty("player_money");
        player->AddProperty("player_money", 600);
        EXPECT_EQ(player->GetProperty("player_money"), before + 600) << "the bonus was paid again";
        Frames(10);
        EXPECT_FALSE(IsOpen("trophy_get"));
        player->SubtractProperty("player_money", 600);
    }
}

// ---- the shop -------------------------------------------------------------------------------

TEST_F(PlayerFlowsTest, AnUnaffordableBuyButtonTakesThePressAndSaysTheMoneyIsShort)
{
    player->SetProperty("player_money", 0);
    const int jokers = player->GetProperty("player_joker_amount");
    SG_WINDOW_SHOP* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ZOR::ZC_GUI_BUTTON5* buy = BuyButton(*shop, "player_joker_amount");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(ShownFrame(*buy), ZOR::ZC_GUI_BUTTON5::kDisabled) << "it looks short of money";

    Click(*buy);
    EXPECT_TRUE(IsOpen("money_not_enough"));
    EXPECT_EQ(player->GetProperty("player_joker_amount"), jokers);
    EXPECT_EQ(player->GetProperty("player_money"), 0);
}

TEST_F(PlayerFlowsTest, AShopButtonHoversAsTheCursorArrivesAndAPressDraggedOffBuysNothing)
{
    // Enough for two jokers, short of every money trophy (whose notice would cover the shop).
    player->SetProperty("player_money", 900);
    SG_WINDOW_SHOP* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ZOR::ZC_GUI_BUTTON5* buy = BuyButton(*shop, "player_joker_amount");
    ASSERT_NE(buy, nullptr);
    const int jokers = player->GetProperty("player_joker_amount");

    // Pressed in the frame the cursor arrives, before any poll of the button.
    MoveTo(*buy);
    EXPECT_EQ(buy->GetState(), ZOR::ZC_GUI_BUTTON5::kHover);
    Button(true);
    Button(false);
    EXPECT_EQ(player->GetProperty("player_joker_amount"), jokers + 1);

    // Pressed after the button has seen the cursor, then dragged off it and let go there.
    MoveTo(0, 0);
    Frames(2);
    MoveTo(*buy);
    Frames(2);
    Button(true);
    const int money = player->GetProperty("player_money");
    MoveTo(0, 0);
    Button(false);
    EXPECT_EQ(player->GetProperty("player_joker_amount"), jokers + 1);
    EXPECT_EQ(player->GetProperty("player_money"), money);
}

// ---- the joker ------------------------------------------------------------------------------

TEST_F(PlayerFlowsTest, TheJokerButtonShowsTheArmedJokerUntilItIsSpentOrTakenBack)
{
    player->SetProperty("player_joker_amount", 2);
    ASSERT_TRUE(game->StartLevel(0, gcGlobals::Get().GetPackCatalogue()->GetPack(0)->GetName()));
    Frames(40);
    gcGameplay& level = *game->GetGameplay();
    ASSERT_TRUE(level.IsLevelOpen());
    ZOR::ZCWindow* tools = level.GetHUD().FindWindow("HUD_tools");
    ASSERT_NE(tools, nullptr);
    auto* joker = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tools->GetTree().FindById(1));
    ASSERT_NE(joker, nullptr);
    ASSERT_NE(ShownFrame(*joker), ZOR::ZC_GUI_BUTTON5::kPressed);

    Click(*joker);
    EXPECT_TRUE(level.IsJokerArmed());
    MoveTo(0, 0);
    Frames(5);
    EXPECT_EQ(ShownFrame(*joker), ZOR::ZC_GUI_BUTTON5::kPressed) << "armed, with the cursor away";

    // Pressed again: taken back; the next card chosen is an ordinary choice.
    Click(*joker);
    EXPECT_FALSE(level.IsJokerArmed());
    MoveTo(0, 0);
    Frames(5);
    EXPECT_NE(ShownFrame(*joker), ZOR::ZC_GUI_BUTTON5::kPressed);
    EXPECT_EQ(player->GetProperty("player_joker_amount"), 2);

    // Armed and spent on a card.
    Click(*joker);
    ASSERT_TRUE(level.IsJokerArmed());
    gcCard* chosen = nullptr;
    for (const auto& card : level.GetBoard().GetDeck().GetCards())
    {
        if (card->GetState().open == 0 || card->GetState().removed != 0)
            continue;
        const ZOR::ZS_VECTOR3f at = card->GetTransform().GetWorld().position;
        MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        if (card->GetState().hovered)
        {
            chosen = card.get();
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    Button(true);
    Button(false);
    Frames(2);
    EXPECT_TRUE(chosen->GetState().joker);
    EXPECT_EQ(player->GetProperty("player_joker_amount"), 1);
    EXPECT_FALSE(level.IsJokerArmed());
    MoveTo(0, 0);
    Frames(5);
    EXPECT_NE(ShownFrame(*joker), ZOR::ZC_GUI_BUTTON5::kPressed);
}

// ---- profiles -------------------------------------------------------------------------------

TEST_F(PlayerFlowsTest, AProfileBeyondThePlayersListIsRefusedWithAMessageFromTheTitle)
{
    gcGlobals& g = gcGlobals::Get();
    auto* players = dynamic_cast<SG_WINDOW_PLAYERS*>(Windows().FindWindow("player_list"));
    ASSERT_NE(players, nullptr);
    ASSERT_NE(players->GetList(), nullptr);
    const std::size_t rows = players->GetList()->GetMaxRows();
    ASSERT_EQ(rows, 8u);
    for (std::size_t i = 1; i < rows; ++i)
        ASSERT_NE(game->CreatePlayer(L"p" + std::to_wstring(i)), nullptr);
    EXPECT_EQ(game->CreatePlayer(L"ninth"), nullptr);
    // No profile current: the title would ask for a name before playing, the options or the shop.
    game->SelectPlayer(nullptr);
    game->GoToTitle(false);
    Frames(10);
    ZOR::ZCWindow* title = Windows().FindOpenWindow("title");
    ASSERT_NE(title, nullptr);

    for (const std::int32_t id : {1, 2, 7}) // play, options, shop
    {
        SCOPED_TRACE(id);
        ZOR::ZC_GUI_OBJECT* button = title->GetTree().FindById(id);
        ASSERT_NE(button, nullptr);
        Click(*button);
        Frames(10);
        EXPECT_FALSE(IsOpen("player_enter_name"));
        EXPECT_TRUE(IsOpen("players_full"));
        EXPECT_TRUE(IsOpen("title")) << "the title stays for the player to choose a profile";
        Windows().CloseWindow("players_full");
        Frames(10);
    }
    EXPECT_EQ(g.GetPlayerList()->GetPlayerCount(), static_cast<int>(rows));
    EXPECT_EQ(g.GetCurrentPlayer(), nullptr);
}

} // namespace
