/*
 * Plays the whole game without a screen or speakers, on a clock that moves by stepped frames and
 * sleeps, so that a run can be repeated exactly. Start swaps in the process-wide clock, folders
 * and service factories, starts the game and waits out its loading; End undoes the swap. In
 * between, the input methods push synthetic events and let StepOneFrame advance the clock, run one
 * application frame and note newly opened windows. The query methods read the live game through
 * gcGlobals and answer with an empty, zero or null result when there is no game or level.
 */
#include "playdriver/PlayDriver.h"

#include "app/Game.h"
#include "app/GameEntry.h"
#include "app/Globals.h"
#include "app/LevelProgress.h"
#include "app/LoadingScreen.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "core/Application.h"
#include "core/EngineServices.h"
#include "core/EventHub.h"
#include "core/EventIds.h"
#include "core/Files.h"
#include "core/PropertyMap.h"
#include "core/Random.h"
#include "core/TextUtf8.h"
#include "core/Thread.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/RecordingGraphicsDevice.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "play/Board.h"
#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "play/Gameplay.h"
#include "play/PileSet.h"
#include "play/Tutorial.h"
#include "presentation/BotList.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiObject.h"
#include "presentation/GuiTree.h"
#include "presentation/Pages.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/SoundServices.h"
#include "presentation/SoundSystem.h"
#include "presentation/Trophy.h"
#include "presentation/Window.h"
#include "presentation/WindowManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <system_error>
#include <thread>

