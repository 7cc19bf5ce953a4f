/*
 * Checks a transform's text parsing, its assignment, its world placement through a chain of
 * parents, and two ways of taking a point into local space. The chain tests link transforms by
 * plain parent pointers and ask the last link for the result, so an expected value combines what
 * every link above it contributes. Angles are radians about z, and a positive one turns the x axis
 * toward the y axis.
 */
#include "core/Transform.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ZOR
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kNear = 1e-4f;

// Compares by component with an absolute tolerance, because sines and cosines in float leave small
// remainders where the exact answer is a whole number.
void ExpectNear(ZS_VECTOR3f actual, ZS_VECTOR3f expected)
{
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

TEST(ZS_TRANSFORM, NewIsZeroWithUnitScale)
{
    const ZS_TRANSFORM t;
    EXPECT_EQ(t.scale, ZS_VECTOR3f(1, 1, 1));
    EXPECT_EQ(t.position, ZS_VECTOR3f());
    EXPECT_EQ(t.parent, nullptr);
}

TEST(ZS_TRANSFORM, ParseOrderAndShortText)
{
    ZS_TRANSFORM t;
    ASSERT_TRUE(t.Parse("1 2 3 4 5 6 7 8 9 10 11 12"));
    EXPECT_EQ(t.position, ZS_VECTOR3f(1, 2, 3));
    EXPECT_EQ(t.origin, ZS_VECTOR3f(4, 5, 6));
    EXPECT_EQ(t.rotation, ZS_VECTOR3f(7, 8, 9));
    EXPECT_EQ(t.scale, ZS_VECTOR3f(10, 11, 12));

    // The copy is taken before the failing calls, to show that eleven numbers or a null text leave
    // the earlier values in place.
    const ZS_TRANSFORM before = t;
    EXPECT_FALSE(t.Parse("1 2 3 4 5 6 7 8 9 10 11"));
    EXPECT_FALSE(t.Parse(static_cast<const char*>(nullptr)));
    EXPECT_EQ(t.position, before.position);
    EXPECT_EQ(t.scale, before.scale);

    // The double space makes an empty second piece, so the eight zeros fill pieces 3 to 10 and the
    // ones are pieces 11 and 12. Scale takes pieces 10 to 12, which gives (0, 1, 1).
    ASSERT_TRUE(t.Parse("0.5  0 0 0 0 0 0 0 0 1 1 9"));
    EXPECT_EQ(t.position, ZS_VECTOR3f(0.5f, 0, 0)) << "an empty piece reads as 0";
    EXPECT_EQ(t.scale, ZS_VECTOR3f(0, 1, 1)) << "the last number is beyond the twelfth piece";
}

TEST(ZS_TRANSFORM, AssignmentKeepsHolderWord)
{
    ZS_TRANSFORM parent;
    ZS_TRANSFORM a;
    a.holder = 7;
    ZS_TRANSFORM b;
    b.holder = 9;
    b.SetPosition(1, 2, 3);
    b.parent = &parent;
    a = b;
    EXPECT_EQ(a.holder, 7u);
    EXPECT_EQ(a.position, ZS_VECTOR3f(1, 2, 3));
    EXPECT_EQ(a.parent, &parent);
}

class TransformChain : public ::testing::Test
{
protected:
    ZS_TRANSFORM root;
    ZS_TRANSFORM parent;
    ZS_TRANSFORM child;
};

TEST_F(TransformChain, RotatedParentTurnsChildAboutItsPosition)
{
    parent.SetPosition(10, 0, 0);
    parent.SetAngle(kPi / 2);
    child.SetPosition(5, 0, 3);
    child.parent = &parent;
    // The child's offset (5, 0) turned a quarter becomes (0, 5), and adding the parent's (10, 0)
    // gives (10, 5). The z of 3 is not turned.
    const ZS_TRANSFORM world = child.GetWorld();
    ExpectNear(world.position, {10, 5, 3});
    EXPECT_FLOAT_EQ(world.rotation.z, kPi / 2);
}

TEST_F(TransformChain, ScaleAndSkipFlags)
{
    root.SetPosition(100, 50, 9);
    root.SetScale(2, 3, 4);
    parent.SetPosition(10, 10, 0);
    parent.parent = &root;
    parent.SetAngle(0.25f);
    child.SetPosition(1, 1, 1);
    child.SetScale(0.5f, 1, 1);
    child.parent = &parent;

    // The parent's world: position (120, 80), scale (2, 3, 4), angle 0.25 (root has none).
    struct Case
    {
        bool skipPosition, skipRotation, skipScale;
        ZS_VECTOR3f position, scale;
        float angle;
    };
    const float c = std::cos(0.25f), s = std::sin(0.25f);
    // With nothing skipped, the child's (1, 1) is scaled to (2, 3), turned by 0.25 and added to
    // (120, 80). Skipping position and rotation leaves (2, 3). In the last row the position is not
    // added, yet the turn still goes around (120, 80), so the unscaled point (1, 1) swings about
    // that centre.
    const Case cases[] = {
        {false, false, false, {120 + 2 * c - 3 * s, 80 + 3 * c + 2 * s, 1}, {1, 3, 4}, 0.25f},
        {true, true, false, {2, 3, 1}, {1, 3, 4}, 0},
        {false, true, true, {121, 81, 1}, {0.5f, 1, 1}, 0},
        {true, false, true, {120 + (1 - 120) * c - (1 - 80) * s, 80 + (1 - 80) * c + (1 - 120) * s, 1},
         {0.5f, 1, 1}, 0.25f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.skipPosition << k.skipRotation << k.skipScale);
        const ZS_TRANSFORM world = child.GetWorld(k.skipPosition, k.skipRotation, k.skipScale);
        ExpectNear(world.position, k.position);
        ExpectNear(world.scale, k.scale);
        EXPECT_NEAR(world.rotation.z, k.angle, kNear);
    }
    EXPECT_EQ(root.GetWorld().position, root.position) << "a root is its own world";
}

TEST_F(TransformChain, WorldToLocalUndoesRotationAndOffset)
{
    parent.SetPosition(100, 100, 0);
    parent.SetAngle(kPi / 2);
    child.SetPosition(20, 0, 0);
    child.SetOrigin(8, 4, 0);
    child.parent = &parent;
    // The child sits at (100, 120), turned a quarter: screen (100, 130) lies 10 along its x axis.
    float x = 100, y = 130;
    // The offset from the child is (0, 10); turned back a quarter it is (10, 0), and adding the
    // origin (8, 4) gives (18, 4).
    child.WorldToLocal(x, y);
    EXPECT_NEAR(x, 18.0f, kNear);
    EXPECT_NEAR(y, 4.0f, kNear);

    float rx = 7, ry = 9;
    root.SetPosition(5, 5, 0);
    root.WorldToLocal(rx, ry);
    EXPECT_FLOAT_EQ(rx, 2.0f);
    EXPECT_FLOAT_EQ(ry, 4.0f);
}

TEST(PointToLocalFrame, MirrorsAboutPositionAndScales)
{
    ZS_TRANSFORM t;
    t.SetPosition(50, 40, 0);
    t.SetOrigin(10, 5, 0);
    t.SetScale(2, 3, 1);
    float x = 45, y = 42;
    // The offset is position minus point, the reverse of WorldToLocal: x is (50 - 45 + 10) * 2 =
    // 30 and y is (40 - 42 + 5) * 3 = 9.
    PointToLocalFrame(x, y, t);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 9.0f);

    t.SetScale(1, 1, 1);
    t.SetAngle(kPi);
    x = 45;
    y = 42;
    // Half a turn flips the mirrored offset (5, -2) to (-5, 2), and the origin (10, 5) brings it
    // to (5, 7).
    PointToLocalFrame(x, y, t);
    EXPECT_NEAR(x, 5.0f, kNear);
    EXPECT_NEAR(y, 7.0f, kNear);
}

} // namespace
} // namespace ZOR
