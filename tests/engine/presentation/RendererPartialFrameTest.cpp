// On a device that keeps its back buffer, a frame that differs from the one
// on screen is drawn and presented only where it can differ: each part under
// a scissor, cleared, with every draw that reaches into it, in order. What
// cannot be bounded, or covers most of the screen, is drawn whole.

#include "engine/presentation/RendererTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

using platform::PixelRect;

// The tests draw pairs of scenes through the renderer into a recording device and check the calls
// it made. The fixture turns quads into primitives and can force a whole frame for comparison. One
// test compares rectangles and draw lists part by part, and another replays the calls on a
// software canvas and compares pixels. The rest pin down when the renderer must fall back to a
// whole frame. The renderer compares each frame with the previous one, so the order of the draws,
// and where the recorded calls are cleared, matters in every test.
constexpr std::uint32_t kSprite = RenderState::kSprite;

// One quad of a scene, in logical units (one pixel each on the 1024 x 768
// window).
struct Quad
{
    // Scenes fill this in by position, as in Quad{420, 210, 30, 40, 1, kSprite, 0x80FFFFFFu}, so
    // the order of the fields is part of how the tests read. Positions may be fractional.
    float x = 0;
    float y = 0;
    float w = 30;
    float h = 40;
    int texture = 0; // 0 or 1: which of the fixture's textures
    std::uint32_t state = kSprite;
    std::uint32_t colour = 0xFFFFFFFFu;
    // Given to all four corners by the fixture's Draw; the tests set it only to put a quad behind
    // the eye.
    float z = 0;
};

using Scene = std::vector<Quad>;

PixelRect RectOf(const Quad& q)
{
    // The casts cut fractions off, so a card at x 400.25 still gives 400. Checks that use this for
    // moved cards must allow for the lost fraction.
    return PixelRect{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.w), static_cast<int>(q.h)};
}

