// The play classes' host over the player list: counters of the current profile with the
// profile's rules (money counted twice, never below 0), nothing without a game profile.

#include "app/PlayerSolitaire.h"
#include "app/ProfilePlayHost.h"
#include "core/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(ProfilePlayHost, CountersOfTheCurrentProfile)
{
    ZOR::ZCPlayerList players;
    gProfilePlayHost host(players);
    gcPlayHost& play = host;
    // No profile: reads 0, writes go nowhere, commands without a handler are dropped.
    EXPECT_EQ(play.GetProfileValue("player_slots_amount"), 0);
    play.AddProfileValue("player_money", 5);
    play.HandleCommand("level_restart");

    auto engineOnly = std::make_unique<ZOR::ZCPlayer>();
    engineOnly->SetName(L"engine");
    players.AddPlayer(std::move(engineOnly));
    EXPECT_EQ(play.GetProfileValue("player_slots_amount"), 0);

    auto game = std::make_unique<gPlayer_Solitaire>();
    game->SetName(L"game");
    gPlayer_Solitaire* profile = game.get();
    players.AddPlayer(std::move(game));
    players.SetCurrentPlayer(L"game");
    EXPECT_EQ(play.GetProfileValue("player_slots_amount"), 2);
    play.AddProfileValue("player_money", 30);
    play.SubtractProfileValue("player_money", 45);
    play.SubtractProfileValue("player_joker_counter", 1);
    EXPECT_EQ(profile->GetProperty("player_money"), 0);
    EXPECT_EQ(profile->GetProperty("player_money_counter"), 30);
    EXPECT_EQ(profile->GetProperty("player_joker_counter"), 0);

    std::vector<std::string> heard;
    host.SetCommandHandler([&](const char* text) { heard.push_back(std::string("command ") + text); });
    host.SetSoundHandler([&](const char* text) { heard.push_back(std::string("sound ") + text); });
    play.HandleCommand("level_take_from_add_deck");
    play.PlaySound("card_click");
    EXPECT_EQ(heard, (std::vector<std::string>{"command level_take_from_add_deck", "sound card_click"}));
}

} // namespace
