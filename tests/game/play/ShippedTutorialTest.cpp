// The shipped tutorial against the shipped screens and the first level: the names the real
// windows and the game send, in the order a new player causes them, walk every step from the
// game mode screen to the end of the tutorial; every widget, window, card and heads-up window a
// step names exists in the shipped layouts and level; the pairs the steps ask for are pairs.

#include "core/EventHub.h"
#include "engine/presentation/window/WindowTestSupport.h"
#include "core/Player.h"
#include "play/Tutorial.h"
#include "play/TutorialObject.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <charconv>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using ZOR::ZCTutorial;
using ZOR::ZCTutorialStep;

std::string ContentPath(const std::string& name)
{
    return std::string(ZOR_TEST_DATA_DIR) + "/../../content/Resources/" + name;
}

std::string ReadContent(const std::string& name)
{
    std::ifstream in(ContentPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool LoadContent(pugi::xml_document& document, const std::string& name)
{
    const std::string text = ReadContent(name);
    return !text.empty() && document.load_string(text.c_str());
}

// A resource name "folder file" as a path under the resources.
std::string ResourcePath(std::string name)
{
    const std::size_t blank = name.find(' ');
    if (blank != std::string::npos)
        name[blank] = '/';
    return name;
}

bool ParseNumber(const std::string& text, int& value)
{
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc{} && end == last && !text.empty();
}

void CollectIds(const pugi::xml_node& node, std::set<int>& ids)
{
    for (const pugi::xml_node& child : node.children())
    {
        int id = 0;
        if (ParseNumber(child.attribute("ID").as_string(), id))
            ids.insert(id);
        CollectIds(child, ids);
    }
}

// Every window of the menu list and of the heads-up display's list, by name, with the widget
// ids of its layout.
struct ShippedWindows
{
    std::map<std::string, std::set<int>> widgets;
    std::set<std::string> hud;

    void AddList(const std::string& listName, bool isHud)
    {
        pugi::xml_document list;
        ASSERT_TRUE(LoadContent(list, listName)) << listName;
        for (const pugi::xml_node& entry : list.document_element().children("window"))
        {
            const std::string file = ResourcePath(entry.attribute("file").as_string());
            pugi::xml_document layout;
            ASSERT_TRUE(LoadContent(layout, file)) << file;
            const pugi::xml_node root = layout.document_element();
            const std::string name = root.attribute("_name").as_string();
            ASSERT_FALSE(name.empty()) << file;
            CollectIds(root, widgets[name]);
            if (isHud)
                hud.insert(name);
        }
    }
};

// The first level of the first pack: card values by id, the stock's values in dealing order and
// the number of reserve slots.
struct TutorialLevel
{
    std::map<int, int> values;
    std::vector<int> stock;
    int slots = 0;

    void Load()
    {
        pugi::xml_document level;
        ASSERT_TRUE(LoadContent(level, "Pack01/level01.xml"));
        const pugi::xml_node root = level.document_element();
        slots = root.attribute("numberOfReservePiles").as_int();
        for (const pugi::xml_node& card : root.children("card"))
            values[card.attribute("id").as_int()] = card.attribute("assignedValue").as_int();
        const std::string deck = root.attribute("deck").as_string();
        for (std::size_t at = 0; at < deck.size();)
        {
            const std::size_t end = std::min(deck.find(' ', at), deck.size());
            int value = 0;
            if (ParseNumber(deck.substr(at, end - at), value))
                stock.push_back(value);
            at = end + 1;
        }
    }
};

class FirstLevel : public gcTutorialHost
{
public:
    int GetCurrentLevelIndex() const override { return 0; }
    int GetCurrentPackIndex() const override { return 0; }
};

// The index of each step as it begins, -1 for the end of the tutorial.
class StepLog : public ZOR::gListener
{
public:
    explicit StepLog(ZOR::gEventHub& hub)
    {
        Listen<ZOR::EVENT_TUTORIAL_STEP_BEGIN, &StepLog::Begin>(this);
        Listen<ZOR::EVENT_TUTORIAL_COMPLETE, &StepLog::Done>(this);
        hub.AddListener(this);
    }
    void Begin(ZCTutorialStep* step) { begun.push_back(step != nullptr ? step->GetIndex() : -2); }
    void Done() { begun.push_back(-1); }

    std::vector<int> begun;
};

class ShippedTutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string file = ReadContent("data/share/main/other/tutorial.xml");
        std::string error;
        ASSERT_TRUE(tutorial.LoadFile(file.data(), file.size(), nullptr, &error)) << error;
        tutorial.SetPlayer(&player);
    }

    ZOR::gEventHub hub;
    ZCTutorial tutorial;
    ZOR::ZCPlayer player;
    FirstLevel host;
    gcTutorialObject adapter{hub, tutorial, nullptr, &host};
    StepLog log{hub};
};

