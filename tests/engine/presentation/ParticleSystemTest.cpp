/*
 * Checks the particle arithmetic through a system whose drawing does nothing, from emission and
 * ageing to movement, frames and an outside pull. A test fills an emitter description, configures
 * the system, starts it, calls Update with chosen steps and reads particles by index. An update
 * moves the live particles and emits at most one, which stays unmoved until the following update,
 * so many tests begin with Update(0) to get a newborn to inspect. Equal minimum and maximum values
 * take chance out of a property, and the fixture seeds the shared generator before each test.
 */
#include "presentation/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

// A system that draws nothing: the arithmetic alone.
class BareSystem : public ZC_APARTICLE_SYSTEM
{
public:
    int Draw() override { return 1; }
};

// Long-lived particles that do not move, one per update at most.
ZS_EMITTER_DESC StillParticles(float perSecond, float life = 100.0f)
{
    ZS_EMITTER_DESC d;
    d.per_second = perSecond;
    d.life_time_min = d.life_time_max = life;
    return d;
}

void Configure(ZC_APARTICLE_SYSTEM& system, const ZS_EMITTER_DESC& d, int countMax, bool loop,
               float emissionTime, float emissionDelay = 0.0f)
{
    system.SetDescription(d);
    system.SetCountMax(countMax);
    system.SetLoop(loop);
    system.SetEmissionTime(emissionTime);
    system.SetEmissionDelay(emissionDelay);
}

class ParticleSystemTest : public ::testing::Test
{
protected:
    // The generator is shared by the systems, so without this a test's values would depend on
    // which tests ran before it.
    void SetUp() override { SeedParticleRandom(12345); }
};

TEST_F(ParticleSystemTest, EmitsAtMostOneParticlePerUpdateAtItsRate)
{
    struct Case
    {
        const char* what;
        float perSecond;
        int countMax;
        bool loop;
        float emissionTime;
        float delay;
        float dt;
        int updates;
        int expectedCount;
        std::int32_t expectedState;
    };
    // The timer is advanced first and then compared. A delay of 0.5 is over in the second of four
    // updates, which leaves 3 particles. An emission time of 1 still emits at timer 1.0 and stops
    // at 1.25, giving 4, or 3 when a delay of 0.5 takes the first quarter. At 2 per second a
    // particle comes with every second quarter, so 8 updates give 4. A rate of 1000 would owe many
    // particles per step, yet one is made.
    const Case cases[] = {
        {"1000 per second at 60 updates a second", 1000, 500, true, 0, 0, 1.0f / 60.0f, 60, 60,
         ZC_APARTICLE_SYSTEM::kRunning},
        {"2 per second in quarter seconds", 2, 100, true, 0, 0, 0.25f, 8, 4, ZC_APARTICLE_SYSTEM::kRunning},
        {"rate 0: the first particle and no further one", 0, 100, true, 0, 0, 0.25f, 20, 1,
         ZC_APARTICLE_SYSTEM::kRunning},
        {"negative rate counts as 0", -5, 100, true, 0, 0, 0.25f, 20, 1, ZC_APARTICLE_SYSTEM::kRunning},
        {"delay of half a second", 1000, 100, true, 0, 0.5f, 0.25f, 4, 3, ZC_APARTICLE_SYSTEM::kRunning},
        {"emission time 0 without loop stops at once", 1000, 100, false, 0, 0, 0.25f, 5, 0,
         ZC_APARTICLE_SYSTEM::kStopped},
        {"emission time 1 without loop", 1000, 100, false, 1.0f, 0, 0.25f, 8, 4,
         ZC_APARTICLE_SYSTEM::kStopped},
        {"emission time counts the delay", 1000, 100, false, 1.0f, 0.5f, 0.25f, 8, 3,
         ZC_APARTICLE_SYSTEM::kStopped},
        {"capacity 3", 1000, 3, true, 0, 0, 0.25f, 10, 3, ZC_APARTICLE_SYSTEM::kRunning},
        {"capacity 0 never shows a particle", 1000, 0, true, 0, 0, 0.25f, 10, 0,
         ZC_APARTICLE_SYSTEM::kRunning},
        {"negative capacity counts as 0", 1000, -4, true, 0, 0, 0.25f, 10, 0, ZC_APARTICLE_SYSTEM::kRunning},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BareSystem system;
        Configure(system, StillParticles(c.perSecond), c.countMax, c.loop, c.emissionTime, c.delay);
        ASSERT_EQ(system.Start(), 1);
        for (int i = 0; i < c.updates; ++i)
        {
            system.Update(c.dt);
        }
        EXPECT_EQ(system.GetCount(), c.expectedCount);
        EXPECT_EQ(system.GetState(), c.expectedState);
    }
}

