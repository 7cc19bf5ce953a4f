// The trophy list screen and the notice of an opened trophy, loaded through the game's window
// manager from small layouts, over a trophy list of three trophies.

#include "ShopTrophyTestSupport.h"

#include "app/WindowTrophy.h"
#include "core/Trophy.h"
#include "presentation/PageDots.h"
#include "presentation/Trophy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using apptest::LabelText;
using shoptrophytest::Button;
using shoptrophytest::Image;
using shoptrophytest::Label;

// Checks how the trophy list screen and the trophy notice turn trophy data into pictures, texts,
// pages and saves. Each test first writes its layouts, then starts the services and loads three
// trophies, and only then loads a window, because layouts and items refer to files, texts and
// trophies that must exist by that time. The tests then open the window, call its click and event
// handlers directly, tick the manager and read the widgets back by id. These texts supply the
// names, descriptions and the two number formats.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"t_first", "First"},       {"t_first_desc", "Open the first"},
    {"t_second", "Second"},     {"t_second_desc", "Open the second"},
    {"t_third", "Third"},       {"t_third_desc", "Open the third"},
    {"points_format", "%d pts"}, {"notice_points", "bonus %d"},
};

// The description key is the name plus "_desc", matching the keys in kTexts. The condition is "at
// least 1", so a check with the value 1 is just enough to open the trophy. The two pictures differ
// so that a test can tell open from locked by the texture name.
std::string TrophyXml(const std::string& name, int bonus)
{
    return "<trophy name=\"" + name + "\" desc=\"" + name + "_desc\" bonus=\"" + std::to_string(bonus) +
           "\" image_open=\"open.png\" image_close=\"closed.png\">"
           "<condition value_type=\"int\" value=\"1\" operator=\"&gt;=\"/></trophy>";
}

// Widget 2 is the picture and 3, 4 and 5 are the name, description and points labels that the
// screen fills in. The layout's own picture and texts differ from those of the trophies, so a test
// can see whether an item was filled or left alone.
std::string ListItem(const std::string& trophy)
{
    return "<item name_tr=\"" + trophy + "\" size=\"200 100\"><GUI>" + Image(2, "other.png") +
           Label(3, "layout name") + Label(4, "layout desc") + Label(5, "points_format") + "</GUI></item>";
}

class TrophyScreensTest : public shoptrophytest::ShopTrophyFixture
{
protected:
    // Call it after all layouts are written. The trophy list comes from the services, so it can be
    // filled only once Start has made them.
    void StartWithTrophies()
    {
        Start(kTexts);
        pugi::xml_document trophies;
        ASSERT_TRUE(trophies.load_string(("<trophies>" + TrophyXml("t_first", 50) + TrophyXml("t_second", 75) +
                                          TrophyXml("t_third", 120) + "</trophies>")
                                             .c_str()));
        ASSERT_TRUE(List().LoadXml(trophies.document_element()));
    }

    ZOR::ZCTrophyList& List() { return *gcGlobals::Get().GetTrophyList(); }

    // The value 1 exactly meets the condition written by TrophyXml; the assertion stops a misspelt
    // name from passing unnoticed.
    void Open(const std::string& name) { ASSERT_TRUE(List().Check(name, ZOR::TrophyValue::Int(1))); }

    // The list screen "trophy_<count>" (from "trophy_<count>.xml") over items for the first count trophies (and an
    // unknown one as the third of three), two to a page.
    void WriteList(int count)
    {
        const char* const names[] = {"t_first", "t_second", "t_missing"};
        std::string items;
        for (int i = 0; i < count; ++i)
            items += ListItem(names[i]);
        // The count goes into the file names and the window name alike, so that several lists can
        // exist in one test without clashing.
        const std::string tag = std::to_string(count);
        // With two columns and one row a page holds two items: two items fill one page, and a
        // third starts a second page.
        WriteFile("items_" + tag + ".xml", "<pages cols=\"2\" rows=\"1\" interval_x=\"10\">" + items + "</pages>");
        WriteFile("trophy_" + tag + ".xml",
                  "<window _type=\"SG_WINDOW_TROPHY\" _name=\"trophy_" + tag +
                      "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"><gPages file=\"items_" +
                      tag + ".xml\" pos_x=\"0\" pos_y=\"-40\"/><GUI>" + Button(1, "button.png", -300, 200) +
                      Button(2, "button.png", 300, 200) + Button(3, "button.png", 300, -200) +
                      "</GUI><settings page_number=\"dots.png\" pos=\"0 240\"/></window>");
    }

