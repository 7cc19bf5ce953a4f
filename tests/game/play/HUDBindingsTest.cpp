/*
 * Builds a small widget tree and a set of bindings from one XML layout, then checks how values,
 * links and clicks pass between the host and the widgets. A value change goes through Apply, which
 * looks for the bindings that name the changed key and switches or relabels their widgets. Links
 * to the store take a separate path through ResolveLinks, and clicks go the other way, from a
 * widget id to commands recorded by the fake host. The number conversion is tested by itself at
 * the end, without the fixture.
 */
#include "play/HUDBindings.h"

#include "HUDTestSupport.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiTree.h"

#include <gtest/gtest.h>

namespace
{

// A joker button (pressed while a joker is armed), a button that needs money and actions, an undo button with its "disable",
// two marks shown and hidden by the undo count, a money label, a price label linked to a
// shop item and a binding whose widget the layout lacks.
constexpr const char* kLayout = R"(
<window>
  <GUI>
    <BUTTON5 ID="10" TEXTURE="joker.png"/>
    <BUTTON5 ID="11" TEXTURE="buy.png"/>
    <BUTTON5 ID="12" TEXTURE="undo.png"/>
    <IMAGE ID="13" TEXTURE="mark.png"/>
    <IMAGE ID="14" TEXTURE="mark.png"/>
    <WLABEL ID="15" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="-"/>
    <WLABEL ID="16" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="-"/>
  </GUI>
  <settings>
    <elements>
      <item id="10"><i key="enable" value="player_joker_amount"/><i key="action" value="level_use_joker"/><i key="pressed" value="joker_armed"/></item>
      <item id="11"><i key="enable" value="player_money|actions"/></item>
      <item id="12"><i key="disable" value="player_undo_amount"/><i key="action" value="level_undo"/></item>
      <item id="13"><i key="show" value="player_undo_amount"/></item>
      <item id="14"><i key="hide" value="player_undo_amount"/></item>
      <item id="15"><i key="link" value="player_money"/></item>
      <item id="16"><i key="link" value="store.joker.price"/></item>
      <item id="99"><i key="show" value="player_money"/><i key="action" value="level_pause"/></item>
      <item id="10"><i key="action" value="level_hint"/></item>
    </elements>
  </settings>
</window>)";

class HUDBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = hudtest::ParseXml(kLayout);
        const pugi::xml_node root = document->document_element();
        ZOR::BuildGui(tree, root.child("GUI"));
        bindings.Load(root.child("settings").child("elements"));
    }

    // Sets the value in its dictionary and tells the bindings, as the change event does.
    void Change(const char* key, int value)
    {
        // A key that starts with "player_" belongs to the profile; other keys, such as "actions"
        // and "joker_armed", go to the level dictionary.
        ZOR::gPlist& dictionary = std::string(key).rfind("player_", 0) == 0 ? host.profile : host.level;
        // The value must be stored before Apply runs, because a binding with several keys also
        // depends on values set by earlier changes.
        dictionary.SetInt(key, value);
        bindings.Apply(tree, key, &dictionary, &host);
    }

    // The id must be one that the layout holds: the result of the search is dereferenced
    // unchecked, so 99 must not be passed.
    ZOR::ZC_GUI_OBJECT& Widget(int id) { return *tree.FindById(id); }
    // The id must be that of a WLABEL, 15 or 16 here; the reference cast throws std::bad_cast for
    // another kind of widget.
    std::wstring LabelText(int id) { return dynamic_cast<ZOR::ZC_GUI_WLABEL&>(Widget(id)).GetText(); }

    std::unique_ptr<pugi::xml_document> document;
    ZOR::ZCGuiTree tree;
    gcHUDBindings bindings;
    hudtest::FakeHUDHost host;
};

TEST_F(HUDBindingsTest, ReadsEveryElementInOrder)
{
    // Nine entries, because the second item with id 10 stays a separate binding and the item for
    // the missing widget 99 is kept too.
    ASSERT_EQ(bindings.GetBindings().size(), 9u);
    EXPECT_EQ(bindings.GetBindings()[0].id, 10);
    EXPECT_EQ(bindings.GetBindings()[7].id, 99);
    // Loading keeps the key list as written, with its separator.
    EXPECT_EQ(bindings.GetBindings()[1].properties.Get("enable").GetString(), "player_money|actions");
}

