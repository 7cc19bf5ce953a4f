// The level's game process on a real board: scoring by special cards times the multiplier
// into the level's score and the player's money, undo through the process, bonuses, the input
// gate, the "level_..." actions, the tutorial's restrictions, the end of a pass, a bowling
// frame and a level, and the trophy checks that follow value changes. The game around it is a
// fake host that keeps the counters in a dictionary (firing the value-change event as the
// profile does) and writes down what it was asked.

#include "PlayTestSupport.h"

#include "core/Plist.h"
#include "play/Gameplay.h"
#include "play/GameplayHost.h"
#include "play/PileSet.h"
#include "play/TrophyRules.h"
#include "play/Tutorial.h"

#include <memory>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

namespace playtest
{
namespace
{

// Plays short levels through the game process and checks what reaches the level's values, the
// profile and the host. A test sets up the fake host, calls `Build`, opens a level, then triggers
// moves by firing hub events or by action strings. `Land` plays the frames that follow, and only
// then are counters, cards and the host's records read. Changes to the profile travel back over
// the hub, which is how trophy checks get started. Host values that a level reads while opening
// must be set before it is opened.
constexpr const char* kSettings = R"(<settings>
  <gameprocess>
    <multipler time_reduction="5" time_decrease="1" action_to_multipler="2"/>
    <score no_special="10" special_one="20" special_two="40"/>
    <bonuses>
      <bonus type="player_shuffle_amount" probability="1" value="1" text="bonus_shuffle"/>
    </bonuses>
  </gameprocess>
  <cards_board><fly_pair time="0.1"/><fly_all time="0.1" turnover="0 0 2"/></cards_board>
  <cards_deck>
    <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
    <deck><fly_property time="0.1"/><params><p key="is_face" value="false"/></params></deck>
    <slot><fly_property time="0.1"/><params><p key="is_face" value="true"/></params></slot>
    <abyss><fly_property time="0.1"/></abyss>
  </cards_deck>
</settings>)";

// Open cards: 1 (ace, special) and 2 (ace), 3 and 4 (twos), 5 (ace, special) and 6 (ace,
// special); a stock of two and one pass.
constexpr const char* kLevel = R"(<level levelNumber="1" numberOfCardsInStockPile="2" numberOfReservePiles="1">
  <card id="1" zLayer="1" x="100" y="100" assignedValue="0" isSpecial="1"/>
  <card id="2" zLayer="1" x="200" y="100" assignedValue="13"/>
  <card id="3" zLayer="1" x="300" y="100" assignedValue="1"/>
  <card id="4" zLayer="1" x="400" y="100" assignedValue="14"/>
  <card id="5" zLayer="1" x="500" y="100" assignedValue="26" isSpecial="1"/>
  <card id="6" zLayer="1" x="600" y="100" assignedValue="39" isSpecial="1"/>
</level>)";

// Stands in for everything around the process. Public flags choose how it answers, and the
// requests that tests look at are appended to lists. The hub is held by reference and must outlive
// this object.
class FakeGameplayHost : public gcGameplayHost
{
public:
    explicit FakeGameplayHost(ZOR::gEventHub& hub) : m_hub(hub)
    {
        // The profile keeps this object's address for its change callback, so the host must stay
        // where it was built.
        profile.SetChangeCallback(this, &FakeGameplayHost::Changed);
    }

    // Returns null when `hasProfile` is off, to play the case of no profile. Tests can still read
    // `profile` directly then.
    ZOR::gPlist* GetProfileValues() override { return hasProfile ? &profile : nullptr; }
    bool HasPassedTutorial() const override { return passedTutorial; }
    void SaveAll() override { ++saves; }
    bool HasCurrentPack() const override { return true; }
    std::string GetCurrentPackNameKey() const override { return "pack_name"; }
    int GetCurrentLevelIndex() const override { return levelIndex; }
    // Ten levels make index 9 the last one, which the next-level test depends on.
    int GetCurrentPackLevelCount() const override { return 10; }
    std::vector<int>* GetCurrentLevelProgress() override { return hasRecord ? &progress : nullptr; }
    // Gives format strings for the few keys whose filled-in text is checked, such as "Frame %d"
    // becoming "Frame 5". Other keys come back unchanged.
    std::string GetText(const char* key) const override
    {
        const std::string k = key;
        if (k == "hud_frame_name")
            return "Frame %d";
        if (k == "pack_name")
            return "First pack";
        if (k == "bonus_shuffle")
            return "+%d shuffle";
        return k;
    }
    bool OpenWindow(const std::string& name) override
    {
        Log("open " + name);
        return true;
    }
    void CloseWindow(const std::string& name) override { Log("close " + name); }
    void BlockTutorial() override { Log("tutorial block"); }
    void UnblockTutorial() override { Log("tutorial unblock"); }
    bool HasCurrentStepOutsideCheckpoint() const override { return stepOutsideCheckpoint; }
    void HideTutorialStep() override { Log("tutorial hide"); }
    void RestartTutorialFromCheckpoint() override { Log("tutorial checkpoint"); }
    // False means that no window was shown, so the process has to go on to the finish panel by
    // itself. True keeps the callback and its context, and the panel waits until the test calls
    // them.
    bool ShowScoreWindow(int result, int removed, void* context, WindowHidden hidden) override
    {
        Log("score " + std::to_string(result) + " " + std::to_string(removed));
        if (!scoreWindow)
            return false;
        pendingContext = context;
        pendingHidden = hidden;
        return true;
    }
    bool ShowScoreText(const std::wstring& text, void*, WindowHidden) override
    {
        texts.push_back(text);
        return true;
    }
    // Packs the arguments into one string: result, removed cards, an optional "lost", then the
    // current and the best score in brackets, as in "0 3 [3/3] [3/3]".
    bool ShowFinishPanel(int result, int removed, bool lost, const std::wstring& now, const std::wstring& best) override
    {
        finish.push_back(std::to_wstring(result) + L" " + std::to_wstring(removed) + (lost ? L" lost" : L"") + L" [" +
                         now + L"] [" + best + L"]");
        return true;
    }
    void StartLevel(int index) override { Log("start " + std::to_string(index)); }
    void GoToTitle() override { Log("title"); }
    void ShowMenuAd(const char* place) override { Log(std::string("ad ") + place); }
    void AdvanceProgress() override { Log("advance"); }
    void SubmitLeaderboardScores() override { Log("leaderboards"); }
    // Writes booleans as 0 or 1, so both kinds of value compare as "name=value".
    void CheckTrophy(const char* trophy, const ZOR::TrophyValue& value) override
    {
        trophies.push_back(std::string(trophy) + "=" +
                           (value.valueType == ZOR::kTrophyBool ? std::to_string(value.boolValue)
                                                                : std::to_string(value.intValue)));
    }
    // The counts differ between normal and hard mode and from those of full packs (2 and 1 against
    // 3 and 0), so a mixed-up mode or count shows in the expected trophies.
    int CountPacksWithScore(int, bool hard) const override { return hard ? 1 : 2; }
    int CountFullPacks(bool hard) const override { return hard ? 0 : 3; }
    bool AllPacksReachTarget(bool hard) const override { return !hard; }

