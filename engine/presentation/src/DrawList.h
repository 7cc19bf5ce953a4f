#pragma once

#include "platform/GraphicsDevice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ZOR::detail
{

// The device states a draw depends on, each a run of 32-bit words of
// DeviceStates (see StateOffset).
enum class DeviceState : std::uint8_t
{
    Blending,
    BlendDestination,
    DepthTest,
    Lighting,
    Filter,
    PointSprites,
    Address,
    Antialiasing,
    Texture,
    World,
    View,
    Projection,
    Count
};
constexpr std::size_t kDeviceStateCount = static_cast<std::size_t>(DeviceState::Count);
constexpr std::size_t kMatrixWords = 16;
constexpr std::size_t kDeviceStateWords = 8 + 2 + 3 * kMatrixWords;
using DeviceStates = std::array<std::uint32_t, kDeviceStateWords>;

std::size_t StateOffset(DeviceState state);
std::size_t StateSize(DeviceState state);
platform::Matrix4 StateMatrix(const std::uint32_t* states, DeviceState matrix);

constexpr std::size_t kVertexWords = platform::VertexLayout::kStride / sizeof(std::uint32_t);
static_assert(platform::VertexLayout::kStride % sizeof(std::uint32_t) == 0);

// One frame as the device would receive it: its clears, and each draw after
// the full device states it is drawn with (written again only when they
// changed since the draw before), with its vertices. Entries are runs of
// 32-bit words, each an operation followed by its words; the indices lie
// apart in the device's 16-bit form. Two frames that send the device the same
// draws in the same states have equal lists.
struct DrawList
{
    std::vector<std::uint32_t> words;
    std::vector<std::uint16_t> indices;

    bool operator==(const DrawList&) const = default;
    void Clear();

    void AddClear(std::uint32_t argb, float depth);
    void AddStates(const DeviceStates& states);
    void AddDrawIndexed(platform::Primitive type, const void* vertices, int vertexCount,
                        const std::uint16_t* drawIndices, int primitiveCount);
    void AddDraw(platform::Primitive type, const void* vertices, int primitiveCount);
};

// A draw of a list as ForEachEntry hands it out, pointing into the list.
struct ListedDraw
{
    platform::Primitive type{};
    const std::uint32_t* states = nullptr; // kDeviceStateWords words; null before any
    const std::uint32_t* vertices = nullptr;
    int vertexCount = 0;
    const std::uint16_t* indices = nullptr; // null for a plain draw
    int primitiveCount = 0;

    // The vertex (kVertexWords words) at a corner of one primitive.
    const std::uint32_t* Corner(int primitive, int corner) const
    {
        const int at = primitive * VerticesPer(type) + corner;
        const auto vertex = static_cast<std::size_t>(indices != nullptr ? indices[at] : at);
        return vertices + vertex * kVertexWords;
    }
};

enum class DrawOp : std::uint32_t
{
    Clear,       // colour, depth
    States,      // kDeviceStateWords words
    DrawIndexed, // primitive, vertex count, primitive count, first index; vertices
    Draw,        // primitive, primitive count; vertices
};

// Reads a list in order: onClear(argb, depth) for each clear and
// onDraw(const ListedDraw&) for each draw. A callback answering false ends
// the reading, and ForEachEntry answers false.
template <typename OnClear, typename OnDraw>
bool ForEachEntry(const DrawList& list, OnClear&& onClear, OnDraw&& onDraw)
{
    const std::vector<std::uint32_t>& w = list.words;
    const std::uint32_t* states = nullptr;
    std::size_t i = 0;
    while (i < w.size())
    {
        switch (static_cast<DrawOp>(w[i++]))
        {
        case DrawOp::Clear:
        {
            float depth = 0;
            std::memcpy(&depth, &w[i + 1], sizeof depth);
            if (!onClear(w[i], depth))
            {
                return false;
            }
            i += 2;
            break;
        }
        case DrawOp::States:
            states = &w[i];
            i += kDeviceStateWords;
            break;
        case DrawOp::DrawIndexed:
        {
            ListedDraw draw;
            draw.type = static_cast<platform::Primitive>(w[i]);
            draw.states = states;
            draw.vertexCount = static_cast<int>(w[i + 1]);
            draw.primitiveCount = static_cast<int>(w[i + 2]);
            draw.indices = list.indices.data() + w[i + 3];
            draw.vertices = &w[i + 4];
            i += 4 + static_cast<std::size_t>(draw.vertexCount) * kVertexWords;
            if (!onDraw(draw))
            {
                return false;
            }
            break;
        }
        case DrawOp::Draw:
        {
            ListedDraw draw;
            draw.type = static_cast<platform::Primitive>(w[i]);
            draw.states = states;
            draw.primitiveCount = static_cast<int>(w[i + 1]);
            draw.vertexCount = draw.primitiveCount * VerticesPer(draw.type);
            draw.vertices = &w[i + 2];
            i += 2 + static_cast<std::size_t>(draw.vertexCount) * kVertexWords;
            if (!onDraw(draw))
            {
                return false;
            }
            break;
        }
        }
    }
    return true;
}

} // namespace ZOR::detail
