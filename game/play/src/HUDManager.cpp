/*
 * Builds the HUD windows from their XML layouts and runs them as a group. A table pairs each type
 * name with a maker, and CreateHUDWindow picks the maker and loads the window. The base manager
 * calls a static creating function that has no context, so loads are wrapped in a LoadingScope
 * that names the manager at work, whose services the new window receives.
 */
#include "play/HUDManager.h"

#include "play/HUDBonus.h"
#include "play/HUDPanels.h"
#include "presentation/SoundLibrary.h"

#include <cstring>

namespace
{

// The manager whose windows are being loaded on this thread.
thread_local gcHUDManager* tLoading = nullptr;

// The former manager is put back at the end, so a load started inside another leaves the outer one
// intact. Copying is barred, as each copy would restore the pointer again.
class LoadingScope
{
public:
    explicit LoadingScope(gcHUDManager& manager) : m_previous(tLoading) { tLoading = &manager; }
    ~LoadingScope() { tLoading = m_previous; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    gcHUDManager* m_previous;
};

// Gives all panel classes the same function signature, so that one table can hold them.
template <typename Panel> std::unique_ptr<ZOR::ZCWindow> Make(const gcHUDServices& services)
{
    return std::make_unique<Panel>(services);
}

struct PanelType
{
    const char* name;
    std::unique_ptr<ZOR::ZCWindow> (*make)(const gcHUDServices& services);
};

// Compared exactly, in this order.
constexpr PanelType kPanelTypes[] = {
    {"SG_HUD_BASE", &Make<gcHUD_Base>},
    {"SG_HUD_LEVEL_PROGRESS", &Make<gcHUD_LevelProgress>},
    {"HUD_MULTIPLER", &Make<gcHUD_Multipler>},
    {"SG_HUD_LEVEL_PROGRESS_BOWLING", &Make<gcHUD_LevelProgress_Bowling>},
    {"HUD_LEVEL_PROGRESS_BONUS", &Make<gcHUD_LevelProgress_Bonus>},
    {"HUD_COUNTER", &Make<gcHUD_Counter>},
};

} // namespace

// Returns null when the type is unknown or either "_type" or "_name" is missing; a window that is
// returned has already been loaded from the element.
std::unique_ptr<ZOR::ZCWindow> CreateHUDWindow(const pugi::xml_node& element, const gcHUDServices& services)
{
    const pugi::xml_attribute type = element.attribute("_type");
    if (!type || !element.attribute("_name"))
        return nullptr;
    for (const PanelType& panel : kPanelTypes)
    {
        if (std::strcmp(type.value(), panel.name) != 0)
            continue;
        std::unique_ptr<ZOR::ZCWindow> window = panel.make(services);
        window->Load(element);
        return window;
    }
    return nullptr;
}

// The base is built before m_services, so services.strings is read before the move empties the
// argument.
gcHUDManager::gcHUDManager(gcHUDServices services)
    : ZCWindowManager(&gcHUDManager::CreateForLoad, services.strings), m_services(std::move(services))
{
    SetClickCallback(this, &gcHUDManager::PlayClickSound);
}

gcHUDManager::~gcHUDManager()
{
    // Done here because m_services is destroyed before the base class destructor runs; closing
    // windows may still need it.
    CloseAll(true);
    ReleaseAllResources(true);
}

std::unique_ptr<ZOR::ZCWindow> gcHUDManager::CreateForLoad(const pugi::xml_document& layout)
{
    // Outside a LoadingScope there is no manager to take services from, so no window is made.
    if (tLoading == nullptr)
        return nullptr;
    return CreateHUDWindow(layout.document_element(), tLoading->m_services);
}

bool gcHUDManager::LoadWindows(const std::string& listResource)
{
    LoadingScope scope(*this);
    return ZCWindowManager::LoadWindows(listResource);
}

ZOR::ZCWindow* gcHUDManager::LoadWindow(const std::string& layoutResource)
{
    LoadingScope scope(*this);
    return ZCWindowManager::LoadWindow(layoutResource);
}

void gcHUDManager::PlayClickSound(void* self, const std::string& sound)
{
    auto* manager = static_cast<gcHUDManager*>(self);
    if (!sound.empty() && manager->m_services.sounds != nullptr)
        manager->m_services.sounds->Play("sounds", sound);
}

// A name limits the change to one window, and an unknown name is ignored. Without one only the
// windows open now are changed; one opened later is not. The tutorial disables all of them, then
// enables some by name.
void gcHUDManager::SetState(bool disabled, const char* name)
{
    if (name != nullptr)
    {
        if (ZOR::ZCWindow* window = FindWindow(name))
            window->SetDisabled(disabled);
        return;
    }
    for (ZOR::ZCWindow* window : GetOpenWindows())
        window->SetDisabled(disabled);
}

// Covers every loaded window, open or not.
void gcHUDManager::PrepareAll()
{
    for (const auto& window : GetLoadedWindows())
        window->LoadResources();
}

void gcHUDManager::OpenAll()
{
    // Opening may report "open." names to a listener; the names are copied first so that the
    // walk does not depend on the loaded list staying as it is.
    std::vector<std::string> names;
    for (const auto& window : GetLoadedWindows())
        names.push_back(window->GetName());
    for (const std::string& name : names)
        OpenWindow(name);
}
