// The shipped layouts of a level being played, read from the staged resources as the game reads
// them: the level windows of the menu list through the game's window factory, the heads-up
// display's lists through its own manager. Every layout must make its window, name only files
// the resources hold and texts the string table has, bind only widgets it has, and keep the
// heads-up display clear of every board the packs lay out.

#include "app/WindowFactory.h"
#include "app/WindowsLevel.h"

#include "engine/presentation/RendererTestSupport.h"
#include "game/play/PlayTestSupport.h"

#include "core/EventHub.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "core/Vector.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "play/HUDBonus.h"
#include "play/HUDManager.h"
#include "play/HUDPanels.h"
#include "play/PileSet.h"
#include "presentation/FontManager.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiProgress.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Sprite.h"
#include "presentation/StandardDialogs.h"
#include "presentation/TextureLoaders.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Loads the shipped window layouts through the game's own factory and managers and checks them
// against the other resources they depend on. The fixture mounts the resource folders, then loads
// the strings and fonts, and clears all of it in the reverse direction after the test. One test
// covers the menu's level windows, one the panels of both heads-up lists with their bindings, and
// the last compares the panels' rectangles with the cards and piles. Documents come from the
// repository and are given back once read, so no node may be used after its release.
constexpr const char* kLayoutFolder = "data/share/main/windows";
// Resource names are written as the folder, a space and the file name.
constexpr const char* kHudLists[] = {"data/share/main/other gameplay_windows.xml",
                                     "data/share/main/other gameplay_windows_bowling.xml"};

// Removes the white space around a name written as element text. For "\n a.png " the first kept
// position is 2 and the last 6, so 6 - 2 + 1 = 5 characters are returned.
std::string Trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Text of nothing but white space has no first position. It has to be answered here, because
    // substr throws when it is given a start beyond the end.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The most reserve slots a profile can buy.
constexpr int kMostSlots = 5;

