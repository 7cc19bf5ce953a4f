#pragma once

// What several fuzz targets set up alike: a renderer over the recording device, made once for
// the whole fuzzing process, and an input state that stands as the process's own for one run.

#include "core/Application.h"
#include "core/Input.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"

#include <memory>

namespace fuzzsupport
{

// Made on first use and kept until the process ends, so that every input meets the same
// renderer, as a game meets its one renderer.
inline ZOR::ZCRenderer& RecordingRenderer()
{
    static ZOR::ZCRenderer* renderer = [] {
        auto* made = new ZOR::ZCRenderer(std::make_unique<ZOR::platform::RecordingGraphicsDevice>());
        made->Init(0.1f, 0.0f);
        return made;
    }();
    return *renderer;
}

// Installs its input as the process's and sets the frame time; both are put back as they were
// when the scope ends.
class ScopedInput
{
public:
    explicit ScopedInput(float frameTime = ZOR::gFrameTime.load())
        : m_previous(ZOR::gInput), m_frameTime(ZOR::gFrameTime.load())
    {
        ZOR::gInput = &m_input;
        ZOR::gFrameTime = frameTime;
    }
    ~ScopedInput()
    {
        ZOR::gFrameTime = m_frameTime;
        ZOR::gInput = m_previous;
    }
    ScopedInput(const ScopedInput&) = delete;
    ScopedInput& operator=(const ScopedInput&) = delete;

    ZOR::ZCInput& Get() { return m_input; }

private:
    ZOR::ZCInput m_input;
    ZOR::ZCInput* m_previous;
    float m_frameTime;
};

} // namespace fuzzsupport
