// The services' screen: the full-screen setting applied to the video mode and the letterbox
// it leaves, and the "ears" drawn in the bars beside the game.

#include "GlobalsState.h"

#include "core/Application.h"
#include "core/ResourceRepository.h"
#include "presentation/Renderer.h"
#include "presentation/Window.h"

#include <pugixml.hpp>

using globalservices::S;
using globalservices::State;
using globalservices::kFullscreen;

void gcGlobals::ApplyFullscreen() { ApplyFullscreen(ZOR::ZCApplication::GetInstance().GetDesktopSize()); }

// The order matters: a forced setting is stored before SetVideoMode reads it, and the logical size
// is fetched after the mode change so that the windows' design resolution follows the new mode.
void gcGlobals::ApplyFullscreen(ZOR::ZS_VECTOR2i desktop)
{
    State& s = S();
    // This changes the stored setting and not just the current mode, so a later SaveSettings
    // writes it out too.
    if (DesktopForcesFullscreen(desktop))
        s.settings.SetBool(kFullscreen, true);
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    app.SetVideoMode(s.design.x, s.design.y, s.settings.GetBool(kFullscreen), true);
    // The old bars are passed in because ComputeLetterbox returns them unchanged when a size is
    // unknown or both shapes have the same aspect.
    s.letterbox = ComputeLetterbox(desktop, s.design, s.letterbox);
    const ZOR::ZS_VECTOR2i logical = app.GetLogicalSize();
    ZOR::ZCWindow::SetDesignResolution(static_cast<float>(logical.x), static_cast<float>(logical.y));
}

// One side that is too small is enough. With a design of 1024 by 768, a desktop of 1280 by 720
// forces full screen because 720 is below 768, while an exact fit does not. A size of zero or less
// counts as unknown and forces nothing.
bool gcGlobals::DesktopForcesFullscreen(ZOR::ZS_VECTOR2i desktop) const
{
    const ZOR::ZS_VECTOR2i design = S().design;
    const bool known = desktop.x > 0 && desktop.y > 0;
    return known && (desktop.x < design.x || desktop.y < design.y);
}

const gcLetterbox& gcGlobals::GetLetterbox() const { return S().letterbox; }

void gcGlobals::LoadEars()
{
    State& s = S();
    if (s.repository == nullptr)
        return;
    const pugi::xml_document* document = s.repository->AcquireXml(kEarsFile);
    ZOR::CheckXmlLoaded(document, kEarsFile);
    if (document == nullptr)
        return;
    const pugi::xml_node root = document->document_element();
    s.earTile = std::make_unique<ZOR::G_SPRITE>(root.child("ear_tile"));
    s.earLine = std::make_unique<ZOR::G_SPRITE>(root.child("ear_line"));
    // The root node points into the document, so both sprites are built before it is released.
    s.repository->Release(kEarsFile);
    // Address bits: 1 repeats across, 2 repeats down.
    constexpr std::uint32_t kRepeatBoth = 3u << ZOR::RenderState::kAddressShift;
    constexpr std::uint32_t kRepeatDown = 2u << ZOR::RenderState::kAddressShift;
    // Only the address bits are replaced; the other state bits from the layout stay. Repeating is
    // needed because DrawLetterboxEars asks for texel ranges beyond 1.
    s.earTile->state = (s.earTile->state & ~ZOR::RenderState::kAddressMask) | kRepeatBoth;
    s.earLine->state = (s.earLine->state & ~ZOR::RenderState::kAddressMask) | kRepeatDown;
    s.earTile->AcquireTexture();
    s.earLine->AcquireTexture();
}

void gcGlobals::DrawLetterboxEars() { DrawLetterboxEars(ZOR::ZCApplication::GetInstance().GetDesktopSize()); }

void gcGlobals::DrawLetterboxEars(ZOR::ZS_VECTOR2i desktop)
{
    State& s = S();
    if (!IsFullscreenSetting() || !s.earTile || !s.earLine)
        return;
    const ZOR::ZS_TEXTURE* lineTexture = s.earLine->texture;
    // Without a line texture the size is zero, which gives the lines no thickness.
    const ZOR::ZS_VECTOR2i lineSize =
        lineTexture != nullptr ? ZOR::ZS_VECTOR2i{static_cast<int>(lineTexture->width), static_cast<int>(lineTexture->height)}
                               : ZOR::ZS_VECTOR2i{0, 0};
    // ComputeEarDraws lists the tiles before the lines, so the lines are painted over the tiles.
    for (const gcEarDraw& draw : ComputeEarDraws(desktop, s.letterbox, lineSize)) {
        ZOR::G_SPRITE& sprite = draw.tile ? *s.earTile : *s.earLine;
        sprite.SetHotSpot(ZOR::HS_UL);
        sprite.SetSize(draw.width, draw.height);
        const ZOR::ZS_TEXTURE* texture = sprite.texture;
        // Dividing by the texture size repeats the picture at its own scale instead of stretching
        // it: a bar 192 wide with a texture 64 wide gets a right edge of 3.0, three copies. The
        // test also keeps a zero size out of the division.
        if (texture != nullptr && texture->width > 0 && texture->height > 0)
            sprite.SetTexelRect(0.0f, 0.0f, draw.width / static_cast<float>(texture->width),
                                draw.height / static_cast<float>(texture->height));
        if (sprite.transform != nullptr)
            sprite.transform->SetPosition(draw.x, draw.y, 0.0f);
        sprite.Draw();
    }
}

ZOR::G_SPRITE* gcGlobals::GetEarTile() const { return S().earTile.get(); }

ZOR::G_SPRITE* gcGlobals::GetEarLine() const { return S().earLine.get(); }
