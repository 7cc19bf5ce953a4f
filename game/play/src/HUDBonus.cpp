/*
 * Runs a HUD bar that fills with points during a level and announces a bonus when it is full.
 * Board and stock events change the meter, and each accepted change ends in Redraw, which starts
 * an animated fill that OnUpdate moves forward. Filling the meter fires EVENT_BONUS_EARNED, which
 * the panel also listens to in order to show its win picture and effect. From then on the meter
 * ignores changes until the next level resets it.
 */
#include "play/HUDBonus.h"

#include "core/TextUtf8.h"
#include "play/HUDServices.h"
#include "presentation/Bot.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiProgress.h"
#include "presentation/Sprite.h"

#include <memory>
#include <string>

gcHUD_LevelProgress_Bonus::gcHUD_LevelProgress_Bonus(const gcHUDServices& services) : gcHUD_Base(services)
{
    Listen<ZOR::EVENT_LEVEL_STARTED, &gcHUD_LevelProgress_Bonus::OnLevelStarted>(this);
    Listen<ZOR::EVENT_BOARD_CLEARED, &gcHUD_LevelProgress_Bonus::OnBoardCleared>(this);
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcHUD_LevelProgress_Bonus::OnPairRemoved>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcHUD_LevelProgress_Bonus::OnCardRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcHUD_LevelProgress_Bonus::OnPairRestored>(this);
    Listen<ZOR::EVENT_CARD_RESTORED, &gcHUD_LevelProgress_Bonus::OnCardRestored>(this);
    Listen<ZOR::EVENT_STOCK_TAKEN, &gcHUD_LevelProgress_Bonus::OnStockTaken>(this);
    Listen<ZOR::EVENT_ADD_DECK_UNDONE, &gcHUD_LevelProgress_Bonus::OnAddDeckUndone>(this);
    // The panel hears its own bonus event, so the celebration is started by the event and not by
    // FireBonus directly.
    Listen<ZOR::EVENT_BONUS_EARNED, &gcHUD_LevelProgress_Bonus::OnBonusEarned>(this);
}

gcHUD_LevelProgress_Bonus::~gcHUD_LevelProgress_Bonus() = default;

void gcHUD_LevelProgress_Bonus::OnGuiLoaded(const pugi::xml_node&)
{
    // A widget that is absent or of another type leaves its pointer null, which the other methods
    // test before use.
    m_runLabel = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(0));
    m_bonusLabel = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(1));
    m_bar = dynamic_cast<ZOR::ZC_BASEPROGRESS*>(GetTree().FindById(2));
    m_winImage = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(GetTree().FindById(3));
}

void gcHUD_LevelProgress_Bonus::OnSettingsLoaded(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
    // A bar without a positive size could never be filled and would divide by zero; it stays
    // disabled.
    m_meter.Configure(m_settings.Get("max_point").GetUInt(), m_settings.Get("save_point").GetUInt());
    // The label must have been found already, so OnGuiLoaded has to run before the settings are
    // read. The same "bonus" setting is later sent as a number by FireBonus.
    if (m_bonusLabel != nullptr)
        m_bonusLabel->SetText(ZOR::Utf8ToWide(m_settings.Get("bonus").GetString()));
}

void gcHUD_LevelProgress_Bonus::OnUpdate()
{
    m_fill.Tick();
}

void gcHUD_LevelProgress_Bonus::OnLevelStarted()
{
    // The reset comes before Redraw, which reads the meter for both the bar and the run label.
    m_meter.Reset();
    // OnBonusEarned hid this label if the last level earned the bonus.
    if (m_runLabel != nullptr)
        m_runLabel->SetVisible(true);
    Redraw();
    if (m_winImage != nullptr)
    {
        m_winImage->SetVisible(false);
        m_winImage->GetSprite().Stop();
    }
}

void gcHUD_LevelProgress_Bonus::OnBoardCleared()
{
    const std::string& effect = m_settings.Get("particle_win").GetString();
    if (!effect.empty() && Services().effects != nullptr)
        Services().effects->Stop(effect);
}

void gcHUD_LevelProgress_Bonus::AddPoint()
{
    // A full bar takes no more points, so the bonus cannot fire again before the next reset.
    if (!m_meter.IsEnabled() || m_meter.IsFull())
        return;
    const bool filled = m_meter.AddPoint();
    // AddPoint of the meter reports the moment of filling, which is the one time the bonus is due.
    if (filled)
        FireBonus();
    Redraw();
}

void gcHUD_LevelProgress_Bonus::TakeBackPoint()
{
    // Once the bar is full the bonus has gone out, so undoing a move no longer lowers it. An empty
    // bar has nothing to give back.
    if (!m_meter.IsEnabled() || m_meter.IsFull() || m_meter.GetBar() == 0)
        return;
    m_meter.TakeBackPoint();
    Redraw();
}

void gcHUD_LevelProgress_Bonus::OnStockTaken()
{
    if (!m_meter.IsEnabled() || m_meter.IsFull())
        return;
    m_meter.StockTaken();
    Redraw();
}

void gcHUD_LevelProgress_Bonus::OnAddDeckUndone()
{
    // With no saved run there is no stock take to reverse in the meter.
    if (!m_meter.IsEnabled() || m_meter.IsFull() || m_meter.GetSavedRunCount() == 0)
        return;
    // Reversing a take can fill the bar as well, so the bonus is fired here just as in AddPoint.
    if (m_meter.StockTakeUndone())
        FireBonus();
    Redraw();
}

void gcHUD_LevelProgress_Bonus::FireBonus()
{
    Services().events.FireUInt(ZOR::EVENT_BONUS_EARNED, m_settings.Get("bonus").GetUInt());
}

// The amount sent with the event is ignored; only the display changes here.
void gcHUD_LevelProgress_Bonus::OnBonusEarned(unsigned)
{
    const std::string& effect = m_settings.Get("particle_win").GetString();
    if (!effect.empty() && Services().effects != nullptr)
        Services().effects->Start(effect);
    if (m_winImage != nullptr)
    {
        m_winImage->SetVisible(true);
        m_winImage->GetSprite().Play(0.0f);
    }
    if (m_runLabel != nullptr)
        m_runLabel->SetVisible(false);
}

// Each redraw replaces the running fill, so the bar moves from where it stands toward the
// latest target.
void gcHUD_LevelProgress_Bonus::Redraw()
{
    m_targetPercent = m_meter.GetPercent();
    m_fill.Clear();
    // Without a bar widget the last shown percentage serves as the starting point, which is why
    // SetShownPercent records it even then.
    const float from = m_bar != nullptr ? m_bar->GetPercent() : m_shownPercent;
    m_fill.Push(std::make_unique<ZOR::ZCBot_LerpTick<float>>(m_settings.Get("fill_time").GetFloat(), &from,
                                                             &m_targetPercent, this,
                                                             &gcHUD_LevelProgress_Bonus::OnFillStep, 0.0f));
    if (m_runLabel != nullptr)
        m_runLabel->SetText(std::to_wstring(m_meter.GetRun()));
}

// Static because the animation calls it with a bare context pointer, the panel that Redraw handed
// over.
void gcHUD_LevelProgress_Bonus::OnFillStep(void* self, const float* percent)
{
    static_cast<gcHUD_LevelProgress_Bonus*>(self)->SetShownPercent(*percent);
}

void gcHUD_LevelProgress_Bonus::SetShownPercent(float percent)
{
    m_shownPercent = percent;
    if (m_bar != nullptr)
        m_bar->SetPercent(percent);
}
