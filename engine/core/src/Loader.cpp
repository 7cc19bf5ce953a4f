/*
 * Runs a function on a thread, started at most once, and waits for it on destruction.
 */
#include "core/Loader.h"

namespace ZOR {

ZC_LOADER::~ZC_LOADER()
{
    WaitForThread();
}

void ZC_LOADER::Start()
{
    if (m_thread != nullptr)
        return;
    m_thread = StartThread(m_function, this);
}

bool ZC_LOADER::IsFinished()
{
    // The cast makes negative progress count as finished too.
    return static_cast<unsigned>(GetProgress()) >= 100u;
}

int ZC_LOADER::GetThreadExitCode() const
{
    return m_thread == nullptr ? 0 : ZOR::GetThreadExitCode(m_thread);
}

bool ZC_LOADER::WaitForThread()
{
    return m_thread != nullptr && ZOR::WaitForThread(m_thread);
}

} // namespace ZOR
