/*
 * Pins the byte layout, text parsing and hex reading of the packed 32-bit colour, and its
 * conversion to and from the float colour. The packed form is the common ground: results are
 * compared as 0xAARRGGBB values.
 */
#include "core/Color.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ZOR
{
namespace
{

TEST(ZS_COLOR, LayoutIsBlueGreenRedAlpha)
{
    static_assert(sizeof(ZS_COLOR) == 4);
    // The low byte of the value comes first in memory, so 0x80FF1020 is stored as 20 10 FF 80.
    const ZS_COLOR c(0x80FF1020u);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x20);
    EXPECT_EQ(bytes[1], 0x10);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(ZS_COLOR().ToARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(ZS_COLOR(0x12, 0x34, 0x56, 0x78).ToARGB(), 0x12345678u);
}

TEST(ZS_COLOR, ParseTable)
{
    struct Case
    {
        const char* text;
        bool parsed;
        std::uint32_t argb;
    };
    // Fields are read as alpha, red, green, blue. A fifth field is ignored, a doubled space counts
    // as an empty field worth 0, and 300 and -5 clamp to 255 and 0.
    const Case cases[] = {
        {"128 255 0 0", true, 0x80FF0000u},
        {"255 1 2 3 4", true, 0xFF010203u},
        {"255  2 3", true, 0xFF000203u},
        {"1 2 3", false, 0x11223344u},
        {"300 -5 0 0", true, 0xFF000000u},
    };
    for (const Case& c : cases)
    {
        // A known starting colour shows that a failed parse leaves the target unchanged.
        ZS_COLOR color(0x11223344u);
        EXPECT_EQ(color.Parse(c.text), c.parsed) << c.text;
        EXPECT_EQ(color, ZS_COLOR(c.argb)) << c.text;
    }
}

TEST(ZS_COLOR, FromHexMatchesColorFromHexBytes)
{
    EXPECT_EQ(ZS_COLOR::FromHex("ff336699"), ZS_COLOR(0xFF336699u));
    const auto bytes = ColorFromHex("0x80102030");
    const ZS_COLOR c = ZS_COLOR::FromHex("0x80102030");
    EXPECT_EQ(std::memcmp(&c, bytes.data(), 4), 0);
}

TEST(ZS_COLORf, PacksBackAndClamps)
{
    for (const std::uint32_t argb : {0x80FF0000u, 0xFFFFFFFFu, 0x00000000u, 0x01020304u, 0x7F7F7F7Fu})
        EXPECT_EQ(ZS_COLORf(argb).ToARGB(), argb) << std::hex << argb;
    const ZS_COLORf red(0x80FF0000u);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.a, 128 * 0.003921569f);
    // Out-of-range channels clamp only when packed, and 0.5 * 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(ZS_COLORf(1.5f, -0.5f, 0.5f, 1.0f).ToARGB(), 0xFFFF0080u);
    const ZS_COLORf sum = (ZS_COLORf(0.5f, 0.5f, 0.5f, 0.5f) - ZS_COLORf(0.25f, 0, 0, 0.5f)) * 2.0f;
    EXPECT_EQ(sum, ZS_COLORf(0.5f, 1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(sum != ZS_COLORf());
}

} // namespace
} // namespace ZOR