    gcWindow_Trophy* LoadList(int count) { return LoadLayout<gcWindow_Trophy>("trophy_" + std::to_string(count) + ".xml"); }

    void WriteNotice()
    {
        // Picture 1, dismiss button 2 and labels 3 to 5 for name, description and points. The
        // points use another format than the list does, so "bonus 50" can only come from the
        // notice's own layout.
        WriteFile("notice.xml", "<window _type=\"SG_WINDOW_TROPHY_GET\" _name=\"trophy_get\" _typeOpen=\"SH_MOMENTAL\" "
                                "_typeClose=\"SH_MOMENTAL\"><GUI>" +
                                    Image(1, "other.png") + Button(2, "button.png", 0, 100) + Label(3, "layout name") +
                                    Label(4, "layout desc") + Label(5, "notice_points") + "</GUI></window>");
    }

    gcWindow_TrophyGet* LoadNotice() { return LoadLayout<gcWindow_TrophyGet>("notice.xml"); }

    // Quads of the size among the recorded draws (four vertices each, clockwise from the top left).
    int CountDrawnQuads(float width, float height) const
    {
        int count = 0;
        for (const auto& call : device->calls) {
            if (call.kind != ZOR::testing::CallKind::DrawIndexed)
                continue;
            // The vertices are read in groups of four; the bound also drops an incomplete group at
            // the end instead of reading past it.
            for (std::size_t k = 0; k + 3 < call.vertices.size(); k += 4) {
                const auto& v = call.vertices;
                // The first edge runs along the top and gives the width, the second runs down the
                // right side and gives the height. A rotated or mirrored quad would not match.
                if (v[k + 1].x - v[k].x == width && v[k + 2].y - v[k + 1].y == height)
                    ++count;
            }
        }
        return count;
    }

    static ZOR::ZCGuiTree* ItemTree(gcWindow_Trophy& window, std::size_t index)
    {
        return window.GetPages()->GetItems().at(index)->GetTree();
    }
};

TEST_F(TrophyScreensTest, ListItemsShowTheirTrophiesOpenedOrLockedAndUnknownNamesKeepTheLayout)
{
    WriteList(3);
    StartWithTrophies();
    // Opens only the middle trophy, so that an opened, a locked and an unknown item stand side by
    // side.
    Open("t_second");
    gcWindow_Trophy* window = LoadList(3);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetPages(), nullptr);
    ASSERT_EQ(window->GetPages()->GetItems().size(), 3u);
    // The widgets are read right after this call, with no tick between, so the items must be
    // filled in during the opening itself.
    ASSERT_NE(Manager().OpenWindow("trophy_3", true), nullptr);

    // The third row is the unknown trophy. Its points label shows the text of "points_format" with
    // the %d still in it, because there is no bonus to put in; for "t_first" the bonus 50 turns
    // the same format into "50 pts".
    const struct {
        const char* picture;
        const wchar_t* name;
        const wchar_t* description;
        const wchar_t* points;
    } expected[] = {
        {"closed.png", L"First", L"Open the first", L"50 pts"},
        {"open.png", L"Second", L"Open the second", L"75 pts"},
        {"other.png", L"layout name", L"layout desc", L"%d pts"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        ZOR::ZCGuiTree* tree = ItemTree(*window, i);
        ASSERT_NE(ImageOf(tree, 2), nullptr);
        EXPECT_EQ(ImageOf(tree, 2)->GetTextureName(), expected[i].picture);
        EXPECT_EQ(LabelText(tree, 3), expected[i].name);
        EXPECT_EQ(LabelText(tree, 4), expected[i].description);
        EXPECT_EQ(LabelText(tree, 5), expected[i].points);
    }

    // Opened flags are rebuilt, never kept: after a reset the next show locks the picture again.
    Manager().CloseWindow("trophy_3", true);
    // Lets the manager finish the closing, so that the next open is a new show of the window.
    Tick(Manager(), 1);
    List().ResetOpened();
    // Opens the other trophy this time, so the two pictures swap: one item must go from closed to
    // open and the other from open to closed.
    Open("t_first");
    ASSERT_NE(Manager().OpenWindow("trophy_3", true), nullptr);
    EXPECT_EQ(ImageOf(ItemTree(*window, 0), 2)->GetTextureName(), "open.png");
    EXPECT_EQ(ImageOf(ItemTree(*window, 1), 2)->GetTextureName(), "closed.png");
}

