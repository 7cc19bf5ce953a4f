#pragma once

// Colours: ZS_COLOR packs 0xAARRGGBB into four bytes stored blue, green, red, alpha (the
// vertex colour layout); ZS_COLORf holds red, green, blue, alpha as floats in 0..1 for fades
// and blends. The text form of ZS_COLOR is four decimal numbers "alpha red green blue"; the
// hexadecimal form goes through ZS_COLOR::FromHex (ColorFromHex).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace ZOR
{

struct ZS_COLOR
{
    std::uint8_t b = 0xFF;
    std::uint8_t g = 0xFF;
    std::uint8_t r = 0xFF;
    std::uint8_t a = 0xFF;

    constexpr ZS_COLOR() = default;
    constexpr explicit ZS_COLOR(std::uint32_t argb)
        : b(static_cast<std::uint8_t>(argb)), g(static_cast<std::uint8_t>(argb >> 8)),
          r(static_cast<std::uint8_t>(argb >> 16)), a(static_cast<std::uint8_t>(argb >> 24))
    {
    }
    constexpr ZS_COLOR(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : b(blue), g(green), r(red), a(alpha)
    {
    }

    // Hexadecimal ARGB text ("ff336699", optional "0x").
    static ZS_COLOR FromHex(std::string_view text);

    constexpr std::uint32_t ToARGB() const
    {
        return std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | std::uint32_t{b};
    }
    // "alpha red green blue"; each number is held to 0..255. Fewer than four pieces: unchanged.
    bool Parse(std::string_view text);

    constexpr bool operator==(const ZS_COLOR&) const = default;
};

struct ZS_COLORf
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ZS_COLORf() = default;
    constexpr ZS_COLORf(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit ZS_COLORf(std::uint32_t argb)
        : r(Channel(argb >> 16)), g(Channel(argb >> 8)), b(Channel(argb)), a(Channel(argb >> 24))
    {
    }

    // Components outside 0..1 are held to the ends; the rest rounds to the nearest step.
    constexpr std::uint32_t ToARGB() const
    {
        return Byte(a) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b);
    }

    constexpr bool operator==(const ZS_COLORf&) const = default;
    constexpr ZS_COLORf operator-(const ZS_COLORf& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr ZS_COLORf operator+(const ZS_COLORf& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr ZS_COLORf& operator+=(const ZS_COLORf& o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr ZS_COLORf operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

private:
    static constexpr float Channel(std::uint32_t value) { return static_cast<float>(value & 0xFFu) * 0.003921569f; }
    static constexpr std::uint32_t Byte(float value)
    {
        if (value >= 1.0f)
            return 255;
        if (value <= 0.0f)
            return 0;
        return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
    }
};

void PrintTo(const ZS_COLOR& c, std::ostream* os);
void PrintTo(const ZS_COLORf& c, std::ostream* os);

} // namespace ZOR