namespace playdriver
{

namespace
{

namespace fs = std::filesystem;
using ZOR::platform::Event;
using ZOR::platform::EventType;

// Time moves only when the driver steps a frame, or when the frame loop sleeps to keep its
// rate (then by exactly the sleep). The loading thread may sleep too: the count is atomic.
class SteppedClock final : public ZOR::platform::Clock
{
public:
    std::uint32_t NowMs() override { return m_now.load(); }
    void SleepMs(std::uint32_t milliseconds) override { m_now.fetch_add(milliseconds); }
    void Advance(std::uint32_t milliseconds) { m_now.fetch_add(milliseconds); }
    // A fresh start for each driver: the same run gives the same times.
    void Reset() { m_now.store(1000); }

private:
    // The same start value as Reset stores, so the first driver of a process sees the same times
    // as later ones.
    std::atomic<std::uint32_t> m_now{1000};
};

// Lives as long as the process, because the platform and the random helpers keep reaching it until
// End unhooks them.
SteppedClock gClock;
// The wall clock's milliseconds at the clock's start; see SetWallSeconds.
std::atomic<std::uint64_t> gWallBaseMs{1700000000000u};

// The random helpers read the stepped clock too, so that a run is the same every time.
std::uint32_t TickMilliseconds()
{
    return gClock.NowMs();
}

std::uint32_t WallSeconds()
{
    // The sum is made in 64 bits, since the base alone is far beyond 32. With the default base and
    // a clock of 1000 the result is 1700000001.
    return static_cast<std::uint32_t>((gWallBaseMs.load() + gClock.NowMs()) / 1000u);
}
// Borrowed from the renderer, which owns the device. The renderer factory sets it and End clears
// it.
ZOR::platform::RecordingGraphicsDevice* gDevice = nullptr;
// Held from Start to End, as the clock, the callbacks and the globals exist once per process.
bool gDriverRunning = false;

// The renderer over the recording device, which keeps no geometry and forgets each frame's
// calls, and the sound system over the null audio device.
void InstallHeadlessServices()
{
    // The standard services are installed first, so that the two factories set below are the ones
    // left in force.
    ZOR::InstallSoundServices(ZOR::InstallRendererServices());
    ZOR::InstallRendererFactory([]() -> std::unique_ptr<ZOR::ZIRendererService> {
        auto device = std::make_unique<ZOR::platform::RecordingGraphicsDevice>();
        device->keepGeometry = false;
        // The address has to be taken before the device is moved into the renderer.
        gDevice = device.get();
        return std::make_unique<ZOR::ZCRenderer>(std::move(device));
    });
    ZOR::InstallSoundFactory([]() -> std::unique_ptr<ZOR::ZISoundService> {
        return std::make_unique<ZOR::ZCSoundSystem>(ZOR::platform::CreateNullAudioDevice());
    });
}

gcGame* Game()
{
    return gcGlobals::Get().GetGame();
}

ZOR::ZCWindowManager* MainWindows()
{
    return gcGlobals::Get().GetWindowManager();
}

ZOR::ZCWindowManager* HudWindows()
{
    gcGame* game = Game();
    gcGameplay* level = game != nullptr ? game->GetGameplay() : nullptr;
    // The HUD belongs to the gameplay object, so outside a level there is no manager to return and
    // callers must expect null.
    return level != nullptr ? &level->GetHUD() : nullptr;
}

// The current step's overlay while the tutorial shows it to the player.
ZOR::ZCGuiTree* TutorialOverlay()
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    // A blocked tutorial counts as showing nothing, even if it has a current step.
    if (tutorial == nullptr || tutorial->IsBlocked())
        return nullptr;
    ZOR::ZCTutorialStep* step = tutorial->GetCurrentStep();
    return step != nullptr ? &step->GetOverlay() : nullptr;
}

// A visible widget is one whose every ancestor is visible too.
bool Visible(const ZOR::ZC_GUI_OBJECT& widget)
{
    // The walk begins at the widget itself, so a hidden widget fails without a look at its
    // parents.
    for (const ZOR::ZC_GUI_OBJECT* w = &widget; w != nullptr; w = w->GetParent())
        if (!w->IsVisible())
            return false;
    return true;
}

// Gathers a subtree with parents ahead of their children. A hidden widget cuts off everything
// below it, but the ancestors of the starting widget are not looked at.
void Collect(ZOR::ZC_GUI_OBJECT& widget, std::vector<ZOR::ZC_GUI_OBJECT*>& out)
{
    if (!widget.IsVisible())
        return;
    out.push_back(&widget);
    for (ZOR::ZC_GUI_OBJECT* child : widget.GetChildren())
        Collect(*child, out);
}

CardView View(const gcCard& card)
{
    const gcCardState& state = card.GetState();
    CardView view;
    view.id = state.id;
    // A face-down card reports -1, so a test learns no more than a player could see.
    view.value = card.ShowsFace() ? state.value : -1;
    view.special = state.special != 0;
    view.bonus = state.bonus != 0;
    view.joker = state.joker != 0;
    view.selected = state.selected != 0;
    const ZOR::ZS_TRANSFORM world = card.GetTransform().GetWorld();
    // Rounded to the nearest pixel, because synthetic mouse events carry whole coordinates.
    view.at = {static_cast<int>(std::lround(world.position.x)), static_cast<int>(std::lround(world.position.y))};
    return view;
}

// The card's drawn rectangle, as its press test sees it: its size centred on its position.
struct Rect
{
    float left, top, right, bottom;
    // The edges count as inside, so two cards that just touch both hold the points on their shared
    // edge.
    bool Holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Rect CardRect(const gcCard& card)
{
    const ZOR::ZS_TRANSFORM world = card.GetTransform().GetWorld();
    // The press test is the base quad's: one frame of the card sheet, unturned and unscaled.
    const gcCardAtlas& atlas = card.GetAtlas();
    // A frame 80 wide centred at x = 200 covers 160 to 240.
    const float halfW = 0.5f * atlas.GetFrameWidth();
    const float halfH = 0.5f * atlas.GetFrameHeight();
    return {world.position.x - halfW, world.position.y - halfH, world.position.x + halfW,
            world.position.y + halfH};
}

} // namespace

// Listens to the game's event hub for the cards leaving and coming back.
class PlayDriver::Watcher : public ZOR::gListener
{
public:
    // The handlers are in place before the hub learns of the listener, so no event can arrive
    // half-way through. The hub keeps this object's address, which is why it cannot be copied and
    // why the hub must outlive it.
    explicit Watcher(ZOR::gEventHub& hub) : m_hub(hub)
    {
        Listen<ZOR::EVENT_PAIR_REMOVED, &Watcher::OnPairRemoved>(this);
        Listen<ZOR::EVENT_PAIR_RESTORED, &Watcher::OnPairRestored>(this);
        Listen<ZOR::EVENT_CARD_REMOVED, &Watcher::OnCardRemoved>(this);
        Listen<ZOR::EVENT_CARD_RESTORED, &Watcher::OnCardRestored>(this);
        Listen<ZOR::EVENT_LEVEL_STARTED, &Watcher::OnLevelStarted>(this);
        m_hub.AddListener(this);
    }
    ~Watcher() { m_hub.RemoveListener(this); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Runs on across levels until ResetRemovals; only the set of cards now out is emptied when a
    // level starts.
    RemovalLog log;

private:
    // A pair is counted as its two cards, so removals is a number of cards and not of moves.
    void OnPairRemoved(gcCard* a, gcCard* b)
    {
        OnCardRemoved(a);
        OnCardRemoved(b);
    }
    void OnPairRestored(gcCard* a, gcCard* b)
    {
        OnCardRestored(a);
        OnCardRestored(b);
    }
    void OnCardRemoved(gcCard* card)
    {
        if (card == nullptr)
            return;
        const int id = card->GetState().id;
        ++log.removals;
        ++log.timesRemoved[id];
        // A card already in the set left twice without coming back. Removing card 5 twice in a row
        // gives removals 2 and removedAgain 1; with a restoration in between, removedAgain stays
        // 0.
        if (!m_out.insert(id).second)
            ++log.removedAgain;
    }
    void OnCardRestored(gcCard* card)
    {
        if (card == nullptr)
            return;
        // Counted even for a card that was not noted as out. The removal counts are not lowered,
        // so timesRemoved keeps the full history.
        ++log.restorations;
        m_out.erase(card->GetState().id);
    }
    // A new deal puts the cards back without restoration events being needed here; otherwise the
    // next level's first removals would pass for repeats of the same ids.
    void OnLevelStarted() { m_out.clear(); }

    ZOR::gEventHub& m_hub;
    std::set<int> m_out;
};

// The highest count for a single card id, or 0 for an empty log.
int RemovalLog::MostRemoved() const
{
    int most = 0;
    for (const auto& [id, times] : timesRemoved)
        most = std::max(most, times);
    return most;
}

std::string Narrow(const std::wstring& text)
{
    return ZOR::WideToUtf8(text);
}

PlayDriver::PlayDriver(Options options) : m_options(std::move(options)) {}

// A test that returns early still gets a full exit, so the next driver finds the process-wide
// state restored.
PlayDriver::~PlayDriver()
{
    if (m_started && !m_ended)
        Quit();
}

// On false, the reason is in m_failure. A refusal before m_started is set leaves nothing for the
// destructor to end; a failure during loading leaves the game to be ended by Quit or the
// destructor.
bool PlayDriver::Start()
{
    if (gDriverRunning) {
        m_failure = "another driver is running";
        return false;
    }
    std::error_code error;
    // The game's data is the build's; the test program's own folder holds none.
    ZOR::ZCPaths::UseStartFolder(ZOR_BINARY_DIR);
    m_startFolder = fs::current_path(error);
    fs::current_path(ZOR_BINARY_DIR, error);
    if (error) {
        m_failure = "cannot enter the build folder " + std::string(ZOR_BINARY_DIR);
        return false;
    }
    // Both flags are set before the first global is replaced, so that any later way out can reach
    // End and have the changes undone.
    gDriverRunning = true;
    m_started = true;
    ZOR::platform::SelectBackend(ZOR::platform::Backend::Null);
    ZOR::platform::SetMessageBoxMode(ZOR::platform::MessageBoxMode::StderrOnly);
    ZOR::platform::ClearSyntheticEvents();
    // The clock is put back before it is installed, so nothing the game does at start-up can read
    // a time left by an earlier driver.
    gClock.Reset();
    gWallBaseMs.store(1700000000000u);
    ZOR::platform::SetClock(&gClock);
    ZOR::SetRandomClocks(&TickMilliseconds, &WallSeconds);
    ResetGameEntryForTests();
    InstallHeadlessServices();
    // Must come before the game starts, so that start-up already works with the test's own folder.
    gcGlobals::Get().SetUserFolder(m_options.userFolder.string());

    ZOR::gCommandLine = std::make_unique<ZOR::ZCPropertyMap>();
    // The first word stands for the program name, as in any argument array. The other pointers
    // borrow from m_options, which outlives the call.
    std::vector<const char*> argv{"solitaire"};
    for (const std::string& word : m_options.arguments)
        argv.push_back(word.c_str());
    ZOR::FillCommandLine(*ZOR::gCommandLine, static_cast<int>(argv.size()), argv.data());

    // A negative result means failure. The exit status is set before End because End calls the
    // exit callback only while the status is still negative.
    if (StartGameApp() < 0) {
        m_failure = "the game's start-up failed";
        m_exitStatus = ZOR::ToProcessExitStatus(ZOR::kExitFailed);
        End();
        return false;
    }
    // The loading loop below gives up as soon as IsRunning is false, so the flag has to be up
    // before it.
    ZOR::ZCApplication::GetInstance().SetRunning(true);
    ZOR::InvokeCallback(ZOR::gAppCallbacks.OnStart, nullptr);

    // The loading screen. Its thread loads in real time; no frame is stepped until it has
    // finished, so that the frames (and with them the clock and every random draw after
    // them) come the same on every run.
    const auto started = std::chrono::steady_clock::now();
    // The loop header does not count: waiting turns leave frame alone, and only turns that step
    // the game raise it. How long the loading took in real time thus cannot shift the key presses.
    for (int frame = 0; GetGameRunState() != kGameRunning;) {
        if (!IsRunning()) {
            m_failure = "the game data could not be loaded";
            return false;
        }
        const gcLoadingScreen* loading = GetLoadingScreen();
        // All three conditions are needed to wait. A thread that ended below 100 per cent falls
        // through to the frames, where the game itself can react to the failure, instead of being
        // waited for until the limit.
        if (loading != nullptr && loading->GetProgress() < 100 && loading->GetThreadExitCode() == ZOR::THREAD_STILL_RUNNING) {
            // Measured on the real clock, because the stepped one stands still while no frame
            // runs.
            if (std::chrono::steady_clock::now() - started > std::chrono::minutes(5)) {
                m_failure = "the loading thread never finished";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // An impatient player presses a key over the splashes.
        if (++frame % 20 == 10)
            Key(0x20);
        else
            StepOneFrame();
        if (frame > 100000) {
            m_failure = "the loading screen never finished";
            return false;
        }
    }
    // Listening begins only after loading. Without a hub there is no watcher, and Removals then
    // answers with an empty log.
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        m_watcher = std::make_unique<Watcher>(*hub);
    Settle();
    return true;
}

// False before Start and after End as well. The stepping loops test it, so they stop by themselves
// when the game quits in the middle of one.
bool PlayDriver::IsRunning() const
{
    return m_started && !m_ended && ZOR::ZCApplication::GetInstance().IsRunning();
}

// Leaves as a player would, through a close request and one frame to handle it. That frame
// normally calls End by itself once the application stops; the last check covers a game that is
// still running after it. Calling this again does nothing.
void PlayDriver::Quit()
{
    if (!m_started || m_ended)
        return;
    if (ZOR::ZCApplication::GetInstance().IsRunning()) {
        Event close;
        close.type = EventType::CloseRequest;
        ZOR::platform::PushSyntheticEvent(close);
        StepOneFrame();
    }
    if (!m_ended)
        End();
}

void PlayDriver::End()
{
    if (m_ended)
        return;
    // Set first, so that a second call returns at once and IsRunning is already false during the
    // exit.
    m_ended = true;
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    app.SetRunning(false);
    // The hub goes with the game's services at the exit.
    m_watcher.reset();
    // The exit callback runs while the clock, the folders and the factories are still the
    // driver's, so whatever it saves goes to the test's user folder. A failed start has set its
    // status already and skips this.
    if (m_exitStatus < 0) {
        ZOR::InvokeCallback(ZOR::gAppCallbacks.OnExit, nullptr);
        m_exitStatus = ZOR::ToProcessExitStatus(GameAppExitStatus());
    }
    ZOR::gAppCallbacks.OnExit.reset();
    ZOR::gAppCallbacks.OnInit.reset();
    ZOR::InstallRendererFactory({});
    ZOR::InstallSoundFactory({});
    // The pointer was only borrowed and must not reach the next driver's frames.
    gDevice = nullptr;
    ZOR::platform::ClearSyntheticEvents();
    ZOR::platform::SetClock(nullptr);
    ZOR::SetRandomClocks(nullptr, nullptr);
    gcGlobals::Get().SetUserFolder({});
    ResetGameEntryForTests();
    std::error_code error;
    // The form with an error code does not throw, which matters because the destructor can lead
    // here.
    fs::current_path(m_startFolder, error);
    // Released last, so that no other driver can start on half-restored state.
    gDriverRunning = false;
}

// ---------------------------------------------------------------- time

void PlayDriver::StepOneFrame()
{
    if (!IsRunning())
        return;
    // Time moves before the frame runs, so the frame already sees its own new time.
    gClock.Advance(kFrameMs);
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    app.RunOneFrame();
    // Nothing here reads the recorded calls, and without this they would pile up over thousands of
    // frames.
    if (gDevice != nullptr)
        gDevice->calls.clear();
    // While the loading thread fills the window managers, they are its alone.
    if (GetGameRunState() == kGameRunning)
        WatchWindows();
    // The game may stop itself during any frame, through a menu for example. Ending here at once
    // makes the exit status available without a call to Quit.
    if (!app.IsRunning())
        End();
}

void PlayDriver::Frames(int count)
{
    for (int i = 0; i < count && IsRunning(); ++i)
        StepOneFrame();
}

void PlayDriver::Wait(float seconds)
{
    // Rounded up, so a started frame counts in full and the wait is never shorter than asked. Zero
    // or negative seconds step nothing.
    Frames(static_cast<int>(std::ceil(seconds * 1000.0f / static_cast<float>(kFrameMs))));
}

// Checks before each frame and once more after the last: with maxFrames 3 there are up to three
// steps and four checks. The final check also runs when the game has ended, so the condition must
// cope with a missing game or level.
bool PlayDriver::WaitUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames && IsRunning(); ++i) {
        if (done())
            return true;
        StepOneFrame();
    }
    return done();
}

// Steps until nothing has moved for a while. True means quiet or that the game has ended; false
// means that the frames ran out with something still moving.
bool PlayDriver::Settle(int maxFrames)
{
    // A hover poll runs every tenth of a second: quiet for that long counts as settled.
    constexpr int kQuietFrames = 8;
    const auto busy = [] {
        gcGame* game = Game();
        if (game == nullptr)
            return false;
        if (gcGameplay* level = game->GetGameplay()) {
            gcBoard& board = level->GetBoard();
            // Board flights count only while the board is active; the cards' own flights below are
            // looked at in either case.
            if (board.IsActive() && (board.IsFlying() || board.GetPileSet().IsReturning()))
                return true;
            // Cards dealt to the slots or going to the waste fly in their piles' own groups.
            for (const auto& card : board.GetDeck().GetCards())
                if (card->HasFlights())
                    return true;
        }
        for (const ZOR::ZCWindowManager* manager : {MainWindows(), HudWindows()})
            if (manager != nullptr)
                for (const ZOR::ZCWindow* window : manager->GetOpenWindows())
                    if (window->IsEffectRunning())
                        return true;
        return false;
    };
    int quiet = 0;
    for (int i = 0; i < maxFrames && IsRunning(); ++i) {
        // One busy check starts the count again. A game that is already still returns on the
        // eighth check, after seven steps.
        quiet = busy() ? 0 : quiet + 1;
        if (quiet >= kQuietFrames)
            return true;
        StepOneFrame();
    }
    return !IsRunning();
}

// Called once per frame while the game runs, the HUD included when there is a level.
void PlayDriver::WatchWindows()
{
    if (const ZOR::ZCWindowManager* windows = MainWindows())
        WatchManager(*windows);
    if (const ZOR::ZCWindowManager* hud = HudWindows())
        WatchManager(*hud);
}

void PlayDriver::WatchManager(const ZOR::ZCWindowManager& manager)
{
    for (const auto& window : manager.GetLoadedWindows()) {
        // A name not met before starts as closed, so a window found open at first sight counts as
        // shown. The record goes by name, so equal names in both managers share one entry.
        bool& was = m_wasOpen[window->GetName()];
        // Only the change from closed to open counts, so a window that stays open adds one. One
        // that opens and closes within a single frame is not seen.
        if (window->IsOpen() && !was)
            ++m_shown[window->GetName()];
        was = window->IsOpen();
    }
}

// ---------------------------------------------------------------- input

void PlayDriver::Push(int type, Point at, int code)
{
    // The code carries the button for presses and releases and is 0 for moves. The event waits in
    // the queue until a frame is stepped.
    Event event;
    event.type = static_cast<EventType>(type);
    event.x = at.x;
    event.y = at.y;
    event.code = code;
    ZOR::platform::PushSyntheticEvent(event);
}

void PlayDriver::MoveTo(Point at)
{
    // Remembered so that a press at the same spot needs no second move.
    m_cursor = at;
    Push(static_cast<int>(EventType::MouseMove), at, 0);
    StepOneFrame();
}

// A press somewhere new takes two frames, the move and then the button; at the cursor's own place
// it takes one.
void PlayDriver::Press(Point at, int button)
{
    if (at.x != m_cursor.x || at.y != m_cursor.y)
        MoveTo(at);
    Push(static_cast<int>(EventType::ButtonDown), at, button);
    StepOneFrame();
}

// A release away from the press point moves there first with the button still down, which makes
// Press followed by Release a drag.
void PlayDriver::Release(Point at, int button)
{
    if (at.x != m_cursor.x || at.y != m_cursor.y)
        MoveTo(at);
    Push(static_cast<int>(EventType::ButtonUp), at, button);
    StepOneFrame();
}

void PlayDriver::Click(Point at, int button)
{
    // Press and release fall in separate frames, so the game sees the button held for one frame.
    Press(at, button);
    Release(at, button);
}

// Move and press arrive in the same frame, so no frame in between lets the game see the cursor
// resting there. Press is the slower form, with a frame for the move.
void PlayDriver::QuickPress(Point at, int button)
{
    m_cursor = at;
    Push(static_cast<int>(EventType::MouseMove), at, 0);
    Push(static_cast<int>(EventType::ButtonDown), at, button);
    StepOneFrame();
}

void PlayDriver::QuickRelease(Point at, int button)
{
    m_cursor = at;
    Push(static_cast<int>(EventType::MouseMove), at, 0);
    Push(static_cast<int>(EventType::ButtonUp), at, button);
    StepOneFrame();
}

// The character goes with the key-down event only, and 0 means a key that types nothing. The key
// is down for one frame.
void PlayDriver::Key(int code, char32_t typed)
{
    Event down;
    down.type = EventType::KeyDown;
    down.code = code;
    if (typed != 0) {
        down.text[0] = typed;
        down.textLength = 1;
    }
    ZOR::platform::PushSyntheticEvent(down);
    StepOneFrame();
    Event up;
    up.type = EventType::KeyUp;
    up.code = code;
    ZOR::platform::PushSyntheticEvent(up);
    StepOneFrame();
}

// An 'a' is sent as key code 65 with the typed character 97. Characters outside a to z use their
// own value for both. Each one takes two frames.
void PlayDriver::Type(const std::wstring& text)
{
    for (const wchar_t c : text) {
        // The virtual-key code of a letter or digit is its upper-case character.
        const int code = (c >= L'a' && c <= L'z') ? c - L'a' + 'A' : static_cast<int>(c);
        Key(code, static_cast<char32_t>(c));
    }
}

// ---------------------------------------------------------------- windows

std::vector<std::string> PlayDriver::ShownWindows() const
{
    std::vector<std::string> names;
    for (const ZOR::ZCWindowManager* manager : {MainWindows(), HudWindows()})
        if (manager != nullptr)
            for (const ZOR::ZCWindow* window : manager->GetOpenWindows())
                names.push_back(window->GetName());
    // The tutorial is no window of either manager, so it is added by hand, in front of the
    // windows.
    if (TutorialOverlay() != nullptr)
        names.insert(names.begin(), kTutorial);
    return names;
}

// The tutorial's name is handled first, since no window manager would find it.
bool PlayDriver::IsShown(const std::string& name) const
{
    if (name == kTutorial)
        return TutorialOverlay() != nullptr;
    return FindOpen(name) != nullptr;
}

// Looks at the main manager only; a modal window of the HUD does not count.
bool PlayDriver::ModalShown() const
{
    const ZOR::ZCWindowManager* windows = MainWindows();
    if (windows == nullptr)
        return false;
    const auto& open = windows->GetOpenWindows();
    return std::any_of(open.begin(), open.end(), [](const ZOR::ZCWindow* w) { return w->IsModal(); });
}

// Counts openings noticed by stepped frames since the game began running, and is 0 for a name
// never seen open.
int PlayDriver::TimesShown(const std::string& name) const
{
    const auto found = m_shown.find(name);
    return found != m_shown.end() ? found->second : 0;
}

// Finds loaded windows whether open or not, unlike FindOpen. In both, the main manager wins over
// the HUD for equal names.
ZOR::ZCWindow* PlayDriver::FindWindow(const std::string& name) const
{
    for (const ZOR::ZCWindowManager* manager : {MainWindows(), HudWindows()})
        if (manager != nullptr)
            if (ZOR::ZCWindow* window = manager->FindWindow(name))
                return window;
    return nullptr;
}

ZOR::ZCWindow* PlayDriver::FindOpen(const std::string& name) const
{
    for (const ZOR::ZCWindowManager* manager : {MainWindows(), HudWindows()})
        if (manager != nullptr)
            if (ZOR::ZCWindow* window = manager->FindOpenWindow(name))
                return window;
    return nullptr;
}

// Searches visible widgets only, so null can mean hidden, absent or in a window that is not open.
// The first match in tree order wins when ids repeat.
ZOR::ZC_GUI_OBJECT* PlayDriver::FindWidget(const std::string& window, std::int32_t id) const
{
    for (ZOR::ZC_GUI_OBJECT* widget : Widgets(window))
        if (widget->GetId() == id)
            return widget;
    return nullptr;
}

std::vector<ZOR::ZC_GUI_OBJECT*> PlayDriver::Widgets(const std::string& window) const
{
    std::vector<ZOR::ZC_GUI_OBJECT*> widgets;
    ZOR::ZCGuiTree* tree = nullptr;
    if (window == kTutorial)
        tree = TutorialOverlay();
    else if (ZOR::ZCWindow* open = FindOpen(window))
        tree = &open->GetTree();
    // The root itself is left out and its visibility is not checked here; WidgetPoint checks the
    // whole chain of ancestors before a click.
    if (tree != nullptr)
        for (ZOR::ZC_GUI_OBJECT* child : tree->GetRoot().GetChildren())
            Collect(*child, widgets);
    return widgets;
}

// The widget's centre in screen pixels, or nothing when it is hidden or is a button or check box
// without a quad and so has no size to aim at.
std::optional<Point> PlayDriver::WidgetPoint(const ZOR::ZC_GUI_OBJECT& widget)
{
    if (!Visible(widget))
        return std::nullopt;
    float width = widget.GetWidth();
    float height = widget.GetHeight();
    // Buttons and check boxes are as large as their quad (one frame of their picture).
    const ZOR::ZCQuad* quad = nullptr;
    if (const auto* button = dynamic_cast<const ZOR::ZC_GUI_BUTTON5*>(&widget))
        quad = button->GetQuad();
    else if (const auto* box = dynamic_cast<const ZOR::ZC_GUI_CHECKBOX5*>(&widget))
        quad = box->GetQuad();
    if (quad != nullptr) {
        width = quad->GetWidth();
        height = quad->GetHeight();
    } else if (dynamic_cast<const ZOR::ZC_GUI_BUTTON5*>(&widget) != nullptr ||
               dynamic_cast<const ZOR::ZC_GUI_CHECKBOX5*>(&widget) != nullptr) {
        return std::nullopt;
    }
    // A widget's local frame runs from (0, 0) to its size, the origin placed at its position.
    const ZOR::ZS_TRANSFORM& transform = widget.GetTransform();
    const ZOR::ZS_TRANSFORM world = transform.GetWorld();
    // With position 100, origin 0 and width 40 the centre is at 120; with the origin at 20, it is
    // at 100.
    float x = world.position.x - transform.origin.x + width / 2.0f;
    float y = world.position.y - transform.origin.y + height / 2.0f;
    // The centre found above is that of the unturned widget, so it is turned about the position.
    // An offset of (20, 0) under a quarter turn becomes (0, 20).
    if (world.rotation.z != 0.0f) {
        const float dx = x - world.position.x;
        const float dy = y - world.position.y;
        const float c = std::cos(world.rotation.z);
        const float s = std::sin(world.rotation.z);
        x = world.position.x + dx * c - dy * s;
        y = world.position.y + dx * s + dy * c;
    }
    return Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

std::optional<Point> PlayDriver::WidgetPoint(const std::string& window, std::int32_t id) const
{
    const ZOR::ZC_GUI_OBJECT* widget = FindWidget(window, id);
    return widget != nullptr ? WidgetPoint(*widget) : std::nullopt;
}

bool PlayDriver::ClickWidget(const std::string& window, std::int32_t id)
{
    const ZOR::ZC_GUI_OBJECT* widget = FindWidget(window, id);
    return widget != nullptr && ClickWidget(*widget);
}

// True says that the click was made, not that the widget reacted to it.
bool PlayDriver::ClickWidget(const ZOR::ZC_GUI_OBJECT& widget)
{
    const std::optional<Point> at = WidgetPoint(widget);
    if (!at)
        return false;
    ClickAt(*at);
    return true;
}

std::vector<std::string> PlayDriver::Texts(const std::string& window) const
{
    std::vector<std::string> texts;
    for (const ZOR::ZC_GUI_OBJECT* widget : Widgets(window))
        if (const auto* label = dynamic_cast<const ZOR::ZC_GUI_WLABEL*>(widget))
            texts.push_back(Narrow(label->GetText()));
    return texts;
}

// A missing widget, one that is no label and an empty label all give an empty string; the cast
// passes a null pointer through as null.
std::string PlayDriver::Text(const std::string& window, std::int32_t id) const
{
    const auto* label = dynamic_cast<const ZOR::ZC_GUI_WLABEL*>(FindWidget(window, id));
    return label != nullptr ? Narrow(label->GetText()) : std::string();
}

// The order, main list before bots list, fixes the list numbers that PageItems and ClickItem use.
std::vector<ZOR::ZCPages*> PlayDriver::Pages(const std::string& window) const
{
    std::vector<ZOR::ZCPages*> pages;
    ZOR::ZCWindow* open = FindOpen(window);
    if (open == nullptr)
        return pages;
    for (const ZOR::ZCBotList* list : {&open->GetMainList(), &open->GetBotsList()})
        for (std::size_t i = 0; i < list->Size(); ++i)
            if (auto* found = dynamic_cast<ZOR::ZCPages*>(list->At(i)))
                pages.push_back(found);
    return pages;
}

std::vector<ItemView> PlayDriver::PageItems(const std::string& window) const
{
    std::vector<ItemView> items;
    int list = 0;
    for (ZOR::ZCPages* pages : Pages(window)) {
        // At least one per page, so a page size of 0 still shows something. With six per page,
        // page 2 covers items 12 to 17, cut off at the end of the list.
        const std::size_t perPage = static_cast<std::size_t>(std::max(1, pages->GetItemsPerPage()));
        const std::size_t first = static_cast<std::size_t>(pages->GetCurrentPage()) * perPage;
        for (std::size_t i = first; i < first + perPage && i < pages->GetItems().size(); ++i) {
            ZOR::ZCPagesItem& item = *pages->GetItems()[i];
            if (item.GetTree() == nullptr)
                continue;
            const ZOR::ZC_GUI_OBJECT& root = item.GetTree()->GetRoot();
            // A press on the item lands in the rectangle of its size centred on its tree.
            const ZOR::ZS_VECTOR3f centre = root.GetTransform().GetWorld().position;
            ItemView view;
            view.list = list;
            view.index = item.GetIndex();
            view.enabled = root.IsEnabled();
            view.at = {static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y))};
            view.item = &item;
            items.push_back(view);
        }
        // Raised even when a list yields no items, so the numbers stay in step with Pages.
        ++list;
    }
    return items;
}

// Reaches only items on the page now showing; the index is the item's own and not its place on the
// page.
bool PlayDriver::ClickItem(const std::string& window, int list, int index)
{
    for (const ItemView& item : PageItems(window))
        if (item.list == list && item.index == index) {
            ClickAt(item.at);
            return true;
        }
    return false;
}

void PlayDriver::ClickAt(Point at)
{
    // A player's hand rests on the target for a moment: the hover poll sees it first.
    MoveTo(at);
    // With the frame of the move this makes eight, the span that Settle also uses for one hover
    // poll.
    Frames(7);
    Click(at);
    Settle();
}

// ---------------------------------------------------------------- the level

gcGameplay* PlayDriver::Level() const
{
    gcGame* game = Game();
    return game != nullptr ? game->GetGameplay() : nullptr;
}

// A gameplay object alone is not enough: the level must be open and its board active. The card
// queries below rely on this before they use Level without a null check.
bool PlayDriver::InLevel() const
{
    gcGameplay* level = Level();
    return level != nullptr && level->IsLevelOpen() && level->GetBoard().IsActive();
}

gcCard* PlayDriver::Card(int id) const
{
    gcGameplay* level = Level();
    return level != nullptr ? level->GetBoard().GetDeck().FindCard(id) : nullptr;
}

std::vector<CardView> PlayDriver::OpenCards() const
{
    std::vector<CardView> cards;
    if (!InLevel())
        return cards;
    // Cards that are removed, covered or still face down are left out, so the result is what a
    // player could pick from the board.
    for (const gcCard* card : Level()->GetBoard().GetBoardCards()) {
        const gcCardState& state = card->GetState();
        if (!state.removed && state.open && card->ShowsFace())
            cards.push_back(View(*card));
    }
    return cards;
}

std::vector<CardView> PlayDriver::SlotTops() const
{
    std::vector<CardView> cards;
    if (!InLevel())
        return cards;
    // An empty slot gives a null card here, which is skipped, so positions in the result do not
    // match slot numbers.
    for (const gcCard* card : Level()->GetBoard().GetPileSet().GetSlotTopCards())
        if (card != nullptr && !card->GetState().removed)
            cards.push_back(View(*card));
    return cards;
}

// Removed cards stay in the board's list, so they are filtered out. The answer is also 0 outside a
// level; InLevel tells a cleared board from no board.
int PlayDriver::CardsLeft() const
{
    if (!InLevel())
        return 0;
    const auto& cards = Level()->GetBoard().GetBoardCards();
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [](const gcCard* card) { return !card->GetState().removed; }));
}

