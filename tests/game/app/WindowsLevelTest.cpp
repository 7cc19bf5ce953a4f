// The pause window, the level score pop-up and the finish panel in the game's own main window
// manager (made by the game's services), with a pack, a profile and a string table: what each
// button sends once the window has hidden, the pause's hold on the level and the tutorial, the
// pop-up's word and sound by result, and the finish panel's fields.

#include "AppTestSupport.h"
#include "game/play/PlayTestSupport.h"

#include "app/Globals.h"
#include "app/LevelProgress.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/TextFill.h"
#include "app/WindowFactory.h"
#include "app/WindowsLevel.h"

#include "core/Application.h"
#include "core/EventHub.h"
#include "core/Player.h"
#include "core/PropertyMap.h"
#include "play/CardAtlas.h"
#include "play/Gameplay.h"
#include "play/GameplayHost.h"
#include "play/HUDManager.h"
#include "play/PlayHost.h"
#include "play/ScoreLine.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/GuiLabel.h"
#include "presentation/Particles.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using apptest::LabelText;
using apptest::LoadStrings;
using apptest::Row;

using Texts = std::vector<std::string>;

// A window of layout type and name, shown and hidden at once unless told otherwise.
std::string Layout(const char* type, const char* name, const std::string& inside = "",
                   const std::string& attributes = "_typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"")
{
    // Name, type and attributes go into the XML unescaped, so they must hold no quotes or angle
    // brackets of their own. The attributes argument replaces the default text as a whole: a
    // caller that adds _modal or effect times has to give _typeOpen and _typeClose again, as the
    // pause windows do.
    return std::string("<window _type=\"") + type + "\" _name=\"" + name + "\" " + attributes + ">" + inside +
           "</window>";
}

// The text becomes an attribute value as it stands. The tests pass either an empty string or the
// key of a row in the string table that SetUp loads, such as t_level.
std::string Label(int id, const char* text)
{
    return "<WLABEL ID=\"" + std::to_string(id) + "\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"" + text +
           "\"/>";
}

// Shared by the pop-up and the finish panel. The word_ values are keys into the string table of
// SetUp, the sound_ values are the names that arrive in the host's sound list. There is no
// particles key here, so windows with these settings are tested without an effect.
constexpr const char* kScoreSettings = R"(<settings>
    <i key="word_strike" value="w_strike"/><i key="word_spare" value="w_spare"/>
    <i key="word_other" value="w_other"/><i key="word_lost" value="w_lost"/><i key="word_strike" value="ignored, the first value stays"/>
    <i key="sound_strike" value="strike"/><i key="sound_spare" value="spare"/>
    <i key="sound_other" value="other"/><i key="sound_bonus" value="bonus"/></settings>)";

