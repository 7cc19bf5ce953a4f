/*
 * Reads and changes named counters of the current player, and passes command and sound names on to
 * two optional callbacks. The player is looked up afresh on each call, so no profile pointer is
 * kept between calls. Without a current player of the expected type, reads give 0 and writes are
 * dropped.
 */
#include "app/ProfilePlayHost.h"

#include "app/PlayerSolitaire.h"

#include "core/Player.h"

gPlayer_Solitaire* gProfilePlayHost::Current() const
{
    return dynamic_cast<gPlayer_Solitaire*>(m_players.GetCurrentPlayer());
}

int gProfilePlayHost::GetProfileValue(const char* key) const
{
    const gPlayer_Solitaire* profile = Current();
    return profile != nullptr && key != nullptr ? profile->GetProperty(key) : 0;
}

void gProfilePlayHost::AddProfileValue(const char* key, int amount)
{
    if (gPlayer_Solitaire* profile = Current())
        profile->AddProperty(key, amount);
}

void gProfilePlayHost::SubtractProfileValue(const char* key, int amount)
{
    if (gPlayer_Solitaire* profile = Current())
        profile->SubtractProperty(key, amount);
}

void gProfilePlayHost::HandleCommand(const char* command)
{
    if (m_commands && command != nullptr)
        m_commands(command);
}

void gProfilePlayHost::PlaySound(const char* name)
{
    if (m_sounds && name != nullptr)
        m_sounds(name);
}
