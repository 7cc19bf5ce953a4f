// Feeds arbitrary bytes as a window layout's "bots" section: every child becomes a property
// map, the animator creators run against a small widget tree, and the animators made are
// ticked for a bounded number of frames (with a frame time taken from the input) and then
// finished by message 45.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <pugixml.hpp>

#include "core/Application.h"
#include "core/PropertyMap.h"
#include "presentation/BotList.h"
#include "presentation/GuiObject.h"
#include "presentation/GuiTree.h"
#include "presentation/LayoutBots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    float frame = 0.016f;
    if (size >= sizeof(float))
    {
        std::memcpy(&frame, data, sizeof(float));
        data += sizeof(float);
        size -= sizeof(float);
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size))
        return 0;

    ZOR::ZCGuiTree tree;
    for (int id = 1; id <= 4; ++id)
    {
        ZOR::ZC_GUI_OBJECT* widget = tree.AddWidget(std::make_unique<ZOR::ZC_GUI_OBJECT>(id));
        widget->AddChild(std::make_unique<ZOR::ZC_GUI_OBJECT>(10 + id));
    }

    ZOR::gFrameTime = frame;
    ZOR::ZCBotList list;
    int entries = 0;
    for (pugi::xml_node bot : doc.child("bots").children())
    {
        if (++entries > 64)
            break;
        ZOR::ZCPropertyMap entry;
        entry.LoadXml(bot);
        ZOR::AddLayoutBots(entry, tree, list);
    }
    for (int i = 0; i < 32 && !list.IsEmpty(); ++i)
        list.Update();
    list.SendMessage(ZOR::kMsgFinishNow);
    for (int i = 0; i < 4 && !list.IsEmpty(); ++i)
        list.Update();
    list.Clear();
    ZOR::gFrameTime = 0.0f;
    return 0;
}
