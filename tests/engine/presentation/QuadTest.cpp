/*
 * Checks how a quad takes its corner coordinates, size, pivot and colour from a texture or an
 * atlas region, and who owns the transform it is placed with. Most checks read the quad's fields
 * straight after a call; the last test goes through a whole frame and reads the vertices the
 * recording device received. Textures come from the fixture's renderer, so each test starts with a
 * working one.
 */
#include "engine/presentation/RendererTestSupport.h"

#include "presentation/Quad.h"

namespace ZOR::testing
{
namespace
{

using QuadTest = RendererFixture;

TEST_F(QuadTest, NewQuadIsInvisibleUntilATextureIsSet)
{
    ZCQuad quad;
    EXPECT_EQ(quad.state, RenderState::kSprite);
    EXPECT_EQ(quad.transform, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        // Colour 0 has zero alpha, which is what hides the quad.
        EXPECT_EQ(quad.GetVertexColor(i), 0u);
    }
    ZS_TEXTURE* texture = renderer->CreateTexture(32, 16);
    // With no transform passed in, the quad makes its own. The same call turns the vertices opaque
    // white and takes the size from the texture.
    EXPECT_EQ(quad.SetTexture(texture, nullptr), 1);
    EXPECT_EQ(quad.GetVertexColor(3), 0xFFFFFFFFu);
    EXPECT_EQ(quad.GetWidth(), 32.0f);
    EXPECT_EQ(quad.GetHeight(), 16.0f);
    EXPECT_TRUE(quad.OwnsTransform());
}

TEST_F(QuadTest, RegionWithoutTextureChangesNothing)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(32, 16);
    ZCQuad quad(texture, nullptr);
    ZS_TRANSFORM* before = quad.transform;
    ZS_ATLAS_REGION empty;
    // The width of 5 is bait: if the region were copied before its missing texture was noticed,
    // GetWidth would no longer give 32.
    empty.width = 5;
    EXPECT_EQ(quad.SetRegion(nullptr, nullptr), -1);
    EXPECT_EQ(quad.SetRegion(&empty, nullptr), -1);
    EXPECT_EQ(quad.texture, texture);
    EXPECT_EQ(quad.transform, before);
    EXPECT_EQ(quad.GetWidth(), 32.0f);
}

TEST_F(QuadTest, TexelRectMapsPlainAndRotatedRegions)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(64, 64);
    // The four fractions are top, right, left and bottom, so the region spans u 0.25 to 0.75 and v
    // 0.5 to 1. Its 40 x 20 size is given separately and does not follow from that span.
    ZS_ATLAS_REGION region{texture, 40, 20, 0.5f, 0.75f, 0.25f, 1.0f, false};
    struct Case
    {
        bool rotated;
        float a, b, c, d;
        float uv[4][2];
    };
    // The rect is a fraction of the region, not of the texture. In the second row a = 0.5 gives u
    // = 0.25 + 0.5 * 0.5 = 0.5, and d = 0.5 gives v = 0.5 + 0.5 * 0.5 = 0.75. In a rotated region
    // the horizontal fraction runs up the v axis: in the last row c = 0.5 gives vertex 1 v = 1 -
    // 0.5 * 0.5 = 0.75.
    const Case cases[] = {
        {false, 0, 0, 1, 1, {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}}},
        {false, 0.5f, 0, 1, 0.5f, {{0.5f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.75f}, {0.5f, 0.75f}}},
        // The stored quarter turn is undone: vertex 0 gets (L, B), vertex 2 (R, T).
        {true, 0, 0, 1, 1, {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}}},
        {true, 0, 0, 0.5f, 1, {{0.25f, 1.0f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.rotated ? "rotated" : "plain") + " " + std::to_string(c.a) + " " + std::to_string(c.c));
        region.rotated = c.rotated;
        ZCQuad quad;
        ASSERT_EQ(quad.SetRegion(&region, nullptr), 1);
        quad.SetTexelRect(c.a, c.b, c.c, c.d);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(quad.vertices[i].u, c.uv[i][0]) << i;
            EXPECT_FLOAT_EQ(quad.vertices[i].v, c.uv[i][1]) << i;
        }
        EXPECT_EQ(quad.GetWidth(), 40.0f);
        EXPECT_EQ(quad.GetHeight(), 20.0f);
    }
}

