/*
 * Checks the vector types' parsing, text form and arithmetic, together with the free helpers for
 * angles, rectangles, interpolation and clamping. Parsing splits at single spaces: an empty piece
 * reads as 0, surplus pieces are ignored, and too few pieces fail without touching the vector.
 * Exact comparison is used where a result must be reproduced bit for bit, and a tolerance where
 * trigonometry rounds.
 */
#include "core/Vector.h"

#include <gtest/gtest.h>

#include <numbers>

#include "CommaLocale.h"

namespace ZOR
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ZS_VECTOR2i, ParseTable)
{
    struct Case
    {
        const char* text;
        bool parsed;
        ZS_VECTOR2i expected;
    };
    // A double space makes "10  20" the pieces 10, empty and 20, hence (10, 0). A tab does not
    // separate, so "10\t20" is a single piece and fails. Letters still count as pieces and read as
    // 0.
    const Case cases[] = {
        {"10 20", true, {10, 20}},
        {"10", false, {-1, -1}},
        {"10  20", true, {10, 0}},
        {"-3 4 99", true, {-3, 4}},
        {"a b", true, {0, 0}},
        {"", false, {-1, -1}},
        {"10\t20", false, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        // Starting from -1 tells an untouched vector from one parsed as zeros.
        ZS_VECTOR2i v(-1, -1);
        EXPECT_EQ(v.Parse(c.text), c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(v, c.expected) << '"' << c.text << '"';
    }
}

TEST(ZS_VECTOR2f, ParseAndTextForm)
{
    EXPECT_EQ(ZS_VECTOR2f("1.5 -2"), ZS_VECTOR2f(1.5f, -2.0f));
    ZS_VECTOR2f v(7.0f, 8.0f);
    EXPECT_FALSE(v.Parse("3"));
    EXPECT_EQ(v, ZS_VECTOR2f(7.0f, 8.0f));
    const std::pair<ZS_VECTOR2f, const char*> texts[] = {
        {{1.5f, 2.0f}, "1.500 2.000"},
        {{-0.25f, 1000.0f}, "-0.250 1000.000"},
        {{0.0005f, 0.0f}, "0.001 0.000"},
    };
    for (const auto& [vector, text] : texts)
        EXPECT_EQ(vector.ToString(), text);
}

TEST(ZS_VECTOR2f, TextFormIgnoresCommaLocale)
{
    ZOR_WITH_COMMA_LOCALE(locale);
    EXPECT_EQ(ZS_VECTOR2f(1.5f, 2.0f).ToString(), "1.500 2.000");
    EXPECT_EQ(ZS_VECTOR2f("1.5 2.25"), ZS_VECTOR2f(1.5f, 2.25f));
}

TEST(ZS_VECTOR2f, NormalizeAndRotate)
{
    ZS_VECTOR2f v(3.0f, 4.0f);
    // Normalize returns the length from before the division; a zero vector gives 0 and stays zero
    // instead of becoming NaN.
    EXPECT_FLOAT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    ZS_VECTOR2f zero;
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, ZS_VECTOR2f());

    ZS_VECTOR2f r(1.0f, 0.0f);
    r.Rotate(kPi / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
}

TEST(AngleBetween, TurnsCounterToScreenOrder)
{
    struct Case
    {
        ZS_VECTOR2f a, b;
        float angle;
    };
    // The turn runs from a to b in the direction from x toward y. Vectors pointing the same way
    // give a full turn rather than 0, and so does a zero vector on either side.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},
        {{0, 1}, {1, 0}, 3 * kPi / 2},
        {{0, 0}, {1, 0}, 2 * kPi},
        {{1, 0}, {0, 0}, 2 * kPi},
        {{1, 0}, {-1, 0}, kPi},
        {{2, 0}, {5, 0}, 2 * kPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleBetween(c.a, c.b), c.angle, 1e-5f);
}

TEST(AngleBetween, NearlyParallelIsNotNaN)
{
    // b = 3a: in single precision the cosine of these rounds to 1.00000012, where acos is NaN.
    const ZS_VECTOR2f directions[] = {{0.1f, 1.1f}, {0.1f, 1.4f}, {0.1f, 2.5f}};
    for (const ZS_VECTOR2f a : directions)
    {
        // The tolerance is wider here because acos is steep near 1 and -1: a cosine off by 1.2e-7
        // moves the angle by about 5e-4.
        EXPECT_NEAR(AngleBetween(a, a * 3.0f), 2 * kPi, 1e-3f);
        EXPECT_NEAR(AngleBetween(a, a * -3.0f), kPi, 1e-3f);
    }
}

TEST(VectorHelpers, EdgesAndEnds)
{
    EXPECT_FALSE(PointInRect({0, 5}, 0, 0, 10, 10)) << "left edge is outside";
    EXPECT_FALSE(PointInRect({10, 5}, 0, 0, 10, 10));
    EXPECT_FALSE(PointInRect({5, 0}, 0, 0, 10, 10));
    EXPECT_TRUE(PointInRect({1, 9}, 0, 0, 10, 10));

    // The ends are compared exactly, so Lerp has to return its end values unchanged at 0 and 1.
    EXPECT_EQ(Lerp(0.1f, 0.7f, 0.0f), 0.1f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f) << "0.1 + 0.6 * 1 is not exactly 0.7 in float";
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);

    const ZS_VECTOR3f a(0, 10, 20), b(10, 20, 40);
    // Lerp3 holds its factor within 0 to 1, so -1 gives the first end and 2 the second.
    EXPECT_EQ(Lerp3(a, b, -1.0f), a);
    EXPECT_EQ(Lerp3(a, b, 2.0f), b);
    EXPECT_EQ(Lerp3(a, b, 0.5f), ZS_VECTOR3f(5, 15, 30));

    EXPECT_EQ(Clamp(5, 0, 10), 5);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(11, 0, 10), 10);
}

TEST(ZS_VECTOR3f, ParseNeedsThreePieces)
{
    ZS_VECTOR3f v(1, 2, 3);
    EXPECT_FALSE(v.Parse("4 5"));
    EXPECT_EQ(v, ZS_VECTOR3f(1, 2, 3));
    // The pieces are 4, empty, 6 and 7; the first three are taken and the 7 is dropped.
    EXPECT_TRUE(v.Parse("4  6 7"));
    EXPECT_EQ(v, ZS_VECTOR3f(4, 0, 6));
    EXPECT_EQ(-v, ZS_VECTOR3f(-4, 0, -6));
    EXPECT_FLOAT_EQ(ZS_VECTOR3f(2, 3, 6).Length(), 7.0f);
}

} // namespace
} // namespace ZOR