bool Inside(const PixelRect& inner, const PixelRect& outer)
{
    // Shared edges count as inside, so a rectangle is inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const PixelRect& a, const PixelRect& b)
{
    // Right and bottom edges are exclusive: spans 0 to 10 and 10 to 20 only touch, as 10 < 10 is
    // false. A rectangle of zero or negative size overlaps nothing.
    return std::max(a.x, b.x) < std::min(a.x + a.width, b.x + b.width) &&
           std::max(a.y, b.y) < std::min(a.y + a.height, b.y + b.height);
}

PixelRect Grown(const PixelRect& r, int by)
{
    // The origin moves back by the margin and the size grows by twice that, so each side gains the
    // same: {400, 200, 30, 40} grown by 4 is {396, 196, 38, 48}.
    return PixelRect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The pixel bounds of a recorded draw's vertices.
PixelRect BoundsOf(const RecordingGraphicsDevice::Call& draw)
{
    // The limits start inside out, so the first vertex replaces all four. A draw without vertices
    // keeps them and gets a width of -2e9, which still fits an int and overlaps no part.
    float left = 1e9f;
    float top = 1e9f;
    float right = -1e9f;
    float bottom = -1e9f;
    for (const auto& v : draw.vertices)
    {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    // Fractions are lost here too: a card from 400.25 to 430.25 comes out as 400 to 430. That is
    // why the caller grows the result by one pixel before testing it against a part.
    return PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
}

// What the recorded calls would show: a back buffer filled by the clears and
// triangle draws (a pixel is covered when its centre is; vertex colour times a
// colour of the bound texture's own, blended over or added by its alpha when
// blending is on), cut to the scissor, and the screen, which takes the whole
// back buffer at a present and only the parts at a partial one. Kept from
// frame to frame, as a device that keeps its back buffer keeps it.
class Canvas
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Plays the calls recorded since the last call.
    void Play(const RecordingGraphicsDevice& device)
    {
        // The position in the device's call list is kept between plays, so the list must not be
        // cleared while a canvas follows it: the index would then point past the new calls and
        // skip them. Blending, texture and scissor also carry over, so every call has to be seen
        // once and in order.
        for (; m_played < device.calls.size(); ++m_played)
        {
            Apply(device.calls[m_played]);
        }
    }

    const std::vector<std::uint32_t>& Screen() const { return m_screen; }

private:
    using Call = RecordingGraphicsDevice::Call;

    void Apply(const Call& call)
    {
        switch (call.kind)
        {
        case CallKind::SetScissor:
            // An empty list of rectangles lifts the scissor, which here means the full window.
            m_scissor = call.rects.empty() ? PixelRect{0, 0, kWidth, kHeight} : call.rects[0];
            break;
        case CallKind::Reset:
            m_scissor = PixelRect{0, 0, kWidth, kHeight};
            break;
        case CallKind::Clear:
            // The clear obeys the scissor. Clearing one part must leave the rest of the kept back
            // buffer alone, or the pixels outside the part would be lost.
            Fill(m_scissor, [&call](std::uint32_t) { return call.value; });
            break;
        case CallKind::SetBlending:
            m_blending = call.flag;
            break;
        case CallKind::SetBlendDestination:
            m_adding = call.value == static_cast<std::uint32_t>(platform::BlendDestination::One);
            break;
        case CallKind::BindTexture:
            m_texture = call.value;
            break;
        case CallKind::DrawIndexed:
            // The indices count within this call's own vertices. A leftover of one or two indices
            // at the end makes no triangle.
            for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3)
            {
                Triangle(call.vertices[call.indices[i]], call.vertices[call.indices[i + 1]],
                         call.vertices[call.indices[i + 2]]);
            }
            break;
        case CallKind::Present:
            // The back buffer keeps its contents after the copy; a later partial frame builds on
            // them.
            m_screen = m_back;
            break;
        case CallKind::PresentParts:
            // Nothing is clamped here, so each part must already lie within the window, even when
            // a card hangs over its edge. An x of 1024 in row 0 would land on the first pixel of
            // row 1.
            for (const PixelRect& part : call.rects)
            {
                for (int y = part.y; y < part.y + part.height; ++y)
                {
                    for (int x = part.x; x < part.x + part.width; ++x)
                    {
                        m_screen[At(x, y)] = m_back[At(x, y)];
                    }
                }
            }
            break;
        default:
            break;
        }
    }

    static std::size_t At(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

    template <typename Colour>
    void Fill(const PixelRect& rect, Colour&& colour)
    {
        for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, kHeight); ++y)
        {
            for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, kWidth); ++x)
            {
                m_back[At(x, y)] = colour(m_back[At(x, y)]);
            }
        }
    }

    static std::uint32_t Channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

    void Triangle(const RecordingGraphicsDevice::Vertex& a, const RecordingGraphicsDevice::Vertex& b,
                  const RecordingGraphicsDevice::Vertex& c)
    {
        // The sign tells on which side of the line from p to q the point lies; zero is on the
        // line.
        const auto edge = [](const auto& p, const auto& q, float x, float y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        // Each texture gets its own opaque colour, so that a wrong binding shows in the pixels:
        // value 0 gives 0xFF204080, value 1 gives 0xFF7A7C97. The alpha is forced to 0xFF, so the
        // result's alpha is the vertex colour's own.
        const std::uint32_t tint = 0xFF000000u | (m_texture * 0x5A3C17u + 0x204080u);
        std::uint32_t source = 0;
        for (int shift : {24, 16, 8, 0})
        {
            source |= (Channel(a.colour, shift) * Channel(tint, shift) / 255u) << shift;
        }
        const std::uint32_t alpha = Channel(source, 24);
        for (int y = std::max(m_scissor.y, 0); y < std::min(m_scissor.y + m_scissor.height, kHeight); ++y)
        {
            for (int x = std::max(m_scissor.x, 0); x < std::min(m_scissor.x + m_scissor.width, kWidth); ++x)
            {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float e0 = edge(a, b, px, py);
                const float e1 = edge(b, c, px, py);
                const float e2 = edge(c, a, px, py);
                // Three signs alike mean inside, whichever way round the corners run. A centre
                // exactly on the diagonal of a quad belongs to both its triangles and is blended
                // twice, in a partial frame and a whole one alike.
                if (!((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)))
                {
                    continue;
                }
                std::uint32_t& pixel = m_back[At(x, y)];
                if (!m_blending)
                {
                    pixel = source;
                    continue;
                }
                std::uint32_t out = 0xFF000000u;
                for (int shift : {16, 8, 0})
                {
                    // With alpha 128, a source channel of 255 gives s = 128. Over a pixel channel
                    // of 100, blending gives 128 + 100 * 127 / 255 = 177, and adding gives 228.
                    // Only adding can pass 255, hence its limit.
                    const std::uint32_t s = Channel(source, shift) * alpha / 255u;
                    const std::uint32_t d = Channel(pixel, shift);
                    out |= (m_adding ? std::min(d + s, 255u) : s + d * (255u - alpha) / 255u) << shift;
                }
                pixel = out;
            }
        }
    }

    std::vector<std::uint32_t> m_back = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0u);
    // Copied from m_back, which must therefore be declared first: members are initialised in the
    // order of their declaration.
    std::vector<std::uint32_t> m_screen = m_back;
    PixelRect m_scissor{0, 0, kWidth, kHeight};
    bool m_blending = false;
    bool m_adding = false;
    std::uint32_t m_texture = 0;
    std::size_t m_played = 0;
};

