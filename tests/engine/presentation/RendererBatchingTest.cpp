/*
 * Checks how the renderer gathers submitted primitives into batches and which calls reach the
 * device. AddPrimitive appends to the current batch; a different texture, a difference in the
 * compared state bits, a switch between indexed and plain, or a lack of room sends the old batch
 * off first, and EndFrame sends the rest. The tests read the batch counters while a frame is open
 * and the device's call record after a draw. Two tables pin down which device calls a state change
 * causes and in what order the model matrix applies its parts.
 */
#include "engine/presentation/RendererTestSupport.h"

#include <cmath>
#include <numbers>

namespace ZOR::testing
{
namespace
{

using RendererBatching = RendererFixture;

// AddPrimitive takes the state by pointer, so the tests need a named object to point at.
constexpr std::uint32_t kSprite = RenderState::kSprite;

TEST_F(RendererBatching, EqualTextureAndStateShareOneDrawWithOffsetIndices)
{
    ZS_TEXTURE* a = renderer->CreateTexture(8, 8);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    const auto first = MakeQuad(0, 0, 10, 10);
    const auto second = MakeQuad(20, 0, 10, 10);
    renderer->AddPrimitive(first.data(), a, &kSprite, 4, kQuadIndices, 6);
    renderer->AddPrimitive(second.data(), a, &kSprite, 4, kQuadIndices, 6);
    ASSERT_EQ(renderer->EndFrame(), 0);

    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->primitive, platform::Primitive::Triangles);
    EXPECT_EQ(draws[0]->primitiveCount, 4);
    ASSERT_EQ(draws[0]->vertices.size(), 8u);
    // The second quad's indices are raised by 4, the number of vertices already in the batch. Left
    // as they were, they would draw the first quad twice.
    const std::vector<std::uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(draws[0]->indices, expected);
    // Vertex 5 is the second quad's vertex 1, its right edge: 20 + 10.
    EXPECT_FLOAT_EQ(draws[0]->vertices[5].x, 30.0f);
}

TEST_F(RendererBatching, DifferentTextureBetweenTwoSpritesGivesThreeDraws)
{
    ZS_TEXTURE* a = renderer->CreateTexture(8, 8);
    ZS_TEXTURE* b = renderer->CreateTexture(8, 8);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    const auto quad = MakeQuad(0, 0, 10, 10);
    renderer->AddPrimitive(quad.data(), a, &kSprite, 4, kQuadIndices, 6);
    renderer->AddPrimitive(quad.data(), b, &kSprite, 4, kQuadIndices, 6);
    // Going back to the first texture does not rejoin the first batch. Blended sprites must be
    // drawn in submission order, so merging the two would change what covers what.
    renderer->AddPrimitive(quad.data(), a, &kSprite, 4, kQuadIndices, 6);
    renderer->EndFrame();

    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 3u);
    std::vector<std::uint32_t> bound;
    for (const auto* call : device->CallsOf(CallKind::BindTexture))
    {
        bound.push_back(call->value);
    }
    // The bind record shows the order too: a, b, then a again.
    EXPECT_EQ(bound, (std::vector<std::uint32_t>{a->texture, b->texture, a->texture}));
}

TEST_F(RendererBatching, BatchFlushesBeforePassingTheVertexCapacity)
{
    const auto quad = MakeQuad(0, 0, 1, 1);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // Four vertices per quad fill the batch exactly, with no room left over.
    for (int i = 0; i < ZCRenderer::kMaxVertices / 4; ++i)
    {
        renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 4, kQuadIndices, 6);
    }
    EXPECT_EQ(renderer->GetBatchVertexCount(), ZCRenderer::kMaxVertices);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 0u) << "a full batch is not drawn yet";

    // Room is checked before appending. This quad does not fit, so the full batch is drawn whole
    // and the quad becomes the start of a new one, leaving 4 vertices and 6 indices.
    renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 4, kQuadIndices, 6);
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), static_cast<std::size_t>(ZCRenderer::kMaxVertices));
    EXPECT_EQ(renderer->GetBatchVertexCount(), 4);
    EXPECT_EQ(renderer->GetBatchIndexCount(), 6);
    renderer->EndFrame();
}

