/*
 * Builds and combines the 4x4 matrices that place, turn and project vertices. Points are row
 * vectors multiplied from the left, so translation sits in row 3 and Multiply(a, b) applies a
 * first, then b. The builders write only the entries that differ from a fresh Matrix4, which
 * therefore has to start as the identity.
 */
#include "presentation/RenderMath.h"

#include <cmath>

namespace ZOR::math
{

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a.m[r][k] * b.m[k][c];
            }
            out.m[r][c] = sum;
        }
    }
    return out;
}

Matrix4 Translation(float x, float y, float z)
{
    Matrix4 out;
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Matrix4 Scaling(float x, float y, float z)
{
    Matrix4 out;
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
    return out;
}

Matrix4 RotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 out;
    out.m[1][1] = c;
    out.m[1][2] = s;
    out.m[2][1] = -s;
    out.m[2][2] = c;
    return out;
}

Matrix4 RotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 out;
    out.m[0][0] = c;
    out.m[0][2] = -s;
    out.m[2][0] = s;
    out.m[2][2] = c;
    return out;
}

Matrix4 RotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 out;
    out.m[0][0] = c;
    out.m[0][1] = s;
    out.m[1][0] = -s;
    out.m[1][1] = c;
    return out;
}

Matrix4 RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    return Multiply(Multiply(RotationZ(roll), RotationX(pitch)), RotationY(yaw));
}

// View depth nearPlane maps to 0 and farPlane to 1 once divided by w, which m[2][3] makes equal to
// the view z. With planes 1 and 101, z = 101 gives (101 * 1.01 - 1.01) / 101 = 1. Equal planes or
// a zero aspect divide by zero.
Matrix4 PerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane)
{
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    Matrix4 out;
    out.m[0][0] = xScale;
    out.m[1][1] = yScale;
    out.m[2][2] = farPlane / (farPlane - nearPlane);
    out.m[2][3] = 1.0f;
    out.m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    out.m[3][3] = 0.0f;
    return out;
}

// The result keeps its w; dividing by it is left to the caller.
void TransformPoint(const Matrix4& m, float x, float y, float z, float out[4])
{
    for (int c = 0; c < 4; ++c)
    {
        out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
    }
}

// Shifts by the origin, scales, turns about z, y and x, then moves to position; the z of origin is
// ignored. With origin (10, 10), scale 2, no rotation and position (100, 50), the point (20, 10)
// lands on (120, 50).
Matrix4 ModelMatrix(const float origin[3], const float scale[3], const float rotation[3], const float position[3])
{
    Matrix4 out = Translation(-origin[0], -origin[1], 0.0f);
    out = Multiply(out, Scaling(scale[0], scale[1], scale[2]));
    if (rotation[2] != 0.0f)
    {
        out = Multiply(out, RotationZ(rotation[2]));
    }
    if (rotation[1] != 0.0f)
    {
        out = Multiply(out, RotationY(rotation[1]));
    }
    if (rotation[0] != 0.0f)
    {
        out = Multiply(out, RotationX(rotation[0]));
    }
    return Multiply(out, Translation(position[0], position[1], position[2]));
}

} // namespace ZOR::math