TEST_F(ParticleSystemTest, StoppedAndPausedSystemsEmitNothingButMoveTheirParticles)
{
    BareSystem system;
    ZS_EMITTER_DESC d = StillParticles(1000);
    d.speed_min = d.speed_max = 10; // direction 0: to the right
    Configure(system, d, 10, true, 0);
    system.Start();
    // The particle is born here and does not move yet, so the paused update takes it to 10 * 0.25
    // = 2.5 and the stopped one to 5.
    system.Update(0.25f);
    ASSERT_EQ(system.GetCount(), 1);
    EXPECT_EQ(system.Pause(), 1);
    EXPECT_EQ(system.Update(0.25f), 0);
    EXPECT_EQ(system.GetCount(), 1);
    EXPECT_FLOAT_EQ(system.GetParticle(0).position.x, 2.5f);
    EXPECT_EQ(system.Stop(), 1);
    EXPECT_EQ(system.Update(0.25f), 0);
    EXPECT_EQ(system.GetCount(), 1) << "live particles stay when stopped";
    EXPECT_FLOAT_EQ(system.GetParticle(0).position.x, 5.0f);
}

TEST_F(ParticleSystemTest, StartStopAndPauseAnswerByState)
{
    BareSystem system;
    Configure(system, StillParticles(1000), 10, true, 0, 0.75f);
    EXPECT_EQ(system.Stop(), 0);
    EXPECT_EQ(system.Pause(), 0);
    EXPECT_EQ(system.Start(), 1);
    system.Update(0.25f);
    EXPECT_EQ(system.Start(), 0) << "a running system is not restarted";
    system.Update(0.25f);
    EXPECT_EQ(system.GetCount(), 0) << "the delay was not restarted by the second Start";
    system.Update(0.25f);
    // The timer reads 0.75 here if the second Start was ignored. Had it begun again, it would be
    // 0.5 and the count still 0.
    EXPECT_EQ(system.GetCount(), 1);
    EXPECT_EQ(system.Pause(), 1);
    EXPECT_EQ(system.Start(), 1);
    EXPECT_EQ(system.GetState(), ZC_APARTICLE_SYSTEM::kRunning);
    // Pausing kept the timer at 0.75, so the next update is past the delay and emits at once.
    system.Update(0.25f);
    EXPECT_EQ(system.GetCount(), 2) << "resuming keeps the emission timer";
    EXPECT_EQ(system.Stop(), 1);
    EXPECT_EQ(system.Start(), 1);
    system.Update(0.25f);
    EXPECT_EQ(system.GetCount(), 2) << "a fresh start waits out the delay again";
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifeAndTheLastTakesTheirPlace)
{
    BareSystem system;
    Configure(system, StillParticles(1000), 10, true, 0);
    system.Start();
    // Three particles told apart by their size: lives 0.5, 5 and 5.
    const float lives[3] = {0.5f, 5.0f, 5.0f};
    // A particle takes its values from the description at birth, so changing it before each update
    // gives three particles with their own life and size.
    for (int i = 0; i < 3; ++i)
    {
        ZS_EMITTER_DESC d = StillParticles(1000, lives[i]);
        d.size_start_x = d.size_end_x = static_cast<float>(i + 1);
        system.SetDescription(d);
        system.Update(0.25f);
    }
    // Paused so that no new particle is emitted into the gap the dead one leaves.
    system.Pause();
    ASSERT_EQ(system.GetCount(), 3);
    // Ages now 0.5, 0.25, 0: the first dies on the next update.
    system.Update(0.25f);
    // The first reaches 0.75, more than its 0.5, and dies. The last fills slot 0 and is aged
    // there, from 0 to 0.25; skipping the refilled slot would leave its age at 0.
    ASSERT_EQ(system.GetCount(), 2);
    EXPECT_EQ(system.GetParticle(0).sizeStart.x, 3.0f) << "the last particle moved into the gap";
    EXPECT_EQ(system.GetParticle(1).sizeStart.x, 2.0f);
    EXPECT_FLOAT_EQ(system.GetParticle(0).age, 0.25f) << "the moved particle aged in the same pass";
    EXPECT_FLOAT_EQ(system.GetParticle(1).age, 0.5f);
}

