/*
 * Checks how the renderer creates, decodes, uploads and releases textures by comparing its answers
 * with what the recording device saw. Loads start from images encoded in the test, and the
 * resulting texture record leads through its device id to the stored pixels. A failed load yields
 * the renderer's default texture, or null when there is none, so many tests compare pointers with
 * GetDefaultTexture. Releases are followed through frames as well, since the return of freed
 * memory and a pending batch both depend on when a release happens.
 */
#include "engine/presentation/ImageFixtures.h"
#include "engine/presentation/RendererTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace ZOR::testing
{
namespace
{

using RendererTextures = RendererFixture;

// Read as a 3 x 2 image, row by row. The six values all differ, so flipped rows or swapped red and
// blue would show, and two of them have an alpha below 0xFF.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                            0x80FFFFFFu, 0x00000000u, 0xFF123456u};

TEST_F(RendererTextures, DefaultTextureIsSixteenSquareAndFullyTransparent)
{
    ZS_TEXTURE* fallback = renderer->GetDefaultTexture();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->width, 16u);
    EXPECT_EQ(fallback->height, 16u);
    const auto& pixels = device->textures.at(fallback->texture).pixels;
    // 16 x 16 pixels make 256 entries.
    ASSERT_EQ(pixels.size(), 256u);
    for (std::uint32_t p : pixels)
    {
        ASSERT_EQ(p, 0u);
    }
    EXPECT_TRUE(renderer->IsRegistered(fallback));
}

TEST_F(RendererTextures, EmptyNameGivesTheDefaultWithoutTouchingAnything)
{
    const std::size_t before = renderer->GetTextureCount();
    EXPECT_EQ(renderer->LoadTexture(""), renderer->GetDefaultTexture());
    // SetUp emptied the log, so an entry here could only come from the load itself.
    EXPECT_TRUE(device->calls.empty());
    EXPECT_EQ(renderer->GetTextureCount(), before);
}

TEST_F(RendererTextures, DecodesImagesIntoArgbPixelsTopRowFirst)
{
    struct Case
    {
        const char* name;
        ImageFormat format;
    };
    const Case cases[] = {{"png", ImageFormat::Png}, {"bmp", ImageFormat::Bmp}, {"tga", ImageFormat::Tga}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto bytes = EncodeImage(c.format, 3, 2, kPixels);
        ZS_TEXTURE* texture = renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture, renderer->GetDefaultTexture());
        EXPECT_EQ(texture->width, 3u);
        EXPECT_EQ(texture->height, 2u);
        EXPECT_TRUE(renderer->IsRegistered(texture));
        // Comparing the whole vector checks row order, channel order and alpha in one go.
        EXPECT_EQ(device->textures.at(texture->texture).pixels, kPixels);
        EXPECT_EQ(renderer->ReleaseTexture(texture), 1);
    }
}

TEST_F(RendererTextures, DecodesJpegWithItsSize)
{
    // JPEG is lossy, so the picture is one flat grey and the colour is compared with a tolerance
    // of 3. Alpha has to be exactly opaque, as JPEG carries none.
    const std::vector<std::uint32_t> grey(64 * 32, 0xFF808080u);
    const auto bytes = EncodeImage(ImageFormat::Jpeg, 64, 32, grey);
    ZS_TEXTURE* texture = renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(texture, renderer->GetDefaultTexture());
    EXPECT_EQ(texture->width, 64u);
    EXPECT_EQ(texture->height, 32u);
    // Index 100 in a picture 64 wide is row 1, column 36, away from the first row.
    const std::uint32_t p = device->textures.at(texture->texture).pixels[100];
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x80, 3);
    EXPECT_EQ(p >> 24, 0xFFu);
}