// What happens, in order, and the step shown afterwards (-1: none).
struct Happening
{
    std::string what;
    std::function<void()> act;
    int shown;
};

TEST_F(ShippedTutorialTest, ANewPlayersWayFromTheGameModeScreenThroughTheFirstLevelRunsEveryStep)
{
    const auto window = [this](const char* name, int shown) -> Happening
    { return {name, [this, name] { gcTutorialObject::OnWindowEvent(&adapter, name); }, shown}; };
    const auto game = [](const char* what, std::function<void()> fire, int shown) -> Happening
    { return {what, std::move(fire), shown}; };
    const auto pair = [this] { hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, nullptr, nullptr); };
    // The window manager shows a window before it sends "open." for it, a click's name after the windows
    // that the click opened, and "close." when a window has finished hiding.
    const std::vector<Happening> way = {
        game("the game mode screen starts the tutorial as it shows", [this] { tutorial.GoToStep(0); }, 0),
        window("open.mode_select", 0),
        window("open.packs", 0),
        window("click.mode_select.2", 1),
        window("close.mode_select", 1),
        window("open.window_black_screen", 1),
        window("close.packs", 2),
        window("open.levels", 2),
        window("close.window_background", 2),
        window("close.window_black_screen", 2),
        window("close.levels", -1),
        window("open.HUD_top", -1),
        window("open.HUD_tools", -1),
        game("level opened", [this] { hub.Notify(ZOR::EVENT_LEVEL_OPENED); }, -1),
        game("level shown", [this] { hub.Notify(ZOR::EVENT_LEVEL_SHOWN); }, 3),
        game("first card selected", [this] { hub.FireCard(ZOR::EVENT_CARD_SELECTED, nullptr); }, 4),
        game("first pair", pair, 5),
        game("stock dealt", [this] { hub.Notify(ZOR::EVENT_ADD_DECK_USED); }, 6),
        game("slot card paired", pair, 7),
        game("a special card paired", pair, 8),
        game("another pair", pair, -1),
    };
    for (const Happening& happening : way)
    {
        SCOPED_TRACE(happening.what);
        happening.act();
        hub.FlushQueue();
        const ZCTutorialStep* shown = tutorial.GetCurrentStep();
        EXPECT_EQ(shown != nullptr ? shown->GetIndex() : -1, happening.shown);
    }
    std::vector<int> everyStep;
    for (int i = 0; i < tutorial.GetStepCount(); ++i)
        everyStep.push_back(i);
    everyStep.push_back(-1);
    EXPECT_EQ(log.begun, everyStep);
    EXPECT_TRUE(player.IsTutorialPassed());
}