    // The profile's rules: counters never below 0; money added also adds to the all-time counter.
    int GetProfileValue(const char* key) const override { return profile.GetInt(key); }
    void AddProfileValue(const char* key, int amount) override
    {
        // The all-time counter is raised first, so its change event fires before that of the money
        // itself.
        if (std::string(key) == "player_money")
            profile.SetInt("player_money_counter", profile.GetInt("player_money_counter") + amount);
        profile.SetInt(key, profile.GetInt(key) + amount);
    }
    // Stops at 0: taking 60 from 25 leaves 0. The all-time money counter is left alone, which is
    // why an undo does not lower it.
    void SubtractProfileValue(const char* key, int amount) override
    {
        const int v = profile.GetInt(key) - amount;
        profile.SetInt(key, v < 0 ? 0 : v);
    }
    void HandleCommand(const char* command) override { Log(std::string("command ") + command); }
    void PlaySound(const char* name) override { sounds.emplace_back(name); }

    // Hands over the log and leaves it empty, so each call returns only what was requested since
    // the previous one. Sounds, texts, trophies and finish entries are not touched.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    ZOR::gPlist profile;
    bool hasProfile = true;
    bool passedTutorial = true;
    bool hasRecord = true;
    bool scoreWindow = false;
    bool stepOutsideCheckpoint = false;
    int levelIndex = 0;
    int saves = 0;
    std::vector<int> progress;
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    std::vector<std::string> trophies;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> finish;
    // Filled by `ShowScoreWindow` when `scoreWindow` is on. The context has to be passed back to
    // the callback unchanged.
    void* pendingContext = nullptr;
    WindowHidden pendingHidden = nullptr;

private:
    void Log(const std::string& line) { log.push_back(line); }
    // Static because the profile takes a plain function. It passes each change on at once as a hub
    // event, so listeners have run by the time the setter returns.
    static void Changed(void* self, const char* key, ZOR::gPlist* dictionary)
    {
        static_cast<FakeGameplayHost*>(self)->m_hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, dictionary);
    }
    ZOR::gEventHub& m_hub;
};

// Owns one process with its host and documents. `Build` creates the process, `Open` or `OpenFile`
// starts a level, and the small helpers below trigger moves and read counters.
class GameplayTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        // Has to be in the profile before `Build`, which creates the slots. The tests that count
        // deals rely on a single slot.
        host.profile.SetInt("player_slots_amount", 1);
    }

    // Without a settings text it uses whatever `settings` holds, by default the text loaded in
    // `SetUp`. The process and the board read the settings first, then the layout is loaded, and
    // the slots are created last.
    void Build(int mode = gcDeck::kPairs, bool bowling = false, const char* settingsText = nullptr)
    {
        if (settingsText != nullptr)
        {
            // A failed ASSERT leaves only this helper, not the test that called it. The same goes
            // for the other helpers here.
            ASSERT_TRUE(settings.load_string(settingsText));
        }
        gcGameplayConfig config;
        config.mode = mode;
        config.bowling = bowling;
        // The new process is constructed before the assignment destroys the old one. Tests that
        // build in a loop reset `game` first, so that two processes never exist at the same time.
        game = std::make_unique<gcGameplay>(atlas, config, hub, &host, gcHUDServices(hub));
        game->LoadSettings(settings.document_element());
        game->GetBoard().LoadSettings(settings.document_element());
        game->GetBoard().GetPileSet().LoadLayout(settings.document_element().child("cards_deck"));
        game->GetBoard().GetPileSet().CreateSlots();
    }

    // Plays the opening flights out and then drops the sounds and requests they caused, so a test
    // sees only its own. Trophies, texts and finish entries are kept.
    void Open(const char* text = kLevel)
    {
        ASSERT_TRUE(level.load_string(text));
        ASSERT_TRUE(game->OpenLevelDocument(level));
        Land();
        host.sounds.clear();
        host.Take();
    }
    void OpenFile(const std::string& name)
    {
        // Level files come from the test data folder named at build time, and the process is
        // brought to the same settled state as after `Open`.
        const std::string path = std::string(ZOR_TEST_DATA_DIR) + "/levels/" + name;
        ASSERT_TRUE(level.load_file(path.c_str()));
        ASSERT_TRUE(game->OpenLevelDocument(level));
        Land();
        host.sounds.clear();
        host.Take();
    }

    void Land()
    {
        // Eighty frames of 0.1 s are 8 s, enough for the short flights used here. Queued events
        // are delivered after each frame, so what they start still has frames left to finish. The
        // multiplier's clock runs on meanwhile.
        for (int i = 0; i < 80; ++i)
        {
            game->Update();
            hub.FlushQueue();
        }
    }

    gcCard* Card(int id) { return game->GetBoard().GetDeck().FindCard(id); }
    void SetBonus(int id, bool bonus)
    {
        // The state is read as a copy and written back whole, so the other fields keep their
        // values.
        gcCardState state = Card(id)->GetState();
        state.bonus = bonus ? 1 : 0;
        Card(id)->SetState(state);
    }
    // The deck's choice of a pair, as its selection announces it.
    void Match(int a, int b)
    {
        // Fires the event directly, so the pair does not pass through selection and its checks.
        // The test itself has to name a sensible pair.
        hub.FireCardPair(ZOR::EVENT_PAIR_MATCHED, Card(a), Card(b));
        Land();
    }
    // Brings the multiplier to a chosen value without playing moves: for 3 it reports three
    // actions, then one tick brings the value up to date. The assertion stops a wrong start from
    // turning into a wrong score.
    void RaiseMultiplier(int wanted)
    {
        game->GetMultipler().Set(1, 5.0f, 0.0f);
        for (int i = 0; i < wanted; ++i)
            game->GetMultipler().OnAction();
        game->GetMultipler().Tick();
        ASSERT_EQ(game->GetMultipler().GetMultiplier(), wanted);
    }
    int Level(const char* key) { return game->GetLevelValues().GetInt(key); }
    int Profile(const char* key) { return host.profile.GetInt(key); }

    pugi::xml_document settings;
    pugi::xml_document level;
    FakeGameplayHost host{hub};
    // Declared last so that it is destroyed first, while the host and the documents still exist.
    // The hub belongs to the base class and outlives them all.
    std::unique_ptr<gcGameplay> game;
};

TEST_F(GameplayTest, ReadsTheSettings)
{
    Build();
    EXPECT_EQ(game->GetScoreSettings().GetInt("no_special"), 10);
    EXPECT_EQ(game->GetScoreSettings().GetInt("special_one"), 20);
    EXPECT_EQ(game->GetScoreSettings().GetInt("special_two"), 40);
    // No "shake_card": the defaults; a present element with attributes missing gives 0 each.
    EXPECT_FLOAT_EQ(game->GetShakeParams().shift, 3.0f);
    EXPECT_FLOAT_EQ(game->GetShakeParams().speed, 100.0f);
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string(R"(<s><gameprocess><shake_card shift="2"/></gameprocess></s>)"));
    // Loading again on the same process replaces the earlier values: speed falls from its default
    // 100 to 0.
    game->LoadSettings(other.document_element());
    EXPECT_FLOAT_EQ(game->GetShakeParams().shift, 2.0f);
    EXPECT_FLOAT_EQ(game->GetShakeParams().speed, 0.0f);
    EXPECT_FLOAT_EQ(game->GetShakeParams().damping, 0.0f);
}

