/*
 * Parses, prints and measures the small vector types. The Parse methods split the text at single
 * blanks and assign nothing unless enough pieces are there; further pieces are ignored.
 */
#include "core/Vector.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <numbers>
#include <ostream>

#include "TextPieces.h"
#include "core/Text.h"

namespace ZOR
{

bool ZS_VECTOR2i::Parse(std::string_view text)
{
    const detail::TextPieces pieces(text, 2);
    if (!pieces.Enough())
        return false;
    // With two blanks, "3  4" splits into "3", "" and "4", so y becomes 0.
    x = ParseInt(pieces[0]);
    y = ParseInt(pieces[1]);
    return true;
}

std::string ZS_VECTOR2f::ToString() const
{
    // Returned by value: a shared buffer would race with the loading thread.
    char text[96];
    // The largest float takes 44 characters here: sign, 39 digits, point and three decimals. So x
    // fits in its 48 and y in the rest. (1.5, -2) gives "1.500 -2.000".
    char* end = std::to_chars(text, text + 48, static_cast<double>(x), std::chars_format::fixed, 3).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text, static_cast<double>(y), std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

bool ZS_VECTOR2f::Parse(std::string_view text)
{
    const detail::TextPieces pieces(text, 2);
    if (!pieces.Enough())
        return false;
    x = ParseFloat(pieces[0]);
    y = ParseFloat(pieces[1]);
    return true;
}

// Returns the length from before the scaling: (3, 4) becomes (0.6, 0.8) and returns 5. A zero
// vector stays as it is, which avoids dividing by 0.
float ZS_VECTOR2f::Normalize()
{
    const float length = Length();
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    return length;
}

void ZS_VECTOR2f::Rotate(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Held back because the next line still needs the old x.
    const float rx = x * c - y * s;
    y = x * s + y * c;
    x = rx;
}

bool ZS_VECTOR3f::Parse(std::string_view text)
{
    const detail::TextPieces pieces(text, 3);
    if (!pieces.Enough())
        return false;
    x = ParseFloat(pieces[0]);
    y = ParseFloat(pieces[1]);
    z = ParseFloat(pieces[2]);
    return true;
}

float Distance(ZS_VECTOR2f a, ZS_VECTOR2f b)
{
    return (a - b).Length();
}

// The angle from a to b in the direction of Rotate, above 0 and up to a full turn. From (1, 0),
// (0, 1) gives pi/2 and (0, -1) gives 3pi/2.
float AngleBetween(ZS_VECTOR2f a, ZS_VECTOR2f b)
{
    constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
    const float lengths = a.Length() * b.Length();
    if (lengths == 0.0f)
        return kFullTurn;
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos is NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float theta = std::acos(cosine);
    // acos cannot tell the two sides apart; the sign of the cross product does. Vectors of equal
    // direction have a cross product of 0 and give a full turn, not 0.
    if (b.y * a.x - b.x * a.y > 0.0f)
        return theta;
    return kFullTurn - theta;
}

void PrintTo(const ZS_VECTOR2i& v, std::ostream* os)
{
    *os << '(' << v.x << ", " << v.y << ')';
}

void PrintTo(const ZS_VECTOR2f& v, std::ostream* os)
{
    *os << '(' << v.x << ", " << v.y << ')';
}

void PrintTo(const ZS_VECTOR3f& v, std::ostream* os)
{
    *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace ZOR
