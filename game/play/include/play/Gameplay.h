#pragma once

// The level being played. The game process owns the board, the level's command history, the
// multiplier, the heads-up display and the level's values; it reads the gameplay settings,
// turns the deck's choices into commands, scores every removed card into the level's score and
// the player's money, awards bonuses, decides whether input reaches the level, carries out the
// windows' "level_..." actions, applies the tutorial's restrictions and settles the end of a
// pass, a bowling frame and a level. Built once (after the board, so on every event the deck,
// the piles and the board react before it) and alive as long as the game; it reaches the game
// around it through a gcGameplayHost, which may be null (tests, tools).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CommandHistory.h"
#include "core/EventHub.h"
#include "core/Plist.h"
#include "core/Random.h"
#include "play/Board.h"
#include "play/Card.h"
#include "play/HUDManager.h"
#include "play/Multipler.h"

namespace ZOR
{
class G_SPRITE;
class ZCResourceRepository;
class ZCTutorialStep;
} // namespace ZOR

namespace pugi
{
class xml_node;
}

class gcCardAtlas;
class gcGameplayHost;

// The edition's settings the game process keeps: the variant, bowling, the free edition flag
// ("free" or "f2p") and the heads-up display's window list ("gameplay_windows"; empty: none).
struct gcGameplayConfig
{
    int mode = 0; // gcDeck::kPairs or gcDeck::kChain
    bool bowling = false;
    bool freeEdition = false;
    std::string windowList;
    // Where OpenLevel reads level files; may be null (OpenLevel then opens nothing).
    ZOR::ZCResourceRepository* repository = nullptr;
};

class gcGameplay : public ZOR::gListener, public ZOR::ZICommandDelegate
{
public:
    struct ScoreRecord
    {
        int points = 0;
        std::string bonusType;
    };

    // hud: the heads-up display's services; its hub must be events.
    gcGameplay(gcCardAtlas& atlas, const gcGameplayConfig& config, ZOR::gEventHub& events,
               gcGameplayHost* host, gcHUDServices hud);
    ~gcGameplay() override;
    gcGameplay(const gcGameplay&) = delete;
    gcGameplay& operator=(const gcGameplay&) = delete;

    // From the gameplay settings' document element: "gameprocess" > "multipler", "score",
    // "bonuses" and "shake_card" (the board and the piles read their own parts in
    // LoadResources).
    void LoadSettings(const pugi::xml_node& settings);
    // The board's and the piles' resources from the same element, and the heads-up windows'.
    void LoadResources(const pugi::xml_node& settings);
    void ReleaseResources();

    // Opens the level of the resource (through the resource repository); whether it is open.
    bool OpenLevel(const std::string& resourceName);
    // The same from a level document already read.
    bool OpenLevelDocument(const pugi::xml_node& document);
    // The picture behind the board, centred on the logical screen and drawn first while a level
    // is open; an empty name removes it. The texture is held until it is replaced or the
    // resources are released.
    void SetBackground(const std::string& textureName);
    const std::string& GetBackground() const { return m_background; }

    // The input gate; always 0.
    int OnMouseDown(int code);
    int OnMouseUp(int code);
    int OnMouseMove();
    int Update();
    void Draw();
    void Pause();
    void Resume();

    // A "level_..." command of a window or a heads-up button; an unknown text does nothing.
    void DoAction(const std::string& text);

    // The tutorial's restrictions for a step of that index naming those elements.
    void ApplyTutorialStep(int index, const std::vector<std::string>& enabled);

    // Whether the bowling frame wants another ball.
    bool IsFrameContinuing() const;
    // The rule of it: frame 1..10 with the balls played so far.
    static bool FrameWantsBall(int frame, const std::vector<int>& balls);

    gcBoard& GetBoard() { return m_board; }
    ZOR::ZCCommandHistory& GetHistory() { return m_history; }
    gcMultipler& GetMultipler() { return m_multipler; }
    gcHUDManager& GetHUD() { return m_hud; }
    ZOR::gPlist& GetLevelValues() { return m_levelValues; }
    const ZOR::gPlist& GetScoreSettings() const { return m_scoreSettings; }
    const std::vector<ScoreRecord>& GetScoreRecords() const { return m_scoreRecords; }
    const gcShakeParams& GetShakeParams() const { return m_shake; }
    bool IsLevelOpen() const { return m_levelOpen; }
    bool IsJokerArmed() const { return m_jokerArmed; }
    int GetInputBlockCount() const { return m_inputBlock; }

