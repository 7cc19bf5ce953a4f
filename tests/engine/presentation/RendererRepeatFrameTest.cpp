// A frame whose draw list equals the one on screen is neither drawn nor
// presented; everything that changes the picture, in the list or outside it,
// brings the next frame to the device.

#include "engine/presentation/RendererTestSupport.h"

#include <functional>

namespace ZOR::testing
{
namespace
{

constexpr std::uint32_t kSprite = RenderState::kSprite;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// What one frame draws: a quad of a texture at x, or nothing.
struct Scene
{
    float x = 10;
    ZS_TEXTURE* texture = nullptr;
    std::uint32_t state = kSprite;
    std::uint32_t colour = kWhite;
    bool empty = false;
};

// SetUp leaves base on the screen and the call log empty, so a test counts device calls from zero
// and a further Draw(base) is a repeat until something else has been shown.
class RepeatedFrames : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        texture = renderer->CreateTexture(8, 8);
        other = renderer->CreateTexture(8, 8);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(other, nullptr);
        base.texture = texture;
        Draw(base); // the first frame after start-up always reaches the screen
        device->calls.clear();
    }

    // A fatal assertion here leaves only this helper: the failure is recorded, but the calling
    // test runs on. The tests with a failing clear or present also draw through it, so BeginFrame
    // must answer 1 and EndFrame 0 for those frames too.
    void Draw(const Scene& scene)
    {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        if (!scene.empty)
        {
            const auto quad = MakeQuad(scene.x, 20, 30, 40, scene.colour);
            renderer->AddPrimitive(quad.data(), scene.texture, &scene.state, 4, kQuadIndices, 6);
        }
        ASSERT_EQ(renderer->EndFrame(), 0);
    }

    // Counts from the last device->calls.clear(), not from the start of the test.
    std::size_t Presented() const { return device->CountOf(CallKind::Present); }

    ZS_TEXTURE* texture = nullptr;
    ZS_TEXTURE* other = nullptr;
    Scene base;
};

TEST_F(RepeatedFrames, AFrameLikeTheOneOnScreenIsNeitherDrawnNorPresented)
{
    const std::uint64_t before = renderer->GetPresentedFrames();
    for (int i = 0; i < 3; ++i)
    {
        Draw(base);
    }
    EXPECT_EQ(renderer->GetPresentedFrames(), before);
    // Only the scene brackets reach the device: no clear, no state, no draw.
    std::vector<std::string> expected;
    // Three held frames give six entries, BeginScene and EndScene alternating. Comparing the whole
    // log makes any extra device call fail the test.
    for (int i = 0; i < 3; ++i)
    {
        expected.insert(expected.end(), {"BeginScene", "EndScene"});
    }
    EXPECT_EQ(DescribeAll(*device), expected);
}

TEST_F(RepeatedFrames, AnyChangeOfTheDrawListIsPresentedOnce)
{
    struct Case
    {
        const char* name;
        Scene scene;
    };
    Scene moved = base;
    moved.x = 11;
    Scene retextured = base;
    retextured.texture = other;
    Scene additive = base;
    additive.state = kSprite | RenderState::kAdditive;
    Scene tinted = base;
    tinted.colour = 0xFFFF0000u;
    Scene empty = base;
    empty.empty = true;
    const Case cases[] = {
        {"moved a pixel", moved},   {"another texture", retextured}, {"another state", additive},
        {"another colour", tinted}, {"nothing drawn", empty},
    };
    // Each case needs base on the screen when it starts. SetUp provides that for the first one,
    // and the closing Draw(base) restores it for the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->calls.clear();
        Draw(c.scene);
        EXPECT_EQ(Presented(), 1u);
        EXPECT_EQ(device->CountOf(CallKind::Clear), 1u);
        // An empty list is still a change of picture: it is cleared and presented, with no draw in
        // between.
        EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), c.scene.empty ? 0u : 1u);
        Draw(c.scene);
        EXPECT_EQ(Presented(), 1u) << "the changed frame, once on screen, is held in its turn";
        Draw(base);
        EXPECT_EQ(Presented(), 2u) << "and going back is a change again";
    }
}

