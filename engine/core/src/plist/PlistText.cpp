/*
 * Converts between the raw values of a plist and their text forms: base64 for data, ISO 8601 for
 * dates, UTF-8 and UTF-16 for strings. The functions share no mutable state and need no call
 * order; the plist reader uses DecodeBase64, DateFromIso8601 and Utf16ToUtf8. Bad input is treated
 * differently by each kind: base64 decoding skips foreign characters, date parsing falls back to
 * 0, Utf16ToUtf8 and XmlText substitute a replacement character, and Utf8ToUtf16 refuses the whole
 * text. Dates count seconds from 2001-01-01 and pass through a day number relative to 1970.
 */
#include "plist/PlistText.h"

#include <cmath>

namespace ZOR::plist {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Days from 0000-03-01 based civil calendar to 1970-01-01 (proleptic
// Gregorian), after H. Hinnant's days_from_civil.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // The year is counted from March so that the leap day falls at its end. For 2001-01-01 this
    // gives year 2000, era 5, day of year 306 and the result 5 * 146097 + 306 - 719468 = 11323.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to get the floor: year
    // -1 belongs to era -1, with yearOfEra 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Reverses DaysFromCivil step by step: 11323 becomes 730791, then era 5, day of era 306 and month
// index 10, hence 2001-01-01.
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // 146096, plain division would give 400, while (146096 - 100 + 4 - 1) / 365 gives 399.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// Seconds from 1970-01-01 to 2001-01-01.
constexpr std::int64_t kEpochOffset = 978307200;

// Needs exactly count digits and removes them from text only on success. After a failure value may
// hold a partial number, so callers must discard it.
bool ReadDigits(std::string_view& text, std::size_t count, unsigned& value)
{
    if (text.size() < count)
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    text.remove_prefix(count);
    return true;
}

void AppendDigits(std::string& out, std::int64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(kAlphabet[(group >> 6) & 63]);
        out.push_back(kAlphabet[group & 63]);
    }
    // One or two bytes may remain. Their missing low bits count as zero and = fills the group to
    // four characters: 4D alone gives TQ==, 4D 61 gives TWE=.
    if (i + 1 == bytes.size()) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(kAlphabet[(group >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

// Collects six bits per character and emits a byte once eight are there. For TQ== the values 19
// and 16 make the 12-bit number 1232; shifting it by 4 yields 4D, and the four bits left over are
// dropped.
std::vector<std::uint8_t> DecodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = Base64Value(c);
        // Line breaks and indentation are common inside XML data elements, so they are skipped
        // without disturbing the bit count.
        if (value < 0)
            continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(group >> bits));
            group &= (1u << bits) - 1;
        }
    }
    return out;
}

// Returns seconds from 2001-01-01T00:00:00, so 2001-01-02 gives 86400. Unreadable or out-of-range
// text gives 0, which callers cannot tell from that first instant. Text after the last field read,
// such as the closing Z, is ignored.
double DateFromIso8601(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    unsigned year = 0;
    // Month and day start at 1 so that a bare year such as 2005 passes the range check and means
    // its first day.
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    if (!ReadDigits(text, 4, year))
        return 0.0;
    // Each later field is optional, introduced by its separator.
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        if (!ReadDigits(text, 2, month))
            return 0.0;
        if (!text.empty() && text.front() == '-') {
            text.remove_prefix(1);
            if (!ReadDigits(text, 2, day))
                return 0.0;
            if (!text.empty() && text.front() == 'T') {
                text.remove_prefix(1);
                if (!ReadDigits(text, 2, hour))
                    return 0.0;
                if (!text.empty() && text.front() == ':') {
                    text.remove_prefix(1);
                    if (!ReadDigits(text, 2, minute))
                        return 0.0;
                    if (!text.empty() && text.front() == ':') {
                        text.remove_prefix(1);
                        if (!ReadDigits(text, 2, second))
                            return 0.0;
                    }
                }
            }
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return 0.0;
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t unix = days * 86400 + hour * 3600 + minute * 60 + second;
    return static_cast<double>(unix - kEpochOffset);
}

std::string DateToIso8601(double seconds)
{
    // Years 1 to 9999 keep the four-digit form every reader expects.
    const double lowest = static_cast<double>(DaysFromCivil(1, 1, 1) * 86400 - kEpochOffset);
    const double highest = static_cast<double>(DaysFromCivil(9999, 12, 31) * 86400 + 86399 - kEpochOffset);
    // NaN must be handled first: it would slip through both comparisons below, and converting it
    // to an integer is undefined. The clamps keep infinities and huge values out of that
    // conversion.
    if (std::isnan(seconds))
        seconds = 0.0;
    seconds = std::floor(seconds);
    if (seconds < lowest)
        seconds = lowest;
    if (seconds > highest)
        seconds = highest;
    const std::int64_t unix = static_cast<std::int64_t>(seconds) + kEpochOffset;
    std::int64_t days = unix / 86400;
    std::int64_t rest = unix % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative rest: unix -1 gives
    // day 0 and rest -1, corrected to day -1 and 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    std::string out;
    AppendDigits(out, year, 4);
    out += '-';
    AppendDigits(out, month, 2);
    out += '-';
    AppendDigits(out, day, 2);
    out += 'T';
    AppendDigits(out, rest / 3600, 2);
    out += ':';
    AppendDigits(out, rest / 60 % 60, 2);
    out += ':';
    AppendDigits(out, rest % 60, 2);
    out += 'Z';
    return out;
}

std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units)
{
    std::string out;
    out.reserve(units.size());
    auto append = [&out](char32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // A high surrogate counts only with a low one right behind it: D83D DE00 gives, in hex,
        // 10000 + F400 + 200 = 1F600, and the extra increment skips the second unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            append(0x10000 + ((unit - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append(0xFFFD);
        } else {
            append(unit);
        }
    }
    return out;
}

