/*
 * Turns the differences between two draw lists into a few pixel rectangles. Find drives it: Read
 * flattens each list into a Side, equal primitives are marked as matched from both ends and then
 * in the middle, and each one left over goes through Bound and Grow into AddPart, which keeps the
 * boxes few and apart. Primitives hold pointers to vertices and states, not copies, so both lists
 * must stay unchanged while Find runs. DrawTouches answers later from the bounds that Find
 * gathered for the next frame's draws.
 */
#include "FrameDamage.h"

#include "presentation/RenderMath.h"

#include <algorithm>
#include <cmath>

namespace ZOR::detail
{

namespace
{

// Pixels added around a primitive's projected corners: a pixel is filled when
// its centre lies inside (one pixel at most beyond a corner), a line of width
// one and a point of size one reach half a pixel further, an anti-aliased
// line a pixel; one more for the rasteriser's snapping of the corners.
constexpr int kMargin = 2;
// Parts closer than this are drawn as one: each part costs a pass of its own.
constexpr int kJoinGap = 16;
// Damage over more than this share of the screen is drawn as a whole frame.
constexpr double kMostOfTheScreen = 0.6;

// Multiplying carries a difference only towards the higher bits; the shift folds those back into
// the lower ones, so that later words mix with all of them.
std::uint64_t Mix(std::uint64_t hash, std::uint32_t word)
{
    hash ^= word;
    hash *= 0x100000001B3ull;
    return hash ^ (hash >> 29);
}

// Takes a running hash, so that calls can be chained: a primitive's hash goes on from that of its
// state block.
std::uint64_t HashWords(std::uint64_t hash, const std::uint32_t* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        hash = Mix(hash, words[i]);
    }
    return hash;
}

constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;

// The smallest rectangle around the points added to it.
struct PointBounds
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool empty = true;

    void Add(float x, float y)
    {
        // The first point sets all four sides. Without the flag the zeros they start from would
        // stretch every box to the screen's top left corner.
        left = empty ? x : std::min(left, x);
        right = empty ? x : std::max(right, x);
        top = empty ? y : std::min(top, y);
        bottom = empty ? y : std::max(bottom, y);
        empty = false;
    }
};

} // namespace

// Fills side from the list, or answers false when the list cannot be compared. A list without a
// clear, an empty one included, is refused by the final test of clearOk. The draw bounds are
// gathered on request, as they are needed just for the list that will be replayed.
bool FrameDamage::Read(const DrawList& list, Side& side, bool withDrawBounds)
{
    side.blocks.states.clear();
    side.blocks.hashes.clear();
    side.blocks.transforms.clear();
    side.primitives.clear();
    side.drawBounds.clear();
    side.clearOk = false;
    bool drawn = false;
    const auto onClear = [&](std::uint32_t argb, float depth) {
        // Only a clear before every draw leaves each pixel's start alike.
        if (side.clearOk || drawn)
        {
            side.clearOk = false;
            return false;
        }
        side.clearOk = true;
        side.clearColour = argb;
        side.clearDepth = depth;
        return true;
    };
    const auto onDraw = [&](const ListedDraw& draw) {
        drawn = true;
        if (!side.clearOk || draw.states == nullptr)
        {
            return false;
        }
        Blocks& blocks = side.blocks;
        // Draws in a row that point to the same states share one block, so the hash and the matrix
        // product are worked out once for them. This compares addresses: equal states stored twice
        // make two blocks, which Same still finds equal by content.
        if (blocks.states.empty() || blocks.states.back() != draw.states)
        {
            blocks.states.push_back(draw.states);
            blocks.hashes.push_back(HashWords(kHashStart, draw.states, kDeviceStateWords));
            const platform::Matrix4 world = StateMatrix(draw.states, DeviceState::World);
            const platform::Matrix4 view = StateMatrix(draw.states, DeviceState::View);
            const platform::Matrix4 projection = StateMatrix(draw.states, DeviceState::Projection);
            blocks.transforms.push_back(math::Multiply(math::Multiply(world, view), projection));
        }
        const auto block = static_cast<std::uint32_t>(blocks.states.size() - 1);
        const int corners = VerticesPer(draw.type);
        if (draw.indices != nullptr)
        {
            const int count = draw.primitiveCount * corners;
            for (int i = 0; i < count; ++i)
            {
                // Checked before any corner is looked up, since an index past the vertices would
                // make the loop below read outside them.
                if (draw.indices[i] >= draw.vertexCount)
                {
                    return false;
                }
            }
        }
        for (int p = 0; p < draw.primitiveCount; ++p)
        {
            Primitive primitive;
            primitive.block = block;
            primitive.type = static_cast<std::uint32_t>(draw.type);
            // The hash covers states, type and corners in their order. The same triangle begun at
            // another corner therefore counts as changed, which costs some redrawing but never a
            // wrong picture.
            std::uint64_t hash = Mix(blocks.hashes[block], primitive.type);
            for (int c = 0; c < corners; ++c)
            {
                primitive.corners[c] = draw.Corner(p, c);
                hash = HashWords(hash, primitive.corners[c], kVertexWords);
            }
            primitive.hash = hash;
            side.primitives.push_back(primitive);
        }
        if (withDrawBounds)
        {
            PointBounds bounds;
            bool bounded = true;
            // Goes over all vertices, even those no index names, so the box may be too large but
            // not too small. One vertex that cannot be projected gives the draw the whole back
            // buffer, and it is then replayed for every part.
            for (int v = 0; v < draw.vertexCount && bounded; ++v)
            {
                float x = 0;
                float y = 0;
                bounded = Project(blocks.transforms[block], draw.vertices + static_cast<std::size_t>(v) * kVertexWords,
                                  x, y);
                bounds.Add(x, y);
            }
            // One entry for each draw, in list order: DrawTouches finds a draw by its position
            // here.
            side.drawBounds.push_back(bounded ? Grow(bounds.left, bounds.top, bounds.right, bounds.bottom)
                                              : Box{0, 0, m_width, m_height});
        }
        return true;
    };
    return ForEachEntry(list, onClear, onDraw) && side.clearOk;
}

