/*
 * Synthesises the sound effects and two music loops from formulas and encodes them as Ogg Vorbis.
 * Each recipe creates a Mixer of fixed length, adds notes and noise to its buffer, may apply an
 * echo, and ends with Finish, which sets the loudness. The echo works on what is already mixed, so
 * it must follow the notes. A single list ties file names to recipes; WriteSounds walks it,
 * rendering and encoding one sound at a time. Noise is seeded by constants, so each run mixes the
 * same samples.
 */
#include "contentgen/Sounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

namespace contentgen
{

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr int kRate = 44100;

// A small seeded generator for the noise of swooshes and riffles.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next()
    {
        // A linear congruential step; the unsigned state wraps modulo 2^32 by design.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator. The remaining 24 bits
        // divided by 2^23 lie in 0 to 2, so the result runs from -1 up to but not including 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

float Midi(int note)
{
    // Note 69 is 440 Hz and 12 steps double the frequency, so note 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Mixes into a buffer. With `wrap` every write lands modulo the length, so a
// note that rings past the end sounds again at the start: a seamless loop.
class Mixer
{
public:
    Mixer(float seconds, bool wrap)
        : frames_(static_cast<std::size_t>(seconds * static_cast<float>(kRate))), wrap_(wrap)
    {
        buffer_.rate = kRate;
        // Samples are interleaved, left then right, so frame n occupies indices 2n and 2n + 1.
        buffer_.samples.assign(frames_ * 2, 0.0f);
    }

    void Add(std::size_t frame, float left, float right)
    {
        // Past the end, a one-shot sound drops the sample while a loop folds it back: frame
        // frames_ + 10 lands on frame 10. Callers can therefore let notes overrun without checking
        // the length.
        if (frame >= frames_)
        {
            if (!wrap_)
            {
                return;
            }
            frame %= frames_;
        }
        buffer_.samples[frame * 2] += left;
        buffer_.samples[frame * 2 + 1] += right;
    }

    // A tone with a bell-like set of partials, an attack and an exponential
    // decay; pan -1 (left) .. 1 (right).
    void Bell(float start, float duration, float freq, float gain, float pan, float decay = 6.0f,
              float brightness = 0.35f)
    {
        const auto first = static_cast<std::size_t>(start * static_cast<float>(kRate));
        const auto count = static_cast<std::size_t>(duration * static_cast<float>(kRate));
        // Equal-power panning: the squares of the two gains add up to gain squared, so loudness
        // holds steady as pan moves. At pan 0 each side gets about 0.71 of the gain. A pan outside
        // -1 to 1 would take the root of a negative number.
        const float l = gain * std::sqrt(0.5f * (1.0f - pan));
        const float r = gain * std::sqrt(0.5f * (1.0f + pan));
        for (std::size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(kRate);
            // A rise of 4 ms and a fall over the last 20 ms bring the tone to zero at both ends; a
            // sudden start or stop would click.
            const float attack = std::min(1.0f, t / 0.004f);
            const float release = std::min(1.0f, (duration - t) / 0.02f);
            const float env = attack * release * std::exp(-decay * t);
            const float w = 2.0f * kPi * freq * t;
            // The envelope is applied on top of these decays, so the second partial fades twice as
            // fast as the fundamental and the third three times as fast: the tone starts bright
            // and mellows. The factor 3.01 keeps the top partial slightly out of tune, as in a
            // bell.
            const float v = std::sin(w) + brightness * std::sin(2.0f * w) * std::exp(-decay * t) +
                            0.5f * brightness * std::sin(3.01f * w) * std::exp(-2.0f * decay * t);
            Add(first + i, v * env * l, v * env * r);
        }
    }

    // A soft sustained chord tone for pads: detuned triangles, slow swell.
    void Pad(float start, float duration, float freq, float gain)
    {
        const auto first = static_cast<std::size_t>(start * static_cast<float>(kRate));
        // The extra 0.6 seconds hold the fade after `duration`, so a pad sounds longer than asked
        // and overlaps whatever follows it.
        const auto count = static_cast<std::size_t>((duration + 0.6f) * static_cast<float>(kRate));
        for (std::size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(kRate);
            float env = std::min(1.0f, t / 0.35f);
            if (t > duration)
            {
                env *= std::max(0.0f, 1.0f - (t - duration) / 0.6f);
            }
            auto tri = [](float phase)
            {
                // Phase is counted in cycles, not radians. The wave is 1 at phase 0, -1 at 0.5 and
                // back at 1 as the cycle closes.
                const float p = phase - std::floor(phase);
                return 4.0f * std::fabs(p - 0.5f) - 1.0f;
            };
            // The left channel gets the slightly flat tone and the right one the slightly sharp
            // tone. Near 262 Hz they differ by about 1 Hz, which makes the pad drift slowly
            // between the sides.
            const float a = tri(freq * 0.998f * t);
            const float b = tri(freq * 1.002f * t + 0.25f);
            Add(first + i, a * env * gain, b * env * gain);
        }
    }

    // Filtered noise: `shape` gives the loudness and the filter amount
    // (0 dark .. 1 bright) over time 0..1; pan moves from `panFrom` to `panTo`.
    void Swoosh(float start, float duration, float gain, std::uint32_t seed, float panFrom, float panTo,
                const std::function<float(float)>& brightness)
    {
        Noise noise(seed);
        const auto first = static_cast<std::size_t>(start * static_cast<float>(kRate));
        const auto count = static_cast<std::size_t>(duration * static_cast<float>(kRate));
        float low = 0.0f;
        float lower = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
        {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            // The squared sine starts and ends at zero, so the noise needs no separate attack or
            // release.
            const float env = std::sin(kPi * u) * std::sin(kPi * u);
            // For brightness 0 to 1 the filter step runs from 0.02 to 0.32. A larger step follows
            // the noise more closely and lets higher frequencies through.
            const float k = 0.02f + 0.3f * brightness(u);
            low += k * (noise.Next() - low);
            lower += k * (low - lower);
            // Subtracting the second low-pass stage from the first leaves a band of the noise,
            // without the deep rumble and with the hiss softened.
            const float v = (low - lower) * 3.0f * env * gain;
            const float pan = panFrom + (panTo - panFrom) * u;
            Add(first + i, v * std::sqrt(0.5f * (1.0f - pan)), v * std::sqrt(0.5f * (1.0f + pan)));
        }
    }

    // A short percussive tick of noise (card edges, clicks).
    void Tick(float start, float duration, float gain, std::uint32_t seed, float pan)
    {
        Noise noise(seed);
        const auto first = static_cast<std::size_t>(start * static_cast<float>(kRate));
        const auto count = static_cast<std::size_t>(duration * static_cast<float>(kRate));
        float prev = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Time is relative to the length here, so a tick of any duration decays to e^-6, about
            // 0.0025, by its end.
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const float n = noise.Next();
            // The difference between neighbouring noise values favours high frequencies, which
            // gives a dry click. Halving brings the range of -2 to 2 back to -1 to 1.
            const float v = (n - prev) * 0.5f * std::exp(-6.0f * t) * gain;
            prev = n;
            Add(first + i, v * (1.0f - pan) * 0.7f, v * (1.0f + pan) * 0.7f);
        }
    }

    // A light stereo echo; wraps in loops like everything else.
    void Echo(float delay, float feedback)
    {
        const auto d = static_cast<std::size_t>(delay * static_cast<float>(kRate));
        const std::size_t frames = frames_;
        // A zero delay would feed each frame from itself, and a delay as long as the sound has no
        // room to be heard; both leave the buffer as it is.
        if (d == 0 || d >= frames)
        {
            return;
        }
        std::vector<float> copy = buffer_.samples;
        // In a loop's first pass the opening d frames read from an end that has no echoes yet. The
        // second pass runs over the first one's result, so echoes from the end also reach the
        // start.
        const std::size_t rounds = wrap_ ? 2 : 1;
        for (std::size_t round = 0; round < rounds; ++round)
        {
            for (std::size_t i = 0; i < frames; ++i)
            {
                // Nothing comes before the start of a one-shot sound, and i - d would wrap around
                // as an unsigned number.
                if (!wrap_ && i < d)
                {
                    continue;
                }
                // Adding `frames` before subtracting keeps the unsigned value from underflowing.
                const std::size_t from = wrap_ ? (i + frames - d) % frames : i - d;
                // Cross the channels for a wider sound.
                copy[i * 2] += feedback * copy[from * 2 + 1];
                // Reading from `copy` itself lets echoes produce further echoes. With feedback
                // 0.25, a click on the left returns on the right at 0.25 after one delay and on
                // the left at 0.0625 after two.
                copy[i * 2 + 1] += feedback * copy[from * 2];
            }
        }
        buffer_.samples.swap(copy);
    }

    // Scales to a peak of `peak` and returns the buffer.
    StereoBuffer Finish(float peak)
    {
        float max = 0.0f;
        for (float s : buffer_.samples)
        {
            max = std::max(max, std::fabs(s));
        }
        // A silent buffer is returned unscaled, which avoids dividing by zero.
        if (max > 0.0f)
        {
            // Since the loudest sample always ends up at `peak`, the gains in a recipe only
            // balance its parts against each other. Raising all of them alike changes nothing; the
            // sound's level is set by the argument of Finish.
            const float k = peak / max;
            for (float& s : buffer_.samples)
            {
                s *= k;
            }
        }
        return buffer_;
    }

private:
    std::size_t frames_;
    bool wrap_;
    StereoBuffer buffer_;
};

StereoBuffer ButtonClick()
{
    Mixer m(0.08f, false);
    m.Bell(0.0f, 0.07f, 1760.0f, 0.6f, 0.0f, 60.0f, 0.2f);
    m.Tick(0.0f, 0.012f, 0.5f, 11u, 0.0f);
    return m.Finish(0.5f);
}

StereoBuffer CardSelect()
{
    Mixer m(0.12f, false);
    m.Bell(0.0f, 0.11f, 1318.5f, 0.6f, 0.0f, 40.0f, 0.1f);
    m.Tick(0.0f, 0.02f, 0.6f, 12u, 0.0f);
    return m.Finish(0.45f);
}

StereoBuffer CardFly()
{
    Mixer m(0.32f, false);
    // Brightness peaks halfway, together with the loudness, while the sound crosses from left to
    // right like something passing by.
    m.Swoosh(0.0f, 0.3f, 1.0f, 21u, -0.5f, 0.5f, [](float u) { return std::sin(kPi * u); });
    return m.Finish(0.5f);
}

StereoBuffer PairRemoved()
{
    Mixer m(0.7f, false);
    m.Bell(0.0f, 0.6f, Midi(84), 0.5f, -0.2f, 5.0f);
    // Seven semitones above the first note, a fifth, entering 70 ms later on the other side. It
    // ends at 0.67 seconds, inside the 0.7 of the buffer.
    m.Bell(0.07f, 0.6f, Midi(91), 0.45f, 0.2f, 5.0f);
    m.Echo(0.09f, 0.25f);
    return m.Finish(0.6f);
}

StereoBuffer JokerUse()
{
    Mixer m(1.0f, false);
    // A rising C major arpeggio, spread from left to right while the swoosh below moves the other
    // way. The last note starts at 0.24 and ends at 0.94 seconds.
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
    {
        m.Bell(0.06f * static_cast<float>(i), 0.7f, Midi(notes[i]), 0.4f,
               -0.6f + 0.3f * static_cast<float>(i), 5.0f, 0.5f);
    }
    m.Swoosh(0.0f, 0.5f, 0.35f, 31u, 0.5f, -0.5f, [](float u) { return 0.6f + 0.4f * u; });
    m.Echo(0.11f, 0.3f);
    return m.Finish(0.6f);
}

StereoBuffer JokerClick()
{
    Mixer m(0.3f, false);
    m.Bell(0.0f, 0.25f, Midi(88), 0.5f, 0.0f, 12.0f, 0.5f);
    m.Bell(0.03f, 0.22f, Midi(95), 0.3f, 0.2f, 14.0f, 0.3f);
    return m.Finish(0.5f);
}

StereoBuffer Reshuffle()
{
    Mixer m(0.75f, false);
    for (int i = 0; i < 14; ++i)
    {
        // The added 0, 4 or 8 ms make the 40 ms rhythm slightly uneven, and a separate seed for
        // each tick keeps them from sounding identical.
        const float t = 0.04f * static_cast<float>(i) + 0.004f * static_cast<float>(i % 3);
        m.Tick(t, 0.03f, 0.8f, 40u + static_cast<std::uint32_t>(i), (i % 2 == 0) ? -0.35f : 0.35f);
    }
    // Begins at 0.5 seconds, before the last tick at 0.524, so the riffle runs into it without a
    // gap.
    m.Swoosh(0.5f, 0.22f, 0.6f, 55u, 0.0f, 0.0f, [](float) { return 0.5f; });
    return m.Finish(0.55f);
}

StereoBuffer Multiplier()
{
    Mixer m(0.45f, false);
    m.Bell(0.0f, 0.3f, Midi(79), 0.45f, -0.2f, 8.0f);
    m.Bell(0.09f, 0.33f, Midi(86), 0.45f, 0.2f, 8.0f);
    return m.Finish(0.55f);
}

StereoBuffer Bonus()
{
    Mixer m(0.6f, false);
    m.Bell(0.0f, 0.12f, Midi(83), 0.5f, 0.0f, 10.0f, 0.7f);
    m.Bell(0.08f, 0.5f, Midi(88), 0.55f, 0.0f, 6.0f, 0.7f);
    m.Echo(0.1f, 0.25f);
    return m.Finish(0.6f);
}

StereoBuffer Strike()
{
    Mixer m(1.3f, false);
    // A soft thump, then a bright major chord.
    m.Bell(0.0f, 0.25f, 70.0f, 0.9f, 0.0f, 14.0f, 0.0f);
    // The low tone above has zero brightness and is a plain 70 Hz sine, so this noise supplies the
    // edge of the hit.
    m.Tick(0.0f, 0.05f, 0.8f, 71u, 0.0f);
    const int chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
    {
        // The 30 ms stagger strums the chord. Its last note ends at 0.17 + 1.1 = 1.27 seconds,
        // just inside the buffer; longer notes would be cut off.
        m.Bell(0.08f + 0.03f * static_cast<float>(i), 1.1f, Midi(chord[i]), 0.35f,
               -0.4f + 0.27f * static_cast<float>(i), 3.0f);
    }
    m.Echo(0.13f, 0.3f);
    return m.Finish(0.65f);
}

StereoBuffer Spare()
{
    Mixer m(0.9f, false);
    m.Bell(0.0f, 0.8f, Midi(76), 0.45f, -0.3f, 4.0f);
    m.Bell(0.1f, 0.75f, Midi(80), 0.45f, 0.3f, 4.0f);
    m.Echo(0.12f, 0.25f);
    return m.Finish(0.6f);
}

StereoBuffer LevelWon()
{
    Mixer m(2.4f, false);
    const int run[] = {60, 64, 67, 72, 76, 79};
    for (int i = 0; i < 6; ++i)
    {
        m.Bell(0.11f * static_cast<float>(i), 0.5f, Midi(run[i]), 0.4f, -0.5f + 0.2f * static_cast<float>(i),
               5.0f, 0.5f);
    }
    const int chord[] = {60, 67, 72, 76, 84};
    for (int note : chord)
    {
        // The chord enters at 0.72 seconds while the last notes of the run still sound. Its slow
        // decay of 1.8 lets it ring for most of the remaining time.
        m.Bell(0.72f, 1.6f, Midi(note), 0.3f, 0.0f, 1.8f, 0.4f);
    }
    m.Echo(0.15f, 0.3f);
    return m.Finish(0.7f);
}

// A loop of four bars; chords are MIDI note lists, the melody a list of
// (eighth-note step, note) pairs, every note ringing into the next bar and,
// through the wrap, from the end into the start.
StereoBuffer MusicLoop(float bpm, const std::vector<std::vector<int>>& chords,
                       const std::vector<std::pair<int, int>>& melody, const std::vector<int>& bass,
                       float brightness)
{
    // The tempo fixes the length: at 112 beats a minute a beat lasts about 0.536 seconds, a bar
    // 2.14 and four bars 8.57.
    const float beat = 60.0f / bpm;
    const float bar = beat * 4.0f;
    const float length = bar * static_cast<float>(chords.size());
    Mixer m(length, true);
    for (std::size_t b = 0; b < chords.size(); ++b)
    {
        const float t = bar * static_cast<float>(b);
        for (int note : chords[b])
        {
            // With its 0.6 second fade the pad reaches half a second into the next bar, so chords
            // cross over; the last one fades into the first bar through the wrap.
            m.Pad(t, bar - 0.1f, Midi(note), 0.05f);
        }
        // The bass plays its given note for the first half of the bar and the fifth above it for
        // the second. `bass` needs an entry for every chord, as it is indexed without a check.
        m.Bell(t, beat * 2.0f, Midi(bass[b]), 0.35f, 0.0f, 2.5f, 0.2f);
        m.Bell(t + beat * 2.0f, beat * 2.0f, Midi(bass[b] + 7), 0.25f, 0.0f, 2.5f, 0.2f);
    }
    for (const auto& [step, note] : melody)
    {
        // Eight steps make a bar, so four bars take steps 0 to 31. In such a loop a note at step
        // 30 starts on beat 15 and rings until 17.5, which puts its last 1.5 beats at the start.
        const float t = beat * 0.5f * static_cast<float>(step);
        const float pan = (step % 4 < 2) ? -0.25f : 0.25f;
        m.Bell(t, beat * 2.5f, Midi(note), 0.22f, pan, 3.5f, brightness);
    }
    // Three quarters of a beat places the echoes between the eighth notes, and tying the delay to
    // the beat keeps them in time at any tempo.
    m.Echo(beat * 0.75f, 0.28f);
    return m.Finish(0.55f);
}

StereoBuffer MusicMorning()
{
    // C - Am - F - G at 112 beats a minute.
    return MusicLoop(112.0f, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                     {{0, 76},
                      {2, 79},
                      {3, 81},
                      {4, 79},
                      {6, 76},
                      {8, 72},
                      {10, 76},
                      {12, 74},
                      {14, 72},
                      {16, 77},
                      {18, 76},
                      {20, 72},
                      {22, 69},
                      {24, 71},
                      {26, 74},
                      {28, 79},
                      {30, 74}},
                     {36, 33, 29, 31}, 0.35f);
}

StereoBuffer MusicEvening()
{
    // Fmaj7 - Em7 - Dm7 - Cmaj7 at 88 beats a minute, softer and rounder.
    return MusicLoop(88.0f, {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}},
                     {{0, 72},
                      {3, 69},
                      {4, 67},
                      {6, 64},
                      {8, 71},
                      {11, 67},
                      {12, 64},
                      {14, 62},
                      {16, 69},
                      {19, 65},
                      {20, 64},
                      {22, 62},
                      {24, 67},
                      {26, 64},
                      {28, 62},
                      {30, 60}},
                     {41, 40, 38, 36}, 0.2f);
}

} // namespace