// Runs the windows inside the services that Init makes, with a recording host in place of the
// game. A test adds its windows from layout strings, clicks by calling OnGuiClick with an id,
// steps time with Frames and then compares the host's commands and sounds.
class LevelWindowsTest : public apptest::ServicesFixture
{
protected:
    // The order counts: the base class comes first because the pack is written below its resource
    // folder, the pack files must be on disk before the catalogue loads them, and the profile can
    // open the pack's levels only after it has been added to the player list.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // One pack of two levels whose target is 80 points.
        apptest::WriteFile(resources / "Pack01" / "Description.xml",
                           "<description><pack name='Forest' score_2_win='80'><levels>"
                           "<level file='one.xml'/><level file='two.xml'/></levels></pack></description>");
        // Both levels are empty documents. The windows need the pack's level count, its target and
        // the progress in it, not a playable level.
        apptest::WriteFile(resources / "Pack01" / "one.xml", "<level/>");
        apptest::WriteFile(resources / "Pack01" / "two.xml", "<level/>");
        ASSERT_TRUE(Init());
        gcGlobals& g = gcGlobals::Get();
        // A fatal failure inside LoadStrings would merely return from that function; the macro
        // makes SetUp stop as well. The w_ rows are the words named by kScoreSettings, the t_ rows
        // are the finish panel's formats.
        ASSERT_NO_FATAL_FAILURE(LoadStrings(Row("w_strike", "Strike!") + Row("w_spare", "Spare!") +
                                            Row("w_other", "%d pins") + Row("w_lost", "Lost") + Row("t_level", "Level %d") +
                                            Row("t_this", "This game: %s") + Row("t_best", "Best: %s") +
                                            Row("t_missing", "%d points to go")));
        ASSERT_EQ(g.GetPackCatalogue()->Load(), 1);
        // The list takes ownership, so the profile is fetched back as a plain pointer. This relies
        // on the first player added to the list becoming its current one, which the assertion on
        // the pointer checks.
        ASSERT_TRUE(g.GetPlayerList()->AddPlayer(std::make_unique<gPlayer_Solitaire>()));
        profile = dynamic_cast<gPlayer_Solitaire*>(g.GetPlayerList()->GetCurrentPlayer());
        ASSERT_NE(profile, nullptr);
        // OpenPack alone leaves the second level locked; the OpenNextLevel after it opens that one
        // too. The finish panel test repeats these two calls to make both situations.
        profile->OpenPack("Forest", gPlayer_Solitaire::kEasy);
        profile->OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
        g.GetPackCatalogue()->SetCurrentPackName("Forest");
        g.GetPackCatalogue()->SetCurrentLevel(0);
        g.SetPlayHost(&host);
        // The process's own command line is put aside and an empty map takes its place, so a test
        // counts as started from the command line only after it has set the level text itself.
        commandLine = std::move(ZOR::gCommandLine);
        ZOR::gCommandLine = std::make_unique<ZOR::ZCPropertyMap>();
        frameTime = ZOR::gFrameTime;
        // A fixed step makes the effects countable in frames: a show time of 0.2 takes two
        // updates, a delay of 0.3 takes three.
        ZOR::gFrameTime = 0.1f;
        RegisterGameWindowCreators();
    }

    // Gives back what SetUp replaced, before the base class takes the services down. The play host
    // must be cleared because the globals hold a plain pointer to a member of this fixture, which
    // is destroyed after the test.
    void TearDown() override
    {
        ZOR::gFrameTime = frameTime;
        ZOR::gCommandLine = std::move(commandLine);
        gcGlobals::Get().SetPlayHost(nullptr);
        ServicesFixture::TearDown();
    }

    // Dereferences without a check, so it may be called only after Init has succeeded.
    static ZOR::ZCWindowManager& Manager() { return *gcGlobals::Get().GetWindowManager(); }

    // Parses the layout, builds the window through the game's creator and hands it to the manager,
    // which owns it from then on; the reference returned is good for as long as the manager keeps
    // the window. The parse check is an EXPECT because a fatal assertion needs a function
    // returning void.
    template <typename Window> Window& Add(const std::string& layout)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(layout.c_str())) << layout;
        ZOR::ZCWindow* window = Manager().AddWindow(ZOR::CreateWindowFromXml(document, &CreateWindowByType));
        auto* typed = dynamic_cast<Window*>(window);
        // Covers both a layout that made no window and one of another class. A reference cannot
        // express failure, so the exception ends the test here; GoogleTest reports it as a
        // failure.
        if (typed == nullptr)
            throw std::runtime_error("layout made no window of the expected class: " + layout);
        return *typed;
    }

    // One update is one step of 0.1. Even windows that show and hide at once need updates before
    // their shown and hidden steps have run, hence the few frames after each click in the tests.
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Manager().Update();
    }

    // A window counts as open until it has finished hiding: the pop-up still does while its
    // closing effect runs.
    static bool IsOpen(const char* name) { return Manager().FindOpenWindow(name) != nullptr; }

    // The presence of the level text is what marks a direct start. It stays set until the map is
    // cleared, so table tests clear it at the start of each row.
    void StartedFromCommandLine() { ZOR::gCommandLine->SetText("level", "Pack01/one.xml"); }

    // The pause window with its three confirmations and an options screen.
    SG_WINDOW_PAUSE& AddPauseWindows()
    {
        // These are the names under which the pause looks for its questions. Without such a window
        // it skips the question, which a later test uses by adding the pause alone.
        for (const char* confirm :
             {"gameplay_restart_confirm", "gameplay_levels_confirm", "gameplay_menu_confirm"})
            Add<ZOR::ZCWindow_Confirm>(Layout("G_WINDOW_CONFIRM", confirm, "<GUI/>",
                                              "_typeOpen=\"SH_MOMENTAL\" "
                                              "_typeClose=\"SH_MOMENTAL\" _modal=\"1\""));
        Add<ZOR::ZCWindow_Simple>(Layout("G_WINDOW_SIMPLE", "options"));
        return Add<SG_WINDOW_PAUSE>(
            Layout("SG_WINDOW_PAUSE", "gameplay_pause", "<GUI/>",
                   "_typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _modal=\"1\""));
    }

    // Looks by class and not by name, so a confirmation with an unexpected name is found too and
    // the caller can report it. Null means that no question is open.
    static ZOR::ZCWindow_Confirm* OpenConfirm()
    {
        for (ZOR::ZCWindow* window : Manager().GetOpenWindows())
            if (auto* confirm = dynamic_cast<ZOR::ZCWindow_Confirm*>(window))
                return confirm;
        return nullptr;
    }

    // What the windows hand to the game: their commands and sounds, in order.
    playtest::FakeHost host;
    // Owned by the player list; set in SetUp and valid until the services go down.
    gPlayer_Solitaire* profile = nullptr;
    // Holds the real command line while a test runs with its own map.
    std::unique_ptr<ZOR::ZCPropertyMap> commandLine;
    float frameTime = 0.0f;
};

// ---- pause ------------------------------------------------------------------------