TEST_F(RendererBatching, BatchFlushesBeforePassingTheIndexCapacity)
{
    // Three vertices with many indices each reach the index capacity long
    // before the vertex capacity.
    const auto quad = MakeQuad(0, 0, 1, 1);
    // 3000 indices make 1000 whole triangles, and i % 3 keeps every index within the three
    // vertices, so the submission itself is valid.
    std::vector<std::uint16_t> indices(3000);
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        indices[i] = static_cast<std::uint16_t>(i % 3);
    }
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // Eight submissions make 24000 indices but just 24 vertices. A ninth would make 27000, which
    // passes the index capacity and forces the draw.
    for (int i = 0; i < 8; ++i)
    {
        renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 3, indices.data(), 3000);
    }
    EXPECT_EQ(renderer->GetBatchIndexCount(), 24000);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 0u);
    renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 3, indices.data(), 3000);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
    EXPECT_EQ(renderer->GetBatchIndexCount(), 3000);
    renderer->EndFrame();
}

TEST_F(RendererBatching, OversizedOrInconsistentSubmissionsAreRefused)
{
    // One vertex more than an empty batch can hold, so flushing first would not help.
    std::vector<ZS_VERTEX> many(ZCRenderer::kMaxVertices + 1);
    // Three over the limit keeps the count a whole number of triangles, and the zeros are valid
    // indices, so the count alone is the reason for refusal.
    std::vector<std::uint16_t> tooManyIndices(ZCRenderer::kMaxIndices + 3, 0);
    const auto quad = MakeQuad(0, 0, 1, 1);
    // With four vertices the valid indices are 0 to 3, so the final 4 points past the submission.
    // Once offset in a batch it would reach into another primitive's vertices.
    const std::uint16_t pastTheEnd[6] = {0, 1, 2, 0, 2, 4};

    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->AddPrimitive(many.data(), nullptr, &kSprite, static_cast<int>(many.size()), nullptr, 0);
    renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 4, tooManyIndices.data(),
                           static_cast<int>(tooManyIndices.size()));
    renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 4, pastTheEnd, 6);
    // A missing state is refused as well.
    renderer->AddPrimitive(quad.data(), nullptr, nullptr, 4, kQuadIndices, 6);
    // Refusal must leave nothing behind: a half-copied primitive would show in the counter here or
    // as a draw at the end of the frame.
    EXPECT_EQ(renderer->GetBatchVertexCount(), 0);
    renderer->EndFrame();
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed) + device->CountOf(CallKind::Draw), 0u);
}

TEST_F(RendererBatching, IndexedAndPlainSubmissionsAreNotMixedInOneDraw)
{
    const auto quad = MakeQuad(0, 0, 1, 1);
    const std::uint32_t points = 0x0002; // points, blended
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // Both submissions share state and texture, so the presence of indices is the sole difference.
    // In a joint indexed draw, the four plain vertices would have no index naming them and would
    // vanish.
    renderer->AddPrimitive(quad.data(), nullptr, &points, 4, kQuadIndices, 6);
    renderer->AddPrimitive(quad.data(), nullptr, &points, 4, nullptr, 0);
    renderer->EndFrame();
    ASSERT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
    ASSERT_EQ(device->CountOf(CallKind::Draw), 1u);
    EXPECT_EQ(device->CallsOf(CallKind::Draw)[0]->primitiveCount, 4);
}