TEST_F(GameplayTest, OpeningALevelPreparesTheLevelValues)
{
    Build();
    host.profile.SetInt("player_money", 70);
    // The index counts from 0 and the shown frame from 1, hence "Frame 5" below.
    host.levelIndex = 4;
    std::vector<std::string> changed;
    struct Spy : ZOR::gListener
    {
        std::vector<std::string>* out = nullptr;
        void On(const char* key, ZOR::gPlist*) { out->push_back(key); }
    } spy;
    spy.out = &changed;
    spy.Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &Spy::On>(&spy);
    // Added before the level is opened, because the announcements under test are made during the
    // opening.
    hub.AddListener(&spy);
    Open();
    EXPECT_EQ(game->GetLevelValues().GetString("name_level"), "Frame 5");
    EXPECT_EQ(game->GetLevelValues().GetString("name_pack"), "First pack");
    // The money held at the opening is kept as the starting score, while the earned score begins
    // at 0.
    EXPECT_EQ(Level("score_start"), 70);
    EXPECT_EQ(Level("score_earned"), 0);
    EXPECT_EQ(Level("actions"), 0);
    EXPECT_EQ(Level("multipler_value"), 1);
    // The profile's counters announced in their order after the level's own values.
    const std::vector<std::string> counters = {"player_joker_amount", "player_shuffle_amount",
                                               "player_slots_amount", "player_money", "player_undo_amount"};
    // Looks for the five keys as one unbroken run in this order. Other announcements may come
    // before or after it.
    auto at = std::search(changed.begin(), changed.end(), counters.begin(), counters.end());
    EXPECT_NE(at, changed.end());
    EXPECT_TRUE(game->IsLevelOpen());
}

// Points by the special cards of the pair times the multiplier before the move, into the
// level's score, the money and (by the profile's rule) the all-time counter; the undo takes
// the points back from the score and the money (never below 0), not from the counter.
TEST_F(GameplayTest, ScoringTableAndUndoThroughTheProcess)
{
    struct Case
    {
        int a, b, multiplier, points, moneyBeforeUndo, moneyAfterUndo;
    };
    // Points are the score for the pair times the multiplier: 10 x 1, 20 x 3 = 60 and 40 x 2 = 80.
    // Only the last row lowers the money before the undo, so that 25 - 60 has to stop at 0.
    const Case cases[] = {
        {3, 4, 1, 10, 10, 0},  // no special card
        {1, 2, 3, 60, 60, 0},  // one special card, multiplier 3
        {5, 6, 2, 80, 80, 0},  // two special cards
        {1, 2, 3, 60, 25, 0},  // money spent since: the undo stops at 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b) + " x" + std::to_string(c.multiplier));
        // Starts each round with an empty profile, so money and counters of the round before
        // cannot leak in. The slot count must be set again before `Build`.
        host.profile = ZOR::gPlist();
        host.profile.SetInt("player_slots_amount", 1);
        host.profile.SetInt("player_undo_amount", 1);
        Build();
        Open();
        RaiseMultiplier(c.multiplier);
        const int saves = host.saves;
        Match(c.a, c.b);
        EXPECT_EQ(Level("score_earned"), c.points);
        EXPECT_EQ(Profile("player_money"), c.points);
        EXPECT_EQ(Profile("player_money_counter"), c.points);
        EXPECT_EQ(Level("actions"), 1);
        EXPECT_GT(host.saves, saves);
        // One move leaves one record, and the undo takes its points from there. After the undo the
        // list has to be empty again.
        ASSERT_EQ(game->GetScoreRecords().size(), 1u);
        EXPECT_EQ(game->GetScoreRecords().back().points, c.points);
        EXPECT_TRUE(Card(c.a)->GetState().removed);
        EXPECT_NE(std::find(host.sounds.begin(), host.sounds.end(), "card_match"), host.sounds.end());

        // Sets the money as if some had been spent since the move. In the first three rows this
        // changes nothing.
        host.profile.SetInt("player_money", c.moneyBeforeUndo);
        game->DoAction("level_undo");
        Land();
        EXPECT_FALSE(Card(c.a)->GetState().removed);
        EXPECT_EQ(Level("score_earned"), 0);
        EXPECT_EQ(Profile("player_money"), c.moneyAfterUndo);
        // The all-time counter keeps the points although score and money gave them back.
        EXPECT_EQ(Profile("player_money_counter"), c.points);
        EXPECT_EQ(Level("actions"), 0);
        EXPECT_EQ(Profile("player_undo_amount"), 0);
        EXPECT_EQ(Profile("player_undo_counter"), 1);
        EXPECT_TRUE(game->GetScoreRecords().empty());
        // Ends this process before the next round builds its own.
        game.reset();
    }
}

TEST_F(GameplayTest, UndoCostsNothingWhenItCannotRun)
{
    Build();
    Open();
    // No undo left.
    Match(3, 4);
    game->DoAction("level_undo");
    Land();
    EXPECT_TRUE(Card(3)->GetState().removed);
    // Cards flying.
    host.profile.SetInt("player_undo_amount", 2);
    // Fired directly instead of through `Match`, which would play the flights out and leave
    // nothing flying.
    hub.FireCardPair(ZOR::EVENT_PAIR_MATCHED, Card(1), Card(2));
    ASSERT_TRUE(game->GetBoard().IsFlying());
    game->DoAction("level_undo");
    EXPECT_EQ(Profile("player_undo_amount"), 2);
    Land();
    // Nothing to undo.
    game->DoAction("level_undo");
    Land();
    game->DoAction("level_undo");
    Land();
    // Both undos ran, one for each of the two moves, so the 2 went down to 0.
    EXPECT_EQ(Profile("player_undo_amount"), 0);
    host.profile.SetInt("player_undo_amount", 1);
    game->DoAction("level_undo");
    // With the history empty the undo is refused and its price is kept. The undo counter stays at
    // 2 because it counts only undos that took place.
    EXPECT_EQ(Profile("player_undo_amount"), 1);
    EXPECT_EQ(Profile("player_undo_counter"), 2);
}

// A move adds 100 s, the first step is 100 s: the second move raises the multiplier on the
// next frame (each Match plays the flights out, some 8 s).
constexpr const char* kSlowSettings = R"(<settings><gameprocess>
  <multipler time_reduction="100" time_decrease="0" action_to_multipler="1"/>
  <score no_special="10" special_one="20" special_two="40"/>
  </gameprocess></settings>)";

