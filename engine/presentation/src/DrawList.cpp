/*
 * Writes a frame's clears, states and draws as a flat run of 32-bit words, with indices kept
 * apart, and finds single states within a state block. The word order of each Add method must
 * match what ForEachEntry reads back.
 */
#include "DrawList.h"

namespace ZOR::detail
{

using platform::Primitive;

// Relies on the order of DeviceState. Address takes words 6 and 7, so Antialiasing is at 8 and
// Texture at 9; World, View and Projection start at 10, 26 and 42.
std::size_t StateOffset(DeviceState state)
{
    const auto index = static_cast<std::size_t>(state);
    if (state <= DeviceState::Address)
    {
        return index;
    }
    if (state <= DeviceState::Texture)
    {
        return index + 1; // after the two words of the addressing
    }
    return 10 + (index - static_cast<std::size_t>(DeviceState::World)) * kMatrixWords;
}

std::size_t StateSize(DeviceState state)
{
    return state == DeviceState::Address ? 2 : (state >= DeviceState::World ? kMatrixWords : 1);
}

// Only for World, View or Projection, since it copies sixteen words from the state's offset.
platform::Matrix4 StateMatrix(const std::uint32_t* states, DeviceState matrix)
{
    platform::Matrix4 out;
    std::memcpy(&out.m[0][0], states + StateOffset(matrix), sizeof out.m);
    return out;
}

void DrawList::Clear()
{
    words.clear();
    indices.clear();
}

void DrawList::AddClear(std::uint32_t argb, float depth)
{
    std::uint32_t depthBits = 0;
    // Keeps the float's exact bits, so 1.0f is stored as 0x3F800000 and the reader copies it back
    // unchanged.
    std::memcpy(&depthBits, &depth, sizeof depthBits);
    words.insert(words.end(), {static_cast<std::uint32_t>(DrawOp::Clear), argb, depthBits});
}

void DrawList::AddStates(const DeviceStates& states)
{
    words.push_back(static_cast<std::uint32_t>(DrawOp::States));
    words.insert(words.end(), states.begin(), states.end());
}

namespace
{

void AddVertices(std::vector<std::uint32_t>& words, const void* vertices, int count)
{
    const std::size_t at = words.size();
    // Grows first and takes the address afterwards, as resizing may move the words.
    words.resize(at + static_cast<std::size_t>(count) * kVertexWords);
    std::memcpy(words.data() + at, vertices, static_cast<std::size_t>(count) * platform::VertexLayout::kStride);
}

} // namespace

void DrawList::AddDrawIndexed(Primitive type, const void* vertices, int vertexCount, const std::uint16_t* drawIndices,
                              int primitiveCount)
{
    // The last word is where this draw's indices will start, so it is taken before they are
    // appended. If 6 are held, a draw of two triangles stores 6 and leaves 12.
    words.insert(words.end(), {static_cast<std::uint32_t>(DrawOp::DrawIndexed), static_cast<std::uint32_t>(type),
                               static_cast<std::uint32_t>(vertexCount), static_cast<std::uint32_t>(primitiveCount),
                               static_cast<std::uint32_t>(indices.size())});
    AddVertices(words, vertices, vertexCount);
    indices.insert(indices.end(), drawIndices,
                   drawIndices + static_cast<std::size_t>(primitiveCount * VerticesPer(type)));
}

void DrawList::AddDraw(Primitive type, const void* vertices, int primitiveCount)
{
    // No vertex count is stored; the reader works it out again from the primitive count and type.
    words.insert(words.end(), {static_cast<std::uint32_t>(DrawOp::Draw), static_cast<std::uint32_t>(type),
                               static_cast<std::uint32_t>(primitiveCount)});
    AddVertices(words, vertices, primitiveCount * VerticesPer(type));
}

} // namespace ZOR::detail
