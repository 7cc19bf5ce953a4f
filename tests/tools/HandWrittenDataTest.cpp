/*
 * Checks the XML lists for sounds, the cursor and effects against the files they name. The first
 * three tests walk the XML directly and decode or open each file it refers to. The last one feeds
 * the sound list to the real sound library, with a provider that notes each request and loads
 * nothing. Resource names are written as a folder, a space and a file name.
 */
#include "ContentFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "presentation/SoundLibrary.h"

#include <map>
#include <set>

namespace
{

using namespace contenttest;

// The returned node is only a handle into doc, so the caller must keep doc alive while using it. A
// failed load is reported with EXPECT, because ASSERT cannot be used in a function that returns a
// value; the caller goes on with whatever root there is.
pugi::xml_node LoadRoot(pugi::xml_document& doc, const std::string& resourceName)
{
    const auto file = ResourceFile(resourceName);
    const pugi::xml_parse_result result = doc.load_file(file.c_str());
    EXPECT_TRUE(result) << file << ": " << result.description();
    return doc.document_element();
}

TEST(HandWrittenData, SoundListNamesDecodableFilesInTwoGroups)
{
    pugi::xml_document doc;
    const pugi::xml_node root = LoadRoot(doc, "data/share/main/other sound.xml");
    // A null root has an empty name, so a list that did not load stops the test here.
    ASSERT_STREQ(root.name(), "sound");
    std::set<std::string> groups;
    std::set<std::string> effects;
    for (pugi::xml_node group : root.children())
    {
        const std::string name = group.attribute("name").value();
        groups.insert(name);
        for (pugi::xml_node sound : group.children())
        {
            SCOPED_TRACE(sound.attribute("path").value());
            EXPECT_FALSE(std::string(sound.attribute("name").value()).empty());
            DecodedSound decoded;
            std::string error;
            EXPECT_TRUE(DecodeOgg(ResourceFile(sound.attribute("path").value()), decoded, error)) << error;
            if (name == "sounds")
            {
                effects.insert(sound.attribute("name").value());
                // Effects are short and decoded whole when loaded.
                EXPECT_TRUE(sound.attribute("streamed").as_bool());
            }
            else
            {
                // A missing attribute reads as false, so entries outside the sounds group may
                // leave it out, while effects must set it to true.
                EXPECT_FALSE(sound.attribute("streamed").as_bool());
            }
        }
    }
    // Set equality rejects an extra group as well as a missing one.
    EXPECT_EQ(groups, (std::set<std::string>{"music", "sounds"}));
    for (const char* needed :
         {"btnclick", "card_select", "card_fly", "card_match", "joker_use", "joker_click", "reshuffle_use",
          "multiplier", "bonus", "strike", "spare", "level_won"})
    {
        EXPECT_EQ(effects.count(needed), 1u) << needed;
    }
}

TEST(HandWrittenData, CursorFileNamesThePicture)
{
    pugi::xml_document doc;
    const pugi::xml_node root = LoadRoot(doc, "data/share/main/other gCursor.xml");
    Image image;
    std::string error;
    EXPECT_TRUE(LoadPng(ResourceFile(root.child("file").text().get()), image, error)) << error;
}

TEST(HandWrittenData, EffectsNameKnownKindsAndExistingFiles)
{
    pugi::xml_document doc;
    const pugi::xml_node root = LoadRoot(doc, "data/share/fx fx.xml");
    std::set<std::string> names;
    for (pugi::xml_node effect : root.children())
    {
        const std::string name = effect.attribute("name").value();
        SCOPED_TRACE(name);
        // insert answers false in second when the name was already taken by an earlier effect.
        EXPECT_TRUE(names.insert(name).second) << "duplicate effect";
        const pugi::xml_node system = effect.child("system");
        const std::string type = system.attribute("type").value();
        // Only these two types pass, so the else branch below can take the effect to be a font
        // one.
        ASSERT_TRUE(type == "sprite" || type == "font");
        // A missing count_max reads as 0 and fails here.
        EXPECT_GT(system.attribute("count_max").as_int(), 0);
        ASSERT_TRUE(effect.child("emitter").child("emission"));
        if (type == "sprite")
        {
            Image image;
            std::string error;
            const pugi::xml_node texture = effect.child("texture");
            ASSERT_TRUE(texture);
            EXPECT_TRUE(LoadPng(ResourceFile(texture.attribute("image").value()), image, error)) << error;
            // A missing col reads as 0; raising it to 1 treats the picture as a single column and
            // avoids a modulo by zero. With 4 columns a width of 128 passes, while 130 leaves a
            // remainder of 2 and fails.
            const int cols = std::max(1, system.attribute("col").as_int());
            EXPECT_EQ(image.width % cols, 0);
        }
        else
        {
            const pugi::xml_node font = effect.child("font");
            ASSERT_TRUE(font);
            pugi::xml_document description;
            EXPECT_TRUE(description.load_file(ResourceFile(font.attribute("xml").value()).c_str()));
            EXPECT_TRUE(std::filesystem::exists(ResourceFile(font.attribute("image").value())));
        }
    }
    for (const char* needed : {"pair_font", "pair_sprite", "particle_win"})
    {
        EXPECT_EQ(names.count(needed), 1u) << needed;
    }
}

} // namespace

namespace
{

// Records what the sound library asks for instead of loading it.
class RecordingProvider : public ZOR::ZISoundProvider
{
public:
    // Keyed by path, so a file asked for twice is kept once, with the flag of the last request.
    // Every request gets null, so there is nothing for ReleaseSound to free.
    ZOR::ZCSound* AcquireSound(const std::string& path, int, bool whole) override
    {
        requests[path] = whole;
        return nullptr;
    }
    void ReleaseSound(const std::string&, ZOR::ZCSound*) override {}
    std::map<std::string, bool> requests;
};

TEST(HandWrittenData, SoundLibraryReadsTheListAndAsksForEveryFile)
{
    pugi::xml_document doc;
    const pugi::xml_node root = LoadRoot(doc, "data/share/main/other sound.xml");
    // Declared before the library, so it is destroyed after it and the library never outlives its
    // provider.
    RecordingProvider provider;
    ZOR::ZCSoundLibrary library(provider);
    ASSERT_EQ(library.Load(root), 1);
    ASSERT_EQ(library.LoadGroup("music"), 1);
    ASSERT_EQ(library.LoadGroup("sounds"), 1);
    ASSERT_NE(library.FindEntry("sounds", "btnclick"), nullptr);
    ASSERT_NE(library.FindEntry("music", "music_1"), nullptr);
    EXPECT_EQ(library.FindGroup("music")->entries.size(), 2u);
    // Two music entries and the twelve effects make 14 distinct paths.
    EXPECT_EQ(provider.requests.size(), 14u);
    for (const auto& [path, whole] : provider.requests)
    {
        SCOPED_TRACE(path);
        EXPECT_TRUE(std::filesystem::exists(ResourceFile(path)));
        // Music streams; effects are decoded whole.
        EXPECT_EQ(whole, path.find("music_") == std::string::npos);
    }
}

} // namespace