// A rectangle by its corners, with x0 and y0 the smaller values; Overlaps relies on that order.
struct Rect
{
    float x0, y0, x1, y1;
    // The comparisons are strict, so rectangles that only touch do not overlap: 0 to 10 and 10 to
    // 20 share an edge, and 10 < 10 is false.
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string Describe(const Rect& r)
{
    return "(" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + ") - (" + std::to_string(r.x1) + ", " +
           std::to_string(r.y1) + ")";
}

// The staged resources mounted as start-up and the resource list mount them, with textures made
// on a recording renderer, the string table and the fonts loaded.
class LevelLayoutsTest : public ZOR::testing::RendererFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first because it sets up the recording renderer that textures are
        // made on.
        RendererFixture::SetUp();
        repository = std::make_unique<ZOR::ZCResourceRepository>(std::string(ZOR_RESOURCES_DIR) + "/");
        // The repository is given only the address of the loaders, which are declared before it
        // and so outlive it.
        repository->SetLoaders(&loaders);
        for (const char* folder :
             {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/image/title"})
            ASSERT_EQ(repository->AddGroup(folder), 1) << folder;
        // The list of further folders lies in one of the folders just mounted, so it cannot be
        // read any earlier.
        pugi::xml_document* list = repository->AcquireXml("data/share/main/other resource_list.xml");
        ASSERT_NE(list, nullptr);
        // Unlike windows and cards, these entries are taken by element name: anything other than
        // "folder" is passed over.
        for (const pugi::xml_node folder : list->document_element().children("folder"))
            ASSERT_EQ(repository->AddGroup(folder.attribute("value").value()), 1)
                << folder.attribute("value").value();
        // The loop walks nodes that belong to the document, so the release has to wait until it is
        // done.
        repository->ReleaseObject(list);
        ASSERT_EQ(repository->AddGroup("data/en"), 1);
        // Presentation code finds its resources through this global pointer, so it is set before
        // any window is made and cleared before the repository goes.
        ZOR::SetPresentationRepository(repository.get());

        pugi::xml_document* table = repository->AcquireXml("strings.xml");
        ASSERT_NE(table, nullptr);
        strings.Load(*table);
        repository->ReleaseObject(table);
        pugi::xml_document* fontList = repository->AcquireXml("data/share/font fonts.xml");
        ASSERT_NE(fontList, nullptr);
        ASSERT_TRUE(fonts.Load(fontList->document_element()));
        repository->ReleaseObject(fontList);
        // CreateWindowByType can make the game's own window classes only after they are
        // registered.
        RegisterGameWindowCreators();
    }

    void TearDown() override
    {
        // The windows go first, while the repository that their pictures and fonts came from still
        // exists.
        hud.reset();
        menu.reset();
        // Cleared before the repository is destroyed, so the global pointer is at no time left on
        // a dead object.
        ZOR::SetPresentationRepository(nullptr);
        repository.reset();
    }

    static std::string LayoutName(const std::string& file) { return std::string(kLayoutFolder) + " " + file; }

    // The "file" entries of a window list.
    std::vector<std::string> ListEntries(const std::string& list)
    {
        std::vector<std::string> files;
        pugi::xml_document* document = repository->AcquireXml(list);
        EXPECT_NE(document, nullptr) << list;
        // A function that returns a value cannot use ASSERT, so a missing list is reported by the
        // check above and answered with an empty result.
        if (document == nullptr)
            return files;
        // Entries count by their "file" attribute, whatever the element is called; those without
        // one are skipped.
        for (const pugi::xml_node entry : document->document_element().children())
            if (const pugi::xml_attribute file = entry.attribute("file"))
                files.emplace_back(file.value());
        repository->ReleaseObject(document);
        return files;
    }

    // For an unknown key the table gives back the key itself, so a text counts as present only if
    // it differs from its key.
    bool HasText(const std::string& key) const { return key != strings.Find(key.c_str()); }

    // Every file and text a layout names: textures and fonts are in the resources, label texts
    // are keys of the string table.
    void CheckNames(const std::string& layout)
    {
        SCOPED_TRACE(layout);
        pugi::xml_document* document = repository->AcquireXml(layout);
        ASSERT_NE(document, nullptr);
        // Counts the names that were looked up, so that a layout in which the walk recognises
        // nothing fails at the end and does not pass unchecked.
        int named = 0;
        // A lambda cannot name itself, so the walk is held in a std::function that its body
        // reaches by reference.
        std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node)
        {
            for (const char* attribute : {"TEXTURE", "FONT", "FONT_TEXTURE"})
                if (const pugi::xml_attribute a = node.attribute(attribute))
                {
                    ++named;
                    EXPECT_NE(repository->FindEntry(a.value()), nullptr) << a.value();
                }
            const std::string name = node.name();
            if (name == "FILE" || name == "background")
            {
                // These two elements carry the file name as their text, which may have line breaks
                // and indentation around it; the repository needs the bare name.
                ++named;
                EXPECT_NE(repository->FindEntry(Trim(node.text().as_string())), nullptr)
                    << node.text().as_string();
            }
            // A label with no text, or an empty one, is allowed. A missing attribute reads as an
            // empty string, so looking at the first character is valid in that case too.
            if (name == "WLABEL" && node.attribute("TEXT").value()[0] != '\0')
            {
                EXPECT_TRUE(HasText(node.attribute("TEXT").value())) << node.attribute("TEXT").value();
            }
            for (const pugi::xml_node child : node.children())
                walk(child);
        };
        walk(document->document_element());
        EXPECT_GT(named, 0);
        repository->ReleaseObject(document);
    }

