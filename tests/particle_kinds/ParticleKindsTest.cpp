// The particle kinds register themselves before main. This program links the
// engine's static presentation library the way the game's executable does and
// refers to nothing but the registry's lookup and the effects library, so a
// registration the linker could drop would show up here as a missing kind.

#include "platform/RecordingGraphicsDevice.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace ZOR
{
namespace
{

TEST(ParticleKinds, EveryKindIsRegisteredBeforeMainUnderItsExactName)
{
    struct Case
    {
        const char* kind;
        bool known;
    };
    const Case cases[] = {
        {"sprite", true}, {"Sprite", false}, {"sprite ", false}, {"", false}, {"smoke", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const auto effect = ZCParticles::CreateByType(c.kind);
        ASSERT_EQ(effect != nullptr, c.known);
        if (effect != nullptr)
        {
            EXPECT_EQ(std::string(effect->GetType()), c.kind);
        }
    }
}

TEST(ParticleKinds, TheGamesEffectsFileLoadsEveryEffect)
{
    ZCRenderer renderer(std::make_unique<platform::RecordingGraphicsDevice>());
    ASSERT_EQ(renderer.Init(0.1f, 0.0f), 1);
    pugi::xml_document document;
    const std::string path = std::string(ZOR_TEST_DATA_DIR) + "/../../content/Resources/data/share/fx/fx.xml";
    ASSERT_TRUE(document.load_file(path.c_str())) << path;
    ZCFxLibrary library;
    ASSERT_TRUE(library.Load(document.document_element()));
    for (const char* name : {"pair_sprite", "particle_win"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(library.Has(name));
        EXPECT_STREQ(library.Get(name)->GetType(), "sprite");
    }
    // Every effect shows particles once started.
    for (const char* name : {"pair_sprite", "particle_win"})
    {
        library.Start(name);
    }
    library.Update(1.0f / 60.0f);
    EXPECT_EQ(library.Get("pair_sprite")->GetSystem().GetCount(), 1);
    EXPECT_EQ(library.Get("particle_win")->GetSystem().GetCount(), 1);
}

} // namespace
} // namespace ZOR
