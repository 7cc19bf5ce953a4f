// The options, players, delete-question and offer-wall layouts as shipped: read from the staged
// resources through the game's window factory into a real window manager, localised by the
// shipped string table, with their pictures loaded by the renderer (on a recording device).

#include "game/app/ShippedGameFixture.h"

#include "app/Globals.h"
#include "app/WindowExtra.h"
#include "app/WindowFactory.h"
#include "app/WindowOptions.h"
#include "app/WindowPlayers.h"
#include "core/Text.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiListBox.h"
#include "presentation/GuiProgress.h"
#include "presentation/StandardDialogs.h"
#include "presentation/Quad.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using shippedtest::Box;
using shippedtest::Describe;

// Loads dialog layouts by file name into a window manager held by the fixture, then walks or
// searches the widget trees that come out. SetUp starts the game's services first and builds the
// manager over their string table, and TearDown undoes this in reverse. A test loads a window, has
// it load its resources where sizes or pictures matter, and then checks ids, classes, texts and
// places. The geometry check measures labels line by line, which is what the text splitter here is
// for: it keeps empty lines, since they take up height too.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    // One line is there from the start, so back() is valid at once and an empty text counts as one
    // line. "a\nb" gives "a" and "b"; "a\n" gives "a" and an empty line.
    std::vector<std::wstring> lines(1);
    for (const wchar_t c : text)
    {
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

class ShippedMenuLayoutsTest : public shippedtest::ShippedLayoutsFixture
{
protected:
    ShippedMenuLayoutsTest() : ShippedLayoutsFixture("zor_menu_layouts_user_") {}

    void SetUp() override
    {
        // The assert in the wrapper ends this SetUp when the base one failed, so the manager is
        // not built over services that did not start.
        ASSERT_NO_FATAL_FAILURE(ShippedLayoutsFixture::SetUp());
        // This manager is separate from the one the services made, which Windows() returns. It is
        // given the string table the base SetUp has just filled, so that has to come first.
        manager =
            std::make_unique<ZOR::ZCWindowManager>(&CreateWindowByType, gcGlobals::Get().GetStringTable());
    }

    void TearDown() override
    {
        // The windows go while the repository and the string table they were loaded with are still
        // there; StopGame resets the repository.
        manager.reset();
        ShippedLayoutsFixture::TearDown();
    }

    // Each label shows a text of the string table (not its key), each picture was found and
    // each checkbox, slider and list box loaded.
    void ExpectWindowDrawable(ZOR::ZCWindow& window)
    {
        // The walk takes in the root and hidden widgets as well, so a picture that is shown later
        // on must be found too.
        Walk(window.GetTree().GetRoot(), [&](ZOR::ZC_GUI_OBJECT& widget) {
            SCOPED_TRACE(window.GetName() + " widget " + std::to_string(widget.GetId()));
            ExpectLocalisedAndDrawable(widget);
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget)) {
                // The shared check compares a label's text with the table but does not ask
                // outright for a text, so an empty label is ruled out here.
                EXPECT_FALSE(label->GetText().empty());
            }
            if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX5*>(&widget)) {
                EXPECT_TRUE(box->IsLoaded());
            }
            if (auto* slider = dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(&widget)) {
                EXPECT_GT(slider->GetTrack(), 0.0f);
            }
            if (auto* list = dynamic_cast<ZOR::ZC_GUI_LISTBOX*>(&widget)) {
                EXPECT_TRUE(list->IsLoaded());
            }
        });
    }

    // Every label's text and every button of a dialog lies on its frame picture (the window's
    // first picture, centred on its place) inside its border: the picture keeps a shadow margin
    // and a gold frame, together 24 pixels in from its edge.
    static void ExpectInsideTheFrame(ZOR::ZCWindow& window)
    {
        constexpr float kBorder = 24.0f;
        ZOR::ZC_GUI_IMAGE* frame = nullptr;
        // The walk cannot stop early, so the null test keeps the first picture met. A parent is
        // visited before its children, and children in their order, so the frame must come before
        // the other pictures in the tree.
        Walk(window.GetTree().GetRoot(), [&](ZOR::ZC_GUI_OBJECT& widget) {
            if (auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(&widget); image != nullptr && frame == nullptr)
                frame = image;
        });
        ASSERT_NE(frame, nullptr) << window.GetName();
        const ZOR::ZS_VECTOR3f centre = frame->GetTransform().GetWorld().position;
        // A frame 600 wide centred on x 512 spans 212 to 812, which leaves 236 to 788 for its
        // contents.
        const Box inner{centre.x - frame->GetWidth() / 2 + kBorder, centre.y - frame->GetHeight() / 2 + kBorder,
                        centre.x + frame->GetWidth() / 2 - kBorder, centre.y + frame->GetHeight() / 2 - kBorder};
        Walk(window.GetTree().GetRoot(), [&](ZOR::ZC_GUI_OBJECT& widget) {
            // Hidden widgets take no room, and the frame itself would stick out of its own inner
            // box.
            if (!widget.IsVisible() || &widget == frame)
                return;
            const ZOR::ZS_VECTOR3f at = widget.GetTransform().GetWorld().position;
            Box box{at.x, at.y, at.x, at.y};
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget)) {
                ZOR::ZCFont& font = label->GetFont();
                float width = 0.0f;
                int lines = 0;
                // The box is as wide as the widest line and as tall as all lines together: three
                // lines of height 20 make 60, so 30 above the label's place and 30 below.
                for (const std::wstring& line : Lines(label->GetText())) {
                    width = std::max(width, static_cast<float>(font.MeasureLine(line)));
                    ++lines;
                }
                const float height = static_cast<float>(font.GetLineHeight() * static_cast<std::uint32_t>(lines));
                // The box below is right for a centred font only. A failed assert leaves just this
                // visit, so the remaining widgets are still measured.
                ASSERT_EQ(font.GetHotSpot(), ZOR::HS_MID) << "labels here are centred on their place";
                box = {at.x - width / 2, at.y - height / 2, at.x + width / 2, at.y + height / 2};
            } else if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget)) {
                ASSERT_NE(button->GetQuad(), nullptr);
                const float w = button->GetQuad()->GetWidth();
                const float h = button->GetQuad()->GetHeight();
                box = {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
            } else {
                // Other kinds, such as further pictures, are not held to the border.
                return;
            }
            // The title sits on the band across the frame's top edge.
            const float top = centre.y - frame->GetHeight() / 2;
            // A label centred at most 30 pixels below the frame's top may cross the upper border,
            // but not the side ones. One centred 20 below the top and 30 high starts at 5, inside
            // the 24 pixel border, and passes; if it is too wide it falls through to the full
            // check and fails.
            if (dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget) != nullptr && at.y - top <= 30.0f &&
                box.x0 >= inner.x0 && box.x1 <= inner.x1)
                return;
            EXPECT_TRUE(box.x0 >= inner.x0 && box.x1 <= inner.x1 && box.y0 >= inner.y0 && box.y1 <= inner.y1)
                << window.GetName() << " widget " << widget.GetId() << " at " << Describe(box) << " leaves "
                << Describe(inner);
        });
    }

    std::unique_ptr<ZOR::ZCWindowManager> manager;
};