// The widget is the one inspected after the change, which need not be bound to the key; that is
// how a row can prove that nothing else moved.
struct ChangeCase
{
    const char* key;
    int value;
    int widget;
    bool enabled;
    bool visible;
};

// Values pile up from row to row, so reordering the rows changes the results. Button 11 shows that
// "|" means both: money 50 without actions leaves it off, actions 2 turns it on, money 0 turns it
// off, money 10 turns it on again since actions is still 2, and actions 0 turns it off. "disable"
// is the inverse of "enable", so button 12 is off at 3 and on at 0.
TEST_F(HUDBindingsTest, ValueChangesSwitchTheBoundWidgets)
{
    // Each row: a change, then the state of one widget after it. The rows run in order.
    const ChangeCase cases[] = {
        {"player_undo_amount", 1, 11, true, true}, // not one of its keys: untouched
        {"player_joker_amount", 0, 10, false, true},
        {"player_joker_amount", 1, 10, true, true},
        {"player_money", 0, 10, true, true}, // another key leaves the joker button alone
        {"player_joker_amount", 0, 10, false, true},
        {"player_money", 0, 11, false, true},
        {"player_money", 50, 11, false, true}, // money, but no actions
        {"actions", 2, 11, true, true},
        {"player_money", 0, 11, false, true},
        {"player_money", 10, 11, true, true},
        {"actions", 0, 11, false, true},
        {"player_undo_amount", 0, 12, true, true},
        {"player_undo_amount", 3, 12, false, true},
        {"player_undo_amount", 0, 12, true, true},
        {"player_undo_amount", 2, 13, true, true},
        {"player_undo_amount", 2, 14, true, false},
        {"player_undo_amount", 0, 13, true, false},
        {"player_undo_amount", 0, 14, true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const ChangeCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.key << " = " << c.value);
        // A change of player_money also concerns the binding for id 99, so these rows need Apply
        // to pass over a binding without a widget.
        Change(c.key, c.value);
        EXPECT_EQ(Widget(c.widget).IsEnabled(), c.enabled);
        EXPECT_EQ(Widget(c.widget).IsVisible(), c.visible);
    }
}

TEST_F(HUDBindingsTest, APressedBindingHoldsTheButtonsPressedLookWhileItsValueIsSet)
{
    auto& joker = dynamic_cast<ZOR::ZC_GUI_BUTTON5&>(Widget(10));
    const struct
    {
        const char* key;
        int value;
        std::int32_t look;
    } cases[] = {
        {"joker_armed", 1, ZOR::ZC_GUI_BUTTON5::kPressed},
        {"player_joker_amount", 1, ZOR::ZC_GUI_BUTTON5::kPressed}, // another key leaves the look
        {"joker_armed", 0, ZOR::ZC_GUI_BUTTON5::kStateLook},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
        Change(c.key, c.value);
        EXPECT_EQ(joker.GetLook(), c.look);
        // In the first row player_joker_amount has not been set, yet the button stays enabled: a
        // change of joker_armed does not re-evaluate the "enable" binding.
        EXPECT_TRUE(joker.IsEnabled());
    }
    // Not a button: the binding has nothing to hold.
    bindings = {};
    // The root is itself the list of items here, so it goes straight to Load. The widget tree from
    // SetUp stays, and id 13 is an image in it.
    document = hudtest::ParseXml("<e><item id=\"13\"><i key=\"pressed\" value=\"joker_armed\"/></item></e>");
    bindings.Load(document->document_element());
    Change("joker_armed", 1);
    EXPECT_TRUE(Widget(13).IsVisible());
}

TEST_F(HUDBindingsTest, LinkShowsTheChangedValue)
{
    Change("player_money", 125);
    EXPECT_EQ(LabelText(15), L"125");
    Change("player_money", 7);
    EXPECT_EQ(LabelText(15), L"7");
    // A change of another key must leave the text alone, so the 7 stays and no 9 appears.
    Change("player_joker_amount", 9);
    EXPECT_EQ(LabelText(15), L"7");
}

