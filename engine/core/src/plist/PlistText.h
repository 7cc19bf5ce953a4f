#pragma once

// Text forms shared by the property-list reader and writers: Base64 for
// "data", the ISO 8601 form of "date", UTF-16 for binary texts that are not
// ASCII, and the characters XML allows. Private to the engine core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZOR::plist {

// Standard alphabet (RFC 4648). Decoding skips characters outside the
// alphabet (blanks, tabs, line breaks) and stops at the first "=".
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

// Dates are seconds since 2001-01-01 00:00:00 UTC, the binary form's epoch.
// The text form is "YYYY-MM-DDTHH:MM:SSZ" (whole seconds; later fields may be
// left out when reading, as the standard tools allow). Unreadable text gives
// 0; seconds outside the years 1 to 9999 are written as the nearest of them.
double DateFromIso8601(std::string_view text);
std::string DateToIso8601(double seconds);

// UTF-16 code units (as read from a big-endian binary text) to UTF-8; an
// unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);
// UTF-8 to UTF-16 code units; nothing when the text is not valid UTF-8.
std::optional<std::vector<std::uint16_t>> Utf8ToUtf16(std::string_view text);

// The text with every character XML 1.0 does not allow (NUL and the other
// control characters but tab, line feed and carriage return, U+FFFE, U+FFFF)
// and every byte that is not part of valid UTF-8 replaced by U+FFFD: one such
// character makes standard readers refuse the whole document, so it is given
// up rather than the file.
std::string XmlText(std::string_view text);

} // namespace ZOR::plist
