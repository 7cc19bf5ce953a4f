#include "play/BonusMeter.h"

void gcBonusMeter::Configure(unsigned maxPoint, unsigned savePoint)
{
    m_maxPoint = maxPoint;
    m_savePoint = savePoint;
    Reset();
}

void gcBonusMeter::Reset()
{
    m_savedRuns.clear();
    m_bar = 0;
    m_run = 0;
}

bool gcBonusMeter::AddPoint()
{
    if (!IsEnabled() || IsFull())
        return false;
    ++m_run;
    ++m_bar;
    return IsFull();
}

void gcBonusMeter::TakeBackPoint()
{
    if (!IsEnabled() || IsFull() || m_bar == 0)
        return;
    // The run may already be 0 when the point was gained before the last take and survived
    // it; the bar still gives the point back.
    if (m_run > 0)
        --m_run;
    --m_bar;
}

void gcBonusMeter::StockTaken()
{
    if (!IsEnabled() || IsFull())
        return;
    if (m_run <= m_savePoint)
        m_bar = m_run <= m_bar ? m_bar - m_run : 0;
    m_savedRuns.push_back(m_run);
    m_run = 0;
}

bool gcBonusMeter::StockTakeUndone()
{
    if (!IsEnabled() || IsFull() || m_savedRuns.empty())
        return false;
    const unsigned saved = m_savedRuns.back();
    bool filled = false;
    if (saved > m_savePoint)
    {
        m_run = saved;
    }
    else
    {
        for (unsigned i = 0; i < saved && !filled; ++i)
            filled = AddPoint();
    }
    // The bar may have filled on the way; the take is undone all the same.
    if (!m_savedRuns.empty())
        m_savedRuns.pop_back();
    return filled;
}

float gcBonusMeter::GetPercent() const
{
    if (!IsEnabled())
        return 0.0f;
    return static_cast<float>(m_bar) / static_cast<float>(m_maxPoint) * 100.0f;
}