TEST_F(TrophyScreensTest, PageButtonsAndDotsFollowThePages)
{
    WriteList(2);
    WriteList(3);
    StartWithTrophies();
    // Two items make one page and three make two, which covers the list that cannot turn and the
    // one that can.
    const struct {
        int items;
        int pages;
    } cases[] = {{2, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        gcWindow_Trophy* window = LoadList(c.items);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->GetPageDots(), nullptr);
        EXPECT_EQ(window->GetPages()->GetPageCount(), c.pages);
        EXPECT_EQ(window->GetPageDots()->GetCount(), static_cast<std::uint32_t>(c.pages));
        ASSERT_NE(Manager().OpenWindow(window->GetName(), true), nullptr);
        ZOR::ZCGuiTree* tree = &window->GetTree();
        // The list opens on its first page, so there is nothing to go back to; the next button
        // works only if a second page exists.
        EXPECT_FALSE(ButtonOf(tree, 1)->IsEnabled());
        EXPECT_EQ(ButtonOf(tree, 2)->IsEnabled(), c.pages > 1);

        // A page turns in well under a second.
        window->OnGuiClick(gcWindow_Trophy::kNextId);
        Tick(Manager(), 8);
        // With one page this is 0, so the click on next must have changed nothing; with two it is
        // 1, and the enabled states of the two buttons swap.
        const int last = c.pages - 1;
        EXPECT_EQ(window->GetPages()->GetCurrentPage(), last);
        EXPECT_EQ(window->GetPageDots()->GetCurrent(), last);
        EXPECT_EQ(ButtonOf(tree, 1)->IsEnabled(), c.pages > 1);
        EXPECT_FALSE(ButtonOf(tree, 2)->IsEnabled());

        window->OnGuiClick(gcWindow_Trophy::kPrevId);
        Tick(Manager(), 8);
        EXPECT_EQ(window->GetPages()->GetCurrentPage(), 0);
        EXPECT_EQ(window->GetPageDots()->GetCurrent(), 0);

        // The close button closes the window by its name.
        window->OnGuiClick(gcWindow_Trophy::kCloseId);
        Tick(Manager(), 1);
        EXPECT_EQ(Manager().FindOpenWindow(window->GetName()), nullptr);
    }
}

TEST_F(TrophyScreensTest, TheListDrawsItsDotsOnlyForTwoOrMorePages)
{
    WriteList(2);
    WriteList(3);
    StartWithTrophies();
    for (const int items : {2, 3}) {
        SCOPED_TRACE(items);
        gcWindow_Trophy* window = LoadList(items);
        ASSERT_NE(window, nullptr);
        // The window is really drawn below, so its pictures have to be loaded first.
        Manager().LoadWindowResources(window->GetName());
        ASSERT_NE(Manager().OpenWindow(window->GetName(), true), nullptr);
        // The dots picture is held for a single page too; whether it is drawn is decided
        // separately.
        EXPECT_GT(References("dots.png"), 0);

        // Drops the calls recorded so far, and only this window is drawn afterwards, so the quads
        // counted are its own.
        device->calls.clear();
        renderer->BeginFrame();
        window->Draw();
        renderer->EndFrame();
        // Every picture of the fixture is 40 x 20, so the dots are the only 20 x 20 quads.
        EXPECT_EQ(CountDrawnQuads(20.0f, 20.0f), items > 2 ? 2 : 0);
        // Closes this list before the next round opens the other one.
        Manager().CloseWindow(window->GetName(), true);
        Tick(Manager(), 1);
    }
}