TEST_F(ShippedTutorialTest, EveryWidgetWindowCardAndNameOfTheStepsExists)
{
    ShippedWindows windows;
    ASSERT_NO_FATAL_FAILURE(windows.AddList("data/share/main/other/scenes.xml", false));
    ASSERT_NO_FATAL_FAILURE(windows.AddList("data/share/main/other/gameplay_windows.xml", true));
    TutorialLevel level;
    ASSERT_NO_FATAL_FAILURE(level.Load());

    const auto widgetExists = [&](const std::string& value)
    {
        const std::size_t dot = value.rfind('.');
        int id = 0;
        if (dot == std::string::npos || !ParseNumber(value.substr(dot + 1), id))
            return false;
        const auto window = windows.widgets.find(value.substr(0, dot));
        return window != windows.widgets.end() && window->second.count(id) != 0;
    };
    const std::set<std::string> gameNames = {"any", "level.show", "level.click", "level.cards.select",
                                             "level.cards.compare", "level.use.shuffle", "level.use.joker",
                                             "level.use.add_deck", "open.pack.0.level.0"};
    const auto nameExists = [&](const std::string& name)
    {
        if (gameNames.count(name) != 0)
            return true;
        for (const std::string prefix : {"open.", "close."})
            if (name.rfind(prefix, 0) == 0)
                return windows.widgets.count(name.substr(prefix.size())) != 0;
        return name.rfind("click.", 0) == 0 && widgetExists(name.substr(6));
    };

    for (int i = 0; i < tutorial.GetStepCount(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        const ZCTutorialStep& step = *tutorial.GetStep(i);
        EXPECT_TRUE(nameExists(step.GetOpen())) << step.GetOpen();
        EXPECT_TRUE(nameExists(step.GetCompleat())) << step.GetCompleat();
        for (const std::string& hide : step.GetHide())
            EXPECT_TRUE(nameExists(hide)) << hide;
        for (const auto* list : {&step.GetDisableGui(), &step.GetHideGui()})
            for (const std::string& value : *list)
                EXPECT_TRUE(widgetExists(value)) << value;

        // The first card of a pair, when the next name is its partner.
        int first = 0;
        bool pending = false;
        for (const std::string& name : step.GetEnabledElements())
        {
            SCOPED_TRACE(name);
            int id = 0;
            if (name.rfind("card_", 0) == 0 && ParseNumber(name.substr(5), id))
            {
                if (!pending)
                {
                    EXPECT_EQ(level.values.count(id), 1u) << "no such card";
                    first = id;
                    pending = true;
                    continue;
                }
                // The steps name the two cards of a pair; -1 is the card on the first reserve
                // slot after one deal, which keeps its stock value.
                pending = false;
                if (id == -1)
                {
                    ASSERT_GT(level.slots, 0);
                    ASSERT_FALSE(level.stock.empty());
                    EXPECT_EQ(level.values[first] % 13, level.stock.front() % 13) << "not a pair";
                    continue;
                }
                ASSERT_EQ(level.values.count(id), 1u) << "no such card";
                EXPECT_EQ(level.values[first] % 13, level.values[id] % 13) << "not a pair";
            }
            else if (name.rfind("HUD_", 0) == 0)
                EXPECT_EQ(windows.hud.count(name), 1u) << "no such heads-up window";
            else if (name == "add_deck")
                EXPECT_FALSE(level.stock.empty());
            else
                EXPECT_EQ(name, "all_card");
        }
        EXPECT_FALSE(pending) << "a card without its partner";
    }

    // The skip question: a confirm window whose yes and no are 3 and 4.
    ASSERT_EQ(windows.widgets.count(gcTutorialObject::kSkipWindow), 1u);
    EXPECT_EQ(windows.widgets[gcTutorialObject::kSkipWindow].count(3), 1u);
    EXPECT_EQ(windows.widgets[gcTutorialObject::kSkipWindow].count(4), 1u);
}

// Records the skip question and answers it with "not now".
class SkipDelegate : public ZOR::ZITutorialDelegate
{
public:
    void OnStepStart(ZCTutorialStep*) override {}
    void OnStepHide(ZCTutorialStep*) override {}
    void OnStepComplete(ZCTutorialStep*) override {}
    bool AskSkip() override
    {
        ++asked;
        return false;
    }
    void OnTutorialComplete() override {}

    int asked = 0;
};

// The screen position of a widget of an overlay: the sum of its own and its parents' positions.
bool FindWidgetAt(const pugi::xml_node& node, int id, int x, int y, int& outX, int& outY)
{
    for (const pugi::xml_node& child : node.children())
    {
        int childX = x;
        int childY = y;
        if (const pugi::xml_node position = child.child("POSITION"))
        {
            const std::string text = position.text().as_string();
            const std::size_t blank = text.find(' ');
            int dx = 0;
            int dy = 0;
            if (blank != std::string::npos && ParseNumber(text.substr(0, blank), dx) &&
                ParseNumber(text.substr(blank + 1), dy))
            {
                childX += dx;
                childY += dy;
            }
        }
        if (child.attribute("ID").as_int(-1) == id)
        {
            outX = childX;
            outY = childY;
            return true;
        }
        if (FindWidgetAt(child, id, childX, childY, outX, outY))
            return true;
    }
    return false;
}

class ShippedTutorialOverlayTest : public ZOR::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The overlays' pictures as the build stages them.
        std::vector<std::string> pictures = {"button_small.png"};
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column)
                pictures.push_back("panel9_dark_" + std::to_string(row) + "_" + std::to_string(column) + ".png");
        for (const std::string& picture : pictures)
        {
            std::ifstream in(std::string(ZOR_RESOURCES_DIR) + "/data/share/image/gui/" + picture, std::ios::binary);
            ASSERT_TRUE(in) << picture << " is not staged";
            WriteFile(picture, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        }
        AddFiles();
        text = ReadContent("data/share/main/other/tutorial.xml");
        ASSERT_TRUE(document.load_string(text.c_str()));
        std::string error;
        ASSERT_TRUE(tutorial.LoadFile(text.data(), text.size(), nullptr, &error)) << error;
        tutorial.SetDelegate(&delegate);
        tutorial.LoadResources();
    }

    void TearDown() override
    {
        tutorial.ReleaseResources();
        WindowFixture::TearDown();
    }

    // Moves to (x, y) and presses there; answers whether the overlay took the press.
    bool Press(int x, int y)
    {
        input.NextFrame();
        input.MoveTo(x, y);
        tutorial.OnMouseMove();
        tutorial.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        return tutorial.OnMouseDown();
    }

    // Releases the button; answers whether the release asked to skip.
    bool Release()
    {
        input.NextFrame();
        input.Button(1, false);
        const bool skip = tutorial.OnMouseUp();
        input.NextFrame();
        return skip;
    }

    std::string text;
    pugi::xml_document document;
    ZCTutorial tutorial;
    SkipDelegate delegate;
};

