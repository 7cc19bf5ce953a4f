// The controller's profiles: creating and selecting them, saving them with the settings, and
// following the options the current one carries (volumes, full screen, cursor, card faces and
// back).

#include "GameState.h"

#include "core/EventHub.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "core/SystemWindow.h"
#include "platform/System.h"
#include "play/Tutorial.h"
#include "presentation/SoundLibrary.h"
#include "presentation/WindowManager.h"

#include "app/ScreenRoles.h"

namespace
{

using gamecontroller::Current;
using gamecontroller::Sounds;

void OnValueChangedThunk(void* self, const char* key, ZOR::gPlist* dictionary)
{
    if (key != nullptr && dictionary != nullptr)
        static_cast<gcGame*>(self)->OnProfilePropertyChanged(key, *dictionary);
}

} // namespace

void gcGame::SelectFirstPlayer()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCPlayerList* players = g.GetPlayerList();
    if (players == nullptr)
        return;
    if (players->GetPlayerCount() == 0) {
        if (g.GetConfig().GetBool("default_player"))
            SelectPlayer(CreatePlayer(L"player"));
        return;
    }
    SelectPlayer(dynamic_cast<gPlayer_Solitaire*>(players->GetCurrentPlayer()));
}

void gcGame::SelectCurrentPlayer()
{
    ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    SelectPlayer(players != nullptr ? dynamic_cast<gPlayer_Solitaire*>(players->GetCurrentPlayer()) : nullptr);
}

bool gcGame::GetProfileVolumes(float& music, float& sounds) const
{
    const gPlayer_Solitaire* player = Current();
    if (player == nullptr)
        return false;
    music = player->GetMusicVolume();
    sounds = player->GetSoundVolume();
    return true;
}

gPlayer_Solitaire* gcGame::CreatePlayer(const std::wstring& name)
{
    ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    if (name.empty() || players == nullptr || !HasRoomForPlayer())
        return nullptr;
    auto copy = std::make_unique<gPlayer_Solitaire>(m_state->prototype);
    copy->SetName(name);
    gPlayer_Solitaire* added = copy.get();
    return players->AddPlayer(std::move(copy)) ? added : nullptr;
}

bool gcGame::HasRoomForPlayer() const
{
    const ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    const auto* screen = m_state->windows != nullptr
                             ? dynamic_cast<const gcProfileRoster*>(m_state->windows->FindWindow("player_list"))
                             : nullptr;
    return players == nullptr || screen == nullptr ||
           static_cast<std::size_t>(players->GetPlayerCount()) < screen->GetCapacity();
}

void gcGame::SelectPlayer(gPlayer_Solitaire* player)
{
    gcGlobals& g = gcGlobals::Get();
    gPlayer_Solitaire* previous = g.GetCurrentPlayer();
    if (previous != nullptr && previous != player) {
        previous->ReleaseCardFaces();
        // A profile that is no longer current no longer speaks for the displays.
        previous->SetPropertyCallback(nullptr, nullptr);
    }
    g.SetCurrentPlayer(player);
    if (ZOR::ZCPlayerList* players = g.GetPlayerList())
        players->SetCurrentPlayer(player);
    ZOR::ZCTutorial* tutorial = g.GetTutorial();
    if (player != nullptr) {
        if (ZOR::ZCResourceRepository* repository = g.GetRepository())
            g.ApplyCardFaces(*player, *repository);
        player->SetPropertyCallback(this, &OnValueChangedThunk);
    }
    // Bound even to none: the tutorial must not keep a profile that may be deleted next.
    if (tutorial != nullptr)
        tutorial->SetPlayer(player);

    constexpr ZOR::EventId kOptionOrder[] = {ZOR::EVENT_OPTION_SOUNDS,     ZOR::EVENT_OPTION_MUSIC,
                                             ZOR::EVENT_OPTION_CARD_BACK,  ZOR::EVENT_OPTION_CARD_FACES,
                                             ZOR::EVENT_OPTION_FULLSCREEN, ZOR::EVENT_OPTION_CURSOR};
    if (ZOR::gEventHub* hub = g.GetEventHub()) {
        for (const ZOR::EventId id : kOptionOrder)
            hub->Notify(id);
    } else {
        OnSoundsChanged();
        OnMusicChanged();
        OnCardBackChanged();
        OnCardFacesChanged();
        OnFullscreenChanged();
        OnCursorChanged();
    }
    RecheckTrophies();
    if (m_state->windows != nullptr)
        m_state->windows->RefreshWindow("title_top");
    SaveAll();
}

void gcGame::SaveAll()
{
    // The data load selects a profile before it knows whether it will succeed; a load that
    // fails must write nothing, and one that succeeds is saved as its profile is selected again
    // on the main thread.
    if (m_state->loading)
        return;
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCPlayerList* players = g.GetPlayerList();
    const std::string folder = g.GetSaveFolder();
    if (players != nullptr && !folder.empty()) {
        try {
            const std::string digest = players->Save(folder);
            // The digest names the file now on disk: after a failed save the old file stays,
            // and so must the digest that lets the next start read it.
            if (players->LastSaveSucceeded())
                g.SetPlayerHash(digest);
            g.ReportSave(players->GetLastSave(), ZOR::ZCPlayerList::kFileName);
        } catch (const std::exception&) {
            // The old file is kept whole; the settings below are still written.
        }
    }
    g.SaveSettings();
}

void gcGame::OnProfilePropertyChanged(const std::string& key, ZOR::gPlist& values)
{
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key.c_str(), &values);
}

void gcGame::OnSoundsChanged()
{
    const gPlayer_Solitaire* player = Current();
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->SetGroupVolume("sounds", (player != nullptr ? *player : m_state->prototype).GetSoundVolume());
}

void gcGame::OnMusicChanged()
{
    const gPlayer_Solitaire* player = Current();
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->SetGroupVolume("music", (player != nullptr ? *player : m_state->prototype).GetMusicVolume());
}

// The window belongs to the main thread. A profile selected by the data load (on the loading
// thread) is selected again on the main thread once loading has finished, which applies the
// screen mode and the system cursor then.
void gcGame::OnFullscreenChanged()
{
    if (ZOR::platform::IsMainThread())
        gcGlobals::Get().ApplyFullscreen();
}

void gcGame::OnCursorChanged()
{
    const gPlayer_Solitaire* player = Current();
    const bool drawn = player == nullptr || player->IsGameCursor();
    m_state->cursor.enabled = drawn;
    if (ZOR::gSystemWindow != nullptr && ZOR::platform::IsMainThread())
        ZOR::gSystemWindow->SetCursorVisible(!drawn);
}

void gcGame::OnCardFacesChanged()
{
    if (const gPlayer_Solitaire* player = Current())
        m_state->atlas.SetTexture(player->GetCardFaces());
}

void gcGame::OnCardBackChanged()
{
    if (const gPlayer_Solitaire* player = Current())
        m_state->atlas.SetBackIndex(player->GetProperty("player_back_id"));
}
