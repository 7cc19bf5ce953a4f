/*
 * Checks the renderer's life around the drawing: opening and closing frames, losing and resetting
 * the device, starting up, and fitting the logical 1024 x 768 screen to the window. The recording
 * device plays the hardware; tests set its status, results and desktop size, then compare return
 * codes and recorded calls. BeginFrame gives 1 for an open frame, and the failures tested here
 * give 0, -1 or -110 and leave no frame open. The screen tests push points through the matrices to
 * see where they land.
 */
#include "engine/presentation/RendererTestSupport.h"

#include "core/Application.h"

namespace ZOR::testing
{
namespace
{

using RendererFrames = RendererFixture;
using platform::DeviceStatus;

TEST_F(RendererFrames, FrameOpensOnceAndClosesOnce)
{
    EXPECT_EQ(renderer->EndFrame(), -1) << "no frame open yet";
    ASSERT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(renderer->BeginFrame(), -1) << "a frame is already open";
    EXPECT_EQ(renderer->EndFrame(), 0);
    EXPECT_EQ(renderer->EndFrame(), -1);
    // The refused calls left no trace on the device. Clearing happens inside the scene, and
    // presenting comes after the scene has ended.
    EXPECT_EQ(DescribeAll(*device), (std::vector<std::string>{"BeginScene", "Clear", "EndScene", "Present"}));
}

TEST_F(RendererFrames, ClearUsesTheClearColourDarkGreyByDefault)
{
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->EndFrame();
    renderer->SetClearColor(0x80102030u);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->EndFrame();
    const auto clears = device->CallsOf(CallKind::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0]->value, 0xFF444444u);
    EXPECT_EQ(clears[1]->value, 0x80102030u);
}

TEST_F(RendererFrames, DeviceFailuresKeepTheFrameClosed)
{
    struct Case
    {
        const char* name;
        DeviceStatus status;
        bool beginScene;
        bool clear;
        int expected;
        std::vector<std::string> calls;
    };
    // A lost device is not touched at all. If the scene does not begin there is none to end, so
    // EndScene is missing; if clearing fails, the begun scene is ended again but nothing is
    // presented.
    const Case cases[] = {
        {"lost", DeviceStatus::Lost, true, true, -1, {}},
        {"scene not begun", DeviceStatus::Ready, false, true, 0, {"BeginScene"}},
        {"clear failed", DeviceStatus::Ready, true, false, -1, {"BeginScene", "Clear", "EndScene"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->calls.clear();
        device->status = c.status;
        device->beginSceneResult = c.beginScene;
        device->clearResult = c.clear;
        EXPECT_EQ(renderer->BeginFrame(), c.expected);
        EXPECT_FALSE(renderer->IsFrameOpen());
        EXPECT_EQ(DescribeAll(*device), c.calls);
        // Confirms the refusal from the outside: there is no frame to close.
        EXPECT_EQ(renderer->EndFrame(), -1);
    }
    device->status = DeviceStatus::Ready;
    device->beginSceneResult = true;
    device->clearResult = true;
    // These failures leave nothing behind, so the next frame opens without a reset.
    EXPECT_EQ(renderer->BeginFrame(), 1);
}

TEST_F(RendererFrames, DeviceNeedingResetIsResetAndTheFrameSkipped)
{
    device->status = DeviceStatus::NeedsReset;
    // The reset succeeds here, yet the call still gives -110: a frame that had to reset is given
    // up, and drawing resumes with a later one.
    EXPECT_EQ(renderer->BeginFrame(), -110);
    EXPECT_EQ(device->CountOf(CallKind::Reset), 1u);
    EXPECT_EQ(device->CountOf(CallKind::BeginScene), 0u);

    // A failed reset leaves the device unusable: every frame tries again.
    device->resetResult = false;
    EXPECT_EQ(renderer->BeginFrame(), -110);
    EXPECT_EQ(renderer->BeginFrame(), -110);
    // One reset from the first part and one from each of the two failed frames.
    EXPECT_EQ(device->CountOf(CallKind::Reset), 3u);
    device->status = DeviceStatus::Ready;
    // The device reports ready, but the renderer remembers the failed reset and tries again first.
    // With the reset still failing, the frame stays closed.
    EXPECT_EQ(renderer->BeginFrame(), -110) << "still unusable until a reset succeeds";
    device->resetResult = true;
    // This call does the successful reset and gives up its frame; the next one opens.
    EXPECT_EQ(renderer->BeginFrame(), -110);
    EXPECT_EQ(renderer->BeginFrame(), 1);
}

TEST_F(RendererFrames, ResetRestoresTheDeviceStates)
{
    // Moves the state away from its reset value first, so the reset has something to undo.
    ASSERT_TRUE(renderer->ApplyStates(RenderState::kSprite | RenderState::kDepthTest));
    device->calls.clear();
    ASSERT_TRUE(renderer->ResetDevice());
    EXPECT_EQ(renderer->GetState(), RenderState::kAfterReset);
    const auto blending = device->CallsOf(CallKind::SetBlending);
    ASSERT_FALSE(blending.empty());
    // The last recorded call is the setting left in force: blending on and, below, depth test off.
    EXPECT_TRUE(blending.back()->flag);
    const auto depth = device->CallsOf(CallKind::SetDepthTest);
    ASSERT_FALSE(depth.empty());
    EXPECT_FALSE(depth.back()->flag);
    EXPECT_EQ(device->CountOf(CallKind::SetProjectionMatrix), 1u);
    EXPECT_EQ(device->CountOf(CallKind::SetViewMatrix), 1u);
}

TEST_F(RendererFrames, OnlyASuccessfulResetRaisesTheDeviceResetSlot)
{
    // The callback has no captures, so it reports through static locals. They outlive one run of
    // the test, hence the second zeroing below.
    static int raised = 0;
    static void* sender = nullptr;
    raised = 0;
    gAppCallbacks.OnDeviceReset = CreateCallback([](void* from) {
        ++raised;
        sender = from;
        return 0;
    });
    device->resetResult = false;
    EXPECT_FALSE(renderer->ResetDevice());
    EXPECT_EQ(raised, 0);
    device->resetResult = true;
    EXPECT_TRUE(renderer->ResetDevice());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sender, renderer.get());
    // The slot is global, so it is emptied to keep later tests' resets from reaching this
    // callback.
    gAppCallbacks.OnDeviceReset.reset();
}

// Init gives -1 in three cases: there is no device, its first reset fails, or the default texture
// cannot be made. Without a device BeginFrame gives -110, the same code as an unusable device.
TEST(RendererInit, FailsWithoutADeviceOrDefaultTexture)
{
    ZCRenderer none;
    EXPECT_EQ(none.Init(0.1f, 0.0f), -1);
    EXPECT_EQ(none.BeginFrame(), -110);

    auto failing = std::make_unique<RecordingGraphicsDevice>();
    failing->resetResult = false;
    ZCRenderer noReset(std::move(failing));
    EXPECT_EQ(noReset.Init(0.1f, 0.0f), -1);

    auto noTextures = std::make_unique<RecordingGraphicsDevice>();
    noTextures->createTextureResult = false;
    ZCRenderer noDefault(std::move(noTextures));
    EXPECT_EQ(noDefault.Init(0.1f, 0.0f), -1);
    EXPECT_EQ(noDefault.GetDefaultTexture(), nullptr);
}

TEST(RendererInit, FactoryMakesTheDeviceOnFirstUse)
{
    RecordingGraphicsDevice* made = nullptr;
    // The lambda keeps a plain pointer to the device while ownership moves to the renderer. That
    // "made" is still null after construction shows the factory waits for Init.
    ZCRenderer renderer([&made] {
        auto device = std::make_unique<RecordingGraphicsDevice>();
        made = device.get();
        return device;
    });
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(renderer.Init(0.1f, 0.0f), 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(renderer.GetDevice(), made);
    EXPECT_EQ(ZCRenderer::Get(), &renderer);
    ASSERT_EQ(made->CountOf(CallKind::Reset), 1u);
    // The call record lives in the device, so the reference stays valid after the temporary list
    // of pointers is gone.
    const auto& present = made->CallsOf(CallKind::Reset)[0]->present;
    EXPECT_EQ(present.width, 1024);
    EXPECT_EQ(present.height, 768);
    EXPECT_FALSE(present.fullscreen);
}

TEST(RendererInit, PublishedRendererIsClearedByItsDestructor)
{
    {
        // The constructor alone publishes the renderer; Init is not needed for that.
        ZCRenderer renderer;
        EXPECT_EQ(ZCRenderer::Get(), &renderer);
    }
    EXPECT_EQ(ZCRenderer::Get(), nullptr);
}

// The point (x, y, 0) through world, view and projection, in normalised
// device coordinates.
void ToScreen(const platform::Matrix4& world, const RecordingGraphicsDevice& device, float x, float y, float& nx,
              float& ny)
{
    // Multiplied in the order the point passes through them: world, then view, then projection.
    const platform::Matrix4 all = math::Multiply(math::Multiply(world, device.view), device.projection);
    float clip[4];
    math::TransformPoint(all, x, y, 0.0f, clip);
    // Dividing by the fourth component turns clip coordinates into the -1 to 1 range that the
    // cases use.
    nx = clip[0] / clip[3];
    ny = clip[1] / clip[3];
}

TEST_F(RendererFrames, ProjectionMapsTheLogicalScreenOntoTheWindowYDown)
{
    const auto quad = MakeQuad(0, 0, 1, 1);
    const std::uint32_t state = RenderState::kSprite;
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // Drawing a quad makes the renderer hand the device its world matrix, which is read back
    // below.
    renderer->AddPrimitive(quad.data(), nullptr, &state, 4, kQuadIndices, 6);
    renderer->EndFrame();
    struct Case
    {
        float x, y, nx, ny;
    };
    // The aspect ratio is (w + 1) / (h + 1), a hair off w / h.
    const Case cases[] = {{0, 0, -1, 1}, {1024, 768, 1, -1}, {512, 384, 0, 0}, {1024, 0, 1, 1}, {0, 768, -1, -1}};
    for (const Case& c : cases)
    {
        float nx = 0;
        float ny = 0;
        ToScreen(device->world, *device, c.x, c.y, nx, ny);
        // The looser limit on x absorbs the aspect ratio: 1025 / 769 = 1.3329 against 4 / 3 moves
        // the edge by about 0.0003. It does not enter y, so that is held to 1e-5.
        EXPECT_NEAR(nx, c.nx, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(ny, c.ny, 1e-5) << c.x << "," << c.y;
    }

    // Positive z comes towards the viewer: nearer depth, larger on screen.
    const platform::Matrix4 all = math::Multiply(math::Multiply(device->world, device->view), device->projection);
    float flat[4];
    float raised[4];
    math::TransformPoint(all, 0, 0, 0, flat);
    math::TransformPoint(all, 0, 0, 100, raised);
    EXPECT_LT(raised[2] / raised[3], flat[2] / flat[3]);
    // The point (0, 0) lies at the left edge, so growing larger on screen means moving further
    // left, to a smaller x.
    EXPECT_LT(raised[0] / raised[3], flat[0] / flat[3]);
    EXPECT_GT(flat[2] / flat[3], 0.0f);
    EXPECT_LT(flat[2] / flat[3], 1.0f);
}

TEST_F(RendererFrames, LetterboxScalesTheNarrowerAxis)
{
    struct Case
    {
        int desktopWidth, desktopHeight;
        bool fullscreen, fit;
        float xScale, yScale;
    };
    // A 4:3 picture on a 16:9 desktop fills (4 / 3) / (16 / 9) = 0.75 of the width; on a square
    // one it fills 3 / 4 of the height. Without both full screen and fit, the scale stays 1.
    const Case cases[] = {
        {1920, 1080, true, true, 0.75f, 1.0f},  // bars left and right
        {1024, 1024, true, true, 1.0f, 0.75f},  // bars above and below
        {2048, 1536, true, true, 1.0f, 1.0f},   // same shape
        {1024, 768, true, true, 1.0f, 1.0f},    // the design size
        {1920, 1080, true, false, 1.0f, 1.0f},  // full screen at the design size
        {1920, 1080, false, true, 1.0f, 1.0f},  // windowed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
        device->desktopWidth = c.desktopWidth;
        device->desktopHeight = c.desktopHeight;
        // Passing through another mode makes the next call a real change, since asking for the
        // current mode again does nothing.
        renderer->SetScreenMode(800, 600, false, false);
        renderer->SetScreenMode(1024, 768, c.fullscreen, c.fit);
        EXPECT_FLOAT_EQ(renderer->GetLetterbox().m[0][0], c.xScale);
        EXPECT_FLOAT_EQ(renderer->GetLetterbox().m[1][1], c.yScale);

        float nx = 0;
        float ny = 0;
        // No frame is drawn here, so the world matrix comes from the camera and not from the
        // device. The logical top left corner must land at the inner edge of the bars, (-xScale,
        // yScale).
        ToScreen(renderer->GetCurrentCamera().GetMatrix(), *device, 0, 0, nx, ny);
        EXPECT_NEAR(nx, -c.xScale, 1e-3);
        EXPECT_NEAR(ny, c.yScale, 1e-5);
    }
}

// The window reaches another size after the mode change (a window manager finishing full
// screen late, or granting another size): the back buffer and the letterbox follow it.
TEST_F(RendererFrames, AWindowSizeChangeRefitsTheBackBufferAndTheLetterbox)
{
    struct Case
    {
        int before[2];
        int after[2];
        float xScale, yScale;
    };
    // For 1280 x 1024 the height scale is 1.25 / (4 / 3) = 0.9375. The last row must drop the bars
    // that the wide desktop needed.
    const Case cases[] = {
        {{1024, 768}, {1920, 1080}, 0.75f, 1.0f}, // granted late: bars left and right
        {{1920, 1080}, {1280, 1024}, 1.0f, 0.9375f},
        {{1920, 1080}, {1024, 768}, 1.0f, 1.0f},  // taken back to the design size
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.after[0]) + "x" + std::to_string(c.after[1]));
        device->desktopWidth = c.before[0];
        device->desktopHeight = c.before[1];
        renderer->SetScreenMode(800, 600, false, false);
        renderer->SetScreenMode(1024, 768, true, true);
        device->desktopWidth = c.after[0];
        device->desktopHeight = c.after[1];
        // The mode is not requested again; this notice alone makes the renderer read the new size.
        renderer->OnWindowSizeChanged();
        EXPECT_EQ(renderer->GetBackBufferWidth(), c.after[0]);
        EXPECT_EQ(renderer->GetBackBufferHeight(), c.after[1]);
        EXPECT_FLOAT_EQ(renderer->GetLetterbox().m[0][0], c.xScale);
        EXPECT_FLOAT_EQ(renderer->GetLetterbox().m[1][1], c.yScale);
    }
}

TEST_F(RendererFrames, SameScreenModeDoesNotResetTheDevice)
{
    // The fixture's renderer is already in this mode, so the request must not cost a reset.
    renderer->SetScreenMode(1024, 768, false, false);
    EXPECT_EQ(device->CountOf(CallKind::Reset), 0u);
    renderer->SetScreenMode(1024, 768, true, true);
    EXPECT_EQ(device->CountOf(CallKind::Reset), 1u);
    // With fit on, the back buffer takes the desktop's size rather than the requested 1024 x 768.
    EXPECT_EQ(renderer->GetBackBufferWidth(), 1920);
    EXPECT_EQ(renderer->GetBackBufferHeight(), 1080);
}

} // namespace
} // namespace ZOR::testing
