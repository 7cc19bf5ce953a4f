#pragma once

// The card sheet: one texture of 13 columns by 6 rows of equal frames, numbered row by row.
// Frames 0..51 are the faces (the face of value v is frame v), 52 + back index the chosen
// back, then the plain and special bases, the special back overlay, the highlight, the joker
// face and the bonus mark. One atlas per game; cards hold it by reference and never own it.
// The texture is observed (the renderer owns it).

namespace ZOR
{
struct ZS_TEXTURE;
class ZCQuad;
} // namespace ZOR

class gcCardAtlas
{
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 6;
    static constexpr int kFirstBack = 52;
    static constexpr int kBase = 65;
    // The backs lie between the faces and the plain base.
    static constexpr int kBackCount = kBase - kFirstBack;
    static constexpr int kSpecialBase = 66;
    static constexpr int kSpecialBack = 67;
    static constexpr int kHighlight = 68;
    static constexpr int kJokerFace = 70;
    static constexpr int kBonusMark = 71;

    gcCardAtlas() = default;
    gcCardAtlas(const gcCardAtlas&) = delete;
    gcCardAtlas& operator=(const gcCardAtlas&) = delete;

    // Binds the texture and takes the frame size from it (width div 13, height div 6); the
    // texture already bound changes nothing.
    void SetTexture(ZOR::ZS_TEXTURE* texture);
    ZOR::ZS_TEXTURE* GetTexture() const { return m_texture; }
    // The profile's card back, 0..kBackCount - 1; any other index draws back 0.
    void SetBackIndex(int index) { m_backIndex = index >= 0 && index < kBackCount ? index : 0; }
    int GetBackIndex() const { return m_backIndex; }
    float GetFrameWidth() const { return m_frameWidth; }
    float GetFrameHeight() const { return m_frameHeight; }
    // The modulus of both matching rules.
    static constexpr int GetColumnCount() { return kColumns; }

    // Each gives the quad the atlas texture, the frame size, the frame and the centre as its
    // hot spot.
    void ApplyBack(ZOR::ZCQuad& quad) const { ApplyFace(quad, kFirstBack + m_backIndex); }
    void ApplyBase(ZOR::ZCQuad& quad) const { ApplyFace(quad, kBase); }
    void ApplySpecialBase(ZOR::ZCQuad& quad) const { ApplyFace(quad, kSpecialBase); }
    void ApplySpecialBack(ZOR::ZCQuad& quad) const { ApplyFace(quad, kSpecialBack); }
    void ApplyHighlight(ZOR::ZCQuad& quad) const { ApplyFace(quad, kHighlight); }
    void ApplyJokerFace(ZOR::ZCQuad& quad) const { ApplyFace(quad, kJokerFace); }
    void ApplyBonusMark(ZOR::ZCQuad& quad) const { ApplyFace(quad, kBonusMark); }
    void ApplyFace(ZOR::ZCQuad& quad, int frame) const;

private:
    ZOR::ZS_TEXTURE* m_texture = nullptr;
    int m_backIndex = 0;
    float m_frameWidth = 0.0f;
    float m_frameHeight = 0.0f;
};