    // The layouts a heads-up list names, loaded by a manager of the display's own.
    gcHUDManager& LoadHud(const std::string& list)
    {
        // The services are filled in before the manager is made from them.
        hudServices.strings = &strings;
        hudServices.fonts = &fonts;
        // This destroys the manager of the list before along with its panels, so a reference from
        // an earlier call must not be used any more.
        hud = std::make_unique<gcHUDManager>(hudServices);
        // A failure is only noted, since the function has to return a manager; the callers compare
        // the number of panels themselves.
        EXPECT_TRUE(hud->LoadWindows(list));
        return *hud;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // managers go before the strings, fonts and repository they use.
    ZOR::ZCTextureResourceLoaders loaders;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
    ZOR::ZCStringTable strings;
    ZOR::ZCFontManager fonts;
    ZOR::gEventHub hub;
    // Bound to the hub when it is constructed, so the hub has to be declared above it.
    gcHUDServices hudServices{hub};
    std::unique_ptr<gcHUDManager> hud;
    std::unique_ptr<ZOR::ZCWindowManager> menu;
};

TEST_F(LevelLayoutsTest, LevelWindowsLoadThroughTheGameFactoryWithTheirWidgets)
{
    // The manager gets the game's factory, so a layout's type name leads to the same class as in
    // the game.
    menu = std::make_unique<ZOR::ZCWindowManager>(&CreateWindowByType, &strings);
    // What a layout must give: the exact class, and the ids at which code expects a button or a
    // label.
    struct Expected
    {
        const char* name;
        const std::type_info& type;
        std::vector<std::int32_t> buttons;
        std::vector<std::int32_t> labels;
    };
    const Expected windows[] = {
        {"gameplay_pause", typeid(SG_WINDOW_PAUSE), {1, 2, 3, 4, 5}, {}},
        {"gameplay_score", typeid(SG_WINDOW_LEVEL_SCORE), {}, {1}},
        {"gameplay_finish", typeid(SG_FINISH_PANEL), {1, 2, 3}, {4, 5, 6, 7, 8}},
        {"gameplay_menu_confirm", typeid(ZOR::ZCWindow_Confirm), {3, 4}, {2}},
        {"gameplay_restart_confirm", typeid(ZOR::ZCWindow_Confirm), {3, 4}, {2}},
        {"gameplay_levels_confirm", typeid(ZOR::ZCWindow_Confirm), {3, 4}, {2}},
    };
    const std::vector<std::string> scenes = ListEntries("data/share/main/other scenes.xml");
    for (const Expected& e : windows)
    {
        SCOPED_TRACE(e.name);
        const std::string layout = LayoutName(std::string(e.name) + ".xml");
        // Exactly one mention: none would leave the window out of the menu, and two would load it
        // twice.
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), layout), 1) << "listed once in the menu windows";
        ZOR::ZCWindow* window = menu->LoadWindow(layout);
        ASSERT_NE(window, nullptr);
        // Compares the exact class of the object, so a base or derived class does not pass. This
        // also lets the casts further down rely on the type.
        EXPECT_EQ(typeid(*window), e.type);
        // The window's own name has to match its file name, because the lookups below go by that
        // name.
        EXPECT_EQ(window->GetName(), e.name);
        // An id that is missing and an id on another kind of widget both end as null in the cast,
        // so one check covers both.
        for (const std::int32_t id : e.buttons)
            EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(window->GetTree().FindById(id)), nullptr)
                << "button " << id;
        for (const std::int32_t id : e.labels)
            EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_WLABEL*>(window->GetTree().FindById(id)), nullptr)
                << "label " << id;
        window->LoadResources();
        CheckNames(layout);
    }
    // The pause, the panel and the confirmations stop input to the level; the confirmations
    // stand in front of the pause.
    EXPECT_TRUE(menu->FindWindow("gameplay_pause")->IsModal());
    EXPECT_TRUE(menu->FindWindow("gameplay_finish")->IsModal());
    // A higher layer is nearer the front. The confirmation is opened over the modal pause and
    // would get no input from behind it.
    EXPECT_GT(menu->FindWindow("gameplay_restart_confirm")->GetLayer(),
              menu->FindWindow("gameplay_pause")->GetLayer());
    // The options screen that the pause opens, and the trophy notice that play may queue, stand
    // in front of the modal pause and finish panel (a window behind a modal one gets no input).
    for (const char* front : {"options", "trophy_get"})
    {
        SCOPED_TRACE(front);
        const std::string layout = LayoutName(std::string(front) + ".xml");
        ASSERT_NE(repository->FindEntry(layout), nullptr);
        ZOR::ZCWindow* window = menu->LoadWindow(layout);
        ASSERT_NE(window, nullptr);
        EXPECT_GT(window->GetLayer(), menu->FindWindow("gameplay_pause")->GetLayer());
        EXPECT_GT(window->GetLayer(), menu->FindWindow("gameplay_finish")->GetLayer());
    }

    // The pop-up's and the panel's words and the pop-up's sounds are the game's.
    auto* score = dynamic_cast<SG_WINDOW_LEVEL_SCORE*>(menu->FindWindow("gameplay_score"));
    // The names of the sounds in the group "sounds" alone; a name that exists only in another
    // group does not count.
    std::set<std::string> sounds;
    pugi::xml_document* soundList = repository->AcquireXml("data/share/main/other sound.xml");
    ASSERT_NE(soundList, nullptr);
    for (const pugi::xml_node sound :
         soundList->document_element().find_child_by_attribute("group", "name", "sounds"))
        sounds.insert(sound.attribute("name").value());
    repository->ReleaseObject(soundList);
    std::set<std::string> effects;
    pugi::xml_document* fx = repository->AcquireXml("data/share/fx fx.xml");
    ASSERT_NE(fx, nullptr);
    for (const pugi::xml_node effect : fx->document_element().children("effect"))
        effects.insert(effect.attribute("name").value());
    repository->ReleaseObject(fx);
    auto* finish = dynamic_cast<SG_FINISH_PANEL*>(menu->FindWindow("gameplay_finish"));
    // Both windows show these words, so each must have the setting and the string table must know
    // its text.
    for (const char* key : {"word_strike", "word_spare", "word_other"})
    {
        // Asserted before at() is used below, which throws when the key is absent.
        ASSERT_EQ(score->GetSettings().count(key), 1u) << key;
        ASSERT_EQ(finish->GetSettings().count(key), 1u) << key;
        EXPECT_TRUE(HasText(score->GetSettings().at(key))) << key;
        EXPECT_TRUE(HasText(finish->GetSettings().at(key))) << key;
    }
    for (const char* key : {"sound_strike", "sound_spare", "sound_other", "sound_bonus"})
        EXPECT_EQ(sounds.count(score->GetSettings().at(key)), 1u) << key;
    EXPECT_EQ(effects.count(score->GetSettings().at("particles")), 1u);
    // The text for other results has to contain a place for a number, or the number would not
    // appear in it.
    EXPECT_NE(std::string(strings.Find(score->GetSettings().at("word_other").c_str())).find("%d"),
              std::string::npos);
}

