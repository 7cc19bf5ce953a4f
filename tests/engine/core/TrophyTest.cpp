/*
 * Checks how a trophy condition is read from an XML element and weighed against a value. Xml
 * builds the element's text, Condition parses and loads it, and EvaluateTrophyCondition turns the
 * condition and a value into a number: 0 for not met, 1 for met, or a larger progress figure for
 * ">=" and "==" on numbers. Tables of cases drive most of the checks, with the XML text put into
 * the trace so that a failure names its row.
 */
#include "core/Trophy.h"

#include "engine/core/CommaLocale.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <string>

namespace ZOR
{
namespace
{

// Uses EXPECT because ASSERT needs a function returning void; after a failure the test goes on
// with whatever the condition holds. The document is gone on return, so the tests read what the
// condition itself has kept.
TrophyCondition Condition(const std::string& xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    TrophyCondition condition;
    EXPECT_TRUE(condition.Load(doc.first_child())) << xml;
    return condition;
}

// A null name leaves the attribute out, while "" writes an empty one. The pieces go in unescaped,
// so the operators "<" and "<=" depend on pugixml accepting a raw less-than sign inside an
// attribute value.
std::string Xml(const char* type, const char* op, const char* value, const char* name = nullptr)
{
    std::string out =
        "<condition value_type=\"" + std::string(type) + "\" operator=\"" + op + "\" value=\"" + value + "\"";
    if (name != nullptr)
        out += " name=\"" + std::string(name) + "\"";
    return out + "/>";
}

TEST(TrophyConditionTest, EachKindAndOperatorAroundItsTarget)
{
    struct Case
    {
        const char* type;
        const char* op;
        const char* target;
        TrophyValue value;
        double result;
    };
    // Progress is value divided by target. Whole numbers drop the fraction, so 25 over 10 gives 2,
    // 19 over 10 gives 1 and -9 over 10 gives 0, while floats keep it, so 0.25 over 0.5 gives 0.5.
    // In the rows where the value's type differs from the condition's, the slot that is read
    // counts as 0: a float 50 against an int target of 10 gives 0, not 5.
    const Case cases[] = {
        // ">=" and "==" on numbers give the progress: closed at 9, open from 10.
        {"int", ">=", "10", TrophyValue::Int(9), 0.0},
        {"int", ">=", "10", TrophyValue::Int(10), 1.0},
        {"int", ">=", "10", TrophyValue::Int(25), 2.0},
        {"int", "==", "10", TrophyValue::Int(19), 1.0},
        {"int", "==", "10", TrophyValue::Int(-9), 0.0},
        {"uint", ">=", "10", TrophyValue::UInt(9), 0.0},
        {"uint", ">=", "10", TrophyValue::UInt(4000000000u), 400000000.0},
        {"float", ">=", "0.5", TrophyValue::Float(0.25f), 0.5},
        {"float", "==", "0.5", TrophyValue::Float(0.75f), 1.5},
        // Strict and plain comparisons give 1 or 0.
        {"int", ">", "10", TrophyValue::Int(10), 0.0},
        {"int", ">", "10", TrophyValue::Int(11), 1.0},
        {"int", "<", "10", TrophyValue::Int(9), 1.0},
        {"int", "<", "10", TrophyValue::Int(10), 0.0},
        {"int", "<=", "10", TrophyValue::Int(10), 1.0},
        {"int", "<=", "10", TrophyValue::Int(11), 0.0},
        {"int", "!=", "10", TrophyValue::Int(10), 0.0},
        {"int", "!=", "10", TrophyValue::Int(9), 1.0},
        {"uint", "<", "10", TrophyValue::UInt(9), 1.0},
        {"uint", ">", "-1", TrophyValue::UInt(4294967295u), 0.0}, // "-1" reads as the largest uint
        {"float", "!=", "0.5", TrophyValue::Float(0.5f), 0.0},
        {"float", "!=", "0.5", TrophyValue::Float(0.49f), 1.0},
        {"float", "!=", "0.5", TrophyValue::Float(7.0f), 1.0},
        {"float", "<=", "0.5", TrophyValue::Float(0.5f), 1.0},
        {"float", ">", "0.5", TrophyValue::Float(0.5f), 0.0},
        // Yes/no: "==" and ">=" both mean equal.
        {"bool", "==", "true", TrophyValue::Bool(true), 1.0},
        {"bool", "==", "true", TrophyValue::Bool(false), 0.0},
        {"bool", ">=", "yes", TrophyValue::Bool(true), 1.0},
        {"bool", ">=", "1", TrophyValue::Bool(false), 0.0},
        {"bool", "==", "false", TrophyValue::Bool(false), 1.0},
        {"bool", "!=", "true", TrophyValue::Bool(false), 1.0},
        {"bool", ">", "0", TrophyValue::Bool(true), 1.0},
        {"bool", "<", "0", TrophyValue::Bool(true), 0.0},
        {"bool", "<=", "t", TrophyValue::Bool(false), 1.0},
        // The condition's type picks the slot, whatever the value's own type says.
        {"int", ">=", "10", TrophyValue::Float(50.0f), 0.0},
        {"float", ">", "1", TrophyValue::Int(50), 0.0},
        // Unknown kinds read as bool, unknown operators as ">=".
        {"double", "==", "1", TrophyValue::Bool(true), 1.0},
        {"int", "=>", "10", TrophyValue::Int(30), 3.0},
    };
    for (const Case& c : cases)
    {
        const std::string xml = Xml(c.type, c.op, c.target);
        SCOPED_TRACE(xml);
        SCOPED_TRACE(::testing::PrintToString(c.value));
        EXPECT_DOUBLE_EQ(EvaluateTrophyCondition(Condition(xml), c.value), c.result);
    }
}

TEST(TrophyConditionTest, TargetsOfZeroAndExtremeRatiosStayDefined)
{
    struct Case
    {
        const char* type;
        const char* target;
        TrophyValue value;
        double result;
    };
    // A target of zero cannot be divided by, so the result is 1 for a value of zero or more and 0
    // below it. Negative targets still divide: -25 over -10 gives 2.
    const Case cases[] = {
        {"int", "0", TrophyValue::Int(0), 1.0},
        {"int", "0", TrophyValue::Int(5), 1.0},
        {"int", "0", TrophyValue::Int(-1), 0.0},
        {"uint", "0", TrophyValue::UInt(0), 1.0},
        {"float", "0", TrophyValue::Float(0.0f), 1.0},
        {"float", "0", TrophyValue::Float(-0.5f), 0.0},
        // The smallest int over -1 overflows 32 bits; it is divided in 64.
        {"int", "-1", TrophyValue::Int(INT_MIN), 2147483648.0},
        {"int", "-10", TrophyValue::Int(-25), 2.0},
    };
    // Both operators must give the same results here; even "==" with target 0 and value 5 counts
    // as met.
    for (const char* op : {">=", "=="})
    {
        for (const Case& c : cases)
        {
            const std::string xml = Xml(c.type, op, c.target);
            SCOPED_TRACE(xml);
            SCOPED_TRACE(::testing::PrintToString(c.value));
            EXPECT_DOUBLE_EQ(EvaluateTrophyCondition(Condition(xml), c.value), c.result);
        }
    }
}

TEST(TrophyConditionTest, NamesMustMatchExactly)
{
    struct Case
    {
        const char* conditionName; // null: no "name" attribute
        const char* valueName;
        double result;
    };
    const Case cases[] = {
        {nullptr, "", 1.0},
        {"", "", 1.0},
        {nullptr, "player_money", 0.0},
        {"player_money", "", 0.0},
        {"player_money", "player_money", 1.0},
        {"player_money", "Player_money", 0.0},
        {"player_money", "player_money ", 0.0},
    };
    // The value 10 equals the target, so the comparison alone would give 1 and a 0 can come just
    // from the names. A missing attribute counts as an empty name, and case and trailing spaces
    // matter.
    for (const Case& c : cases)
    {
        const std::string xml = Xml("int", ">=", "10", c.conditionName);
        SCOPED_TRACE(xml + " against \"" + c.valueName + "\"");
        EXPECT_DOUBLE_EQ(EvaluateTrophyCondition(Condition(xml), TrophyValue::Int(10, c.valueName)),
                         c.result);
    }
}

TEST(TrophyConditionTest, AnElementLackingAKeyIsNotACondition)
{
    // The first three elements each lack one of the three required attributes, and the last lacks
    // them all.
    const char* const elements[] = {
        R"(<condition operator=">=" value="10"/>)",
        R"(<condition value_type="int" value="10"/>)",
        R"(<condition value_type="int" operator=">="/>)",
        R"(<image_close/>)",
    };
    for (const char* xml : elements)
    {
        SCOPED_TRACE(xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        TrophyCondition condition;
        // Set beforehand to show that a refused element leaves the name as it was.
        condition.name = "kept";
        EXPECT_FALSE(condition.Load(doc.first_child()));
        EXPECT_EQ(condition.name, "kept");
    }
}

TEST(TrophyConditionTest, FloatTargetsIgnoreTheLocale)
{
    const test::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Under a comma-decimal locale, a reader that follows the locale would stop at the point and
    // take "2.5" as 2. The evaluation below would then give 5 / 2 = 2.5 instead of 2.
    const TrophyCondition condition = Condition(Xml("float", ">=", "2.5"));
    EXPECT_FLOAT_EQ(condition.floatValue, 2.5f);
    EXPECT_DOUBLE_EQ(EvaluateTrophyCondition(condition, TrophyValue::Float(5.0f)), 2.0);
}

} // namespace
} // namespace ZOR
