#pragma once

// Reading a level file: an XML document whose root "level" holds the header attributes
// ("levelNumber", "numberOfBonusCards", "numberOfCardsInStockPile", "numberOfReservePiles",
// "deck") and one "card" element per board card. Level files come from outside: a file that is
// too large, not well-formed, has another root or holds more than the limits of gcLevelLimits
// is refused with a text saying why, and the document given is left as it was.

#include <cstddef>
#include <string>

#include <pugixml.hpp>

class gcLevelFile
{
public:
    static bool Parse(const void* bytes, std::size_t size, pugi::xml_document& document, std::string& error);
    // The limits alone, for a "level" element from anywhere.
    static bool Check(const pugi::xml_node& level, std::string& error);
};
