/*
 * Gives the selection screens short access to the shared game objects and a few common actions,
 * such as the click sound and the menu ad. The lookups keep no state; what they return may be
 * null, so callers test it before use.
 */
#include "app/SelectionScreens.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "core/Plist.h"
#include "play/Tutorial.h"

#include <charconv>

namespace selection
{

gPlayer_Solitaire* CurrentProfile()
{
    return gcGlobals::Get().GetCurrentPlayer();
}

gPackCatalogue* Catalogue()
{
    return gcGlobals::Get().GetPackCatalogue();
}

ZOR::ZCWindowManager* Windows()
{
    return gcGlobals::Get().GetWindowManager();
}

ZOR::ZCTutorial* Tutorial()
{
    return gcGlobals::Get().GetTutorial();
}

// Any difficulty other than kEasy counts as hard.
bool IsHard(const gPlayer_Solitaire& profile)
{
    return profile.GetDifficulty() != gPlayer_Solitaire::kEasy;
}

void PlayClick()
{
    gcGlobals::Get().PlayGuiSound("btnclick");
}

void ShowMenuAdIfFree(const std::string& placement)
{
    if (!gcGlobals::Get().IsFreeEdition())
        return;
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->ShowMenuAd(0, placement);
}

void RestartTutorialFromCheckpoint()
{
    if (ZOR::ZCTutorial* tutorial = Tutorial())
        tutorial->RestartFromCheckpoint();
}

// Writes id only on success, so a caller's value survives a refused text. The length test asks for
// the name, a separator and at least one digit, which keeps the pointers below inside the text.
bool ParseWidgetRef(const std::string& text, const std::string& window, int& id)
{
    // The window's name, exactly one separator, then nothing but the id's digits: "packs.4"
    // names widget 4 of "packs", while "packs_extra.4" names another window.
    if (window.empty() || text.size() < window.size() + 2 || text.compare(0, window.size(), window) != 0)
        return false;
    const char* first = text.data() + window.size() + 1;
    const char* last = text.data() + text.size();
    // from_chars would accept a minus sign, so "packs.-4" has to be refused here.
    if (*first < '0' || *first > '9')
        return false;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    id = value;
    return true;
}

} // namespace selection