TEST_F(ShippedMenuLayoutsTest, TheWindowListNamesEachLayoutAndEachLoadsAsItsClass)
{
    std::set<std::string> listed;
    // An assert inside the helper ends the helper alone; the wrapper passes the failure on and
    // ends the test.
    ASSERT_NO_FATAL_FAILURE(ReadWindowList(listed));

    const struct
    {
        const char* name;
        // A type_info cannot be copied, so the table keeps references; the objects typeid yields
        // live until the program ends. The comparison is on the exact class, so a window of a
        // derived or base class does not pass.
        const std::type_info& type;
    } cases[] = {
        {"options", typeid(SG_WINDOW_OPTIONS)},
        {"player_list", typeid(SG_WINDOW_PLAYERS)},
        {"player_confirm_delete", typeid(SG_WINDOW_CONFIRM_EX)},
        {"players_full", typeid(ZOR::ZCWindow_Confirm)},
        {"offerwall", typeid(gcWindow_Offerwall)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZOR::ZCWindow* window = LoadListed(*manager, listed, c.name, c.type);
        // The loader returns null without failing by itself, so this assert reports a layout that
        // did not load.
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsModal());
        // This goes before the drawable check, which asks for textures and loaded widgets.
        window->LoadResources();
        ExpectWindowDrawable(*window);
    }
}

TEST_F(ShippedMenuLayoutsTest, TheOptionsHaveEveryWidgetTheirCodeUsesAndBothChoiceLists)
{
    auto* options = dynamic_cast<SG_WINDOW_OPTIONS*>(manager->LoadWindow("data/share/main/windows options.xml"));
    ASSERT_NE(options, nullptr);
    options->LoadResources();
    ZOR::ZCGuiTree& tree = options->GetTree();
    for (const std::int32_t id : {SG_WINDOW_OPTIONS::kOkId, SG_WINDOW_OPTIONS::kCancelId, SG_WINDOW_OPTIONS::kHelpId,
                                  SG_WINDOW_OPTIONS::kCreditsId})
        EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree.FindById(id)), nullptr) << id;
    // Any class with the checkbox interface will do here, while the buttons and sliders are asked
    // for by their own class.
    for (const std::int32_t id : {SG_WINDOW_OPTIONS::kFullscreenId, SG_WINDOW_OPTIONS::kCursorId})
        EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(id)), nullptr) << id;
    for (const std::int32_t id : {SG_WINDOW_OPTIONS::kSoundId, SG_WINDOW_OPTIONS::kMusicId})
        EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(tree.FindById(id)), nullptr) << id;
    EXPECT_NE(tree.FindById(SG_WINDOW_OPTIONS::kFullscreenCaptionId), nullptr);

    // One face choice per face sheet and one back choice per back of the card sheet, each
    // with its picture, laid out without overlapping the other list.
    const gOptionsPages* faces = options->GetFacesList();
    const gOptionsPages* backs = options->GetBacksList();
    ASSERT_NE(faces, nullptr);
    ASSERT_NE(backs, nullptr);
    // The number of faces follows the game's own list, so a new face sheet needs no change here.
    // The number of backs is fixed, so a new back means changing it.
    EXPECT_EQ(faces->GetItems().size(), gcGlobals::Get().GetCardFaces().size());
    EXPECT_EQ(backs->GetItems().size(), 13u);
    for (const gOptionsPages* list : {faces, backs})
    {
        EXPECT_EQ(list->GetPageCount(), 1);
        // The cast to a reference throws when an item is of another class, which fails the test
        // without a null check.
        for (const auto& item : list->GetItems())
            EXPECT_TRUE(dynamic_cast<const gOptionsPagesItem&>(*item).GetCheckbox().IsLoaded()) << item->GetIndex();
    }
    // The getters hand out const lists; the const is cast away just to read place and size.
    auto& facesList = const_cast<gOptionsPages&>(*faces);
    auto& backsList = const_cast<gOptionsPages&>(*backs);
    // A list's position is its centre and y grows downwards. Faces at y 200 and 120 high end at
    // 260; backs at 400 and 200 high start at 300, so they pass. Lists that touch fail, as the
    // comparison is strict.
    const float facesBottom = facesList.GetTransform().GetPosition().y + static_cast<float>(facesList.GetBlockHeight()) / 2.0f;
    const float backsTop = backsList.GetTransform().GetPosition().y - static_cast<float>(backsList.GetBlockHeight()) / 2.0f;
    EXPECT_LT(facesBottom, backsTop);
}

