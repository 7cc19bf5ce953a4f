#include "ContentFiles.h"

#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/ScreenArt.h"
#include "contentgen/Sounds.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>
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

// The title's table picture is written as pieces cut to what they show. Put back where the menu's
// background layout places them, they give the whole picture pixel for pixel; each piece is the
// box its part shows grown to sides that are powers of two (which the renderer maps onto the
// screen as exactly as the whole picture), so at most twice what it shows each way.
TEST(GeneratedPictures, TheTitleCardPiecesPutTheWholePictureBackWhereItWas)
{
    const contentgen::Canvas whole = contentgen::TitleCardsPicture();
    const std::vector<std::uint8_t> wanted = whole.ToRgba8();
    const int w = whole.Width();
    const int h = whole.Height();
    std::vector<std::uint8_t> put(wanted.size(), 0);

    pugi::xml_document layout;
    const fs::path file = ResourceFile("data/share/main/windows window_background.xml");
    ASSERT_TRUE(layout.load_file(file.c_str())) << file;
    int pieces = 0;
    for (pugi::xml_node image : layout.document_element().child("GUI").children("IMAGE"))
    {
        const std::string name = image.attribute("TEXTURE").as_string();
        SCOPED_TRACE(name);
        ASSERT_STREQ(image.child_value("HOT_SPOT"), "HS_UL");
        int left = 0;
        int top = 0;
        std::istringstream(image.child_value("POSITION")) >> left >> top;
        left += w / 2; // the window's origin is the screen's centre
        top += h / 2;
        Image piece;
        std::string error;
        ASSERT_TRUE(LoadPng(ResourceFile(std::string(contentgen::kTitleFolder) + " " + name), piece, error)) << error;
        ++pieces;
        int shown[4] = {piece.width, piece.height, -1, -1}; // left, top, right, bottom
        for (int y = 0; y < piece.height; ++y)
            for (int x = 0; x < piece.width; ++x)
            {
                if (piece.Alpha(x, y) == 0)
                    continue;
                shown[0] = std::min(shown[0], x);
                shown[1] = std::min(shown[1], y);
                shown[2] = std::max(shown[2], x);
                shown[3] = std::max(shown[3], y);
                const int sx = left + x;
                const int sy = top + y;
                ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < w && sy < h) << "off the screen at " << x << "," << y;
                std::uint8_t* at = &put[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                                         static_cast<std::size_t>(sx)) * 4];
                ASSERT_EQ(at[3], 0) << "two pieces show the pixel " << sx << "," << sy;
                std::copy(piece.Pixel(x, y), piece.Pixel(x, y) + 4, at);
            }
        ASSERT_GE(shown[2], shown[0]) << "shows nothing";
        for (const auto& [side, extent] : {std::pair{piece.width, shown[2] - shown[0] + 1},
                                           std::pair{piece.height, shown[3] - shown[1] + 1}})
        {
            EXPECT_EQ(side & (side - 1), 0) << side << " is not a power of two";
            EXPECT_LT(side, 2 * extent) << "not cut to what it shows";
        }
    }
    EXPECT_GT(pieces, 1);
    int wrong = 0;
    for (std::size_t i = 0; i < wanted.size(); i += 4)
    {
        const bool shown = wanted[i + 3] != 0;
        if (shown ? !std::equal(&wanted[i], &wanted[i] + 4, &put[i]) : put[i + 3] != 0)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "pixels that moved or changed colour";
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
