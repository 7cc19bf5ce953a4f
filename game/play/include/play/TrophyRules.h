#pragma once

// The trophies the profile's counters and the pack results open, each with the value it is
// checked against, read from a play host. The caller gives the check to run: the level's game
// process opens a trophy through its host (which pays the bonus); the game controller, recounting
// every trophy after a profile change, checks the list quietly so that nothing is paid twice.

#include <functional>

#include "core/Trophy.h"

class gcGameplayHost;

// Checks one trophy with one value.
using gcTrophyCheck = std::function<void(const char* trophy, const ZOR::TrophyValue& value)>;

// The trophies of one profile counter, with its value in the host's profile; nothing for a
// counter without trophies.
void CheckTrophiesOfCounter(const gcGameplayHost& host, const char* counter, const gcTrophyCheck& check);
// The trophies of the pack counts and of every pack reaching its target, in either mode.
void CheckTrophiesOfPacks(const gcGameplayHost& host, const gcTrophyCheck& check);
// Every counter's trophies, then the pack trophies.
void ForEachTrophyRule(const gcGameplayHost& host, const gcTrophyCheck& check);
