#pragma once

// The animators a window layout's "bots" section describes. Each entry is a property map (its
// key/value items) whose "type" picks the creator:
//   "move"       ZCBot_Move of the widget "gui" (an integer id): "position_begin",
//                "position_end" (three numbers separated by blanks), "time", "delay";
//   "move_loop"  ZCBot_MoveLoop of the widget "gui": the same keys and "delay_step" (the pause
//                before each later leg);
//   "animation"  ZCBot_Animation of the image widget "gui": "delay";
//   "show", "hide"  one ZCBot_GuiShow / ZCBot_GuiHide for each widget whose id is listed in
//                "gui", ids separated by "|": "time", "delay".
// Times and delays are seconds; a missing key reads as 0. Any other type makes nothing, and an
// id that names no widget (or, for "animation", no image widget) makes nothing for it. The
// widgets are observed by the animators and must outlive them.

#include <memory>
#include <vector>

#include "core/PropertyMap.h"
#include "presentation/Bot.h"
#include "presentation/BotList.h"

namespace ZOR
{

class ZCGuiTree;

std::vector<std::unique_ptr<ZCBot>> CreateLayoutBots(const ZCPropertyMap& entry, const ZCGuiTree& tree);

// The same, handed to the list; answers how many animators were made.
int AddLayoutBots(const ZCPropertyMap& entry, const ZCGuiTree& tree, ZCBotList& list);

} // namespace ZOR