bool PlayDriver::IsInPlay(int id) const
{
    const gcCard* card = Card(id);
    return card != nullptr && !card->GetState().removed;
}

int PlayDriver::StockCount() const
{
    return InLevel() ? static_cast<int>(Level()->GetBoard().GetPileSet().GetStock().GetCount()) : 0;
}

// An empty stock still has a place to click, so the pile's own position stands in for the missing
// top card.
std::optional<Point> PlayDriver::StockPoint() const
{
    if (!InLevel())
        return std::nullopt;
    gcPile& stock = Level()->GetBoard().GetPileSet().GetStock();
    if (const gcCard* top = stock.GetTop())
        return View(*top).at;
    const ZOR::ZS_VECTOR2f position = stock.GetPosition();
    return Point{static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))};
}

// Finds a point where a click reaches this card and no other. Nothing is returned when the card is
// removed or unknown, or when the other cards cover each point tried.
std::optional<Point> PlayDriver::CardPoint(int id) const
{
    const gcCard* target = Card(id);
    if (target == nullptr || !InLevel() || target->GetState().removed)
        return std::nullopt;
    // The other cards that could take the press: the open board cards and the slot tops.
    std::vector<Rect> others;
    const auto consider = [&](const gcCard* card) {
        // The target may itself be among the lists searched, and its own rectangle would rule out
        // every point.
        if (card != target && card != nullptr && !card->GetState().removed && card->GetState().open)
            others.push_back(CardRect(*card));
    };
    for (const gcCard* card : Level()->GetBoard().GetBoardCards())
        consider(card);
    for (const gcCard* card : Level()->GetBoard().GetPileSet().GetSlotTopCards())
        consider(card);
    const Rect own = CardRect(*target);
    // From the centre outwards, the first point inside the card and outside every other.
    constexpr int kSteps = 8;
    // Ring 0 is the centre and ring 8 the outermost, 17 by 17 points in all, so an uncovered card
    // is clicked in its middle.
    for (int ring = 0; ring <= kSteps; ++ring)
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Points further in belong to earlier rings and have been tried already.
                if (std::max(std::abs(i), std::abs(j)) != ring)
                    continue;
                // The factor keeps the outermost ring off the edge: on a card 100 wide, ring 4
                // lies 22.5 from the centre and ring 8 lies 45, where the edge is at 50.
                const float x = (own.left + own.right) / 2.0f + (own.right - own.left) * 0.45f * static_cast<float>(i) / kSteps;
                const float y = (own.top + own.bottom) / 2.0f + (own.bottom - own.top) * 0.45f * static_cast<float>(j) / kSteps;
                if (std::none_of(others.begin(), others.end(), [&](const Rect& r) { return r.Holds(x, y); }))
                    return Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
            }
    return std::nullopt;
}

