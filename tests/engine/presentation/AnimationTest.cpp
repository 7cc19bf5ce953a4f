/*
 * Steps G_ANIMATION by hand with chosen frame times and reads back which cell of the texture grid
 * it shows. The usual order is grid, frame count and speed, then Play, then repeated Update calls,
 * whose answer is 1 when a frame was stepped and 0 when the picture was held. The other tests set
 * a frame directly, bind a texture from the fixture's renderer, or load the settings from XML.
 */
#include "engine/presentation/RendererTestSupport.h"

#include "presentation/Sprite.h"

#include <pugixml.hpp>

#include <cmath>

namespace ZOR::testing
{
namespace
{

using AnimationTest = RendererFixture;

// The frame the animation shows, read back from its texture rectangle over
// a one-row grid of `columns` cells.
int ShownFrame(const G_ANIMATION& animation, int columns)
{
    // Entries 0 and 2 are the horizontal edges, and a flip swaps them, so the smaller one is the
    // left edge. Column 2 of 4 gives 0.5 * 4 = 2; rounding absorbs the float error.
    float texel[4];
    animation.GetTexelRect(texel);
    return static_cast<int>(std::lround(std::fmin(texel[0], texel[2]) * static_cast<float>(columns)));
}

TEST_F(AnimationTest, FrameSequencesFollowLoopPingPongAndDirection)
{
    struct Case
    {
        const char* name;
        bool loop, pingPong, forwards;
        std::vector<int> frames; // shown at each step
        bool playingAfter;
    };
    // Without loop, a forward run stops on frame 3 and a ping-pong on its return to 0. Starting
    // from the end changes only the first frame shown: the count then goes up from 0 again, and
    // without ping-pong it does not stop even when loop is off.
    const Case cases[] = {
        {"loop", true, false, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}, true},
        {"loop ping-pong", true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}, true},
        {"loop from the end", true, false, false, {3, 0, 1, 2, 3, 0, 1}, true},
        {"ping-pong once", false, true, true, {0, 1, 2, 3, 2, 1, 0}, false},
        {"ping-pong from the end", false, true, false, {3}, false},
        {"once", false, false, true, {0, 1, 2, 3}, false},
        {"from the end runs on", false, false, false, {3, 0, 1, 2, 3, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        G_ANIMATION animation;
        animation.loop = c.loop;
        animation.ping_pong = c.pingPong;
        // The field is true for playing forwards, the opposite of what its name suggests.
        animation.reverese = c.forwards;
        animation.SetGrid(4, 1);
        animation.SetFrameCount(4);
        animation.SetSpeed(1.0f);
        animation.Play(0.0f);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
        {
            // A frame lasts 1 s at this speed and each call passes 1.5 s, yet one call makes one
            // step: the spare half second never adds up to a second step.
            ASSERT_EQ(animation.Update(1.5f), 1) << "step " << i;
            shown.push_back(ShownFrame(animation, 4));
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(animation.IsPlaying(), c.playingAfter);
        if (!c.playingAfter)
        {
            const int last = ShownFrame(animation, 4);
            // Once stopped, even a time longer than a frame must answer 0.
            EXPECT_EQ(animation.Update(1.5f), 0);
            EXPECT_EQ(ShownFrame(animation, 4), last) << "a stopped animation keeps its frame";
        }
    }
}

TEST_F(AnimationTest, TenFramesPerSecondAtSixtyStepsOnEverySeventhFrame)
{
    G_ANIMATION animation;
    animation.SetFrameCount(8);
    animation.SetSpeed(10.0f);
    animation.Play(0.0f);
    std::vector<int> steps;
    for (int frame = 1; frame <= 21; ++frame)
    {
        // A picture lasts 0.1 s, about six of these frames, but the step comes on the seventh. The
        // next ones follow seven frames later each, so the surplus is dropped at a step; carried
        // over, it would bring the second step at about frame 13 instead of 14.
        if (animation.Update(1.0f / 60.0f) == 1)
        {
            steps.push_back(frame);
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{7, 14, 21}));
}

TEST_F(AnimationTest, StartDelayAndZeroFrameTimeHoldTheFrame)
{
    G_ANIMATION animation;
    animation.SetFrameCount(4);
    animation.SetSpeed(10.0f);
    // The delay of 0.5 s is used up by 0 + 0.25 + 0.25, and the first step falls in the very call
    // that completes it.
    animation.Play(0.5f);
    EXPECT_EQ(animation.Update(0.0f), 0);
    EXPECT_EQ(animation.Update(0.25f), 0);
    EXPECT_EQ(animation.Update(0.25f), 1) << "the delay has run out";
    animation.Stop();
    // 0.25 s is well beyond the 0.1 s of a frame, so the 0 comes from Stop and not from a lack of
    // time.
    EXPECT_EQ(animation.Update(0.25f), 0);
}

TEST_F(AnimationTest, FramesWrapAndFlipMirrors)
{
    G_ANIMATION animation;
    animation.SetGrid(4, 2);
    animation.SetFrameCount(8);
    animation.SetFrame(13); // 13 % 8 = 5: column 1, row 1
    float texel[4];
    // The order is left, top, right, bottom. Column 1 of 4 spans 0.25 to 0.5 and row 1 of 2 spans
    // 0.5 to 1.
    animation.GetTexelRect(texel);
    EXPECT_FLOAT_EQ(texel[0], 0.25f);
    EXPECT_FLOAT_EQ(texel[1], 0.5f);
    EXPECT_FLOAT_EQ(texel[2], 0.5f);
    EXPECT_FLOAT_EQ(texel[3], 1.0f);
    animation.flip = true;
    animation.SetFrame(5);
    // Mirroring exchanges the left and right edges and leaves the cell itself the same.
    animation.GetTexelRect(texel);
    EXPECT_FLOAT_EQ(texel[0], 0.5f);
    EXPECT_FLOAT_EQ(texel[2], 0.25f);

    animation.SetGrid(0, 0); // zero from data counts as one
    animation.SetFrameCount(0);
    // With a count of one, every frame number wraps to 0.
    animation.SetFrame(7);
    EXPECT_EQ(animation.GetCurrentFrame(), 0);
}

TEST_F(AnimationTest, GridShrinksTheSpriteToOneCellInWholePixels)
{
    G_ANIMATION animation;
    EXPECT_EQ(animation.state & RenderState::kAddressMask, 0u);
    // Before a grid is set the sprite is as wide as the whole texture. Afterwards 203 / 4 = 50.75
    // becomes 50 and 100 / 3 becomes 33: the fraction is cut off, not rounded.
    animation.BindTexture(renderer->CreateTexture(203, 100));
    EXPECT_EQ(animation.GetWidth(), 203.0f);
    animation.SetGrid(4, 3);
    EXPECT_EQ(animation.GetWidth(), 50.0f);
    EXPECT_EQ(animation.GetHeight(), 33.0f);
}

TEST_F(AnimationTest, LoadsTheAnimationElement)
{
    pugi::xml_document doc;
    // The flags are spelled in different ways on purpose: words in either case, a single letter
    // and a digit. The texture name sits on the outer element, which is why Load is given that one
    // and not ANIMATION.
    ASSERT_TRUE(doc.load_string("<a TEXTURE='x.png'><ANIMATION loop='no' flip='Yes' ping_pong='t' reverese='0' "
                                "grid='5 2' frames='10' fps='12.5'/></a>"));
    G_ANIMATION animation;
    ASSERT_TRUE(animation.Load(doc.first_child()));
    EXPECT_FALSE(animation.loop);
    EXPECT_TRUE(animation.flip);
    EXPECT_TRUE(animation.ping_pong);
    EXPECT_FALSE(animation.reverese);
    EXPECT_EQ(animation.GetColumns(), 5);
    EXPECT_EQ(animation.GetRows(), 2);
    EXPECT_EQ(animation.GetFrameCount(), 10);
    EXPECT_EQ(animation.GetTextureName(), "x.png");

    // Loading again replaces the whole document, so nodes taken from the first text must not be
    // used after this.
    ASSERT_TRUE(doc.load_string("<a TEXTURE='x.png'/>"));
    G_ANIMATION plain;
    EXPECT_FALSE(plain.Load(doc.first_child())) << "no ANIMATION element";
    EXPECT_TRUE(plain.loop);
    EXPECT_TRUE(plain.reverese);
}

} // namespace
} // namespace ZOR::testing