    // The bonus draw, exposed for the tests with the draw's time fixed.
    std::string AwardBonus();
    std::string AwardBonusAt(std::uint32_t secondsSince1970);

    void OnCommandExecuted(ZOR::ZICommandBase* command) override;
    void OnCommandUndone(ZOR::ZICommandBase* command) override;

private:
    void PrepareLevelValues();
    void RefreshMultiplierValues();
    bool GateOpen();
    void AddLevelInt(const char* key, int amount);
    void ClearHistory();

    // Deck and board events.
    void OnCardSelected(gcCard* card);
    void OnPairChosen(gcCard* a, gcCard* b);
    void OnChainTapped(gcCard*) {}
    void OnChainChosen(gcCard* card);
    void OnChainCardRemoved(gcCard* card);
    void OnPairRemoved(gcCard* a, gcCard* b);
    void OnPairRestored(gcCard* a, gcCard* b);
    void OnRoundEnd();
    void OnLevelCleared();
    void OnLevelStarted();
    void OnNextLevel();
    void CheckValueTrophies(const char* key, ZOR::gPlist* dictionary);
    void ShowHint();
    void OnBonusEarned(unsigned amount);
    void OnTutorialStepBegin(ZOR::ZCTutorialStep* step);
    void OnTutorialStepEnd(ZOR::ZCTutorialStep* step);
    void OnTutorialComplete();

    void ScoreMove(const gcCard* a, const gcCard* b, bool bonus);
    void TakeBackBonus(const std::string& type);
    void ShowFloatingScore(int points);

    // Actions.
    // Arms the joker, or disarms it when it is armed already.
    void ArmJoker();
    // The armed state, also kept in the level's values as "joker_armed" (1 or 0) so that the
    // heads-up display shows it on the joker button.
    void SetJokerArmed(bool armed);
    void UseJokerOnChain();
    void Restart();
    void NextLevel();
    void LeaveLevel(bool toMainMenu);
    void RefundTutorialItems();

    // Level end.
    void EndLevel();
    void StoreLevelResult();
    // The level's goal was reached; in bowling every frame counts as played through.
    bool LevelWon() const;
    void ShowScoreWindow(void* context, void (*function)(void*));
    void ShowScoreText(const std::wstring& text);
    void ShowFinish();
    void CheckPackTrophies();

    static void OnLevelValueChanged(void* self, const char* key, ZOR::gPlist* dictionary);
    static void OpenLevelList(void* self);
    static void GoToMainMenu(void* self);
    static void QueueNextLevel(void* self);
    static void ShowFinishHidden(void* self);

    ZOR::gEventHub& m_events;
    gcGameplayHost* m_host;
    gcGameplayConfig m_config;
    bool m_jokerArmed = false;
    ZOR::gPlist m_levelValues;
    ZOR::gPlist m_scoreSettings;
    ZOR::ZCRandomTypeTable m_bonusTable;
    std::map<std::string, std::wstring> m_bonusTexts;
    std::map<std::string, int> m_bonusValues;
    gcShakeParams m_shake;
    gcMultipler m_multipler;
    ZOR::ZCCommandHistory m_history;
    gcBoard m_board;
    gcHUDManager m_hud;
    std::string m_background;
    std::unique_ptr<ZOR::G_SPRITE> m_backgroundSprite;
    std::vector<ScoreRecord> m_scoreRecords;
    // The commands the history holds, oldest first, as its delegate heard of them (the
    // history owns them; the list is emptied with it).
    std::vector<ZOR::ZICommandBase*> m_commands;
    bool m_levelOpen = false;
    int m_inputBlock = 0;
    ZOR::ZS_VECTOR2f m_pairFontOffset{};
    bool m_pairFontOffsetKnown = false;
};
