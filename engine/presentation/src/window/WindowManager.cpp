/*
 * Owns the loaded windows and runs the open ones. The owner is m_loaded; the open list, the
 * pending list and the queue only point into it. The open list is kept front to back: input walks
 * it until a window takes the event or a modal one stops it, and drawing goes the other way. A
 * window opened during a walk waits in m_pending until the outermost walk ends, while closing only
 * starts a hide, and Update removes the window once it reports itself hidden. A listener hears of
 * this through "open.", "click." and "close." names.
 */
#include "presentation/WindowManager.h"

#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/StandardDialogs.h"

#include <algorithm>
#include <map>

namespace ZOR
{

namespace
{

using CreatorMap = std::map<std::string, ZWindowCreatorFn, std::less<>>;

// Built on first use, so registrations may come from anywhere before the first layout.
CreatorMap& Creators()
{
    // Set up inside the static's initialiser, so the confirm window is present before the first
    // registration is stored and one under the same name replaces it.
    static CreatorMap creators = []
    {
        CreatorMap map;
        map["G_WINDOW_CONFIRM"] = &ZCWindow_Confirm::Create;
        return map;
    }();
    return creators;
}

ZCResourceRepository* Repository()
{
    return GetPresentationRepository();
}

} // namespace

// The last registration of a name wins. Registering null makes the type unknown again, since
// CreateRegisteredWindow treats an empty entry like a missing one.
void RegisterWindowCreator(const std::string& typeName, ZWindowCreatorFn creator)
{
    Creators()[typeName] = creator;
}

std::unique_ptr<ZCWindow> CreateRegisteredWindow(const std::string& typeName)
{
    const auto found = Creators().find(typeName);
    if (found == Creators().end() || found->second == nullptr)
        return nullptr;
    return found->second();
}

std::unique_ptr<ZCWindow> CreateWindowFromXml(const pugi::xml_document& layout,
                                              ZDefaultWindowCreatorFn defaultCreator)
{
    const pugi::xml_node root = layout.document_element();
    // A registered type is created and then loaded from the root element here. The default creator
    // is handed the whole document instead, and Load is not called on its result, so loading is
    // that creator's own task.
    if (std::unique_ptr<ZCWindow> window = CreateRegisteredWindow(root.attribute("_type").value()))
    {
        window->Load(root);
        return window;
    }
    return defaultCreator != nullptr ? defaultCreator(layout) : nullptr;
}

// Marks a walk over the open windows; the outermost one inserts the windows opened meanwhile
// when it ends, so a walk started inside another (a click handler closing everything) does not
// change the list under the outer one.
class ZCWindowManager::WalkScope
{
public:
    explicit WalkScope(ZCWindowManager& manager) : m_manager(manager) { ++m_manager.m_walking; }
    // Runs on every way out of a walk, so the early returns in the mouse handlers still insert
    // what was opened.
    ~WalkScope()
    {
        if (--m_manager.m_walking == 0)
            m_manager.InsertPending();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    ZCWindowManager& m_manager;
};

ZCWindowManager::ZCWindowManager(ZDefaultWindowCreatorFn defaultCreator, const ZCStringTable* strings)
    : m_strings(strings), m_defaultCreator(defaultCreator)
{
}

ZCWindowManager::~ZCWindowManager()
{
    // The lists that only point at windows are emptied before m_loaded destroys them, so no list
    // holds a dead pointer while the windows' destructors run.
    m_open.clear();
    m_pending.clear();
    m_queue.clear();
    m_loaded.clear();
}

bool ZCWindowManager::LoadWindows(const std::string& listResource)
{
    // Without a default creator the whole list is refused, although LoadWindow can still build the
    // registered types.
    if (m_defaultCreator == nullptr)
        return false;
    ZCResourceRepository* repository = Repository();
    pugi::xml_document* list = repository != nullptr ? repository->AcquireXml(listResource) : nullptr;
    CheckXmlLoaded(list, listResource.c_str());
    if (list == nullptr)
        return false; // only when the check did not end the program
    // The list stays acquired until its last layout is loaded.
    std::vector<std::string> files;
    for (pugi::xml_node child : list->document_element().children())
    {
        if (pugi::xml_attribute file = child.attribute("file"))
            files.emplace_back(file.value());
    }
    // A layout that yields no window is passed over, and the result is still true.
    for (const std::string& file : files)
        LoadWindow(file);
    repository->ReleaseObject(list);
    return true;
}

ZCWindow* ZCWindowManager::LoadWindow(const std::string& layoutResource)
{
    ZCResourceRepository* repository = Repository();
    pugi::xml_document* layout = repository != nullptr ? repository->AcquireXml(layoutResource) : nullptr;
    CheckXmlLoaded(layout, layoutResource.c_str());
    if (layout == nullptr)
        return nullptr;
    std::unique_ptr<ZCWindow> window = CreateWindowFromXml(*layout, m_defaultCreator);
    // The layout may be freed from here on, so a window must not keep pugi nodes after it has
    // loaded.
    repository->ReleaseObject(layout);
    return window != nullptr ? AddWindow(std::move(window)) : nullptr;
}

// Takes ownership and makes the window ready for use: it gets its manager, the current click
// closure and its texts from the string table, once, at this point.
ZCWindow* ZCWindowManager::AddWindow(std::unique_ptr<ZCWindow> window)
{
    if (window == nullptr)
        return nullptr;
    window->SetManager(this);
    window->SetClickCallback(m_click.context, m_click.function);
    LocalizeGui(&window->GetTree().GetRoot(), m_strings);
    m_loaded.push_back(std::move(window));
    // The vector holds owning pointers, so this address stays valid when later windows make the
    // vector grow.
    return m_loaded.back().get();
}

void ZCWindowManager::SetClickCallback(void* context, ClickCallback::Function function)
{
    // Kept as well as handed out, so that AddWindow can give it to windows loaded later.
    m_click = {context, function};
    for (const auto& window : m_loaded)
        window->SetClickCallback(context, function);
}

// When two loaded windows share a name, the one loaded first is found.
ZCWindow* ZCWindowManager::FindLoaded(const std::string& name) const
{
    for (const auto& window : m_loaded)
    {
        if (window->GetName() == name)
            return window.get();
    }
    return nullptr;
}

ZCWindow* ZCWindowManager::FindWindow(const std::string& name) const
{
    return FindLoaded(name);
}

// Searches from the front and also finds a window that is still hiding. One that waits in
// m_pending is not found, so CloseWindow does not reach it until the walk has ended.
ZCWindow* ZCWindowManager::FindOpenWindow(const std::string& name) const
{
    for (ZCWindow* window : m_open)
    {
        if (window->GetName() == name)
            return window;
    }
    return nullptr;
}

ZCWindow* ZCWindowManager::OpenWindow(const std::string& name, bool immediate)
{
    ZCWindow* window = FindLoaded(name);
    return window != nullptr ? Open(*window, immediate) : nullptr;
}

ZCWindow* ZCWindowManager::Open(ZCWindow& window, bool immediate)
{
    // Still hiding counts as open: the hide finishes and the window leaves.
    if (window.IsOpen())
        return &window;
    // Resources come before Show, so the show hooks and the first drawn frame find them loaded.
    if (!window.AreResourcesLoaded())
        window.LoadResources();
    window.Show(immediate);
    // Inserting now would shift the windows under the running walk's index. Show has already
    // marked the window open, so a second Open during the wait returns early and does not list it
    // twice.
    if (m_walking > 0)
        m_pending.push_back(&window);
    else
        Insert(window);
    return &window;
}

void ZCWindowManager::Insert(ZCWindow& window)
{
    // A window that finished hiding and was shown again inside the same walk is still listed.
    if (std::find(m_open.begin(), m_open.end(), &window) != m_open.end())
        return;
    // Put in front and then sorted stably by falling layer, so the newest window leads those of
    // its own layer: a new 3 among layers 5, 3, 3 lands right behind the 5.
    m_open.insert(m_open.begin(), &window);
    std::stable_sort(m_open.begin(), m_open.end(),
                     [](const ZCWindow* a, const ZCWindow* b) { return a->GetLayer() > b->GetLayer(); });
    if (window.IsModal())
        RedoActivation();
    // Sent last, when the list and the activation are settled, because the listener may open
    // further windows.
    Send("open." + window.GetName());
}

void ZCWindowManager::InsertPending()
{
    // Inserting sends "open." names, whose listener may open more windows: those are
    // inserted at once, since no walk runs now.
    std::vector<ZCWindow*> pending;
    // Swapped out first: a listener may start a new walk whose end calls this function again, and
    // it must not meet the same windows.
    pending.swap(m_pending);
    for (ZCWindow* window : pending)
        Insert(*window);
}

// Activates from the front down to and including the first modal window and deactivates the rest.
// For A, a modal M and B, in that order, A and M become active and B does not; without a modal
// window all become active.
void ZCWindowManager::RedoActivation()
{
    bool behindModal = false;
    // Walks a copy, because the activation callbacks may open windows and so change m_open.
    for (ZCWindow* window : std::vector<ZCWindow*>(m_open))
    {
        if (behindModal)
        {
            window->Deactivate();
            continue;
        }
        window->Activate();
        behindModal = window->IsModal();
    }
}

// Only starts the hide. The returned window stays in the open list until Update sees it hidden.
ZCWindow* ZCWindowManager::CloseWindow(const std::string& name, bool immediate)
{
    ZCWindow* window = FindOpenWindow(name);
    if (window != nullptr)
        window->Hide(immediate);
    return window;
}

void ZCWindowManager::CloseAll(bool immediate)
{
    // While the count is raised, Open leaves m_open alone and only adds to m_pending.
    ++m_walking;
    for (ZCWindow* window : std::vector<ZCWindow*>(m_open))
        window->Hide(immediate);
    // Windows opened by hide callbacks wait for the end of the next walk.
    --m_walking;
}

// The head of the queue is the window now on screen. With A, B and C queued in turn, A opens at
// once, B opens when A has closed, then C. The immediate flag counts only for a window opened
// right here; Update opens the later ones with their normal effect.
ZCWindow* ZCWindowManager::QueueWindow(const std::string& name, bool immediate)
{
    ZCWindow* window = FindLoaded(name);
    if (window == nullptr)
        return nullptr;
    // A window already waiting in the queue, or open, is not queued again: it would be shown
    // a second time, and its hidden callback run twice. An open window with nothing queued
    // takes the queue's head so that what is queued next waits for it.
    if (std::find(m_queue.begin(), m_queue.end(), window) != m_queue.end())
        return window;
    if (window->IsOpen())
    {
        if (m_queue.empty())
            m_queue.push_back(window);
        return window;
    }
    if (m_queue.empty())
        Open(*window, immediate);
    m_queue.push_back(window);
    return window;
}

ZCWindow_Confirm* ZCWindowManager::OpenConfirm(const std::string& name, void* context,
                                               AnswerFunction function, bool immediate)
{
    // The window is opened before its type is known, so null can mean a window that is open but is
    // not a confirm window. If it was open already, the new callback is set on it all the same.
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(OpenWindow(name, immediate));
    if (confirm != nullptr)
        confirm->SetAnswerCallback(context, function);
    return confirm;
}

ZCWindow_Confirm* ZCWindowManager::OpenConfirmChoice(const std::string& name, void* context,
                                                     AnswerFunction function, bool immediate)
{
    // As OpenConfirm, except that the function is set as the choice callback.
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(OpenWindow(name, immediate));
    if (confirm != nullptr)
        confirm->SetChoiceCallback(context, function);
    return confirm;
}

void ZCWindowManager::CollectUnused() const
{
    if (ZCResourceRepository* repository = Repository())
        repository->CollectUnused();
}

ZCWindow* ZCWindowManager::LoadWindowResources(const std::string& name)
{
    ZCWindow* window = FindLoaded(name);
    if (window != nullptr)
        window->LoadResources();
    return window;
}

ZCWindow* ZCWindowManager::ReleaseWindowResources(const std::string& name)
{
    ZCWindow* window = FindLoaded(name);
    if (window != nullptr)
    {
        // Not forced: during a show or hide the window only notes the request and lets go when its
        // hide has finished.
        window->ReleaseResources(false);
        CollectUnused();
    }
    return window;
}

void ZCWindowManager::ReleaseAllResources(bool force)
{
    // With force, windows in the middle of an effect release at once too.
    for (const auto& window : m_loaded)
        window->ReleaseResources(force);
    CollectUnused();
}

void ZCWindowManager::RefreshAll()
{
    for (const auto& window : m_loaded)
        window->Refresh();
}

ZCWindow* ZCWindowManager::RefreshWindow(const std::string& name)
{
    ZCWindow* window = FindLoaded(name);
    if (window != nullptr)
        window->Refresh();
    return window;
}

bool ZCWindowManager::OnMouseDown(int code)
{
    WalkScope walk(*this);
    // The index stays valid although handlers may open windows, because those wait in m_pending
    // until the walk ends.
    for (std::size_t i = 0; i < m_open.size(); ++i)
    {
        ZCWindow* window = m_open[i];
        // A modal window ends the walk even when it did not take the press, so nothing behind it
        // is reached.
        if (window->OnMouseDown(code).Taken() || window->IsModal())
            return true;
    }
    return false;
}

bool ZCWindowManager::OnMouseUp(int code)
{
    ZCWindow* answered = nullptr;
    std::int32_t widgetId = 0;
    bool taken = false;
    {
        // The walk has its own block so that it ends before the click name is sent. Windows opened
        // by the click's handlers are then already in the list, unless an outer walk is still
        // running.
        WalkScope walk(*this);
        for (std::size_t i = 0; i < m_open.size(); ++i)
        {
            ZCWindow* window = m_open[i];
            const ZS_WINDOW_ANSWER answer = window->OnMouseUp(code);
            if (answer.Taken())
            {
                taken = true;
                if (answer.record != nullptr)
                {
                    answered = window;
                    // Copied out, so the record is not needed after the walk.
                    widgetId = answer.record->id;
                }
                break;
            }
            if (window->IsModal())
            {
                taken = true;
                break;
            }
        }
    }
    // The text is built only when someone listens and a widget answered; widget 7 of a window
    // named "title" gives "click.title.7". A release taken without a record sends nothing.
    if (answered != nullptr && m_event)
        Send("click." + answered->GetName() + "." + std::to_string(widgetId));
    return taken;
}

bool ZCWindowManager::OnMouseMove()
{
    WalkScope walk(*this);
    for (std::size_t i = 0; i < m_open.size(); ++i)
    {
        ZCWindow* window = m_open[i];
        if (window->OnMouseMove().Taken() || window->IsModal())
            return true;
    }
    return false;
}

// A window that finished hiding ends the walk: the windows behind it skip this frame's update.
void ZCWindowManager::Update()
{
    WalkScope walk(*this);
    ZCWindow* finished = nullptr;
    for (std::size_t i = 0; i < m_open.size(); ++i)
    {
        const int answer = m_open[i]->Update();
        if (answer == ZCWindow::kUpdateGoOn)
            continue;
        if (answer == ZCWindow::kUpdateHidden)
            finished = m_open[i];
        break;
    }
    if (finished == nullptr)
        return;
    // Removed before the name is sent, so a listener of "close." no longer finds the window among
    // the open ones.
    m_open.erase(std::find(m_open.begin(), m_open.end(), finished));
    Send("close." + finished->GetName());
    // With the modal window gone, those behind it, down to the next modal one, become active
    // again.
    if (finished->IsModal())
        RedoActivation();
    // Only the queue's head moves the queue on; closing some other window leaves it as it is.
    if (!m_queue.empty() && m_queue.front() == finished)
    {
        m_queue.pop_front();
        // The walk of this function is still running, so the next window goes to m_pending and
        // enters the list when the function returns.
        if (!m_queue.empty())
            Open(*m_queue.front(), false);
    }
}

void ZCWindowManager::Draw()
{
    // From the last entry to the first, so the front window is painted over the others.
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        (*it)->Draw();
}

} // namespace ZOR
