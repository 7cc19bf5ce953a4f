#include "ContentFiles.h"

#include "contentgen/Generator.h"
#include "contentgen/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{

namespace fs = std::filesystem;
using namespace contenttest;

TEST(GeneratedPictures, EveryPngDecodesAndShowsSomething)
{
    const std::vector<fs::path> files = FilesEndingIn(Resources(), ".png");
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.string());
        Image image;
        std::string error;
        ASSERT_TRUE(LoadPng(file, image, error)) << error;
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        int visible = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        {
            visible += image.rgba[i] != 0 ? 1 : 0;
        }
        EXPECT_GT(visible, 0) << "a fully transparent picture";
    }
}

// Strips the widgets cut into equal frames, with the frame count each needs.
TEST(GeneratedPictures, StripsDivideIntoTheirFrames)
{
    struct Case
    {
        const char* file;
        int frames;
        int distinctAtLeast; // frames that must differ from each other
    };
    const Case cases[] = {
        {"button_small.png", 5, 5},       {"button_medium.png", 5, 5},
        {"button_large.png", 5, 5},       {"button_medium_green.png", 5, 5},
        {"button_medium_blue.png", 5, 5}, {"button_round.png", 5, 5},
        {"button_close.png", 5, 5},       {"button_prev.png", 5, 5},
        {"button_next.png", 5, 5},        {"checkbox.png", 5, 5},
        {"progress_bar.png", 2, 2},       {"progress_bonus.png", 2, 2},
        {"slider_bar.png", 2, 2},         {"page_dots.png", 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        Image image;
        std::string error;
        ASSERT_TRUE(LoadPng(ResourceFile(std::string(contentgen::kGuiFolder) + " " + c.file), image, error))
            << error;
        ASSERT_EQ(image.width % c.frames, 0);
        const int w = image.width / c.frames;
        std::vector<std::vector<std::uint8_t>> frames;
        for (int f = 0; f < c.frames; ++f)
        {
            std::vector<std::uint8_t> cells;
            for (int y = 0; y < image.height; ++y)
            {
                const std::uint8_t* row = image.Pixel(f * w, y);
                cells.insert(cells.end(), row, row + w * 4);
            }
            frames.push_back(std::move(cells));
        }
        int distinct = 0;
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            bool unique = true;
            for (std::size_t j = 0; j < i; ++j)
            {
                unique = unique && frames[i] != frames[j];
            }
            distinct += unique ? 1 : 0;
        }
        EXPECT_GE(distinct, c.distinctAtLeast);
    }
}

TEST(GeneratedPictures, CursorTipIsTheTopLeftPixel)
{
    Image cursor;
    std::string error;
    ASSERT_TRUE(LoadPng(ResourceFile(std::string(contentgen::kGuiFolder) + " " + contentgen::kCursorFile),
                        cursor, error))
        << error;
    EXPECT_GT(cursor.Alpha(0, 0), 64);
    // Nothing above or to the left of the tip can exist; the arrow opens
    // down and to the right of it.
    EXPECT_GT(cursor.Alpha(1, 6), 200);
    EXPECT_LT(cursor.Alpha(cursor.width - 1, 0), 16);
}