TEST_F(ShippedMenuLayoutsTest, ThePlayersScreenHasItsListAndButtonsAndRoomForEightProfiles)
{
    auto* players = dynamic_cast<SG_WINDOW_PLAYERS*>(manager->LoadWindow("data/share/main/windows player_list.xml"));
    ASSERT_NE(players, nullptr);
    players->LoadResources();
    ASSERT_NE(players->GetList(), nullptr);
    EXPECT_EQ(players->GetList()->GetMaxRows(), 8u);
    EXPECT_EQ(players->GetList()->GetShownRows(), 8);
    for (const std::int32_t id : {SG_WINDOW_PLAYERS::kNewId, SG_WINDOW_PLAYERS::kDeleteId, SG_WINDOW_PLAYERS::kChooseId})
        EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(players->GetTree().FindById(id)), nullptr) << id;

    // The delete question names the profile through its format.
    auto* ask = dynamic_cast<SG_WINDOW_CONFIRM_EX*>(manager->LoadWindow("data/share/main/windows player_confirm_delete.xml"));
    ASSERT_NE(ask, nullptr);
    // Only the text is looked at here, so the window's resources are not loaded.
    ask->SetMessageName(L"Ann");
    ASSERT_NE(ask->GetMessageLabel(), nullptr);
    // Searching for the name leaves the wording around it free to change.
    EXPECT_NE(ask->GetMessageLabel()->GetText().find(L"Ann"), std::wstring::npos);

    // The message for a full list says why on lines that fit its dialog.
    auto* full = dynamic_cast<ZOR::ZCWindow_Confirm*>(manager->LoadWindow("data/share/main/windows players_full.xml"));
    ASSERT_NE(full, nullptr);
    full->LoadResources();
    auto* dialog = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(full->GetTree().FindById(1));
    ASSERT_NE(dialog, nullptr);
    for (const std::int32_t id : {2, 7})
    {
        auto* line = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(full->GetTree().FindById(id));
        ASSERT_NE(line, nullptr) << id;
        // The whole text is measured as a single line and must stay more than 40 pixels short of
        // the picture's width: on a dialog 500 wide, below 460.
        EXPECT_LT(static_cast<float>(line->GetFont().MeasureLine(line->GetText())), dialog->GetWidth() - 40.0f)
            << ZOR::WideToUtf8(line->GetText());
    }
}

// The delete question names the longest profile name of the widest letters; the pause panel has
// five buttons. Nothing of either may stick out of its frame.
TEST_F(ShippedMenuLayoutsTest, TheDeleteQuestionAndThePausePanelKeepTheirTextsAndButtonsInsideTheirFrames)
{
    auto* ask = dynamic_cast<SG_WINDOW_CONFIRM_EX*>(manager->LoadWindow("data/share/main/windows player_confirm_delete.xml"));
    ASSERT_NE(ask, nullptr);
    ask->LoadResources();
    // Set before the measuring, so the label is checked with the name filled in. The letter is the
    // Cyrillic capital shcha, written as an escape so that it does not depend on the source file's
    // encoding.
    ask->SetMessageName(std::wstring(15, L'\u0429'));
    ExpectInsideTheFrame(*ask);

    // The pause panel's class does not matter here, so the plain window pointer is enough.
    ZOR::ZCWindow* pause = manager->LoadWindow("data/share/main/windows gameplay_pause.xml");
    ASSERT_NE(pause, nullptr);
    pause->LoadResources();
    ExpectInsideTheFrame(*pause);
}

} // namespace
