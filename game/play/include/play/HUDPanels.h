#pragma once

// The panels of the heads-up display. gcHUD_Base binds widgets of its layout to named values
// (gcHUDBindings) and reacts to every value change; the others add a floating counter effect
// (gcHUD_Counter), a multiplier gauge (gcHUD_Multipler), the count of removed special cards
// (gcHUD_LevelProgress) and the balls and pins of a bowling frame
// (gcHUD_LevelProgress_Bowling). Each panel listens to the event hub from construction to
// destruction; the services must outlive it. The widgets they use are found by id after the
// layout's widgets are built, and a panel without one skips the work that needs it.

#include "core/Color.h"
#include "core/EventHub.h"
#include "core/PropertyMap.h"
#include "core/Vector.h"
#include "play/HUDBindings.h"
#include "presentation/FontManager.h"
#include "presentation/Window.h"

#include <deque>
#include <string>
#include <vector>

namespace ZOR
{
class G_ANIMATION;
class ZCBot_Move;
class ZC_GUI_IMAGE;
class ZC_GUI_WLABEL;
template <typename T> class ZCBot_LerpTick;
} // namespace ZOR

struct gcHUDServices;

class gcHUD_Base : public ZOR::ZCWindow, public ZOR::gListener
{
public:
    explicit gcHUD_Base(const gcHUDServices& services);
    ~gcHUD_Base() override;

    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnGuiClick(std::int32_t widgetId) override;
    // After the bindings of every value change; nothing here.
    virtual void OnValueChanged(const char* key, ZOR::gPlist* dictionary);

    const gcHUDBindings& GetBindings() const { return m_elements; }
    const ZOR::ZCPropertyMap& GetProperties() const { return m_properties; }

protected:
    const gcHUDServices& Services() const { return m_services; }

private:
    void OnPlayerValueChanged(const char* key, ZOR::gPlist* dictionary);

    const gcHUDServices& m_services;
    gcHUDBindings m_elements;
    ZOR::ZCPropertyMap m_properties;
};

// Shows increases of the value named by "effect_link" as texts that float from the label with
// id 4 to a point "effect_shift" away over "effect_time" seconds, fading between two colours.
// Increases waiting for their turn are queued and shown one after another.
class gcHUD_Counter : public gcHUD_Base
{
public:
    explicit gcHUD_Counter(const gcHUDServices& services);
    ~gcHUD_Counter() override;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnShowStart() override;
    void OnValueChanged(const char* key, ZOR::gPlist* dictionary) override;

    const std::deque<std::wstring>& GetQueue() const { return m_queue; }
    int GetLastValue() const { return m_lastValue; }
    ZOR::ZC_GUI_WLABEL* GetEffectLabel() const { return m_label; }
    bool IsEffectRunning() const { return m_move != nullptr; }

private:
    void Enqueue(std::wstring text);
    void StartEffect();
    std::wstring FormatIncrease(long long increase) const;
    static void OnMoveFinished(void* self);
    static void OnColorFinished(void* self);
    static void SetLabelColor(void* self, const ZOR::ZS_COLORf* color);

    ZOR::ZC_GUI_WLABEL* m_label = nullptr;
    ZOR::ZS_VECTOR3f m_basePosition;
    ZOR::ZS_VECTOR3f m_endPosition;
    float m_effectTime = 0.0f;
    ZOR::ZS_COLORf m_startColor;
    ZOR::ZS_COLORf m_endColor;
    std::wstring m_effectText;
    int m_lastValue = 0;
    std::deque<std::wstring> m_queue;
    // The running effect's animators, owned by the window's animator list; cleared by their
    // finish callbacks just before the list deletes them.
    ZOR::ZCBot_Move* m_move = nullptr;
    ZOR::ZCBot_LerpTick<ZOR::ZS_COLORf>* m_color = nullptr;
};

// A counter with a gauge: the frame animation of the image with id 1 shows the multiplier's
// progress ("multipler_percent", a fraction).
class gcHUD_Multipler : public gcHUD_Counter
{
public:
    explicit gcHUD_Multipler(const gcHUDServices& services);

    void OnLoadResources() override;
    void OnValueChanged(const char* key, ZOR::gPlist* dictionary) override;

    ZOR::G_ANIMATION* GetGauge() const;
};

// The count of special cards removed in this level, drawn in the score font at the image with
// id 2; the animation of the image with id 1 plays at every special card removed.
class gcHUD_LevelProgress : public gcHUD_Base
{
public:
    explicit gcHUD_LevelProgress(const gcHUDServices& services);
    ~gcHUD_LevelProgress() override;

    void Draw() override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnLoadResources() override;

    int GetCount() const { return m_count; }
    const ZOR::ZS_FONT_REF& GetScoreFont() const { return m_font; }
    ZOR::G_ANIMATION* GetAnimation() const { return m_animation; }

private:
    void OnLevelStarted() { m_count = 0; }
    void OnPairRemoved(gcCard* first, gcCard* second);
    void OnPairRestored(gcCard* first, gcCard* second);
    void OnCardRemoved(gcCard* card);
    void OnCardRestored(gcCard* card);
    void PlayAnimation();

    int m_count = 0;
    ZOR::ZC_GUI_IMAGE* m_anchor = nullptr;
    ZOR::G_ANIMATION* m_animation = nullptr;
    ZOR::ZS_FONT_REF m_font;
};

// The current bowling frame: the special cards removed with each ball (the last is the ball in
// play), drawn in two boxes "score_shift" apart, and the pins animation of the image with id 1
// showing the pins down. Its buttons send no commands.
class gcHUD_LevelProgress_Bowling : public gcHUD_Base
{
public:
    static constexpr int kSlotCount = 2;

    explicit gcHUD_LevelProgress_Bowling(const gcHUDServices& services);
    ~gcHUD_LevelProgress_Bowling() override;

    void Draw() override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnLoadResources() override;
    void OnGuiClick(std::int32_t) override {}

    const std::vector<int>& GetBalls() const { return m_balls; }
    int GetSlotCount() const { return m_slotCount; }
    ZOR::ZS_VECTOR2f GetStep() const { return m_step; }
    ZOR::G_ANIMATION* GetPins() const { return m_pins; }
    const ZOR::ZS_FONT_REF& GetScoreFont() const { return m_font; }

private:
    void OnLevelStarted();
    void OnPairRemoved(gcCard* first, gcCard* second);
    void OnPairRestored(gcCard* first, gcCard* second);
    void OnStockEmpty();
    void ShowPins();

    std::vector<int> m_balls;
    int m_slotCount = kSlotCount;
    ZOR::ZS_VECTOR2f m_step;
    ZOR::ZC_GUI_IMAGE* m_box = nullptr;
    ZOR::G_ANIMATION* m_pins = nullptr;
    ZOR::ZS_FONT_REF m_font;
};
