/*
 * Reads numbers and flags from XML text without ever failing: unreadable input gives zero or
 * false. Parsing stops at the first character that does not fit, so "12px" reads as 12.
 */
#include "play/XmlNumbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <pugixml.hpp>

namespace
{

// std::from_chars accepts neither leading white space nor a plus sign, so both are removed first.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

int gcXmlInt(std::string_view text)
{
    text = Trimmed(text);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values too large even for long long end at the int limit on their side; the clamp below does
    // the same for smaller ones, so "3000000000" gives INT_MAX.
    if (result.ec == std::errc::result_out_of_range)
        return (!text.empty() && text.front() == '-') ? INT_MIN : INT_MAX;
    if (result.ec != std::errc())
        return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int gcXmlInt(const pugi::xml_attribute& attribute) { return gcXmlInt(attribute.as_string()); }

unsigned gcXmlUInt(const pugi::xml_attribute& attribute)
{
    const std::string_view text = Trimmed(attribute.as_string());
    unsigned value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike the signed reader, an out-of-range value gives 0, and so does a negative one.
    return result.ec == std::errc() ? value : 0u;
}

float gcXmlFloat(std::string_view text)
{
    text = Trimmed(text);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parser also accepts "inf" and "nan", which become 0 here.
    return (result.ec == std::errc() && std::isfinite(value)) ? value : 0.0f;
}

float gcXmlFloat(const pugi::xml_attribute& attribute) { return gcXmlFloat(attribute.as_string()); }

bool gcXmlBool(const pugi::xml_attribute& attribute)
{
    const char c = attribute.as_string()[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}
