#pragma once

// The placement of a scene object: origin (the local point put at the position), rotation
// (z is the 2D angle in radians), scale and position, with an optional parent whose world
// placement this one is relative to. The parent is observed, not owned, and must outlive the
// child's use of it. The leading holder word belongs to whoever holds the transform and is not
// taken over by assignment.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "core/Vector.h"

namespace ZOR
{

struct ZS_TRANSFORM
{
    std::uint32_t holder = 0;
    ZS_VECTOR3f origin;
    ZS_VECTOR3f rotation;
    ZS_VECTOR3f scale{1.0f, 1.0f, 1.0f};
    ZS_VECTOR3f position;
    const ZS_TRANSFORM* parent = nullptr;

    ZS_TRANSFORM() = default;
    ZS_TRANSFORM(const ZS_TRANSFORM&) = default;
    // Every field but the holder word, the parent included.
    ZS_TRANSFORM& operator=(const ZS_TRANSFORM& other);

    void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    void SetPositionVec3(ZS_VECTOR3f p) { position = p; }
    void SetPositionVec2(ZS_VECTOR2f p)
    {
        position.x = p.x;
        position.y = p.y;
    }
    void SetOrigin(float x, float y, float z) { origin = {x, y, z}; }
    void SetScale(float x, float y, float z) { scale = {x, y, z}; }
    void SetAngle(float radians) { rotation.z = radians; }
    void SetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    void SetRotationVec3(ZS_VECTOR3f r) { rotation = r; }
    ZS_VECTOR2f GetPositionVec2() const { return {position.x, position.y}; }
    ZS_VECTOR3f GetPosition() const { return position; }
    ZS_VECTOR3f GetRotation() const { return rotation; }
    void Move(float dx, float dy)
    {
        position.x += dx;
        position.y += dy;
    }

    // The placement on screen after the parent chain; each flag leaves that part local.
    // Position z is never changed by a parent.
    ZS_TRANSFORM GetWorld(bool skipPosition = false, bool skipRotation = false, bool skipScale = false) const;

    // Twelve numbers: position x y z, origin x y z, rotation x y z, scale x y z. Fewer than
    // twelve leave the transform unchanged and give false.
    bool Parse(std::string_view text);
    bool Parse(const char* text);

    // Moves a screen point into this transform's frame (rotation and offset; scale is kept).
    void WorldToLocal(float& x, float& y) const;
};

// Maps a point into the frame of one transform, ignoring its parent: the widget hit test
// compares the result with 0 and the scaled size.
void PointToLocalFrame(float& x, float& y, const ZS_TRANSFORM& transform);

void PrintTo(const ZS_TRANSFORM& t, std::ostream* os);

} // namespace ZOR
