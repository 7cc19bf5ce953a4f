// The players screen against a small layout and a player list of a few profiles: the list and
// its selection, the buttons' states, the name dialog, the delete question and choosing.

#include "game/app/ScreenTestSupport.h"

#include "app/WindowExtra.h"
#include "app/WindowPlayers.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"
#include "presentation/GuiListBox.h"
#include "presentation/StandardDialogs.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace
{

using apptest::AddProfile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Centre-relative positions; the window's centre is (512, 384). The list is 200 x 100 with three
// rows of 33 from y 334; the buttons new, delete and choose lie at x 312, 512 and 712 on y 584.
constexpr const char* kLayout = R"(<window _type="SG_WINDOW_PLAYERS" _name="player_list" _typeOpen="SH_MOMENTAL"
  _typeClose="SH_MOMENTAL" _modal="1">
  <GUI>
    <LISTBOX ID="4" LIST_TEXTURE="row.png" PANEL_TEXTURE="panel.png" SLIDER12_TEXTURE="bar.png" FONT="font.xml"
             FONT_TEXTURE="font.png" VISIBLE_COUNT="3" MAX_ROW="3"/>
    <BUTTON5 ID="5" TEXTURE="strip.png"><POSITION>-200 200</POSITION></BUTTON5>
    <BUTTON5 ID="6" TEXTURE="strip.png"><POSITION>0 200</POSITION></BUTTON5>
    <BUTTON5 ID="7" TEXTURE="strip.png"><POSITION>100 300</POSITION></BUTTON5>
    <BUTTON5 ID="8" TEXTURE="strip.png"><POSITION>200 200</POSITION></BUTTON5>
  </GUI>
</window>)";

// OK at (412, 684), cancel at (612, 684).
constexpr const char* kNameLayout = R"(<window _type="G_WINDOW_EDITBOX" _name="player_enter_name" _typeOpen="SH_MOMENTAL"
  _typeClose="SH_MOMENTAL" _modal="1" _layer="5">
  <GUI>
    <LINEBOX ID="2" TEXTURE="field.png" FONT="font.xml" FONT_TEXTURE="font.png"><POSITION>0 -100</POSITION></LINEBOX>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-100 300</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"><POSITION>100 300</POSITION></BUTTON5>
  </GUI>
</window>)";

// Yes at (412, 484), no at (612, 484).
constexpr const char* kConfirmLayout = R"(<window _type="SG_WINDOW_CONFIRM_EX" _name="player_confirm_delete"
  _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" _modal="1" _layer="5">
  <GUI>
    <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="Delete %s?"><POSITION>0 -200</POSITION></WLABEL>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-100 100</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"><POSITION>100 100</POSITION></BUTTON5>
  </GUI>
</window>)";

constexpr int kButtonsY = 584;
constexpr int kNewX = 312;
constexpr int kDeleteX = 512;
constexpr int kChooseX = 712;

int RowY(int row)
{
    return 334 + 33 * row + 16;
}

class PlayersTest : public screentest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        players = Load<SG_WINDOW_PLAYERS>("players.xml", kLayout);
        ASSERT_NE(players, nullptr);
        ASSERT_NE(players->GetList(), nullptr);
        nameBox = Load<ZOR::ZCWindow_Editbox>("name.xml", kNameLayout);
        ASSERT_NE(nameBox, nullptr);
        ask = Load<SG_WINDOW_CONFIRM_EX>("ask.xml", kConfirmLayout);
        ASSERT_NE(ask, nullptr);
    }

    void Open()
    {
        ASSERT_EQ(manager->OpenWindow("player_list"), players);
        manager->Update();
    }

    std::vector<std::wstring> Rows() const { return players->GetList()->GetRows(); }
    std::wstring Selected() const
    {
        const std::wstring* text = players->GetList()->GetSelectedText();
        return text != nullptr ? *text : L"(none)";
    }
    bool Enabled(ZOR::ZCWindow& window, std::int32_t id)
    {
        auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(window.GetTree().FindById(id));
        return button != nullptr && button->GetState() != ZOR::ZC_GUI_BUTTON5::kDisabled;
    }

    // A click, then a frame: a window it opened has finished its (instant) show.
    void Click(int x, int y)
    {
        ClickAt(*manager, x, y);
        manager->Update();
    }

    // Puts a text into the name dialog as typing would, and lets the dialog check it.
    void Type(const std::wstring& text)
    {
        ASSERT_NE(nameBox->GetLineBox(), nullptr);
        nameBox->GetLineBox()->SetText(text);
        Click(900, 50);
    }

    SG_WINDOW_PLAYERS* players = nullptr;
    ZOR::ZCWindow_Editbox* nameBox = nullptr;
    SG_WINDOW_CONFIRM_EX* ask = nullptr;
};

