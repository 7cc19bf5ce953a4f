#include "presentation/Font.h"
#include "presentation/ParticleSystem.h"

namespace ZOR
{

// The text is drawn once per particle, first to last, turned by the
// particle's angle and tinted by its colour. Size and frames do not apply.
int ZC_APARTICLE_SYSTEM_FONT::Draw()
{
    if (m_font == nullptr)
    {
        return -1;
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        m_font->GetTransform().SetAngle(ParticleAngle(i));
        m_font->SetColorF(ParticleColor(i));
        const ZS_VECTOR2f position = ParticlePosition(i);
        m_font->DrawString(position.x, position.y, m_text);
    }
    return 1;
}

} // namespace ZOR