// Six elements give 6 points, 6 / 2 = 3 lines or 6 / 3 = 2 triangles. Type 3 draws as points too;
// what sets it apart from type 0 is the point sprite switch, covered in the ApplyStates table
// below.
TEST_F(RendererBatching, PrimitiveCountsFollowTheStateType)
{
    struct Case
    {
        std::uint32_t type;
        bool indexed;
        CallKind kind;
        platform::Primitive primitive;
        int count;
    };
    const Case cases[] = {
        {0, false, CallKind::Draw, platform::Primitive::Points, 6},
        {1, false, CallKind::Draw, platform::Primitive::Lines, 3},
        {2, false, CallKind::Draw, platform::Primitive::Triangles, 2},
        {3, false, CallKind::Draw, platform::Primitive::Points, 6},
        {1, true, CallKind::DrawIndexed, platform::Primitive::Lines, 3},
        {2, true, CallKind::DrawIndexed, platform::Primitive::Triangles, 2},
    };
    std::vector<ZS_VERTEX> vertices(6);
    const std::uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Cleared per case so that the single expected draw belongs to this frame.
        device->calls.clear();
        const std::uint32_t state = c.type << RenderState::kPrimitiveShift;
        ASSERT_EQ(renderer->BeginFrame(), 1);
        // The plain cases still pass an index count of 6; with a null index pointer it is ignored.
        renderer->AddPrimitive(vertices.data(), nullptr, &state, 6, c.indexed ? indices : nullptr, 6);
        renderer->EndFrame();
        const auto draws = device->CallsOf(c.kind);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->primitive, c.primitive);
        EXPECT_EQ(draws[0]->primitiveCount, c.count);
    }
    // Types 4 to 7 stand for no primitive. The submission is otherwise well formed, yet neither
    // kind of draw may come out.
    for (std::uint32_t type = 4; type < 8; ++type)
    {
        device->calls.clear();
        const std::uint32_t state = type << RenderState::kPrimitiveShift;
        ASSERT_EQ(renderer->BeginFrame(), 1);
        renderer->AddPrimitive(vertices.data(), nullptr, &state, 6, nullptr, 0);
        renderer->EndFrame();
        EXPECT_EQ(device->CountOf(CallKind::Draw) + device->CountOf(CallKind::DrawIndexed), 0u) << type;
    }
}

TEST_F(RendererBatching, OpaqueTexturesThroughOpaqueColoursDrawWithBlendingOff)
{
    // Blending a fully opaque source gives the source: the same pixels for less.
    const std::vector<std::uint32_t> opaque(16, 0xFF336699u);
    std::vector<std::uint32_t> holed = opaque;
    // One see-through pixel among the 16 is enough to need blending for the whole picture.
    holed[5] = 0x00000000u;
    struct Case
    {
        const char* name;
        const std::vector<std::uint32_t>* pixels;
        std::uint32_t colour;
        std::uint32_t state;
        bool blended;
    };
    // Blending may be dropped when the picture and the vertex colour are both fully opaque and the
    // state is textured, neither additive nor anti-aliased. Each row marked true breaks one of
    // these conditions. 0xFF808080 darkens the picture but keeps alpha at 0xFF, so blending stays
    // off there.
    const Case cases[] = {
        {"opaque picture", &opaque, 0xFFFFFFFFu, kSprite, false},
        {"one clear pixel", &holed, 0xFFFFFFFFu, kSprite, true},
        {"opaque picture again", &opaque, 0xFF808080u, kSprite, false},
        {"faded by its colour", &opaque, 0x80FFFFFFu, kSprite, true},
        {"opaque, additive", &opaque, 0xFFFFFFFFu, kSprite | RenderState::kAdditive, true},
        {"opaque, anti-aliased", &opaque, 0xFFFFFFFFu, kSprite | RenderState::kAntialias, true},
        {"opaque, untextured", &opaque, 0xFFFFFFFFu, kSprite & ~RenderState::kTextured, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZS_TEXTURE* texture = renderer->CreateTexture(4, 4);
        ASSERT_NE(texture, nullptr);
        // Opacity depends on the uploaded pixels, so each case fills a texture of its own.
        ASSERT_EQ(texture->Upload(c.pixels->data()), 1);
        renderer->RedrawNextFrame();
        ASSERT_EQ(renderer->BeginFrame(), 1);
        const auto quad = MakeQuad(0, 0, 4, 4, c.colour);
        renderer->AddPrimitive(quad.data(), texture, &c.state, 4, kQuadIndices, 6);
        // Read while the frame is open: the renderer's state word itself loses the blend bit,
        // although the caller's state asked for blending.
        EXPECT_EQ((renderer->GetState() & RenderState::kBlend) != 0, c.blended);
        renderer->EndFrame();
        const auto blending = device->CallsOf(CallKind::SetBlending);
        // The call record is not cleared between cases, and a case that keeps the previous setting
        // need not send it again. The last entry is therefore the setting in force.
        ASSERT_FALSE(blending.empty());
        EXPECT_EQ(blending.back()->flag, c.blended) << "as the device was told";
        renderer->ReleaseTexture(texture);
    }
}

TEST_F(RendererBatching, UntexturedStateBindsNoTexture)
{
    ZS_TEXTURE* a = renderer->CreateTexture(8, 8);
    const std::uint32_t untextured = kSprite & ~RenderState::kTextured;
    const auto quad = MakeQuad(0, 0, 1, 1);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // A real texture is passed on purpose: without the textured bit it must be ignored, which
    // shows as a bind of 0. Both quads still share that one bind and one draw.
    renderer->AddPrimitive(quad.data(), a, &untextured, 4, kQuadIndices, 6);
    renderer->AddPrimitive(quad.data(), a, &untextured, 4, kQuadIndices, 6);
    renderer->EndFrame();
    const auto binds = device->CallsOf(CallKind::BindTexture);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0]->value, 0u);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
}

