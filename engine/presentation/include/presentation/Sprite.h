#pragma once

#include "presentation/Mesh.h"

#include <array>
#include <memory>
#include <string>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

// A textured rectangle with a texture name, a size, a hot spot (the anchor
// that becomes its transform's pivot) and texture acquisition through the
// resource repository. It owns its four vertices and, unless given a shared
// one, its transform. Copies acquire their own reference of the texture.
class G_SPRITE : public ZC_MESH
{
public:
    G_SPRITE();
    explicit G_SPRITE(const std::string& textureName);
    explicit G_SPRITE(const pugi::xml_node& element);
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Reads the sprite keys of a layout element; the texture is not taken.
    virtual bool Load(const pugi::xml_node& element);
    // Takes the named texture from the repository while the default is bound.
    virtual void AcquireTexture();
    // Gives a real texture back to the repository and binds the default.
    virtual void ReleaseTexture();

    // Null binds the renderer's default texture.
    void BindTexture(ZS_TEXTURE* record);
    void SetTextureName(const std::string& name);
    const std::string& GetTextureName() const { return m_textureName; }

    // HS_UL ... HS_DR; 9 or more stores the anchor and changes nothing else.
    void SetHotSpot(int anchor, float dx = 0.0f, float dy = 0.0f);
    int GetHotSpot() const { return m_hotSpot; }
    void SetSize(float width, float height);
    void SetSize(ZS_VECTOR2f size) { SetSize(size.x, size.y); }
    void SetWidth(float width);
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetColor(std::uint32_t argb) { ZC_MESH::SetColor(argb); }
    std::uint32_t GetColor() const { return ZC_MESH::GetColor(); }
    // Alpha of all four vertices from 0..1.
    void SetAlpha(float alpha);
    // Texture rectangle: (left, top) to vertex 0 ... (left, bottom) to vertex 3.
    void SetTexelRect(float left, float top, float right, float bottom);
    void SetTexelRect(const float* rect) { SetTexelRect(rect[0], rect[1], rect[2], rect[3]); }
    // Coordinates of vertex 0 and vertex 2: left, top, right, bottom.
    void GetTexelRect(float* rect) const;
    // The rectangle covering the sprite's size in whole texture pixels.
    void FitTexelRect();
    // Cell index of a columns x rows grid over the whole texture.
    void SetGridFrame(int columns, int rows, int index);
    // Uses the given transform without owning it; the sprite's own one is
    // deleted unless it is the one given.
    void SetTransform(ZS_TRANSFORM* shared);
    bool OwnsTransform() const { return m_ownedTransform != nullptr; }
    // Draws with the world transform of the sprite's transform chain.
    void Draw();

protected:
    bool HasRealTexture() const;

private:
    void CopyFrom(const G_SPRITE& other);
    void ApplyHotSpot() { SetHotSpot(m_hotSpot, 0.0f, 0.0f); }
    void PlaceCorners();

    std::unique_ptr<std::array<ZS_VERTEX, 4>> m_corners; // made on the first bind
    std::string m_textureName;
    float m_width = -1.0f;
    float m_height = -1.0f;
    int m_hotSpot = HS_MID;
    std::unique_ptr<ZS_TRANSFORM> m_ownedTransform;
};

// A sprite that shows one cell of a texture grid at a time and steps through
// the cells at a rate, forwards, backwards, looping or bouncing.
class G_ANIMATION : public G_SPRITE
{
public:
    G_ANIMATION();
    explicit G_ANIMATION(const pugi::xml_node& element);

    // The sprite keys, then the "ANIMATION" element (false without it).
    bool Load(const pugi::xml_node& element) override;
    void AcquireTexture() override;

    // A count of 0 or less counts as 1.
    void SetGrid(int columns, int rows);
    void SetFrame(int index);
    void SetFrameCount(int count) { m_frameCount = count > 0 ? count : 1; }
    void SetSpeed(float framesPerSecond) { m_speed = framesPerSecond; }
    void Play(float startDelay = 0.0f);
    void Stop() { m_playing = false; }
    // Advances by the frame time gFrameTime; 1 when a frame step happened.
    int Update();
    // The same with a given frame time in seconds.
    int Update(float dt);

    bool IsPlaying() const { return m_playing; }
    int GetCurrentFrame() const { return m_current; }
    int GetFrameCount() const { return m_frameCount; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }

    bool reverese = true; // play from the first frame forwards
    bool ping_pong = false;
    bool loop = true;
    bool flip = false; // mirrored horizontally

private:
    bool m_playing = false;
    int m_columns = 1;
    int m_rows = 1;
    int m_current = 0;
    int m_frameCount = 1;
    int m_step = 1;
    float m_speed = 1.0f;
    float m_accumulator = 0.0f;
    float m_delay = 0.0f;
    float m_cellWidth = 1.0f;
    float m_cellHeight = 1.0f;
};

} // namespace ZOR
