/*
 * Owns the renderer's textures from loading to release and lets other threads create, change and
 * remove them. m_textures holds the records, and the raw record pointer is both the caller's
 * handle and the map key. On the render thread device work is done at once; elsewhere uploads
 * queue in m_pending and removed records in m_removed, both under m_textureLock.
 * ProcessPendingTextures empties the two queues when a frame begins.
 */
#include "presentation/Renderer.h"

#include "FrameRepeatFilter.h"
#include "ImageDecoder.h"
#include "platform/System.h"

#include <algorithm>
#include <fstream>

namespace ZOR
{

namespace
{

// Image files larger than this are not read.
constexpr std::streamoff kMaxImageFileBytes = 256ll * 1024 * 1024;

// Fails for a missing, empty or oversized file and for a short read. A failed tellg gives -1,
// which the size check also catches.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxImageFileBytes)
    {
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<std::streamoff>(in.gcount()) == size;
}

// No pixels counts as not opaque, which keeps blending on for textures whose contents are unknown.
bool AllOpaque(const std::uint32_t* pixels, std::size_t count)
{
    if (pixels == nullptr || count == 0)
    {
        return false;
    }
    return std::all_of(pixels, pixels + count, [](std::uint32_t p) { return (p >> 24) == 0xFFu; });
}

} // namespace

int ZS_TEXTURE::Upload(const std::uint32_t* pixels)
{
    ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->UploadTexture(*this, pixels) : -1;
}

// Every texture pointer handed out so far becomes invalid, the default texture's included. The
// containers are emptied under the lock and the records destroyed outside it.
void ZCRenderer::ReleaseAllTextures()
{
    std::unordered_map<const ZS_TEXTURE*, std::unique_ptr<ZS_TEXTURE>> textures;
    std::vector<std::unique_ptr<ZS_TEXTURE>> removed;
    {
        std::lock_guard lock(m_textureLock);
        textures.swap(m_textures);
        removed.swap(m_removed);
        // Pending items hold raw record pointers, which would dangle once the records are gone.
        m_pending.clear();
    }
    for (auto& entry : textures)
    {
        DestroyRecord(std::move(entry.second));
    }
    for (auto& record : removed)
    {
        DestroyRecord(std::move(record));
    }
    m_defaultTexture = nullptr;
    m_texture = nullptr;
}

// Frees the device texture along with the record. The bytes are added up at 4 per pixel, so 1024
// by 1024 counts as 4 MiB, and ProcessPendingTextures uses the total to decide when to return
// memory.
void ZCRenderer::DestroyRecord(std::unique_ptr<ZS_TEXTURE> record)
{
    if (record != nullptr && record->texture != 0 && m_device != nullptr)
    {
        m_device->ReleaseTexture(record->texture);
        m_releasedBytes += std::size_t{record->width} * record->height * sizeof(std::uint32_t);
    }
}

// Takes over the record and returns its address as the handle. Null comes back only when the
// device refuses the texture on the render thread, and the record is then deleted.
ZS_TEXTURE* ZCRenderer::Register(std::unique_ptr<ZS_TEXTURE> record, std::vector<std::uint32_t> pixels)
{
    ZS_TEXTURE* raw = record.get();
    // Scanned before the lock is taken, so a large picture does not hold up other threads, and
    // before the pixels are moved away.
    const bool opaque = AllOpaque(pixels.data(), pixels.size());
    if (OnRenderThread() && DeviceReady())
    {
        const platform::TextureId id =
            m_device->CreateTexture(record->width, record->height, pixels.empty() ? nullptr : pixels.data());
        if (id == 0)
        {
            return nullptr;
        }
        record->texture = id;
        record->opaque = opaque;
        std::lock_guard lock(m_textureLock);
        m_textures.emplace(raw, std::move(record));
        return raw;
    }
    // Any other thread (or no device yet): register now, make the device
    // texture when the next frame begins on the render thread. The caller
    // never waits for that.
    std::lock_guard lock(m_textureLock);
    m_textures.emplace(raw, std::move(record));
    // The opaque flag travels with the pixels and reaches the record only when they are on the
    // device.
    m_pending.push_back(PendingTexture{raw, std::move(pixels), opaque});
    return raw;
}

// Takes both queues over under the lock, then works without holding it, so other threads can go on
// queueing.
void ZCRenderer::ProcessPendingTextures()
{
    std::vector<PendingTexture> pending;
    std::vector<std::unique_ptr<ZS_TEXTURE>> removed;
    {
        std::lock_guard lock(m_textureLock);
        pending.swap(m_pending);
        removed.swap(m_removed);
    }
    for (auto& record : removed)
    {
        // The batch must not keep the record: a texture made later at the
        // same address would be taken for it and drawn without being bound.
        if (record.get() == m_texture)
        {
            Flush();
            m_texture = nullptr;
            m_device->BindTexture(0);
        }
        DestroyRecord(std::move(record));
    }
    // Records are deleted only on this thread (removals elsewhere land in
    // m_removed), so the ones taken here stay alive while they are uploaded.
    std::size_t uploadedBytes = 0;
    for (PendingTexture& item : pending)
    {
        uploadedBytes += item.pixels.size() * sizeof(std::uint32_t);
        ZS_TEXTURE& record = *item.record;
        const std::uint32_t* pixels = item.pixels.empty() ? nullptr : item.pixels.data();
        platform::TextureId id = record.texture;
        // A record that already has a device texture is here because another thread sent new
        // pixels; those replace the old ones in place. If creation fails, the id stays 0 and the
        // texture draws as the default one until new pixels are uploaded.
        if (id == 0)
        {
            id = m_device->CreateTexture(record.width, record.height, pixels);
        }
        else if (pixels != nullptr)
        {
            m_device->UploadTexture(id, pixels, record.width, record.height);
        }
        {
            std::lock_guard lock(m_textureLock);
            record.texture = id;
            if (pixels != nullptr)
            {
                record.opaque = id != 0 && item.opaque;
            }
        }
        // The device holds its own copy now.
        item.pixels = std::vector<std::uint32_t>();
    }
    // Pictures decoded on another thread were freed here, into that thread's
    // pool, where nothing of this thread reuses them; and the textures of a
    // screen left behind leave holes among those still used, which the
    // allocator keeps. After a load's or a screen's worth, hand them back.
    if (uploadedBytes >= kReturnFreedAfterBytes || m_releasedBytes >= kReturnFreedAfterBytes)
    {
        platform::ReturnFreedMemory();
        ++m_freedMemoryReturns;
        m_releasedBytes = 0;
    }
}

// Makes a texture without pixels. A side of 0 or above kMaxImageSide gives null.
ZS_TEXTURE* ZCRenderer::CreateTexture(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0 || width > detail::kMaxImageSide || height > detail::kMaxImageSide)
    {
        return nullptr;
    }
    auto record = std::make_unique<ZS_TEXTURE>();
    record->width = width;
    record->height = height;
    return Register(std::move(record), {});
}