TEST_F(PlayersTest, ShowingListsTheProfilesAndSelectsTheCurrentOneOrTheFirst)
{
    // No profiles: an empty list, nothing to delete, room for new ones.
    Open();
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(Selected(), L"(none)");
    EXPECT_FALSE(Enabled(*players, SG_WINDOW_PLAYERS::kDeleteId));
    EXPECT_TRUE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));
    manager->CloseWindow("player_list");
    ASSERT_TRUE(Closes("player_list"));

    AddProfile(L"Ann");
    gPlayer_Solitaire& bob = AddProfile(L"Bob");
    for (gPlayer_Solitaire* current : {static_cast<gPlayer_Solitaire*>(nullptr), &bob})
    {
        SCOPED_TRACE(current != nullptr ? "Bob current" : "none current");
        gcGlobals::Get().SetCurrentPlayer(current);
        Open();
        EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Bob"));
        EXPECT_EQ(Selected(), current != nullptr ? L"Bob" : L"Ann");
        EXPECT_TRUE(Enabled(*players, SG_WINDOW_PLAYERS::kDeleteId));
        EXPECT_TRUE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));
        manager->CloseWindow("player_list");
        ASSERT_TRUE(Closes("player_list"));
    }

    // A full list (three rows here) leaves no room for a new profile.
    AddProfile(L"Cid");
    Open();
    EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Bob", L"Cid"));
    EXPECT_FALSE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));
}

TEST_F(PlayersTest, NewAsksForANameNoProfileHasOfAtMostFifteenCharacters)
{
    AddProfile(L"Ann");
    Open();
    Click(kNewX, kButtonsY);
    ASSERT_NE(manager->FindOpenWindow("player_enter_name"), nullptr);
    ASSERT_NE(nameBox->GetLineBox(), nullptr);
    EXPECT_EQ(nameBox->GetLineBox()->GetMaxLen(), SG_WINDOW_PLAYERS::kMaxNameLength);

    // Names compare exactly: a used one keeps OK off, one differing in case is new.
    const struct
    {
        const wchar_t* name;
        bool accepted;
    } cases[] = {{L"Ann", false}, {L"ann", true}, {L"Annette", true}, {L"Ann ", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(SG_WINDOW_PLAYERS::IsNameFree(players, c.name), c.accepted);
        Type(c.name);
        EXPECT_EQ(Enabled(*nameBox, 3), c.accepted && nameBox->GetText() == c.name);
    }

    // Cancel creates nothing.
    Click(612, 684);
    EXPECT_TRUE(Closes("player_enter_name"));
    EXPECT_THAT(Rows(), ElementsAre(L"Ann"));
    EXPECT_EQ(Players().GetPlayerCount(), 1);
}

TEST_F(PlayersTest, OkCreatesTheProfileSelectsItsRowAndSavesWithoutMakingItCurrent)
{
    ASSERT_NE(gcGlobals::Get().GetGame(), nullptr);
    gPlayer_Solitaire& ann = AddProfile(L"Ann");
    gcGlobals::Get().SetCurrentPlayer(&ann);
    const std::filesystem::path saved = std::filesystem::path(gcGlobals::Get().GetSaveFolder()) / "players.save";
    Open();
    Click(kNewX, kButtonsY);
    Type(L"Zed");
    Click(412, 684);
    EXPECT_TRUE(Closes("player_enter_name"));
    EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Zed"));
    EXPECT_EQ(Selected(), L"Zed");
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), &ann);
    ASSERT_NE(dynamic_cast<gPlayer_Solitaire*>(Players().FindPlayer(L"Zed")), nullptr);
    EXPECT_TRUE(std::filesystem::exists(saved));

    // A creation that fails (a name in use) changes nothing and saves nothing.
    std::filesystem::remove(saved);
    SG_WINDOW_PLAYERS::OnNameEntered(players, 1, L"Ann");
    SG_WINDOW_PLAYERS::OnNameEntered(players, 0, L"Kim");
    EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Zed"));
    EXPECT_EQ(Players().GetPlayerCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(saved));

    // Filling the list to its maximum turns the new button off.
    Click(kNewX, kButtonsY);
    Type(L"Kim");
    Click(412, 684);
    EXPECT_TRUE(Closes("player_enter_name"));
    EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Zed", L"Kim"));
    EXPECT_FALSE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));
}

TEST_F(PlayersTest, ChooseMakesTheSelectedProfileCurrentOrNoneWithoutASelection)
{
    gPlayer_Solitaire& ann = AddProfile(L"Ann");
    gPlayer_Solitaire& bob = AddProfile(L"Bob");
    gcGlobals::Get().SetCurrentPlayer(&ann);
    Open();
    Click(512, RowY(1));
    ASSERT_EQ(Selected(), L"Bob");
    Click(kChooseX, kButtonsY);
    EXPECT_TRUE(Closes("player_list"));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), &bob);
    EXPECT_EQ(Players().GetCurrentPlayer(), &bob);

    Open();
    EXPECT_EQ(Selected(), L"Bob");
    players->GetList()->SetSelected(-1);
    players->OnGuiClick(SG_WINDOW_PLAYERS::kChooseId);
    EXPECT_TRUE(Closes("player_list"));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), nullptr);
}

