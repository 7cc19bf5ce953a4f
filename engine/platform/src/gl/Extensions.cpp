/*
 * Walks the list word by word, comparing whole words.
 */
#include "gl/Extensions.h"

#include <algorithm>

namespace ZOR::platform::gl {

bool HasExtension(std::string_view list, std::string_view name)
{
    // Doubled spaces yield empty words, which an empty name would match.
    if (name.empty())
        return false;
    for (std::size_t start = 0; start < list.size();) {
        // After the last word find gives npos, cut here to the list's size.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (list.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace ZOR::platform::gl
