// Tutorial files from outside: any bytes are read or refused with a reason; an accepted file is
// then walked through by the adapter with every game name, restarts and a skip, with no
// overrun and no endless loop.

#include "core/EventHub.h"
#include "core/Player.h"
#include "play/Tutorial.h"
#include "play/TutorialObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZOR::ZCTutorial tutorial;
    std::string error;
    if (!tutorial.LoadFile(data, size, nullptr, &error))
        return 0;
    ZOR::gEventHub hub;
    ZOR::ZCPlayer player;
    tutorial.SetPlayer(&player);
    gcTutorialObject adapter(hub, tutorial, nullptr, nullptr);
    const char* names[] = {
        "level.show",           "level.click",     "level.cards.select", "level.cards.compare",
        "level.use.shuffle",    "level.use.joker", "level.use.add_deck", "any",
        "open.pack.-1.level.-1"};
    for (int round = 0; round < 3; ++round)
    {
        for (const char* name : names)
            adapter.SendEvent(name);
        tutorial.RestartFromCheckpoint();
        tutorial.OnMouseDown();
        tutorial.OnMouseUp();
    }
    tutorial.Finish(true);
    tutorial.ClearSteps();
    return 0;
}
