#pragma once

#include "presentation/Particles.h"

#include <memory>

namespace ZOR
{

class ZCFont;

// Particles drawn as a short text in a bitmap font: every particle shows the
// effect's text at its place, colour and angle. The effect owns its font; the
// font's texture is taken from and given back to the repository.
class ZCParticlesFont : public ZCParticles
{
public:
    // Constant-initialised, so it is there before the kind registers.
    static constexpr const char* kTypeName = "font";
    static constexpr int kCapacity = 600;

    ZCParticlesFont();
    ~ZCParticlesFont() override;

    const char* GetType() const override { return kTypeName; }
    void SetParent(const ZS_TRANSFORM* parent) override;
    ZS_TRANSFORM* GetTransform() override;
    // The "font" element: the BMFont description named by "xml" (false when
    // the repository has none or it cannot be read) and the texture name.
    bool Load(const pugi::xml_node& effect) override;
    bool AcquireTexture() override;
    bool ReleaseTexture() override;

    // UTF-8 text, shown as it is (never read as a format).
    void SetText(const char* text);

    static ZParticlesCreator Register();

    const ZCFont& GetFont() const { return *m_font; }

private:
    std::unique_ptr<ZCFont> m_font;
};

} // namespace ZOR
