#pragma once

// ZCWindow: the base of every screen, dialog, pop-up and heads-up-display panel.
//
// A window is built from one XML layout (Load): its settings are attributes of the root
// element, its widgets the "GUI" child, an optional background sprite centred on the screen,
// the layout animators ("bots"), the click sounds ("sounds") and a subclass's own "settings".
// It knows how to appear and disappear (at once, by fading its widgets, or by sliding in from
// and out to one side of the screen, with an optional colour fade of the background), but its
// window manager decides when: the manager owns the windows, orders them by layer, routes input
// to them and ticks them. The window owns its widget tree, background and animator lists.
// Subclasses react through the virtual hooks, chiefly OnGuiClick with a clicked widget's id.
// Main thread only, except that the loading thread may load and show windows while the main
// thread does not touch them.

#include "core/Application.h"
#include "core/Closure.h"
#include "core/Color.h"
#include "core/PropertyMap.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "presentation/BotList.h"
#include "presentation/GuiTree.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{

class G_SPRITE;
class ZCWindowManager;

// Show and hide types ("_typeOpen", "_typeClose").
inline constexpr unsigned SH_MOMENTAL = 0;
inline constexpr unsigned SH_FADE = 1;
inline constexpr unsigned SH_MOVE_UP = 2;
inline constexpr unsigned SH_MOVE_DOWN = 3;
inline constexpr unsigned SH_MOVE_LEFT = 4;
inline constexpr unsigned SH_MOVE_RIGHT = 5;
// Any other text: placed at once, yet the effect still lasts its time.
inline constexpr unsigned SH_STAY = 6;

// Position types ("_typePos").
inline constexpr unsigned POS_MIDDLE_SCREEN = 0;
inline constexpr unsigned POS_IN_PIX = 1;
// Any other text: "_position" is relative to the design size.
inline constexpr unsigned POS_RELATIVE = 2;

unsigned ShowTypeFromText(const char* text);
unsigned PositionTypeFromText(const char* text);

// A window placement: a transform and its position as fractions of the design size.
struct ZS_WINDOW_PLACEMENT
{
    ZS_TRANSFORM transform;
    ZS_VECTOR2f relative;

    // Also puts the transform's position at relative x design size.
    void SetRelative(ZS_VECTOR2f value);
};

// What a window answers to a mouse button or key: the widget event record that took it, or
// busy (a press while an effect runs, kAnswerTaken); nothing when neither.
struct ZS_WINDOW_ANSWER
{
    ZS_GUI_EVENT* record = nullptr;
    int code = 0;

    bool Taken() const { return record != nullptr || code != 0; }
};

class ZCWindow
{
public:
    using WindowCallback = Closure<void()>;
    using SoundCallback = Closure<void(const std::string& sound)>;
    using GuiEventCallback = Closure<void(std::int32_t widgetId)>;

    // The window callbacks 0 to 7; 8 is the click callback (SetClickCallback).
    enum CallbackNumber : int
    {
        kShowStart = 0,
        kShow = 1,
        kShown = 2,
        kHideStart = 3,
        kHide = 4,
        kHidden = 5,
        kDeactivated = 6,
        kActivated = 7,
        kClick = 8,
    };

    // Answers of Update.
    static constexpr int kUpdateHidden = 0;
    static constexpr int kUpdateStop = 1;
    static constexpr int kUpdateGoOn = 2;

    ZCWindow();
    virtual ~ZCWindow();
    ZCWindow(const ZCWindow&) = delete;
    ZCWindow& operator=(const ZCWindow&) = delete;

    virtual void Draw();
    // code: the mouse button or key code.
    virtual ZS_WINDOW_ANSWER OnMouseDown(int code);
    virtual ZS_WINDOW_ANSWER OnMouseUp(int code);
    virtual ZS_WINDOW_ANSWER OnMouseMove();
    virtual void OnLoadXml(const pugi::xml_node& root);
    virtual void OnGuiLoaded(const pugi::xml_node& gui);
    virtual void OnSettingsLoaded(const pugi::xml_node& settings);
    virtual void OnShowStart() {}
    virtual void OnShow() {}
    virtual void OnShown() {}
    virtual void OnHideStart() {}
    virtual void OnHide() {}
    virtual void OnHidden() {}
    virtual void OnDeactivate() {}
    virtual void OnActivate() {}
    virtual void Refresh() {}
    virtual void OnLoadResources() {}
    virtual void OnReleaseResources() {}
    virtual void OnDraw() {}
    virtual void OnUpdate() {}
    virtual void OnSecond() {}
    // For the owner's own messages; the engine never sends any.
    virtual void OnNamedEvent(const std::string& name, void* parameter);
    virtual void OnGuiClick(std::int32_t widgetId) = 0;
    // kUpdateHidden once the window has finished hiding, kUpdateStop to end the manager's
    // walk, else kUpdateGoOn.
    virtual int Update();

    // Reads the layout and places the window.
    void Load(const pugi::xml_node& root);

    void Show(bool immediate = false);
    void Hide(bool immediate = false);

    void LoadResources();
    // Without force, a release while an effect runs waits for the end of the hide.
    void ReleaseResources(bool force);
    bool AreResourcesLoaded() const { return m_resourcesLoaded; }

