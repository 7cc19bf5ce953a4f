/*
 * Pins down how a G_SPRITE ties its size, pivot, texture and transform together, and how a ZC_MESH
 * handles hit tests and texture coordinates. A sprite starts on the renderer's default texture,
 * takes a counted repository reference in AcquireTexture, and gives it back on release, assignment
 * or destruction; References reads that count. SetSize and SetHotSpot both write the transform's
 * origin, so the order of those calls matters. Drawing is checked by the vertices that reach the
 * recording device. The name and mesh tests need neither renderer nor repository.
 */
#include "engine/presentation/PresentationFixture.h"

#include "presentation/Sprite.h"

#include <pugixml.hpp>

namespace ZOR::testing
{
namespace
{

using SpriteTest = PresentationFixture;

void ExpectOrigin(const G_SPRITE& sprite, float x, float y)
{
    // The assertion leaves just this helper, so a null transform is reported and not read, and the
    // calling test goes on.
    ASSERT_NE(sprite.transform, nullptr);
    EXPECT_FLOAT_EQ(sprite.transform->origin.x, x);
    EXPECT_FLOAT_EQ(sprite.transform->origin.y, y);
}

TEST(HotSpotNames, OnlyTheNineExactNamesCount)
{
    // Case and trailing spaces count. Everything unknown, null included, falls back to 4, the
    // value of HS_MID, so a caller cannot tell a misspelt name from the middle.
    const std::pair<const char*, int> cases[] = {
        {"HS_UL", 0}, {"HS_MU", 1}, {"HS_UR", 2}, {"HS_ML", 3}, {"HS_MID", 4}, {"HS_MR", 5},
        {"HS_DL", 6}, {"HS_MD", 7}, {"HS_DR", 8}, {"hs_dr", 4}, {"HS_DR ", 4}, {"", 4},
        {"HS_MIDDLE", 4}, {nullptr, 4},
    };
    for (const auto& [name, value] : cases)
    {
        EXPECT_EQ(ParseHotSpot(name), value) << (name != nullptr ? name : "(null)");
    }
}

TEST_F(SpriteTest, HotSpotPlacesThePivot)
{
    G_SPRITE sprite;
    sprite.SetSize(64, 32);
    // The anchors run row by row: anchor % 3 picks none, half or all of the width, and anchor / 3
    // does the same for the height. Anchor 5 is column 2, row 1, which gives (64, 16).
    const float expected[9][2] = {{0, 0},  {32, 0},  {64, 0},  {0, 16}, {32, 16},
                                  {64, 16}, {0, 32}, {32, 32}, {64, 32}};
    for (int anchor = 0; anchor < 9; ++anchor)
    {
        SCOPED_TRACE(anchor);
        sprite.SetHotSpot(anchor, 0, 0);
        ExpectOrigin(sprite, expected[anchor][0], expected[anchor][1]);
    }
    // The offsets are added to the anchor point: (64, 32) plus (5, 5) is (69, 37).
    sprite.SetHotSpot(HS_DR, 5, 5);
    ExpectOrigin(sprite, 69, 37);
    sprite.SetSize(64, 32);
    ExpectOrigin(sprite, 64, 32); // a size change applies the anchor without the offsets
    // 9 lies past the last anchor. The pivot stays where it was and the offsets are ignored, but
    // the number itself is stored and read back.
    sprite.SetHotSpot(9, 3, 3);
    ExpectOrigin(sprite, 64, 32);
    EXPECT_EQ(sprite.GetHotSpot(), 9);
}

TEST_F(SpriteTest, DefaultSpriteHoldsTheDefaultTextureAndItsOwnTransform)
{
    G_SPRITE sprite;
    EXPECT_EQ(sprite.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(sprite.state, RenderState::kSprite);
    EXPECT_TRUE(sprite.OwnsTransform());
    // -1 stands for a size not set yet; acquiring a texture replaces it with the picture's size.
    EXPECT_EQ(sprite.GetWidth(), -1.0f);
    EXPECT_EQ(sprite.GetHotSpot(), HS_MID);
    EXPECT_EQ(sprite.vertexCount, 4);
    EXPECT_EQ(sprite.GetColor(), 0xFFFFFFFFu);
}

TEST_F(SpriteTest, AcquiringSizesTheSpriteFromItsTextureAndReleasingGivesItBack)
{
    WriteImage("card.png", 200, 100);
    AddFiles();
    G_SPRITE sprite("card.png");
    sprite.AcquireTexture();
    ASSERT_NE(sprite.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(sprite.GetWidth(), 200.0f);
    EXPECT_EQ(sprite.GetHeight(), 100.0f);
    // Setting the size also moves the pivot to the middle, half of 200 by 100, and stretches the
    // quad, whose vertex 2 is the corner opposite the origin.
    ExpectOrigin(sprite, 100, 50);
    EXPECT_FLOAT_EQ(sprite.vertices[2].x, 200.0f);
    EXPECT_FLOAT_EQ(sprite.vertices[2].y, 100.0f);
    EXPECT_EQ(References("card.png"), 1);
    // A second reference here would be lost, as the single ReleaseTexture below gives back one.
    sprite.AcquireTexture();
    EXPECT_EQ(References("card.png"), 1) << "a real texture is taken once";

    sprite.ReleaseTexture();
    EXPECT_EQ(sprite.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(References("card.png"), 0);
    EXPECT_EQ(sprite.GetWidth(), 200.0f) << "the size stays";
}

TEST_F(SpriteTest, CopiesTakeTheirOwnReferenceAndTheirOwnTransform)
{
    WriteImage("card.png", 20, 10);
    AddFiles();
    {
        G_SPRITE original("card.png");
        original.AcquireTexture();
        original.transform->SetPosition(5, 6, 0);
        original.SetColor(0x80112233u);
        G_SPRITE copy(original);
        EXPECT_EQ(References("card.png"), 2);
        EXPECT_EQ(copy.texture, original.texture);
        // An owned transform is duplicated with its values. Two sprites sharing one address would
        // both delete it.
        ASSERT_NE(copy.transform, original.transform);
        EXPECT_EQ(copy.transform->position.x, 5.0f);
        EXPECT_EQ(copy.GetColor(), 0xFFFFFFFFu) << "colours start fresh";

        ZS_TRANSFORM shared;
        G_SPRITE sharing;
        // A transform handed in from outside is borrowed, and copies borrow the same one, so it
        // has to outlive them. It is declared before the sprites that use it and is thus destroyed
        // after them.
        sharing.SetTransform(&shared);
        EXPECT_FALSE(sharing.OwnsTransform());
        G_SPRITE sharingCopy(sharing);
        EXPECT_EQ(sharingCopy.transform, &shared);

        G_SPRITE assigned;
        // Original, copy and assigned now hold one reference each. Assigning `sharing`, which
        // holds no texture, brings the count back to 2.
        assigned = original;
        EXPECT_EQ(References("card.png"), 3);
        assigned = sharing; // gives its texture back first
        EXPECT_EQ(References("card.png"), 2);
        EXPECT_EQ(assigned.transform, &shared);

        G_SPRITE& self = copy;
        // Assignment gives the old texture back first, so without a guard a self-assignment would
        // drop the very reference and transform it is about to copy.
        copy = self;
        EXPECT_EQ(References("card.png"), 2);
        EXPECT_EQ(copy.texture, original.texture);
    }
    EXPECT_EQ(References("card.png"), 0) << "destructors give every reference back";
}

TEST_F(SpriteTest, SetTransformWithItsOwnTransformKeepsIt)
{
    G_SPRITE sprite;
    ZS_TRANSFORM* own = sprite.transform;
    own->SetPosition(1, 2, 3);
    // Deleting the old transform before taking the new one would leave the sprite with a dangling
    // pointer, since both are the same object here.
    sprite.SetTransform(own);
    EXPECT_TRUE(sprite.OwnsTransform());
    EXPECT_EQ(sprite.transform, own);
    EXPECT_EQ(sprite.transform->position.y, 2.0f);
}

TEST_F(SpriteTest, SetTextureNameReacquiresOnlyWhenARealTextureIsBound)
{
    WriteImage("a.png", 8, 8);
    WriteImage("b.png", 16, 4);
    AddFiles();
    G_SPRITE sprite("a.png");
    // The default texture is still bound, so this changes the name and takes no reference.
    sprite.SetTextureName("b.png");
    EXPECT_EQ(sprite.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(References("b.png"), 0);
    sprite.AcquireTexture();
    EXPECT_EQ(References("b.png"), 1);
    // Now a real texture is bound, so the new name takes effect at once: b.png is given back and
    // a.png, 8 pixels wide, is acquired.
    sprite.SetTextureName("a.png");
    EXPECT_EQ(References("b.png"), 0);
    EXPECT_EQ(References("a.png"), 1);
    EXPECT_EQ(sprite.texture->width, 8u);
}

TEST_F(SpriteTest, AlphaByteFromAFraction)
{
    // The fraction is clamped to 0..1, multiplied by 255 and rounded to the nearest byte: 0.1
    // gives 25.5 and so 26, 0.998 gives 254.49 and so 254, 0.999 gives 254.7 and so 255.
    const std::pair<float, std::uint32_t> cases[] = {{0.5f, 128}, {1.0f, 255}, {1.5f, 255}, {0.0f, 0},
                                                     {-2.0f, 0},  {0.1f, 26},  {0.998f, 254}, {0.999f, 255}};
    G_SPRITE sprite;
    // The alpha byte starts at 0 and the other three are distinct, so a change that spills into
    // the colour shows. An alpha of 0.5 must give 0x80336699 at all four corners.
    sprite.SetColor(0x00336699u);
    for (const auto& [alpha, byte] : cases)
    {
        sprite.SetAlpha(alpha);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(sprite.vertices[i].colour, (byte << 24) | 0x336699u) << alpha;
        }
    }
}

TEST_F(SpriteTest, LoadsTheSpriteKeysOfALayoutElement)
{
    struct Case
    {
        const char* name;
        const char* xml;
        std::string texture;
        float x, y, w, h;
        std::uint32_t colour;
        float texel[4];
    };
    // FILE wins over the TEXTURE attribute, and COLOR lists alpha first, so 128 255 0 0 becomes
    // 0x80FF0000. Short lists differ by key: a POS with one number leaves the position at zero,
    // while a TEXEL with three gives an empty rectangle of zeros and not the full 0, 0, 1, 1.
    const Case cases[] = {
        {"file wins", "<s TEXTURE='t.png'><FILE>f.png</FILE></s>", "f.png", 0, 0, -1, -1, 0xFFFFFFFFu, {0, 0, 1, 1}},
        {"texture attribute", "<s TEXTURE='t.png'/>", "t.png", 0, 0, -1, -1, 0xFFFFFFFFu, {0, 0, 1, 1}},
        {"no name", "<s><POS>3 4</POS></s>", "", 3, 4, -1, -1, 0xFFFFFFFFu, {0, 0, 1, 1}},
        {"size and colour", "<s><SIZE>10 20</SIZE><COLOR>128 255 0 0</COLOR></s>", "", 0, 0, 10, 20, 0x80FF0000u,
         {0, 0, 1, 1}},
        {"texel", "<s><TEXEL>0.25 0.5 0.75 1</TEXEL></s>", "", 0, 0, -1, -1, 0xFFFFFFFFu, {0.25f, 0.5f, 0.75f, 1}},
        {"short texel", "<s><TEXEL>0.25 0.5 0.75</TEXEL></s>", "", 0, 0, -1, -1, 0xFFFFFFFFu, {0, 0, 0, 0}},
        {"short pos", "<s><POS>3</POS></s>", "", 0, 0, -1, -1, 0xFFFFFFFFu, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        G_SPRITE sprite(doc.first_child());
        EXPECT_EQ(sprite.GetTextureName(), c.texture);
        EXPECT_EQ(sprite.transform->position.x, c.x);
        EXPECT_EQ(sprite.transform->position.y, c.y);
        EXPECT_EQ(sprite.GetWidth(), c.w);
        EXPECT_EQ(sprite.GetHeight(), c.h);
        EXPECT_EQ(sprite.GetColor(), c.colour);
        float texel[4];
        sprite.GetTexelRect(texel);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(texel[i], c.texel[i]) << i;
        }
        EXPECT_EQ(sprite.texture, renderer->GetDefaultTexture()) << "loading takes no texture";
    }
}

TEST_F(SpriteTest, HotSpotAndTransformFromXml)
{
    pugi::xml_document doc;
    // The hot spot is applied to the size from the same element: HS_DR puts the pivot at (40, 20),
    // where the default middle would give (20, 10).
    ASSERT_TRUE(doc.load_string("<s><SIZE>40 20</SIZE><HOT_SPOT>HS_DR</HOT_SPOT></s>"));
    G_SPRITE sprite(doc.first_child());
    ExpectOrigin(sprite, 40, 20);

    // Twelve numbers in four groups of three: position 1 2 3, origin 4 5 6, rotation 0 0 0.5,
    // scale 2 2 1.
    ASSERT_TRUE(doc.load_string("<s><TRANSFORM>1 2 3 4 5 6 0 0 0.5 2 2 1</TRANSFORM></s>"));
    G_SPRITE placed(doc.first_child());
    EXPECT_EQ(placed.transform->position.z, 3.0f);
    EXPECT_EQ(placed.transform->origin.x, 4.0f);
    EXPECT_EQ(placed.transform->rotation.z, 0.5f);
    EXPECT_EQ(placed.transform->scale.x, 2.0f);
}

TEST_F(SpriteTest, GridFramesAndFittedTexels)
{
    G_SPRITE sprite;
    float texel[4];
    // Four columns by two rows, frames counted from 0 along the rows: frame 5 is column 5 % 4 = 1
    // and row 5 / 4 = 1, so it spans 0.25 to 0.5 across and 0.5 to 1 down.
    sprite.SetGridFrame(4, 2, 5);
    sprite.GetTexelRect(texel);
    EXPECT_FLOAT_EQ(texel[0], 0.25f);
    EXPECT_FLOAT_EQ(texel[1], 0.5f);
    EXPECT_FLOAT_EQ(texel[2], 0.5f);
    EXPECT_FLOAT_EQ(texel[3], 1.0f);
    sprite.SetGridFrame(0, 0, 3); // a zero grid counts as one cell
    sprite.GetTexelRect(texel);
    EXPECT_FLOAT_EQ(texel[0], 0.0f);
    EXPECT_FLOAT_EQ(texel[2], 1.0f);

    ZS_TEXTURE* texture = renderer->CreateTexture(64, 32);
    sprite.BindTexture(texture);
    // Fitting drops the fraction of the size before dividing by the texture's size: 16.7 becomes
    // 16 of 64 and 8.2 becomes 8 of 32, which is 0.25 each way.
    sprite.SetSize(16.7f, 8.2f);
    sprite.FitTexelRect();
    sprite.GetTexelRect(texel);
    EXPECT_FLOAT_EQ(texel[2], 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(texel[3], 8.0f / 32.0f);
}

TEST_F(SpriteTest, DrawsAtItsWorldPlacementAroundItsPivot)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(64, 32);
    G_SPRITE sprite;
    sprite.BindTexture(texture);
    ZS_TRANSFORM parent;
    parent.SetPosition(1000, 0, 0);
    sprite.transform->SetPosition(100, 100, 0);
    sprite.transform->parent = &parent;
    ASSERT_EQ(renderer->BeginFrame(), 1);
    sprite.Draw();
    sprite.DrawAt(10, 20, 0.0f, 2.0f);
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    // Both draws use the same texture, so they go out as one batch by the end of the frame:
    // vertices 0 to 3 come from Draw and 4 to 7 from DrawAt.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 8u);
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 1068.0f); // 1000 + 100 - 32
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, 84.0f);
    EXPECT_FLOAT_EQ(draws[0]->vertices[4].x, -54.0f); // 10 - 2 * 32, own transform only
    EXPECT_FLOAT_EQ(draws[0]->vertices[6].y, 52.0f);  // 20 + 2 * 16
    // DrawAt borrows the sprite's own transform for its placement, so position and scale must be
    // back to their old values afterwards.
    EXPECT_EQ(sprite.transform->position.x, 100.0f) << "DrawAt restores the transform";
    EXPECT_EQ(sprite.transform->scale.x, 1.0f);
}

TEST(MeshHitTest, RectangleCentredOnTheWorldPositionEdgesInside)
{
    // Corners not set here stay at zero, which makes a rectangle 100 wide and 50 high.
    ZS_VERTEX v[4];
    v[1].x = 100;
    v[2].x = 100;
    v[2].y = 50;
    v[3].y = 50;
    ZS_TRANSFORM placement;
    // The rectangle is centred on this point, so it covers x 150 to 250 and y 75 to 125 with the
    // edges included. 149, 251 and 74 are each one unit outside.
    placement.SetPosition(200, 100, 0);
    ZC_MESH mesh;
    mesh.SetVertices(v, 4);
    mesh.transform = &placement;
    const struct
    {
        float x, y;
        bool inside;
    } cases[] = {{150, 75, true}, {149, 75, false}, {250, 125, true}, {251, 100, false}, {200, 74, false},
                 {200, 100, true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(mesh.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(MeshTexture, SetTextureNeedsVerticesAndFollowsTheTexturedBit)
{
    ZC_MESH mesh;
    ZS_TEXTURE texture;
    EXPECT_EQ(mesh.SetTexture(&texture), -1);
    ZS_VERTEX v[3];
    // The mesh works on the caller's array and not on a copy, as the changed v[2] below shows, so
    // the array must stay alive while the mesh uses it.
    mesh.SetVertices(v, 3);
    EXPECT_EQ(mesh.SetTexture(&texture), 1);
    EXPECT_NE(mesh.state & RenderState::kTextured, 0u);
    // Null is accepted: it clears the textured bit, so the state does not claim a texture that is
    // gone.
    EXPECT_EQ(mesh.SetTexture(nullptr), 1);
    EXPECT_EQ(mesh.state & RenderState::kTextured, 0u);
    mesh.OffsetTexCoords(0.5f, 0.25f);
    EXPECT_EQ(v[2].u, 0.5f);
    EXPECT_EQ(v[2].v, 0.25f);
}

} // namespace
} // namespace ZOR::testing