TEST_F(LevelLayoutsTest, EveryHudListMakesAPanelOfEachLayoutAndBindsOnlyItsWidgets)
{
    // The commands the panels' buttons may send. The last one is a command with a window name
    // after it, compared as one string.
    const std::set<std::string> actions = {"level_use_joker", "level_use_shuffle", "level_take_from_add_deck",
                                           "level_undo", "level_open gameplay_pause"};
    for (const char* list : kHudLists)
    {
        SCOPED_TRACE(list);
        const std::vector<std::string> files = ListEntries(list);
        ASSERT_GE(files.size(), 5u);
        gcHUDManager& manager = LoadHud(list);
        // Each file of the list must give one panel. A layout that fails to load would otherwise
        // only be absent, and the loop below would not notice.
        ASSERT_EQ(manager.GetLoadedWindows().size(), files.size()) << "a layout made no panel";
        // The checks on fonts, gauges and pictures below look at prepared panels, so this comes
        // before the loop.
        manager.PrepareAll();
        std::set<std::string> names;
        std::set<std::string> sentActions;
        for (const auto& window : manager.GetLoadedWindows())
        {
            SCOPED_TRACE(window->GetName());
            // The insertion reports false when the name is already there, which is how a second
            // panel of the same name is found.
            EXPECT_TRUE(names.insert(window->GetName()).second) << "two panels of one name";
            // The tutorial frees the display's windows by names beginning "HUD_".
            EXPECT_EQ(window->GetName().rfind("HUD_", 0), 0u);
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix alone.
            auto* panel = dynamic_cast<gcHUD_Base*>(window.get());
            ASSERT_NE(panel, nullptr);
            for (const gcHUDBinding& binding : panel->GetBindings().GetBindings())
            {
                // A binding refers to its widget by number, so one left behind after a layout
                // change would point at nothing.
                EXPECT_NE(panel->GetTree().FindById(binding.id), nullptr)
                    << "binding of widget " << binding.id;
                // Bindings without an action are allowed; only those with one have to use a known
                // command.
                if (binding.properties.Has("action"))
                {
                    const std::string action = binding.properties.Get("action").GetString();
                    EXPECT_EQ(actions.count(action), 1u) << action;
                    sentActions.insert(action);
                }
            }
            // The kinds of panel are told apart by casts that do not exclude each other, so a
            // panel that fits several of them gets the checks of each.
            if (auto* counter = dynamic_cast<gcHUD_Counter*>(panel))
            {
                EXPECT_NE(counter->GetEffectLabel(), nullptr);
                EXPECT_TRUE(HasText(counter->GetProperties().Get("effect_text").GetString()));
            }
            if (auto* multiplier = dynamic_cast<gcHUD_Multipler*>(panel))
            {
                ASSERT_NE(multiplier->GetGauge(), nullptr);
                // With a single frame the gauge could not show any change.
                EXPECT_GT(multiplier->GetGauge()->GetFrameCount(), 1);
            }
            if (auto* progress = dynamic_cast<gcHUD_LevelProgress*>(panel))
            {
                EXPECT_NE(progress->GetAnimation(), nullptr);
                EXPECT_NE(progress->GetScoreFont().font, nullptr);
                EXPECT_NE(panel->GetTree().FindById(2), nullptr) << "the count's anchor";
            }
            if (auto* bowling = dynamic_cast<gcHUD_LevelProgress_Bowling*>(panel))
            {
                ASSERT_NE(bowling->GetPins(), nullptr);
                // Ten pins have eleven possible states, 0 to 10 down, and each needs its own
                // frame.
                EXPECT_EQ(bowling->GetPins()->GetFrameCount(), 11) << "no pin to ten pins down";
                EXPECT_NE(bowling->GetScoreFont().font, nullptr);
                EXPECT_GT(bowling->GetStep().x, 0.0f);
            }
            if (auto* bonus = dynamic_cast<gcHUD_LevelProgress_Bonus*>(panel))
            {
                EXPECT_GT(bonus->GetSettings().Get("max_point").GetUInt(), 0u);
                EXPECT_NE(dynamic_cast<ZOR::ZC_BASEPROGRESS*>(panel->GetTree().FindById(2)), nullptr);
            }
        }
        // Equality works both ways over the whole list: no button sends an unknown command, and no
        // command is without a button. The set is filled across the panels, so it does not matter
        // which one holds a button.
        EXPECT_EQ(sentActions, actions) << "every tool has its button";
        for (const std::string& file : files)
            CheckNames(file);
    }
}