TEST_F(RendererBatching, StateBitsFromEighteenUpChangeNothing)
{
    const std::uint32_t withAntialias = kSprite | RenderState::kAntialias;
    // The mask covers bits 18 to 31, which leaves bits 0 to 17 as the ones that are compared.
    const std::uint32_t withHighBits = kSprite | 0xFFFC0000u;
    const auto quad = MakeQuad(0, 0, 1, 1);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->AddPrimitive(quad.data(), nullptr, &kSprite, 4, kQuadIndices, 6);
    // The first quad has already set the state, so whatever is recorded from here on would come
    // from the high bits.
    device->calls.clear();
    renderer->AddPrimitive(quad.data(), nullptr, &withAntialias, 4, kQuadIndices, 6);
    renderer->AddPrimitive(quad.data(), nullptr, &withHighBits, 4, kQuadIndices, 6);
    EXPECT_TRUE(device->calls.empty()) << "no flush and no state change";
    // Three quads of four vertices are still waiting in one batch.
    EXPECT_EQ(renderer->GetBatchVertexCount(), 12);
    EXPECT_FALSE(renderer->ApplyStates(withAntialias));

    // Bit 18 is applied with the next change of the compared bits.
    const std::uint32_t linear = (kSprite & ~RenderState::kFilterMask) | (2u << RenderState::kFilterShift) |
                                 RenderState::kAntialias;
    EXPECT_TRUE(renderer->ApplyStates(linear));
    const auto aa = device->CallsOf(CallKind::SetAntialiasing);
    ASSERT_EQ(aa.size(), 1u);
    EXPECT_TRUE(aa[0]->flag);
    renderer->EndFrame();
}

