/*
 * Checks a property that keeps one value in several forms at once, and a map that stores such
 * properties by key and reports changes to them. The property tests set or construct a value and
 * compare all its forms through ExpectForms. The map tests use PropertyMapFixture, whose Listen
 * directs a map's reports into a vector, so that the number, keys and addresses of the reports can
 * be checked. A key's first value is stored silently; setting it again reports, except through
 * SetBool.
 */
#include "core/PropertyMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "CommaLocale.h"

namespace ZOR
{

namespace
{

// What one property must return in each form. The cases fill it by position, so the order of the
// fields matters.
struct Forms
{
    int i;
    unsigned u;
    float f;
    std::string text;
    ZS_VECTOR2f vector;
};

void ExpectForms(const ZCProperty& p, const Forms& expected)
{
    EXPECT_EQ(p.GetInt(), expected.i);
    EXPECT_EQ(p.GetUInt(), expected.u);
    EXPECT_EQ(p.GetFloat(), expected.f);
    EXPECT_EQ(p.GetString(), expected.text);
    EXPECT_EQ(p.GetVector(), expected.vector);
}

TEST(ZCProperty, EverySetterWritesEveryForm)
{
    struct Case
    {
        const char* name;
        std::function<void(ZCProperty&)> set;
        Forms forms;
    };
    // The largest unsigned value reads as -1 in the signed form, which is also its text, and
    // rounds to 4294967296 as a float. A vector sets the numbers to 0 and prints three decimals.
    // Text is parsed from its start, so "12ab" gives 12, and "1.5 2" gives 1 as int but 1.5 as
    // float. The vector is filled from two numbers; "7" alone leaves it at its default.
    const Case cases[] = {
        {"bool true", [](ZCProperty& p) { p.SetBool(true); }, {1, 1, 1.0f, "1", {}}},
        {"bool false", [](ZCProperty& p) { p.SetBool(false); }, {0, 0, 0.0f, "0", {}}},
        {"uint max", [](ZCProperty& p) { p.SetUInt(4294967295u); }, {-1, 4294967295u, 4294967296.0f, "-1", {}}},
        {"uint 7", [](ZCProperty& p) { p.SetUInt(7); }, {7, 7, 7.0f, "7", {}}},
        {"vector", [](ZCProperty& p) { p.SetVector({1.5f, 2.0f}); }, {0, 0, 0.0f, "1.500 2.000", {1.5f, 2.0f}}},
        {"text pair", [](ZCProperty& p) { p.SetText("3 4"); }, {3, 3, 3.0f, "3 4", {3, 4}}},
        {"text one number", [](ZCProperty& p) { p.SetText("7"); }, {7, 7, 7.0f, "7", {}}},
        {"text real pair", [](ZCProperty& p) { p.SetText("1.5 2"); }, {1, 1, 1.5f, "1.5 2", {1.5f, 2}}},
        {"text digits then letters", [](ZCProperty& p) { p.SetText("12ab"); }, {12, 12, 12.0f, "12ab", {}}},
        {"text letters", [](ZCProperty& p) { p.SetText("abc"); }, {0, 0, 0.0f, "abc", {}}},
        {"text empty", [](ZCProperty& p) { p.SetText(""); }, {0, 0, 0.0f, "", {}}},
        {"text null", [](ZCProperty& p) { p.SetText(static_cast<const char*>(nullptr)); }, {0, 0, 0.0f, "", {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Start from a value of another kind, so that every form must be rewritten.
        ZCProperty p(ZS_VECTOR2f(9.0f, 9.0f));
        // Setting the vector alone would leave the numbers at 0, where a form that a setter forgot
        // could go unnoticed. This text makes them 99 and the vector (99, 98).
        p.SetText("99 98");
        c.set(p);
        ExpectForms(p, c.forms);
    }
}

TEST(ZCProperty, ConstructorsMatchSettersWithoutCallback)
{
    ExpectForms(ZCProperty(true), {1, 1, 1.0f, "1", {}});
    ExpectForms(ZCProperty(5u), {5, 5, 5.0f, "5", {}});
    // A literal has to reach the text constructor; taken as a bool it would give the text "1".
    ExpectForms(ZCProperty("10 20"), {10, 10, 10.0f, "10 20", {10, 20}});
    ExpectForms(ZCProperty(ZS_VECTOR2f(-1.0f, 0.25f)), {0, 0, 0.0f, "-1.000 0.250", {-1.0f, 0.25f}});
    ExpectForms(GetEmptyMarkerProperty(), {0, 0, 0.0f, "_EMPTY_", {}});
}

TEST(ZCProperty, TextFormsIgnoreCommaLocale)
{
    // With a decimal comma, parsing that follows the locale would stop after the 1 of "1.5", and
    // formatting would print "1,500". Both directions are checked.
    ZOR_WITH_COMMA_LOCALE(locale);
    ExpectForms(ZCProperty("1.5 2.5"), {1, 1, 1.5f, "1.5 2.5", {1.5f, 2.5f}});
    ExpectForms(ZCProperty(ZS_VECTOR2f(1.5f, 2.0f)), {0, 0, 0.0f, "1.500 2.000", {1.5f, 2.0f}});
}

// Records the map's change reports.
class PropertyMapFixture : public ::testing::Test
{
protected:
    struct Report
    {
        std::string key;
        // The address rather than a copy, so a test can tell which map's property was reported.
        const ZCProperty* property;
    };

    // Static because the map takes a plain function pointer; the vector to fill arrives through
    // the context.
    static void OnChange(void* context, const char* key, ZCProperty* property)
    {
        static_cast<std::vector<Report>*>(context)->push_back({key, property});
    }

    // The map is given the address of the sink, so the vector must still exist whenever a
    // listened-to map changes.
    static void Listen(ZCPropertyMap& target, std::vector<Report>& sink) { target.SetChangeCallback(&sink, &OnChange); }

    ZCPropertyMap map;
    std::vector<Report> reports;
};

TEST_F(PropertyMapFixture, SettingAgainReportsOnceExceptBool)
{
    Listen(map, reports);
    map.SetText("a", "x");
    map.SetUInt("b", 1);
    map.SetVector("c", {1, 2});
    map.SetBool("d", true);
    EXPECT_TRUE(reports.empty()) << "new keys are stored silently";

    // Each of these calls gives an existing key a value of another kind. Four calls lead to three
    // reports, because SetBool on "c" changes the value silently.
    map.SetText("b", "again");
    map.SetUInt("a", 5);
    map.SetVector("d", {3, 4});
    map.SetBool("c", false);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].key, "b");
    EXPECT_EQ(reports[1].key, "a");
    EXPECT_EQ(reports[2].key, "d");
    EXPECT_EQ(reports[1].property, &map.Get("a"));
    EXPECT_EQ(map.Get("a").GetString(), "5") << "another kind replaces every form";
    EXPECT_EQ(map.Get("c").GetString(), "0");
}

TEST_F(PropertyMapFixture, MissingKeyGivesSharedEmptyProperty)
{
    map.SetUInt("present", 3);
    // Looking up an unknown key must not insert it. The property returned is shared between such
    // lookups, so it carries no callback and comes back as const.
    const ZCProperty& missing = map.Get("absent");
    ExpectForms(missing, {0, 0, 0.0f, "", {}});
    EXPECT_FALSE(missing.GetChangeCallback());
    EXPECT_FALSE(map.Has("absent"));
    EXPECT_TRUE(map.Has("present"));
    static_assert(std::is_same_v<decltype(map.Get("x")), const ZCProperty&>, "callers cannot change it");
}

TEST_F(PropertyMapFixture, ClearKeepsCallback)
{
    Listen(map, reports);
    map.SetText("k", "1");
    map.Clear();
    EXPECT_FALSE(map.Has("k"));
    // After Clear the key counts as new again, so "2" is stored silently and "3" gives the one
    // report. That it arrives shows the callback outlived the clearing.
    map.SetText("k", "2");
    map.SetText("k", "3");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].key, "k");
}

TEST_F(PropertyMapFixture, CopiesAndMovesReportToTheirOwnMap)
{
    Listen(map, reports);
    map.SetText("k", "1");
    map.SetText("other", "1");

    // The copied properties must report to the copy. If they stayed tied to the source, the change
    // below would land in the source's reports.
    ZCPropertyMap copy(map);
    std::vector<Report> copyReports;
    Listen(copy, copyReports);
    copy.SetText("k", "2");
    EXPECT_TRUE(reports.empty()) << "the source must not hear about the copy's change";
    ASSERT_EQ(copyReports.size(), 1u);
    EXPECT_EQ(copyReports[0].property, &copy.Get("k"));
    EXPECT_EQ(map.Get("k").GetString(), "1");

    ZCPropertyMap assigned;
    assigned = copy;
    std::vector<Report> assignedReports;
    Listen(assigned, assignedReports);
    assigned.SetUInt("other", 4);
    EXPECT_EQ(copyReports.size(), 1u);
    ASSERT_EQ(assignedReports.size(), 1u);
    EXPECT_EQ(assignedReports[0].key, "other");

    // A moved map is reached through its new home, even after the old one is gone.
    auto source = std::make_unique<ZCPropertyMap>(assigned);
    ZCPropertyMap moved(std::move(*source));
    // Destroys the old map, so a property still tied to it would refer to freed memory when "k" is
    // set below.
    source.reset();
    std::vector<Report> movedReports;
    Listen(moved, movedReports);
    moved.SetText("k", "9");
    ASSERT_EQ(movedReports.size(), 1u);
    EXPECT_EQ(movedReports[0].key, "k");

    ZCPropertyMap moveAssigned;
    moveAssigned = std::move(moved);
    std::vector<Report> lastReports;
    Listen(moveAssigned, lastReports);
    moveAssigned.SetVector("other", {1, 1});
    // Still the one report from before the move: the new change goes to the new sink alone.
    EXPECT_EQ(movedReports.size(), 1u);
    ASSERT_EQ(lastReports.size(), 1u);
}

TEST_F(PropertyMapFixture, KeysOrderedByBytes)
{
    for (const char* key : {"b", "B", "a", "\xC3\xA9", "A"})
        map.SetBool(key, true);
    std::vector<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.push_back(entry.first);
    // Bytes compare as unsigned: capitals (41, 42) come before small letters (61, 62), and C3
    // comes last. Compared as signed characters, C3 would be negative and come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "b", "\xC3\xA9"}));
}

TEST_F(PropertyMapFixture, LoadXmlStoresBoolsAndTexts)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<settings>
        <item key="on" value="true"/>
        <item key="off" value="false"/>
        <anything key="pair" value="10 20"/>
        <item key="caps" value="TRUE"/>
        <item value="no key"/>
        <item key="no value"/>
        <item key="pair" value="30 40"/>
    </settings>)", pugi::parse_default | pugi::parse_comments));
    Listen(map, reports);
    map.LoadXml(doc.child("settings"));

    // Exactly "true" and "false" become bools, while "TRUE" stays text and gives 0. Element names
    // play no part. A missing key attribute is stored under the empty key, a missing value as
    // empty text.
    ExpectForms(map.Get("on"), {1, 1, 1.0f, "1", {}});
    ExpectForms(map.Get("off"), {0, 0, 0.0f, "0", {}});
    ExpectForms(map.Get("pair"), {30, 30, 30.0f, "30 40", {30, 40}});
    ExpectForms(map.Get("caps"), {0, 0, 0.0f, "TRUE", {}});
    EXPECT_EQ(map.Get("").GetString(), "no key");
    EXPECT_TRUE(map.Has("no value"));
    EXPECT_EQ(map.Get("no value").GetString(), "");
    // Seven elements give six entries, because "pair" occurs twice and its later value wins.
    EXPECT_EQ(map.GetEntries().size(), 6u);
    ASSERT_EQ(reports.size(), 1u) << "only the repeated key is reported";
    EXPECT_EQ(reports[0].key, "pair");
}

TEST_F(PropertyMapFixture, LoadXmlSkipsCommentsAndText)
{
    pugi::xml_document doc;
    // By default the parser drops comments, so without this flag LoadXml would not meet one here.
    ASSERT_TRUE(doc.load_string("<s><!-- note -->stray<item key=\"k\" value=\"1\"/></s>",
                                pugi::parse_default | pugi::parse_comments));
    map.LoadXml(doc.child("s"));
    EXPECT_EQ(map.GetEntries().size(), 1u);
    // An empty node has no children, so loading from it leaves the map as it was.
    map.LoadXml(pugi::xml_node());
    EXPECT_EQ(map.GetEntries().size(), 1u);
}

} // namespace
} // namespace ZOR
