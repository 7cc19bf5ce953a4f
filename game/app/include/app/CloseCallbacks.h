#pragma once

// What the screens that others open and wait for (options, shop) keep for their openers: a
// stack of callbacks, each run once when the screen next closes, the newest first. A callback
// without a function still takes its turn and does nothing, so an opener that leaves for
// another screen can push one to keep the callbacks under it for a later close. The contexts
// are observed, never owned. Main thread only.

#include "core/Closure.h"

#include <cstddef>
#include <vector>

class gcCloseCallbacks
{
public:
    using Callback = ZOR::Closure<void()>;

    void Push(void* context, Callback::Function function) { m_callbacks.emplace_back(context, function); }

    // Removes the newest callback, then calls it; nothing when the stack is empty.
    void RunNewest()
    {
        if (m_callbacks.empty())
            return;
        const Callback callback = m_callbacks.back();
        m_callbacks.pop_back();
        callback();
    }

    std::size_t GetCount() const { return m_callbacks.size(); }

private:
    std::vector<Callback> m_callbacks;
};
