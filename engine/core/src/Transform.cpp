/*
 * Places objects in a parent-child hierarchy and converts points into an object's own frame.
 * GetWorld climbs the parent chain recursively and combines scale, position and rotation;
 * WorldToLocal builds on its result, while PointToLocalFrame uses the given transform as it
 * stands. Angles are in radians, and only rotation about z moves points.
 */
#include "core/Transform.h"

#include <cmath>
#include <ostream>

#include "TextPieces.h"
#include "core/Text.h"

namespace ZOR
{

namespace
{

// Turns (x, y) about (cx, cy) by angle radians.
void RotateAbout(float& x, float& y, float cx, float cy, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both offsets are taken before x is overwritten, since the new y needs the old x.
    const float dx = x - cx;
    const float dy = y - cy;
    x = dx * c - dy * s + cx;
    y = dy * c + dx * s + cy;
}

} // namespace

ZS_TRANSFORM& ZS_TRANSFORM::operator=(const ZS_TRANSFORM& other)
{
    origin = other.origin;
    rotation = other.rotation;
    scale = other.scale;
    position = other.position;
    // Copies the pointer only, so both transforms hang under the same parent.
    parent = other.parent;
    return *this;
}

// The order matters: scale the offset, shift it, then turn it about the parent. With a parent at
// (100, 50), scale 2 and a quarter turn, a child at (10, 0) goes to (20, 0), (120, 50) and finally
// (100, 70).
ZS_TRANSFORM ZS_TRANSFORM::GetWorld(bool skipPosition, bool skipRotation, bool skipScale) const
{
    ZS_TRANSFORM world(*this);
    if (parent == nullptr)
        return world;
    // The skip flags are not passed up. The chain must not loop, or this recursion would not end.
    const ZS_TRANSFORM up = parent->GetWorld();
    if (!skipScale)
    {
        world.scale.x *= up.scale.x;
        world.scale.y *= up.scale.y;
        world.scale.z *= up.scale.z;
        world.position.x *= up.scale.x;
        world.position.y *= up.scale.y;
    }
    if (!skipPosition)
    {
        world.position.x += up.position.x;
        world.position.y += up.position.y;
    }
    if (!skipRotation)
    {
        if (up.rotation.z != 0.0f)
            RotateAbout(world.position.x, world.position.y, up.position.x, up.position.y, up.rotation.z);
        world.rotation.x += up.rotation.x;
        world.rotation.y += up.rotation.y;
        world.rotation.z += up.rotation.z;
    }
    return world;
}

// Reads twelve numbers: position, origin, rotation, scale. With fewer pieces nothing is changed;
// extra ones are ignored, and parent is left alone.
bool ZS_TRANSFORM::Parse(std::string_view text)
{
    const detail::TextPieces pieces(text, 12);
    if (!pieces.Enough())
        return false;
    ZS_VECTOR3f* const parts[] = {&position, &origin, &rotation, &scale};
    std::size_t i = 0;
    for (ZS_VECTOR3f* part : parts)
    {
        part->x = ParseFloat(pieces[i++]);
        part->y = ParseFloat(pieces[i++]);
        part->z = ParseFloat(pieces[i++]);
    }
    return true;
}

bool ZS_TRANSFORM::Parse(const char* text)
{
    return text != nullptr && Parse(std::string_view(text));
}

void ZS_TRANSFORM::WorldToLocal(float& x, float& y) const
{
    const ZS_TRANSFORM world = GetWorld();
    // Undoes the world rotation first, then moves the zero point. Without rotation, position (100,
    // 50) and origin (8, 8) take (110, 60) to (18, 18). Scale is not applied.
    if (world.rotation.z != 0.0f)
        RotateAbout(x, y, world.position.x, world.position.y, -world.rotation.z);
    x = x - world.position.x + origin.x;
    y = y - world.position.y + origin.y;
}

void PointToLocalFrame(float& x, float& y, const ZS_TRANSFORM& transform)
{
    const ZS_VECTOR3f& p = transform.position;
    if (transform.rotation.z != 0.0f)
        RotateAbout(x, y, p.x, p.y, -transform.rotation.z);
    // The offset runs from the point to the position, the reverse of WorldToLocal, and is scaled.
    // Position (100, 50), origin (8, 8) and scale 2 take (90, 45) to (36, 26).
    x = (p.x - x + transform.origin.x) * transform.scale.x;
    y = (p.y - y + transform.origin.y) * transform.scale.y;
}

void PrintTo(const ZS_TRANSFORM& t, std::ostream* os)
{
    *os << "{position ";
    PrintTo(t.position, os);
    *os << ", origin ";
    PrintTo(t.origin, os);
    *os << ", rotation ";
    PrintTo(t.rotation, os);
    *os << ", scale ";
    PrintTo(t.scale, os);
    *os << (t.parent != nullptr ? ", with parent}" : "}");
}

} // namespace ZOR