namespace {

// The code point of the UTF-8 sequence at i and the sequence's length; false
// for a sequence that is not valid UTF-8 (cut short, overlong, a surrogate or
// past U+10FFFF).
bool DecodeUtf8At(std::string_view text, std::size_t i, char32_t& code, std::size_t& length)
{
    const auto c = static_cast<unsigned char>(text[i]);
    length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return false;
    code = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
        const auto d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0u) != 0x80u)
            return false;
        code = (code << 6) | (d & 0x3Fu);
    }
    // The smallest code point for each length, indexed by that length. C0 80 decodes to 0, below
    // the 0x80 required of two bytes, and is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kMinimum[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// The characters XML 1.0 allows in a document.
bool XmlAllows(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

} // namespace

std::optional<std::vector<std::uint16_t>> Utf8ToUtf16(std::string_view text)
{
    std::vector<std::uint16_t> units;
    // UTF-16 never needs more units than UTF-8 needs bytes, so this is enough without regrowth.
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        std::size_t length = 0;
        if (!DecodeUtf8At(text, i, code, length))
            return std::nullopt;
        if (code >= 0x10000) {
            // Splits the 20 bits left after the subtraction: F600 gives 3D and 200, so D83D and
            // then DE00, the pair that Utf16ToUtf8 joins again.
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
        i += length;
    }
    return units;
}

// Filters out what an XML document may not contain. Markup characters such as & pass unchanged; no
// escaping happens here.
std::string XmlText(std::string_view text)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        std::size_t length = 0;
        if (DecodeUtf8At(text, i, code, length) && XmlAllows(code)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // A valid but disallowed character is skipped whole and replaced once. For an invalid
            // sequence only one byte is skipped, so decoding resumes at the next: E2 82 at the end
            // of the text gives two replacements.
            i += DecodeUtf8At(text, i, code, length) ? length : 1;
        }
    }
    return out;
}

} // namespace ZOR::plist
