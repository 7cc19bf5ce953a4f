// The particle kinds register themselves before main. This program links the
// engine's static presentation library the way the game's executable does and
// refers to nothing but the registry's lookup and the effects library, so a
// registration the linker could drop would show up here as a missing kind.

#include "core/ResourceRepository.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/Presentation.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace ZOR
{
namespace
{

// Looks up particle kinds by name, first one at a time and then through an effects file. The first
// test compares the lookup's answers with a table of exact and near-miss names. The second joins a
// renderer, its loaders and a repository, sets that repository for the presentation code, loads
// the library from XML, then starts and updates three effects. The library lives in an inner
// block, so it is destroyed before the repository is unset.
TEST(ParticleKinds, EveryKindIsRegisteredBeforeMainUnderItsExactName)
{
    struct Case
    {
        const char* kind;
        bool known;
    };
    // Wrong case, a plural, a trailing space and the empty name must all give null, so only the
    // whole exact string may match.
    const Case cases[] = {
        {"sprite", true},   {"font", true}, {"Sprite", false}, {"fonts", false},
        {"sprite ", false}, {"", false},    {"smoke", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const auto effect = ZCParticles::CreateByType(c.kind);
        ASSERT_EQ(effect != nullptr, c.known);
        if (effect != nullptr)
        {
            // Building a std::string makes this compare characters; two bare char pointers would
            // be compared by address.
            EXPECT_EQ(std::string(effect->GetType()), c.kind);
        }
    }
}

TEST(ParticleKinds, TheGamesEffectsFileLoadsEveryEffect)
{
    const std::string resources = ZOR_RESOURCES_DIR;
    if (!std::filesystem::exists(resources + "/data/share/fx/fx.xml") ||
        !std::filesystem::exists(resources + "/data/share/font/font_score.xml"))
    {
        GTEST_SKIP() << "the content is not staged in " << resources;
    }
    ZCRenderer renderer(std::make_unique<platform::RecordingGraphicsDevice>());
    ASSERT_EQ(renderer.Init(0.1f, 0.0f), 1);
    ZCTextureResourceLoaders loaders(&renderer);
    ZCResourceRepository repository(resources + "/");
    repository.SetLoaders(&loaders);
    for (const char* folder : {"data/share/fx", "data/share/font"})
    {
        ASSERT_EQ(repository.AddGroup(folder), 1) << folder;
    }
    SetPresentationRepository(&repository);
    {
        const pugi::xml_document* document = repository.AcquireXml("data/share/fx fx.xml");
        ASSERT_NE(document, nullptr);
        ZCFxLibrary library;
        ASSERT_TRUE(library.Load(document->document_element()));
        // The document is not touched after this release; from here on the effects come from the
        // library alone.
        repository.Release("data/share/fx fx.xml");
        struct Expected
        {
            const char* name;
            const char* kind;
        };
        for (const Expected& e : {Expected{"pair_sprite", "sprite"}, Expected{"pair_font", "font"},
                                  Expected{"particle_win", "sprite"}})
        {
            SCOPED_TRACE(e.name);
            ASSERT_TRUE(library.Has(e.name));
            // Has is asserted first because the result of Get is dereferenced at once.
            ZCParticles& effect = *library.Get(e.name);
            EXPECT_STREQ(effect.GetType(), e.kind);
            EXPECT_TRUE(effect.AcquireTexture()) << "its texture is in the content";
            EXPECT_EQ(library.Start(e.name), 1);
        }
        library.Update(1.0f / 60.0f);
        for (const char* name : {"pair_sprite", "pair_font", "particle_win"})
        {
            EXPECT_EQ(library.Get(name)->GetSystem().GetCount(), 1) << name;
        }
        // The textures acquired in the loop are given back while the repository is still set and
        // alive.
        library.ReleaseTextures();
    }
    SetPresentationRepository(nullptr);
}

} // namespace
} // namespace ZOR