// The first argument must come from m_old and the second from m_new, because their block numbers
// are looked up there. Unequal hashes settle most cases quickly; equal ones may be a collision, so
// the words themselves decide. The comparison is of bits: 0.0 and -0.0 differ.
bool FrameDamage::Same(const Primitive& a, const Primitive& b) const
{
    if (a.hash != b.hash || a.type != b.type)
    {
        return false;
    }
    const std::uint32_t* statesA = m_old.blocks.states[a.block];
    const std::uint32_t* statesB = m_new.blocks.states[b.block];
    if (std::memcmp(statesA, statesB, kDeviceStateWords * sizeof(std::uint32_t)) != 0)
    {
        return false;
    }
    const int corners = VerticesPer(static_cast<platform::Primitive>(a.type));
    for (int c = 0; c < corners; ++c)
    {
        if (std::memcmp(a.corners[c], b.corners[c], kVertexWords * sizeof(std::uint32_t)) != 0)
        {
            return false;
        }
    }
    return true;
}

bool FrameDamage::MatchMiddle(std::size_t from, std::size_t oldEnd, std::size_t newEnd)
{
    // The greedy shortest edit script over old[from, oldEnd) and
    // new[from, newEnd): after d edits, v[k] is the furthest old index reached
    // on diagonal k (old index - new index); the frontier before each step is
    // kept to walk the script back.
    const int n = static_cast<int>(oldEnd - from);
    const int m = static_cast<int>(newEnd - from);
    // With one side empty, everything on the other is an edit and stays unmatched: 40 new
    // primitives against none pass, 300 exceed kMaxEdits and ask for the whole frame.
    if (n == 0 || m == 0)
    {
        return n + m <= kMaxEdits;
    }
    Primitive* a = m_old.primitives.data() + from;
    Primitive* b = m_new.primitives.data() + from;
    const int most = std::min(n + m, kMaxEdits);
    // Diagonals run from -most to most, and centre shifts them to indices from zero up. With most
    // = 2 the width is 7 and the centre 3, so diagonal -2 lies at index 1.
    const int width = 2 * most + 3;
    const int centre = most + 1;
    m_trace.assign(static_cast<std::size_t>(width), 0);
    std::vector<int> v(static_cast<std::size_t>(width), 0);
    int edits = -1;
    for (int d = 0; d <= most && edits < 0; ++d)
    {
        // Row d holds the frontier as it was before step d. Growing by a row each step keeps the
        // trace short when few edits are needed.
        m_trace.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(d + 1));
        std::copy(v.begin(), v.end(), m_trace.end() - width);
        // Each edit moves to a neighbouring diagonal, so after d edits only every second one can
        // be reached.
        for (int k = -d; k <= d; k += 2)
        {
            // Going down takes a new primitive and keeps the old index; the other way drops an old
            // one. The outermost diagonals have one neighbour to come from, the rest take the one
            // that got further. For old A B and new B C: step 1 drops A and runs over B to old
            // index 2 on diagonal 1, and step 2 goes down from there to take C, which ends the
            // search with two edits.
            const bool down = k == -d || (k != d && v[centre + k - 1] < v[centre + k + 1]);
            int x = down ? v[centre + k + 1] : v[centre + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && Same(a[x], b[y]))
            {
                ++x;
                ++y;
            }
            v[centre + k] = x;
            if (x >= n && y >= m)
            {
                edits = d;
                break;
            }
        }
    }
    // More edits than the limit: matching further would cost more than it is worth.
    if (edits < 0)
    {
        return false;
    }
    int x = n;
    int y = m;
    for (int d = edits; d >= 0; --d)
    {
        const int* before = m_trace.data() + static_cast<std::ptrdiff_t>(width) * d;
        const int k = x - y;
        int startX = 0;
        int startY = 0;
        if (d > 0)
        {
            // Must be the same choice as in the search, made on the same frontier, or the walk
            // would leave the path that was found.
            const bool down = k == -d || (k != d && before[centre + k - 1] < before[centre + k + 1]);
            const int previous = down ? k + 1 : k - 1;
            const int previousX = before[centre + previous];
            // The edit itself: a new primitive (down) or an old one dropped.
            startX = down ? previousX : previousX + 1;
            startY = startX - k;
            // What lies between the edit and the end of the step is the run of equal pairs. In the
            // example above only B is marked; A and C stay unmatched and become damage.
            while (x > startX && y > startY)
            {
                a[--x].matched = true;
                b[--y].matched = true;
            }
            x = previousX;
            y = previousX - previous;
        }
        else
        {
            // Before the first edit the path lies on diagonal 0, where both indices are equal.
            while (x > 0 && y > 0)
            {
                a[--x].matched = true;
                b[--y].matched = true;
            }
        }
    }
    return true;
}

