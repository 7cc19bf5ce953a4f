// Arbitrary bytes as a window layout: a window is loaded from the document's root element,
// shown, ticked, clicked, hidden and shown again at once, with a fixed frame time and a
// bounded number of frames, then torn down. No renderer or repository: the layout's settings,
// placements, background, layout animators, sounds and the effects they start are what is
// exercised.

#include "FuzzSupport.h"

#include "presentation/Window.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

namespace
{

class FuzzWindow : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;

    fuzzsupport::ScopedInput input(0.125f);
    input.Get().HandleMouseMove({512, 384});
    {
        FuzzWindow window;
        window.Load(document.document_element());
        window.GetClickSound(1);
        window.LoadResources();
        window.Show();
        for (int frame = 0; frame < 16; ++frame)
        {
            window.Update();
            window.OnMouseMove();
            window.OnMouseDown(1);
            window.OnMouseUp(1);
        }
        window.Draw();
        window.Hide();
        for (int frame = 0; frame < 16 && window.IsOpen(); ++frame)
            window.Update();
        window.Show(true);
        window.Update();
        window.Hide(true);
        window.Update();
        window.ReleaseResources(true);
    }
    return 0;
}