// Gives the tests a device that keeps its back buffer, two distinct textures, and a way to draw a
// scene as one complete frame.
class PartialFrames : public RendererFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the lines after it already use the device and the
        // renderer.
        RendererFixture::SetUp();
        device->keepsBackBuffer = true;
        textures[0] = renderer->CreateTexture(8, 8);
        textures[1] = renderer->CreateTexture(8, 8);
        ASSERT_NE(textures[0], nullptr);
        ASSERT_NE(textures[1], nullptr);
    }

    void Draw(const Scene& scene)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(renderer->BeginFrame(), 1);
        for (const Quad& q : scene)
        {
            auto quad = MakeQuad(q.x, q.y, q.w, q.h, q.colour);
            for (auto& v : quad)
            {
                v.z = q.z;
            }
            renderer->AddPrimitive(quad.data(), textures[q.texture], &q.state, 4, kQuadIndices, 6);
        }
        // Zero is expected even when the device is set to fail its present, so a test sees such a
        // failure in the recorded calls and not in this result.
        ASSERT_EQ(renderer->EndFrame(), 0);
    }

    // The calls of drawing `scene` whole, straight after `before`.
    std::vector<RecordingGraphicsDevice::Call> WholeFrame(const Scene& before, const Scene& scene)
    {
        // Drawing `before` first puts the renderer in the same position as the partial run it is
        // compared with. The calls are then cleared, so that only the forced whole frame is
        // recorded.
        Draw(before);
        device->calls.clear();
        renderer->RedrawNextFrame();
        Draw(scene);
        // Returned as a copy, since the caller clears the device's list before its own run.
        return device->calls;
    }

    ZS_TEXTURE* textures[2] = {};
};

// A row of cards with gaps, as a board shows them: one batch.
Scene Row()
{
    Scene row;
    for (int i = 0; i < 8; ++i)
    {
        // The cards start at x 100, 200 and so on to 800. Each is 30 wide, which leaves gaps of
        // 70, so row[3] covers 400 to 430.
        row.push_back(Quad{100.0f + 100.0f * static_cast<float>(i), 200});
    }
    return row;
}

