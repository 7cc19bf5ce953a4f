#pragma once

// The wide text that shows a level's result on the level screen, the level score items and the
// finish panel. In the bowling variant it lists the pins of each ball of a frame, "X" for a
// strike and "/" for a spare; otherwise it is the sum of the balls and a second number (the
// removed special cards and the level's special cards).

#include <cstdint>
#include <string>
#include <vector>

// The edition's "bowling" setting, which the game's configuration sets when it chooses the
// edition; off until then.
void SetScoreLineBowling(bool bowling);
bool IsScoreLineBowling();

// With the edition's setting.
std::wstring FormatScoreLine(const std::vector<std::int32_t>& balls, int second,
                             const std::wstring& separator);
std::wstring FormatScoreLine(const std::vector<std::int32_t>& balls, int second,
                             const std::wstring& separator, bool bowling);

// The sum of the ints, 0 for an empty list. Lists come from the save file, so a sum beyond the
// range of int is held at its ends rather than wrapping.
int SumInts(const std::vector<std::int32_t>& values);
