#pragma once

// The heads-up display of a level: a window manager of its own whose windows are the panels
// (gcHUD_*), made from the layouts of the edition's "gameplay_windows" list by CreateHUDWindow.
// The level's game process owns one manager, loads its windows once, prepares their resources
// once, opens them all at each level opening and drives input, drawing and the per-frame update
// through the window manager's own operations. The manager closes the windows and releases
// their resources when it is deleted; the window manager then deletes them.
//
// The manager keeps its copy of the panels' services (gcHUDServices) for the panels' whole
// life, so every pointer in it must outlive the manager.

#include "play/HUDServices.h"
#include "presentation/WindowManager.h"

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A panel of the class that "_type" names, loaded from the window element; null when "_type"
// or "_name" is missing or "_type" names no panel.
std::unique_ptr<ZOR::ZCWindow> CreateHUDWindow(const pugi::xml_node& element, const gcHUDServices& services);

class gcHUDManager : public ZOR::ZCWindowManager
{
public:
    explicit gcHUDManager(gcHUDServices services);
    ~gcHUDManager();

    // The window manager's loading, with the panels made from these services. (The window
    // manager's creator takes no context, so the manager names itself for the load's length.)
    bool LoadWindows(const std::string& listResource);
    ZOR::ZCWindow* LoadWindow(const std::string& layoutResource);

    // With a name, the disabled flag of the loaded window of that name (nothing when there is
    // none); without one, of every open window.
    void SetState(bool disabled, const char* name = nullptr);
    // Loads the resources of every loaded window.
    void PrepareAll();
    // Opens every loaded window; an open window stays open.
    void OpenAll();

    const gcHUDServices& GetServices() const { return m_services; }

private:
    static std::unique_ptr<ZOR::ZCWindow> CreateForLoad(const pugi::xml_document& layout);
    static void PlayClickSound(void* self, const std::string& sound);

    gcHUDServices m_services;
};
