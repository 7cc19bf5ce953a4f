/*
 * Turns text into colours and prints colours as text; Parse reads four pieces in the order alpha,
 * red, green, blue.
 */
#include "core/Color.h"

#include <cstdio>
#include <ostream>

#include "TextPieces.h"
#include "core/Text.h"

namespace ZOR
{

namespace
{

std::uint8_t ByteFromText(const std::string& text)
{
    const int value = ParseInt(text);
    // Clamped before the cast, which would otherwise wrap: 300 gives 255, not 44.
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

} // namespace

ZS_COLOR ZS_COLOR::FromHex(std::string_view text)
{
    const auto bytes = ColorFromHex(text);
    return ZS_COLOR(bytes[3], bytes[2], bytes[1], bytes[0]);
}

bool ZS_COLOR::Parse(std::string_view text)
{
    const detail::TextPieces pieces(text, 4);
    // Checked before the first assignment, so a failed parse leaves the colour unchanged.
    if (!pieces.Enough())
        return false;
    a = ByteFromText(pieces[0]);
    r = ByteFromText(pieces[1]);
    g = ByteFromText(pieces[2]);
    b = ByteFromText(pieces[3]);
    return true;
}

void PrintTo(const ZS_COLOR& c, std::ostream* os)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.ToARGB()));
    *os << text;
}

void PrintTo(const ZS_COLORf& c, std::ostream* os)
{
    *os << "(r " << c.r << ", g " << c.g << ", b " << c.b << ", a " << c.a << ')';
}

} // namespace ZOR