TEST_F(RepeatedFrames, AHeldFrameThatDiffersReachesTheDeviceAsItWasDrawn)
{
    // The same scene once straight to the device (a forced frame) and once
    // held and played when it turned out to differ from the one on screen,
    // each after a frame of another texture and state.
    Scene moved = base;
    moved.x = 50;
    Scene elsewhere = base;
    elsewhere.texture = other;
    elsewhere.state = kSprite | RenderState::kAdditive;
    const auto drawAfterOther = [&](bool forced) {
        // Both runs start from this frame, so the device holds the other texture and the additive
        // state and must be switched back. Clearing the log afterwards keeps these calls out of
        // the recording.
        Draw(elsewhere);
        device->calls.clear();
        if (forced)
        {
            renderer->RedrawNextFrame();
        }
        Draw(moved);
        RecordingGraphicsDevice seen;
        // Copied because the second run clears and refills the device's own log.
        seen.calls = device->calls;
        return seen;
    };
    const RecordingGraphicsDevice straight = drawAfterOther(true);
    // The second run may overwrite the device's world matrix, so the forced run's value is saved
    // before it.
    const platform::Matrix4 straightWorld = device->world;
    const RecordingGraphicsDevice played = drawAfterOther(false);

    const auto drawsAndFrame = [](const RecordingGraphicsDevice& seen) {
        std::vector<std::string> out;
        for (const auto& call : seen.calls)
        {
            // Only these kinds must match in number and order. State calls are left out here; two
            // of them are compared further down by their last value alone.
            if (call.kind == CallKind::Clear || call.kind == CallKind::DrawIndexed || call.kind == CallKind::Present)
            {
                out.push_back(Describe(call));
            }
        }
        return out;
    };
    EXPECT_EQ(drawsAndFrame(played), drawsAndFrame(straight));
    const auto straightDraws = straight.CallsOf(CallKind::DrawIndexed);
    const auto playedDraws = played.CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(playedDraws.size(), 1u);
    ASSERT_EQ(straightDraws.size(), 1u);
    EXPECT_EQ(playedDraws[0]->indices, straightDraws[0]->indices);
    ASSERT_EQ(playedDraws[0]->vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(playedDraws[0]->vertices[i].x, straightDraws[0]->vertices[i].x);
        EXPECT_FLOAT_EQ(playedDraws[0]->vertices[i].u, straightDraws[0]->vertices[i].u);
    }
    // The states the draw needs were brought back from the other frame's.
    const auto last = [](const RecordingGraphicsDevice& seen, CallKind kind) {
        const auto calls = seen.CallsOf(kind);
        return calls.empty() ? std::string("none") : Describe(*calls.back());
    };
    for (CallKind kind : {CallKind::BindTexture, CallKind::SetBlendDestination})
    {
        SCOPED_TRACE(platform::ToString(kind));
        EXPECT_EQ(last(played, kind), last(straight, kind));
        // Two recordings without a single such call would both give "none" and compare equal. This
        // check makes sure the state really was set.
        EXPECT_NE(last(played, kind), "none");
    }
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FLOAT_EQ(device->world.m[r][c], straightWorld.m[r][c]);
        }
    }
}

