#pragma once

// What the heads-up display asks of the game around it: the game controller's commands and
// links, and the two dictionaries whose values the panels bind to (the current profile's
// counters and the level's values). The game controller implements it; without a host
// (tests, tools) the panels run alone: commands go nowhere, links give nothing and every
// value reads 0. Not owned by the display.

#include <string>

namespace ZOR
{
class ZCProperty;
class gPlist;
} // namespace ZOR

class gcHUDHost
{
public:
    virtual ~gcHUDHost() = default;

    // A command of a panel's button ("level_use_joker", "buy...").
    virtual void HandleCommand(const std::string& command) = 0;
    // The property a link names ("store.<item>.<property>"), or null.
    virtual const ZOR::ZCProperty* ResolveLink(const std::string& link) = 0;
    // The current profile's dictionary; null without a profile.
    virtual const ZOR::gPlist* GetProfileValues() const = 0;
    // The level's dictionary; null outside a level.
    virtual const ZOR::gPlist* GetLevelValues() const = 0;
};