// Clicks without the resting frames of ClickAt. True means that a reachable point was clicked;
// whether the game accepted the move shows in Removals or IsInPlay.
bool PlayDriver::ClickCard(int id)
{
    const std::optional<Point> at = CardPoint(id);
    if (!at)
        return false;
    Click(*at);
    Settle();
    return true;
}

bool PlayDriver::ClickStock()
{
    const std::optional<Point> at = StockPoint();
    if (!at)
        return false;
    Click(*at);
    Settle();
    return true;
}

// ---------------------------------------------------------------- checks

gPlayer_Solitaire* PlayDriver::Profile() const
{
    return gcGlobals::Get().GetCurrentPlayer();
}

// Gives 0 when no player is current, which looks the same as a stored 0.
int PlayDriver::Value(const char* profileKey) const
{
    const gPlayer_Solitaire* profile = Profile();
    return profile != nullptr ? profile->GetProperty(profileKey) : 0;
}

// Returns the live log, which goes on changing as frames run. The watcher is gone after End and
// the log with it, so a test that needs the counts must copy them before it quits.
const RemovalLog& PlayDriver::Removals() const
{
    static const RemovalLog kNone;
    return m_watcher != nullptr ? m_watcher->log : kNone;
}

void PlayDriver::ResetRemovals()
{
    // The set of cards now out is kept, so a card that left before the reset and leaves again
    // still counts as removed again.
    if (m_watcher != nullptr)
        m_watcher->log = RemovalLog{};
}