TEST_F(TrophyScreensTest, NoticeShowsTheNewestTrophyWaitingAndAnEmptyLineChangesNothing)
{
    WriteNotice();
    StartWithTrophies();
    gcWindow_TrophyGet* notice = LoadNotice();
    ASSERT_NE(notice, nullptr);
    ZOR::ZCGuiTree* tree = &notice->GetTree();

    // Opened with nothing waiting, the notice must come up without a trophy and keep the texts and
    // picture of its layout.
    ASSERT_NE(Manager().OpenWindow("trophy_get", true), nullptr);
    EXPECT_EQ(notice->GetShownTrophy(), nullptr);
    EXPECT_EQ(LabelText(tree, 3), L"layout name");
    EXPECT_EQ(ImageOf(tree, 1)->GetTextureName(), "other.png");
    // Dismissing must work even though no trophy is shown.
    notice->OnGuiClick(gcWindow_TrophyGet::kDismissId);
    Tick(Manager(), 1);
    EXPECT_EQ(Manager().FindOpenWindow("trophy_get"), nullptr);

    // A null trophy is ignored: three calls are made, but the waiting count below is 2.
    notice->AddTrophy(nullptr);
    notice->AddTrophy(List().Find("t_first"));
    notice->AddTrophy(List().Find("t_third"));
    EXPECT_EQ(notice->GetWaitingCount(), 2u);

    // The line is served from its newest end: "t_third" was added last and is shown first, then
    // "t_first".
    const struct {
        const char* trophy;
        const wchar_t* name;
        const wchar_t* description;
        const wchar_t* points;
    } shows[] = {
        {"t_third", L"Third", L"Open the third", L"bonus 120"},
        {"t_first", L"First", L"Open the first", L"bonus 50"},
    };
    for (const auto& show : shows) {
        SCOPED_TRACE(show.trophy);
        // Each show takes one trophy from the line, so the count goes from 2 to 1 to 0 over the
        // two rounds.
        ASSERT_NE(Manager().QueueWindow("trophy_get", true), nullptr);
        EXPECT_EQ(notice->GetShownTrophy(), List().Find(show.trophy));
        // The notice always shows the open picture, opened or not.
        EXPECT_EQ(ImageOf(tree, 1)->GetTextureName(), "open.png");
        EXPECT_EQ(LabelText(tree, 3), show.name);
        EXPECT_EQ(LabelText(tree, 4), show.description);
        EXPECT_EQ(LabelText(tree, 5), show.points);
        notice->OnGuiClick(gcWindow_TrophyGet::kDismissId);
        Tick(Manager(), 1);
        EXPECT_EQ(Manager().FindOpenWindow("trophy_get"), nullptr);
    }
    EXPECT_EQ(notice->GetWaitingCount(), 0u);
}

TEST_F(TrophyScreensTest, DismissingTheNoticeSavesTheGame)
{
    WriteNotice();
    StartWithTrophies();
    // The dismissal saves the game's profiles, so one is made through the controller here; the
    // fixture's own player object is not made that way.
    Profile(10);
    gcWindow_TrophyGet* notice = LoadNotice();
    ASSERT_NE(notice, nullptr);
    notice->AddTrophy(List().Find("t_first"));
    ASSERT_NE(Manager().QueueWindow("trophy_get", true), nullptr);
    // Making the profile saved it already: start from no save file.
    const std::filesystem::path save = std::filesystem::path(gcGlobals::Get().GetSaveFolder()) / "players.save";
    std::filesystem::remove(save);

    // Other widgets neither close nor save.
    notice->OnGuiClick(3);
    Tick(Manager(), 1);
    EXPECT_NE(Manager().FindOpenWindow("trophy_get"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(save));

    notice->OnGuiClick(gcWindow_TrophyGet::kDismissId);
    Tick(Manager(), 1);
    EXPECT_EQ(Manager().FindOpenWindow("trophy_get"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(TrophyScreensTest, NoticeNamedEventShowsATrophyWithoutTakingOneFromTheLine)
{
    WriteNotice();
    StartWithTrophies();
    gcWindow_TrophyGet* notice = LoadNotice();
    ASSERT_NE(notice, nullptr);
    notice->AddTrophy(List().Find("t_first"));

    // A string object rather than a literal, because the event takes its argument through a
    // pointer that is not const.
    std::string second = "t_second";
    // The notice is loaded but never opened in this test, so the event has to fill the widgets by
    // itself.
    notice->OnNamedEvent("set_trophy", second.data());
    EXPECT_EQ(notice->GetShownTrophy(), List().Find("t_second"));
    EXPECT_EQ(LabelText(&notice->GetTree(), 5), L"bonus 75");
    // "t_first" is still in line: a trophy set by the event does not use up the one waiting.
    EXPECT_EQ(notice->GetWaitingCount(), 1u);

    // Other events and unknown names leave the notice as it is.
    std::string unknown = "t_none";
    notice->OnNamedEvent("set_trophy", unknown.data());
    // Here the name is a known trophy but the event is another one, and the next call has the
    // right event but no name. Neither may clear or replace what is shown.
    notice->OnNamedEvent("show_trophy", second.data());
    notice->OnNamedEvent("set_trophy", nullptr);
    EXPECT_EQ(notice->GetShownTrophy(), List().Find("t_second"));
    EXPECT_EQ(notice->GetWaitingCount(), 1u);
}

} // namespace
