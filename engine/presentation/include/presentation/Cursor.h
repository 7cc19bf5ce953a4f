#pragma once

#include "presentation/Sprite.h"

#include <memory>
#include <string>

namespace ZOR
{

// The custom mouse cursor: a sprite drawn with its top-left corner at the
// mouse position, its picture named by "gCursor.xml". The owner sets the
// enabled flag.
class gCursor
{
public:
    // Reads the document of that resource name; one that cannot be had
    // changes nothing.
    void Load(const std::string& name);
    void Draw();
    void AcquireTexture();
    void ReleaseTexture();

    bool enabled = true;

    G_SPRITE* GetSprite() const { return m_sprite.get(); }

private:
    std::unique_ptr<G_SPRITE> m_sprite;
};

} // namespace ZOR
