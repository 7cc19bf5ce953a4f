#pragma once

// gcHUDServices: what the heads-up display's panels use around them (the event hub, the game's
// host, texts, fonts, effects, sounds and the bowling frame's balls). The manager that makes
// the panels keeps one copy for their whole life and hands it to each; every pointer in it
// must outlive the manager. Declared apart from the manager so that the panels need none of
// its declarations.

#include <functional>
#include <vector>

namespace ZOR
{
class ZCFontManager;
class ZCFxLibrary;
class ZCSoundLibrary;
class ZCStringTable;
class gEventHub;
} // namespace ZOR

class gcHUDHost;

struct gcHUDServices
{
    explicit gcHUDServices(ZOR::gEventHub& hub, gcHUDHost* gameHost = nullptr) : events(hub), host(gameHost)
    {
    }

    ZOR::gEventHub& events;
    // Commands, links and the dictionaries the bindings read; may be null.
    gcHUDHost* host = nullptr;
    // Floating texts' formats, and the labels' texts; may be null (keys stay as they are).
    const ZOR::ZCStringTable* strings = nullptr;
    // The score fonts of the progress panels; may be null (no numbers drawn).
    const ZOR::ZCFontManager* fonts = nullptr;
    // The bonus bar's win effect; may be null.
    ZOR::ZCFxLibrary* effects = nullptr;
    // The click sounds, from the group "sounds"; may be null.
    ZOR::ZCSoundLibrary* sounds = nullptr;
    // The balls the board has finished in the current bowling frame; may be empty.
    std::function<std::vector<int>()> frameBalls;
};