TEST_F(LevelWindowsTest, PauseButtonsSendTheirCommandOnceTheWindowHasHidden)
{
    // Merely documents the row: the answer is read only if a confirmation has opened.
    constexpr int kNoAnswer = -1;
    struct Case
    {
        const char* what;
        std::int32_t button;
        int answer;  // given to the confirmation that opens, if any
        bool direct; // the level was started from the command line
        const char* confirm;
        Texts sent; // after "level_pause"
        bool staysOpen;
    };
    // In a normal start restart, levels and menu each ask first, and a no leaves the pause open
    // with nothing sent. In a direct start resume is the one button of the four that acts; the
    // others neither ask nor close.
    const Case cases[] = {
        {"resume", SG_WINDOW_PAUSE::kResumeId, kNoAnswer, false, nullptr, {"level_resume"}, false},
        {"restart, yes",
         SG_WINDOW_PAUSE::kRestartId,
         1,
         false,
         "gameplay_restart_confirm",
         {"level_restart"},
         false},
        {"restart, no", SG_WINDOW_PAUSE::kRestartId, 0, false, "gameplay_restart_confirm", {}, true},
        {"levels, yes",
         SG_WINDOW_PAUSE::kLevelsId,
         1,
         false,
         "gameplay_levels_confirm",
         {"level_close_levels"},
         false},
        {"levels, no", SG_WINDOW_PAUSE::kLevelsId, 0, false, "gameplay_levels_confirm", {}, true},
        {"menu, yes",
         SG_WINDOW_PAUSE::kMainMenuId,
         1,
         false,
         "gameplay_menu_confirm",
         {"level_close_main_menu"},
         false},
        {"menu, no", SG_WINDOW_PAUSE::kMainMenuId, 0, false, "gameplay_menu_confirm", {}, true},
        {"options", SG_WINDOW_PAUSE::kOptionsId, kNoAnswer, false, nullptr, {}, true},
        {"an unknown button", 9, kNoAnswer, false, nullptr, {}, true},
        {"direct: resume", SG_WINDOW_PAUSE::kResumeId, kNoAnswer, true, nullptr, {"level_resume"}, false},
        {"direct: restart", SG_WINDOW_PAUSE::kRestartId, kNoAnswer, true, nullptr, {}, true},
        {"direct: levels", SG_WINDOW_PAUSE::kLevelsId, kNoAnswer, true, nullptr, {}, true},
        {"direct: menu", SG_WINDOW_PAUSE::kMainMenuId, kNoAnswer, true, nullptr, {}, true},
    };
    // One window serves all rows, so a button remembered from an earlier row would show up as a
    // wrong command in a later one.
    SG_WINDOW_PAUSE& pause = AddPauseWindows();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZOR::gCommandLine->Clear();
        if (c.direct)
            StartedFromCommandLine();
        host.commands.clear();
        ASSERT_NE(Manager().OpenWindow("gameplay_pause"), nullptr);
        // Two frames pass but one command is expected: the pause is announced when the window is
        // shown, not on each update.
        Frames(2);
        EXPECT_EQ(host.commands, Texts{"level_pause"});
        pause.OnGuiClick(c.button);
        Frames(2);
        ZOR::ZCWindow_Confirm* confirm = OpenConfirm();
        // Compares presence with expectation, so a missing question and an unwanted one both fail.
        // The condition below tests both pointers again, because after such a failure either may
        // be null.
        EXPECT_EQ(confirm != nullptr, c.confirm != nullptr);
        if (confirm != nullptr && c.confirm != nullptr)
        {
            EXPECT_EQ(confirm->GetName(), c.confirm);
            confirm->OnGuiClick(c.answer == 1 ? ZOR::ZCWindow_Confirm::kYesId : ZOR::ZCWindow_Confirm::kNoId);
        }
        // Time for the confirmation to go, the pause to hide after it and the command to follow.
        Frames(3);
        // For "levels, yes" this gives level_pause, level_close_levels; for "restart, no" it stays
        // at level_pause alone.
        Texts expected{"level_pause"};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(host.commands, expected);
        EXPECT_EQ(IsOpen("gameplay_pause"), c.staysOpen);
        EXPECT_EQ(IsOpen("options"), c.button == SG_WINDOW_PAUSE::kOptionsId);
        EXPECT_EQ(OpenConfirm(), nullptr);
        // Whatever stayed open is closed from outside: that sends nothing more.
        Manager().CloseAll();
        // Lets the closing finish, so the next row opens the pause afresh and not one still on its
        // way out.
        Frames(3);
        EXPECT_EQ(host.commands, expected);
    }
}

TEST_F(LevelWindowsTest, PauseAfterANoStaysOpenAndResumes)
{
    SG_WINDOW_PAUSE& pause = AddPauseWindows();
    Manager().OpenWindow("gameplay_pause");
    Frames(2);
    pause.OnGuiClick(SG_WINDOW_PAUSE::kRestartId);
    Frames(2);
    ASSERT_NE(OpenConfirm(), nullptr);
    OpenConfirm()->OnGuiClick(ZOR::ZCWindow_Confirm::kNoId);
    Frames(2);
    EXPECT_TRUE(IsOpen("gameplay_pause"));
    // The no must also forget the restart press. If it stayed stored, the later closing by resume
    // could send level_restart.
    EXPECT_EQ(pause.GetPressed(), 0);
    pause.OnGuiClick(SG_WINDOW_PAUSE::kResumeId);
    Frames(3);
    EXPECT_FALSE(IsOpen("gameplay_pause"));
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the comma
    // in the list would split the macro's arguments. A list of one element does without them.
    EXPECT_EQ(host.commands, (Texts{"level_pause", "level_resume"}));
}

