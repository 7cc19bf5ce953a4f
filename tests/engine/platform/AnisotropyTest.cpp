/*
 * The anisotropy level to use is chosen from the renderer's name and the device's maximum:
 * software renderers get 1, others get what the device offers.
 */
#include "gl/Anisotropy.h"

#include <gtest/gtest.h>

namespace ZOR::platform::gl {
namespace {

TEST(Anisotropy, OnlyDevicesThatFilterInHardwareGetIt)
{
    struct Case
    {
        const char* renderer;
        // A device maximum of 0 is raised to 1, so the result never falls below plain filtering in
        // these cases. An empty name is treated as hardware: 8 stays 8.
        float deviceMaximum;
        float expected;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 16.0f, 1.0f},
        {"softpipe", 16.0f, 1.0f},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16.0f, 16.0f},
        // A hardware driver that names the compiler it shares with llvmpipe.
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", 16.0f, 16.0f},
        {"", 8.0f, 8.0f},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(AnisotropyFor(c.renderer, c.deviceMaximum), c.expected);
    }
}

} // namespace
} // namespace ZOR::platform::gl
