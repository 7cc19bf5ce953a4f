#pragma once

#include "core/Color.h"
#include "core/Random.h"
#include "core/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZOR
{

class ZCQuad;
class ZCFont;

// One particle as a value: what a system hands out for a look at particle i.
// The system itself keeps its particles field by field in parallel arrays.
struct ZS_PARTICLE
{
    float life = 0.0f; // seconds it lives (at least 0.001)
    float age = 0.0f;
    ZS_VECTOR2f position;
    ZS_VECTOR2f velocity;      // units per second
    float acceleration = 0.0f; // along the direction of motion, units/s^2
    float tangentialAcceleration = 0.0f;
    ZS_VECTOR2f gravity;
    ZS_VECTOR2f size;
    ZS_VECTOR2f sizeStart;
    ZS_VECTOR2f sizeEnd;
    float angle = 0.0f; // radians
    float spin = 0.0f;  // radians per second
    ZS_COLORf color;
    ZS_COLORf colorStart;
    ZS_COLORf colorEnd;
    std::int32_t frameCount = 1;
    std::int32_t frame = 0;
    float frameDuration = 0.0f; // seconds per frame; 0: no frame animation
    float frameTimer = 0.0f;
};

// What an emitter gives each new particle. Angles in degrees; the tangential
// acceleration pair is kept already multiplied by pi/180.
struct ZS_EMITTER_DESC
{
    std::string name;
    float direction = 0.0f;
    float spread = 0.0f;
    float per_second = 1.0f;
    float life_time_min = 0.0f, life_time_max = 0.0f;
    float speed_min = 0.0f, speed_max = 0.0f;
    float acceleration_min = 0.0f, acceleration_max = 0.0f;
    float acceleration_tangential_min = 0.0f, acceleration_tangential_max = 0.0f;
    float gravitation_min = 0.0f, gravitation_max = 0.0f;
    float size_start_x = 32.0f, size_start_y = 32.0f;
    float size_end_x = 32.0f, size_end_y = 32.0f;
    float size_random = 0.0f;
    float angle_min = 0.0f, angle_max = 0.0f;
    float spin_min = 0.0f, spin_max = 0.0f;
    ZS_COLORf color_start{1.0f, 1.0f, 1.0f, 1.0f};
    ZS_COLORf color_end{1.0f, 1.0f, 1.0f, 1.0f};
    float color_random = 0.0f;
};

// Something that acts on every particle after it has moved.
class ZC_APARTICLE_IMPACT
{
public:
    virtual ~ZC_APARTICLE_IMPACT() = default;
    virtual void Apply(ZS_PARTICLE& particle, float dt) const = 0;

    std::string name;
};

// Pulls particles towards a point: velocity += direction to the point x
// attraction x dt.
class ZC_APARTICLE_IMPACT_MAGNET : public ZC_APARTICLE_IMPACT
{
public:
    static constexpr int kType = 1;

    void Apply(ZS_PARTICLE& particle, float dt) const override;

    ZS_VECTOR2f position;
    float attraction = 100.0f;
};

// The generator every particle system draws from: a ZCRandom seeded from the
// millisecond clock on its first use. Main thread only.
ZCRandom& ParticleRandom();
// Seeds it (tests, replays); the clock seed is not taken afterwards.
void SeedParticleRandom(std::uint32_t seed);

// A point emitter and its particles: emits at most one particle per update
// while running, and moves, grows, turns and recolours every live particle
// each update whatever its state, so particles of a stopped system live out
// their lives. Capacity is fixed by SetCountMax; emitting and dying never
// allocate (a dead particle is replaced by the last live one). The impact is
// observed; its owner keeps it alive. Kinds draw the particles.
class ZC_APARTICLE_SYSTEM
{
public:
    enum State : std::int32_t
    {
        kStopped = 0,
        kRunning = 1,
        kPaused = 2,
    };

    ZC_APARTICLE_SYSTEM() = default;
    virtual ~ZC_APARTICLE_SYSTEM() = default;
    ZC_APARTICLE_SYSTEM(const ZC_APARTICLE_SYSTEM&) = delete;
    ZC_APARTICLE_SYSTEM& operator=(const ZC_APARTICLE_SYSTEM&) = delete;

    // 1 when the state changed, 0 otherwise (starting a running system,
    // stopping a stopped one). Live particles stay.
    int Start();
    int Stop();
    // 1 paused, 0 when not running.
    int Pause();
    // Advances by the frame time in seconds (gFrameTime unless given).
    int Update();
    int Update(float dt);
    // 1 drawn, -1 without the kind's quad or font.
    virtual int Draw() = 0;

    int SetLoop(bool loop);
    int SetPosition(float x, float y);
    int SetEmissionTime(float seconds);
    int SetEmissionDelay(float seconds);
    // A new capacity; the first particles are kept up to it. Below 0 counts
    // as 0 (a system that never shows a particle).
    int SetCountMax(int count);
    int SetFrameCount(int count);
    int SetFramePerSecond(int rate);
    int SetRow(int row);
    int SetCol(int col);
    int SetDescription(const ZS_EMITTER_DESC& description);
    int SetImpact(const ZC_APARTICLE_IMPACT* impact);
    // The emission point, writable (effects follow what they decorate).
    ZS_VECTOR2f* GetPosition() { return &m_position; }

    std::int32_t GetState() const { return m_state; }
    int GetCount() const { return m_count; }
    int GetCountMax() const { return m_countMax; }
    int GetRow() const { return m_row; }
    int GetCol() const { return m_col; }
    bool GetLoop() const { return m_loop; }
    float GetEmissionTime() const { return m_emissionTime; }
    float GetEmissionDelay() const { return m_emissionDelay; }
    int GetFrameCount() const { return m_frameCount; }
    int GetFramePerSecond() const { return m_framePerSecond; }
    const ZS_EMITTER_DESC& GetDescription() const { return m_description; }
    const ZC_APARTICLE_IMPACT* GetImpact() const { return m_impact; }
    // Particle i (0 <= i < GetCount()) as a value.
    ZS_PARTICLE GetParticle(int i) const;

protected:
    // The fields that drawing reads, by index.
    ZS_VECTOR2f ParticlePosition(int i) const { return m_particles.position[Index(i)]; }
    ZS_VECTOR2f ParticleSize(int i) const { return m_particles.size[Index(i)]; }
    float ParticleAngle(int i) const { return m_particles.angle[Index(i)]; }
    const ZS_COLORf& ParticleColor(int i) const { return m_particles.color[Index(i)]; }
    std::int32_t ParticleFrame(int i) const { return m_particles.frame[Index(i)]; }

private:
    // Every particle field in an array of its own, count_max long.
    struct Arrays
    {
        std::vector<float> life, age;
        std::vector<ZS_VECTOR2f> position, velocity;
        std::vector<float> acceleration, tangentialAcceleration;
        std::vector<ZS_VECTOR2f> gravity, size, sizeStart, sizeEnd;
        std::vector<float> angle, spin;
        std::vector<ZS_COLORf> color, colorStart, colorEnd;
        std::vector<std::int32_t> frameCount, frame;
        std::vector<float> frameDuration, frameTimer;

        template <typename F> void ForEach(F&& f)
        {
            f(life);
            f(age);
            f(position);
            f(velocity);
            f(acceleration);
            f(tangentialAcceleration);
            f(gravity);
            f(size);
            f(sizeStart);
            f(sizeEnd);
            f(angle);
            f(spin);
            f(color);
            f(colorStart);
            f(colorEnd);
            f(frameCount);
            f(frame);
            f(frameDuration);
            f(frameTimer);
        }
    };

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    void MoveParticles(float dt);
    void MoveOne(std::size_t i, float dt);
    void Emit();
    void Store(std::size_t i, const ZS_PARTICLE& p);

    bool m_loop = false;
    ZS_VECTOR2f m_position;
    float m_emissionTime = 0.0f;
    float m_emissionDelay = 0.0f;
    std::int32_t m_countMax = 0;
    std::int32_t m_frameCount = 1;
    std::int32_t m_framePerSecond = 1;
    std::int32_t m_row = 1;
    std::int32_t m_col = 1;
    std::int32_t m_state = kStopped;
    ZS_EMITTER_DESC m_description;
    const ZC_APARTICLE_IMPACT* m_impact = nullptr;
    Arrays m_particles;
    float m_elapsed = 0.0f;
    float m_emissionTimer = 0.0f;
    std::int32_t m_count = 0;
};

// Draws its particles as a quad of their size, colour and angle, showing
// each particle's frame of a col x row grid over the quad's region. The quad
// is observed (the effect owns it).
class ZC_APARTICLE_SYSTEM_S : public ZC_APARTICLE_SYSTEM
{
public:
    explicit ZC_APARTICLE_SYSTEM_S(ZCQuad* quad = nullptr) : m_quad(quad) {}
    int Draw() override;
    void SetQuad(ZCQuad* quad) { m_quad = quad; }

private:
    ZCQuad* m_quad = nullptr;
    std::int32_t m_lastFrame = 0;
};

// Draws its text once per particle, at the particle's position, colour and
// angle, aligned by the font's hot spot. The font is observed.
class ZC_APARTICLE_SYSTEM_FONT : public ZC_APARTICLE_SYSTEM
{
public:
    explicit ZC_APARTICLE_SYSTEM_FONT(ZCFont* font = nullptr) : m_font(font) {}
    int Draw() override;
    void SetFont(ZCFont* font) { m_font = font; }
    void SetText(std::wstring text) { m_text = std::move(text); }
    const std::wstring& GetText() const { return m_text; }

private:
    ZCFont* m_font = nullptr;
    std::wstring m_text;
};

void PrintTo(const ZS_PARTICLE& p, std::ostream* os);

} // namespace ZOR
