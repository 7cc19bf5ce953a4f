/*
 * Gives renderer tests a ZCRenderer wired to a device that logs its calls, with helpers that build
 * a quad and turn the log into text. The fixture moves the recording device into the renderer and
 * keeps a plain pointer to it, so a test drives the renderer and then reads the device's calls and
 * textures. DescribeAll runs Describe over the log, which lets a test compare a whole call
 * sequence as a list of strings.
 */
#pragma once

#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ZOR::testing
{

using platform::RecordingGraphicsDevice;
using CallKind = RecordingGraphicsDevice::CallKind;

// A renderer initialised on a recording device, with the set-up calls
// cleared from the log.
class RendererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<RecordingGraphicsDevice>();
        // Take the pointer before the move below leaves the unique_ptr empty.
        device = recording.get();
        renderer = std::make_unique<ZCRenderer>(std::move(recording));
        ASSERT_EQ(renderer->Init(0.1f, 0.0f), 1);
        device->calls.clear();
    }

    // Not owned: ownership went to the renderer, so use this only while the renderer lives.
    RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
};

// Four vertices of an axis-aligned rectangle, clockwise from the top left.
inline std::array<ZS_VERTEX, 4> MakeQuad(float x, float y, float w, float h, std::uint32_t colour = 0xFFFFFFFFu)
{
    std::array<ZS_VERTEX, 4> v{};
    // MakeQuad(0, 0, 4, 4) gives (0,0), (4,0), (4,4), (0,4), with u and v going from 0 to 1 in
    // step.
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        v[static_cast<std::size_t>(i)].x = xs[i];
        v[static_cast<std::size_t>(i)].y = ys[i];
        v[static_cast<std::size_t>(i)].colour = colour;
        v[static_cast<std::size_t>(i)].u = us[i];
        v[static_cast<std::size_t>(i)].v = vs[i];
    }
    return v;
}

// Two triangles sharing the diagonal from vertex 0 to vertex 2, for the corner order of MakeQuad.
inline constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// "Name(flag,value,value2)" for a state call, "Name" for the others.
inline std::string Describe(const RecordingGraphicsDevice::Call& call)
{
    std::string text = platform::ToString(call.kind);
    switch (call.kind)
    {
    case CallKind::SetBlending:
    case CallKind::SetDepthTest:
    case CallKind::SetLighting:
    case CallKind::SetPointSprites:
    case CallKind::SetAntialiasing:
        text += call.flag ? "(1)" : "(0)";
        break;
    case CallKind::SetBlendDestination:
    case CallKind::SetTextureFilter:
    case CallKind::BindTexture:
        text += "(" + std::to_string(call.value) + ")";
        break;
    case CallKind::SetTextureAddress:
        text += "(" + std::to_string(call.value) + "," + std::to_string(call.value2) + ")";
        break;
    default:
        break;
    }
    return text;
}

inline std::vector<std::string> DescribeAll(const RecordingGraphicsDevice& device)
{
    std::vector<std::string> out;
    for (const auto& call : device.calls)
    {
        out.push_back(Describe(call));
    }
    return out;
}

} // namespace ZOR::testing