// Only the pause is added here, so each button finds no question to open and goes straight on to
// hiding and sending its command.
TEST_F(LevelWindowsTest, PauseWithoutConfirmationWindowsClosesAsIfTheAnswerWereYes)
{
    auto& pause = Add<SG_WINDOW_PAUSE>(Layout("SG_WINDOW_PAUSE", "gameplay_pause"));
    const std::pair<std::int32_t, const char*> cases[] = {
        {SG_WINDOW_PAUSE::kRestartId, "level_restart"},
        {SG_WINDOW_PAUSE::kLevelsId, "level_close_levels"},
        {SG_WINDOW_PAUSE::kMainMenuId, "level_close_main_menu"}};
    for (const auto& [button, command] : cases)
    {
        SCOPED_TRACE(command);
        host.commands.clear();
        Manager().OpenWindow("gameplay_pause");
        Frames(2);
        pause.OnGuiClick(button);
        Frames(3);
        EXPECT_FALSE(IsOpen("gameplay_pause"));
        EXPECT_EQ(host.commands, (Texts{"level_pause", command}));
    }
}

// The pause in front of a real level process: the game's host passes the commands on to it, as
// the game controller does, and answers the tutorial's and the windows' requests.
class PausedLevelHost : public gcGameplayHost
{
public:
    // Records the command first and then forwards it if it starts with level_ (rfind from position
    // 0 matches only at the beginning). While level is still null, as during the construction of
    // the level, commands are recorded and go no further.
    void HandleCommand(const char* command) override
    {
        commands.emplace_back(command);
        if (level != nullptr && std::string(command).rfind("level_", 0) == 0)
            level->DoAction(command);
    }
    // Blocks and releases are counted apart instead of kept as a flag, so a doubled or missing
    // call shows as an imbalance.
    void BlockTutorial() override { ++tutorialBlocks; }
    void UnblockTutorial() override { ++tutorialUnblocks; }
    void CloseWindow(const std::string& name) override
    {
        gcGlobals::Get().GetWindowManager()->CloseWindow(name);
    }

    // Not owned; the test sets it once the level exists.
    gcGameplay* level = nullptr;
    Texts commands;
    int tutorialBlocks = 0;
    int tutorialUnblocks = 0;
};

TEST_F(LevelWindowsTest, PauseHoldsTheLevelAndTheTutorialWhileShown)
{
    SG_WINDOW_PAUSE& pause = AddPauseWindows();
    // Declared before the level, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the host outlives the level. The atlas is passed to the level too and stands
    // before it for the same reason.
    PausedLevelHost levelHost;
    gcCardAtlas atlas;
    ZOR::gEventHub& hub = *gcGlobals::Get().GetEventHub();
    gcGameplay level(atlas, gcGameplayConfig{}, hub, &levelHost, gcHUDServices(hub));
    levelHost.level = &level;
    // The windows reach the host through the globals, so from here their commands arrive at the
    // real level instead of the fixture's recorder.
    gcGlobals::Get().SetPlayHost(&levelHost);

    // The two buttons stand for the two ways out: resume closes at once, restart after a yes. Both
    // must release what the pause holds.
    for (const std::int32_t button : {SG_WINDOW_PAUSE::kResumeId, SG_WINDOW_PAUSE::kRestartId})
    {
        SCOPED_TRACE(button);
        Manager().OpenWindow("gameplay_pause");
        Frames(2);
        EXPECT_EQ(level.GetInputBlockCount(), 1);
        // A difference, because the counters run on through both rounds: in the second round it
        // could be 2 blocks against 1 release.
        EXPECT_EQ(levelHost.tutorialBlocks - levelHost.tutorialUnblocks, 1);
        pause.OnGuiClick(button);
        Frames(2);
        // Resume opens no question, so this step is skipped in the first round.
        if (ZOR::ZCWindow_Confirm* confirm = OpenConfirm())
            confirm->OnGuiClick(ZOR::ZCWindow_Confirm::kYesId);
        Frames(3);
        EXPECT_FALSE(IsOpen("gameplay_pause"));
        EXPECT_EQ(level.GetInputBlockCount(), 0);
        EXPECT_EQ(levelHost.tutorialBlocks, levelHost.tutorialUnblocks);
    }
    EXPECT_EQ(levelHost.commands, (Texts{"level_pause", "level_resume", "level_pause", "level_restart"}));
    // Must happen before levelHost leaves its scope, or the globals would keep a pointer to a
    // destroyed object.
    gcGlobals::Get().SetPlayHost(&host);
}

// ---- level score pop-up -----------------------------------------------------------

