#pragma once

// Numbers of the play data files (level files, gameplay settings), read the same whatever the
// process locale. A text that does not begin with a number reads as 0, as does an absent
// attribute; integers beyond the 32-bit range are held at its ends, and reals that are not
// finite read as 0.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pugi
{
class xml_attribute;
}

// The most that a level file may hold; larger files are refused as damaged.
struct gcLevelLimits
{
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxCards = 1024;
    static constexpr std::size_t kMaxLinks = 64; // "under" or "over" entries of one card
    static constexpr int kMaxStockCards = 1024;
    static constexpr int kMaxPasses = 1000;
    static constexpr std::size_t kMaxDeckValues = 1024;
};

int gcXmlInt(std::string_view text);
int gcXmlInt(const pugi::xml_attribute& attribute);
unsigned gcXmlUInt(const pugi::xml_attribute& attribute);
float gcXmlFloat(std::string_view text);
float gcXmlFloat(const pugi::xml_attribute& attribute);
// True when the text begins with 1, t, T, y or Y.
bool gcXmlBool(const pugi::xml_attribute& attribute);
