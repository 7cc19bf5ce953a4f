/*
 * Turns the bytes of a level file into an XML document and refuses files that exceed the limits in
 * gcLevelLimits. Parse tests the raw size first, parses into a local document and lets Check count
 * the contents; the caller's document is replaced only after all of that succeeds. On refusal the
 * result is false, error holds the reason and the caller's document is untouched.
 */
#include "play/LevelFile.h"

#include "play/XmlNumbers.h"

#include <cstring>
#include <string_view>

namespace
{

// Counts separators, not numbers: "1 2 3" gives 3, and a double space adds an empty piece, so "1
// 2" also gives 3.
std::size_t CountPieces(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t pieces = 1;
    for (const char c : text)
        if (c == ' ')
            ++pieces;
    // One trailing space ends the last piece without starting another, so "1 2 " gives 2.
    return text.back() == ' ' ? pieces - 1 : pieces;
}

} // namespace

bool gcLevelFile::Parse(const void* bytes, std::size_t size, pugi::xml_document& document, std::string& error)
{
    if (bytes == nullptr || size == 0) {
        error = "level file: empty";
        return false;
    }
    if (size > gcLevelLimits::kMaxBytes) {
        error = "level file: " + std::to_string(size) + " bytes, more than " +
                std::to_string(gcLevelLimits::kMaxBytes);
        return false;
    }
    pugi::xml_document parsed;
    const pugi::xml_parse_result result = parsed.load_buffer(bytes, size);
    if (!result) {
        error = std::string("level file: ") + result.description() + " at byte " + std::to_string(result.offset);
        return false;
    }
    // A missing root gives a null node here, which Check reports as an error.
    if (!Check(parsed.child("level"), error))
        return false;
    // Copies the tree, so the local document may go out of scope.
    document.reset(parsed);
    return true;
}

bool gcLevelFile::Check(const pugi::xml_node& level, std::string& error)
{
    if (!level || std::strcmp(level.name(), "level") != 0) {
        error = "level file: no \"level\" element";
        return false;
    }
    std::size_t cards = 0;
    for (pugi::xml_node card : level.children("card")) {
        // Counting before comparing lets exactly kMaxCards pass and stops the walk at the first
        // card too many.
        if (++cards > gcLevelLimits::kMaxCards) {
            error = "level file: more than " + std::to_string(gcLevelLimits::kMaxCards) + " cards";
            return false;
        }
        // Both counters restart for each card, and the limit applies to each kind on its own.
        std::size_t under = 0;
        std::size_t over = 0;
        for (pugi::xml_node child : card.children()) {
            const std::string_view name = child.name();
            if (name == "under")
                ++under;
            else if (name == "over")
                ++over;
            if (under > gcLevelLimits::kMaxLinks || over > gcLevelLimits::kMaxLinks) {
                error = "level file: card " + std::to_string(cards) + " has more than " +
                        std::to_string(gcLevelLimits::kMaxLinks) + " \"under\" or \"over\" entries";
                return false;
            }
        }
    }
    const int stock = gcXmlInt(level.attribute("numberOfCardsInStockPile"));
    if (stock > gcLevelLimits::kMaxStockCards) {
        error = "level file: " + std::to_string(stock) + " stock cards, more than " +
                std::to_string(gcLevelLimits::kMaxStockCards);
        return false;
    }
    const int passes = gcXmlInt(level.attribute("numberOfReservePiles"));
    if (passes > gcLevelLimits::kMaxPasses) {
        error = "level file: " + std::to_string(passes) + " passes, more than " +
                std::to_string(gcLevelLimits::kMaxPasses);
        return false;
    }
    // A missing attribute reads as an empty string and counts as no values.
    if (CountPieces(level.attribute("deck").as_string()) > gcLevelLimits::kMaxDeckValues) {
        error = "level file: more than " + std::to_string(gcLevelLimits::kMaxDeckValues) + " \"deck\" values";
        return false;
    }
    return true;
}