void PlayDriver::SetWallSeconds(std::uint32_t seconds)
{
    // The stepped clock is subtracted because WallSeconds adds it back. For 1700000100 with the
    // clock at 5000 the base is 1700000095000, and time runs on from there with the frames.
    gWallBaseMs.store(std::uint64_t{seconds} * 1000u - gClock.NowMs());
}

int PlayDriver::PackCount() const
{
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    return packs != nullptr ? packs->GetPackCount() : 0;
}

int PlayDriver::LevelCount(int pack) const
{
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    const gPack* found = packs != nullptr ? packs->GetPack(pack) : nullptr;
    return found != nullptr ? found->GetLevelCount() : 0;
}

namespace
{

// Progress is stored under the pack's name, so the index has to go through the catalogue first.
// Null covers a missing catalogue, pack, profile or record.
const gPackProgress* Record(const gPlayer_Solitaire* profile, int pack, int selector)
{
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    const gPack* found = packs != nullptr ? packs->GetPack(pack) : nullptr;
    return profile != nullptr && found != nullptr ? profile->FindPackProgress(found->GetName(), selector) : nullptr;
}

} // namespace

int PlayDriver::OpenLevels(int pack, Difficulty difficulty) const
{
    const gPackProgress* record = Record(
        Profile(), pack, difficulty == Difficulty::Hard ? gPlayer_Solitaire::kHard : gPlayer_Solitaire::kEasy);
    return record != nullptr ? record->GetLevelCount() : 0;
}

