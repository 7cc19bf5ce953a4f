#pragma once

// The play classes' view of the current profile (gcPlayHost): counters read, added and
// subtracted on the player list's current gPlayer_Solitaire (0 and nothing without one, or
// when the current profile is not the game's), commands and sounds passed to handlers the
// game controller installs (dropped without one). Observes the list; does not own it.

#include "play/PlayHost.h"

#include <functional>

namespace ZOR
{
class ZCPlayerList;
}

class gPlayer_Solitaire;

class gProfilePlayHost : public gcPlayHost
{
public:
    using TextHandler = std::function<void(const char* text)>;

    explicit gProfilePlayHost(const ZOR::ZCPlayerList& players) : m_players(players) {}

    void SetCommandHandler(TextHandler handler) { m_commands = std::move(handler); }
    void SetSoundHandler(TextHandler handler) { m_sounds = std::move(handler); }

    int GetProfileValue(const char* key) const override;
    void AddProfileValue(const char* key, int amount) override;
    void SubtractProfileValue(const char* key, int amount) override;
    void HandleCommand(const char* command) override;
    void PlaySound(const char* name) override;

private:
    gPlayer_Solitaire* Current() const;

    const ZOR::ZCPlayerList& m_players;
    TextHandler m_commands;
    TextHandler m_sounds;
};
