/*
 * Lets a widget take its textures in Build once, then rebinds or unbinds them on its quads at each
 * later load or release. A first load that fails undoes itself and is tried afresh next time.
 */
#include "presentation/GuiTextured.h"

#include "TextureReferences.h"

namespace ZOR
{

ZS_TEXTURE* ZC_GUI_TEXTURED::Take(const std::string& name)
{
    ZS_TEXTURE* const texture = textures::TakeOrDefault(name);
    if (texture != nullptr)
        m_taken.push_back(texture);
    return texture;
}

void ZC_GUI_TEXTURED::Bind(ZCQuad& quad, const std::string& name)
{
    // Both addresses are stored, so the quad and the string must outlive the binding.
    m_bindings.push_back({&quad, &name});
}

void ZC_GUI_TEXTURED::LoadResources()
{
    if (m_loaded)
    {
        for (const Binding& binding : m_bindings)
            textures::Rebind(*binding.quad, *binding.name);
    }
    else
    {
        m_loaded = Build();
        if (!m_loaded)
        {
            // All or nothing: a widget that cannot draw holds no texture.
            for (ZS_TEXTURE* texture : m_taken)
                textures::GiveBack(texture);
            m_bindings.clear();
        }
        // After a successful build this only forgets the undo list; the references stay taken.
        m_taken.clear();
        if (!m_loaded)
            return;
    }
    SetAlpha(GetAlpha());
}

void ZC_GUI_TEXTURED::ReleaseResources()
{
    for (const Binding& binding : m_bindings)
        textures::Unbind(*binding.quad);
}

void ZC_GUI_TEXTURED::SetAlpha(float alpha)
{
    for (const Binding& binding : m_bindings)
        binding.quad->SetAlpha(alpha);
}

} // namespace ZOR