TEST_F(RepeatedFrames, WhatChangesThePictureOutsideTheListForcesTheNextFrame)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // One value for each of the 8 x 8 texels of the texture. The upload case holds it by
    // reference, so it has to outlive the loop.
    const std::vector<std::uint32_t> pixels(64, 0xFF00FF00u);
    // None of these changes touches the draw list, which is base before and after; the removed
    // texture is not even one that base draws. That removal stands last, since other cannot be
    // used once released.
    const Case cases[] = {
        {"redraw asked (window uncovered, focus)", [this] { renderer->RedrawNextFrame(); }},
        {"device reset", [this] { ASSERT_TRUE(renderer->ResetDevice()); }},
        {"screen mode changed", [this] { renderer->SetScreenMode(1024, 768, true, true); }},
        {"drawn texture filled", [this, &pixels] { ASSERT_EQ(texture->Upload(pixels.data()), 1); }},
        {"a texture removed", [this] { ASSERT_EQ(renderer->ReleaseTexture(other), 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Draw(base);
        // Cleared before the change, so that a present or draw made by the change itself would be
        // counted as well.
        device->calls.clear();
        c.change();
        Draw(base);
        EXPECT_EQ(Presented(), 1u);
        EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
        Draw(base);
        EXPECT_EQ(Presented(), 1u) << "forced once only";
    }
}

TEST_F(RepeatedFrames, AFailedPresentIsRepeatedByTheNextFrame)
{
    Scene moved = base;
    moved.x = 70;
    device->presentResult = false;
    // The list is played but does not get to the screen, so it must not be remembered as shown.
    // Otherwise the equal frame below would be held and the picture lost.
    Draw(moved);
    device->presentResult = true;
    device->calls.clear();
    Draw(moved);
    EXPECT_EQ(Presented(), 1u);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
}

TEST_F(RepeatedFrames, AHeldFrameWhoseClearFailsIsNotPresentedAndTheNextGoesStraightThrough)
{
    Scene moved = base;
    moved.x = 90;
    device->clearResult = false;
    // BeginFrame still answers 1 inside Draw although the clear is set to fail: the frame is held,
    // and the clear is only tried once the list turns out to differ.
    Draw(moved);
    EXPECT_EQ(Presented(), 0u);
    // The scene is closed even though the clear failed.
    EXPECT_EQ(device->CountOf(CallKind::EndScene), 1u);
    device->calls.clear();
    // The next frame's clear answers at once, as without the filter.
    ASSERT_EQ(renderer->BeginFrame(), -1);
    // The frame refused with -1 gets no EndFrame; Draw simply begins a new one.
    device->clearResult = true;
    Draw(moved);
    EXPECT_EQ(Presented(), 1u);
}

TEST_F(RepeatedFrames, DrawsBeforeATextureFillOrABackBufferReadSeeWhatTheySawWithoutHolding)
{
    struct Case
    {
        const char* name;
        std::function<void()> action;
        std::size_t drawnAtOnce; // the read draws the renderer's open batch too
    };
    const std::vector<std::uint32_t> pixels(64, 0xFF0000FFu);
    const Case cases[] = {
        {"texture filled", [this, &pixels] { ASSERT_EQ(texture->Upload(pixels.data()), 1); }, 1},
        {"back buffer read",
         [this] {
             std::vector<std::uint32_t> read;
             int width = 0;
             int height = 0;
             renderer->ReadBackBuffer(read, width, height);
         },
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With base on the screen, the frame below starts out with a quad at the same place and of
        // the same texture, so it is still held when the action comes.
        Draw(base);
        device->calls.clear();
        ASSERT_EQ(renderer->BeginFrame(), 1);
        const auto quad = MakeQuad(10, 20, 30, 40);
        renderer->AddPrimitive(quad.data(), texture, &kSprite, 4, kQuadIndices, 6);
        // The change of texture closes the first quad's batch and leaves this one open in the
        // renderer. That is why the fill finds one draw to send and the read two.
        renderer->AddPrimitive(quad.data(), other, &kSprite, 4, kQuadIndices, 6);
        // The first quad uses the texture being filled. Played only at EndFrame, it would show the
        // new pixels instead of those it was drawn with.
        c.action();
        EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), c.drawnAtOnce) << "the draws so far reached the device";
        renderer->AddPrimitive(quad.data(), texture, &kSprite, 4, kQuadIndices, 6);
        ASSERT_EQ(renderer->EndFrame(), 0);
        // The total is the same either way: 1 + 2 draws around the fill, 2 + 1 around the read. A
        // higher count would mean that draws already sent were played again at the end.
        EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 3u);
        EXPECT_EQ(Presented(), 1u);
    }
}

} // namespace
} // namespace ZOR::testing