TEST_F(LevelWindowsTest, ScorePopUpChoosesItsWordAndSoundByResult)
{
    auto& score = Add<SG_WINDOW_LEVEL_SCORE>(Layout("SG_WINDOW_LEVEL_SCORE", "gameplay_score",
                                                    "<GUI>" + Label(1, "") + "</GUI>" + kScoreSettings));
    auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(score.GetTree().FindById(SG_WINDOW_LEVEL_SCORE::kTextId));
    ASSERT_NE(label, nullptr);
    struct Case
    {
        int kind;
        int value;
        const wchar_t* word;
        const char* sound;
    };
    // The order matters for the last two rows: they expect the sound left by the rows before them.
    // The value appears only where the word has a placeholder, so 7 gives "7 pins" while a strike
    // of 10 is just "Strike!".
    const Case cases[] = {
        {SG_WINDOW_LEVEL_SCORE::kStrike, 10, L"Strike!", "strike"},
        {SG_WINDOW_LEVEL_SCORE::kSpare, 10, L"Spare!", "spare"},
        {SG_WINDOW_LEVEL_SCORE::kOther, 7, L"7 pins", "other"},
        {SG_WINDOW_LEVEL_SCORE::kOther, 0, L"0 pins", "other"},
        // Another kind clears the word and keeps the sound chosen before.
        {3, 4, L"", "other"},
        {-1, 4, L"", "other"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        score.ShowBowling(c.kind, c.value);
        EXPECT_EQ(label->GetText(), c.word);
        EXPECT_EQ(score.GetSound(), c.sound);
    }
    // A bonus text is shown as given, without the string table, and has its own sound key.
    score.ShowBonus(L"+1 joker");
    EXPECT_EQ(label->GetText(), L"+1 joker");
    EXPECT_EQ(score.GetSound(), "bonus");
    // Checks the key that kScoreSettings holds twice.
    EXPECT_EQ(score.GetSettings().at("word_strike"), "w_strike");
}

// Matches the pop-up's hidden callback, which passes its context through as an untyped pointer.
// The context must be an int that lives until the pop-up has gone.
void CountHidden(void* count)
{
    ++*static_cast<int*>(count);
}

// Timing at 0.1 a frame: 0.2 to show, 0.3 of delay and 0.2 to hide make about seven frames. After
// three the pop-up is up and waiting to go, and after nine it has gone.
TEST_F(LevelWindowsTest, ScorePopUpComesAndGoesByItsEffectsAlone)
{
    Add<SG_WINDOW_LEVEL_SCORE>(Layout("SG_WINDOW_LEVEL_SCORE", "gameplay_score",
                                      "<GUI>" + Label(1, "") + "</GUI>" + kScoreSettings,
                                      "_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.2\" "
                                      "_timeHide=\"0.2\" _delayHide=\"0.3\""));
    int hidden = 0;
    ASSERT_TRUE(SG_WINDOW_LEVEL_SCORE::QueueResult(Manager(), SG_WINDOW_LEVEL_SCORE::kStrike, 10, &hidden,
                                                   &CountHidden));
    // Checked before any update: with nothing else in the queue the pop-up opens inside
    // QueueResult, and its block and sound come at once.
    EXPECT_EQ(host.commands, Texts{"level_block_input"});
    EXPECT_EQ(host.sounds, Texts{"strike"});
    Frames(3); // shown: it starts hiding by itself
    ASSERT_TRUE(IsOpen("gameplay_score"));
    EXPECT_TRUE(Manager().FindWindow("gameplay_score")->IsEffectRunning());
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(host.commands, Texts{"level_block_input"});
    Frames(6);
    EXPECT_FALSE(IsOpen("gameplay_score"));
    // The callback and the release of the input both wait for the end of the hiding, not for its
    // start.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(host.commands, (Texts{"level_block_input", "level_unblock_input"}));

    // A bonus text the same way, its hidden callback cleared.
    host.sounds.clear();
    // Null must replace the callback of the first round. If the old one stayed, hidden would reach
    // 2.
    ASSERT_TRUE(SG_WINDOW_LEVEL_SCORE::QueueText(Manager(), L"+2 undos", nullptr, nullptr));
    Frames(10);
    EXPECT_EQ(host.sounds, Texts{"bonus"});
    EXPECT_EQ(hidden, 1);
    // Two commands from each round: a block and a release.
    EXPECT_EQ(host.commands.size(), 4u);
}

TEST_F(LevelWindowsTest, ScorePopUpWithoutEffectOrSoundShowsAndHidesSilently)
{
    // With neither label nor settings there is no place for the word and no sound to name, yet the
    // input block, its release and the callback must still come, since the level waits for them.
    Add<SG_WINDOW_LEVEL_SCORE>(Layout("SG_WINDOW_LEVEL_SCORE", "gameplay_score", "<GUI/><settings/>"));
    int hidden = 0;
    ASSERT_TRUE(SG_WINDOW_LEVEL_SCORE::QueueResult(Manager(), SG_WINDOW_LEVEL_SCORE::kOther, 3, &hidden,
                                                   &CountHidden));
    Frames(4);
    EXPECT_FALSE(IsOpen("gameplay_score"));
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(host.commands, (Texts{"level_block_input", "level_unblock_input"}));
}

// The level's result asked for while a bonus text still shows: the pop-up stays one pop-up
// and its hidden callback (the finish panel) runs once.
TEST_F(LevelWindowsTest, AResultQueuedUnderABonusTextRunsItsCallbackOnce)
{
    Add<SG_WINDOW_LEVEL_SCORE>(Layout("SG_WINDOW_LEVEL_SCORE", "gameplay_score", "<GUI/><settings/>"));
    int hidden = 0;
    ASSERT_TRUE(SG_WINDOW_LEVEL_SCORE::QueueText(Manager(), L"+1 joker", nullptr, nullptr));
    // Proves that the bonus is already up, so the result below really arrives during its show.
    ASSERT_TRUE(IsOpen("gameplay_score"));
    ASSERT_TRUE(SG_WINDOW_LEVEL_SCORE::QueueResult(Manager(), SG_WINDOW_LEVEL_SCORE::kStrike, 4, &hidden,
                                                   &CountHidden));
    // More than enough for both texts to pass one after the other.
    Frames(20);
    EXPECT_FALSE(IsOpen("gameplay_score"));
    EXPECT_EQ(hidden, 1);
    // A leftover entry would open the pop-up once more later on.
    EXPECT_TRUE(Manager().GetQueue().empty());
}

TEST_F(LevelWindowsTest, ScorePopUpIsQueuedOnlyWhereItExists)
{
    int hidden = 0;
    // False tells the caller that nothing was queued. The callback is then not run either, so a
    // caller that counts on it has to look at the result.
    EXPECT_FALSE(SG_WINDOW_LEVEL_SCORE::QueueResult(Manager(), 0, 0, &hidden, &CountHidden));
    EXPECT_FALSE(SG_WINDOW_LEVEL_SCORE::QueueText(Manager(), L"+1", &hidden, &CountHidden));
    // A window of that name of another class is not the pop-up.
    Add<ZOR::ZCWindow_Simple>(Layout("G_WINDOW_SIMPLE", "gameplay_score"));
    EXPECT_FALSE(SG_WINDOW_LEVEL_SCORE::QueueResult(Manager(), 0, 0, &hidden, &CountHidden));
    EXPECT_FALSE(SG_FINISH_PANEL::QueueResults(Manager(), 0, 0, false, L"1", L"2"));
    Frames(3);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(Manager().GetOpenWindows().empty());
}

TEST_F(LevelWindowsTest, ScorePopUpEffectMovesWithTheWindowAndForgetsItWhenGone)
{
    pugi::xml_document fx;
    ASSERT_TRUE(fx.load_string(R"(<fx><effect name="stars">
        <system type="sprite" name="stars" loop="0" position="0 0" emission_time="0.3" emission_delay="0"
                count_max="8" frame_count="1" row="1" col="1" frame_per_second="1"/>
        <emitter name="e"><emission><direction value="90"/><spread value="180"/><per_second value="40"/></emission>
          <particle><life_time min="0.5" max="0.5"/><speed min="10" max="10"/></particle></emitter>
        <texture image="star.png"/></effect></fx>)"));
    ZOR::ZCFxLibrary& effects = *gcGlobals::Get().GetFxLibrary();
    // The library must be filled before the window is made, because the window is expected to have
    // taken the effect by the time its creation returns.
    ASSERT_TRUE(effects.Load(fx.document_element()));
    ZOR::ZCParticles* stars = effects.Get("stars");
    ASSERT_NE(stars, nullptr);

    pugi::xml_document layout;
    ASSERT_TRUE(layout.load_string(Layout("SG_WINDOW_LEVEL_SCORE", "gameplay_score",
                                          R"(<settings><i key="particles" value="stars"/></settings>)")
                                       .c_str()));
    // Built directly and not with Add, since the test has to own the window to destroy it below.
    std::unique_ptr<ZOR::ZCWindow> window = ZOR::CreateWindowFromXml(layout, &CreateWindowByType);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(stars->GetTransform()->parent, &window->GetWindowTransform());
    // The state before the show is kept for comparison, so the test depends on a change and not on
    // a particular state value.
    const std::int32_t idle = stars->GetSystem().GetState();
    window->Show();
    EXPECT_NE(stars->GetSystem().GetState(), idle) << "the effect starts with the pop-up";
    window.reset();
    // The effect belongs to the library and outlives the window; a parent left in place would
    // point into freed memory.
    EXPECT_EQ(stars->GetTransform()->parent, nullptr);
}

// ---- finish panel -----------------------------------------------------------------

std::string FinishLayout()
{
    // Besides the medal and the labels there is a single button, the one for the next level. The
    // other buttons are tested by passing their ids to OnGuiClick, which needs no element in the
    // tree.
    return Layout("SG_FINISH_PANEL", "gameplay_finish",
                  "<GUI><BUTTON5 ID=\"1\" TEXTURE=\"b.png\"/><IMAGE ID=\"11\" TEXTURE=\"m.png\"/>" + Label(4, "") + Label(5, "t_level") +
                      Label(6, "t_this") + Label(7, "t_best") + Label(8, "t_missing") + "</GUI>" +
                      kScoreSettings);
}

TEST_F(LevelWindowsTest, FinishPanelFillsItsLabelsFromTheirLayoutTexts)
{
    auto& panel = Add<SG_FINISH_PANEL>(FinishLayout());
    // The catalogue counts levels from 0 and the label from 1, so index 1 reads "Level 2".
    gcGlobals::Get().GetPackCatalogue()->SetCurrentLevel(1);
    panel.SetResults(L"7/9", L"9/9");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kLevelId), L"Level 2");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kThisPlayId), L"This game: 7/9");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kBestId), L"Best: 9/9");
    // The formats are the layout's texts, not what the labels show now.
    gcGlobals::Get().GetPackCatalogue()->SetCurrentLevel(0);
    // After the first call the label shows "This game: 7/9", which has no placeholder left; taking
    // that as the format would lose the new result. The "%s" passed as a result must appear
    // literally, since inserted text is not read again as a format.
    panel.SetResults(L"X 3 /", L"%s");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kLevelId), L"Level 1");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kThisPlayId), L"This game: X 3 /");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kBestId), L"Best: %s");

    panel.SetBowlingWord(SG_WINDOW_LEVEL_SCORE::kStrike, 10);
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kWordId), L"Strike!");
    panel.SetBowlingWord(SG_WINDOW_LEVEL_SCORE::kOther, 6);
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kWordId), L"6 pins");
    panel.SetBowlingWord(3, 6);
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kWordId), L"");
    // A lost level says so whatever its result, and shows no medal until a result that is not.
    ZOR::ZC_GUI_OBJECT* medal = panel.GetTree().FindById(SG_FINISH_PANEL::kMedalId);
    ASSERT_NE(medal, nullptr);
    // The lost flag outranks the kind: the same kOther that gave "6 pins" now gives the word_lost
    // text.
    panel.SetBowlingWord(SG_WINDOW_LEVEL_SCORE::kOther, 2, true);
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kWordId), L"Lost");
    EXPECT_FALSE(medal->IsVisible());
    panel.SetBowlingWord(SG_WINDOW_LEVEL_SCORE::kOther, 6);
    EXPECT_TRUE(medal->IsVisible());

    // Through the controller's operation: filled, then queued.
    ASSERT_TRUE(
        SG_FINISH_PANEL::QueueResults(Manager(), SG_WINDOW_LEVEL_SCORE::kSpare, 10, false, L"10/10", L"8/10"));
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kWordId), L"Spare!");
    EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kThisPlayId), L"This game: 10/10");
    EXPECT_TRUE(IsOpen("gameplay_finish"));
    // The settings name sounds, but on the panel they stay unused: the sound belongs to the
    // pop-up.
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(LevelWindowsTest, FinishPanelOffersTheNextLevelOnlyWhenItIsOpenOrThePackReachesItsTarget)
{
    struct Case
    {
        int level;
        int packTotal;
        bool secondOpen;
        bool nextEnabled;
        const wchar_t* missing; // null: label 8 hidden
    };
    // The target of 80 counts as reached at exactly 80. The total matters only on the last level;
    // on level 0 the same 50 points leave next to depend on whether the second level is open.
    const Case cases[] = {
        {1, 50, true, false, L"30 points to go"}, // the pack's last level, 30 short of 80
        {1, 20, true, false, L"60 points to go"}, // the format is kept from its first use
        {1, 80, true, true, nullptr},
        {1, 95, true, true, nullptr},
        {0, 50, true, true, nullptr},   // not the last level, the next one open
        {0, 50, false, false, nullptr}, // not the last level, the next one still locked
    };
    auto& panel = Add<SG_FINISH_PANEL>(FinishLayout());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.packTotal) + " " + std::to_string(c.secondOpen));
        // Forgets what the row before had opened. Without this the last row would find the second
        // level still open.
        profile->GetRecords(gPlayer_Solitaire::kEasy).clear();
        profile->OpenPack("Forest", gPlayer_Solitaire::kEasy);
        if (c.secondOpen)
            profile->OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
        // Looked up anew in each row, because clearing the records has dropped the earlier
        // progress.
        gPackProgress* forest = profile->FindPackProgress("Forest", gPlayer_Solitaire::kEasy);
        ASSERT_NE(forest, nullptr);
        // The row's whole total goes into the first level as a single score, so the sum over the
        // pack equals packTotal.
        forest->GetLevelInfo(0)->SetProgress({c.packTotal});
        gcGlobals::Get().GetPackCatalogue()->SetCurrentLevel(c.level);
        host.commands.clear();
        // No frame follows: the button and the label have to be right as soon as the panel opens.
        Manager().OpenWindow("gameplay_finish");
        EXPECT_EQ(host.commands, Texts{"level_block_input"});
        EXPECT_EQ(panel.GetTree().FindById(SG_FINISH_PANEL::kNextId)->IsEnabled(), c.nextEnabled);
        ZOR::ZC_GUI_OBJECT* label = panel.GetTree().FindById(SG_FINISH_PANEL::kMissingId);
        EXPECT_EQ(label->IsVisible(), c.missing != nullptr);
        if (c.missing != nullptr)
        {
            EXPECT_EQ(LabelText(panel.GetTree(), SG_FINISH_PANEL::kMissingId), c.missing);
        }
        Manager().CloseWindow("gameplay_finish");
        Frames(3);
        ASSERT_FALSE(IsOpen("gameplay_finish"));
    }
    // Without a current pack nothing is changed.
    gcGlobals::Get().GetPackCatalogue()->SetCurrentPackName("");
    // A known state that filling the panel could change; it must still be off after the opening.
    panel.GetTree().FindById(SG_FINISH_PANEL::kNextId)->SetEnabled(false);
    Manager().OpenWindow("gameplay_finish");
    EXPECT_FALSE(panel.GetTree().FindById(SG_FINISH_PANEL::kNextId)->IsEnabled());
}