TEST_F(QuadTest, GridFrameShowsACellAndShrinksTheQuad)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(1300, 600);
    ZCQuad quad(texture, nullptr);
    // Frames count from 0 along the rows: with 13 columns, frame 14 is column 14 % 13 = 1 of row
    // 14 / 13 = 1. The cell measures 1300 / 13 by 600 / 6, so 100 x 100.
    quad.SetGridFrame(13, 6, 14, true);
    EXPECT_FLOAT_EQ(quad.vertices[0].u, 1.0f / 13.0f);
    EXPECT_FLOAT_EQ(quad.vertices[0].v, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].u, 2.0f / 13.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].v, 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(quad.GetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(quad.GetHeight(), 100.0f);
    // The shrink works on the quad's current size, not the texture's, so repeating the call
    // divides again: 100 / 13 = 7.69 and 100 / 6 = 16.67.
    quad.SetGridFrame(13, 6, 14, true);
    EXPECT_NEAR(quad.GetWidth(), 7.69f, 0.01f);
    EXPECT_NEAR(quad.GetHeight(), 16.67f, 0.01f);
    quad.SetGridFrame(0, 0, 5, false); // zero from data counts as one cell
    EXPECT_FLOAT_EQ(quad.vertices[2].u, 1.0f);
}

TEST_F(QuadTest, TransformsAreOwnedOnlyWhenMadeByTheQuad)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(8, 8);
    // Declared before the quads that borrow it, so it is destroyed after them.
    ZS_TRANSFORM shared;
    ZCQuad quad(texture, nullptr);
    ZS_TRANSFORM* own = quad.transform;
    quad.SetTexture(texture, own); // its own transform handed back is kept
    EXPECT_EQ(quad.transform, own);
    EXPECT_TRUE(quad.OwnsTransform());
    quad.SetTexture(texture, &shared); // the owned one is deleted (sanitizers check)
    EXPECT_EQ(quad.transform, &shared);
    EXPECT_FALSE(quad.OwnsTransform());
    {
        // Neither the borrower nor its copy may delete the transform, which lives on the stack;
        // the write after the block touches it once both are gone.
        ZCQuad other(texture, &shared);
        ZCQuad copy(other);
        EXPECT_EQ(copy.transform, &shared);
    } // a shared transform is never deleted
    shared.SetPosition(1, 2, 3);

    ZCQuad owner(texture, nullptr);
    owner.transform->SetPosition(7, 8, 0);
    // Copying an owner clones the transform, values included. Sharing the pointer would have two
    // quads delete the same object.
    ZCQuad copy(owner);
    EXPECT_NE(copy.transform, owner.transform);
    EXPECT_EQ(copy.transform->position.x, 7.0f);
    // Self-assignment must not free the transform before reading from it; the position has to
    // survive.
    ZCQuad& self = copy;
    copy = self;
    EXPECT_TRUE(copy.OwnsTransform());
    EXPECT_EQ(copy.transform->position.y, 8.0f);
}

TEST_F(QuadTest, HotSpotAlphaAndAdditive)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(40, 20);
    ZCQuad quad(texture, nullptr);
    // The middle of 40 x 20 is (20, 10), and the offset (1, 2) is added to it. The next call
    // replaces the origin instead of adding to it, so the lower right corner is exactly (40, 20).
    quad.SetHotSpot(HS_MID, 1, 2);
    EXPECT_FLOAT_EQ(quad.transform->origin.x, 21.0f);
    EXPECT_FLOAT_EQ(quad.transform->origin.y, 12.0f);
    quad.SetHotSpot(HS_DR);
    EXPECT_FLOAT_EQ(quad.transform->origin.x, 40.0f);
    EXPECT_FLOAT_EQ(quad.transform->origin.y, 20.0f);
    quad.SetAlpha(0.5f);
    // Half alpha comes out as 0x80, where cutting 127.5 down would give 0x7F. The colour bytes
    // stay white.
    EXPECT_EQ(quad.GetVertexColor(2), 0x80FFFFFFu);
    quad.SetAdditive(true);
    EXPECT_NE(quad.state & RenderState::kAdditive, 0u);
    quad.SetAdditive(false);
    EXPECT_EQ(quad.state, RenderState::kSprite);
}

TEST_F(QuadTest, DrawRegionPlacesOnePartAtItsTopLeft)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(100, 100);
    ZCQuad quad(texture, nullptr);
    // A centred hot spot would shift the part up and left if DrawRegion applied it; the corner is
    // still expected at exactly (30, 40).
    quad.SetHotSpot(HS_MID);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    quad.DrawRegion(30, 40, 0.1f, 0.2f, 0.3f, 0.4f, 12, 8);
    // The quad sits in the renderer's batch until the frame ends, so the draw is looked up
    // afterwards.
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0]->vertices;
    EXPECT_FLOAT_EQ(v[0].x, 30.0f);
    EXPECT_FLOAT_EQ(v[0].y, 40.0f);
    // The opposite corner is 30 + 12 and 40 + 8: the last two arguments are the drawn size,
    // independent of the texture's.
    EXPECT_FLOAT_EQ(v[2].x, 42.0f);
    EXPECT_FLOAT_EQ(v[2].y, 48.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.1f);
    EXPECT_FLOAT_EQ(v[2].v, 0.4f);
}

} // namespace
} // namespace ZOR::testing