TEST_F(HUDBindingsTest, StoreLinksAreResolvedOnceAtLoad)
{
    host.links["store.joker.price"] = ZOR::ZCProperty("250");
    // Asks the host for each link by name and writes the answer into the label, so the host must
    // know the price before this call.
    bindings.ResolveLinks(tree, &host);
    EXPECT_EQ(LabelText(16), L"250");
    EXPECT_EQ(LabelText(15), L"-"); // the host knows no such link
    host.links["store.joker.price"] = ZOR::ZCProperty("300");
    // Apply runs for another key after the price rose to 300; the label keeps 250 because the
    // store link is not read again.
    Change("player_money", 1);
    EXPECT_EQ(LabelText(16), L"250");
}

TEST_F(HUDBindingsTest, ClicksSendTheWidgetsActionsInOrder)
{
    // Two bindings share id 10, and one click sends the actions of both in load order:
    // level_use_joker from the first item, level_hint from the last.
    bindings.Click(10, &host);
    bindings.Click(12, &host);
    bindings.Click(13, &host); // no action
    EXPECT_EQ(host.commands, (std::vector<std::string>{"level_use_joker", "level_hint", "level_undo"}));
}

TEST_F(HUDBindingsTest, AChangeWithoutItsDictionaryReadsTheOwningOne)
{
    // Written straight into the profile, since Change would hand the dictionary to Apply, and here
    // Apply has to find it through the host.
    host.profile.SetInt("player_undo_amount", 4);
    host.profile.SetInt("player_money", 30);
    bindings.Apply(tree, "player_undo_amount", nullptr, &host);
    bindings.Apply(tree, "player_money", nullptr, &host);
    EXPECT_FALSE(Widget(12).IsEnabled());
    EXPECT_TRUE(Widget(13).IsVisible());
    EXPECT_FALSE(Widget(14).IsVisible());
    EXPECT_EQ(LabelText(15), L"30");
    // Button 11 combines both dictionaries: 30 from the profile and 1 from the level.
    host.level.SetInt("actions", 1);
    bindings.Apply(tree, "actions", nullptr, &host);
    EXPECT_TRUE(Widget(11).IsEnabled());
}

TEST_F(HUDBindingsTest, WithoutAHostValuesReadZero)
{
    host.profile.SetInt("player_joker_amount", 3);
    // The dictionary passed in holds 3, but without a host the value counts as 0 and the button is
    // switched off.
    bindings.Apply(tree, "player_joker_amount", &host.profile, nullptr);
    EXPECT_FALSE(Widget(10).IsEnabled());
    bindings.Click(10, nullptr);
    bindings.ResolveLinks(tree, nullptr);
    // The key may be null as well; the call must simply return.
    bindings.Apply(tree, nullptr, nullptr, nullptr);
    EXPECT_TRUE(host.commands.empty());
}

TEST(HUDNumber, ReadsEveryNumericKind)
{
    EXPECT_EQ(HUDNumber(ZOR::gAny(true)), 1.0);
    EXPECT_EQ(HUDNumber(ZOR::gAny(std::int16_t{-3})), -3.0);
    EXPECT_EQ(HUDNumber(ZOR::gAny(std::uint32_t{7})), 7.0);
    EXPECT_EQ(HUDNumber(ZOR::gAny(ZOR::PlistLong{5})), 5.0);
    // 2^40 does not fit in 32 bits but is exact in a double, so a narrowing step on the way would
    // show up here.
    EXPECT_EQ(HUDNumber(ZOR::gAny(std::int64_t{1} << 40)), static_cast<double>(std::int64_t{1} << 40));
    EXPECT_FLOAT_EQ(static_cast<float>(HUDNumber(ZOR::gAny(0.25f))), 0.25f);
    // Text is not parsed, even when it spells a number; like an empty value, it reads as 0.
    EXPECT_EQ(HUDNumber(ZOR::gAny("12")), 0.0);
    EXPECT_EQ(HUDNumber(ZOR::gAny()), 0.0);
}

} // namespace
