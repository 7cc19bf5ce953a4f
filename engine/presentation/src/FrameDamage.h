#pragma once

#include "DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZOR::detail
{

// Finds the parts of the back buffer where the next frame's picture may
// differ from the one on screen, from the two frames' draw lists.
//
// Each list is read as one sequence of primitives (a draw's triangles, lines
// or points, in its order), each with the states it is drawn with. The
// primitives of the two lists are matched in order, by their vertices and
// states (the longest such matching, found as a shortest edit script), and
// every primitive left unmatched on either side adds its bounds on screen to
// the damage. A pixel outside the damage is touched by the same primitives in
// the same order and states in both frames, after the same clear, so it comes
// out the same: only the damage needs drawing again. The bounds are those of
// the projected corners, widened by a margin that holds a line's width, a
// point and the rounding of the rasteriser.
//
// Whatever cannot be bounded that way asks for the whole frame: lists that do
// not open with the same single clear, a corner behind the eye or not a
// number, more changes than are worth matching, or damage over most of the
// screen. Keeps its buffers between frames; one thread uses it.
class FrameDamage
{
public:
    // Compares the frame on screen with the next one, for a back buffer of
    // width x height pixels. False: draw the whole next frame.
    bool Find(const DrawList& shown, const DrawList& next, int width, int height);

    // After a Find that answered true: the parts to draw again, apart and
    // inside the back buffer.
    const std::vector<platform::PixelRect>& Parts() const { return m_parts; }
    // Whether the next frame's draw (counted from 0 in list order) may touch
    // the part.
    bool DrawTouches(std::size_t draw, const platform::PixelRect& part) const;

    // Differences between the two lists that are still worth matching.
    static constexpr int kMaxEdits = 256;
    // Parts drawn and presented one by one at most; more are joined.
    static constexpr std::size_t kMaxParts = 8;

private:
    // Pixel bounds, right and bottom excluded.
    struct Box
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    struct Primitive
    {
        std::uint64_t hash = 0;
        std::uint32_t block = 0; // index of its states in the side's blocks
        std::uint32_t type = 0;
        const std::uint32_t* corners[3] = {};
        bool matched = false;
    };

    struct Blocks
    {
        std::vector<const std::uint32_t*> states;
        std::vector<std::uint64_t> hashes;
        std::vector<platform::Matrix4> transforms; // world x view x projection
    };

    struct Side
    {
        Blocks blocks;
        std::vector<Primitive> primitives;
        std::vector<Box> drawBounds; // of each draw
        bool clearOk = false;
        std::uint32_t clearColour = 0;
        float clearDepth = 0;
    };

    bool Read(const DrawList& list, Side& side, bool withDrawBounds);
    bool Same(const Primitive& a, const Primitive& b) const;
    bool MatchMiddle(std::size_t from, std::size_t oldEnd, std::size_t newEnd);
    bool Project(const platform::Matrix4& transform, const std::uint32_t* vertex, float& x, float& y) const;
    bool Bound(const Side& side, const Primitive& primitive, Box& box) const;
    void AddPart(Box box);
    Box Grow(float left, float top, float right, float bottom) const;

    int m_width = 0;
    int m_height = 0;
    Side m_old;
    Side m_new;
    std::vector<Box> m_boxes;
    std::vector<int> m_trace; // the edit script's frontier after each step
    std::vector<platform::PixelRect> m_parts;
};

} // namespace ZOR::detail