TEST_F(ParticleSystemTest, LifeEndsAfterItsLastFullUpdate)
{
    struct Case
    {
        float life;
        std::vector<int> counts; // after each update, the first one emitting
    };
    // Age equal to life is still alive: born at 0, the particle is seen at 0.25, 0.5, 0.75 and 1.0
    // and goes at 1.25, so it is counted five times. A life raised to 0.001 is passed by the first
    // 0.25 step.
    const Case cases[] = {
        {1.0f, {1, 1, 1, 1, 1, 0}},
        {0.0f, {1, 0}},  // raised to 0.001 s
        {-3.0f, {1, 0}}, // likewise
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.life);
        BareSystem system;
        // Rate 0 still gives the first particle after a start, and no replacement that would hide
        // its death.
        Configure(system, StillParticles(0, c.life), 1, true, 0);
        system.Start();
        for (std::size_t i = 0; i < c.counts.size(); ++i)
        {
            system.Update(0.25f);
            EXPECT_EQ(system.GetCount(), c.counts[i]) << "after update " << i + 1;
        }
        if (c.life <= 0.0f)
        {
            system.Stop();
            system.Start();
            system.Update(0.0f);
            ASSERT_EQ(system.GetCount(), 1);
            EXPECT_FLOAT_EQ(system.GetParticle(0).life, 0.001f);
        }
    }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheAgeOverTheLife)
{
    BareSystem system;
    ZS_EMITTER_DESC d = StillParticles(0, 1.0f);
    d.size_start_x = d.size_start_y = 32;
    d.size_end_x = 0;
    d.size_end_y = 64;
    d.color_start = ZS_COLORf(1.0f, 0.0f, 1.0f, 1.0f);
    d.color_end = ZS_COLORf(0.0f, 1.0f, 1.0f, 0.0f);
    Configure(system, d, 1, true, 0);
    system.Start();
    system.Update(0.25f); // born, age 0
    struct Step
    {
        float age;
        float width, height;
        ZS_COLORf color;
    };
    // Values run straight from start to end by age / life. At 0.25 the width is 32 - 32 * 0.25 =
    // 24 and the height 32 + 32 * 0.25 = 40; at 1.0 the particle is on its end values and still
    // alive.
    const Step steps[] = {
        {0.25f, 24, 40, {0.75f, 0.25f, 1.0f, 0.75f}},
        {0.5f, 16, 48, {0.5f, 0.5f, 1.0f, 0.5f}},
        {0.75f, 8, 56, {0.25f, 0.75f, 1.0f, 0.25f}},
        {1.0f, 0, 64, {0.0f, 1.0f, 1.0f, 0.0f}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.age);
        system.Update(0.25f);
        ASSERT_EQ(system.GetCount(), 1);
        const ZS_PARTICLE p = system.GetParticle(0);
        EXPECT_FLOAT_EQ(p.age, s.age);
        EXPECT_FLOAT_EQ(p.size.x, s.width);
        EXPECT_FLOAT_EQ(p.size.y, s.height);
        EXPECT_FLOAT_EQ(p.color.r, s.color.r);
        EXPECT_FLOAT_EQ(p.color.g, s.color.g);
        EXPECT_FLOAT_EQ(p.color.b, s.color.b);
        EXPECT_FLOAT_EQ(p.color.a, s.color.a);
    }
}

TEST_F(ParticleSystemTest, RandomSizeAndColourMoveOnlyTheStart)
{
    BareSystem system;
    ZS_EMITTER_DESC d = StillParticles(0, 1.0f);
    d.size_start_x = d.size_start_y = 32;
    d.size_end_x = d.size_end_y = 0;
    d.size_random = 0.5f;
    d.color_start = ZS_COLORf(1.0f, 1.0f, 1.0f, 1.0f);
    d.color_end = ZS_COLORf(0.0f, 0.0f, 0.0f, 0.0f);
    d.color_random = 1.0f;
    Configure(system, d, 1, true, 0);
    system.Start();
    system.Update(0.0f);
    const ZS_PARTICLE p = system.GetParticle(0);
    EXPECT_EQ(p.size.x, 32.0f) << "the current size keeps the unmoved start until the first move";
    EXPECT_EQ(p.color.r, 1.0f);
    // A size_random of 0.5 may take up to half off the start, so it lies between 16 and 32.
    EXPECT_LE(p.sizeStart.x, 32.0f);
    EXPECT_GE(p.sizeStart.x, 16.0f);
    EXPECT_LT(p.colorStart.r, 1.0f);
    EXPECT_EQ(p.sizeEnd.x, 0.0f);
}

