#pragma once

// The real game, started in this process and played as a player plays it: the program's own
// entry (callbacks, services, loading screen and thread, the game controller, the shipped
// windows, the level process) over the staged Resources, on the null platform, with a renderer
// over the recording graphics device, the null audio device and a clock that moves only when
// a frame is stepped.
//
// The driver acts only through the platform's synthetic events: mouse moves, presses and
// releases at screen positions taken from where a card, pile or widget is drawn, and keys. It
// reads what the screen shows (the windows shown, the labels' texts, the open cards and their
// faces) and, for checks, the current profile and the save folder.
//
// Use:
//     playdriver::PlayDriver game({.userFolder = folder});
//     ASSERT_TRUE(game.Start());                 // until the title shows
//     game.ClickWidget("title", 1);              // press and release on the play button
//     game.Settle();                             // until flights and window effects end
//     for (const playdriver::CardView& card : game.OpenCards()) ...
//     game.ClickCard(id); game.ClickStock(); game.ClickWidget("HUD_tools", 3);
//     game.Profile()->GetProperty("player_money");
//     game.Quit();                               // the window's close button, the exit saves
// One driver runs at a time in a process; it may be started again after Quit (a second
// start with the same user folder reads the profiles the first one saved).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZOR
{
class ZC_GUI_OBJECT;
class ZCPages;
class ZCPagesItem;
class ZCWindow;
class ZCWindowManager;
} // namespace ZOR

class gcCard;
class gcGameplay;
class gPlayer_Solitaire;

namespace playdriver
{

struct Point
{
    int x = 0;
    int y = 0;
};

// A card as the player sees it: its face (value 0..51, rank value % 13) when shown.
struct CardView
{
    int id = -1;
    int value = -1;
    bool special = false;
    bool bonus = false;
    bool joker = false;
    bool selected = false;
    Point at;
};

// An item of a paged list (a pack, a level, a shop article) on the list's current page.
struct ItemView
{
    // Which of the window's paged lists (in the window's order) and the item's place in it.
    int list = 0;
    int index = -1;
    bool enabled = false;
    Point at;
    ZOR::ZCPagesItem* item = nullptr;
};

// The cards the player saw leave the play (fly off as a pair or onto the chain) and come back
// (an undo), counted per card id since the last ResetRemovals.
struct RemovalLog
{
    int removals = 0;
    int restorations = 0;
    // Removals of a card that had already left the play and not come back.
    int removedAgain = 0;
    std::map<int, int> timesRemoved;

    int MostRemoved() const;
};

enum class Difficulty
{
    Normal,
    Hard
};

class PlayDriver
{
public:
    struct Options
    {
        // The folder the game's save folder is made in; it is kept after the driver ends.
        std::filesystem::path userFolder;
        // Command-line words after the program's name, as "-level" "Pack01/level01.xml".
        std::vector<std::string> arguments;
    };

    static constexpr int kFrameMs = 17;

    explicit PlayDriver(Options options);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // Starts the program and steps the loading screen (pressing a key over its splashes, as an
    // impatient player does) until the game runs and its windows have settled. False when the
    // start-up or the data load failed; Failure() then says what.
    bool Start();
    // The game's loop still runs (no close request, no exit answered yet).
    bool IsRunning() const;
    // The close button of the window; the game exits and saves. Also done by the destructor.
    void Quit();
    // The program's exit status once it has ended (0 normal, 1 failed).
    int ExitStatus() const { return m_exitStatus; }
    const std::string& Failure() const { return m_failure; }

    // ---- time
    void Frames(int count);
    // Seconds of play time, in frames.
    void Wait(float seconds);
    // Steps until no card flies, no pile returns its cards and no window effect runs, for a
    // few frames in a row (so that hover polls have run); false when that did not happen
    // within maxFrames.
    bool Settle(int maxFrames = 1200);
    // Steps until done() or maxFrames; done()'s last answer.
    bool WaitUntil(const std::function<bool()>& done, int maxFrames = 1200);

    // ---- input (screen coordinates of the 1024 x 768 window)
    void MoveTo(Point at);
    void Press(Point at, int button = 1);
    void Release(Point at, int button = 1);
    // Move, press, a frame, release, a frame.
    void Click(Point at, int button = 1);
    // The cursor arrives at the point and the button goes down, or up, in that one frame: a
    // hand quicker than the buttons' hover poll.
    void QuickPress(Point at, int button = 1);
    void QuickRelease(Point at, int button = 1);
    // A key press and release (virtual-key code), with the character it types, if any.
    void Key(int code, char32_t typed = 0);
    void Type(const std::wstring& text);

