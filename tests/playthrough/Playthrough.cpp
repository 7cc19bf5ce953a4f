// Plays every shipped level of every pack in order, from a fresh profile, in normal and then in
// hard difficulty, through the play driver with the simple player's moves (an open pair, else
// a pair with a reserve slot card, else the stock; a joker or a shuffle when stuck). A lost
// level is played again a few times, as a player would, before the run goes on. One line per
// play; the program ends with status 1 naming the rule that broke:
//   - a card left the play again without having come back,
//   - a count of the profile (money, jokers, shuffles, undos, slots) went below 0,
//   - the money changed in a move that removed or restored no card and opened no trophy,
//   - a lost level opened a level or a pack,
//   - a normal win moved the hard progress,
//   - the finish panel was shown other than once for a level's end,
//   - a level never ended, or the game did not start or end normally.
// Usage: playthrough [user folder] (default: a fresh folder under the temp folder).

#include "playdriver/PlayDriver.h"
#include "playdriver/Screens.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "presentation/GuiObject.h"
#include "play/Board.h"
#include "play/Gameplay.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using playdriver::Difficulty;
using playdriver::PlayDriver;

constexpr int kTriesPerLevel = 3;
constexpr int kMaxMoves = 4000;
constexpr const char* kFinish = "gameplay_finish";
constexpr const char* kCounts[] = {"player_money", "player_joker_amount", "player_shuffle_amount",
                                   "player_undo_amount", "player_slots_amount"};

struct Broken
{
    std::string rule;
};

[[noreturn]] void Fail(const std::string& rule)
{
    throw Broken{rule};
}

const char* Name(Difficulty difficulty)
{
    return difficulty == Difficulty::Hard ? "hard" : "normal";
}

struct Snapshot
{
    int money, jokers, shuffles, undos;
    int openLevels, openPacks, lastHard, trophies;

    static Snapshot Of(const PlayDriver& game, Difficulty difficulty, int pack)
    {
        return {game.Value("player_money"),
                game.Value("player_joker_amount"),
                game.Value("player_shuffle_amount"),
                game.Value("player_undo_amount"),
                game.OpenLevels(pack, difficulty),
                game.OpenPacks(difficulty),
                game.LastHardWin(pack),
                game.TrophiesOpened()};
    }
};

bool GoalReached(PlayDriver& game)
{
    gcBoard& board = game.Level()->GetBoard();
    return board.CountRemovedSpecials() >= board.GetSpecialCount();
}

void CheckCounts(const PlayDriver& game, const std::string& where)
{
    for (const char* key : kCounts)
        if (game.Value(key) < 0)
            Fail(std::string(key) + " went below 0 (" + std::to_string(game.Value(key)) + ") " + where);
}

// Into the level: the finish panel's Next level when it leads there, else from the title.
bool Playing(const PlayDriver& game, int pack, int level)
{
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    return game.InLevel() && !game.IsShown(kFinish) && packs != nullptr && packs->GetCurrentPackIndex() == pack &&
           packs->GetCurrentLevel() == level;
}

void Reach(PlayDriver& game, Difficulty difficulty, int pack, int level, bool justPlayedPrevious)
{
    if (Playing(game, pack, level))
        return;
    if (justPlayedPrevious && game.IsShown(kFinish)) {
        if (const ZOR::ZC_GUI_OBJECT* next = game.FindWidget(kFinish, playdriver::ids::kFinishNext);
            next != nullptr && next->IsEnabled()) {
            game.ClickWidget(kFinish, playdriver::ids::kFinishNext);
            game.Settle();
            if (Playing(game, pack, level))
                return;
        }
    }
    if (game.IsShown(kFinish)) {
        game.ClickWidget(kFinish, playdriver::ids::kFinishLevels);
        game.Settle();
    }
    playdriver::DismissNotices(game);
    if (!playdriver::BackToTitle(game))
        Fail("the title could not be reached");
    std::string why;
    if (!playdriver::OpenLevelFromTitle(game, difficulty, pack, level, why))
        Fail("the level could not be opened: " + why);
    if (!Playing(game, pack, level))
        Fail("another level than the one chosen opened");
}

