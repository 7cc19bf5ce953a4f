#include "gl/TextureStorage.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZOR::platform::gl {
namespace {

TEST(TextureStorage, OnlyAPictureWhiteInEveryPixelIsKeptAsItsAlpha)
{
    const std::vector<std::uint32_t> page = {0x00FFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu, 0x01FFFFFFu};
    EXPECT_TRUE(OnlyAlphaVaries(page.data(), page.size()));
    EXPECT_EQ(AlphaOf(page.data(), page.size()), (std::vector<std::uint8_t>{0x00, 0x80, 0xFF, 0x01}));

    // A clear pixel of another colour still counts: filtering mixes it into its neighbours.
    std::vector<std::uint32_t> darkGap = page;
    darkGap[0] = 0x00000000u;
    EXPECT_FALSE(OnlyAlphaVaries(darkGap.data(), darkGap.size()));
    std::vector<std::uint32_t> tinted = page;
    tinted[2] = 0xFFFFFFFEu;
    EXPECT_FALSE(OnlyAlphaVaries(tinted.data(), tinted.size()));
    EXPECT_FALSE(OnlyAlphaVaries(nullptr, 0));
}

} // namespace
} // namespace ZOR::platform::gl
