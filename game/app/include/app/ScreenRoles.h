#pragma once

// What the game controller asks of two of its screens, which it finds by name in the window
// manager: the trophy notice ("trophy_get") takes each trophy the player opens, and the players
// screen ("player_list") says how many profiles its list can show. The screens call the
// controller, so these are declared apart from them: the controller needs none of the screens'
// declarations. The window manager owns the screens.

#include <cstddef>

namespace ZOR
{
class G_TROPHY;
}

class gcTrophyNotice
{
public:
    virtual ~gcTrophyNotice() = default;

    // Puts a trophy in line for the next show; null is ignored. The trophy must outlive its
    // place in line (the game's trophy list does).
    virtual void AddTrophy(ZOR::G_TROPHY* trophy) = 0;
};

class gcProfileRoster
{
public:
    virtual ~gcProfileRoster() = default;

    // The most profiles the screen's list can show.
    virtual std::size_t GetCapacity() const = 0;
};
