/*
 * Measures how far a named value has come towards a trophy condition read from XML. A condition
 * and a value each carry one slot per type, and the condition's type decides which slot of both is
 * compared. The operators "==" and ">=" give a ratio of value to target, which can exceed 1, while
 * the others give just 0 or 1. Unrecognised types and operators in the text fall back to bool and
 * ">=".
 */
#include "core/Trophy.h"

#include "core/Text.h"

#include <pugixml.hpp>

#include <cstring>
#include <ostream>

namespace ZOR
{
namespace
{

// The yes-or-no operators. On a bool, ">" and "<" compare false below true.
template <typename T> double Compare(std::int32_t op, T v, T c)
{
    switch (op)
    {
    case kTrophyGreater:
        return v > c ? 1.0 : 0.0;
    case kTrophyLess:
        return v < c ? 1.0 : 0.0;
    case kTrophyNotEqual:
        return v != c ? 1.0 : 0.0;
    case kTrophyLessEqual:
        return v <= c ? 1.0 : 0.0;
    default:
        // "==" and ">=" do not get here, as Evaluate sends them to Progress; an unknown code
        // counts as not met.
        return 0.0;
    }
}

// The progress of a value towards its target, for "==" and ">=". A target of 0 is reached
// by any value at or above 0.
double Progress(float v, float c)
{
    if (c == 0.0f)
        return v >= 0.0f ? 1.0 : 0.0;
    // 30 towards 40 gives 0.75, and 50 gives 1.25; the result is not capped.
    return static_cast<double>(v / c);
}

// Whole numbers divide as integers, in 64 bits: the smallest int over -1 does not fit in 32.
double Progress(std::int64_t v, std::int64_t c)
{
    if (c == 0)
        return v >= 0 ? 1.0 : 0.0;
    // The division drops the fraction before the cast: 39 towards 40 gives 0, 40 gives 1 and 80
    // gives 2.
    return static_cast<double>(v / c);
}

double Progress(std::int32_t v, std::int32_t c)
{
    // Without these exact overloads, a 32-bit argument would convert equally well to float, bool
    // or 64 bits, and the call would be ambiguous.
    return Progress(std::int64_t{v}, std::int64_t{c});
}

double Progress(std::uint32_t v, std::uint32_t c)
{
    return Progress(std::int64_t{v}, std::int64_t{c});
}

// Both "==" and ">=" on yes/no values mean equal.
double Progress(bool v, bool c)
{
    return v == c ? 1.0 : 0.0;
}

// The Progress overloads must stay above this template: for built-in types, only those declared
// before it are found.
template <typename T> double Evaluate(std::int32_t op, T v, T c)
{
    if (op == kTrophyEqual || op == kTrophyGreaterEqual)
        return Progress(v, c);
    return Compare(op, v, c);
}

// The member pointer selects the one slot to fill; the other slots keep their defaults.
template <typename T> TrophyValue Typed(T TrophySlots::*slot, std::int32_t type, T value, std::string name)
{
    TrophyValue out;
    out.name = std::move(name);
    out.*slot = value;
    out.valueType = type;
    return out;
}

} // namespace

TrophyValue TrophyValue::Int(std::int32_t value, std::string name)
{
    return Typed(&TrophySlots::intValue, kTrophyInt, value, std::move(name));
}

TrophyValue TrophyValue::Bool(bool value, std::string name)
{
    return Typed(&TrophySlots::boolValue, kTrophyBool, value, std::move(name));
}

TrophyValue TrophyValue::Float(float value, std::string name)
{
    return Typed(&TrophySlots::floatValue, kTrophyFloat, value, std::move(name));
}

TrophyValue TrophyValue::UInt(std::uint32_t value, std::string name)
{
    return Typed(&TrophySlots::uintValue, kTrophyUInt, value, std::move(name));
}

std::int32_t ParseTrophyValueType(const char* text)
{
    if (text == nullptr)
        return kTrophyBool;
    if (std::strcmp(text, "float") == 0)
        return kTrophyFloat;
    if (std::strcmp(text, "int") == 0)
        return kTrophyInt;
    if (std::strcmp(text, "uint") == 0)
        return kTrophyUInt;
    return kTrophyBool;
}

// Matches the whole text exactly, so "> " with a trailing blank falls back to ">=" as well.
std::int32_t ParseTrophyOperator(const char* text)
{
    if (text == nullptr)
        return kTrophyGreaterEqual;
    static constexpr struct
    {
        const char* text;
        std::int32_t op;
    } kNames[] = {{">", kTrophyGreater},   {"<", kTrophyLess},          {"==", kTrophyEqual},
                  {"!=", kTrophyNotEqual}, {">=", kTrophyGreaterEqual}, {"<=", kTrophyLessEqual}};
    for (const auto& entry : kNames)
    {
        if (std::strcmp(text, entry.text) == 0)
            return entry.op;
    }
    return kTrophyGreaterEqual;
}

bool TrophyCondition::Load(const pugi::xml_node& element)
{
    const pugi::xml_attribute type = element.attribute("value_type");
    const pugi::xml_attribute value = element.attribute("value");
    const pugi::xml_attribute relation = element.attribute("operator");
    // The name is not required: pugixml gives an empty string for a missing attribute.
    if (!type || !value || !relation)
        return false;
    // Filled aside and moved in at the end, so a failed load leaves the condition as it was.
    TrophyCondition read;
    read.name = element.attribute("name").value();
    read.valueType = ParseTrophyValueType(type.value());
    read.op = ParseTrophyOperator(relation.value());
    const char* text = value.value();
    switch (read.valueType)
    {
    case kTrophyFloat:
        read.floatValue = ParseFloat(text);
        break;
    case kTrophyInt:
        read.intValue = ParseInt(text);
        break;
    case kTrophyUInt:
        read.uintValue = ParseUInt(text);
        break;
    default:
    {
        // Only the first character counts: "true", "Yes" and "1" are true, "on" is false. Empty
        // text is fine to index, as its first character is the NUL.
        const char c = text[0];
        read.boolValue = c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
        break;
    }
    }
    *this = std::move(read);
    return true;
}

double EvaluateTrophyCondition(const TrophyCondition& condition, const TrophyValue& value)
{
    // A value of another name yields 0, which the caller cannot tell from no progress.
    if (value.name != condition.name)
        return 0.0;
    const std::int32_t op = condition.op;
    // The value's own type is not consulted: an Int value tested by a float condition is read from
    // its float slot, which TrophyValue::Int left at its default.
    switch (condition.valueType)
    {
    case kTrophyFloat:
        return Evaluate(op, value.floatValue, condition.floatValue);
    case kTrophyInt:
        return Evaluate(op, value.intValue, condition.intValue);
    case kTrophyUInt:
        return Evaluate(op, value.uintValue, condition.uintValue);
    default:
        return Evaluate(op, value.boolValue, condition.boolValue);
    }
}

void PrintTo(const TrophyValue& value, std::ostream* os)
{
    *os << "TrophyValue{\"" << value.name << "\" type " << value.valueType << ": " << value.boolValue << ' '
        << value.floatValue << ' ' << value.intValue << ' ' << value.uintValue << '}';
}

} // namespace ZOR