// The letterbox draws its line picture along the side bars at its own width, repeated down the
// bar, and across the top and bottom bars at its own height, clamped across: past its width the
// last column is stretched. So that the line looks the same along every bar, with neither bands
// down the sides nor a stub at the left end of the top and bottom bars, every distance from the
// screen's edge shows one colour along the whole bar, and the same colour in both kinds of bar.
TEST(GeneratedPictures, TheLetterboxLineLooksAlikeAlongEveryBar)
{
    Image line;
    std::string error;
    ASSERT_TRUE(LoadPng(ResourceFile(std::string(contentgen::kTitleFolder) + " ear_line.png"), line, error)) << error;
    const auto same = [](const std::uint8_t* a, const std::uint8_t* b) { return std::equal(a, a + 4, b); };
    const int across = std::min(line.width, line.height);
    for (int d = 0; d < across; ++d)
    {
        SCOPED_TRACE("distance " + std::to_string(d));
        // Down the right side bar (the picture's column d next to the screen at d = 0).
        const std::uint8_t* side = line.Pixel(d, 0);
        for (int y = 0; y < 768; ++y)
            ASSERT_TRUE(same(line.Pixel(d, y % line.height), side)) << "side bar, row " << y;
        // Across the bottom bar (the picture's row d), 1280 pixels wide.
        for (int x = 0; x < 1280; ++x)
            ASSERT_TRUE(same(line.Pixel(std::min(x, line.width - 1), d), side)) << "bottom bar, column " << x;
    }
    EXPECT_GT(line.Alpha(0, 0), 0) << "the line is to be seen";
}

TEST(GeneratedSounds, EveryOggOfTheContentDecodes)
{
    const std::vector<fs::path> files = FilesEndingIn(Resources(), ".ogg");
    ASSERT_GE(files.size(), contentgen::GeneratedSounds().size());
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.string());
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(DecodeOgg(file, sound, error)) << error;
        ASSERT_FALSE(sound.samples.empty());
        ASSERT_GT(sound.channels, 0);
        EXPECT_EQ(static_cast<std::int64_t>(sound.samples.size()) / sound.channels, sound.declaredFrames);
    }
}

// The generator's own sounds: stereo at 44.1 kHz, audible, not clipped, short
// effects and music loops of a few seconds.
TEST(GeneratedSounds, GeneratedSoundsAreStereoAudibleAndOfTheirLength)
{
    for (const contentgen::GeneratedSound& generated : contentgen::GeneratedSounds())
    {
        const fs::path file = Resources() / contentgen::kSoundFolder / generated.file;
        SCOPED_TRACE(file.string());
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(DecodeOgg(file, sound, error)) << error;
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.rate, 44100);
        ASSERT_FALSE(sound.samples.empty());
        int peak = 0;
        for (std::int16_t s : sound.samples)
        {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 3000) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
        const double seconds = static_cast<double>(sound.declaredFrames) / 44100.0;
        if (generated.musicLoop)
        {
            EXPECT_GE(seconds, 4.0);
            EXPECT_LE(seconds, 15.0);
        }
        else
        {
            EXPECT_LE(seconds, 3.0);
        }
    }
}

// A loop joins its end to its start without a click: the step from the last
// sample back to the first is no larger than the steps inside the music.
TEST(GeneratedSounds, MusicLoopsJoinWithoutAJump)
{
    int loops = 0;
    for (const contentgen::GeneratedSound& generated : contentgen::GeneratedSounds())
    {
        if (!generated.musicLoop)
        {
            continue;
        }
        ++loops;
        const fs::path file = Resources() / contentgen::kSoundFolder / generated.file;
        SCOPED_TRACE(file.string());
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(DecodeOgg(file, sound, error)) << error;
        const std::size_t n = sound.samples.size();
        ASSERT_GT(n, 4000u);
        // Typical step size inside the music, over one channel.
        double total = 0.0;
        for (std::size_t i = 2; i < n; i += 2)
        {
            total += std::abs(sound.samples[i] - sound.samples[i - 2]);
        }
        const double mean = total / static_cast<double>(n / 2);
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            const int jump = std::abs(sound.samples[channel] - sound.samples[n - 2 + channel]);
            EXPECT_LT(jump, mean * 8.0 + 200.0) << "channel " << channel;
        }
        // And it is not silent at the seam (a fade-out would hide a bad loop).
        int edge = 0;
        for (std::size_t i = 0; i < 2000; ++i)
        {
            edge = std::max(edge, std::abs(static_cast<int>(sound.samples[i])));
        }
        EXPECT_GT(edge, 500);
    }
    EXPECT_EQ(loops, 2);
}

} // namespace