// Stands in for a texture that could not be loaded. Many callers may hold this same pointer;
// ReleaseTexture refuses it, so one of them cannot take it from the rest.
ZS_TEXTURE* ZCRenderer::FallbackTexture()
{
    if (m_defaultTexture != nullptr)
    {
        return m_defaultTexture;
    }
    platform::ShowMessageBox("error", "defaultTexture not exist!!!");
    return nullptr;
}

ZS_TEXTURE* ZCRenderer::LoadTexture(const std::string& fileName)
{
    // An empty name yields the default texture, or null without a message if there is none yet.
    if (fileName.empty())
    {
        return m_defaultTexture;
    }
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(fileName, bytes))
    {
        return FallbackTexture();
    }
    return LoadTextureFromMemory(bytes.data(), bytes.size());
}

// Decoding runs on the calling thread; only the making of the device texture may wait for the
// render thread.
ZS_TEXTURE* ZCRenderer::LoadTextureFromMemory(const void* bytes, std::size_t count)
{
    std::vector<std::uint32_t> pixels;
    auto record = std::make_unique<ZS_TEXTURE>();
    if (!detail::DecodeImage(bytes, count, pixels, record->width, record->height))
    {
        return FallbackTexture();
    }
    ZS_TEXTURE* texture = Register(std::move(record), std::move(pixels));
    return texture != nullptr ? texture : FallbackTexture();
}