// One play of the open level to its end; whether it was won.
bool PlayLevel(PlayDriver& game, const std::string& where)
{
    const int finishes = game.TimesShown(kFinish);
    game.ResetRemovals();
    for (int move = 0; move < kMaxMoves && !game.IsShown(kFinish); ++move) {
        const int money = game.Value("player_money");
        const int changes = game.Removals().removals + game.Removals().restorations;
        const int trophies = game.TrophiesOpened();
        const playdriver::Move done = playdriver::PlayOneMove(game);
        if (done == playdriver::Move::None)
            game.Settle();
        CheckCounts(game, where);
        if (game.Removals().removedAgain > 0)
            Fail("a card left the play twice " + where);
        const bool cause = game.Removals().removals + game.Removals().restorations != changes ||
                           game.TrophiesOpened() != trophies;
        if (game.Value("player_money") != money && !cause)
            Fail("the money changed from " + std::to_string(money) + " to " +
                 std::to_string(game.Value("player_money")) + " without a pair, purchase or trophy (" +
                 playdriver::ToString(done) + ") " + where);
    }
    game.Settle();
    if (!game.IsShown(kFinish))
        Fail("the level never ended " + where);
    // A moment more: a panel queued twice would come back.
    game.Wait(3.0f);
    playdriver::DismissNotices(game);
    game.Settle();
    if (game.TimesShown(kFinish) != finishes + 1)
        Fail("the finish panel was shown " + std::to_string(game.TimesShown(kFinish) - finishes) +
             " times for one level end " + where);
    return GoalReached(game);
}

void Print(const std::string& where, const char* result, const PlayDriver& game, const Snapshot& before,
           const Snapshot& after)
{
    std::printf("%s %-4s removed %3d most %d money %d->%d jokers %d->%d shuffles %d->%d undos %d->%d "
                "open levels %d packs %d trophies %d\n",
                where.c_str(), result, game.Removals().removals, game.Removals().MostRemoved(), before.money,
                after.money, before.jokers, after.jokers, before.shuffles, after.shuffles, before.undos, after.undos,
                after.openLevels, after.openPacks, after.trophies);
    std::fflush(stdout);
}

int Run(const fs::path& user)
{
    PlayDriver game({user, {}});
    if (!game.Start())
        Fail("the game did not start: " + game.Failure());
    int plays = 0;
    int won = 0;
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Hard}) {
        for (int pack = 0; pack < game.PackCount(); ++pack) {
            bool previousPlayed = false;
            for (int level = 0; level < game.LevelCount(pack); ++level) {
                char label[64];
                std::snprintf(label, sizeof label, "pack %d level %2d %-6s", pack + 1, level + 1, Name(difficulty));
                const bool reachable = (difficulty == Difficulty::Normal || game.HardModeOpen()) &&
                                       game.OpenLevels(pack, difficulty) > level;
                if (!reachable) {
                    std::printf("%s locked\n", label);
                    previousPlayed = false;
                    continue;
                }
                for (int attempt = 0; attempt < kTriesPerLevel; ++attempt) {
                    const std::string where = std::string("(") + label + ")";
                    Reach(game, difficulty, pack, level, previousPlayed || attempt > 0);
                    const Snapshot before = Snapshot::Of(game, difficulty, pack);
                    const bool levelWon = PlayLevel(game, where);
                    const Snapshot after = Snapshot::Of(game, difficulty, pack);
                    ++plays;
                    Print(label, levelWon ? "won" : "lost", game, before, after);
                    if (!levelWon && (after.openLevels != before.openLevels || after.openPacks != before.openPacks))
                        Fail("a lost level opened a level or a pack " + where);
                    if (difficulty == Difficulty::Normal && after.lastHard != before.lastHard)
                        Fail("a normal win moved the hard progress " + where);
                    if (levelWon) {
                        ++won;
                        break;
                    }
                    // Play again deals anew.
                    game.ClickWidget(kFinish, playdriver::ids::kFinishRestart);
                    game.Settle();
                    previousPlayed = false;
                }
                previousPlayed = true;
            }
        }
    }
    game.Quit();
    if (game.ExitStatus() != 0)
        Fail("the game ended with status " + std::to_string(game.ExitStatus()));
    std::printf("%d plays, %d levels won\n", plays, won);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path user = argc > 1 ? fs::path(argv[1])
                                   : fs::temp_directory_path() / ("playthrough_" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(user, error);
    int status = 0;
    try {
        status = Run(user);
    } catch (const Broken& broken) {
        std::printf("playthrough: broken rule: %s\n", broken.rule.c_str());
        status = 1;
    }
    if (argc <= 1)
        fs::remove_all(user, error);
    return status;
}
