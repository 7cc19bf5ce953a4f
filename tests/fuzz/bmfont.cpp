// Reads arbitrary bytes as a BMFont description into both fonts and lays out
// a few texts with every anchor: a font is loaded or refused, and drawing
// never writes past its buffers or submits an index past its vertices.
#include "FuzzSupport.h"

#include "presentation/Font.h"
#include "presentation/Renderer.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    ZOR::ZCRenderer& renderer = fuzzsupport::RecordingRenderer();
    ZOR::ZS_TEXTURE* page = renderer.GetDefaultTexture();
    const wchar_t* texts[] = {L"AV", L"AB\nC\n\nD?", L"\n", L"x y z 0123456789 %s %d"};

    ZOR::ZCFont font;
    if (font.Load(&document, page, 64))
    {
        renderer.BeginFrame();
        for (int anchor = 0; anchor < 10; ++anchor)
        {
            font.SetHotSpot(anchor);
            for (const wchar_t* text : texts)
            {
                font.DrawString(10.0f, 20.0f, text);
                font.MeasureLine(text);
            }
        }
        renderer.EndFrame();
    }

    ZOR::ZCSimpleFont simple(document.document_element(), page, 16);
    renderer.BeginFrame();
    for (int anchor = 0; anchor < 10; ++anchor)
    {
        simple.SetHotSpot(anchor);
        for (const wchar_t* text : texts)
        {
            simple.DrawString(10.0f, 20.0f, text);
            simple.MeasureLine(text);
        }
    }
    renderer.EndFrame();
    static_cast<ZOR::platform::RecordingGraphicsDevice*>(renderer.GetDevice())->calls.clear();
    return 0;
}