    void Activate();
    void Deactivate();

    // True from Show until the hide effect has finished.
    bool IsOpen() const { return m_open; }
    bool IsHidden() const { return m_hidden; }
    bool IsModal() const { return m_modal; }
    bool IsEffectRunning() const { return m_effectRunning; }
    bool IsDisabled() const { return m_disabled; }
    // A disabled window ignores the mouse.
    void SetDisabled(bool disabled) { m_disabled = disabled; }
    const std::string& GetName() const { return m_name; }
    std::uint32_t GetLayer() const { return m_layer; }
    ZCWindowManager* GetManager() const { return m_manager; }
    void SetManager(ZCWindowManager* manager) { m_manager = manager; }

    // The main animator list; the window owns what is added.
    ZC_BASE* AddBot(std::unique_ptr<ZC_BASE> bot);
    std::unique_ptr<ZC_BASE> RemoveBot(const ZC_BASE* bot);

    // Callbacks 0 to 7; other numbers are ignored (8 takes a sound name: SetClickCallback).
    void SetCallback(int number, void* context, WindowCallback::Function function);
    void SetClickCallback(void* context, SoundCallback::Function function);
    // Only the click code (8) is accepted.
    void SetGuiEventCallback(std::int32_t eventCode, void* context, GuiEventCallback::Function function);

    // Empty when the widget has none.
    std::string GetClickSound(std::int32_t widgetId) const;

    // In pixels, for every window; 1024 x 768 until set.
    static void SetDesignResolution(float width, float height);
    static ZS_VECTOR2f GetDesignResolution();

    ZCGuiTree& GetTree() { return m_tree; }
    ZS_GUI_EVENT* GetLastEvent() const { return m_lastEvent; }
    G_SPRITE* GetBackground() const { return m_background.get(); }
    const ZS_TRANSFORM& GetWindowTransform() const { return m_window.transform; }
    const ZS_WINDOW_PLACEMENT& GetStartPlacement() const { return m_start; }
    const ZS_WINDOW_PLACEMENT& GetScreenPlacement() const { return m_screen; }
    const ZS_WINDOW_PLACEMENT& GetEndPlacement() const { return m_end; }
    unsigned GetShowType() const { return m_showType; }
    unsigned GetHideType() const { return m_hideType; }
    unsigned GetPositionType() const { return m_positionType; }
    float GetShowTime() const { return m_showTime; }
    float GetHideTime() const { return m_hideTime; }
    float GetShowDelay() const { return m_showDelay; }
    float GetHideDelay() const { return m_hideDelay; }
    ZS_COLOR GetBackgroundStartColor() const { return m_backgroundStart; }
    ZS_COLOR GetBackgroundEndColor() const { return m_backgroundEnd; }
    const std::vector<ZCPropertyMap>& GetBotEntries() const { return m_botEntries; }
    const ZCBotList& GetBotsList() const { return m_bots; }
    const ZCBotList& GetEffectList() const { return m_effects; }
    const ZCBotList& GetMainList() const { return m_main; }

private:
    void ReadAttributes(const pugi::xml_node& root);
    void ReadBackground(const pugi::xml_node& element);
    void Place();
    void RestartLayoutBots();
    void AddFade(float from, float to, float time, float delay);
    static void SetTreeAlpha(void* self, const float* alpha);
    static int OnShowFinished(void* self);
    static int OnHideFinished(void* self);
    void Call(int number) const { m_callbacks[number](); }

    ZCWindowManager* m_manager = nullptr;
    ZCGuiTree m_tree;
    ZS_GUI_EVENT* m_lastEvent = nullptr;
    std::unique_ptr<G_SPRITE> m_background;
    std::string m_name = "gWidnow";
    ZS_WINDOW_PLACEMENT m_window;
    ZS_WINDOW_PLACEMENT m_start;
    ZS_WINDOW_PLACEMENT m_screen;
    ZS_WINDOW_PLACEMENT m_end;
    ZCBotList m_bots;
    ZCBotList m_main;
    unsigned m_showType = SH_MOVE_DOWN;
    unsigned m_hideType = SH_MOVE_DOWN;
    unsigned m_positionType = POS_MIDDLE_SCREEN;
    bool m_hidden = false;
    bool m_modal = false;
    bool m_open = false;
    bool m_resourcesLoaded = false;
    bool m_effectRunning = false;
    bool m_releasePending = false;
    bool m_disabled = false;
    std::uint32_t m_layer = 0;
    float m_showTime = 0.5f;
    float m_hideTime = 0.5f;
    float m_showDelay = 0.0f;
    float m_hideDelay = 0.0f;
    ZS_COLOR m_backgroundStart;
    ZS_COLOR m_backgroundEnd;
    std::vector<ZCPropertyMap> m_botEntries;
    ZCBotList m_effects;
    ZS_CALLBACK m_hideFinished;
    ZS_CALLBACK m_showFinished;
    std::map<std::int32_t, std::string> m_clickSounds;
    float m_secondClock = 0.0f;
    GuiEventCallback m_guiEvent;
    WindowCallback m_callbacks[8];
    SoundCallback m_clickCallback;
};

} // namespace ZOR
