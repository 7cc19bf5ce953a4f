#pragma once

// gcServicesClient: what the game's services (gcGlobals) ask of the game controller (gcGame),
// which they make at start and hold, and what the level's own windows ask of it through them
// (the controller queues those windows, so they must not need its declarations). Declared
// apart from both, so that neither the services nor the level windows need the controller's
// declarations.

#include <string>

namespace ZOR
{
class G_TROPHY;
}

// The commands no installed handler takes, each trophy that opens during play, saving
// everything, and the menu advertisement.
class gcServicesClient
{
public:
    virtual ~gcServicesClient() = default;

    virtual void HandleCommand(const std::string& command) = 0;
    // The trophy was opened just now (null is ignored): it is shown.
    virtual void OnTrophyUnlocked(ZOR::G_TROPHY* trophy) = 0;
    virtual void SaveAll() = 0;
    // The advertisement of the kind for the placement, when a provider has one.
    virtual void ShowMenuAd(int kind, const std::string& placement) = 0;
};
