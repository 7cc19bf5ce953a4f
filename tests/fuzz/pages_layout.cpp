// Arbitrary bytes as a paged-list layout: the list is loaded from the
// document's root element, laid out, dragged, turned by every route and torn
// down. No renderer or repository: the grid, the page count, the slide
// effect and the items' trees are what is exercised.

#include "FuzzSupport.h"

#include "presentation/Base.h"
#include "presentation/Pages.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    fuzzsupport::ScopedInput input(1.0f / 60.0f);
    {
        ZOR::ZCPages pages;
        pages.Load(document.document_element());
        pages.SetSlideEnabled(true);
        pages.SetCurrentPageOnly(size % 2 == 0);
        pages.Message(ZOR::kMsgLoadResources);
        input.Get().HandleMouseMove({512, 384});
        pages.Message(ZOR::kMsgInputDown, 0, 0, 0, 1);
        for (int i = 0; i < 8; ++i)
        {
            input.Get().HandleMouseMove({512 - 40 * i, 384});
            pages.Message(ZOR::kMsgInputMove, 0, 0, 0, 1);
            pages.Message(ZOR::kMsgTick);
        }
        pages.Message(ZOR::kMsgInputUp, 0, 0, 0, 1);
        pages.NextPage();
        pages.GoToPage(pages.GetPageCount() - 1);
        for (int i = 0; i < 90; ++i)
            pages.Message(ZOR::kMsgTick);
        pages.PrevPage();
        pages.Message(ZOR::kMsgTick);
        pages.Message(ZOR::kMsgDraw);
        pages.Message(ZOR::kMsgRefresh);
        pages.Message(ZOR::kMsgReleaseResources);
    }
    return 0;
}
