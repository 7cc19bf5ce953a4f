#pragma once

#include "platform/GraphicsDevice.h"

namespace ZOR::math
{

using Matrix4 = platform::Matrix4;

// All matrices are for row vectors (p * M); a product A * B applies A first.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
Matrix4 Translation(float x, float y, float z);
Matrix4 Scaling(float x, float y, float z);
// Rotations about the axes; with y pointing down on screen a positive angle
// about z turns clockwise.
Matrix4 RotationX(float angle);
Matrix4 RotationY(float angle);
Matrix4 RotationZ(float angle);
// Roll about z first, then pitch about x, then yaw about y.
Matrix4 RotationYawPitchRoll(float yaw, float pitch, float roll);
// Left-handed perspective with depth 0 at the near and 1 at the far plane.
Matrix4 PerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);

// The point (x, y, z, 1) times m: homogeneous result in out[0..3].
void TransformPoint(const Matrix4& m, float x, float y, float z, float out[4]);

// The model matrix of a placed object: translate by -origin, scale, rotate
// about z, then y, then x (zero angles skipped), translate by position.
Matrix4 ModelMatrix(const float origin[3], const float scale[3], const float rotation[3],
                    const float position[3]);

} // namespace ZOR::math
