#pragma once

// ZCWindowManager owns a set of windows: it loads them from window lists and layouts, opens
// and closes them by name, keeps the open ones ordered by layer (front first), shows pop-ups
// one after another from a queue, routes the mouse and keys to the open windows from the front
// (a modal window stops the walk), ticks and draws them, and reports what happened to one
// listener as short names: "open." + window name, "close." + window name, and
// "click." + window name + "." + widget id.
//
// Windows opened during a walk over the open windows (by a click handler, a callback or a
// hide that ends) wait until the walk is over; windows leave the open list only in Update,
// after their hide effect has finished. Used by one thread at a time; no lock.
//
// The window-creator registry maps a layout's "_type" to a creator. It is filled by explicit
// calls (a static library drops static initialisers nobody refers to); the standard confirm
// dialog is registered under "G_WINDOW_CONFIRM" by the registry itself on first use.

#include "core/Closure.h"
#include "presentation/Window.h"

#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{

class ZCStringTable;
class ZCWindow_Confirm;

using ZWindowCreatorFn = std::unique_ptr<ZCWindow> (*)();
// Makes and loads a window from its layout document, or answers null.
using ZDefaultWindowCreatorFn = std::unique_ptr<ZCWindow> (*)(const pugi::xml_document& layout);

// Adds or replaces the creator of a type name.
void RegisterWindowCreator(const std::string& typeName, ZWindowCreatorFn creator);
// Exact name lookup; null when the type is not registered.
std::unique_ptr<ZCWindow> CreateRegisteredWindow(const std::string& typeName);
// A registered creator's window loaded from the root element, else the default creator's
// window (when one is given), else null.
std::unique_ptr<ZCWindow> CreateWindowFromXml(const pugi::xml_document& layout,
                                              ZDefaultWindowCreatorFn defaultCreator);

class ZCWindowManager
{
public:
    using EventCallback = Closure<void(const std::string& name)>;
    using ClickCallback = ZCWindow::SoundCallback;
    using AnswerFunction = void (*)(void* context, int answer);

    // strings: localises the labels of loaded windows; observed, may be null.
    ZCWindowManager(ZDefaultWindowCreatorFn defaultCreator, const ZCStringTable* strings);
    ~ZCWindowManager();
    ZCWindowManager(const ZCWindowManager&) = delete;
    ZCWindowManager& operator=(const ZCWindowManager&) = delete;

    // False (and nothing loaded) without a default creator. A list or layout that cannot be
    // read ends the program with the required-data message.
    bool LoadWindows(const std::string& listResource);
    // The window made from the layout, or null when no creator made one.
    ZCWindow* LoadWindow(const std::string& layoutResource);
    // Takes a window made elsewhere as if it had been loaded from a layout.
    ZCWindow* AddWindow(std::unique_ptr<ZCWindow> window);

    // Exact, case-sensitive names; null when none.
    ZCWindow* FindWindow(const std::string& name) const;
    ZCWindow* FindOpenWindow(const std::string& name) const;

    ZCWindow* OpenWindow(const std::string& name, bool immediate = false);
    // Starts the hide; the window leaves the open list once the hide has finished.
    ZCWindow* CloseWindow(const std::string& name, bool immediate = false);
    void CloseAll(bool immediate = false);
    // Opens at once when the queue is empty, else when the windows queued before have closed.
    // A window already queued or open is shown no second time.
    ZCWindow* QueueWindow(const std::string& name, bool immediate = false);
    // Open the named window and, when it is a confirm dialog, give it the answer (1 or 0) or
    // the choice (1, -1 or 0) callback. Null when it is not a confirm dialog.
    ZCWindow_Confirm* OpenConfirm(const std::string& name, void* context, AnswerFunction function,
                                  bool immediate = false);
    ZCWindow_Confirm* OpenConfirmChoice(const std::string& name, void* context, AnswerFunction function,
                                        bool immediate = false);

    ZCWindow* LoadWindowResources(const std::string& name);
    ZCWindow* ReleaseWindowResources(const std::string& name);
    void ReleaseAllResources(bool force);
    void RefreshAll();
    ZCWindow* RefreshWindow(const std::string& name);

    void SetEventCallback(void* context, EventCallback::Function function) { m_event = {context, function}; }
    // Every loaded window, and each loaded later, gets it as its click callback (the clicked
    // widget's sound name).
    void SetClickCallback(void* context, ClickCallback::Function function);

    const std::vector<ZCWindow*>& GetOpenWindows() const { return m_open; }
    const std::vector<std::unique_ptr<ZCWindow>>& GetLoadedWindows() const { return m_loaded; }
    const std::deque<ZCWindow*>& GetQueue() const { return m_queue; }

    // True when a window took the input or a modal window stopped it; the caller then does
    // not pass it on.
    bool OnMouseDown(int code);
    bool OnMouseUp(int code);
    bool OnMouseMove();

    void Update();
    // Back to front: the front window is drawn last.
    void Draw();

private:
    class WalkScope;

    ZCWindow* Open(ZCWindow& window, bool immediate);
    void Insert(ZCWindow& window);
    void InsertPending();
    void RedoActivation();
    void Send(const std::string& name) const { m_event(name); }
    ZCWindow* FindLoaded(const std::string& name) const;
    void CollectUnused() const;

    const ZCStringTable* m_strings;
    std::vector<ZCWindow*> m_open;
    std::vector<std::unique_ptr<ZCWindow>> m_loaded;
    std::deque<ZCWindow*> m_queue;
    ZDefaultWindowCreatorFn m_defaultCreator;
    EventCallback m_event;
    int m_walking = 0;
    std::vector<ZCWindow*> m_pending;
    ClickCallback m_click;
};

} // namespace ZOR
