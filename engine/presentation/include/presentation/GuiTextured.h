#pragma once

// ZC_GUI_TEXTURED is the base of the widgets drawn with quads of named
// textures, and keeps their texture bookkeeping. The first LoadResources has
// the kind take its textures (Take) and make its quads (Build); the kind
// hands each quad to the base with the name of its texture (Bind). Every
// ReleaseResources gives each bound texture back, the quads showing the
// renderer's default texture meanwhile, and a later LoadResources binds again
// only what was given back, so a widget never holds one texture twice. Each
// load ends by fading the quads to the widget's alpha, and SetAlpha fades
// every bound quad.
//
// The kind owns its quads and their names, which live as long as the widget;
// the base observes them.

#include "presentation/GuiObject.h"

#include <string>
#include <vector>

namespace ZOR
{

class ZCQuad;

class ZC_GUI_TEXTURED : public ZC_GUI_OBJECT
{
public:
    explicit ZC_GUI_TEXTURED(std::int32_t id) : ZC_GUI_OBJECT(id) {}

    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    bool IsLoaded() const { return m_loaded; }

protected:
    // The named texture (the default one when the repository has none), null
    // without a renderer. What a Build that fails took goes back.
    ZS_TEXTURE* Take(const std::string& name);
    // From now on the quad's texture is given back and bound again with the
    // widget's; name is read at every later load.
    void Bind(ZCQuad& quad, const std::string& name);

private:
    // The first load: the kind takes its textures, makes and binds its quads.
    // False leaves the widget unloaded, and the next load tries again.
    virtual bool Build() = 0;

    struct Binding
    {
        ZCQuad* quad;
        const std::string* name;
    };
    std::vector<Binding> m_bindings;
    std::vector<ZS_TEXTURE*> m_taken;
    bool m_loaded = false;
};

} // namespace ZOR
