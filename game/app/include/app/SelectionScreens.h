#pragma once

// What the pack and level screens share: the services they read, with the cases where the
// game controller or the current profile does not exist yet (tests, or a screen shown before
// a profile was chosen) answered without a crash.

#include "app/PlayerSolitaire.h"

#include <string>

namespace ZOR
{
class ZCTutorial;
class ZCWindowManager;
} // namespace ZOR

class gPackCatalogue;

namespace selection
{

gPlayer_Solitaire* CurrentProfile();
gPackCatalogue* Catalogue();
ZOR::ZCWindowManager* Windows();
// The tutorial sequencer the game runs, or null.
ZOR::ZCTutorial* Tutorial();

// Any difficulty but the easy one counts as hard, as the profile's record lists do.
bool IsHard(const gPlayer_Solitaire& profile);

// Through the game controller, or straight through the sound library without one.
void PlayClick();
// Asks the controller for the menu advertisement of the placement (free editions only).
void ShowMenuAdIfFree(const std::string& placement);
void RestartTutorialFromCheckpoint();

// Parses "<window><one separator character><widget id>" for the named window; false when
// the text names another window or the id is not a plain decimal number.
bool ParseWidgetRef(const std::string& text, const std::string& window, int& id);

} // namespace selection