TEST_F(LevelWindowsTest, FinishPanelButtonsSendTheirCommandsOnceHiddenAndReleaseThePanel)
{
    struct Case
    {
        std::int32_t button;
        bool direct;
        Texts sent; // after "level_block_input"; empty: the panel stays open
    };
    // The release of the input comes before the button's own command. Leaving for the levels also
    // sends level_resume before the close. In a direct start restart still works here, unlike in
    // the pause, while next and levels do nothing.
    const Case cases[] = {
        {SG_FINISH_PANEL::kNextId, false, {"level_unblock_input", "level_next_level"}},
        {SG_FINISH_PANEL::kRestartId, false, {"level_unblock_input", "level_restart"}},
        {SG_FINISH_PANEL::kLevelsId, false, {"level_unblock_input", "level_resume", "level_close_levels"}},
        {SG_FINISH_PANEL::kWordId, false, {}},
        {SG_FINISH_PANEL::kNextId, true, {}},
        {SG_FINISH_PANEL::kLevelsId, true, {}},
        {SG_FINISH_PANEL::kRestartId, true, {"level_unblock_input", "level_restart"}},
    };
    auto& panel = Add<SG_FINISH_PANEL>(FinishLayout());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.button) + (c.direct ? " direct" : ""));
        ZOR::gCommandLine->Clear();
        if (c.direct)
            StartedFromCommandLine();
        host.commands.clear();
        Manager().OpenWindow("gameplay_finish");
        Frames(2);
        // The panel loads its resources when it opens and releases them when it has hidden, so
        // further down they are expected to be loaded exactly while it is still open.
        ASSERT_TRUE(panel.AreResourcesLoaded());
        panel.OnGuiClick(c.button);
        Frames(3);
        Texts expected{"level_block_input"};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(host.commands, expected);
        EXPECT_EQ(IsOpen("gameplay_finish"), c.sent.empty());
        EXPECT_EQ(panel.AreResourcesLoaded(), c.sent.empty());
        if (c.sent.empty())
        {
            // Closed from outside: it unblocks the level and sends nothing else.
            Manager().CloseWindow("gameplay_finish");
            Frames(3);
            // The block from the opening is released however the panel closes; otherwise the level
            // would stay without input.
            EXPECT_EQ(host.commands.back(), "level_unblock_input");
        }
    }
}