TEST_F(PlayersTest, DeleteAsksWithTheNameAndRemovesTheSelectedProfileOnYesOnly)
{
    gPlayer_Solitaire& ann = AddProfile(L"Ann");
    AddProfile(L"Bob");
    AddProfile(L"Cid");
    // Made current by the controller: it holds the card faces of its choice.
    ASSERT_NE(gcGlobals::Get().GetGame(), nullptr);
    gcGlobals::Get().GetGame()->SelectPlayer(&ann);
    ASSERT_EQ(References("faces0.png"), 1);
    Open();
    ASSERT_FALSE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));

    // No keeps everything.
    Click(kDeleteX, kButtonsY);
    ASSERT_NE(manager->FindOpenWindow("player_confirm_delete"), nullptr);
    ASSERT_NE(ask->GetMessageLabel(), nullptr);
    EXPECT_EQ(ask->GetMessageLabel()->GetText(), L"Delete Ann?");
    Click(612, 484);
    EXPECT_TRUE(Closes("player_confirm_delete"));
    EXPECT_EQ(Players().GetPlayerCount(), 3);

    // Another row chosen in the list: that profile goes, the current one stays.
    Click(512, RowY(2));
    ASSERT_EQ(Selected(), L"Cid");
    Click(kDeleteX, kButtonsY);
    EXPECT_EQ(ask->GetMessageLabel()->GetText(), L"Delete Cid?");
    Click(412, 484);
    EXPECT_TRUE(Closes("player_confirm_delete"));
    EXPECT_THAT(Rows(), ElementsAre(L"Ann", L"Bob"));
    EXPECT_EQ(Selected(), L"Ann");
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), &ann);
    EXPECT_TRUE(Enabled(*players, SG_WINDOW_PLAYERS::kNewId));

    // Deleting the current profile leaves none current; the list selects its first row.
    Click(kDeleteX, kButtonsY);
    Click(412, 484);
    EXPECT_TRUE(Closes("player_confirm_delete"));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), nullptr);
    EXPECT_EQ(Players().GetCurrentPlayer(), nullptr);
    EXPECT_EQ(Players().FindPlayer(L"Ann"), nullptr);
    // The deleted profile gave its card faces back.
    EXPECT_EQ(References("faces0.png"), 0);
    EXPECT_THAT(Rows(), ElementsAre(L"Bob"));
    EXPECT_EQ(Selected(), L"Bob");

    // The last one: an empty list with delete off.
    Click(kDeleteX, kButtonsY);
    Click(412, 484);
    EXPECT_TRUE(Closes("player_confirm_delete"));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_FALSE(Enabled(*players, SG_WINDOW_PLAYERS::kDeleteId));
    EXPECT_EQ(Players().GetPlayerCount(), 0);
}

TEST_F(PlayersTest, AnAnswerWithNothingSelectedDeletesNothing)
{
    AddProfile(L"Ann");
    Open();
    players->GetList()->SetSelected(-1);
    SG_WINDOW_PLAYERS::OnDeleteAnswered(players, 1);
    EXPECT_EQ(Players().GetPlayerCount(), 1);
    // Nor does a click on delete open the question.
    Click(kDeleteX, kButtonsY);
    EXPECT_EQ(manager->FindOpenWindow("player_confirm_delete"), nullptr);
}

TEST_F(PlayersTest, ChooseClosesTheScreen)
{
    AddProfile(L"Ann");
    Open();
    Click(kChooseX, kButtonsY);
    EXPECT_TRUE(Closes("player_list"));
}

TEST_F(PlayersTest, WithoutAListBoxTheButtonsDoNothing)
{
    auto* bare = Load<SG_WINDOW_PLAYERS>("bare.xml", R"(<window _type="SG_WINDOW_PLAYERS" _name="bare" _typeOpen="SH_MOMENTAL"
      _typeClose="SH_MOMENTAL"><GUI><BUTTON5 ID="5" TEXTURE="strip.png"/></GUI></window>)");
    ASSERT_NE(bare, nullptr);
    AddProfile(L"Ann");
    manager->OpenWindow("bare");
    manager->Update();
    for (const std::int32_t id : {5, 6, 8})
        bare->OnGuiClick(id);
    manager->Update();
    EXPECT_EQ(manager->FindOpenWindow("player_enter_name"), nullptr);
    EXPECT_EQ(manager->FindOpenWindow("player_confirm_delete"), nullptr);
    EXPECT_NE(manager->FindOpenWindow("bare"), nullptr);
    EXPECT_EQ(Players().GetPlayerCount(), 1);
}

} // namespace