TEST_F(ParticleSystemTest, SeededDrawsComeInAFixedOrder)
{
    // An independent copy of the generator: state * 1664525 + 1013904223,
    // a value in [a, b] is a + (b - a) * (state >> 16) / 65535.
    std::uint32_t state = 777;
    // Unsigned 32-bit arithmetic wraps, which the generator relies on. A state whose upper half is
    // 0 gives a, and one of 65535 gives b, so both ends can occur.
    auto draw = [&state](float a, float b)
    {
        state = state * 1664525u + 1013904223u;
        return a + static_cast<float>(state >> 16) / 65535.0f * (b - a);
    };
    ZS_EMITTER_DESC d;
    d.direction = 45;
    d.spread = 30;
    d.life_time_min = 1;
    d.life_time_max = 2;
    d.speed_min = 50;
    d.speed_max = 150;
    d.acceleration_min = -10;
    d.acceleration_max = 10;
    d.acceleration_tangential_min = 1;
    d.acceleration_tangential_max = 3;
    d.gravitation_min = 5;
    d.gravitation_max = 50;
    d.angle_min = 0;
    d.angle_max = 360;
    d.spin_min = -90;
    d.spin_max = 90;
    BareSystem system;
    Configure(system, d, 1, true, 0);
    system.SetPosition(100, 200);
    SeedParticleRandom(777);
    system.Start();
    system.Update(0.0f);
    ASSERT_EQ(system.GetCount(), 1);
    const ZS_PARTICLE p = system.GetParticle(0);
    const float pi = 3.14159265358979f;
    // From here the order of the statements is the test: each call to draw advances the copy, so
    // moving a line makes it and later ones compare against the wrong value. The order is spread,
    // life, speed, acceleration, tangential, gravity, angle, spin.
    const float a = (45.0f + draw(-30, 30)) * pi / 180.0f;
    EXPECT_FLOAT_EQ(p.life, draw(1, 2));
    const float speed = draw(50, 150);
    EXPECT_NEAR(p.velocity.x, speed * std::cos(a), 1e-3f);
    // y grows downwards while angles turn anticlockwise, hence the minus.
    EXPECT_NEAR(p.velocity.y, -speed * std::sin(a), 1e-3f);
    EXPECT_FLOAT_EQ(p.acceleration, draw(-10, 10));
    EXPECT_FLOAT_EQ(p.tangentialAcceleration, draw(1, 3));
    EXPECT_FLOAT_EQ(p.gravity.y, draw(5, 50));
    EXPECT_EQ(p.gravity.x, 0.0f);
    EXPECT_NEAR(p.angle, draw(0, 360) * pi / 180.0f, 1e-5f);
    EXPECT_NEAR(p.spin, draw(-90, 90) * pi / 180.0f, 1e-5f);
    EXPECT_EQ(p.position, ZS_VECTOR2f(100, 200));
    EXPECT_EQ(ParticleRandom().GetState(), state) << "no further draws without size or colour randomness";
}

