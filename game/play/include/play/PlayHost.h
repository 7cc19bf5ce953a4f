#pragma once

// What the play classes ask of the game around them: the current profile's counters, the
// game's text commands and its sounds. The game controller implements it; without a host
// (tests, tools) the play classes run alone: counters read 0 and commands and sounds go
// nowhere. Not owned by anyone in the play library.

class gcPlayHost
{
public:
    virtual ~gcPlayHost() = default;

    // The current profile's integer counter ("player_slots_amount", ...); 0 without a profile.
    virtual int GetProfileValue(const char* key) const = 0;
    // Adds to a counter of the current profile.
    virtual void AddProfileValue(const char* key, int amount) = 0;
    // Subtracts from a counter; the counter never goes below 0.
    virtual void SubtractProfileValue(const char* key, int amount) = 0;
    // A command as the windows send it ("level_take_from_add_deck").
    virtual void HandleCommand(const char* command) = 0;
    virtual void PlaySound(const char* name) = 0;
};