    // ---- windows (of the game's window manager and of the level's heads-up display)
    // The tutorial's overlay goes by this name while a step shows it; its widgets are found,
    // read and clicked as a window's are.
    static constexpr const char* kTutorial = "tutorial";
    // Open windows, front first (heads-up panels after the game's windows).
    std::vector<std::string> ShownWindows() const;
    bool IsShown(const std::string& name) const;
    // A modal window of the game's window manager is open (it takes every press).
    bool ModalShown() const;
    // How many times the window went from closed to open since the driver started.
    int TimesShown(const std::string& name) const;
    ZOR::ZCWindow* FindWindow(const std::string& name) const;
    // The widget of that id in the open window (depth first), if it is visible.
    ZOR::ZC_GUI_OBJECT* FindWidget(const std::string& window, std::int32_t id) const;
    // The centre of the widget as it is drawn.
    std::optional<Point> WidgetPoint(const std::string& window, std::int32_t id) const;
    static std::optional<Point> WidgetPoint(const ZOR::ZC_GUI_OBJECT& widget);
    // Clicks the widget's centre and settles; false when the window is not shown or the widget
    // cannot be seen.
    bool ClickWidget(const std::string& window, std::int32_t id);
    bool ClickWidget(const ZOR::ZC_GUI_OBJECT& widget);
    // The visible labels' texts of the open window, in tree order, as UTF-8.
    std::vector<std::string> Texts(const std::string& window) const;
    // The text of the label of that id in the open window ("" when none).
    std::string Text(const std::string& window, std::int32_t id) const;
    // Every visible widget of the open window, depth first.
    std::vector<ZOR::ZC_GUI_OBJECT*> Widgets(const std::string& window) const;

    // The paged lists of the open window, and the items of their current pages.
    std::vector<ZOR::ZCPages*> Pages(const std::string& window) const;
    std::vector<ItemView> PageItems(const std::string& window) const;
    // Clicks the item of that index of the window's list when it is on the list's current
    // page, and settles.
    bool ClickItem(const std::string& window, int list, int index);
    // Rests the cursor on the point for a hover poll's time, clicks and settles.
    void ClickAt(Point at);

    // ---- the level
    // A level is open and its board is in play.
    bool InLevel() const;
    // The board cards that show their face and nothing covers, in board order.
    std::vector<CardView> OpenCards() const;
    // The top card of each reserve slot that has one.
    std::vector<CardView> SlotTops() const;
    // Cards left on the board (not removed), open or not.
    int CardsLeft() const;
    // The card has not been removed (board, slot or stock).
    bool IsInPlay(int id) const;
    int StockCount() const;
    // Where the stock is drawn.
    std::optional<Point> StockPoint() const;
    // A point on the card that no other open card covers, if there is one.
    std::optional<Point> CardPoint(int id) const;
    // Clicks the card and settles; false when the card cannot be seen or reached.
    bool ClickCard(int id);
    bool ClickStock();

    // ---- checks
    const RemovalLog& Removals() const;
    void ResetRemovals();
    // The wall clock the game reads (its bonus draws) begins this second now; it moves on with
    // the stepped frames.
    void SetWallSeconds(std::uint32_t seconds);
    gPlayer_Solitaire* Profile() const;
    int Value(const char* profileKey) const;
    // The shipped packs and their levels.
    int PackCount() const;
    int LevelCount(int pack) const;
    // The current profile's record of the pack in that difficulty: how many of its levels are
    // open (0 while the pack is locked), and the last level won in hard (-1 for none).
    int OpenLevels(int pack, Difficulty difficulty) const;
    int LastHardWin(int pack) const;
    // Packs with a record in that difficulty; hard mode is open; trophies opened.
    int OpenPacks(Difficulty difficulty) const;
    bool HardModeOpen() const;
    int TrophiesOpened() const;
    // The folder the game saves its profiles and settings in.
    std::string SaveFolder() const;
    // For reading what is not drawn (tests' checks only): the level process.
    gcGameplay* Level() const;
    gcCard* Card(int id) const;

private:
    void StepOneFrame();
    void WatchWindows();
    void WatchManager(const ZOR::ZCWindowManager& manager);
    ZOR::ZCWindow* FindOpen(const std::string& name) const;
    void Push(int type, Point at, int code);
    void End();

    class Watcher;

    Options m_options;
    std::unique_ptr<Watcher> m_watcher;
    std::filesystem::path m_startFolder;
    bool m_started = false;
    bool m_ended = false;
    int m_exitStatus = -1;
    std::string m_failure;
    Point m_cursor;
    std::map<std::string, bool> m_wasOpen;
    std::map<std::string, int> m_shown;
};

// Text of a wide string as UTF-8 (for messages and comparisons).
std::string Narrow(const std::wstring& text);

} // namespace playdriver