TEST_F(ParticleSystemTest, MotionFollowsVelocityAccelerationAndGravity)
{
    struct Case
    {
        const char* what;
        float direction, speed, acceleration, tangential, gravitation, dt;
        ZS_VECTOR2f position, velocity; // after one move
    };
    // Position advances with the velocity from before the step: slowing from 100 to 100 - 20 * 0.5
    // = 90 still covers 100 * 0.5 = 50. The tangential pull of 40 adds 20 to y, at right angles to
    // the motion, and gravity 60 adds 30. At speed 0 there is no direction of motion for the first
    // two pulls to follow.
    const Case cases[] = {
        {"straight up at 100", 90, 100, 0, 0, 0, 0.5f, {0, -50}, {0, -100}},
        {"right, slowing down", 0, 100, -20, 0, 0, 0.5f, {50, 0}, {90, 0}},
        {"right, turned by the tangential pull", 0, 100, 0, 40, 0, 0.5f, {50, 0}, {100, 20}},
        {"gravity pulls down", 0, 100, 0, 0, 60, 0.5f, {50, 0}, {100, 30}},
        {"at rest the pulls along the motion vanish", 0, 0, 50, 50, 0, 0.5f, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZS_EMITTER_DESC d = StillParticles(0);
        d.direction = c.direction;
        d.speed_min = d.speed_max = c.speed;
        d.acceleration_min = d.acceleration_max = c.acceleration;
        d.acceleration_tangential_min = d.acceleration_tangential_max = c.tangential;
        d.gravitation_min = d.gravitation_max = c.gravitation;
        BareSystem system;
        Configure(system, d, 1, true, 0);
        system.Start();
        system.Update(0.0f);
        const ZS_PARTICLE born = system.GetParticle(0);
        EXPECT_NEAR(born.velocity.x, std::cos(c.direction * 3.14159265f / 180.0f) * c.speed, 1e-3f);
        EXPECT_NEAR(born.velocity.y, -std::sin(c.direction * 3.14159265f / 180.0f) * c.speed, 1e-3f);
        system.Update(c.dt);
        const ZS_PARTICLE p = system.GetParticle(0);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, FramesStepAtTheFrameRateAndARateOf0Stays)
{
    struct Case
    {
        int frameCount;
        int framesPerSecond;
        std::vector<int> frames; // after each move
    };
    // A move steps one frame at most and sets the timer back to 0. At 2 per second the sums 0.25
    // and 0.5 do not exceed 0.5 and 0.75 does, so frame 1 comes with the third move; had the
    // leftover 0.25 been kept, the fifth move would already show frame 2. At 10 per second each
    // move steps, and frame 3 wraps to 0.
    const Case cases[] = {
        {4, 10, {1, 2, 3, 0, 1}}, // 0.1 s per frame, moves of 0.25 s
        {4, 2, {0, 0, 1, 1, 1}},  // 0.5 s per frame: steps once the timer exceeds it
        {4, 0, {0, 0, 0, 0, 0}},  // no frame animation
        {1, 10, {0, 0, 0, 0, 0}}, {0, 10, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.frameCount) + " frames at " + std::to_string(c.framesPerSecond));
        BareSystem system;
        Configure(system, StillParticles(0), 1, true, 0);
        system.SetFrameCount(c.frameCount);
        system.SetFramePerSecond(c.framesPerSecond);
        system.Start();
        system.Update(0.0f);
        EXPECT_EQ(system.GetParticle(0).frame, 0);
        for (std::size_t i = 0; i < c.frames.size(); ++i)
        {
            system.Update(0.25f);
            EXPECT_EQ(system.GetParticle(0).frame, c.frames[i]) << "after move " << i + 1;
        }
    }
}

TEST_F(ParticleSystemTest, MagnetPullsTowardsItsPosition)
{
    struct Case
    {
        float attraction;
        ZS_VECTOR2f magnet;
        ZS_VECTOR2f velocity; // after one move of 0.5 s from rest at (0, 0)
    };
    // The pull is equally strong for both distances tried: 100 * 0.5 = 50 for magnets 10 and 30
    // away. Its direction comes from the offset to the magnet, which has no length in the last
    // case.
    const Case cases[] = {
        {100, {10, 0}, {50, 0}},
        {100, {0, -30}, {0, -50}},
        {0, {10, 0}, {0, 0}},  // attraction absent: no effect
        {100, {0, 0}, {0, 0}}, // on the magnet itself: no direction
    };
    for (const Case& c : cases)
    {
        ZC_APARTICLE_IMPACT_MAGNET magnet;
        magnet.attraction = c.attraction;
        magnet.position = c.magnet;
        BareSystem system;
        Configure(system, StillParticles(0), 1, true, 0);
        system.SetImpact(&magnet);
        system.Start();
        system.Update(0.0f);
        system.Update(0.5f);
        const ZS_PARTICLE p = system.GetParticle(0);
        EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, NewCapacityKeepsTheFirstParticles)
{
    BareSystem system;
    Configure(system, StillParticles(1000), 5, true, 0);
    system.Start();
    for (int i = 0; i < 5; ++i)
    {
        ZS_EMITTER_DESC d = StillParticles(1000);
        d.size_start_x = d.size_end_x = static_cast<float>(i);
        system.SetDescription(d);
        system.Update(0.25f);
    }
    ASSERT_EQ(system.GetCount(), 5);
    // Shrinking drops the particles past the new capacity and keeps the order of the rest; growing
    // again does not bring them back.
    system.SetCountMax(2);
    ASSERT_EQ(system.GetCount(), 2);
    EXPECT_EQ(system.GetParticle(0).sizeStart.x, 0.0f);
    EXPECT_EQ(system.GetParticle(1).sizeStart.x, 1.0f);
    system.SetCountMax(4);
    EXPECT_EQ(system.GetCount(), 2);
    EXPECT_EQ(system.GetParticle(1).sizeStart.x, 1.0f);
    system.Update(0.25f);
    EXPECT_EQ(system.GetCount(), 3);
}

} // namespace
} // namespace ZOR::testing
