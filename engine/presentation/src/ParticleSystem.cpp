/*
 * Runs a particle emitter: Update ages and moves the live particles, then, while the system is
 * running, counts down to the next emission and calls Emit. Particle fields lie in parallel
 * arrays, and the live particles fill the slots below m_count without gaps. Emit appends at
 * m_count, and a death moves the last particle into the free slot, so an index does not identify a
 * particle for long. Start, Stop and Pause affect emission only. All systems draw from one random
 * generator, so their calls interleave in a single sequence.
 */
#include "presentation/ParticleSystem.h"

#include "core/Application.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace ZOR
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// MoveOne divides age by life, so Emit raises shorter lives to this value to keep the divisor
// above zero.
constexpr float kShortestLife = 0.001f;

struct ParticleGenerator
{
    ZCRandom random;
    bool seeded = false;
};

ParticleGenerator& Generator()
{
    static ParticleGenerator generator;
    return generator;
}

// A rate of 0 (or below) from data means "no further one": the wait becomes
// endless instead of a division by zero.
float SecondsPer(float perSecond)
{
    return perSecond > 0.0f ? 1.0f / perSecond : std::numeric_limits<float>::infinity();
}

} // namespace

ZCRandom& ParticleRandom()
{
    ParticleGenerator& generator = Generator();
    // The clock seeds the generator on first use only. A SeedParticleRandom call made earlier sets
    // the flag and so keeps its own seed.
    if (!generator.seeded)
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        generator.random.Seed(
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        generator.seeded = true;
    }
    return generator.random;
}

void SeedParticleRandom(std::uint32_t seed)
{
    ParticleGenerator& generator = Generator();
    generator.random.Seed(seed);
    generator.seeded = true;
}

void ZC_APARTICLE_IMPACT_MAGNET::Apply(ZS_PARTICLE& particle, float dt) const
{
    // Only the direction to the magnet is kept, so the pull is equally strong at every distance. A
    // negative attraction pushes away.
    ZS_VECTOR2f towards = position - particle.position;
    towards.Normalize();
    particle.velocity += towards * (attraction * dt);
}

int ZC_APARTICLE_SYSTEM::Start()
{
    switch (m_state)
    {
    case kStopped:
        m_elapsed = 0.0f;
        // The delay applies when starting from a stop. Resuming from a pause keeps both the
        // elapsed time and the wait that was left.
        m_emissionTimer = m_emissionDelay;
        m_state = kRunning;
        return 1;
    case kPaused:
        m_state = kRunning;
        return 1;
    default:
        return 0;
    }
}

int ZC_APARTICLE_SYSTEM::Stop()
{
    if (m_state == kStopped)
    {
        return 0;
    }
    m_state = kStopped;
    return 1;
}

int ZC_APARTICLE_SYSTEM::Pause()
{
    if (m_state != kRunning)
    {
        return 0;
    }
    m_state = kPaused;
    return 1;
}

int ZC_APARTICLE_SYSTEM::Update()
{
    return Update(gFrameTime.load());
}