// Here -1 means no record for hard mode, so that it cannot be mistaken for level 0.
int PlayDriver::LastHardWin(int pack) const
{
    const gPackProgress* record = Record(Profile(), pack, gPlayer_Solitaire::kHard);
    return record != nullptr ? record->GetLastLevel() : -1;
}

// A pack counts as open once the player has at least one open level in it at that difficulty.
int PlayDriver::OpenPacks(Difficulty difficulty) const
{
    int open = 0;
    for (int pack = 0; pack < PackCount(); ++pack)
        if (OpenLevels(pack, difficulty) > 0)
            ++open;
    return open;
}

// Without a current player the answer is false.
bool PlayDriver::HardModeOpen() const
{
    const gPlayer_Solitaire* profile = Profile();
    return profile != nullptr && profile->IsHardModeOpen();
}

int PlayDriver::TrophiesOpened() const
{
    const ZOR::ZCTrophyList* trophies = gcGlobals::Get().GetTrophyList();
    if (trophies == nullptr)
        return 0;
    int opened = 0;
    for (const auto& trophy : trophies->GetTrophies())
        if (trophy->IsOpened())
            ++opened;
    return opened;
}

std::string PlayDriver::SaveFolder() const
{
    return gcGlobals::Get().GetSaveFolder();
}

} // namespace playdriver