TEST_F(RendererBatching, ApplyStatesSwitchesOnlyWhatChanged)
{
    constexpr std::uint32_t base = RenderState::kAfterReset; // 0x20002
    // These helpers shift a plain number into its field of the state word, so the rows below can
    // name values instead of bits.
    auto filter = [](std::uint32_t f) { return f << RenderState::kFilterShift; };
    auto type = [](std::uint32_t t) { return t << RenderState::kPrimitiveShift; };
    auto address = [](std::uint32_t a) { return a << RenderState::kAddressShift; };
    // Addressing and anti-aliasing are sent with each accepted change, whether or not they differ;
    // the other settings are sent on a change.
    const std::string always = "SetTextureAddress(0,0) SetAntialiasing(0)";
    struct Case
    {
        const char* name;
        std::uint32_t from;
        std::uint32_t to;
        bool result;
        std::string calls;
    };
    // Bit 0 overrides the blend bit, so setting it turns blending off; while it stays set, no
    // second SetBlending follows. Filter values 0 and 1 both mean device filter 0, so moving
    // between them sends no filter call, while 2 and 3 map to 1 and 2, and 5 sends none. A changed
    // type sends whether the new type is 3: the last row goes from points to triangles and sends
    // SetPointSprites(0) although it was already off.
    const Case cases[] = {
        {"same word", base, base, false, ""},
        {"only bit 18", base, base | RenderState::kAntialias, false, ""},
        {"opaque on", base, base | 1, true, "SetBlending(0) " + always},
        {"opaque stays on", base | 1, base | 1 | 4, true, "SetBlendDestination(1) " + always},
        {"blend off", base, 0x20000, true, "SetBlending(0) " + always},
        {"blend on", 0x20000, base, true, "SetBlending(1) " + always},
        {"additive on", base, base | 4, true, "SetBlendDestination(1) " + always},
        {"additive off", base | 4, base, true, "SetBlendDestination(0) " + always},
        {"depth test", base, base | RenderState::kDepthTest, true, "SetDepthTest(1) " + always},
        {"lighting", base, base | RenderState::kLighting, true, "SetLighting(1) " + always},
        {"filter 0 to 1", base, base | filter(1), true, always},
        {"filter 0 to 2", base, base | filter(2), true, "SetTextureFilter(1) " + always},
        {"filter 0 to 3", base, base | filter(3), true, "SetTextureFilter(2) " + always},
        {"filter 3 to 1", base | filter(3), base | filter(1), true, "SetTextureFilter(0) " + always},
        {"filter 2 to 0", base | filter(2), base, true, "SetTextureFilter(0) " + always},
        {"filter 0 to 5", base, base | filter(5), true, always},
        {"point sprites on", base | type(2), base | type(3), true, "SetPointSprites(1) " + always},
        {"point sprites off", base | type(3), base | type(1), true, "SetPointSprites(0) " + always},
        {"repeat u", base, base | address(1), true, "SetTextureAddress(1,0) SetAntialiasing(0)"},
        {"repeat v", base, base | address(2), true, "SetTextureAddress(0,1) SetAntialiasing(0)"},
        {"repeat both", base, base | address(3), true, "SetTextureAddress(1,1) SetAntialiasing(0)"},
        {"bit 3 is only compared", base, base | 8, true, always},
        {"bit 8 is only compared", base, base | 0x100, true, always},
        {"first camera", base, base & ~RenderState::kSecondCamera, true, "SetProjectionMatrix " + always},
        {"sprite after reset", base, RenderState::kSprite, true,
         "SetTextureFilter(2) SetPointSprites(0) SetProjectionMatrix " + always},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reset gives each case the same known word, so "from" is reached from there and
        // leftovers of the previous row cannot hide or add a call.
        ASSERT_TRUE(renderer->ResetDevice());
        renderer->ApplyStates(c.from);
        // Drops the calls made by the reset and by "from", leaving those of the step under test.
        device->calls.clear();
        EXPECT_EQ(renderer->ApplyStates(c.to), c.result);
        std::string calls;
        for (const std::string& call : DescribeAll(*device))
        {
            calls += (calls.empty() ? "" : " ") + call;
        }
        EXPECT_EQ(calls, c.calls);
        // A refused change is left out, because the stored word need not equal "to": with just bit
        // 18 added, the call returns false.
        if (c.result)
        {
            EXPECT_EQ(renderer->GetState(), c.to);
        }
    }
}

