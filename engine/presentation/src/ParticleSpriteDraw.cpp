#include "presentation/ParticleSystem.h"
#include "presentation/Quad.h"

namespace ZOR
{

// One quad is placed and drawn once per particle, from the last particle to
// the first. The texture rectangle is recomputed only when a particle shows
// another grid cell than the one drawn before it.
int ZC_APARTICLE_SYSTEM_S::Draw()
{
    if (m_quad == nullptr)
    {
        return -1;
    }
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        const ZS_VECTOR2f position = ParticlePosition(i);
        if (m_quad->transform != nullptr)
        {
            m_quad->transform->SetPosition(position.x, position.y, 0.0f);
            m_quad->transform->SetAngle(ParticleAngle(i));
        }
        m_quad->SetSize(ParticleSize(i));
        m_quad->SetColor(ParticleColor(i).ToARGB());
        const std::int32_t frame = ParticleFrame(i);
        if (frame != m_lastFrame)
        {
            m_quad->SetGridFrame(GetCol(), GetRow(), frame, false);
            m_lastFrame = frame;
        }
        m_quad->SetHotSpot(HS_MID);
        m_quad->DrawWorld();
    }
    return 1;
}

} // namespace ZOR