bool WriteOggVorbis(const std::string& path, const StereoBuffer& sound, std::string& error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, sound.rate, 0.5f) != 0)
    {
        // Nothing but `info` has been set up at this point, so it alone needs clearing.
        vorbis_info_clear(&info);
        error = "vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "contentgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same sound always gives the same bytes.
    std::uint32_t serial = 0x5A4F5231u;
    // Only the name after the last slash counts, so the output folder does not affect the bytes.
    // Without a slash, npos + 1 is 0 and the whole path is used.
    for (char c : path.substr(path.find_last_of('/') + 1))
    {
        serial = serial * 31u + static_cast<unsigned char>(c);
    }
    // The mask clears the top bit so that the value fits a non-negative int.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFFu));

    std::vector<unsigned char> bytes;
    auto appendPage = [&bytes](const ogg_page& page)
    {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Vorbis wants the audio to begin on a fresh page, so the header packets are flushed out here
    // even though they do not fill one.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        appendPage(page);
    }

    const std::size_t frames = sound.Frames();
    std::size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        const std::size_t chunk = std::min<std::size_t>(4096, frames - done);
        if (chunk == 0)
        {
            // Writing zero frames tells the encoder that the input is over; without it the last
            // blocks would never come out. An empty sound gets here on the first round.
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            // The encoder takes one array per channel, so the interleaved samples are split. The
            // buffer is requested anew for every chunk, since the library may move it.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (std::size_t i = 0; i < chunk; ++i)
            {
                buffer[0][i] = sound.samples[(done + i) * 2];
                buffer[1][i] = sound.samples[(done + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        // One chunk can yield several blocks or none, so each layer is drained before more input
        // is given: blocks, then packets, then full pages.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (!ended && ogg_stream_pageout(&stream, &page) != 0)
                {
                    appendPage(page);
                    if (ogg_page_eos(&page) != 0)
                    {
                        ended = true;
                    }
                }
            }
        }
        // Once the input is finished, whatever is still held back is flushed and the loop is made
        // to end, even if no page carried the end-of-stream mark.
        if (chunk == 0 && !ended)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
            {
                appendPage(page);
            }
            ended = true;
        }
    }
    // Torn down in reverse order of setup, because the block refers to the encoder state and that
    // state to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also covers a file that could not be opened, since writing to a failed stream leaves it
    // failed.
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

namespace
{

// The list holds functions, not buffers, so nothing is rendered until an entry is called. A new
// sound needs one entry here to be both listed and written.
const std::vector<std::pair<std::string, StereoBuffer (*)()>>& SoundList()
{
    static const std::vector<std::pair<std::string, StereoBuffer (*)()>> list = {
        {"snd_btnclick.ogg", ButtonClick},
        {"snd_card_select.ogg", CardSelect},
        {"snd_card_fly.ogg", CardFly},
        {"snd_card_match.ogg", PairRemoved},
        {"snd_joker_use.ogg", JokerUse},
        {"snd_joker_click.ogg", JokerClick},
        {"snd_reshuffle_use.ogg", Reshuffle},
        {"snd_multiplier.ogg", Multiplier},
        {"snd_bonus.ogg", Bonus},
        {"snd_strike.ogg", Strike},
        {"snd_spare.ogg", Spare},
        {"snd_level_won.ogg", LevelWon},
        {"music_morning.ogg", MusicMorning},
        {"music_evening.ogg", MusicEvening},
    };
    return list;
}

} // namespace

std::vector<GeneratedSound> GeneratedSounds()
{
    std::vector<GeneratedSound> out;
    for (const auto& [name, make] : SoundList())
    {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix. The flag depends on the name alone: music under another prefix would be
        // listed as an effect.
        out.push_back({name, name.rfind("music_", 0) == 0});
    }
    return out;
}

bool WriteSounds(const std::string& folder, const std::string& relative, std::vector<std::string>& written,
                 std::string& error)
{
    for (const auto& [name, make] : SoundList())
    {
        // `folder` is where the file goes and `relative` is how it is reported. On failure the
        // sounds already finished stay in `written`.
        if (!WriteOggVorbis(folder + "/" + name, make(), error))
        {
            return false;
        }
        written.push_back(relative + "/" + name);
    }
    return true;
}

} // namespace contentgen
