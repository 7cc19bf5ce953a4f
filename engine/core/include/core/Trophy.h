#pragma once

// The condition side of trophies: the named game value the game hands in
// (TrophyValue), the one-value condition a trophy file describes, and the
// evaluation of one against the other. The trophies themselves, which also
// hold their pictures, live with the drawing code (presentation/Trophy.h).

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

// Which slot of a value or a condition is compared.
enum TrophyValueType : std::int32_t
{
    kTrophyBool = 0,
    kTrophyFloat = 1,
    kTrophyInt = 2,
    kTrophyUInt = 3,
};

enum TrophyOperator : std::int32_t
{
    kTrophyGreater = 0,      // ">"
    kTrophyLess = 1,         // "<"
    kTrophyEqual = 2,        // "=="
    kTrophyNotEqual = 3,     // "!="
    kTrophyGreaterEqual = 4, // ">="
    kTrophyLessEqual = 5,    // "<="
};

// The name and the four typed slots that a value and a condition share. The value type
// decides which slot is read; the others are ignored.
struct TrophySlots
{
    std::string name;
    bool boolValue = false;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    std::uint32_t uintValue = 0;
    std::int32_t valueType = kTrophyBool;
};

// A named game value handed to a trophy check.
struct TrophyValue : TrophySlots
{
    // An unnamed value of one kind, as the game's checks hand in.
    static TrophyValue Int(std::int32_t value, std::string name = {});
    static TrophyValue Bool(bool value, std::string name = {});
    static TrophyValue Float(float value, std::string name = {});
    static TrophyValue UInt(std::uint32_t value, std::string name = {});
};

// One condition of a trophy: the value name it applies to, the target in the
// slot of its value type, and the operator.
struct TrophyCondition : TrophySlots
{
    std::int32_t op = kTrophyGreaterEqual;

    // Reads a condition element ("name", "value_type", "value", "operator");
    // false, leaving the condition as it was, when "value_type", "value" or
    // "operator" is missing.
    bool Load(const pugi::xml_node& element);
};

// "bool" 0, "float" 1, "int" 2, "uint" 3; any other text 0.
std::int32_t ParseTrophyValueType(const char* text);
// ">" 0, "<" 1, "==" 2, "!=" 3, ">=" 4, "<=" 5; any other text 4.
std::int32_t ParseTrophyOperator(const char* text);

// 0 when the names differ. Otherwise 1 or 0 by the operator, except "==" and
// ">=" on numbers, which give the progress towards the target: the ratio
// value / target (whole numbers divide as integers). A target of 0 counts as
// reached (1) by any value at or above 0, and as not reached (0) below it.
// A trophy opens at a result of 1 or more.
double EvaluateTrophyCondition(const TrophyCondition& condition, const TrophyValue& value);

void PrintTo(const TrophyValue& value, std::ostream* os);

} // namespace ZOR
