#include "app/Letterbox.h"

#include <algorithm>

gcLetterbox ComputeLetterbox(ZOR::ZS_VECTOR2i desktop, ZOR::ZS_VECTOR2i design, gcLetterbox previous)
{
    if (desktop.x <= 0 || desktop.y <= 0 || design.x <= 0 || design.y <= 0)
        return previous;
    const float desktopAspect = static_cast<float>(desktop.y) / static_cast<float>(desktop.x);
    const float designAspect = static_cast<float>(design.y) / static_cast<float>(design.x);
    if (desktopAspect == designAspect)
        return previous;
    gcLetterbox bars;
    const float heightScale = static_cast<float>(desktop.y) / static_cast<float>(design.y);
    const float widthScale = static_cast<float>(desktop.x) / static_cast<float>(design.x);
    if (heightScale > widthScale)
        bars.topBottom = true;
    else
        bars.sides = true;
    return bars;
}

std::vector<gcEarDraw> ComputeEarDraws(ZOR::ZS_VECTOR2i desktop, gcLetterbox bars, ZOR::ZS_VECTOR2i lineTexture)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    std::vector<gcEarDraw> draws;
    if (desktop.x <= 0 || desktop.y <= 0)
        return draws;
    const float h = static_cast<float>(kHeight);
    if (bars.sides) {
        // The width the design height spans on this desktop, in whole units, less the screen.
        const int spanned = static_cast<int>(static_cast<float>(desktop.x) / static_cast<float>(desktop.y) * h);
        const int bar = (spanned - kWidth) / 2;
        const float tileWidth = static_cast<float>(3 * bar);
        const float lineWidth = static_cast<float>(lineTexture.x);
        // The right bar starts at the screen's right edge, the left bar ends at its left edge.
        draws.push_back({true, static_cast<float>(kWidth), 0.0f, tileWidth, h});
        draws.push_back({true, -tileWidth, 0.0f, tileWidth, h});
        draws.push_back({false, static_cast<float>(kWidth), 0.0f, lineWidth, h});
        draws.push_back({false, -lineWidth, 0.0f, lineWidth, h});
    } else if (bars.topBottom) {
        // A desktop less than the screen's height leaves no bar to fill.
        const float tileHeight = static_cast<float>(std::max(0, (desktop.y - kHeight) / 2));
        const float lineWidth = static_cast<float>(desktop.x);
        const float lineHeight = static_cast<float>(lineTexture.y);
        // The lower bar starts at the screen's lower edge, the upper bar ends at its upper edge.
        draws.push_back({true, 0.0f, h, static_cast<float>(kWidth), tileHeight});
        draws.push_back({true, 0.0f, -tileHeight, static_cast<float>(kWidth), tileHeight});
        draws.push_back({false, 0.0f, h, lineWidth, lineHeight});
        draws.push_back({false, 0.0f, -lineHeight, lineWidth, lineHeight});
    }
    return draws;
}