TEST_F(GameplayTest, MultiplierRisesWithMovesAndPlaysItsSound)
{
    Build(gcDeck::kPairs, false, kSlowSettings);
    Open();
    Match(3, 4);
    // After one move the time gained equals the first step, which is not enough to raise the
    // multiplier.
    EXPECT_EQ(Level("multipler_value"), 1);
    Match(1, 2);
    // The rise comes on a frame after the move, so this pair itself still scored at 1.
    EXPECT_EQ(Level("multipler_value"), 2);
    EXPECT_NE(std::find(host.sounds.begin(), host.sounds.end(), "multiplier"), host.sounds.end());
    // The third move scores at the raised multiplier.
    Match(5, 6);
    // Two special cards at the raised multiplier: 40 x 2 = 80.
    EXPECT_EQ(game->GetScoreRecords().back().points, 80);
}

TEST_F(GameplayTest, BonusCardsPayACounterAndTheUndoTakesItBack)
{
    Build();
    Open();
    host.profile.SetInt("player_undo_amount", 1);
    // Both cards of the pair carry a bonus, to show that the award goes by move and not by card.
    // The settings hold a single bonus with probability 1, so the draw is certain.
    SetBonus(3, true);
    SetBonus(4, true);
    Match(3, 4);
    // Two bonus cards in one pair: one bonus.
    EXPECT_EQ(Profile("player_shuffle_amount"), 1);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], L"+1 shuffle");
    // The record keeps the type of the bonus beside the points, which tells the undo which counter
    // to lower.
    EXPECT_EQ(game->GetScoreRecords().back().bonusType, "player_shuffle_amount");
    game->DoAction("level_undo");
    Land();
    EXPECT_EQ(Profile("player_shuffle_amount"), 0);
}

TEST_F(GameplayTest, GoalBonusOnlyForAPlayerPastTheTutorial)
{
    Build(gcDeck::kPairs, false, R"(<settings><gameprocess>
      <score no_special="10" special_one="20" special_two="40"/>
      <bonuses>
        <bonus type="remove_special" probability="0.9" value="0" text="x"/>
        <bonus type="player_joker_amount" probability="0.1" value="2" text="joker %d"/>
      </bonuses></gameprocess></settings>)");
    Open();
    // Until the tutorial is passed the goal bonus must stay out of the draw, although it has nine
    // tenths of the probability.
    host.passedTutorial = false;
    // The second seeds the draw. Forty seeds all giving the rare type could hardly be luck, and
    // each pays 2 jokers, hence 80.
    for (std::uint32_t second = 0; second < 40; ++second)
        ASSERT_EQ(game->AwardBonusAt(1700000000u + second), "player_joker_amount") << second;
    EXPECT_EQ(Profile("player_joker_amount"), 80);

    // Past the tutorial a goal draw removes the special cards and shows no text.
    host.passedTutorial = true;
    host.texts.clear();
    std::uint32_t second = 1700000000u;
    std::string type;
    // Searches for a second on which the table draws the goal bonus, using a separate table. If
    // none of the hundred seconds did, the check after the loop would fail.
    for (; second < 1700000100u; ++second)
    {
        ZOR::ZCRandomTypeTable probe;
        pugi::xml_document doc;
        // Must list the same types and probabilities in the same order as the settings above, or
        // the same second could draw another type there.
        doc.load_string(R"(<b><bonus type="remove_special" probability="0.9"/><bonus type="player_joker_amount" probability="0.1"/></b>)");
        probe.Load(doc.document_element());
        if (probe.Pick(second) == "remove_special")
            break;
    }
    EXPECT_EQ(game->AwardBonusAt(second), "remove_special");
    EXPECT_TRUE(host.texts.empty());
    Land();
    // The ordinary cards 2, 3 and 4 were never matched, yet the board counts as cleared: only the
    // special cards 1, 5 and 6 decide that.
    EXPECT_TRUE(game->GetBoard().IsCleared());
}

TEST_F(GameplayTest, BonusBarPaysIntoTheMoney)
{
    Build();
    Open();
    hub.FireUInt(ZOR::EVENT_BONUS_EARNED, 15);
    EXPECT_EQ(Profile("player_money"), 15);
    // Without a profile there is nowhere to pay to, so the event must pass without effect. The
    // check reads the fake's dictionary directly.
    host.hasProfile = false;
    hub.FireUInt(ZOR::EVENT_BONUS_EARNED, 15);
    EXPECT_EQ(Profile("player_money"), 15);
}

TEST_F(GameplayTest, PausedLevelTakesNoPressButStillHovers)
{
    Build();
    Open();
    gcCard* card = Card(3);
    MoveCursor(card->GetTransform().position.x, card->GetTransform().position.y);
    game->DoAction("level_pause");
    // The gate is a count. Pausing raises it by one and resuming has to take that one back before
    // presses work again.
    EXPECT_EQ(game->GetInputBlockCount(), 1);
    EXPECT_EQ(host.Take(), std::vector<std::string>{"tutorial block"});
    // Moves pass the gate and presses do not: the card is hovered, but the press after it selects
    // nothing.
    game->OnMouseMove();
    EXPECT_TRUE(card->GetState().hovered);
    game->OnMouseDown(1);
    EXPECT_EQ(game->GetBoard().GetDeck().GetSelected(), nullptr);
    game->DoAction("level_resume");
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"close gameplay_pause", "tutorial unblock"}));
    // The cursor has not moved since the pause, so the same press now selects the card under it.
    game->OnMouseDown(1);
    EXPECT_EQ(game->GetBoard().GetDeck().GetSelected(), card);
}

TEST_F(GameplayTest, RestartClearsHistoryAndMultiplierButKeepsTheCounts)
{
    Build(gcDeck::kPairs, false, kSlowSettings);
    Open();
    Match(3, 4);
    Match(1, 2);
    EXPECT_EQ(game->GetMultipler().GetMultiplier(), 2);
    game->DoAction("level_restart");
    Land();
    EXPECT_TRUE(game->GetHistory().IsEmpty());
    EXPECT_EQ(game->GetMultipler().GetMultiplier(), 1);
    // 10 for the plain pair and 20 for the pair with one special card, both scored at multiplier
    // 1. The restart keeps this sum and the two actions.
    EXPECT_EQ(Level("score_earned"), 30);
    EXPECT_EQ(Level("multipler_value"), 1);
    EXPECT_EQ(Level("actions"), 2);
    EXPECT_FALSE(Card(3)->GetState().removed);
}

TEST_F(GameplayTest, HintShakesOneBoardCardForASlotMatch)
{
    Build();
    Open();
    // The stock deals the deck's next values; give the slot's top card an ace after the deal.
    game->DoAction("level_take_from_add_deck");
    Land();
    gcCard* top = game->GetBoard().GetPileSet().GetFirstSlotCard();
    ASSERT_NE(top, nullptr);
    // Value 0 is an ace, and the board has aces open, so a match for the slot card is certain to
    // exist.
    game->GetBoard().GetDeck().SetCardValue(top, 0);
    gcCard* match = game->GetBoard().FindMatchFor(top);
    ASSERT_NE(match, nullptr);
    // One number per card, x plus y, is enough to notice a shift from its resting place.
    std::vector<float> before;
    for (int id = 1; id <= 6; ++id)
        before.push_back(Card(id)->GetTransform().position.x + Card(id)->GetTransform().position.y);
    // This event asks for the hint. It is fired by hand because the value was changed after the
    // real deal.
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    int moved = 0;
    bool matchMoved = false;
    // Two frames catch the card in mid-shake; `Land` would run on long enough for it to come to
    // rest.
    for (int i = 0; i < 2; ++i)
        game->Update();
    // Exact comparison works here, since a card that was not touched keeps the very same numbers.
    for (int id = 1; id <= 6; ++id)
        if (Card(id)->GetTransform().position.x + Card(id)->GetTransform().position.y != before[static_cast<std::size_t>(id - 1)])
        {
            ++moved;
            matchMoved = matchMoved || Card(id) == match;
        }
    EXPECT_TRUE(matchMoved);
    EXPECT_EQ(moved, 1);
}