// ---- texts of the data ------------------------------------------------------------

TEST(LevelTextFormats, OnePlaceholderIsFilledAndEveryOtherConversionStaysAsWritten)
{
    struct NumberCase
    {
        const wchar_t* format;
        long long value;
        const wchar_t* filled;
    };
    // The first %d or %i is filled and the rest is copied, with %% becoming a single percent sign.
    // A width counts the minus sign, so %03d turns -5 into "-05", and it pads without cutting:
    // 12345 in %4d keeps its five digits.
    const NumberCase numbers[] = {
        {L"%d pins", 7, L"7 pins"},
        {L"Level %i", 12, L"Level 12"},
        {L"%03d", 7, L"007"},
        {L"%03d", -5, L"-05"},
        {L"%4d|", -5, L"  -5|"},
        {L"%4d|", 12345, L"12345|"},
        {L"%d and %d", 1, L"1 and %d"},
        {L"100%% of %d", 3, L"100% of 3"},
        {L"%s %x %d", 9, L"%s %x 9"},
        {L"ends in %", 1, L"ends in %"},
        {L"no placeholder", 1, L"no placeholder"},
        {L"%99999999999999999999d", 1, nullptr}, // a width from damaged data: bounded
        {L"", 1, L""},
    };
    for (const NumberCase& c : numbers)
    {
        SCOPED_TRACE(std::wstring(c.format).size());
        const std::wstring filled = FillWideNumber(c.format, c.value);
        if (c.filled != nullptr)
        {
            EXPECT_EQ(filled, c.filled);
        }
        else
        {
            // The exact text is left open for this row; what counts is that a huge width cannot
            // make a huge string.
            EXPECT_LE(filled.size(), 64u);
        }
    }
    struct TextCase
    {
        const wchar_t* format;
        const wchar_t* value;
        const wchar_t* filled;
    };
    // %s, %ls and %S all take the text, and widths pad on the left: "ab" in %5s gets three spaces.
    // A %d is passed over here, an unfinished %l is copied, and a value of "%d" goes in literally.
    const TextCase texts[] = {
        {L"Best: %s", L"9/9", L"Best: 9/9"},
        {L"Best: %ls", L"X 3", L"Best: X 3"},
        {L"Best: %S", L"X", L"Best: X"},
        {L"%5s|", L"ab", L"   ab|"},
        {L"%d: %s", L"a", L"%d: a"},
        {L"%s %s", L"a", L"a %s"},
        {L"%l", L"a", L"%l"},
        {L"%s", L"%d", L"%d"},
    };
    for (const TextCase& c : texts)
    {
        SCOPED_TRACE(std::wstring(c.format).size());
        EXPECT_EQ(FillWideText(c.format, c.value), c.filled);
    }
}

TEST(LevelScoreLine, ALevelsResultWithItsSpecialCards)
{
    // The scores 10, 3 and 7 add up to 20, shown against the 12 special cards as "20/12". In
    // bowling style the 10 is a strike, X, and 3 with 7 makes ten, so the 7 is written as a spare:
    // "X 3 /".
    gLevelInfo info;
    info.SetProgress({10, 3, 7});
    gPackLevelEntry entry;
    entry.specialCards = 12;
    // The style is a setting shared by the whole program, so it is put back at the end. The checks
    // between are EXPECTs, which do not leave the test early and skip that.
    const bool before = IsScoreLineBowling();
    SetScoreLineBowling(false);
    EXPECT_EQ(FormatLevelScoreLine(info, entry, L"/"), L"20/12");
    SetScoreLineBowling(true);
    EXPECT_EQ(FormatLevelScoreLine(info, entry, L" "), L"X 3 /");
    // A level without any scores gives an empty line in bowling style.
    info.SetProgress({});
    EXPECT_EQ(FormatLevelScoreLine(info, entry, L" "), L"");
    SetScoreLineBowling(before);
}

} // namespace