bool FrameDamage::Project(const platform::Matrix4& transform, const std::uint32_t* vertex, float& x, float& y) const
{
    float position[3];
    std::memcpy(position, vertex, sizeof position);
    float clip[4];
    math::TransformPoint(transform, position[0], position[1], position[2], clip);
    // A corner on or behind the eye's plane projects nowhere near its place.
    if (!(clip[3] > 1e-6f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]) || !std::isfinite(clip[3]))
    {
        return false;
    }
    // Clip space runs from -1 to 1 with y upwards, pixels run downwards. On 800 x 600, x/w = 0.5
    // and y/w = 0.5 give pixel (600, 150). The result is tested again because the division can
    // overflow.
    x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(m_width);
    y = (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(m_height);
    return std::isfinite(x) && std::isfinite(y);
}

FrameDamage::Box FrameDamage::Grow(float left, float top, float right, float bottom) const
{
    const auto clamp = [](float value, int most) {
        // Clamped while still a float, since converting a value outside the range of int is
        // undefined.
        return static_cast<int>(std::clamp(value, -1.0f * kMargin, static_cast<float>(most + kMargin)));
    };
    Box box;
    // Corners from 10.3 to 20.6 give 8 to 23. The clamp's limits make a box beyond the screen come
    // out empty: at width 800, a left of 900 becomes 802 - 2 = 800 and the right is cut to 800
    // too, so AddPart drops it.
    box.left = std::max(clamp(std::floor(left), m_width) - kMargin, 0);
    box.top = std::max(clamp(std::floor(top), m_height) - kMargin, 0);
    box.right = std::min(clamp(std::ceil(right), m_width) + kMargin, m_width);
    box.bottom = std::min(clamp(std::ceil(bottom), m_height) + kMargin, m_height);
    return box;
}

