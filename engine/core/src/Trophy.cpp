#include "core/Trophy.h"

#include "core/Text.h"

#include <pugixml.hpp>

#include <cstring>
#include <ostream>

namespace ZOR
{
namespace
{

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
        return 0.0;
    }
}

bool IsRatio(std::int32_t op)
{
    return op == kTrophyEqual || op == kTrophyGreaterEqual;
}

// The progress of a whole-number value towards its target. Divided in 64
// bits: the smallest int over -1 does not fit in 32.
double WholeRatio(std::int64_t v, std::int64_t c)
{
    if (c == 0)
        return v >= 0 ? 1.0 : 0.0;
    return static_cast<double>(v / c);
}

} // namespace

TrophyValue TrophyValue::Int(std::int32_t value, std::string name)
{
    TrophyValue out;
    out.name = std::move(name);
    out.intValue = value;
    out.valueType = kTrophyInt;
    return out;
}

TrophyValue TrophyValue::Bool(bool value, std::string name)
{
    TrophyValue out;
    out.name = std::move(name);
    out.boolValue = value;
    out.valueType = kTrophyBool;
    return out;
}

TrophyValue TrophyValue::Float(float value, std::string name)
{
    TrophyValue out;
    out.name = std::move(name);
    out.floatValue = value;
    out.valueType = kTrophyFloat;
    return out;
}

TrophyValue TrophyValue::UInt(std::uint32_t value, std::string name)
{
    TrophyValue out;
    out.name = std::move(name);
    out.uintValue = value;
    out.valueType = kTrophyUInt;
    return out;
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
    if (!type || !value || !relation)
        return false;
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
    if (value.name != condition.name)
        return 0.0;
    const std::int32_t op = condition.op;
    switch (condition.valueType)
    {
    case kTrophyFloat:
        if (IsRatio(op))
        {
            if (condition.floatValue == 0.0f)
                return value.floatValue >= 0.0f ? 1.0 : 0.0;
            return static_cast<double>(value.floatValue / condition.floatValue);
        }
        return Compare(op, value.floatValue, condition.floatValue);
    case kTrophyInt:
        if (IsRatio(op))
            return WholeRatio(value.intValue, condition.intValue);
        return Compare(op, value.intValue, condition.intValue);
    case kTrophyUInt:
        if (IsRatio(op))
            return WholeRatio(value.uintValue, condition.uintValue);
        return Compare(op, value.uintValue, condition.uintValue);
    default:
        // Both "==" and ">=" on yes/no values mean equal.
        if (IsRatio(op))
            return value.boolValue == condition.boolValue ? 1.0 : 0.0;
        return Compare(op, value.boolValue, condition.boolValue);
    }
}

void PrintTo(const TrophyValue& value, std::ostream* os)
{
    *os << "TrophyValue{\"" << value.name << "\" type " << value.valueType << ": " << value.boolValue << ' '
        << value.floatValue << ' ' << value.intValue << ' ' << value.uintValue << '}';
}

} // namespace ZOR
