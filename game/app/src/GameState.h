#pragma once

// The game controller's state (gcGame::State) and the lookups its files share. The controller is
// one class in several files, one job each: Game.cpp (making, the data load, the frame, sound and
// the release), GameInput.cpp (input and the windows' commands), GameLevels.cpp (levels and
// progress), GameProfiles.cpp (profiles, saving and the options a profile carries) and
// GameShop.cpp (purchases, trophies, leaderboards and advertising).

#include "GameHosts.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/StoreItem.h"
#include "play/CardAtlas.h"
#include "play/TutorialObject.h"
#include "presentation/Cursor.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{
class ZCFontManager;
class ZCSoundLibrary;
class ZCStringTable;
class ZCWindowManager;
} // namespace ZOR

struct gcGame::State
{
    // Out of line, in Game.cpp, the one file that needs the level process whole.
    explicit State(gcGame& game);
    ~State();

    gPlayer_Solitaire prototype;
    ZOR::gCursor cursor;
    ZOR::ZCStoreCatalogue shop;
    std::unique_ptr<gcTutorialObject> tutorialObject;
    bool titleAdAsked = false;
    bool titleAdShown = false;
    // From the start of the data load to its success: nothing is saved meanwhile.
    bool loading = false;
    gcCardAtlas atlas;
    std::unique_ptr<gcGameplay> gameplay;
    ZOR::ZCWindowManager* windows = nullptr;
    ZOR::ZCFontManager* fonts = nullptr;
    ZOR::ZCStringTable* strings = nullptr;
    std::vector<int> interstitials;
    std::vector<int> videos;
    gcGameHosts hosts;
};

namespace gamecontroller
{

inline gPlayer_Solitaire* Current()
{
    return gcGlobals::Get().GetCurrentPlayer();
}

inline ZOR::ZCSoundLibrary* Sounds()
{
    return gcGlobals::Get().GetSoundLibrary();
}

inline bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace gamecontroller