// Actions.

TEST_F(GameplayTest, OpenActionNeedsExactlyOneWindowName)
{
    Build();
    Open();
    struct Case
    {
        const char* text;
        std::vector<std::string> expected;
    };
    // Only a name alone after the verb opens a window. A missing name, an extra word or an unknown
    // action leaves the log empty, so nothing is opened by half-read text.
    const Case cases[] = {
        {"level_open shop", {"open shop"}},
        {"level_open", {}},
        {"level_open shop extra", {}},
        {"level_unknown", {}},
    };
    for (const Case& c : cases)
    {
        game->DoAction(c.text);
        EXPECT_EQ(host.Take(), c.expected) << c.text;
    }
}

TEST_F(GameplayTest, JokerArmedTurnsTheNextSelectedCardIntoAJoker)
{
    Build();
    Open();
    game->DoAction("level_use_joker");
    EXPECT_FALSE(game->IsJokerArmed()); // none left
    host.profile.SetInt("player_joker_amount", 1);
    game->DoAction("level_use_joker");
    EXPECT_TRUE(game->IsJokerArmed());
    EXPECT_EQ(Level("joker_armed"), 1) << "the heads-up display's joker button shows it";
    EXPECT_NE(std::find(host.sounds.begin(), host.sounds.end(), "joker_click"), host.sounds.end());
    // A second press takes it back: the next card chosen is an ordinary choice.
    game->DoAction("level_use_joker");
    EXPECT_FALSE(game->IsJokerArmed());
    EXPECT_EQ(Level("joker_armed"), 0);
    // After disarming, the selection changes no card and costs nothing. The joker is paid for when
    // a card turns into one, not when the button is pressed.
    hub.FireCard(ZOR::EVENT_CARD_SELECTED, Card(2));
    EXPECT_FALSE(Card(2)->GetState().joker);
    EXPECT_EQ(Profile("player_joker_amount"), 1);

    game->DoAction("level_use_joker");
    hub.FireCard(ZOR::EVENT_CARD_SELECTED, Card(3));
    EXPECT_FALSE(game->IsJokerArmed());
    EXPECT_EQ(Level("joker_armed"), 0);
    EXPECT_TRUE(Card(3)->GetState().joker);
    EXPECT_EQ(Profile("player_joker_amount"), 0);
    // Three presses and two selections make one action, because only the card that became a joker
    // counts.
    EXPECT_EQ(Level("actions"), 1);
}

TEST_F(GameplayTest, ShuffleAndStockActionsRunAsCommands)
{
    Build();
    Open();
    host.profile.SetInt("player_shuffle_amount", 1);
    game->DoAction("level_use_shuffle");
    Land();
    EXPECT_EQ(Profile("player_shuffle_amount"), 0);
    game->DoAction("level_take_from_add_deck");
    Land();
    // The level starts with two stock cards and one was dealt. The shuffle left the stock count
    // alone.
    EXPECT_EQ(game->GetBoard().GetPileSet().GetStock().GetCount(), 1u);
    EXPECT_EQ(Level("actions"), 2);
}

TEST_F(GameplayTest, BlockAndUnblockInput)
{
    Build();
    Open();
    game->DoAction("level_block_input");
    gcCard* card = Card(3);
    MoveCursor(card->GetTransform().position.x, card->GetTransform().position.y);
    game->OnMouseMove();
    game->OnMouseDown(1);
    EXPECT_EQ(game->GetBoard().GetDeck().GetSelected(), nullptr);
    game->DoAction("level_take_from_add_deck"); // the command deals whatever the stock's flag
    Land();
    game->DoAction("level_unblock_input");
    // The cursor stays where it was, so the press works again without another mouse move.
    game->OnMouseDown(1);
    EXPECT_EQ(game->GetBoard().GetDeck().GetSelected(), card);
}

TEST_F(GameplayTest, NextLevelOnTheLastLevelReturnsToTheList)
{
    Build();
    host.levelIndex = 9;
    Open();
    game->DoAction("level_next_level");
    Land();
    // Index 9 is the last of ten levels, so the list of levels opens and no start is requested.
    // The whole log is compared, so an extra request would fail too.
    EXPECT_EQ(host.Take(), std::vector<std::string>{"open levels"});
    EXPECT_FALSE(game->IsLevelOpen());

    // The same process opens another level after closing one. From index 3 the next start is 4.
    host.levelIndex = 3;
    Open();
    game->DoAction("level_next_level");
    Land();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"close gameplay_pause", "tutorial unblock", "start 4"}));
}

TEST_F(GameplayTest, LeavingForTheTitle)
{
    Build();
    Open();
    host.stepOutsideCheckpoint = true;
    game->DoAction("level_close_main_menu");
    Land();
    // The list fixes the order as well: the pause window closes and the tutorial is released
    // first, the tutorial goes back to its checkpoint before the title is asked for, and the
    // advertisement comes last.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"close gameplay_pause", "tutorial unblock",
                                                     "tutorial checkpoint", "tutorial checkpoint", "title",
                                                     "ad LevelGameToMainMenu"}));
    EXPECT_FALSE(game->IsLevelOpen());
    EXPECT_FALSE(game->GetBoard().IsActive());
}

TEST_F(GameplayTest, LeavingATutorialLevelGivesBackJokersAndShuffles)
{
    Build();
    Open();
    // Switched off only after the opening, so the level opens as for an experienced player and
    // only its later handling follows the tutorial's rules.
    host.passedTutorial = false;
    host.profile.SetInt("player_joker_amount", 2);
    host.profile.SetInt("player_shuffle_amount", 1);
    game->DoAction("level_use_joker");
    hub.FireCard(ZOR::EVENT_CARD_SELECTED, Card(3));
    game->DoAction("level_use_joker");
    hub.FireCard(ZOR::EVENT_CARD_SELECTED, Card(5));
    ASSERT_EQ(Profile("player_joker_amount"), 0);
    game->DoAction("level_use_shuffle");
    Land();
    // The shuffle dealt over both jokers and gave them back; leaving must not give them twice.
    ASSERT_EQ(Profile("player_joker_amount"), 2);
    ASSERT_EQ(Profile("player_shuffle_amount"), 0);
    game->DoAction("level_use_joker");
    hub.FireCard(ZOR::EVENT_CARD_SELECTED, Card(4));
    ASSERT_EQ(Profile("player_joker_amount"), 1);
    game->DoAction("level_close_levels");
    Land();
    // One joker was in play when the level was left, so 1 goes back to 2. Counting the two that
    // the shuffle had already returned would give 4.
    EXPECT_EQ(Profile("player_joker_amount"), 2);
    // The used shuffle is returned as well, from 0 to 1. The undo counter, which this test never
    // sets, reads 1 after leaving.
    EXPECT_EQ(Profile("player_shuffle_amount"), 1);
    EXPECT_EQ(Profile("player_undo_amount"), 1);
    EXPECT_FALSE(game->IsLevelOpen());
}