TEST_F(RendererTextures, BadBytesGiveTheDefaultAndRegisterNothing)
{
    const auto png = EncodeImage(ImageFormat::Png, 3, 2, kPixels);
    const std::string text = "not an image at all";
    std::vector<unsigned char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<unsigned char> corrupted = png;
    // A PNG's signature and IHDR chunk take the first 33 bytes, so starting at 40 leaves the
    // header readable and damages what follows.
    for (std::size_t i = 40; i < corrupted.size(); ++i)
    {
        corrupted[i] = static_cast<unsigned char>(corrupted[i] ^ 0x5A);
    }
    // A picture header claiming 20000 x 20000 pixels (IHDR width and height).
    std::vector<unsigned char> huge = png;
    // Both fields are big-endian 32-bit numbers at offsets 16 and 20; the bytes 00 00 4E 20 are
    // 20000.
    for (std::size_t i : {16u, 20u})
    {
        huge[i] = 0;
        huge[i + 1] = 0;
        huge[i + 2] = 0x4E;
        huge[i + 3] = 0x20;
    }
    // A data chunk whose length claims far more bytes than the file holds.
    std::vector<unsigned char> lying = png;
    const std::string idat = "IDAT";
    // A PNG chunk stores its big-endian length in the four bytes before its type. Setting the top
    // two to 72 B6 makes the length about 1.9 billion.
    const auto chunk = std::search(lying.begin(), lying.end(), idat.begin(), idat.end());
    ASSERT_NE(chunk, lying.end());
    chunk[-4] = 0x72;
    chunk[-3] = 0xB6;
    struct Case
    {
        const char* name;
        const void* bytes;
        std::size_t count;
    };
    // The empty case pairs a valid pointer with a count of 0, the null case a null pointer with a
    // count of 100, so each argument is tried on its own.
    const Case cases[] = {
        {"oversized", huge.data(), huge.size()},
        {"lying chunk length", lying.data(), lying.size()},
        {"text", text.data(), text.size()},
        {"empty", text.data(), 0},
        {"null", nullptr, 100},
        {"truncated png", truncated.data(), truncated.size()},
        {"corrupted png", corrupted.data(), corrupted.size()},
    };
    const std::size_t before = renderer->GetTextureCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renderer->LoadTextureFromMemory(c.bytes, c.count), renderer->GetDefaultTexture());
    }
    EXPECT_EQ(renderer->GetTextureCount(), before);
    // The log keeps every creation, so a texture that was made and then released again would fail
    // here even though the count above matches.
    EXPECT_EQ(device->CountOf(CallKind::CreateTexture), 0u);
}

TEST_F(RendererTextures, LoadsFromFilesAndFallsBackForMissingOnes)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("renderer_texture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       ".png");
    const auto bytes = EncodeImage(ImageFormat::Png, 3, 2, kPixels);
    {
        // The inner block closes the stream, which flushes the bytes to disk before the renderer
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ZS_TEXTURE* texture = renderer->LoadTexture(path.string());
    // Removed before the assertions, so a failing one leaves no file behind and the second load
    // below finds the path missing.
    std::filesystem::remove(path);
    ASSERT_NE(texture, renderer->GetDefaultTexture());
    EXPECT_EQ(texture->width, 3u);
    // The first texture is still registered at this point, yet the same path now gives the
    // default: an earlier load does not answer for a missing file.
    EXPECT_EQ(renderer->LoadTexture(path.string()), renderer->GetDefaultTexture());
}

TEST_F(RendererTextures, ReleasingTheDefaultOrAStrangerIsRefused)
{
    ZS_TEXTURE* fallback = renderer->GetDefaultTexture();
    EXPECT_EQ(renderer->ReleaseTexture(fallback), -1);
    EXPECT_FALSE(renderer->RemoveTexture(fallback));
    EXPECT_EQ(renderer->ReleaseTexture(nullptr), -1);
    ZS_TEXTURE stranger;
    // The stranger borrows the default's device id. If the renderer matched by id instead of by
    // record, this release would take the default's device texture away.
    stranger.texture = fallback->texture;
    EXPECT_FALSE(renderer->RemoveTexture(&stranger));
    EXPECT_EQ(renderer->ReleaseTexture(&stranger), -1);
    EXPECT_TRUE(renderer->IsRegistered(fallback));
    EXPECT_EQ(device->CountOf(CallKind::ReleaseTexture), 0u) << "an unknown record touches no device texture";
    EXPECT_EQ(device->textures.count(fallback->texture), 1u);
}

TEST_F(RendererTextures, ReleaseFreesTheDeviceTextureOnce)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(4, 4);
    ASSERT_NE(texture, nullptr);
    // Copied before the release, so the check below need not read the record afterwards.
    const platform::TextureId id = texture->texture;
    EXPECT_EQ(renderer->ReleaseTexture(texture), 1);
    EXPECT_FALSE(renderer->IsRegistered(texture));
    EXPECT_EQ(device->textures.count(id), 0u);
    EXPECT_EQ(device->CountOf(CallKind::ReleaseTexture), 1u);
}

