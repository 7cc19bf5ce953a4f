// Plays generated sounds through OpenAL's wave-file output and checks what
// was written: each sound is heard for its length, mono and stereo alike at
// the level they were made with in both channels, scaled by the group volume. Its own executable, because OpenAL reads its output settings
// once per process, before the first device opens.

#include "presentation/SoundLibrary.h"
#include "presentation/SoundSystem.h"

#include "engine/presentation/OggFixture.h"
#include "engine/presentation/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace ZOR
{
namespace
{

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Plays two generated sounds in two groups of different volume, lets OpenAL write the mix to a
// wave file, and measures that file. The provider hands in-memory Ogg bytes to the sound system
// when the library asks for a path. After the device is closed, ReadWave turns the file into
// samples and FindSegments cuts them into runs of sound with a length and a level for each
// channel. The runs are matched to the expected values by position, so play order and the silent
// gaps between sounds matter.
class BytesProvider : public ZISoundProvider
{
public:
    ZCSound* AcquireSound(const std::string& path, int bufferCount, bool whole) override
    {
        // An unknown path throws std::out_of_range here instead of yielding a null sound.
        const std::vector<std::byte>& bytes = files.at(path);
        return system->LoadSound(bytes.data(), bytes.size(), bufferCount, whole);
    }
    void ReleaseSound(const std::string&, ZCSound* sound) override { system->ReleaseSound(sound); }

    // Not owned; it must be set before the first acquire and outlive the provider's use.
    ZCSoundSystem* system = nullptr;
    std::map<std::string, std::vector<std::byte>> files;
};

struct Wave
{
    int channels = 0;
    int rate = 0;
    // Interleaved by channel, so a stereo wave holds left at even and right at odd indexes.
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC gives 0xAC, then
// 0xAC44, which is 44100. The caller must make sure that the bytes exist.
std::uint32_t Le(const std::vector<char>& data, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
    {
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
        // overwrite the higher bits.
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Reads a 16-bit PCM RIFF file.
Wave ReadWave(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wave wave;
    if (data.size() < 12 || std::string(data.data(), 4) != "RIFF" ||
        std::string(data.data() + 8, 4) != "WAVE")
    {
        // A file that is too short or has another signature gives an empty wave with zero channels
        // and rate, which the test's assertions reject.
        return wave;
    }
    std::size_t at = 12;
    int bits = 0;
    // Walks the chunks by their declared sizes, skipping unknown ones. The format chunk has to
    // come before the data, since bits stays 0 until then and no samples would be kept.
    while (at + 8 <= data.size())
    {
        const std::string id(data.data() + at, 4);
        std::size_t size = Le(data, at + 4, 4);
        at += 8;
        if (id == "fmt " && at + 16 <= data.size())
        {
            wave.channels = static_cast<int>(Le(data, at + 2, 2));
            wave.rate = static_cast<int>(Le(data, at + 4, 4));
            bits = static_cast<int>(Le(data, at + 14, 2));
        }
        else if (id == "data")
        {
            // A declared size that runs past the end of the file is cut to the bytes really there.
            size = std::min(size, data.size() - at);
            if (bits == 16)
            {
                for (std::size_t i = 0; i + 1 < size; i += 2)
                {
                    // The narrowing restores the sign: 0xFFFE becomes -2.
                    wave.samples.push_back(static_cast<std::int16_t>(Le(data, at + i, 2)));
                }
            }
            break;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not part of the declared
        // size.
        at += size + (size & 1);
    }
    return wave;
}

// A run of sound: its length and the RMS of its left and right channels.
struct Segment
{
    double seconds = 0.0;
    double left = 0.0;
    double right = 0.0;
};

// Runs of sound between silences of at least 50 ms, found in 10 ms windows of a stereo wave.
std::vector<Segment> FindSegments(const Wave& wave)
{
    // At 44100 Hz in stereo this is 441 frames, or 882 samples. The rate must be at least 100 and
    // the channel count non-zero, or the window would be 0 and the loop below would never advance.
    const auto window = static_cast<std::size_t>(wave.rate / 100 * wave.channels);
    std::vector<Segment> segments;
    bool inside = false;
    int quiet = 0;
    double sum[2] = {0.0, 0.0};
    std::size_t count = 0;
    std::size_t loud = 0;
    const auto segment = [&] {
        // count covers both channels, so half of it is the number of frames. It grows only in loud
        // windows, which keeps short quiet stretches out of the RMS though they count towards the
        // length.
        const double frames = static_cast<double>(count) / 2.0;
        return Segment{static_cast<double>(loud) / 100.0, std::sqrt(sum[0] / frames), std::sqrt(sum[1] / frames)};
    };
    for (std::size_t start = 0; start + window <= wave.samples.size(); start += window)
    {
        int peak = 0;
        for (std::size_t i = start; i < start + window; ++i)
        {
            peak = std::max(peak, std::abs(static_cast<int>(wave.samples[i])));
        }
        // The threshold lets faint noise pass as silence; a sine of peak 0.5 reaches about 16384.
        if (peak > 200)
        {
            if (!inside)
            {
                inside = true;
                sum[0] = sum[1] = 0.0;
                count = 0;
                loud = 0;
            }
            // Quiet windows bridged inside a run are added once sound returns: after 3 quiet
            // windows this adds 4. Silence at the end of a run is never added.
            loud += static_cast<std::size_t>(quiet) + 1;
            quiet = 0;
            for (std::size_t i = start; i < start + window; ++i)
            {
                // Windows start at even indexes in a stereo wave, so i % 2 picks the channel.
                sum[i % 2] += static_cast<double>(wave.samples[i]) * wave.samples[i];
            }
            count += window;
        }
        else if (inside && ++quiet >= 5)
        {
            segments.push_back(segment());
            inside = false;
            quiet = 0;
        }
    }
    // A sound that lasts until the end of the file has no closing silence, so its run is stored
    // here.
    if (inside)
    {
        segments.push_back(segment());
    }
    return segments;
}

TEST(SoundOutput, MonoAndStereoPlayForTheirLengthCentredAtTheirLevelTimesTheGroupVolume)
{
    const fs::path folder =
        fs::temp_directory_path() /
        ("zor_sound_output_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const fs::path output = folder / "out.wav";
    const fs::path config = folder / "alsoft.conf";
    {
        // The inner block closes the stream, so the settings are on disk before the device opens.
        std::ofstream out(config);
        out << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
            << "[wave]\nfile=" << output.string() << "\n";
    }
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);

    ZCSoundSystem system;
    ASSERT_EQ(1, system.Open());
    BytesProvider provider;
    provider.system = &system;
    provider.files["stereo.ogg"] = test::MakeOgg({.channels = 2, .seconds = 0.6, .amplitude = 0.5});
    provider.files["mono.ogg"] = test::MakeOgg({.channels = 1, .seconds = 1.2, .amplitude = 0.5});
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<sound>
      <group name="sounds"><s name="stereo" path="stereo.ogg" streamed="1"/><s name="mono" path="mono.ogg"/></group>
      <group name="music"><s name="stereo" path="stereo.ogg" streamed="1"/><s name="mono" path="mono.ogg"/></group>
    </sound>)"));
    ZCSoundLibrary library(provider);
    library.Load(document.child("sound"));
    ASSERT_EQ(1, library.LoadGroup("sounds"));
    ASSERT_EQ(1, library.LoadGroup("music"));
    ASSERT_EQ(1, library.SetGroupVolume("music", 0.5f));

    // Whole stereo, then streamed mono; each at full volume, then at half.
    for (const char* name : {"stereo", "mono"})
    {
        for (const char* group : {"sounds", "music"})
        {
            ASSERT_EQ(1, library.Play(group, name));
            // The lambda holds this pointer, so the group must stay loaded until the wait is over.
            // The 5 s limit leaves ample room for the longest sound, 1.2 s.
            ZCSound* sound = library.FindEntry(group, name)->sound;
            test::PumpUntil(
                system, [sound] { return !sound->HoldsSource(); }, 5s);
            // A gap of silence between the sounds.
            std::this_thread::sleep_for(200ms);
        }
    }
    library.UnloadGroup("sounds");
    library.UnloadGroup("music");
    // The file is read only after this, once the output is finished.
    system.Close();

    const Wave wave = ReadWave(output);
    ASSERT_EQ(2, wave.channels);
    ASSERT_EQ(44100, wave.rate);
    const std::vector<Segment> segments = FindSegments(wave);
    for (const Segment& s : segments)
    {
        std::printf("segment %.2f s, rms %.0f left, %.0f right\n", s.seconds, s.left, s.right);
    }
    // Must be fatal: the loop below indexes the four expected entries by segment number.
    ASSERT_EQ(4u, segments.size());
    // Stereo and mono sines of peak 0.5 (an RMS of 0.354) play in both channels at the same
    // level: unattenuated and centred, at full and at half the group volume.
    const double full = 0.354 * 32767.0;
    // Same order as the playing loops: stereo at full and half volume, then mono. full is about
    // 11600, so the 5% tolerance allows roughly 580 either way, and 290 at half volume.
    const struct
    {
        double seconds;
        double rms;
    } expected[] = {{0.6, full}, {0.6, full / 2}, {1.2, full}, {1.2, full / 2}};
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The margin equals six of the 10 ms windows.
        EXPECT_NEAR(expected[i].seconds, segments[i].seconds, 0.06);
        EXPECT_NEAR(expected[i].rms, segments[i].left, 0.05 * expected[i].rms);
        EXPECT_NEAR(expected[i].rms, segments[i].right, 0.05 * expected[i].rms);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace ZOR
