#pragma once

// Writing one file of the user's save folder whole or not at all.
//
// SaveWholeFile makes the folder when it is missing, lets the caller write the file's bytes to a
// temporary file beside it (the name followed by ".tmp") and renames that over the file only
// once the caller reports every byte written. A crash, a full disk or a refused write therefore
// leaves the previous file as it was, and a temporary file that could not be completed is
// removed, so a full disk keeps no empty leftover. The outcome says where a failed save stopped
// and the system's reason, so the game can tell the player once per kind of failure.

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

namespace ZOR {

struct ZSSaveOutcome
{
    enum class Stage : std::uint8_t {
        Saved,       // the new file is in place
        NoFolder,    // the folder could not be made
        NotWritten,  // the temporary file could not be made or written whole
        NotReplaced, // the temporary file could not take the file's place
        Held,        // nothing was written: the file there must not be replaced
    };

    Stage stage = Stage::Saved;
    // The system's reason; empty when it gave none.
    std::error_code reason;

    bool Saved() const { return stage == Stage::Saved; }
    // The reason as a short text ("No space left on device"); a generic text when there is none.
    std::string ReasonText() const;
};

inline constexpr const char* kSaveTemporarySuffix = ".tmp";

// Writes folder + name (folder ends in "/"). writeTemporary gets the temporary file's path,
// writes the whole file there and answers false when anything failed. An exception it throws
// removes the temporary file and reaches the caller; the previous file stays.
ZSSaveOutcome SaveWholeFile(const std::string& folder, const std::string& name,
                            const std::function<bool(const std::string& temporaryPath)>& writeTemporary);

} // namespace ZOR
