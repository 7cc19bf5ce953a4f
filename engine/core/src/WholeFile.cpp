#include "core/WholeFile.h"

#include <cerrno>
#include <filesystem>

namespace ZOR {

namespace fs = std::filesystem;

namespace {

// The system's reason for the failure just seen; the C library and the streams leave it in
// errno (a full disk shows as ENOSPC at the write or at the flush).
std::error_code LastSystemError()
{
    const int code = errno;
    return code != 0 ? std::error_code(code, std::generic_category()) : std::error_code();
}

} // namespace

std::string ZSSaveOutcome::ReasonText() const
{
    if (reason)
        return reason.message();
    switch (stage) {
    case Stage::Saved: return "saved";
    case Stage::NoFolder: return "the folder cannot be made";
    case Stage::NotWritten: return "the file cannot be written";
    case Stage::NotReplaced: return "the file cannot be replaced";
    case Stage::Held: return "the file there is kept";
    }
    return {};
}

ZSSaveOutcome SaveWholeFile(const std::string& folder, const std::string& name,
                            const std::function<bool(const std::string& temporaryPath)>& writeTemporary)
{
    ZSSaveOutcome outcome;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) {
        const bool isFolder = fs::is_directory(folder, error);
        if (!error && !isFolder)
            error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        outcome.stage = ZSSaveOutcome::Stage::NoFolder;
        outcome.reason = error;
        return outcome;
    }

    const std::string path = folder + name;
    const std::string temporary = path + kSaveTemporarySuffix;
    // A temporary file left by an interrupted save is stale; start it afresh so no old bytes
    // remain after the new end. Anything else under its name is not ours to remove.
    if (fs::symlink_status(temporary, error).type() != fs::file_type::directory)
        fs::remove(temporary, error);

    bool written = false;
    errno = 0;
    try {
        written = writeTemporary(temporary);
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
    if (!written) {
        outcome.stage = ZSSaveOutcome::Stage::NotWritten;
        outcome.reason = LastSystemError();
        if (fs::symlink_status(temporary, error).type() != fs::file_type::directory)
            fs::remove(temporary, error);
        return outcome;
    }
    // Replacing by rename is atomic: the file is either the old one or the complete new one,
    // never a part of either.
    fs::rename(temporary, path, error);
    if (error) {
        outcome.stage = ZSSaveOutcome::Stage::NotReplaced;
        outcome.reason = error;
        fs::remove(temporary, error);
    }
    return outcome;
}

} // namespace ZOR