// The side must be the one the primitive was read into, as its block picks the transform there. A
// single corner without a projection makes the answer false, and Find then gives up on parts.
bool FrameDamage::Bound(const Side& side, const Primitive& primitive, Box& box) const
{
    const platform::Matrix4& transform = side.blocks.transforms[primitive.block];
    const int corners = VerticesPer(static_cast<platform::Primitive>(primitive.type));
    PointBounds bounds;
    for (int c = 0; c < corners; ++c)
    {
        float x = 0;
        float y = 0;
        if (!Project(transform, primitive.corners[c], x, y))
        {
            return false;
        }
        bounds.Add(x, y);
    }
    box = Grow(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return true;
}

namespace
{

// Takes edges instead of a box, so callers can pass the intersection of two boxes: the larger left
// and top, the smaller right and bottom.
bool Empty(int left, int top, int right, int bottom)
{
    return right <= left || bottom <= top;
}

} // namespace

// Keeps m_boxes free of overlaps and at most kMaxParts long. Two boxes are joined when they are
// less than kJoinGap apart on both axes: a right edge at 100 joins a left edge at 115, but not one
// at 116.
void FrameDamage::AddPart(Box box)
{
    if (Empty(box.left, box.top, box.right, box.bottom))
    {
        return;
    }
    const auto join = [](const Box& a, const Box& b) {
        return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
    };
    const auto area = [](const Box& b) {
        return static_cast<long long>(b.right - b.left) * static_cast<long long>(b.bottom - b.top);
    };
    // Takes in every part that overlaps or nearly touches the box.
    const auto absorb = [&](Box& grown) {
        for (std::size_t i = 0; i < m_boxes.size();)
        {
            const Box& other = m_boxes[i];
            if (!Empty(std::max(grown.left, other.left) - kJoinGap, std::max(grown.top, other.top) - kJoinGap,
                       std::min(grown.right, other.right), std::min(grown.bottom, other.bottom)))
            {
                // Joined before the erase, because other refers to the element that is about to
                // go.
                grown = join(grown, other);
                m_boxes.erase(m_boxes.begin() + static_cast<std::ptrdiff_t>(i));
                // The grown box may now reach boxes that were passed over before, so the search
                // starts again.
                i = 0;
                continue;
            }
            ++i;
        }
    };
    absorb(box);
    m_boxes.push_back(box);
    while (m_boxes.size() > kMaxParts)
    {
        // Joins the two parts whose joint box adds the least area.
        std::size_t first = 0;
        std::size_t second = 1;
        long long best = -1;
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
        {
            for (std::size_t j = i + 1; j < m_boxes.size(); ++j)
            {
                const long long added = area(join(m_boxes[i], m_boxes[j])) - area(m_boxes[i]) - area(m_boxes[j]);
                // Parts do not overlap, so the added area cannot be negative and -1 can mean that
                // no pair was tried yet.
                if (best < 0 || added < best)
                {
                    best = added;
                    first = i;
                    second = j;
                }
            }
        }
        Box joint = join(m_boxes[first], m_boxes[second]);
        // second is the larger index; erasing it first leaves first pointing at the right box.
        m_boxes.erase(m_boxes.begin() + static_cast<std::ptrdiff_t>(second));
        m_boxes.erase(m_boxes.begin() + static_cast<std::ptrdiff_t>(first));
        // The joint box may cover or come near other parts. Two boxes leave and one returns, so
        // each round shortens the list and the loop ends.
        absorb(joint);
        m_boxes.push_back(joint);
    }
}

bool FrameDamage::Find(const DrawList& shown, const DrawList& next, int width, int height)
{
    m_width = width;
    m_height = height;
    m_parts.clear();
    m_boxes.clear();
    // Depths are compared by their bits, and the shown list needs no draw bounds because it is not
    // replayed.
    if (width <= 0 || height <= 0 || !Read(shown, m_old, false) || !Read(next, m_new, true) ||
        m_old.clearColour != m_new.clearColour ||
        std::memcmp(&m_old.clearDepth, &m_new.clearDepth, sizeof m_old.clearDepth) != 0)
    {
        return false;
    }
    std::vector<Primitive>& a = m_old.primitives;
    std::vector<Primitive>& b = m_new.primitives;
    // The common start and end are matched as they are.
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && Same(a[start], b[start]))
    {
        a[start].matched = true;
        b[start].matched = true;
        ++start;
    }
    std::size_t end = 0;
    // The limits leave out what the start already took, so no primitive is matched twice. Old A A
    // against new A A A: the start takes two, the end none, and one new primitive remains for the
    // middle.
    while (end < a.size() - start && end < b.size() - start && Same(a[a.size() - 1 - end], b[b.size() - 1 - end]))
    {
        a[a.size() - 1 - end].matched = true;
        b[b.size() - 1 - end].matched = true;
        ++end;
    }
    if (!MatchMiddle(start, a.size() - end, b.size() - end))
    {
        return false;
    }
    // Both sides count: a dropped primitive uncovers what was behind it, and one that moved
    // damages its old place as well as its new one.
    for (const Side* side : {&m_old, &m_new})
    {
        for (const Primitive& primitive : side->primitives)
        {
            Box box;
            if (primitive.matched)
            {
                continue;
            }
            if (!Bound(*side, primitive, box))
            {
                return false;
            }
            AddPart(box);
        }
    }
    long long damaged = 0;
    for (const Box& box : m_boxes)
    {
        // A plain sum is exact because the parts do not overlap.
        damaged += static_cast<long long>(box.right - box.left) * static_cast<long long>(box.bottom - box.top);
        m_parts.push_back(platform::PixelRect{box.left, box.top, box.right - box.left, box.bottom - box.top});
    }
    // At 800 x 600 up to 288000 damaged pixels are still drawn in parts. No damage at all also
    // answers true, with an empty list. When this fails, m_parts is already filled, so Parts means
    // nothing after a false.
    return static_cast<double>(damaged) <= kMostOfTheScreen * static_cast<double>(width) * static_cast<double>(height);
}

bool FrameDamage::DrawTouches(std::size_t draw, const platform::PixelRect& part) const
{
    // A draw without known bounds is taken to touch the part: drawing too much is harmless,
    // leaving one out is not.
    if (draw >= m_new.drawBounds.size())
    {
        return true;
    }
    const Box& box = m_new.drawBounds[draw];
    return !Empty(std::max(box.left, part.x), std::max(box.top, part.y), std::min(box.right, part.x + part.width),
                  std::min(box.bottom, part.y + part.height));
}

} // namespace ZOR::detail
