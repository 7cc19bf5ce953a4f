// The extended confirm dialog (a question naming something) and the offer-wall pop-up.

#include "game/app/ScreenTestSupport.h"

#include "app/WindowExtra.h"
#include "core/Ads.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;

// Each row is filled with the name Ann. The first %s or %ls takes the name, and a doubled percent
// shrinks to one without using the name up, so "100%% sure about %s?" gives "100% sure about
// Ann?". Other directives, a second %s and a lone percent at the end stay in the text as written.
TEST(ConfirmExFormatTest, PutsTheNameInPlaceOfTheFirstTextDirectiveOnly)
{
    const struct
    {
        const wchar_t* format;
        const wchar_t* shown;
    } cases[] = {
        {L"Delete %s?", L"Delete Ann?"},
        {L"Delete %ls?", L"Delete Ann?"},
        {L"%s", L"Ann"},
        {L"100%% sure about %s?", L"100% sure about Ann?"},
        // No directive: the text as it stands.
        {L"Delete this player?", L"Delete this player?"},
        // A damaged text never reads arguments that are not there.
        {L"%s and %s", L"Ann and %s"},
        {L"%d %f %s", L"%d %f Ann"},
        {L"ends in %", L"ends in %"},
        {L"%l", L"%l"},
        {L"", L""},
    };
    for (const auto& c : cases)
    {
        // The wide format is turned into printable text so that a failing row can be told from the
        // others.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.format)));
        EXPECT_EQ(SG_WINDOW_CONFIRM_EX::FillFormat(c.format, L"Ann"), c.shown);
    }
}

// With a name of 2000 letters the question would come to 7 + 2000 + 1 = 2008 characters. The cut
// falls at the end, so the opening "Delete " survives.
TEST(ConfirmExFormatTest, TheMessageIsCutAtItsLongestLength)
{
    const std::wstring longName(2000, L'n');
    const std::wstring shown = SG_WINDOW_CONFIRM_EX::FillFormat(L"Delete %s?", longName);
    EXPECT_EQ(shown.size(), SG_WINDOW_CONFIRM_EX::kMaxMessageLength);
    EXPECT_EQ(shown.substr(0, 7), L"Delete ");
    // This text has no directive, so the limit must hold for plain text too and not only for an
    // inserted name.
    const std::wstring longFormat(3000, L'x');
    EXPECT_EQ(SG_WINDOW_CONFIRM_EX::FillFormat(longFormat, L"Ann").size(), SG_WINDOW_CONFIRM_EX::kMaxMessageLength);
}

class ExtraWindowsTest : public screentest::ScreenFixture
{
protected:
    // The pointer that comes back is the one given to OpenConfirm. It has to be the fixture, or
    // the cast is invalid.
    static void Answer(void* self, int answer) { static_cast<ExtraWindowsTest*>(self)->answers.push_back(answer); }

    std::vector<int> answers;
};

// Positions count from the window's centre at (512, 384), so button 3 stands at (412, 484) and
// button 4 at (612, 484), the two points clicked below.
constexpr const char* kConfirmLayout = R"(<window _type="SG_WINDOW_CONFIRM_EX" _name="ask" _typeOpen="SH_MOMENTAL"
  _typeClose="SH_MOMENTAL" _modal="1">
  <GUI>
    <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="Delete %s?"/>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-100 100</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"><POSITION>100 100</POSITION></BUTTON5>
  </GUI>
</window>)";

TEST_F(ExtraWindowsTest, ConfirmExKeepsItsLayoutTextAsTheFormatAndAnswersAsTheStandardDialog)
{
    auto* ask = Load<SG_WINDOW_CONFIRM_EX>("ask.xml", kConfirmLayout);
    ASSERT_NE(ask, nullptr);
    ASSERT_NE(ask->GetMessageLabel(), nullptr);
    // Both passes use the same window object: Ann is answered with button 3 (1) and Bob with
    // button 4 (0).
    for (const auto& [name, x, answer] : {std::tuple{L"Ann", 412, 1}, std::tuple{L"Bob", 612, 0}})
    {
        SCOPED_TRACE(x);
        answers.clear();
        ASSERT_EQ(manager->OpenConfirm("ask", this, &Answer), ask);
        ask->SetMessageName(name);
        // The second name goes into the format, not into the first question.
        EXPECT_EQ(ask->GetMessageLabel()->GetText(), L"Delete " + std::wstring(name) + L"?");
        EXPECT_EQ(ask->GetMessageFormat(), L"Delete %s?");
        manager->Update();
        ClickAt(*manager, x, 484);
        // Exactly one element is expected, so a click that answered twice would fail here.
        EXPECT_THAT(answers, ElementsAre(answer));
        EXPECT_TRUE(Closes("ask"));
    }
}

