/*
 * Builds the whole resource tree in one pass: folders first, then fonts, card sheets, pictures,
 * screen art and sounds. The steps share the `written` list, which gathers the output paths, and
 * the error text. The first step that fails ends the run with false, so files made before it stay
 * on disk and in the list. The card sheets must come before the options art, which is cut from
 * them.
 */
#include "contentgen/Generator.h"

#include "contentgen/BitmapFont.h"
#include "contentgen/CardSheet.h"
#include "contentgen/ScreenArt.h"
#include "contentgen/Sounds.h"
#include "contentgen/Widgets.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace contentgen
{

bool GenerateContent(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error)
{
    namespace fs = std::filesystem;
    for (const char* folder : {kFontFolder, kGuiFolder, kTitleFolder, kFxFolder, kSoundFolder})
    {
        // A folder that already exists leaves the code clear, so a second run over the same tree
        // passes. This overload reports failure through the code instead of throwing.
        std::error_code ec;
        fs::create_directories(fs::path(resourcesDir) / folder, ec);
        if (ec)
        {
            error = "cannot create " + (fs::path(resourcesDir) / folder).string() + ": " + ec.message();
            return false;
        }
    }
    const std::string root = resourcesDir + "/";

    for (const FontSpec& font : GameFonts())
    {
        if (!WriteBitmapFont(font, root + kFontFolder, error))
        {
            return false;
        }
        // Listed paths are relative to `resourcesDir`, while the writers get the full path.
        written.push_back(std::string(kFontFolder) + "/" + font.fileBase + ".xml");
        written.push_back(std::string(kFontFolder) + "/" + font.fileBase + ".png");
    }

    // The options screen's choices are cut from the sheets as written.
    std::vector<Canvas> sheets;
    // The order counts: sheets[0] and sheets[1] below are picked by position, classic first and
    // four colours second.
    const std::pair<const char*, SuitColors> sheetFiles[] = {{kCardSheetFile, SuitColors::kClassic},
                                                             {kFourColorCardSheetFile, SuitColors::kFourColors}};
    for (const auto& [file, colors] : sheetFiles)
    {
        const std::string sheet = std::string(kGuiFolder) + "/" + file;
        const std::optional<Canvas> drawn = DrawCardSheet(colors, error);
        if (!drawn)
        {
            return false;
        }
        if (!WritePng(root + sheet, *drawn))
        {
            error = "cannot write " + root + sheet;
            return false;
        }
        written.push_back(sheet);
        sheets.push_back(drawn->AsWritten());
    }

    if (!WritePictures(resourcesDir, written, error))
    {
        return false;
    }
    using ArtWriter = bool (*)(const std::string&, std::vector<std::string>&, std::string&);
    // These writers share one signature, so a further one of the same shape needs only an entry
    // here.
    for (ArtWriter writer : {&WriteLevelScreenArt, &WritePackScreenArt, &WriteShopTrophyArt,
                             &WriteTitleArt})
    {
        if (!writer(resourcesDir, written, error))
        {
            return false;
        }
    }
    if (!WriteOptionsArt(resourcesDir, sheets[0], sheets[1], written, error))
    {
        return false;
    }
    return WriteSounds(root + kSoundFolder, kSoundFolder, written, error);
}

} // namespace contentgen
