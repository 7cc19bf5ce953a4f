#pragma once

// The fixture of the flow tests: the real game over the shipped content, started by the play
// driver for each test in a user folder of its own (ctest runs the tests side by side), and
// the ways a player gets a level won or lost with the simple player's moves.

#include "playdriver/PlayDriver.h"
#include "playdriver/Screens.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "play/Board.h"
#include "play/Gameplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace flowtest
{

namespace fs = std::filesystem;
using playdriver::Difficulty;
using playdriver::PlayDriver;

class FlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        user = fs::temp_directory_path() /
               ("flow_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(user);
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    void TearDown() override
    {
        game.reset();
        std::error_code error;
        fs::remove_all(user, error);
    }

    // Starts the game (again) over the test's user folder.
    void Start()
    {
        game.reset();
        game = std::make_unique<PlayDriver>(PlayDriver::Options{user, {}});
        ASSERT_TRUE(game->Start()) << game->Failure();
    }

    void OpenLevel(Difficulty difficulty, int pack, int level)
    {
        std::string why;
        ASSERT_TRUE(playdriver::OpenLevelFromTitle(*game, difficulty, pack, level, why)) << why;
    }

    // The level's goal (every goal card removed) is reached; read for the checks only.
    bool GoalReached() const
    {
        gcBoard& board = game->Level()->GetBoard();
        return board.CountRemovedSpecials() >= board.GetSpecialCount();
    }

    // The simple player's moves until the level ends and its finish panel shows.
    bool PlayToFinish(bool useItems = true, int maxMoves = 4000)
    {
        for (int move = 0; move < maxMoves && !game->IsShown("gameplay_finish"); ++move)
            if (playdriver::PlayOneMove(*game, useItems) == playdriver::Move::None)
                game->Settle();
        game->Settle();
        return game->IsShown("gameplay_finish");
    }

    // Plays the open level until it is won, pressing "Play again" after a loss (every play
    // deals anew).
    bool WinLevel(bool useItems = true, int tries = 8)
    {
        for (int attempt = 0; attempt < tries; ++attempt) {
            if (!PlayToFinish(useItems))
                return false;
            if (GoalReached())
                return true;
            game->ClickWidget("gameplay_finish", playdriver::ids::kFinishRestart);
            game->Settle();
        }
        return false;
    }

    // Back buttons (level list, packs, mode) until the title shows.
    bool BackToTitle() { return playdriver::BackToTitle(*game); }

    // From the title: every level of the pack won in turn, through the finish panels' Next
    // level, ending on the level list.
    void WinPack(Difficulty difficulty, int pack)
    {
        ASSERT_NO_FATAL_FAILURE(OpenLevel(difficulty, pack, 0));
        for (int level = 0; level < game->LevelCount(pack); ++level) {
            ASSERT_TRUE(WinLevel()) << "level " << level + 1;
            ASSERT_TRUE(game->ClickWidget("gameplay_finish", playdriver::ids::kFinishNext));
            game->Settle();
        }
        EXPECT_TRUE(game->IsShown("levels"));
    }

    // Deals the whole stock, pass after pass, without taking a pair: the level ends lost.
    bool LoseLevel(int maxClicks = 2000)
    {
        for (int click = 0; click < maxClicks && !game->IsShown("gameplay_finish"); ++click) {
            if (!game->ModalShown())
                game->ClickStock();
            game->Settle();
        }
        return game->IsShown("gameplay_finish") && !GoalReached();
    }

    fs::path user;
    std::unique_ptr<PlayDriver> game;
};

} // namespace flowtest
