#pragma once

// The pieces of a value's text form: split at single blanks, so two blanks in a row make an
// empty piece (read as 0 by the number parsers). Shared by the vector, colour and transform
// parsers.

#include <deque>
#include <string>
#include <string_view>

#include "core/Text.h"

namespace ZOR::detail
{

class TextPieces
{
public:
    TextPieces(std::string_view text, std::size_t needed) : m_needed(needed) { SplitInto(m_pieces, text, ' ', true); }

    bool Enough() const { return m_pieces.size() >= m_needed; }
    const std::string& operator[](std::size_t i) const { return m_pieces[i]; }

private:
    std::deque<std::string> m_pieces;
    std::size_t m_needed;
};

} // namespace ZOR::detail