TEST_F(GameplayTest, TutorialStepRestrictsTheBoard)
{
    Build();
    Open();
    // Deals a card first, because the step later changes the card lying on the slot.
    game->DoAction("level_take_from_add_deck");
    Land();
    gcCard* slot = game->GetBoard().GetPileSet().GetFirstSlotCard();
    ASSERT_NE(slot, nullptr);
    // Steps 0..2 restrict nothing.
    game->ApplyTutorialStep(2, {"card_3"});
    EXPECT_TRUE(game->GetBoard().GetDeck().OnCardClicked(Card(1)));
    // Card 1 is still selected from the click before. Left so, the next click would be taken as
    // the second card of a pair.
    game->GetBoard().GetDeck().ClearSelection();

    pugi::xml_document stepXml;
    ASSERT_TRUE(stepXml.load_string(R"(<step open="x"><enabled_elements>
      <e name="card_3"/><e name="card_-1"/><e name="HUD_joker"/></enabled_elements></step>)"));
    // Number 3 is the first step that restricts the board. The same kind of list under step 2
    // changed nothing above.
    ZOR::ZCTutorialStep step(3, stepXml.document_element(), nullptr);
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, &step);
    // The step gives the slot card the value of card 3, the board card it allows.
    EXPECT_EQ(slot->GetState().value, Card(3)->GetState().value);
    // Only the allowed cards may be selected; the stock stays busy.
    EXPECT_FALSE(game->GetBoard().GetDeck().OnCardClicked(Card(1)));
    EXPECT_TRUE(game->GetBoard().GetDeck().OnCardClicked(Card(3)));
    EXPECT_TRUE(game->GetBoard().GetPileSet().IsBusy());
    // The end of a step needs no step object. It lifts the restriction and frees the stock.
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_END, nullptr);
    EXPECT_FALSE(game->GetBoard().GetPileSet().IsBusy());
}

// Level end.

TEST_F(GameplayTest, FrameContinuationTable)
{
    struct Case
    {
        int frame;
        std::vector<int> balls;
        bool more;
    };
    // Before frame 10 a second ball follows only a first one below 10. In frame 10 a strike or a
    // spare (4 + 6) earns further balls up to three, while 4 + 3 ends the frame after two.
    const Case cases[] = {
        {3, {}, true},         {3, {4}, true},         {3, {10}, false}, // strike
        {3, {4, 6}, false},    {3, {4, 3}, false},                       // spare, open frame
        {10, {10}, true},      {10, {10, 3}, true},    {10, {4, 6}, true},
        {10, {4, 3}, false},   {10, {10, 10, 10}, false}, {10, {4, 6, 5}, false},
    };
    for (const Case& c : cases)
    {
        std::ostringstream name;
        name << "frame " << c.frame << " balls";
        for (const int b : c.balls)
            name << " " << b;
        // The rule needs no running game, so the table is checked before a process is built.
        // Outside bowling no frame goes on, whatever the balls.
        EXPECT_EQ(gcGameplay::FrameWantsBall(c.frame, c.balls), c.more) << name.str();
    }
    Build(gcDeck::kPairs, false);
    EXPECT_FALSE(game->IsFrameContinuing());
}

TEST_F(GameplayTest, PassesEndTheLevelWithTheResultStored)
{
    Build();
    OpenFile("pairs_stock.xml");
    host.progress = {1};
    // A streak is set beforehand so that its fall to 0 on a lost level can be seen.
    host.profile.SetInt("player_strike_counter", 4);
    // Five stock cards on one slot: five deals, then the empty stock starts pass 2.
    for (int i = 0; i < 5; ++i)
    {
        game->DoAction("level_take_from_add_deck");
        Land();
    }
    host.Take();
    game->DoAction("level_take_from_add_deck");
    Land();
    // The first pass ends with result 2 and no card removed, and the play goes on without
    // leaderboards or a finish panel.
    EXPECT_EQ(host.Take(), std::vector<std::string>{"score 2 0"});
    // Five deals use up the stock of the second pass, and the sixth finds it empty with no pass
    // left.
    for (int i = 0; i < 6; ++i)
    {
        game->DoAction("level_take_from_add_deck");
        Land();
    }
    // No pass left: the level ends lost, which opens no level.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"leaderboards", "score 2 0"}));
    EXPECT_EQ(Profile("player_strike_counter"), 0);
    EXPECT_EQ(host.progress, std::vector<int>{1}); // 0 + 0 is not better than 1
    ASSERT_EQ(host.finish.size(), 1u);
    // Compares only the beginning, up to the opening bracket, so the score texts after it are left
    // open.
    EXPECT_EQ(host.finish[0].substr(0, 10), L"2 0 lost [");
}

// In bowling every frame is played in turn: a frame that the stock ends still moves on.
TEST_F(GameplayTest, ABowlingFrameEndedByTheStockOpensTheNextFrame)
{
    Build(gcDeck::kPairs, true);
    OpenFile("pairs_stock.xml");
    // Stops as soon as the finish panel appears. The limit of 40 only keeps a frame that never
    // ends from looping for ever; two balls of five deals and one empty take each need 12.
    for (int deal = 0; deal < 40 && host.finish.empty(); ++deal)
    {
        game->DoAction("level_take_from_add_deck");
        Land();
    }
    ASSERT_EQ(host.finish.size(), 1u);
    EXPECT_EQ(host.finish[0].find(L"lost"), std::wstring::npos);
    const std::vector<std::string> log = host.Take();
    // The log also holds the score windows of the balls, so the request is searched for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(log.begin(), log.end(), "advance"), log.end());
}

TEST_F(GameplayTest, ClearedLevelIsAStrikeAndTheBetterResultIsKept)
{
    Build();
    // The stored balls add up to 2. Clearing the three special cards in one ball gives 3, which is
    // better and replaces them.
    host.progress = {1, 1};
    host.profile.SetInt("player_strike_counter", 2);
    host.profile.SetInt("player_strike_counter_max", 2);
    Open();
    Match(1, 2);
    // This pair removes the last special cards. Cards 3 and 4 are still on the board when the
    // level ends.
    Match(5, 6);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"advance", "leaderboards", "score 0 3"}));
    EXPECT_EQ(Profile("player_strike_counter"), 3);
    EXPECT_EQ(Profile("player_strike_counter_max"), 3);
    EXPECT_EQ(host.progress, std::vector<int>{3});
    ASSERT_EQ(host.finish.size(), 1u);
    // The best score already reads 3/3 although the record held a total of 2, so the result is
    // stored before the panel is shown.
    EXPECT_EQ(host.finish[0], L"0 3 [3/3] [3/3]");
    // The first trophy follows the changed streak, while the pack and level trophies carry the
    // host's answers, 3 full packs and 1 for yes. Other checks may be in the list too.
    EXPECT_NE(std::find(host.trophies.begin(), host.trophies.end(), "trophy_scores_max_01=3"), host.trophies.end());
    EXPECT_NE(std::find(host.trophies.begin(), host.trophies.end(), "trophy_packs_max_normalmode_02=3"),
              host.trophies.end());
    EXPECT_NE(std::find(host.trophies.begin(), host.trophies.end(), "trophy_levels_all_normalmode=1"),
              host.trophies.end());
}

