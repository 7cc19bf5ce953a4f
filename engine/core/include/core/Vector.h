#pragma once

// Integer and float pairs and float triples: positions, sizes and directions in logical points
// (origin top left, y down; angles in radians), plus small interpolation and range helpers.
// Text forms are numbers separated by single blanks ("10 20"); an empty piece reads as 0, extra
// pieces are ignored, and with too few pieces Parse leaves the value unchanged and says false.

#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ZOR
{

struct ZS_VECTOR2i
{
    int x = 0;
    int y = 0;

    constexpr ZS_VECTOR2i() = default;
    constexpr ZS_VECTOR2i(int x_, int y_) : x(x_), y(y_) {}

    bool Parse(std::string_view text);

    constexpr ZS_VECTOR2i operator-(ZS_VECTOR2i other) const { return {x - other.x, y - other.y}; }
    constexpr bool operator==(const ZS_VECTOR2i&) const = default;
};

struct ZS_VECTOR2f
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr ZS_VECTOR2f() = default;
    constexpr explicit ZS_VECTOR2f(float both) : x(both), y(both) {}
    constexpr ZS_VECTOR2f(float x_, float y_) : x(x_), y(y_) {}
    explicit ZS_VECTOR2f(std::string_view text) { Parse(text); }

    constexpr void Zero() { x = y = 0.0f; }
    constexpr void Set(float x_, float y_)
    {
        x = x_;
        y = y_;
    }
    // "x y" with three decimals each ("1.500 2.000"), whatever the locale.
    std::string ToString() const;
    bool Parse(std::string_view text);

    float Length() const { return std::sqrt(x * x + y * y); }
    // Makes the vector unit length and returns the old length; a zero vector stays and gives 0.
    float Normalize();
    // Turns the vector by angle radians.
    void Rotate(float angle);
    constexpr ZS_VECTOR2f Abs() const { return {x < 0.0f ? -x : x, y < 0.0f ? -y : y}; }

    constexpr bool operator==(const ZS_VECTOR2f&) const = default;
    constexpr ZS_VECTOR2f operator+(ZS_VECTOR2f o) const { return {x + o.x, y + o.y}; }
    constexpr ZS_VECTOR2f operator-(ZS_VECTOR2f o) const { return {x - o.x, y - o.y}; }
    constexpr ZS_VECTOR2f operator*(float s) const { return {x * s, y * s}; }
    constexpr ZS_VECTOR2f operator/(float s) const { return {x / s, y / s}; }
    constexpr void CopyFrom(const ZS_VECTOR2f& o) { *this = o; }
    constexpr ZS_VECTOR2f& operator+=(ZS_VECTOR2f o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr ZS_VECTOR2f& AddScalar(float s)
    {
        x += s;
        y += s;
        return *this;
    }
    constexpr ZS_VECTOR2f& operator-=(ZS_VECTOR2f o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr ZS_VECTOR2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
};

struct ZS_VECTOR3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr ZS_VECTOR3f() = default;
    constexpr ZS_VECTOR3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit ZS_VECTOR3f(std::string_view text) { Parse(text); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    bool Parse(std::string_view text);

    constexpr bool operator==(const ZS_VECTOR3f&) const = default;
    constexpr ZS_VECTOR3f operator-(ZS_VECTOR3f o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr ZS_VECTOR3f operator-() const { return {-x, -y, -z}; }
};

float Distance(ZS_VECTOR2f a, ZS_VECTOR2f b);
// The angle that turns a onto b, in (0, 2*pi]; 2*pi when either vector is zero.
float AngleBetween(ZS_VECTOR2f a, ZS_VECTOR2f b);

// Strictly inside: a point on an edge is outside.
constexpr bool PointInRect(ZS_VECTOR2i point, int left, int top, int right, int bottom)
{
    return left < point.x && point.x < right && top < point.y && point.y < bottom;
}

// Exactly a at t == 0 and exactly b at t == 1.
constexpr float Lerp(float a, float b, float t)
{
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return a + (b - a) * t;
}

// Component-wise, held to the ends outside [0, 1].
constexpr ZS_VECTOR3f Lerp3(ZS_VECTOR3f a, ZS_VECTOR3f b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

template <typename T> constexpr T Clamp(T value, T lo, T hi)
{
    if (value <= lo)
        return lo;
    if (value >= hi)
        return hi;
    return value;
}

void PrintTo(const ZS_VECTOR2i& v, std::ostream* os);
void PrintTo(const ZS_VECTOR2f& v, std::ostream* os);
void PrintTo(const ZS_VECTOR3f& v, std::ostream* os);

} // namespace ZOR
