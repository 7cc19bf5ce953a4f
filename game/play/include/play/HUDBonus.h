#pragma once

// The bonus bar panel: a heads-up-display panel whose bar (the progress bar with id 2) fills
// by one point for every pair or chain card removed and pays out "bonus" once full, firing
// EVENT_BONUS_EARNED; takes from the stock cost the points of a short run (gcBonusMeter). The
// label with id 0 shows the run, the label with id 1 the bonus, and the image with id 3 plays
// its win animation once the bar is full, while the effect named by "particle_win" runs until
// the board is cleared. Each change moves the bar toward its new fill over "fill_time"
// seconds, from where it stands. Listens to the hub from construction to destruction.

#include "core/PropertyMap.h"
#include "play/BonusMeter.h"
#include "play/HUDPanels.h"
#include "presentation/BotList.h"

namespace ZOR
{
class ZC_BASEPROGRESS;
}

class gcHUD_LevelProgress_Bonus : public gcHUD_Base
{
public:
    explicit gcHUD_LevelProgress_Bonus(const gcHUDServices& services);
    ~gcHUD_LevelProgress_Bonus() override;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // The key/value children of the settings element itself.
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnUpdate() override;

    const gcBonusMeter& GetMeter() const { return m_meter; }
    const ZOR::ZCPropertyMap& GetSettings() const { return m_settings; }
    // The fill the bar shows now, in percent, and the one it moves toward.
    float GetShownPercent() const { return m_shownPercent; }
    float GetTargetPercent() const { return m_targetPercent; }

private:
    void OnLevelStarted();
    void OnBoardCleared();
    void OnPairRemoved(gcCard*, gcCard*) { AddPoint(); }
    void OnCardRemoved(gcCard*) { AddPoint(); }
    void OnPairRestored(gcCard*, gcCard*) { TakeBackPoint(); }
    void OnCardRestored(gcCard*) { TakeBackPoint(); }
    void OnStockTaken();
    void OnAddDeckUndone();
    void OnBonusEarned(unsigned bonus);

    void AddPoint();
    void TakeBackPoint();
    void FireBonus();
    void Redraw();
    void SetShownPercent(float percent);
    static void OnFillStep(void* self, const float* percent);

    ZOR::ZCPropertyMap m_settings;
    gcBonusMeter m_meter;
    ZOR::ZC_GUI_WLABEL* m_runLabel = nullptr;
    ZOR::ZC_GUI_WLABEL* m_bonusLabel = nullptr;
    ZOR::ZC_BASEPROGRESS* m_bar = nullptr;
    ZOR::ZC_GUI_IMAGE* m_winImage = nullptr;
    ZOR::ZCBotQueue m_fill;
    float m_shownPercent = 0.0f;
    float m_targetPercent = 0.0f;
};