TEST_F(RendererTextures, AScreensWorthOfReleasedTexturesHandsTheFreedMemoryBackAtTheNextFrame)
{
    // Six textures of 1 MiB each, made on this (the render) thread: making them returns nothing.
    std::vector<ZS_TEXTURE*> textures;
    // 512 x 512 pixels at 4 bytes each are 1 MiB.
    for (int i = 0; i < 6; ++i)
    {
        textures.push_back(renderer->CreateTexture(512, 512));
        ASSERT_NE(textures.back(), nullptr);
    }
    const auto frame = [this] {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        renderer->EndFrame();
    };
    frame();
    // The baseline is taken after a full frame, so the checks below count only returns caused by
    // the releases that follow.
    const unsigned before = renderer->GetFreedMemoryReturns();

    // 3 MiB is not yet worth it; one more from the loading thread (released at the next
    // frame) makes 4 MiB since the last return, and that frame hands it back, once.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(renderer->ReleaseTexture(textures[static_cast<std::size_t>(i)]), 1);
    frame();
    EXPECT_EQ(renderer->GetFreedMemoryReturns(), before);
    // Joining before the frame makes sure the release has been handed over when BeginFrame runs;
    // otherwise the expected count would depend on timing.
    std::thread([&] { EXPECT_EQ(renderer->ReleaseTexture(textures[3]), 1); }).join();
    frame();
    EXPECT_EQ(renderer->GetFreedMemoryReturns(), before + 1);
    frame();
    EXPECT_EQ(renderer->GetFreedMemoryReturns(), before + 1);

    // The count starts again after a return.
    ASSERT_EQ(renderer->ReleaseTexture(textures[4]), 1);
    // Only 1 MiB has been released since the last return, short of the 4 MiB that triggered it.
    frame();
    EXPECT_EQ(renderer->GetFreedMemoryReturns(), before + 1);
}

TEST_F(RendererTextures, ReleasingTheBatchTextureDrawsThePendingBatchFirst)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(4, 4);
    const auto quad = MakeQuad(0, 0, 4, 4);
    const std::uint32_t state = RenderState::kSprite;
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->AddPrimitive(quad.data(), texture, &state, 4, kQuadIndices, 6);
    renderer->ReleaseTexture(texture);
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 1u);
    // One draw with the release as the last call means the quad reached the device while its
    // texture still existed. Releasing first would leave the batch pointing at a texture the
    // device no longer has.
    EXPECT_EQ(device->calls.back().kind, CallKind::ReleaseTexture);
    renderer->EndFrame();
}

TEST_F(RendererTextures, UploadFillsTheWholeTexture)
{
    ZS_TEXTURE* texture = renderer->CreateTexture(3, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Upload(kPixels.data()), 1);
    EXPECT_EQ(device->textures.at(texture->texture).pixels, kPixels);
    // This record has a matching size but was not created by a renderer, so its upload has to fail
    // despite good pixels.
    ZS_TEXTURE stranger;
    stranger.width = 3;
    stranger.height = 2;
    EXPECT_EQ(stranger.Upload(kPixels.data()), -1);
    EXPECT_EQ(texture->Upload(nullptr), -1);
    // A zero dimension gives null here, not the default texture that failed loads return.
    EXPECT_EQ(renderer->CreateTexture(0, 5), nullptr);
}

TEST_F(RendererTextures, DecodedPixelsReachTheDeviceOnceWithTheTexture)
{
    const auto bytes = EncodeImage(ImageFormat::Png, 3, 2, kPixels);
    ZS_TEXTURE* texture = renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(texture, nullptr);
    const auto creates = device->CallsOf(CallKind::CreateTexture);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->value2, 1u) << "made with its pixels";
    EXPECT_EQ(device->CountOf(CallKind::UploadTexture), 0u) << "and not filled a second time";
    EXPECT_EQ(device->textures.at(texture->texture).pixels, kPixels);
}

TEST(RendererTexturesWithoutDefault, FailedLoadGivesNullAndRegistersNothing)
{
    // Init is not called, so there is no default texture to fall back on and a failed load returns
    // null. Callers that load before Init have to handle that.
    ZCRenderer renderer(std::make_unique<RecordingGraphicsDevice>());
    const std::string text = "garbage";
    EXPECT_EQ(renderer.LoadTextureFromMemory(text.data(), text.size()), nullptr);
    EXPECT_EQ(renderer.LoadTexture("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(renderer.GetTextureCount(), 0u);
}

} // namespace
} // namespace ZOR::testing
