/*
 * Turns one layout entry into the bots that animate widgets of a GUI tree. The entry's type
 * selects a function from a table, which looks widgets up by id and builds a bot for each suitable
 * one; an unknown type or a missing widget yields none. The bots keep plain pointers to the
 * widgets or their parts, so those have to outlive them. Building can already alter a widget: a
 * move puts it at its start point and a show hides it.
 */
#include "presentation/LayoutBots.h"

#include <string_view>

#include "core/Text.h"
#include "core/Vector.h"
#include "presentation/BotGui.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiObject.h"
#include "presentation/GuiTree.h"

namespace ZOR
{

namespace
{

using Bots = std::vector<std::unique_ptr<ZCBot>>;

float Seconds(const ZCPropertyMap& entry, std::string_view key)
{
    return entry.Get(key).GetFloat();
}

ZS_VECTOR3f Point(const ZCPropertyMap& entry, std::string_view key)
{
    ZS_VECTOR3f point;
    point.Parse(entry.Get(key).GetString());
    return point;
}

ZC_GUI_OBJECT* Widget(const ZCPropertyMap& entry, const ZCGuiTree& tree)
{
    return tree.FindById(entry.Get("gui").GetInt());
}

void CreateMove(const ZCPropertyMap& entry, const ZCGuiTree& tree, Bots& bots)
{
    if (ZC_GUI_OBJECT* widget = Widget(entry, tree))
        bots.push_back(std::make_unique<ZCBot_Move>(widget->GetTransform(), Point(entry, "position_begin"),
                                                    Point(entry, "position_end"), Seconds(entry, "time"),
                                                    Seconds(entry, "delay")));
}

void CreateMoveLoop(const ZCPropertyMap& entry, const ZCGuiTree& tree, Bots& bots)
{
    // The delay applies once before the first leg, delay_step before each later one.
    if (ZC_GUI_OBJECT* widget = Widget(entry, tree))
        bots.push_back(std::make_unique<ZCBot_MoveLoop>(
            widget->GetTransform(), Point(entry, "position_begin"), Point(entry, "position_end"),
            Seconds(entry, "time"), Seconds(entry, "delay"), Seconds(entry, "delay_step")));
}

void CreateAnimation(const ZCPropertyMap& entry, const ZCGuiTree& tree, Bots& bots)
{
    // The cast answers null both for an unknown id and for a widget that is no image, so neither
    // gets a bot.
    if (auto* image = dynamic_cast<ZC_GUI_IMAGE*>(Widget(entry, tree)))
        bots.push_back(std::make_unique<ZCBot_Animation>(&image->GetSprite(), Seconds(entry, "delay")));
}

// One entry can fade several widgets: the gui value 3|7 makes two bots with the same time and
// delay, provided both ids are found.
template <typename Fade> void CreateFades(const ZCPropertyMap& entry, const ZCGuiTree& tree, Bots& bots)
{
    const float time = Seconds(entry, "time");
    const float delay = Seconds(entry, "delay");
    std::deque<std::string> ids;
    SplitInto(ids, entry.Get("gui").GetString(), '|', true);
    for (const std::string& id : ids)
    {
        // An empty piece names no widget (ParseInt would read it as 0).
        if (id.empty())
            continue;
        if (ZC_GUI_OBJECT* widget = tree.FindById(ParseInt(id)))
            bots.push_back(std::make_unique<Fade>(*widget, time, delay));
    }
}

struct Creator
{
    std::string_view type;
    void (*create)(const ZCPropertyMap& entry, const ZCGuiTree& tree, Bots& bots);
};

// A new bot type needs a row here and a function of the same signature.
constexpr Creator kCreators[] = {
    {"move", &CreateMove},
    {"move_loop", &CreateMoveLoop},
    {"animation", &CreateAnimation},
    {"show", &CreateFades<ZCBot_GuiShow>},
    {"hide", &CreateFades<ZCBot_GuiHide>},
};

} // namespace

Bots CreateLayoutBots(const ZCPropertyMap& entry, const ZCGuiTree& tree)
{
    Bots bots;
    const std::string& type = entry.Get("type").GetString();
    for (const Creator& creator : kCreators)
    {
        if (creator.type == type)
        {
            creator.create(entry, tree, bots);
            break;
        }
    }
    return bots;
}

int AddLayoutBots(const ZCPropertyMap& entry, const ZCGuiTree& tree, ZCBotList& list)
{
    Bots bots = CreateLayoutBots(entry, tree);
    for (auto& bot : bots)
        list.Add(std::move(bot));
    // Moving the pointers out leaves the vector's size unchanged, so this is still the number of
    // bots added.
    return static_cast<int>(bots.size());
}

} // namespace ZOR
