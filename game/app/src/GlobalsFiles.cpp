// The services' files in the player's folder: where the game saves, the user's settings file
// (written whole through a temporary copy, read back within a size limit) and what the player
// is told when a save fails.

#include "GlobalsState.h"

#include "core/Files.h"
#include "core/PlistWriter.h"
#include "core/WholeFile.h"
#include "platform/System.h"

#include <pugixml.hpp>

#include <fstream>
#include <stdexcept>
#include <vector>

using globalservices::S;
using globalservices::State;
using globalservices::gPlist;
using globalservices::kFullscreen;
using globalservices::kPlayerHash;

// Takes userFolder when it is set and asks the system for the application data folder only
// otherwise. An empty result means that no folder is known, and callers test for it before they
// add a file name. Every other result ends in a slash, so a file name can be appended directly.
std::string gcGlobals::GetSaveFolder() const
{
    const State& s = S();
    std::string base = s.userFolder;
    if (base.empty()) {
        const char* appData = ZOR::GetAppDataFolder();
        if (appData == nullptr)
            return {};
        base = appData;
    }
    return base + "/" + s.config.GetString("company") + "/" + s.config.GetString("product") + "/";
}

// Returns false without telling the player when there is no folder or the settings cannot be
// turned into XML. Only the outcome of the write itself goes through ReportSave.
bool gcGlobals::SaveSettings()
{
    const std::string folder = GetSaveFolder();
    if (folder.empty())
        return false;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    if (!ZOR::SavePlistXml(S().settings, root))
        return false;
    const ZOR::ZSSaveOutcome outcome =
        ZOR::SaveWholeFile(folder, kSettingsFile, [&document](const std::string& temporary) {
            return document.save_file(temporary.c_str(), "\t", pugi::format_default | pugi::format_write_bom,
                                      pugi::encoding_utf8);
        });
    ReportSave(outcome, kSettingsFile);
    return outcome.Saved();
}

void gcGlobals::ReportSave(const ZOR::ZSSaveOutcome& outcome, const std::string& fileName)
{
    using Stage = ZOR::ZSSaveOutcome::Stage;
    // A successful outcome stops at the first test and never enters the set. For a failure,
    // emplace reports false when the same pair of stage and error number is already there, so the
    // player sees each kind of failure once in a run, whichever file it concerns.
    if (outcome.Saved() || !S().reportedSaves.emplace(static_cast<int>(outcome.stage), outcome.reason.value()).second)
        return;
    const std::string folder = GetSaveFolder();
    const std::string reason = " (" + outcome.ReasonText() + ")";
    const std::string retry = " The last saved game is kept, and the game tries again at each save.";
    switch (outcome.stage) {
    case Stage::Saved:
        return;
    case Stage::Held:
        ShowError("The saved game \"" + folder + fileName + "\" cannot be read" + reason +
                  ". It is left as it is and nothing is saved over it, so progress made now is not kept.");
        return;
    case Stage::NoFolder:
        ShowError("The game cannot save: the folder \"" + folder + "\" cannot be made" + reason +
                  ". Progress made now is kept only until the game ends; the game tries again at each save.");
        return;
    case Stage::NotWritten:
        ShowError("The game cannot save in the folder \"" + folder + "\"" + reason + "." + retry);
        return;
    case Stage::NotReplaced:
        ShowError("The game cannot replace \"" + fileName + "\" in the folder \"" + folder + "\"" + reason + "." +
                  retry);
        return;
    }
}

bool gcGlobals::ParseUserSettings(const void* bytes, std::size_t size, gPlist& user)
{
    // The size is checked before any parsing. An empty vector's data() may be null, and the first
    // two tests cover that case.
    if (bytes == nullptr || size == 0 || size > kMaxUserSettingsBytes)
        return false;
    pugi::xml_document document;
    if (!document.load_buffer(bytes, size))
        return false;
    const pugi::xml_node root = document.child("root");
    if (!root)
        return false;
    // The values are read into a local list first, so the caller's list is unchanged on every path
    // that returns false.
    gPlist read;
    try {
        if (!ZOR::LoadPlistFromXmlNode(read, root))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    user = read;
    return true;
}

// Copies just two keys from the user's file into the running settings; whatever else the file
// holds is ignored. A missing folder, name or file, or one that does not parse, marks a first
// launch and leaves the settings as they were.
bool gcGlobals::LoadUserSettings(const char* fileName)
{
    State& s = S();
    const std::string folder = GetSaveFolder();
    gPlist user;
    bool read = false;
    if (!folder.empty() && fileName != nullptr) {
        std::ifstream file(folder + fileName, std::ios::binary);
        std::vector<char> bytes;
        if (file) {
            // One byte over the limit tells a file that is too large from one just at it.
            bytes.resize(kMaxUserSettingsBytes + 1);
            file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // A file shorter than the buffer ends the read in a failed stream state, yet its bytes
            // have arrived. gcount tells how many, and the buffer is cut to that length.
            bytes.resize(static_cast<std::size_t>(file.gcount()));
        }
        // A copy the user or a damaged disk changed counts as none at all.
        read = ParseUserSettings(bytes.data(), bytes.size(), user);
    }
    if (!read) {
        s.firstLaunch = true;
        return false;
    }
    s.settings.SetBool(kFullscreen, user.GetBool(kFullscreen));
    s.settings.SetString(kPlayerHash, user.GetString(kPlayerHash));
    return true;
}
