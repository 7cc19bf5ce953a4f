// Textures requested on other threads than the renderer's: registered at once,
// made on the device by the render thread at the next frame begin. Also run
// under ThreadSanitizer.
#include "engine/presentation/ImageFixtures.h"
#include "engine/presentation/RendererTestSupport.h"

#include <atomic>
#include <thread>

namespace ZOR::testing
{
namespace
{

// Exercises texture loading, creation, upload and release from a second thread, while the test
// body plays the render thread. Calls from the worker change only the renderer's records;
// BeginFrame then makes or deletes the device textures, so the tests look at the device on both
// sides of it. All but the last test join their worker before going on, which fixes the order of
// events; the last lets both threads run at once. The six pixels fill a 3 by 2 picture, the size
// used wherever they are encoded or uploaded.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                            0x80FFFFFFu, 0x00000000u, 0xFF123456u};

using RendererTextureThreads = RendererFixture;

TEST_F(RendererTextureThreads, TexturesFromAnotherThreadAreUploadedAtTheNextFrame)
{
    const auto png = EncodeImage(ImageFormat::Png, 3, 2, kPixels);
    ZS_TEXTURE* loaded = nullptr;
    ZS_TEXTURE* empty = nullptr;
    ZS_TEXTURE* filled = nullptr;
    std::thread loader([&] {
        loaded = renderer->LoadTextureFromMemory(png.data(), png.size());
        empty = renderer->CreateTexture(2, 2);
        filled = renderer->CreateTexture(3, 2);
        // Upload takes no size, so the texture must be 3 by 2 to match the six values. There is no
        // device texture yet, and the pixels have to be kept until the next frame begin.
        filled->Upload(kPixels.data());
    });
    loader.join();
    // A failed decode gives back the default texture, and the checks below would then look at the
    // wrong record.
    ASSERT_NE(loaded, renderer->GetDefaultTexture());
    EXPECT_TRUE(renderer->IsRegistered(loaded));
    EXPECT_EQ(loaded->width, 3u);
    EXPECT_EQ(loaded->height, 2u);
    EXPECT_EQ(loaded->texture, 0u) << "no device texture before the frame begins";
    EXPECT_TRUE(device->calls.empty()) << "the loading thread never calls the device";

    // Drawn before its upload, a texture shows as the default texture.
    const auto quad = MakeQuad(0, 0, 4, 4);
    const std::uint32_t state = RenderState::kSprite;
    renderer->AddPrimitive(quad.data(), loaded, &state, 4, kQuadIndices, 6);
    ASSERT_EQ(device->CountOf(CallKind::BindTexture), 1u);
    EXPECT_EQ(device->CallsOf(CallKind::BindTexture)[0]->value, renderer->GetDefaultTexture()->texture);
    renderer->Flush();

    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->EndFrame();
    // Zero means no device texture, so these stop the test before the ids are used as keys below.
    ASSERT_NE(loaded->texture, 0u);
    ASSERT_NE(empty->texture, 0u);
    ASSERT_NE(filled->texture, 0u);
    EXPECT_EQ(device->textures.at(loaded->texture).pixels, kPixels);
    EXPECT_EQ(device->textures.at(filled->texture).pixels, kPixels);
    // Nothing was uploaded to this one: its 2 by 2 pixels read as four zeros.
    EXPECT_EQ(device->textures.at(empty->texture).pixels, std::vector<std::uint32_t>(4, 0u));
}

TEST_F(RendererTextureThreads, RemovalOnAnotherThreadReleasesAtTheNextFrame)
{
    ZS_TEXTURE* early = nullptr;
    // Made on another thread with no frame begun since, so it is still pending when it is released
    // below.
    std::thread maker([&] { early = renderer->CreateTexture(2, 2); });
    maker.join();
    ZS_TEXTURE* made = renderer->CreateTexture(2, 2);
    // Made on the render thread, it has its device texture at once. The id is copied now because
    // the record is gone after the next frame begin.
    const platform::TextureId id = made->texture;
    // Drops the creation of the texture above from the record, so the count of zero at the end
    // speaks only for the pending one.
    device->calls.clear();
    int results[2] = {0, 0};
    std::thread remover([&] {
        results[0] = renderer->ReleaseTexture(made);
        results[1] = renderer->ReleaseTexture(early); // still waiting for its device texture
    });
    remover.join();
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 1);
    EXPECT_FALSE(renderer->IsRegistered(made));
    EXPECT_EQ(device->textures.count(id), 1u) << "the device texture goes on the render thread";
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->EndFrame();
    EXPECT_EQ(device->textures.count(id), 0u);
    EXPECT_EQ(device->CountOf(CallKind::CreateTexture), 0u) << "a removed pending texture is never made";
}

// The batch's texture removed on another thread: once the record is gone the batch no
// longer refers to it, so a texture made later at the same address is bound when drawn.
TEST_F(RendererTextureThreads, RemovalOnAnotherThreadClearsTheBatchTexture)
{
    ZS_TEXTURE* drawn = renderer->CreateTexture(2, 2);
    const auto quad = MakeQuad(0, 0, 4, 4);
    const std::uint32_t state = RenderState::kSprite;
    renderer->AddPrimitive(quad.data(), drawn, &state, 4, kQuadIndices, 6);
    ASSERT_EQ(renderer->GetBatchTexture(), drawn);
    std::thread remover([&] { renderer->ReleaseTexture(drawn); });
    remover.join();
    EXPECT_EQ(renderer->GetBatchTexture(), drawn) << "the record lives until the render thread frees it";

    ASSERT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(renderer->GetBatchTexture(), nullptr);
    ZS_TEXTURE* next = renderer->CreateTexture(2, 2);
    // Leaves only the bind caused by the next draw to be counted.
    device->calls.clear();
    renderer->AddPrimitive(quad.data(), next, &state, 4, kQuadIndices, 6);
    ASSERT_EQ(device->CountOf(CallKind::BindTexture), 1u);
    EXPECT_EQ(device->CallsOf(CallKind::BindTexture)[0]->value, next->texture);
    renderer->EndFrame();
}

TEST_F(RendererTextureThreads, LoadingWhileTheRenderThreadDraws)
{
    const auto png = EncodeImage(ImageFormat::Png, 3, 2, kPixels);
    constexpr int kCount = 40;
    std::vector<ZS_TEXTURE*> loaded(kCount, nullptr);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < kCount; ++i)
        {
            loaded[static_cast<std::size_t>(i)] = renderer->LoadTextureFromMemory(png.data(), png.size());
            // Odd entries are released straight after loading, whether or not a frame has made
            // their device texture yet.
            if (i % 2 == 1)
            {
                renderer->ReleaseTexture(loaded[static_cast<std::size_t>(i)]);
                loaded[static_cast<std::size_t>(i)] = nullptr;
            }
        }
        done = true;
    });
    const auto quad = MakeQuad(0, 0, 4, 4);
    const std::uint32_t state = RenderState::kSprite;
    while (!done)
    {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        renderer->AddPrimitive(quad.data(), renderer->GetDefaultTexture(), &state, 4, kQuadIndices, 6);
        renderer->EndFrame();
        // Keeps the recorded calls from piling up over an unknown number of frames.
        device->calls.clear();
    }
    loader.join();
    // Textures loaded after the loop's last frame begin are still pending, so one more frame is
    // needed once the loader has ended.
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->EndFrame();
    // The default texture plus the 20 even entries of 40 gives 21, both in the renderer and on the
    // device.
    EXPECT_EQ(renderer->GetTextureCount(), 1u + kCount / 2);
    EXPECT_EQ(device->textures.size(), 1u + kCount / 2);
    for (int i = 0; i < kCount; i += 2)
    {
        ZS_TEXTURE* texture = loaded[static_cast<std::size_t>(i)];
        ASSERT_NE(texture->texture, 0u);
        EXPECT_EQ(device->textures.at(texture->texture).pixels, kPixels);
    }
}

} // namespace
} // namespace ZOR::testing