int ZC_APARTICLE_SYSTEM::Update(float dt)
{
    // Moving comes before the state check so that particles already emitted live out their lives
    // after a stop or during a pause. It also means a new particle is first moved in the next
    // Update.
    MoveParticles(dt);
    if (m_state != kRunning)
    {
        return 0;
    }
    m_elapsed += dt;
    if (m_elapsed > m_emissionTime && !m_loop)
    {
        m_state = kStopped;
        return 1;
    }
    // A full system leaves the timer alone, so emission goes on from the remaining wait once a
    // particle dies. This check also guarantees Emit a free slot.
    if (m_count >= m_countMax)
    {
        return 1;
    }
    m_emissionTimer -= dt;
    if (m_emissionTimer > 0.0f)
    {
        return 1;
    }
    Emit();
    // At most one particle is emitted per Update, and the time by which the timer overshot is
    // dropped. At 40 per second the wait is 0.025; with dt 0.016 it goes to 0.009, then -0.007, so
    // a particle appears every second Update.
    m_emissionTimer = SecondsPer(m_description.per_second);
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetLoop(bool loop)
{
    m_loop = loop;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetPosition(float x, float y)
{
    m_position = {x, y};
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetEmissionTime(float seconds)
{
    m_emissionTime = seconds;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetEmissionDelay(float seconds)
{
    m_emissionDelay = seconds;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetCountMax(int count)
{
    count = count > 0 ? count : 0;
    if (count == m_countMax)
    {
        return 1;
    }
    // The arrays are resized only here, never while particles are emitted.
    m_particles.ForEach(
        [count](auto& array)
        {
            array.resize(static_cast<std::size_t>(count));
            array.shrink_to_fit();
        });
    m_countMax = count;
    // Shrinking discards the particles in the highest slots. Without this clamp m_count would
    // reach past the resized arrays.
    if (m_count > count)
    {
        m_count = count;
    }
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetFrameCount(int count)
{
    m_frameCount = count;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetFramePerSecond(int rate)
{
    m_framePerSecond = rate;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetRow(int row)
{
    m_row = row;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetCol(int col)
{
    m_col = col;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetDescription(const ZS_EMITTER_DESC& description)
{
    // Live particles keep the values Emit gave them, and a wait already running keeps its length;
    // the new description counts from the next emission on.
    m_description = description;
    return 1;
}

int ZC_APARTICLE_SYSTEM::SetImpact(const ZC_APARTICLE_IMPACT* impact)
{
    // Only the pointer is kept and MoveOne calls through it, so the object must stay alive while
    // it is set. Null switches the impact off.
    m_impact = impact;
    return 1;
}

// Gathers one particle from the arrays, as Store spreads it back. A field added to the particle
// must be listed in both, or it is lost when an impact is applied.
ZS_PARTICLE ZC_APARTICLE_SYSTEM::GetParticle(int i) const
{
    const std::size_t k = Index(i);
    const Arrays& a = m_particles;
    ZS_PARTICLE p;
    p.life = a.life[k];
    p.age = a.age[k];
    p.position = a.position[k];
    p.velocity = a.velocity[k];
    p.acceleration = a.acceleration[k];
    p.tangentialAcceleration = a.tangentialAcceleration[k];
    p.gravity = a.gravity[k];
    p.size = a.size[k];
    p.sizeStart = a.sizeStart[k];
    p.sizeEnd = a.sizeEnd[k];
    p.angle = a.angle[k];
    p.spin = a.spin[k];
    p.color = a.color[k];
    p.colorStart = a.colorStart[k];
    p.colorEnd = a.colorEnd[k];
    p.frameCount = a.frameCount[k];
    p.frame = a.frame[k];
    p.frameDuration = a.frameDuration[k];
    p.frameTimer = a.frameTimer[k];
    return p;
}

void ZC_APARTICLE_SYSTEM::Store(std::size_t k, const ZS_PARTICLE& p)
{
    Arrays& a = m_particles;
    a.life[k] = p.life;
    a.age[k] = p.age;
    a.position[k] = p.position;
    a.velocity[k] = p.velocity;
    a.acceleration[k] = p.acceleration;
    a.tangentialAcceleration[k] = p.tangentialAcceleration;
    a.gravity[k] = p.gravity;
    a.size[k] = p.size;
    a.sizeStart[k] = p.sizeStart;
    a.sizeEnd[k] = p.sizeEnd;
    a.angle[k] = p.angle;
    a.spin[k] = p.spin;
    a.color[k] = p.color;
    a.colorStart[k] = p.colorStart;
    a.colorEnd[k] = p.colorEnd;
    a.frameCount[k] = p.frameCount;
    a.frame[k] = p.frame;
    a.frameDuration[k] = p.frameDuration;
    a.frameTimer[k] = p.frameTimer;
}

// The random draws come in a fixed order (direction, life, speed, the
// accelerations, angle, spin, then size and colour when randomised), so a
// seeded generator gives the same particles every run.
void ZC_APARTICLE_SYSTEM::Emit()
{
    const ZS_EMITTER_DESC& d = m_description;
    ZCRandom& random = ParticleRandom();
    ZS_PARTICLE p;
    // The spread reaches to both sides: direction 90 with spread 15 gives angles from 75 to 105
    // degrees.
    const float a = (d.direction + random.RangeF(-d.spread, d.spread)) * kDegreesToRadians;
    p.life = random.RangeF(d.life_time_min, d.life_time_max);
    if (p.life < kShortestLife)
    {
        p.life = kShortestLife;
    }
    const float speed = random.RangeF(d.speed_min, d.speed_max);
    // 0 degrees points right, 90 up the screen (y grows downwards).
    p.velocity = {speed * std::cos(a), -speed * std::sin(a)};
    p.acceleration = random.RangeF(d.acceleration_min, d.acceleration_max);
    p.tangentialAcceleration = random.RangeF(d.acceleration_tangential_min, d.acceleration_tangential_max);
    p.gravity = {0.0f, random.RangeF(d.gravitation_min, d.gravitation_max)};
    p.angle = random.RangeF(d.angle_min, d.angle_max) * kDegreesToRadians;
    p.spin = random.RangeF(d.spin_min, d.spin_max) * kDegreesToRadians;
    p.sizeStart = {d.size_start_x, d.size_start_y};
    p.sizeEnd = {d.size_end_x, d.size_end_y};
    p.size = p.sizeStart;
    // The factor says how far the start may move towards the end: with sizes 10 to 20 and
    // size_random 0.5 it lands between 10 and 15.
    if (d.size_random > 0.0f)
    {
        // The current size keeps the unmoved start until the first move.
        p.sizeStart += (p.sizeEnd - p.sizeStart) * random.RangeF(0.0f, d.size_random);
    }
    p.color = d.color_start;
    p.colorStart = d.color_start;
    p.colorEnd = d.color_end;
    if (d.color_random > 0.0f)
    {
        p.colorStart += (p.colorEnd - p.colorStart) * random.RangeF(0.0f, d.color_random);
    }
    p.position = m_position;
    p.age = 0.0f;
    p.frameCount = m_frameCount;
    p.frame = 0;
    // A frame rate of 0 means no frame animation (duration 0 is never stepped).
    p.frameDuration = m_framePerSecond > 0 ? 1.0f / static_cast<float>(m_framePerSecond) : 0.0f;
    p.frameTimer = 0.0f;
    Store(Index(m_count), p);
    ++m_count;
}

void ZC_APARTICLE_SYSTEM::MoveParticles(float dt)
{
    std::size_t i = 0;
    // The bound is read again each time round because deaths lower m_count during the loop.
    while (i < Index(m_count))
    {
        m_particles.age[i] += dt;
        if (m_particles.age[i] > m_particles.life[i])
        {
            // The last live particle takes the dead one's place and is moved
            // in this same pass.
            const std::size_t last = Index(m_count - 1);
            if (i != last)
            {
                m_particles.ForEach([i, last](auto& array) { array[i] = array[last]; });
            }
            --m_count;
            continue;
        }
        MoveOne(i, dt);
        ++i;
    }
}

void ZC_APARTICLE_SYSTEM::MoveOne(std::size_t i, float dt)
{
    Arrays& a = m_particles;
    ZS_VECTOR2f direction = a.velocity[i];
    direction.Normalize();
    const ZS_VECTOR2f radial = direction * a.acceleration[i];
    // The tangential direction is the velocity turned by a quarter: moving right (1, 0) gives (0,
    // 1), which is down the screen.
    const ZS_VECTOR2f tangential = ZS_VECTOR2f(-direction.y, direction.x) * a.tangentialAcceleration[i];
    // The position moves by the old velocity; this step's acceleration shows only in the next
    // move.
    a.position[i] += a.velocity[i] * dt;
    a.velocity[i] += (a.gravity[i] + radial + tangential) * dt;
    // MoveParticles has removed every particle older than its life, so t does not exceed 1 and
    // sizes and colours stop at their end values.
    const float t = a.age[i] / a.life[i];
    // With equal start and end the size is left alone, so a change made by an impact lasts;
    // otherwise the next move overwrites it. Colour follows the same rule.
    if (a.sizeStart[i] != a.sizeEnd[i])
    {
        a.size[i] = a.sizeStart[i] + (a.sizeEnd[i] - a.sizeStart[i]) * t;
    }
    a.angle[i] += a.spin[i] * dt;
    if (a.colorStart[i] != a.colorEnd[i])
    {
        a.color[i] = a.colorStart[i] + (a.colorEnd[i] - a.colorStart[i]) * t;
    }
    if (a.frameCount[i] > 1 && a.frameDuration[i] > 0.0f)
    {
        a.frameTimer[i] += dt;
        if (a.frameTimer[i] > a.frameDuration[i])
        {
            // One step per move at most, however long dt is, and the last frame wraps to 0.
            a.frame[i] = (a.frame[i] + 1) % a.frameCount[i];
            a.frameTimer[i] = 0.0f;
        }
    }
    if (m_impact != nullptr)
    {
        // The impact gets an assembled copy, so its changes count only once Store writes them
        // back.
        ZS_PARTICLE p = GetParticle(static_cast<int>(i));
        m_impact->Apply(p, dt);
        Store(i, p);
    }
}

void PrintTo(const ZS_PARTICLE& p, std::ostream* os)
{
    *os << "{life " << p.life << " age " << p.age << " pos (" << p.position.x << ", " << p.position.y
        << ") vel (" << p.velocity.x << ", " << p.velocity.y << ") size (" << p.size.x << ", " << p.size.y
        << ") angle " << p.angle << " colour " << std::hex << p.color.ToARGB() << std::dec << " frame "
        << p.frame << "/" << p.frameCount << "}";
}

} // namespace ZOR