TEST_F(PartialFrames, OnlyThePartsWhereTheFramesDifferAreDrawnAgain)
{
    struct Case
    {
        const char* name;
        Scene before;
        Scene after;
        std::vector<Quad> changed; // old and new places of what changed
        std::vector<Quad> differs = {}; // pixels that differ, when not all of changed
    };
    const Scene row = Row();
    const auto with = [&row](std::function<void(Scene&)> change) {
        Scene scene = row;
        change(scene);
        return scene;
    };
    Scene overlapping = row;
    // These become entries 8 and 9, after the row's eight cards. They share x 430 to 450 and y 220
    // to 250, and only that area, {430, 220, 20, 30}, looks different when their order is swapped.
    overlapping.push_back(Quad{420, 210, 30, 40, 1});
    overlapping.push_back(Quad{430, 220, 30, 40, 0, kSprite, 0xFFFF0000u});
    Scene swapped = overlapping;
    std::swap(swapped[8], swapped[9]);
    const Quad cursor{5, 5, 32, 32, 1};
    const Case cases[] = {
        {"a card moved a few pixels", row, with([](Scene& s) { s[3].x += 5; }), {row[3], {405, 200}}},
        {"a card moved by a fraction of a pixel", row, with([](Scene& s) { s[3].x += 0.25f; }), {row[3]}},
        {"a card tinted", row, with([](Scene& s) { s[5].colour = 0x80FFFFFFu; }), {row[5]}},
        {"a card of another picture", row, with([](Scene& s) { s[2].texture = 1; }), {row[2]}},
        {"a card drawn additively", row, with([](Scene& s) { s[6].state |= RenderState::kAdditive; }), {row[6]}},
        {"a card taken from the middle", row, with([](Scene& s) { s.erase(s.begin() + 4); }), {row[4]}},
        {"a card laid on top", row, with([](Scene& s) { s.push_back(Quad{500, 400}); }), {{500, 400}}},
        {"two overlapping cards drawn in the other order", overlapping, swapped, {overlapping[8], overlapping[9]},
         {{430, 220, 20, 30}}},
        {"the cursor and a card far apart", row, with([&cursor](Scene& s) {
             s[7].y += 3;
             s.push_back(cursor);
         }),
         {row[7], {800, 203}, cursor}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto whole = WholeFrame(c.before, c.after);
        // The whole frame has left `after` on the screen, so `before` is drawn again to give the
        // partial frame something to differ from.
        Draw(c.before);
        device->calls.clear();
        Draw(c.after);

        const auto presents = device->CallsOf(CallKind::PresentParts);
        ASSERT_EQ(presents.size(), 1u);
        EXPECT_EQ(device->CountOf(CallKind::Present), 0u);
        const std::vector<PixelRect>& parts = presents[0]->rects;
        ASSERT_FALSE(parts.empty());

        // Every changed pixel is in a part; the parts stay near the changes.
        long long partArea = 0;
        long long changedArea = 0;
        for (const PixelRect& part : parts)
        {
            partArea += static_cast<long long>(part.width) * part.height;
            const bool nearAChange = std::any_of(c.changed.begin(), c.changed.end(), [&part](const Quad& q) {
                // The margin of 4 lets a part be a little larger than the change, and also covers
                // a new place that differs from the listed one by a fraction of a pixel.
                return Overlap(part, Grown(RectOf(q), 4));
            });
            EXPECT_TRUE(nearAChange) << part.x << "," << part.y << " " << part.width << "x" << part.height;
        }
        for (const Quad& q : c.changed)
        {
            // The allowance is each changed place grown by 4 on every side, 38 * 48 = 1824 for a
            // card. For the cursor and the far card that makes 5248 in all, while a single box
            // around both would take 825 * 238 = 196350 and fail.
            changedArea += static_cast<long long>(q.w + 8) * static_cast<long long>(q.h + 8);
        }
        for (const Quad& q : c.differs.empty() ? c.changed : c.differs)
        {
            const PixelRect changed = RectOf(q);
            for (int y = changed.y; y < changed.y + changed.height; ++y)
            {
                for (int x = changed.x; x < changed.x + changed.width; ++x)
                {
                    const PixelRect pixel{x, y, 1, 1};
                    ASSERT_TRUE(std::any_of(parts.begin(), parts.end(),
                                            [&pixel](const PixelRect& part) { return Inside(pixel, part); }))
                        << "pixel " << x << "," << y << " was not drawn again";
                }
            }
        }
        EXPECT_LE(partArea, changedArea) << "apart changes are drawn apart";

        // Each part: the scissor, the clear, then every draw of the whole
        // frame that reaches into it, in the whole frame's order.
        std::vector<std::vector<const RecordingGraphicsDevice::Call*>> replayed;
        std::vector<PixelRect> scissors;
        std::size_t clears = 0;
        // Each set scissor opens a new list and the draws after it belong to that part. Draws
        // before the first scissor are not collected.
        for (const auto& call : device->calls)
        {
            if (call.kind == CallKind::SetScissor && !call.rects.empty())
            {
                scissors.push_back(call.rects[0]);
                replayed.emplace_back();
            }
            else if (call.kind == CallKind::Clear)
            {
                ++clears;
            }
            else if (call.kind == CallKind::DrawIndexed && !replayed.empty())
            {
                replayed.back().push_back(&call);
            }
        }
        EXPECT_EQ(scissors, parts);
        EXPECT_EQ(clears, parts.size());
        const auto lastScissor = device->CallsOf(CallKind::SetScissor);
        ASSERT_FALSE(lastScissor.empty());
        EXPECT_TRUE(lastScissor.back()->rects.empty()) << "the scissor is lifted after the parts";
        for (std::size_t p = 0; p < parts.size() && p < replayed.size(); ++p)
        {
            std::size_t at = 0;
            for (const auto& call : whole)
            {
                if (call.kind != CallKind::DrawIndexed || !Overlap(Grown(BoundsOf(call), 1), parts[p]))
                {
                    continue;
                }
                // A part may replay more than it strictly needs, so draws with another vertex
                // count are passed over. The position only moves forward, so a draw replayed out
                // of order is not found and the assertion below fails.
                while (at < replayed[p].size() && replayed[p][at]->vertices.size() != call.vertices.size())
                {
                    ++at;
                }
                ASSERT_LT(at, replayed[p].size()) << "a draw reaching into part " << p << " was left out";
                EXPECT_FLOAT_EQ(replayed[p][at]->vertices[0].x, call.vertices[0].x);
                ++at;
            }
        }
    }
}

TEST_F(PartialFrames, WhatTheScreenShowsAfterEachPartialFrameIsWhatTheWholeFrameShows)
{
    // A board with overlapping, see-through and added cards, and the cursor,
    // through a run of changes as play makes them; after each the screen
    // equals the same scene drawn whole.
    Scene scene = Row();
    scene.push_back(Quad{420, 210, 30, 40, 1, kSprite, 0x80FFFFFFu});
    scene.push_back(Quad{430, 220, 30, 40, 0, kSprite | RenderState::kAdditive, 0xC0FF8040u});
    scene.push_back(Quad{5, 5, 32, 32, 1}); // the cursor, drawn last
    // The changes add up, and the indices follow the scene as it stands by then. After the swap,
    // s[9] is the see-through card; the erase and the insert cancel out in number, so it is also
    // the card that ends up partly off the screen.
    const std::function<void(Scene&)> changes[] = {
        [](Scene& s) { s[3].x += 5; },
        [](Scene& s) { s[3].x += 0.4f; s[3].y -= 0.7f; },
        [](Scene& s) { s[9].x -= 12.5f; }, // the added card across the see-through one
        [](Scene& s) { std::swap(s[8], s[9]); },
        [](Scene& s) { s.back().x = 431.25f; s.back().y = 233.5f; }, // the cursor over both
        [](Scene& s) { s[5].colour = 0x40FFFFFFu; },
        [](Scene& s) { s.erase(s.begin() + 2); },
        [](Scene& s) { s.insert(s.begin() + 4, Quad{150, 230, 60, 80, 1, kSprite, 0xA0FFFFFFu}); },
        [](Scene& s) { s[0].texture = 1; s.back().x = 900; s.back().y = 700; },
        [](Scene& s) { s[9].x = 1010; s[9].y = 750; }, // partly off the screen
    };
    Canvas canvas;
    Draw(scene);
    // Forces a whole frame, so that the canvas starts from a complete picture.
    renderer->RedrawNextFrame();
    Draw(scene);
    canvas.Play(*device);
    int step = 0;
    for (const auto& change : changes)
    {
        SCOPED_TRACE("change " + std::to_string(step++));
        change(scene);
        // The calls are never cleared here, because the canvas counts its place in them; partial
        // presents are counted against this earlier total instead.
        const std::size_t before = device->CountOf(CallKind::PresentParts);
        Draw(scene);
        ASSERT_EQ(device->CountOf(CallKind::PresentParts), before + 1) << "drawn in parts";
        canvas.Play(*device);
        // A copy is needed: Screen() returns a reference, and the next Play overwrites what it
        // refers to.
        const std::vector<std::uint32_t> inParts = canvas.Screen();
        // The whole frame is both the reference and the base for the next change, so a wrong pixel
        // in one step is not carried into the following ones.
        renderer->RedrawNextFrame();
        Draw(scene);
        canvas.Play(*device);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < inParts.size(); ++i)
        {
            differing += inParts[i] != canvas.Screen()[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(PartialFrames, WhatCannotBeBoundedOrCoversMostOfTheScreenIsDrawnWhole)
{
    struct Case
    {
        const char* name;
        Scene before;
        Scene after;
        std::function<void()> between;
    };
    const Scene row = Row();
    Scene moved = row;
    moved[0].x += 3;
    Scene big = row;
    // 900 x 700 is 630000 of the window's 786432 pixels, about 80 percent.
    big.push_back(Quad{0, 0, 900, 700});
    Scene bigMoved = row;
    bigMoved.push_back(Quad{20, 10, 900, 700});
    Scene behindTheEye = row;
    behindTheEye.push_back(Quad{400, 400, 30, 40, 0, kSprite, 0xFFFFFFFFu, 2000});
    Scene many;
    Scene manyMoved;
    for (int i = 0; i < 200; ++i)
    {
        // Twenty columns and ten rows of small cards, each moved by one pixel. Together the
        // changes touch only about 22000 pixels, under 3 percent of the window, so it is their
        // number and not their area that calls for a whole frame.
        many.push_back(Quad{static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 70, 10, 10});
        manyMoved.push_back(many.back());
        manyMoved.back().x += 1;
    }
    const Case cases[] = {
        {"another clear colour", row, moved, [this] { renderer->SetClearColor(0xFF102030u); }},
        {"most of the screen moved", big, bigMoved, {}},
        {"a corner behind the eye", row, behindTheEye, {}},
        {"more changes than are worth matching", many, manyMoved, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set anew for each case, as the first one leaves another clear colour behind.
        renderer->SetClearColor(0xFF444444u);
        device->presentResult = true;
        Draw(c.before);
        renderer->RedrawNextFrame();
        Draw(c.before);
        // Most cases leave this empty, and calling an empty std::function throws.
        if (c.between)
        {
            c.between();
        }
        device->calls.clear();
        Draw(c.after);
        EXPECT_EQ(device->CountOf(CallKind::PresentParts), 0u);
        EXPECT_EQ(device->CountOf(CallKind::SetScissor), 0u);
        EXPECT_EQ(device->CountOf(CallKind::Clear), 1u);
        EXPECT_EQ(device->CountOf(CallKind::Present), 1u);
    }
}

TEST_F(PartialFrames, AFailedPartialPresentLetsTheNextFrameGoThroughWhole)
{
    const Scene row = Row();
    Scene moved = row;
    moved[1].x += 2;
    Draw(row);
    // The parts are still sent to the device, but it reports that they were not shown. The
    // renderer can then no longer take this frame as the one on screen.
    device->presentResult = false;
    device->calls.clear();
    Draw(moved);
    ASSERT_EQ(device->CountOf(CallKind::PresentParts), 1u);
    device->presentResult = true;
    device->calls.clear();
    // The scene is the same as in the failed frame, so a comparison with that frame would find
    // nothing to draw. It must be drawn and presented whole all the same.
    Draw(moved);
    EXPECT_EQ(device->CountOf(CallKind::Present), 1u) << "the same frame again, whole";
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
    device->calls.clear();
    // One successful whole present is enough to make the next difference partial again.
    Draw(row);
    EXPECT_EQ(device->CountOf(CallKind::PresentParts), 1u) << "and parts again after it";
}

} // namespace
} // namespace ZOR::testing