TEST_F(GameplayTest, EqualTotalReplacesTheStoredBallsOnlyWithFewerBalls)
{
    struct Case
    {
        std::vector<int> stored;
        std::vector<int> expected;
    };
    // The level is played to {3} each time. {1, 2} has the same total in more balls and is
    // replaced, {4} is better and stays, and an empty record takes the new result.
    const Case cases[] = {{{1, 2}, {3}}, {{3}, {3}}, {{4}, {4}}, {{}, {3}}};
    for (const Case& c : cases)
    {
        Build();
        host.progress = c.stored;
        Open();
        Match(1, 2);
        Match(5, 6);
        EXPECT_EQ(host.progress, c.expected);
        game.reset();
    }
}

TEST_F(GameplayTest, FinishPanelWaitsForTheScoreWindow)
{
    Build();
    host.scoreWindow = true;
    Open();
    Match(1, 2);
    Match(5, 6);
    // The level is over, but the host said that a score window is showing, so the panel must not
    // cover it yet.
    EXPECT_TRUE(host.finish.empty());
    ASSERT_NE(host.pendingHidden, nullptr);
    // Plays the part of the window being closed. The panel is opened from this call and nowhere
    // else.
    host.pendingHidden(host.pendingContext);
    EXPECT_EQ(host.finish.size(), 1u);
}

// Bowling: frame 3 with three special cards; clearing them with the first ball sets the pins
// up anew for a second ball instead of ending the frame.
TEST_F(GameplayTest, BowlingFrameGoesOnAfterAFirstBallWithFewPins)
{
    Build(gcDeck::kPairs, true);
    // Index 2 is frame 3. It matters because frame 10 follows other rules for a further ball.
    host.levelIndex = 2;
    Open();
    Match(1, 2);
    Match(5, 6);
    // No "advance" and no "leaderboards": those belong to the end of a frame, and with 3 pins
    // after one ball a second ball is due.
    EXPECT_EQ(host.Take(), std::vector<std::string>{"score 0 3"});
    EXPECT_EQ(game->GetBoard().GetBalls(), std::vector<int>{3});
    EXPECT_TRUE(host.finish.empty());
}

// Five pairs whose values differ by 13, so each odd card matches the next one. All ten cards are
// special, and the empty stock means that one ball has to clear them.
constexpr const char* kTenPins = R"(<level levelNumber="1" numberOfCardsInStockPile="0" numberOfReservePiles="1">
  <card id="1" x="100" y="100" assignedValue="0" isSpecial="1"/><card id="2" x="150" y="100" assignedValue="13" isSpecial="1"/>
  <card id="3" x="200" y="100" assignedValue="1" isSpecial="1"/><card id="4" x="250" y="100" assignedValue="14" isSpecial="1"/>
  <card id="5" x="300" y="100" assignedValue="2" isSpecial="1"/><card id="6" x="350" y="100" assignedValue="15" isSpecial="1"/>
  <card id="7" x="400" y="100" assignedValue="3" isSpecial="1"/><card id="8" x="450" y="100" assignedValue="16" isSpecial="1"/>
  <card id="9" x="500" y="100" assignedValue="4" isSpecial="1"/><card id="10" x="550" y="100" assignedValue="17" isSpecial="1"/>
</level>)";

TEST_F(GameplayTest, BowlingStrikeEndsTheFrameAndRaisesTheStreak)
{
    Build(gcDeck::kPairs, true);
    host.levelIndex = 2;
    host.progress = {};
    Open(kTenPins);
    // Takes the pairs 1-2, 3-4 and so on up to 9-10. The fifth pair brings the ball to 10 and ends
    // the frame.
    for (int id = 1; id < 10; id += 2)
        Match(id, id + 1);
    EXPECT_EQ(game->GetBoard().GetBalls(), std::vector<int>{10});
    EXPECT_EQ(Profile("player_strike_counter"), 1);
    EXPECT_EQ(host.progress, std::vector<int>{10});
    ASSERT_EQ(host.finish.size(), 1u);
    EXPECT_EQ(host.finish[0].substr(0, 5), L"0 10 ");
}

TEST_F(GameplayTest, TrophiesFollowTheChangedCounter)
{
    Build();
    struct Case
    {
        const char* key;
        std::vector<std::string> trophies;
    };
    // Each counter has its own trophies. The all-time money counter has none, and the key with a
    // trailing space shows that names must match exactly.
    const Case cases[] = {
        {"player_joker_counter", {"trophy_joker_01=7", "trophy_joker_02=7", "trophy_joker_03=7"}},
        {"player_shuffle_counter", {"trophy_reshuffle_01=7", "trophy_reshuffle_02=7", "trophy_reshuffle_03=7"}},
        {"player_slots_amount", {"trophy_slots=7"}},
        {"player_strike_counter_max", {"trophy_scores_max_01=7", "trophy_scores_max_02=7", "trophy_scores_max_03=7"}},
        {"player_money", {"trophy_scores_01=7", "trophy_scores_02=7", "trophy_scores_03=7"}},
        {"player_undo_bought", {"trophy_mulligan=7"}},
        {"player_money_counter", {}},
        {"player_money ", {}},
    };
    for (const Case& c : cases)
    {
        // Written straight into the entries instead of through `SetInt`, so the event fired below
        // is the one that is tested.
        host.profile.Entries()[c.key] = ZOR::gAny(7);
        host.trophies.clear();
        // The value comes from the profile, not from the dictionary of the event.
        ZOR::gPlist other;
        // The dictionary sent along is empty. Had the value been read from it, the checks would
        // not show 7.
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, c.key, &other);
        EXPECT_EQ(host.trophies, c.trophies) << c.key;
    }
}