int ZCRenderer::ReleaseTexture(ZS_TEXTURE* texture)
{
    if (texture == nullptr || texture == m_defaultTexture)
    {
        return -1;
    }
    return RemoveTexture(texture) ? 1 : -1;
}

// Until it is found in the map the pointer serves only as a key and is not followed, so one that
// is no longer registered gives false.
bool ZCRenderer::RemoveTexture(ZS_TEXTURE* texture)
{
    if (texture == nullptr || texture == m_defaultTexture)
    {
        return false;
    }
    std::unique_ptr<ZS_TEXTURE> record;
    {
        std::lock_guard lock(m_textureLock);
        auto found = m_textures.find(texture);
        if (found == m_textures.end())
        {
            return false;
        }
        record = std::move(found->second);
        m_textures.erase(found);
        // A pending upload would otherwise write to a record that is gone.
        std::erase_if(m_pending, [texture](const PendingTexture& item) { return item.record == texture; });
        // Another thread must not touch the device or the batch, so the record is parked for the
        // next frame. It counts as removed from now on.
        if (!OnRenderThread())
        {
            m_removed.push_back(std::move(record));
            return true;
        }
    }
    // Batched vertices may still need this texture, so they are drawn before it is released.
    if (m_texture == texture)
    {
        Flush();
        m_texture = nullptr;
        if (m_device != nullptr)
        {
            m_device->BindTexture(0);
        }
    }
    DestroyRecord(std::move(record));
    return true;
}

// Replaces the whole picture; pixels must hold width times height values. A result of 1 on another
// thread means queued, not yet on the device.
int ZCRenderer::UploadTexture(ZS_TEXTURE& texture, const std::uint32_t* pixels)
{
    if (pixels == nullptr)
    {
        return -1;
    }
    const std::size_t n = static_cast<std::size_t>(texture.width) * texture.height;
    std::lock_guard lock(m_textureLock);
    if (m_textures.count(&texture) == 0)
    {
        return -1;
    }
    if (OnRenderThread() && DeviceReady())
    {
        // Vertices already batched were meant to show the old picture, so they are drawn before it
        // is overwritten.
        if (&texture == m_texture)
        {
            Flush();
        }
        const bool opaque = AllOpaque(pixels, n);
        if (texture.texture == 0)
        {
            // A texture still waiting for the device is made with these pixels.
            texture.texture = m_device->CreateTexture(texture.width, texture.height, pixels);
            std::erase_if(m_pending, [&texture](const PendingTexture& item) { return item.record == &texture; });
            texture.opaque = texture.texture != 0 && opaque;
            return texture.texture != 0 ? 1 : -1;
        }
        if (!m_device->UploadTexture(texture.texture, pixels, texture.width, texture.height))
        {
            return -1;
        }
        texture.opaque = opaque;
        return 1;
    }
    // Keep only the newest pixels of a texture still waiting for its upload.
    std::erase_if(m_pending, [&texture](const PendingTexture& item) { return item.record == &texture; });
    // The pixels are copied, so the caller may free or reuse its buffer on return.
    m_pending.push_back(
        PendingTexture{&texture, std::vector<std::uint32_t>(pixels, pixels + n), AllOpaque(pixels, n)});
    return 1;
}

// Compares addresses only, so it can be asked about a pointer whose texture may already be gone.
bool ZCRenderer::IsRegistered(const ZS_TEXTURE* texture) const
{
    std::lock_guard lock(m_textureLock);
    return m_textures.count(texture) != 0;
}

// Includes the default texture and those waiting for upload, but not removed ones waiting for
// release.
std::size_t ZCRenderer::GetTextureCount() const
{
    std::lock_guard lock(m_textureLock);
    return m_textures.size();
}

} // namespace ZOR