TEST_F(RendererBatching, CameraBitSelectsTheWorldMatrixAndFlushes)
{
    const auto quad = MakeQuad(0, 0, 1, 1);
    const std::uint32_t firstCamera = kSprite & ~RenderState::kSecondCamera;
    const std::uint32_t secondCamera = kSprite | RenderState::kSecondCamera;
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // The quads differ in the camera bit alone. One draw uses one world matrix, so the first has
    // to be flushed before the matrix changes.
    renderer->AddPrimitive(quad.data(), nullptr, &firstCamera, 4, kQuadIndices, 6);
    renderer->AddPrimitive(quad.data(), nullptr, &secondCamera, 4, kQuadIndices, 6);
    renderer->EndFrame();
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 2u);
    // Compared by address, to show it is the same camera object. The choice outlasts the frame, as
    // nothing resets it in EndFrame.
    EXPECT_EQ(&renderer->GetCurrentCamera(), &renderer->GetCamera(1));
}

TEST_F(RendererBatching, ModelMatrixAppliesOriginScaleRotationsPosition)
{
    const float pi = std::numbers::pi_v<float>;
    struct Case
    {
        const char* name;
        float origin[3], scale[3], rotation[3], position[3];
        float in[3];
        float out[3];
    };
    // The last row uses every part: (6, 5, 1) minus the origin is (1, 0, 1), scaled by 2 is (2, 0,
    // 2), half a turn about z gives (-2, 0, 2), and the position makes it (98, 50, 3). In "origin
    // first" the origin's z of 9 has no effect, since z stays 0. The two rotation order rows would
    // end on the z axis if the order were swapped.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {3, 4, 5}, {3, 4, 5}},
        {"origin first", {1, 2, 9}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {2, 2, 0}},
        {"scale after origin", {1, 2, 0}, {2, 3, 1}, {0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {4, 6, 0}},
        {"rotation z turns x to y", {0, 0, 0}, {1, 1, 1}, {0, 0, pi / 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"scale before rotation", {0, 0, 0}, {2, 3, 1}, {0, 0, pi / 2}, {10, 20, 0}, {1, 0, 0}, {10, 22, 0}},
        {"z before y", {0, 0, 0}, {1, 1, 1}, {0, pi / 2, pi / 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"y before x", {0, 0, 0}, {1, 1, 1}, {pi / 2, pi / 2, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"position last", {5, 5, 0}, {2, 2, 2}, {0, 0, pi}, {100, 50, 1}, {6, 5, 1}, {98, 50, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->calls.clear();
        renderer->SetModelMatrix(math::ModelMatrix(c.origin, c.scale, c.rotation, c.position));
        ZS_VERTEX vertex;
        vertex.x = c.in[0];
        vertex.y = c.in[1];
        vertex.z = c.in[2];
        // The normal, colour and texture coordinates must come through unchanged, even in the rows
        // that rotate.
        vertex.nx = 0.25f;
        vertex.colour = 0x80FF0000u;
        vertex.u = 0.5f;
        vertex.v = 0.75f;
        const std::uint32_t points = 0;
        ASSERT_EQ(renderer->BeginFrame(), 1);
        // A single unindexed point keeps the draw down to one vertex. The device records it
        // already transformed, so the model matrix is applied by the renderer, not by the device.
        renderer->AddPrimitive(&vertex, nullptr, &points, 1, nullptr, 0);
        renderer->EndFrame();
        const auto draws = device->CallsOf(CallKind::Draw);
        ASSERT_EQ(draws.size(), 1u);
        const auto& v = draws[0]->vertices.at(0);
        // The tolerance is needed because a float pi / 2 does not give a cosine of exactly zero.
        EXPECT_NEAR(v.x, c.out[0], 1e-4);
        EXPECT_NEAR(v.y, c.out[1], 1e-4);
        EXPECT_NEAR(v.z, c.out[2], 1e-4);
        EXPECT_EQ(v.nx, 0.25f);
        EXPECT_EQ(v.colour, 0x80FF0000u);
        EXPECT_EQ(v.u, 0.5f);
        EXPECT_EQ(v.v, 0.75f);
    }
    renderer->SetModelMatrix(platform::Matrix4{});
}

} // namespace
} // namespace ZOR::testing