// The full pass the game controller runs after a profile change: every counter's trophies with
// that counter's value, then the pack trophies with the host's counts, each trophy once.
TEST_F(GameplayTest, FullTrophyPassChecksEveryRuleWithItsOwnValue)
{
    // Every counter gets a different value, so a trophy checked against the wrong one is noticed.
    // No process is built here, so the changes themselves start no checks.
    const std::pair<const char*, int> counters[] = {
        {"player_joker_counter", 1},      {"player_shuffle_counter", 2}, {"player_slots_amount", 3},
        {"player_strike_counter_max", 4}, {"player_money", 5},           {"player_undo_bought", 6}};
    for (const auto& [key, value] : counters)
        host.profile.SetInt(key, value);
    // The host writes each check down as "name=value".
    ForEachTrophyRule(host, [this](const char* trophy, const ZOR::TrophyValue& value) {
        host.CheckTrophy(trophy, value);
    });
    // The whole list is compared, which also catches a missing, repeated or misplaced check. The
    // pack entries show the host's fixed counts, and the last two its yes and no as 1 and 0.
    const std::vector<std::string> expected = {
        "trophy_joker_01=1", "trophy_joker_02=1", "trophy_joker_03=1",
        "trophy_reshuffle_01=2", "trophy_reshuffle_02=2", "trophy_reshuffle_03=2",
        "trophy_slots=3",
        "trophy_scores_max_01=4", "trophy_scores_max_02=4", "trophy_scores_max_03=4",
        "trophy_scores_01=5", "trophy_scores_02=5", "trophy_scores_03=5",
        "trophy_mulligan=6",
        "trophy_packs_normalmode_01=2", "trophy_packs_normalmode_02=2", "trophy_packs_normalmode_03=2",
        "trophy_packs_hardmode_01=1", "trophy_packs_hardmode_02=1", "trophy_packs_hardmode_03=1",
        "trophy_packs_max_normalmode_01=3", "trophy_packs_max_normalmode_02=3",
        "trophy_packs_max_normalmode_03=3",
        "trophy_packs_max_hardmode_01=0", "trophy_packs_max_hardmode_02=0", "trophy_packs_max_hardmode_03=0",
        "trophy_levels_all_normalmode=1", "trophy_levels_all_hardmode=0"};
    EXPECT_EQ(host.trophies, expected);
}

} // namespace
} // namespace playtest

namespace playtest
{
namespace
{

// The game's own settings file: the scores rise with the goal cards, every bonus has a text,
// the counter bonuses are the profile's, and a level plays on the layout it gives.
TEST_F(GameplayTest, ContentSettingsFileDrivesALevel)
{
    const std::string path =
        std::string(ZOR_TEST_DATA_DIR) + "/../../content/Resources/data/share/main/other/gameplay_settings.xml";
    pugi::xml_document file;
    ASSERT_TRUE(file.load_file(path.c_str())) << path;
    // Copies the document, so `file` stays usable for the loop below. `Build` then takes these
    // settings in place of the default text.
    settings.reset(file);
    Build();
    const ZOR::gPlist& score = game->GetScoreSettings();
    // Compares the scores with each other and not with fixed numbers, so they can be tuned freely
    // while their order holds.
    EXPECT_LT(0, score.GetInt("no_special"));
    EXPECT_LT(score.GetInt("no_special"), score.GetInt("special_one"));
    EXPECT_LT(score.GetInt("special_one"), score.GetInt("special_two"));
    for (const pugi::xml_node bonus : file.document_element().child("gameprocess").child("bonuses").children())
        EXPECT_STRNE(bonus.attribute("text").as_string(), "") << bonus.attribute("type").as_string();
    Open();
    Match(1, 2);
    // Card 1 is special and card 2 is not, and the multiplier still stands at 1, so the score is
    // the bare setting.
    EXPECT_EQ(Level("score_earned"), score.GetInt("special_one"));
    game->DoAction("level_take_from_add_deck");
    Land();
    EXPECT_NE(game->GetBoard().GetPileSet().GetFirstSlotCard(), nullptr);
}

} // namespace
} // namespace playtest

namespace playtest
{
namespace
{

// Chain: the card laid on the chain tail scores with the tail as its pair; undo takes nothing.
TEST_F(GameplayTest, ChainCardScoresWithTheTail)
{
    Build(gcDeck::kChain);
    OpenFile("chain.xml");
    gcCard* tail = game->GetBoard().GetDeck().GetChainTail();
    ASSERT_NE(tail, nullptr);
    // An ordinary tail means that the special card 1 alone decides the points, which makes the 20
    // below certain.
    ASSERT_FALSE(tail->GetState().special);
    // Stands for laying card 1 on the chain. The process has to find the tail itself, since the
    // event names one card only.
    hub.FireCard(ZOR::EVENT_CHAIN_CARD_ADDED, Card(1));
    Land();
    EXPECT_TRUE(Card(1)->GetState().removed);
    EXPECT_EQ(Level("score_earned"), 20); // one special card at multiplier 1
    EXPECT_EQ(Profile("player_money"), 20);
    EXPECT_EQ(Level("actions"), 1);
    host.profile.SetInt("player_undo_amount", 1);
    game->DoAction("level_undo");
    Land();
    EXPECT_FALSE(Card(1)->GetState().removed);
    // Unlike in pair mode, the undo brings back the card and lowers the action count but leaves
    // the score as it was.
    EXPECT_EQ(Level("score_earned"), 20);
    EXPECT_EQ(Level("actions"), 0);
}

TEST_F(GameplayTest, TheBackgroundIsDrawnFirstCentredOnTheScreenWhileALevelIsOpen)
{
    using CallKind = ZOR::platform::RecordingGraphicsDevice::CallKind;
    Build();
    game->SetBackground("table.png");
    // Draws one frame and returns the vertices of its quads in drawing order, four to a quad.
    // Earlier calls are dropped after the frame begins, and the list is read only once the frame
    // has ended, so that everything drawn has reached the device.
    const auto drawnQuads = [this] {
        EXPECT_EQ(renderer->BeginFrame(), 1);
        device->calls.clear();
        game->Draw();
        renderer->EndFrame();
        std::vector<ZOR::platform::RecordingGraphicsDevice::Vertex> firsts;
        // Steps by four and takes only complete groups, so a draw with fewer vertices adds
        // nothing.
        for (const auto* call : device->CallsOf(CallKind::DrawIndexed))
            for (std::size_t i = 0; i + 3 < call->vertices.size(); i += 4)
                firsts.insert(firsts.end(), call->vertices.begin() + static_cast<std::ptrdiff_t>(i),
                              call->vertices.begin() + static_cast<std::ptrdiff_t>(i + 4));
        return firsts;
    };
    EXPECT_TRUE(drawnQuads().empty()) << "nothing is drawn before a level is open";

    Open();
    const auto quads = drawnQuads();
    // Eight vertices are two quads, the least that shows something besides the background.
    ASSERT_GE(quads.size(), 8u) << "the background and the cards";
    // Vertices 0 and 2 are opposite corners, so their mean is the quad's centre: 512 and 384, the
    // middle of a 1024 by 768 screen. Taking the first quad also proves that the background lies
    // beneath the cards.
    EXPECT_FLOAT_EQ((quads[0].x + quads[2].x) / 2.0f, 512.0f);
    EXPECT_FLOAT_EQ((quads[0].y + quads[2].y) / 2.0f, 384.0f);

    game->SetBackground("");
    const auto without = drawnQuads();
    // Exactly four vertices fewer is one quad, so the cards are still drawn as before.
    EXPECT_EQ(without.size() + 4, quads.size()) << "an empty name removes the background";
}

} // namespace
} // namespace playtest
