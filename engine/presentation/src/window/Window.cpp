/*
 * Builds a window from its XML layout and runs its showing, hiding, updating and input. Load reads
 * the attributes first, then the widgets, background, bot entries, click sounds and settings, and
 * last works out the start, screen and end placements. Show and Hide put their effects in one list
 * and close it with a sleep whose callback settles the state, so a show or hide ends only if
 * Update keeps being called. The flags m_open, m_hidden and m_effectRunning are shared by all of
 * this: they decide whether the window updates, answers the mouse and may let go of its resources.
 */
#include "presentation/Window.h"

#include "core/ResourceRepository.h"
#include "presentation/Bot.h"
#include "presentation/GuiBuilder.h"
#include "presentation/LayoutBots.h"
#include "presentation/NamedBots.h"
#include "presentation/Presentation.h"
#include "presentation/Sprite.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace ZOR
{

namespace
{

// Shared by every window. SetRelative multiplies by it at the time of the call, so placements
// worked out before SetDesignResolution keep the pixels of the old size.
ZS_VECTOR2f gDesignSize{1024.0f, 768.0f};

// Leading decimal digits; 0 when the text does not start with one.
std::uint32_t ParseUnsigned(const char* text)
{
    // from_chars leaves the value alone when there are no digits or the number does not fit 32
    // bits, so both give 0. It skips neither blanks nor a sign: "12px" gives 12, while " 12" and
    // "-1" give 0.
    std::uint32_t value = 0;
    const char* end = text + std::strlen(text);
    std::from_chars(text, end, value);
    return value;
}

// The result points into the characters of the argument, so it must be copied before they go away.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Seconds from a layout attribute. A damaged layout's infinite or undefined time would keep
// an effect (and so the window's input) running for ever; such a value leaves the setting as
// it was.
void ReadSeconds(const pugi::xml_attribute& attribute, float& seconds)
{
    const float value = GuiFloat(attribute.value());
    if (std::isfinite(value))
        seconds = value;
}

// The relaxed read yields a whole value but orders no other memory, so nothing else written by the
// frame's thread may be inferred from it.
float FrameSeconds()
{
    return gFrameTime.load(std::memory_order_relaxed);
}

} // namespace

// The index in the table is the returned type, so the names must stay in the order of the SH_
// values: "SH_MOVE_UP" is entry 2. The comparison is case-sensitive, and unknown text gives
// SH_STAY, which Show and Hide treat as a move whose two ends are the same point.
unsigned ShowTypeFromText(const char* text)
{
    static constexpr const char* kNames[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                             "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
    for (unsigned i = 0; i < std::size(kNames); ++i)
    {
        if (std::strcmp(text, kNames[i]) == 0)
            return i;
    }
    return SH_STAY;
}

// Unknown or misspelt text counts as relative.
unsigned PositionTypeFromText(const char* text)
{
    if (std::strcmp(text, "POS_MIDDLE_SCREEN") == 0)
        return POS_MIDDLE_SCREEN;
    if (std::strcmp(text, "POS_IN_PIX") == 0)
        return POS_IN_PIX;
    return POS_RELATIVE;
}

// Keeps the fraction and its pixel form in step; z is left as it was. With a design size of 1024
// by 768, (0.5, 0.25) becomes (512, 192).
void ZS_WINDOW_PLACEMENT::SetRelative(ZS_VECTOR2f value)
{
    relative = value;
    transform.position.x = value.x * gDesignSize.x;
    transform.position.y = value.y * gDesignSize.y;
}

// The tree's root points at this object's m_window and both callbacks hold this, so a window has
// to stay at one address for its whole life. Through that parent link, moving m_window moves all
// the widgets.
ZCWindow::ZCWindow()
{
    m_tree.GetRoot().GetTransform().parent = &m_window.transform;
    m_showFinished = ZS_CALLBACK{this, "window shown", &ZCWindow::OnShowFinished};
    m_hideFinished = ZS_CALLBACK{this, "window hidden", &ZCWindow::OnHideFinished};
}

// The animator lists go first: their animators observe the tree, the window transform and
// the background.
ZCWindow::~ZCWindow()
{
    m_effects.Clear();
    m_main.Clear();
    m_bots.Clear();
}

void ZCWindow::SetDesignResolution(float width, float height)
{
    gDesignSize = {width, height};
}

ZS_VECTOR2f ZCWindow::GetDesignResolution()
{
    return gDesignSize;
}

// Load calls these hooks between its steps: OnLoadXml before the widgets are built, OnGuiLoaded
// once the tree is filled, and OnSettingsLoaded after everything else is read but before Place.
void ZCWindow::OnLoadXml(const pugi::xml_node&) {}
void ZCWindow::OnGuiLoaded(const pugi::xml_node&) {}
void ZCWindow::OnSettingsLoaded(const pugi::xml_node&) {}
void ZCWindow::OnNamedEvent(const std::string&, void*) {}

void ZCWindow::Load(const pugi::xml_node& root)
{
    // Must come first: BuildGui is given the name read here, and Place needs the types and the
    // position.
    ReadAttributes(root);
    OnLoadXml(root);
    if (pugi::xml_node gui = root.child("GUI"))
    {
        BuildGui(m_tree, gui, nullptr, m_name.c_str());
        OnGuiLoaded(gui);
    }
    if (pugi::xml_node background = root.child("background"))
        ReadBackground(background);
    if (pugi::xml_node bots = root.child("bots"))
    {
        for (pugi::xml_node entry : bots.children())
        {
            // Comments and stray text between the entries are nodes too, and are skipped.
            if (entry.type() != pugi::node_element)
                continue;
            ZCPropertyMap map;
            map.LoadXml(entry);
            // Only the description is kept; RestartLayoutBots makes fresh bots from it at each
            // show.
            m_botEntries.push_back(std::move(map));
        }
    }
    if (pugi::xml_node sounds = root.child("sounds"))
    {
        for (pugi::xml_node item = sounds.child("item"); item; item = item.next_sibling())
        {
            if (item.type() != pugi::node_element)
                continue;
            // An id listed twice keeps its last sound.
            m_clickSounds[GuiInt(item.attribute("id").value())] = item.attribute("sound").value();
        }
    }
    pugi::xml_node settings = root.child("settings");
    if (!settings)
        settings = root.child("SETTINGS");
    if (settings)
        OnSettingsLoaded(settings);
    // Last, so that it works from the types and position as the attributes and hooks have left
    // them.
    Place();
}

// The order matters: "_timeShow" sets both times and "_timeHide" then overrides the hide
// time; "_layer" wins over "layer".
void ZCWindow::ReadAttributes(const pugi::xml_node& root)
{
    if (pugi::xml_attribute a = root.attribute("_name"))
        m_name = a.value();
    if (pugi::xml_attribute a = root.attribute("_typeOpen"))
        m_showType = ShowTypeFromText(a.value());
    if (pugi::xml_attribute a = root.attribute("_typeClose"))
        m_hideType = ShowTypeFromText(a.value());
    if (pugi::xml_attribute a = root.attribute("_typePos"))
        m_positionType = PositionTypeFromText(a.value());
    // Needs m_showType, read above. With a momental show the attribute is skipped whole, so it
    // does not set the hide time either.
    if (pugi::xml_attribute a = root.attribute("_timeShow"); a && m_showType != SH_MOMENTAL)
    {
        ReadSeconds(a, m_showTime);
        m_hideTime = m_showTime;
    }
    if (pugi::xml_attribute a = root.attribute("_timeHide"); a && m_hideType != SH_MOMENTAL)
        ReadSeconds(a, m_hideTime);
    if (pugi::xml_attribute a = root.attribute("_delayHide"))
        ReadSeconds(a, m_hideDelay);
    if (pugi::xml_attribute a = root.attribute("_delayShow"))
        ReadSeconds(a, m_showDelay);
    if (pugi::xml_attribute a = root.attribute("_modal"))
        m_modal = GuiBool(a.value());
    if (pugi::xml_attribute a = root.attribute("layer"))
        m_layer = ParseUnsigned(a.value());
    if (pugi::xml_attribute a = root.attribute("_layer"))
        m_layer = ParseUnsigned(a.value());
    if (pugi::xml_attribute a = root.attribute("_position"))
    {
        ZS_VECTOR2f position;
        // A position that cannot be parsed or is not finite leaves the placement as it was. For
        // POS_MIDDLE_SCREEN the attribute has no effect, since Place sets the centre itself.
        if (position.Parse(a.value()) && std::isfinite(position.x) && std::isfinite(position.y))
        {
            if (m_positionType == POS_IN_PIX)
                m_screen.transform.SetPositionVec2(position);
            else if (m_positionType != POS_MIDDLE_SCREEN)
                m_screen.SetRelative(position);
        }
    }
}

void ZCWindow::ReadBackground(const pugi::xml_node& element)
{
    // The element's text is the sprite's name; trimming keeps the layout's line breaks and
    // indentation out of it.
    m_background = std::make_unique<G_SPRITE>(std::string(Trimmed(element.text().as_string())));
    if (pugi::xml_attribute a = element.attribute("START_COLOR"))
        m_backgroundStart.Parse(a.value());
    if (pugi::xml_attribute a = element.attribute("END_COLOR"))
        m_backgroundEnd.Parse(a.value());
    if (pugi::xml_attribute a = element.attribute("SIZE"))
    {
        ZS_VECTOR2f size;
        if (size.Parse(a.value()))
            m_background->SetSize(size);
    }
    m_background->SetColor(m_backgroundStart.ToARGB());
    // The game sets the design size to the application's logical size, so this is the centre
    // of the logical screen. The background stays there whatever the window does.
    m_background->transform->SetPosition(gDesignSize.x * 0.5f, gDesignSize.y * 0.5f, 0.0f);
    m_background->SetHotSpot(HS_MID);
}

// A window sliding in comes from beyond the edge it moves away from: the start and end points
// mirror the on-screen point in that edge (3y is as far below the bottom as y is above it).
void ZCWindow::Place()
{
    if (m_positionType == POS_MIDDLE_SCREEN)
        m_screen.SetRelative({0.5f, 0.5f});
    const float x = m_screen.relative.x;
    const float y = m_screen.relative.y;
    m_start = m_screen;
    // With the screen point at (0.5, 0.5), SH_MOVE_UP starts at y = 1.5, pixel 1152 of a 768 high
    // design, and rises one full height to 384. The types without a direction start on the screen
    // point itself.
    switch (m_showType)
    {
    case SH_MOVE_UP:
        m_start.SetRelative({x, 3.0f * y});
        break;
    case SH_MOVE_DOWN:
        m_start.SetRelative({x, -y});
        break;
    case SH_MOVE_LEFT:
        m_start.SetRelative({3.0f * x, y});
        break;
    case SH_MOVE_RIGHT:
        m_start.SetRelative({-x, y});
        break;
    default:
        break;
    }
    m_end = m_screen;
    // The mirror edges are swapped against the show: SH_MOVE_UP leaves through the top, to -y,
    // where the show came from 3y below. From 0.5 that is again one full height of travel.
    switch (m_hideType)
    {
    case SH_MOVE_UP:
        m_end.SetRelative({x, -y});
        break;
    case SH_MOVE_DOWN:
        m_end.SetRelative({x, 3.0f * y});
        break;
    case SH_MOVE_LEFT:
        m_end.SetRelative({-x, y});
        break;
    case SH_MOVE_RIGHT:
        m_end.SetRelative({3.0f * x, y});
        break;
    default:
        break;
    }
    // The window waits at its start point, because the move made by Show begins wherever m_window
    // stands.
    m_window.SetRelative(m_start.relative);
}

// The fade's tick function: self is the window that AddFade passed as the context.
void ZCWindow::SetTreeAlpha(void* self, const float* alpha)
{
    static_cast<ZCWindow*>(self)->m_tree.SetAlpha(*alpha);
}

void ZCWindow::AddFade(float from, float to, float time, float delay)
{
    m_effects.Add(
        std::make_unique<ZCBot_LerpTick<float>>(time, &from, &to, this, &ZCWindow::SetTreeAlpha, delay));
}

// m_open stays true until a hide has finished, so a call during the hide does nothing and the
// window still leaves.
void ZCWindow::Show(bool immediate)
{
    if (m_open)
        return;
    // Effects left from the last run would otherwise go on changing the position or the alpha
    // beside the new ones.
    m_effects.Clear();
    // The hook and the kShowStart callback run while m_open is still false, so a Show called from
    // either would not be stopped by the check above.
    OnShowStart();
    Call(kShowStart);
    m_hidden = false;
    m_open = true;
    m_effectRunning = true;
    float t = m_showTime;
    if (m_showType == SH_MOMENTAL || immediate)
    {
        m_window = m_screen;
        t = 0.0f;
        // A fade that ran before (the last hide, or a show cut short) left the widgets
        // transparent; shown at once they must be seen.
        if (m_showType == SH_FADE || m_hideType == SH_FADE)
            m_tree.SetAlpha(1.0f);
    }
    else if (m_showType == SH_FADE)
    {
        // Set at once because the fade first waits out its delay; without this the widgets would
        // be visible during the wait and then vanish.
        m_tree.SetAlpha(0.0f);
        AddFade(0.0f, 1.0f, t, m_showDelay);
    }
    else
    {
        const ZS_VECTOR3f to = m_screen.transform.position;
        m_effects.Add(CreateBotMove(m_window.transform, t, to.x, to.y, 0.0f, m_showDelay));
    }
    if (m_background != nullptr && m_backgroundStart != m_backgroundEnd)
    {
        m_background->SetColor(m_backgroundStart.ToARGB());
        m_effects.Add(
            CreateBotColor(ZS_COLOR_TARGET::Of(*m_background), t, m_backgroundEnd.ToARGB(), m_showDelay));
    }
    // This sleep ends the show. With a delay of 0.2 and a time of 0.5 it lasts 0.7 seconds, and
    // presses are swallowed for as long. An immediate show sets only the time to 0; the delay
    // still counts.
    m_effects.Add(CreateBotSleep(nullptr, &m_showFinished, m_showDelay + t, 0));
    RestartLayoutBots();
    // Called once the effects are queued, not when they are over: the end is told by OnShown and
    // kShown.
    OnShow();
    Call(kShow);
}

void ZCWindow::RestartLayoutBots()
{
    // The old bots go before new ones are made for the same widgets, so two sets never drive them
    // together.
    m_bots.Clear();
    for (const ZCPropertyMap& entry : m_botEntries)
        AddLayoutBots(entry, m_tree, m_bots);
}

// The flag is cleared before the hook and the callback, so they find the window already open to
// input. A release put off during the show is not carried out here; it waits for the end of a
// hide.
int ZCWindow::OnShowFinished(void* self)
{
    auto* window = static_cast<ZCWindow*>(self);
    window->m_effectRunning = false;
    window->OnShown();
    window->Call(kShown);
    return 0;
}

// The effect list is not cleared: a show effect still running goes on beside the hide.
void ZCWindow::Hide(bool immediate)
{
    if (!m_open)
        return;
    OnHideStart();
    Call(kHideStart);
    m_effectRunning = true;
    float t = m_hideTime;
    // An immediate hide jumps to the end point but does not close the window here: m_open and
    // m_hidden change in OnHideFinished, after the sleep queued below, which still includes the
    // delay.
    if (m_hideType == SH_MOMENTAL || immediate)
    {
        m_window = m_end;
        t = 0.0f;
    }
    else if (m_hideType == SH_FADE)
    {
        AddFade(1.0f, 0.0f, t, m_hideDelay);
    }
    else
    {
        const ZS_VECTOR3f to = m_end.transform.position;
        m_effects.Add(CreateBotMove(m_window.transform, t, to.x, to.y, 0.0f, m_hideDelay));
    }
    if (m_background != nullptr && m_backgroundStart != m_backgroundEnd)
    {
        // The show's blend run backwards, from the end colour to the start colour.
        m_background->SetColor(m_backgroundEnd.ToARGB());
        m_effects.Add(
            CreateBotColor(ZS_COLOR_TARGET::Of(*m_background), t, m_backgroundStart.ToARGB(), m_hideDelay));
    }
    m_effects.Add(CreateBotSleep(nullptr, &m_hideFinished, m_hideDelay + t, 0));
    OnHide();
    Call(kHide);
}

int ZCWindow::OnHideFinished(void* self)
{
    auto* window = static_cast<ZCWindow*>(self);
    // Back to the start point, so that the next Show slides in from there.
    window->m_window.SetRelative(window->m_start.relative);
    // All flags are settled before OnHidden and kHidden, so either may show the window again at
    // once.
    window->m_hidden = true;
    window->m_effectRunning = false;
    window->m_open = false;
    window->OnHidden();
    window->Call(kHidden);
    // ReleaseResources only noted a request made while an effect ran; it is carried out now, after
    // the callbacks.
    if (window->m_releasePending)
        window->ReleaseResources(true);
    return 0;
}

int ZCWindow::Update()
{
    if (m_hidden)
        return kUpdateHidden;
    m_bots.Update();
    m_effects.Update();
    m_tree.Update();
    // A hide may have finished inside the updates above. Answering here lets the manager drop the
    // window in the same frame and skips the rest of the update for it.
    if (m_hidden)
        return kUpdateHidden;
    OnUpdate();
    m_main.Update();
    m_secondClock += FrameSeconds();
    if (m_secondClock >= 1.0f)
    {
        OnSecond();
        // The surplus over one second is dropped, so the tick is coarse and comes at most once a
        // frame: with frames of 0.4 seconds it runs every 1.2 seconds.
        m_secondClock = 0.0f;
    }
    return kUpdateGoOn;
}

// Painted from back to front, so the bots of m_main and OnDraw cover the widgets. Nothing here
// tests m_hidden; the caller decides whether the window is drawn.
void ZCWindow::Draw()
{
    if (m_background != nullptr)
        m_background->Draw();
    m_tree.Draw();
    m_main.Draw();
    OnDraw();
}

ZS_WINDOW_ANSWER ZCWindow::OnMouseDown(int code)
{
    // A press during an effect is swallowed, not passed on, so a click on a window that is still
    // sliding does not reach the one behind it. A disabled window gives an empty answer instead.
    if (m_effectRunning)
        return {nullptr, kAnswerTaken};
    if (m_disabled)
        return {};
    ZS_GUI_EVENT* record = m_tree.OnMouseDown();
    m_lastEvent = record;
    m_main.SendMessage(kMsgInputDown, 0.0f, 0.0f, 0.0f, code);
    // A widget may report its click on the press itself. That runs OnGuiClick alone; the click
    // sound and the m_guiEvent closure belong to OnMouseUp.
    if (record != nullptr && record->code == kGuiEventClick)
        OnGuiClick(record->id);
    return {record, 0};
}

ZS_WINDOW_ANSWER ZCWindow::OnMouseUp(int code)
{
    if (m_effectRunning || m_disabled)
        return {};
    ZS_GUI_EVENT* record = m_tree.OnMouseUp();
    m_lastEvent = record;
    m_main.SendMessage(kMsgInputUp, 0.0f, 0.0f, 0.0f, code);
    if (record != nullptr && record->code == kGuiEventClick)
    {
        // Copied so that the three calls below get the same id whatever the handlers do to the
        // record. The order is sound, hook, closure, and the sound closure gets an empty name when
        // the widget has no sound listed.
        const std::int32_t id = record->id;
        m_clickCallback(GetClickSound(id));
        OnGuiClick(id);
        m_guiEvent(id);
    }
    return {record, 0};
}

ZS_WINDOW_ANSWER ZCWindow::OnMouseMove()
{
    if (m_effectRunning || m_disabled)
        return {};
    m_main.SendMessage(kMsgInputMove);
    ZS_GUI_EVENT* record = m_tree.OnMouseMove();
    m_lastEvent = record;
    return {record, 0};
}

void ZCWindow::LoadResources()
{
    // The flag pairs each load with one release, so repeated calls do not acquire the background's
    // texture twice.
    if (m_resourcesLoaded)
        return;
    m_resourcesLoaded = true;
    m_tree.LoadResources();
    if (m_background != nullptr)
        m_background->AcquireTexture();
    m_main.SendMessage(kMsgLoadResources);
    OnLoadResources();
}

void ZCWindow::ReleaseResources(bool force)
{
    if (!m_resourcesLoaded)
        return;
    // While a show or hide runs the textures are still on screen, so an unforced request is only
    // noted, and OnHideFinished carries it out.
    if (m_effectRunning && !force)
    {
        m_releasePending = true;
        return;
    }
    m_resourcesLoaded = false;
    m_releasePending = false;
    m_tree.ReleaseResources();
    if (m_background != nullptr)
        m_background->ReleaseTexture();
    m_main.SendMessage(kMsgReleaseResources);
    OnReleaseResources();
    // Last, when the tree, the background and the bots have let go of what they held.
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->CollectUnused();
}

void ZCWindow::Activate()
{
    // Brings the widgets' hover state up to date with the pointer; during an effect OnMouseMove
    // returns before touching the tree.
    OnMouseMove();
    OnActivate();
    Call(kActivated);
}

void ZCWindow::Deactivate()
{
    OnDeactivate();
    Call(kDeactivated);
}

// The window takes ownership and the returned pointer only observes; RemoveBot hands ownership
// back to the caller.
ZC_BASE* ZCWindow::AddBot(std::unique_ptr<ZC_BASE> bot)
{
    return m_main.Add(std::move(bot));
}

std::unique_ptr<ZC_BASE> ZCWindow::RemoveBot(const ZC_BASE* bot)
{
    return m_main.Remove(bot);
}

void ZCWindow::SetCallback(int number, void* context, WindowCallback::Function function)
{
    // A number outside the table is ignored, and a new callback replaces the earlier one.
    if (number >= 0 && number < static_cast<int>(std::size(m_callbacks)))
        m_callbacks[number] = {context, function};
}

void ZCWindow::SetClickCallback(void* context, SoundCallback::Function function)
{
    m_clickCallback = {context, function};
}

void ZCWindow::SetGuiEventCallback(std::int32_t eventCode, void* context, GuiEventCallback::Function function)
{
    // Click is the one event code with a closure; other codes are ignored.
    if (eventCode == kGuiEventClick)
        m_guiEvent = {context, function};
}

std::string ZCWindow::GetClickSound(std::int32_t widgetId) const
{
    const auto found = m_clickSounds.find(widgetId);
    return found != m_clickSounds.end() ? found->second : std::string();
}

} // namespace ZOR