TEST_F(ShippedTutorialOverlayTest, EveryStepsSkipButtonAsksAndItsPanelTakesPressesWithoutAsking)
{
    int index = 0;
    for (const pugi::xml_node& step : document.document_element().children())
    {
        if (step.type() != pugi::node_element)
            continue;
        SCOPED_TRACE("step " + std::to_string(index));
        int skipX = 0;
        int skipY = 0;
        int panelX = 0;
        int panelY = 0;
        ASSERT_TRUE(FindWidgetAt(step.child("GUI"), ZCTutorial::kSkipButtonId, 0, 0, skipX, skipY));
        ASSERT_TRUE(FindWidgetAt(step.child("GUI"), 10, 0, 0, panelX, panelY));
        tutorial.StartStep(index);
        delegate.asked = 0;

        EXPECT_TRUE(Press(skipX, skipY));
        EXPECT_TRUE(Release());
        EXPECT_EQ(delegate.asked, 1) << "the skip button at " << skipX << " " << skipY;

        // Beside the button, on the panel: taken, so the board or window under it gets nothing.
        EXPECT_TRUE(Press(skipX - 150, skipY));
        EXPECT_FALSE(Release());
        EXPECT_EQ(delegate.asked, 1);
        ++index;
    }
    EXPECT_EQ(index, tutorial.GetStepCount());
}

} // namespace