// The cards of every level of the shipped packs and the piles of the gameplay settings, for
// every number of reserve slots; the heads-up display's pictures and buttons must lie beside
// them.
TEST_F(LevelLayoutsTest, HudKeepsClearOfEveryBoardAndPile)
{
    // Each occupied place with a description, which the failure message uses to say what was
    // covered.
    std::vector<std::pair<Rect, std::string>> board;
    ZOR::ZS_TEXTURE* sheet = repository->AcquireTexture("cards_classic.png");
    ASSERT_NE(sheet, nullptr);
    // The sheet is divided into 13 columns and 6 rows of equal cards, so a sheet 1300 wide would
    // give cards 100 wide. Taking the size from the picture keeps the test right when the sheet
    // changes.
    const float cardW = static_cast<float>(sheet->width) / 13.0f;
    const float cardH = static_cast<float>(sheet->height) / 6.0f;
    repository->ReleaseTexture(sheet);
    // Packs are counted upwards from 1 until a folder is missing, so a gap in the numbers would
    // end the search early.
    for (int pack = 1;; ++pack)
    {
        // Numbers below ten get a leading zero: Pack09 is followed by Pack10.
        const std::string folder = (pack < 10 ? "Pack0" : "Pack") + std::to_string(pack);
        if (!fs::is_directory(fs::path(ZOR_RESOURCES_DIR) / folder))
            break;
        for (const auto& file : fs::directory_iterator(fs::path(ZOR_RESOURCES_DIR) / folder))
        {
            // Only files whose names begin with "level" are read as boards; others in the folder
            // are passed over.
            if (file.path().filename().string().rfind("level", 0) != 0)
                continue;
            pugi::xml_document level;
            ASSERT_TRUE(level.load_file(file.path().c_str())) << file.path();
            for (const pugi::xml_node card : level.child("level").children("card"))
            {
                const float x = card.attribute("x").as_float();
                const float y = card.attribute("y").as_float();
                // A card's position is its centre. With cards 80 by 120, one at (100, 200) covers
                // (60, 140) to (140, 260).
                board.push_back({{x - cardW / 2, y - cardH / 2, x + cardW / 2, y + cardH / 2},
                                 folder + "/" + file.path().filename().string() + " card " +
                                     card.attribute("id").value()});
            }
        }
    }
    // With few or no cards found the comparison below would pass without testing anything, so a
    // wrong resource folder has to stop the test here.
    ASSERT_GT(board.size(), 50u);
    // The piles as the pile set lays them out for every number of reserve slots the shop sells
    // (the row is centred, so it grows to both sides).
    pugi::xml_document* settings = repository->AcquireXml("data/share/main/other gameplay_settings.xml");
    ASSERT_NE(settings, nullptr);
    // The node belongs to the settings document, which is therefore released only after the last
    // pile set has read it.
    const pugi::xml_node cardsDeck = settings->document_element().child("cards_deck");
    gcCardAtlas atlas;
    ZOR::gEventHub events;
    gcDeck deck(atlas, gcDeck::kPairs, events);
    // From no slot up to the maximum, both included. The piles of each layout are added to the
    // same list, so a panel has to stay clear of all of them at once.
    for (int slots = 0; slots <= kMostSlots; ++slots)
    {
        // A profile with this many reserve slots, for the pile set's layout.
        playtest::FakeHost host;
        // The pile set asks the host for this value to learn how many slots to make.
        host.values["player_slots_amount"] = slots;
        gcPileSet piles(deck, &host);
        piles.LoadLayout(cardsDeck);
        // The layout is loaded before the slots are made; the count is then checked so that a
        // layout with too few slots cannot pass as a clear board.
        piles.CreateSlots();
        ASSERT_EQ(piles.GetSlotCount(), static_cast<std::size_t>(slots));
        // Piles are placed by their centre and have the size of a card, as the cards on the board
        // do.
        const auto add = [&](ZOR::ZS_VECTOR2f at, const std::string& what) {
            board.push_back({{at.x - cardW / 2, at.y - cardH / 2, at.x + cardW / 2, at.y + cardH / 2}, what});
        };
        add(piles.GetStock().GetPosition(), "stock with " + std::to_string(slots) + " slots");
        for (std::size_t i = 0; i < piles.GetSlotCount(); ++i)
            add(piles.GetSlot(i).GetPosition(), "slot " + std::to_string(i) + " of " + std::to_string(slots));
    }
    repository->ReleaseObject(settings);

    for (const char* list : kHudLists)
    {
        SCOPED_TRACE(list);
        gcHUDManager& manager = LoadHud(list);
        // Sizes and positions are read from prepared panels, so this comes before the walk.
        manager.PrepareAll();
        for (const auto& window : manager.GetLoadedWindows())
        {
            // Visits the children first and then the widget itself, so the early return below for
            // other kinds of widget does not cut off what lies under them.
            std::function<void(ZOR::ZC_GUI_OBJECT&)> walk = [&](ZOR::ZC_GUI_OBJECT& widget)
            {
                for (ZOR::ZC_GUI_OBJECT* child : widget.GetChildren())
                    walk(*child);
                Rect r{};
                // Widgets are placed relative to their parents, while cards and piles have screen
                // positions, so the world position is the one to compare.
                const ZOR::ZS_TRANSFORM world = widget.GetTransform().GetWorld();
                if (auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(&widget))
                {
                    const ZOR::G_ANIMATION& sprite = image->GetSprite();
                    // The sprite shares the widget's transform: its pivot is the origin.
                    r.x0 = world.position.x - widget.GetTransform().origin.x;
                    r.y0 = world.position.y - widget.GetTransform().origin.y;
                    r.x1 = r.x0 + sprite.GetWidth();
                    r.y1 = r.y0 + sprite.GetHeight();
                }
                else if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget))
                {
                    ASSERT_NE(button->GetQuad(), nullptr);
                    // A button's position is the centre of its quad, so half the size goes to each
                    // side.
                    const float w = button->GetQuad()->GetWidth();
                    const float h = button->GetQuad()->GetHeight();
                    r = {world.position.x - w / 2, world.position.y - h / 2, world.position.x + w / 2,
                         world.position.y + h / 2};
                }
                else
                {
                    // Labels and other widgets are not measured; only pictures and buttons have to
                    // keep clear.
                    return;
                }
                // On the logical screen, and beside every card and pile.
                EXPECT_GE(r.x0, -1.0f) << window->GetName() << " " << widget.GetId();
                EXPECT_LE(r.x1, 1025.0f) << window->GetName() << " " << widget.GetId();
                EXPECT_GE(r.y0, -1.0f) << window->GetName() << " " << widget.GetId();
                EXPECT_LE(r.y1, 769.0f) << window->GetName() << " " << widget.GetId();
                for (const auto& [place, what] : board)
                {
                    // The message names the widget and what it covers with both rectangles, so a
                    // layout can be corrected from the test output alone.
                    EXPECT_FALSE(r.Overlaps(place))
                        << window->GetName() << " widget " << widget.GetId() << " " << Describe(r)
                        << " covers " << what << " " << Describe(place);
                }
            };
            // Starting at the root takes in the whole widget tree of the panel.
            walk(window->GetTree().GetRoot());
        }
    }
}

} // namespace
