// Level files from outside: any bytes are read, refused with a reason or laid out on a board
// that then plays a few frames, with no overrun and no endless loop.

#include "core/EventHub.h"
#include "play/Board.h"
#include "play/CardAtlas.h"
#include "play/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    std::string error;
    if (!gcLevelFile::Parse(data, size, document, error))
        return 0;
    ZOR::gEventHub hub;
    gcCardAtlas atlas;
    for (const int mode : {0, 1}) {
        gcBoard board(atlas, mode, hub);
        board.GetPileSet().CreateSlots();
        if (!board.StartLevel(document.child("level")))
            continue;
        for (int frame = 0; frame < 3; ++frame) {
            board.Update();
            board.OnMouseMove();
            board.OnMouseDown(1);
            hub.FlushQueue();
        }
        board.RemoveSpecialCards();
        board.GetPileSet().TakeFromStock();
        board.GetFrameResult();
    }
    return 0;
}