TEST_F(ExtraWindowsTest, ConfirmExWithoutALabelIgnoresTheName)
{
    auto* ask = Load<SG_WINDOW_CONFIRM_EX>(
        "bare.xml", R"(<window _type="SG_WINDOW_CONFIRM_EX" _name="bare"><GUI><BUTTON5 ID="3" TEXTURE="strip.png"/></GUI></window>)");
    ASSERT_NE(ask, nullptr);
    // With no label 2 in the layout there is no text to fill, so the call must be harmless and the
    // format stays empty.
    ask->SetMessageName(L"Ann");
    EXPECT_EQ(ask->GetMessageFormat(), L"");
}

// The buttons stand in a row at y 384, with button 1 at x 312, button 2 at x 512 and button 3 at x
// 712.
constexpr const char* kOfferwallLayout = R"(<window _type="GG_WINDOW_OFFERWALL" _name="offerwall" _typeOpen="SH_MOMENTAL"
  _typeClose="SH_MOMENTAL" _modal="1">
  <GUI>
    <BUTTON5 ID="1" TEXTURE="strip.png"><POSITION>-200 0</POSITION></BUTTON5>
    <BUTTON5 ID="2" TEXTURE="strip.png"><POSITION>0 0</POSITION></BUTTON5>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>200 0</POSITION></BUTTON5>
  </GUI>
</window>)";

// One window object goes through several showings, so the order of the steps matters: the asked
// flag and the pending offers carry over from one showing to the next.
TEST_F(ExtraWindowsTest, OfferwallOffersNothingToTakeAndEveryButtonCloses)
{
    auto* wall = Load<gcWindow_Offerwall>("offerwall.xml", kOfferwallLayout);
    ASSERT_NE(wall, nullptr);
    auto* take = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(wall->GetTree().FindById(gcWindow_Offerwall::kTakeOfferId));
    ASSERT_NE(take, nullptr);

    // Shown with no offer waiting, button 3 is disabled and a click on it does nothing.
    manager->OpenWindow("offerwall");
    manager->Update();
    EXPECT_EQ(take->GetState(), ZOR::ZC_GUI_BUTTON5::kDisabled);
    ClickAt(*manager, 712, 384);
    EXPECT_FALSE(Closes("offerwall", 4));

    // Button 2 asks for the offer wall (no provider shows one), flips the flag and closes.
    ClickAt(*manager, 512, 384);
    EXPECT_TRUE(Closes("offerwall"));
    EXPECT_TRUE(wall->IsWallAsked());
    EXPECT_FALSE(ZOR::ZCAdManager::Instance().HasProvider(gcWindow_Offerwall::kWallProvider));

    // Button 1 only closes.
    manager->OpenWindow("offerwall");
    manager->Update();
    ClickAt(*manager, 312, 384);
    EXPECT_TRUE(Closes("offerwall"));
    EXPECT_TRUE(wall->IsWallAsked());

    // With an offer waiting, button 3 is enabled; taking it empties the list and closes.
    wall->AddPendingOffer(42);
    wall->AddPendingOffer(7);
    manager->OpenWindow("offerwall");
    manager->Update();
    EXPECT_NE(take->GetState(), ZOR::ZC_GUI_BUTTON5::kDisabled);
    ClickAt(*manager, 712, 384);
    EXPECT_TRUE(Closes("offerwall"));
    // One offer is taken per click, in the order they were added: 42 is gone and 7 is still
    // waiting.
    EXPECT_THAT(wall->GetPendingOffers(), ElementsAre(7));

    // Other ids do nothing.
    manager->OpenWindow("offerwall");
    manager->Update();
    // The layout has no button 4, so the id is passed in directly instead of through a click.
    wall->OnGuiClick(4);
    EXPECT_FALSE(Closes("offerwall", 4));
}

} // namespace
