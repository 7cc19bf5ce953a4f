/*
 * Creates the renderer and sound services from factories installed at run time. Installing
 * replaces the stored factory and affects later Create calls only; without a factory, or when it
 * returns null, Make supplies a do-nothing service, so callers need no null check.
 */
#include "core/EngineServices.h"

#include <utility>

namespace ZOR {
namespace {

class NullRenderer final : public ZIRendererService
{
public:
    int Init(ZCSystemWindow&, float, float) override { return 1; }
    int SetScreenMode(ZS_VECTOR2i, bool, bool) override { return 1; }
    int BeginFrame() override { return 1; }
    int EndFrame() override
    {
        // Counted though nothing is drawn, so GetPresentedFrames still advances with each finished
        // frame.
        ++presented_;
        return 0;
    }
    void RedrawNextFrame() override {}
    std::uint64_t GetPresentedFrames() const override { return presented_; }

private:
    std::uint64_t presented_ = 0;
};

class NullSound final : public ZISoundService
{
public:
    int Open() override { return 1; }
    void Close() override {}
    void UpdateStreams() override {}
};

ZRendererFactory& RendererFactory()
{
    // Built on first use, so a factory can be installed even from another file's static
    // initializer, whatever order those run in.
    static ZRendererFactory factory;
    return factory;
}

ZSoundFactory& SoundFactory()
{
    static ZSoundFactory factory;
    return factory;
}

// A factory that answers null also gets the null service: the application
// never holds a missing service.
template <class Service, class Null, class Factory>
std::unique_ptr<Service> Make(const Factory& factory)
{
    std::unique_ptr<Service> service;
    if (factory)
        service = factory();
    if (!service)
        service = std::make_unique<Null>();
    return service;
}

} // namespace

void InstallRendererFactory(ZRendererFactory factory)
{
    RendererFactory() = std::move(factory);
}

void InstallSoundFactory(ZSoundFactory factory)
{
    SoundFactory() = std::move(factory);
}

std::unique_ptr<ZIRendererService> CreateRendererService()
{
    return Make<ZIRendererService, NullRenderer>(RendererFactory());
}

std::unique_ptr<ZISoundService> CreateSoundService()
{
    return Make<ZISoundService, NullSound>(SoundFactory());
}

} // namespace ZOR
