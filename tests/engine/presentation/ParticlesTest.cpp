/*
 * Builds particle effects from XML text, steps them with fixed time intervals and checks the
 * loaded values, the emitted particles and the vertices that reach the recording device. Small
 * string helpers assemble an effect element from a system, an emitter and a texture or font part,
 * so a test can swap or leave out one part. Loaded effects start on the renderer's default
 * texture; the image is taken and given back in separate calls, which the tests follow through
 * reference counts. Drawing is checked after a begun and ended frame, when the draw calls can be
 * read from the device. The later tests load several effects into a library and drive them by
 * name.
 */
#include "engine/presentation/PresentationFixture.h"

#include "presentation/EffectsLibrary.h"
#include "presentation/Font.h"
#include "presentation/Particles.h"
#include "presentation/ParticlesFont.h"

#include <pugixml.hpp>

#include <clocale>
#include <cmath>
#include <string>

namespace ZOR::testing
{
namespace
{

// Each min equals its max and the speeds are zero, so a particle has no random spread and stays
// where it was born. The life time of 10 outlasts the few quarter-second steps the tests take, so
// no particle expires during a test. The start and end sizes are equal too, which keeps a sprite
// at 8 x 6 at any age.
constexpr const char* kEmitter = R"(
  <emitter name="stars">
    <emission><direction value="90"/><spread value="0"/><per_second value="1000"/></emission>
    <particle>
      <life_time min="10" max="10"/><speed min="0" max="0"/><acceleration min="0" max="0"/>
      <acceleration_tangential min="0" max="0"/><gravitation min="0" max="0"/>
      <angle min="0" max="0"/><spin min="0" max="0"/>
      <size start_x="8" start_y="6" end_x="8" end_y="6" random="0"/>
      <color start="FF336699" end="FF336699" random="0"/>
    </particle>
  </emitter>)";

// The system loops and allows 8 particles, more than a test using it emits, so counts there follow
// the number of updates. A single frame in a 1 x 1 grid leaves the texture region undivided.
constexpr const char* kSystem =
    R"(<system type="sprite" name="s" loop="1" position="0 0" emission_time="0" emission_delay="0" )"
    R"(count_max="8" frame_count="1" row="1" col="1" frame_per_second="1"/>)";

// The body is inserted as it stands, so the parts become siblings inside the effect element.
// Nothing is escaped; names and bodies must already be valid XML.
std::string Effect(const std::string& name, const std::string& body)
{
    return "<effect name=\"" + name + "\">" + body + "</effect>";
}

// The last argument may hold more than a texture: an empty string drops the element, and an impact
// element can be appended to it.
std::string SpriteEffect(const std::string& name,
                         const std::string& texture = "<texture image=\"star.png\"/>")
{
    return Effect(name, std::string(kSystem) + kEmitter + texture);
}

class ParticlesTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        // Every test begins from the same seed, so its particles do not depend on which tests ran
        // before it.
        SeedParticleRandom(1);
    }

    // The first element of the text, parsed into the test's document.
    pugi::xml_node Parse(const std::string& text)
    {
        // Loading replaces the document's former content, so a node from an earlier call must not
        // be used after this one.
        const pugi::xml_parse_result result = document.load_string(text.c_str());
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. After a parse error the caller still receives a node,
        // possibly a null one.
        EXPECT_TRUE(result) << result.description() << " in " << text;
        return document.first_child();
    }

    std::unique_ptr<ZCParticlesSprite> LoadSprite(const std::string& text)
    {
        auto effect = std::make_unique<ZCParticlesSprite>();
        // A failed load is reported here but the effect is still returned, so the caller never
        // gets a null pointer.
        EXPECT_TRUE(effect->LoadFromXml(Parse(text)));
        return effect;
    }

    // A member rather than a local in Parse, because a node is only a handle into its document and
    // would dangle once the document was gone.
    pugi::xml_document document;
};

TEST_F(ParticlesTest, LoadNeedsSystemEmitterAndTheKindsElement)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
    };
    // Each failing row lacks exactly one part, so a wrong result points to the part that was not
    // checked.
    const Case cases[] = {
        {"complete", SpriteEffect("a"), true},
        {"empty element", "<effect/>", false},
        {"no system", Effect("a", std::string(kEmitter) + "<texture image=\"x\"/>"), false},
        {"no emitter", Effect("a", std::string(kSystem) + "<texture image=\"x\"/>"), false},
        {"no texture", SpriteEffect("a", ""), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZCParticlesSprite effect;
        // The text of the empty row is only a marker: it is swapped for a null node, which tests a
        // missing element rather than an element without children.
        const pugi::xml_node element = c.text == "<effect/>" ? pugi::xml_node() : Parse(c.text);
        EXPECT_EQ(effect.LoadFromXml(element), c.loads);
    }
}

TEST_F(ParticlesTest, SystemAttributesAreAllAppliedAndMissingOnesAreZero)
{
    auto full =
        LoadSprite(Effect("a", R"(<system type="sprite" loop="true" position="12.5 -3" emission_time="2.5"
        emission_delay="0.25" count_max="40" frame_count="4" row="2" col="3" frame_per_second="12"/>)" +
                                   std::string(kEmitter) + "<texture image=\"x\"/>"));
    // The reference points into the effect, so the effect has to outlive it.
    ZC_APARTICLE_SYSTEM& s = full->GetSystem();
    EXPECT_TRUE(s.GetLoop());
    EXPECT_EQ(*s.GetPosition(), ZS_VECTOR2f(12.5f, -3.0f));
    EXPECT_FLOAT_EQ(s.GetEmissionTime(), 2.5f);
    EXPECT_FLOAT_EQ(s.GetEmissionDelay(), 0.25f);
    EXPECT_EQ(s.GetCountMax(), 40);
    EXPECT_EQ(s.GetFrameCount(), 4);
    EXPECT_EQ(s.GetRow(), 2);
    EXPECT_EQ(s.GetCol(), 3);
    EXPECT_EQ(s.GetFramePerSecond(), 12);

    // This system element has a type and nothing else, so the values checked below come from
    // absent attributes.
    auto bare = LoadSprite(
        Effect("b", std::string("<system type=\"sprite\"/>") + kEmitter + "<texture image=\"x\"/>"));
    ZC_APARTICLE_SYSTEM& b = bare->GetSystem();
    EXPECT_FALSE(b.GetLoop());
    EXPECT_EQ(*b.GetPosition(), ZS_VECTOR2f(0.0f, 0.0f));
    EXPECT_EQ(b.GetEmissionTime(), 0.0f);
    EXPECT_EQ(b.GetCountMax(), 0);
    EXPECT_EQ(b.GetFrameCount(), 0);
    EXPECT_EQ(b.GetFramePerSecond(), 0);
    // A frame rate of 0 from the data: no frame animation, nothing divides by it.
    b.SetFrameCount(4);
    // The loaded zeros would leave nothing to animate or emit, so frames, looping and a limit are
    // set by hand while the frame rate stays 0.
    b.SetLoop(true);
    b.SetCountMax(2);
    b.Start();
    for (int i = 0; i < 4; ++i)
    {
        b.Update(0.25f);
    }
    // Four updates with a limit of 2 leave 2 particles, so the limit holds against further
    // emission.
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b.GetParticle(0).frame, 0);
    EXPECT_EQ(b.GetParticle(0).frameDuration, 0.0f);
    EXPECT_TRUE(std::isfinite(b.GetParticle(0).position.x));
}

TEST_F(ParticlesTest, EmitterValuesMissingAttributesAndDefaults)
{
    // Three levels of completeness follow: everything given, sections present with attributes
    // missing, and an emitter with no sections at all.
    auto full = LoadSprite(SpriteEffect("a"));
    const ZS_EMITTER_DESC& d = full->GetSystem().GetDescription();
    EXPECT_EQ(d.name, "stars");
    EXPECT_EQ(d.direction, 90.0f);
    EXPECT_EQ(d.per_second, 1000.0f);
    EXPECT_EQ(d.size_start_x, 8.0f);
    EXPECT_EQ(d.size_end_y, 6.0f);
    EXPECT_EQ(d.color_start.ToARGB(), 0xFF336699u);

    // A section that is present but lacks an attribute gives 0, not the default of an emitter
    // without sections: per_second is 0 here and 1 in the third case.
    auto partial = LoadSprite(Effect("b", std::string(kSystem) + R"(<emitter name="e">
        <emission><direction value="45"/></emission>
        <particle><acceleration_tangential min="-90" max="180"/><size start_x="4"/><color end="80FF0000"/></particle>
      </emitter><texture image="x"/>)"));
    const ZS_EMITTER_DESC& p = partial->GetSystem().GetDescription();
    EXPECT_EQ(p.direction, 45.0f);
    EXPECT_EQ(p.per_second, 0.0f) << "a missing value reads as 0 once there is an emission";
    EXPECT_EQ(p.life_time_max, 0.0f);
    // Tangential acceleration is written in degrees and stored in radians, so -90 becomes -pi/2
    // and 180 becomes pi. The direction is stored as written: 45 stays 45.
    EXPECT_FLOAT_EQ(p.acceleration_tangential_min, -3.14159265f / 2.0f);
    EXPECT_FLOAT_EQ(p.acceleration_tangential_max, 3.14159265f);
    EXPECT_EQ(p.size_start_x, 4.0f);
    EXPECT_EQ(p.size_start_y, 0.0f);
    EXPECT_EQ(p.color_start.ToARGB(), 0x00000000u) << "a missing colour is transparent black";
    EXPECT_EQ(p.color_end.ToARGB(), 0x80FF0000u);

    // With neither an emission nor a particle section the description keeps its built-in values:
    // one particle per second, a size of 32 and opaque white.
    auto defaults =
        LoadSprite(Effect("c", std::string(kSystem) + R"(<emitter name="d"/><texture image="x"/>)"));
    const ZS_EMITTER_DESC& e = defaults->GetSystem().GetDescription();
    EXPECT_EQ(e.name, "d");
    EXPECT_EQ(e.per_second, 1.0f);
    EXPECT_EQ(e.size_start_x, 32.0f);
    EXPECT_EQ(e.size_end_y, 32.0f);
    EXPECT_EQ(e.color_start.ToARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(e.color_end.ToARGB(), 0xFFFFFFFFu);
}

TEST_F(ParticlesTest, OnlyAMagnetImpactIsKept)
{
    struct Case
    {
        const char* impact;
        bool magnet;
        float attraction;
        ZS_VECTOR2f position;
    };
    // Only type 1 makes a magnet. A type of 2 or no type at all yields none, even when an
    // attraction is given, while a magnet without an attraction is kept with 0.
    const Case cases[] = {
        {"", false, 0, {}},
        {R"(<impact type="1" name="m" attraction="55.5" position="10 20"/>)", true, 55.5f, {10, 20}},
        {R"(<impact type="1" name="m" position="10 20"/>)", true, 0.0f, {10, 20}},
        {R"(<impact type="2" name="m" attraction="50"/>)", false, 0, {}},
        {R"(<impact name="m" attraction="50"/>)", false, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.impact);
        auto effect = LoadSprite(SpriteEffect("a", std::string("<texture image=\"x\"/>") + c.impact));
        // The cast gives null both for no impact and for an impact of another class, so one test
        // covers either case.
        const auto* magnet = dynamic_cast<const ZC_APARTICLE_IMPACT_MAGNET*>(effect->GetImpact());
        // The effect and its system must agree on the impact, also in the rows where no magnet is
        // expected.
        EXPECT_EQ(effect->GetSystem().GetImpact(), effect->GetImpact());
        ASSERT_EQ(magnet != nullptr, c.magnet);
        // Rows that expect no magnet pass the assertion above with a null pointer, so the fields
        // are read only behind this check.
        if (magnet != nullptr)
        {
            EXPECT_EQ(magnet->name, "m");
            EXPECT_EQ(magnet->attraction, c.attraction);
            EXPECT_EQ(magnet->position, c.position);
        }
    }
}

TEST_F(ParticlesTest, NumbersIgnoreACommaDecimalLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the pointer from setlocale refers to storage that a later call
    // may overwrite.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    auto effect = std::make_unique<ZCParticlesSprite>();
    // The result is kept and asserted only after the locale is restored. An assertion here could
    // leave the test early, with the German locale still set for the tests that follow.
    const bool loaded = effect->LoadFromXml(Parse(Effect(
        "a", R"(<system type="sprite" position="1.5 2.5" emission_time="0.75"/>)" + std::string(kEmitter) +
                 R"(<texture image="x" texX1="0.25" texY1="0.5" texX2="0.75" texY2="1"/>)")));
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*effect->GetPosition(), ZS_VECTOR2f(1.5f, 2.5f));
    EXPECT_FLOAT_EQ(effect->GetSystem().GetEmissionTime(), 0.75f);
    // A parser that followed the locale would stop at the point and read 0.25 as 0, and the
    // position 1.5 as 1.
    EXPECT_FLOAT_EQ(effect->GetQuad().vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(effect->GetQuad().vertices[0].v, 0.5f);
}

TEST_F(ParticlesTest, SpriteRegionComesFromTheTextureElement)
{
    struct Case
    {
        const char* what;
        const char* system;
        const char* texture;
        float uv[4][2];
        bool additive;
    };
    // Corners run top left, top right, bottom right, bottom left. Turning the region hands each
    // corner the coordinates of the one before it, so the first takes (0.25, 1) from the last.
    // With 1 row and 4 columns frame 0 is a quarter of the width, hence u from 0 to 0.25 before
    // any update has run.
    const Case cases[] = {
        {"whole texture", kSystem, R"(<texture image="x"/>)", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"region",
         kSystem,
         R"(<texture image="x" texX1="0.25" texY1="0.5" texX2="0.75" texY2="1" multyply="1"/>)",
         {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}},
         true},
        {"turned region",
         kSystem,
         R"(<texture image="x" texX1="0.25" texY1="0.5" texX2="0.75" texY2="1" tex_rotate="1"/>)",
         {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}},
         false},
        {"frame 0 of a grid shows from the start",
         R"(<system type="sprite" count_max="4" row="1" col="4"/>)",
         R"(<texture image="x"/>)",
         {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto effect = LoadSprite(Effect("a", std::string(c.system) + kEmitter + c.texture));
        const ZCQuad& quad = effect->GetQuad();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(quad.vertices[i].u, c.uv[i][0]) << i;
            EXPECT_FLOAT_EQ(quad.vertices[i].v, c.uv[i][1]) << i;
        }
        EXPECT_EQ(quad.GetWidth(), 8.0f) << "the emitter's start size";
        EXPECT_EQ(quad.GetHeight(), 6.0f);
        EXPECT_EQ((quad.state & RenderState::kAdditive) != 0, c.additive);
        // Loading only records the image name; the quad stays on the default texture until the
        // texture is acquired. That is why these rows can name an image that was never written.
        EXPECT_EQ(quad.texture, renderer->GetDefaultTexture());
        EXPECT_EQ(effect->GetTextureName(), "x");
    }
}

TEST_F(ParticlesTest, TakingTheTextureSwapsOnlyTheTextureRecord)
{
    WriteImage("star.png", 32, 32);
    // The image is written before this call so that it is among the files added.
    AddFiles();
    auto effect = LoadSprite(
        SpriteEffect("a", R"(<texture image="star.png" texX1="0.25" texY1="0.5" texX2="0.75" texY2="1"/>)"));
    ZS_TRANSFORM parent;
    parent.SetPosition(300, 200, 0);
    effect->SetParent(&parent);
    const ZCQuad& quad = effect->GetQuad();
    const ZS_TRANSFORM* transform = quad.transform;
    // The vertices are copied, as quad is a reference to the live one and would show any change on
    // both sides of the comparison below.
    const std::array<ZS_VERTEX, 4> before = {quad.vertices[0], quad.vertices[1], quad.vertices[2],
                                             quad.vertices[3]};

    ASSERT_TRUE(effect->AcquireTexture());
    EXPECT_NE(quad.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(quad.texture->width, 32u);
    EXPECT_EQ(References("star.png"), 1);
    // A repeated call still reports success for a sprite. A font effect answers false in the same
    // situation.
    EXPECT_TRUE(effect->AcquireTexture()) << "a second call takes no second reference";
    EXPECT_EQ(References("star.png"), 1);
    EXPECT_EQ(quad.transform, transform);
    // Acquiring must not rebuild the quad: a new transform would lose the parent set above, and
    // reset vertices would lose the texture region.
    EXPECT_EQ(quad.transform->parent, &parent);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad.vertices[i].u, before[static_cast<std::size_t>(i)].u) << i;
        EXPECT_EQ(quad.vertices[i].v, before[static_cast<std::size_t>(i)].v) << i;
        EXPECT_EQ(quad.vertices[i].x, before[static_cast<std::size_t>(i)].x) << i;
        EXPECT_EQ(quad.vertices[i].y, before[static_cast<std::size_t>(i)].y) << i;
    }

    EXPECT_TRUE(effect->ReleaseTexture());
    EXPECT_EQ(quad.texture, renderer->GetDefaultTexture());
    EXPECT_EQ(References("star.png"), 0);
    // With the texture already given back there is nothing to release, which the return value
    // reports.
    EXPECT_FALSE(effect->ReleaseTexture());

    // A missing image is not a load error. It shows only when the texture is acquired, and the
    // default texture then stays in place.
    auto missing = LoadSprite(SpriteEffect("b", R"(<texture image="nothing.png"/>)"));
    EXPECT_FALSE(missing->AcquireTexture());
    EXPECT_EQ(missing->GetQuad().texture, renderer->GetDefaultTexture());
}

TEST_F(ParticlesTest, SpriteParticlesDrawAroundTheirCentresUnderTheParent)
{
    auto effect = LoadSprite(SpriteEffect("a"));
    ZS_TRANSFORM parent;
    parent.SetPosition(100, 50, 0);
    effect->SetParent(&parent);
    effect->SetPosition(10, 20);
    effect->Start();
    effect->Update(0.25f);
    // Moving the effect between updates separates the particles: the first was born at (10, 20)
    // and stays there, the second is born at (30, 40).
    effect->SetPosition(30, 40);
    effect->Update(0.25f);
    // One particle is born per update although the emitter asks for 1000 per second, so a step of
    // 0.25 adds 1 and not 250.
    ASSERT_EQ(effect->GetSystem().GetCount(), 2);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(effect->Draw(), 1);
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    // Two particles with four corners each share one draw call.
    ASSERT_EQ(draws[0]->vertices.size(), 8u);
    // Last particle first; an 8 x 6 quad centred on the particle.
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 100 + 30 - 4.0f);
    // The newer particle sits at (130, 90) under the parent, so its top left corner is (126, 87).
    // Vertex 6 is the bottom right corner of the older one at (110, 70), which gives (114, 73).
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, 50 + 40 - 3.0f);
    EXPECT_FLOAT_EQ(draws[0]->vertices[6].x, 100 + 10 + 4.0f);
    EXPECT_FLOAT_EQ(draws[0]->vertices[6].y, 50 + 20 + 3.0f);
    EXPECT_EQ(draws[0]->vertices[0].colour, 0xFF336699u);
}

// A font with just A (65) and B (66), each 8 wide and 10 high with an advance of 8. The text AB
// therefore measures 16 x 10, which the centring check relies on.
constexpr const char* kBmFont =
    "<font><info face='f'/><common lineHeight='10' base='8' scaleW='64' scaleH='64'/>"
    "<chars><char id='65' x='0' y='0' width='8' height='10' xadvance='8'/>"
    "<char id='66' x='8' y='0' width='8' height='10' xadvance='8'/></chars></font>";

// The font argument takes the place of the texture element and may be empty to test its absence.
std::string FontEffect(const std::string& name, const std::string& font)
{
    return Effect(name,
                  R"(<system type="font" loop="1" count_max="4" frame_count="1" frame_per_second="1"/>)" +
                      std::string(kEmitter) + font);
}

class ParticlesFontTest : public ParticlesTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it prepares the fixture that the file helpers below belong
        // to.
        ParticlesTest::SetUp();
        WriteFile("digits.xml", kBmFont);
        WriteImage("digits.png", 64, 64);
        AddFiles();
    }
};

TEST_F(ParticlesFontTest, LoadNeedsTheFontDescription)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
    };
    // The font description is needed while loading, unlike the image. The last row names a file
    // that exists but holds an image, so being found is not enough.
    const Case cases[] = {
        {"complete", FontEffect("a", R"(<font xml="digits.xml" image="digits.png"/>)"), true},
        {"no font element", FontEffect("a", ""), false},
        {"no xml", FontEffect("a", R"(<font image="digits.png"/>)"), false},
        {"missing description", FontEffect("a", R"(<font xml="nothing.xml" image="digits.png"/>)"), false},
        {"description that is not a font", FontEffect("a", R"(<font xml="digits.png" image="digits.png"/>)"),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZCParticlesFont effect;
        EXPECT_EQ(effect.LoadFromXml(Parse(c.text)), c.loads);
        // This holds for failed loads as well: a description that was opened and then rejected
        // must not keep its reference.
        EXPECT_EQ(References("digits.xml"), 0) << "the description goes back after loading";
    }
}

TEST_F(ParticlesFontTest, TextureIsTakenOnceAndGivenBack)
{
    ZCParticlesFont effect;
    ASSERT_TRUE(effect.LoadFromXml(Parse(FontEffect("a", R"(<font xml="digits.xml" image="digits.png"/>)"))));
    EXPECT_EQ(effect.GetFont().GetCapacity(), 600);
    EXPECT_EQ(effect.GetFont().GetTexture(), renderer->GetDefaultTexture());
    EXPECT_TRUE(effect.AcquireTexture());
    // Ownership is judged by the current texture, so a second call is refused and the count stays
    // at 1. After the release the font is on the default texture again.
    EXPECT_FALSE(effect.AcquireTexture()) << "only a font on the default texture takes one";
    EXPECT_EQ(References("digits.png"), 1);
    EXPECT_NE(effect.GetFont().GetTexture(), renderer->GetDefaultTexture());
    EXPECT_TRUE(effect.ReleaseTexture());
    EXPECT_EQ(References("digits.png"), 0);
    EXPECT_EQ(effect.GetFont().GetTexture(), renderer->GetDefaultTexture());

    ZCParticlesFont missing;
    // The description exists here and only the image is missing, so loading succeeds and acquiring
    // fails.
    ASSERT_TRUE(
        missing.LoadFromXml(Parse(FontEffect("b", R"(<font xml="digits.xml" image="nothing.png"/>)"))));
    EXPECT_FALSE(missing.AcquireTexture());
}

TEST_F(ParticlesFontTest, EveryParticleShowsTheTextInItsColourAndAngle)
{
    ZCParticlesFont effect;
    ASSERT_TRUE(effect.LoadFromXml(Parse(FontEffect("a", R"(<font xml="digits.xml" image="digits.png"/>)"))));
    // The percent sign has to come through unchanged, which shows that the text is not used as a
    // format string.
    effect.SetText("AB%s");
    // The cast is unchecked and relies on a font effect holding a font system.
    auto& system = static_cast<ZC_APARTICLE_SYSTEM_FONT&>(effect.GetSystem());
    EXPECT_EQ(system.GetText(), L"AB%s");
    effect.SetText("A\xC3\xA9"); // UTF-8 "A" and e acute
    // The two bytes C3 A9 become the single character U+00E9, so the stored text has two
    // characters, not three.
    EXPECT_EQ(system.GetText(), std::wstring(L"A\u00E9"));
    effect.SetText("AB");

    ZS_TRANSFORM parent;
    parent.SetPosition(500, 0, 0);
    effect.SetParent(&parent);
    effect.SetPosition(100, 50);
    effect.Start();
    effect.Update(0.25f);
    // A copy of the description is changed and set between the updates. The particle already alive
    // keeps its angle of 0 and only the next one is born at 90. Equal limits leave nothing to
    // chance.
    ZS_EMITTER_DESC turned = system.GetDescription();
    turned.angle_min = turned.angle_max = 90;
    system.SetDescription(turned);
    effect.SetPosition(200, 50);
    effect.Update(0.25f);
    ASSERT_EQ(system.GetCount(), 2);

    ASSERT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(effect.Draw(), 1);
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 16u) << "two glyphs for each of two particles";
    const auto& v = draws[0]->vertices;
    // First particle first: unturned, centred on (600, 50).
    EXPECT_FLOAT_EQ(v[0].x, 600 - 8.0f);
    EXPECT_FLOAT_EQ(v[0].y, 50 - 5.0f);
    EXPECT_FLOAT_EQ(v[1].y, v[0].y);
    // The second is turned a quarter: the glyph's top edge runs down the screen.
    EXPECT_NEAR(v[9].x, v[8].x, 1e-3f);
    EXPECT_NEAR(v[9].y - v[8].y, 8.0f, 1e-3f);
    EXPECT_EQ(v[0].colour, 0xFF336699u);

    // Systems created on their own, without an effect that loaded them, report -1 from Draw, where
    // the loaded effect above returned 1.
    ZC_APARTICLE_SYSTEM_FONT bare;
    EXPECT_EQ(bare.Draw(), -1);
    ZC_APARTICLE_SYSTEM_S bareSprite;
    EXPECT_EQ(bareSprite.Draw(), -1);
}

TEST_F(ParticlesFontTest, LibraryHoldsBothKinds)
{
    ZCFxLibrary library;
    // Both effects come from one root element, and the type attribute of each system decides which
    // kind is created.
    ASSERT_TRUE(
        library.Load(Parse("<fx>" + FontEffect("points", R"(<font xml="digits.xml" image="digits.png"/>)") +
                           SpriteEffect("stars") + "</fx>")));
    ASSERT_TRUE(library.Has("points"));
    EXPECT_STREQ(library.Get("points")->GetType(), "font");
    EXPECT_STREQ(library.Get("stars")->GetType(), "sprite");
}

// Effects of the library: one of each outcome.
std::string LibraryXml()
{
    // Of five effect elements two remain. The smoke type is not known, no_emitter lacks a required
    // part, and the second a_twice repeats a name. Its count_max of 99 against 8 in the first
    // shows which of the two was kept.
    return "<fx>" + SpriteEffect("b_sprite") +
           Effect("unknown", R"(<system type="smoke"/>)" + std::string(kEmitter) + "<texture image=\"x\"/>") +
           Effect("no_emitter", std::string(kSystem) + "<texture image=\"x\"/>") +
           Effect("a_twice", std::string(kSystem) + kEmitter + "<texture image=\"x\"/>") +
           Effect("a_twice", R"(<system type="sprite" count_max="99"/>)" + std::string(kEmitter) +
                                 "<texture image=\"x\"/>") +
           "<!-- a comment is not an effect --></fx>";
}

TEST_F(ParticlesTest, LibraryKeepsTheEffectsThatLoadUnderTheirFirstName)
{
    ZCFxLibrary library;
    // A null root is refused, and the same library can still be loaded afterwards.
    EXPECT_FALSE(library.Load(pugi::xml_node()));
    ASSERT_TRUE(library.Load(Parse(LibraryXml())));
    // Effects that fail to load are left out without making the whole load fail.
    EXPECT_EQ(library.GetCount(), 2u);
    EXPECT_TRUE(library.Has("b_sprite"));
    EXPECT_TRUE(library.Has("a_twice"));
    EXPECT_FALSE(library.Has("unknown"));
    EXPECT_FALSE(library.Has("no_emitter"));
    EXPECT_EQ(library.Get("unknown"), nullptr);
    ASSERT_NE(library.Get("a_twice"), nullptr);
    EXPECT_EQ(library.Get("a_twice")->GetSystem().GetCountMax(), 8) << "the first of two effects is kept";
    EXPECT_STREQ(library.Get("b_sprite")->GetType(), "sprite");
}

TEST_F(ParticlesTest, LibraryStartsAndStopsByNameAndUpdatesEveryEffect)
{
    ZCFxLibrary library;
    ASSERT_TRUE(library.Load(Parse(LibraryXml())));
    // References to the systems allow the particles to be checked while the library drives them by
    // name.
    ZC_APARTICLE_SYSTEM& started = library.Get("b_sprite")->GetSystem();
    ZC_APARTICLE_SYSTEM& idle = library.Get("a_twice")->GetSystem();
    EXPECT_EQ(library.Start("nothing"), 0);
    EXPECT_EQ(library.Stop("nothing"), 0);
    EXPECT_EQ(library.Start("b_sprite"), 1);
    // The return value tells whether something changed: starting a running effect gives 0, as does
    // an unknown name. Stopping follows the same rule.
    EXPECT_EQ(library.Start("b_sprite"), 0);
    for (int i = 0; i < 3; ++i)
    {
        library.Update(0.25f);
    }
    EXPECT_EQ(started.GetCount(), 3);
    // The update reaches this effect too, but without a start it emits nothing.
    EXPECT_EQ(idle.GetCount(), 0);
    EXPECT_EQ(library.Stop("b_sprite"), 1);
    EXPECT_EQ(library.Stop("b_sprite"), 0);
    // The age is stored as a value before the next update, because the particle itself changes in
    // that step.
    const float age = started.GetParticle(0).age;
    library.Update(0.25f);
    EXPECT_EQ(started.GetCount(), 3) << "particles of a stopped effect live on";
    EXPECT_FLOAT_EQ(started.GetParticle(0).age, age + 0.25f);

    ASSERT_EQ(renderer->BeginFrame(), 1);
    library.Draw();
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    // Three living particles with four vertices each. The effect is stopped but still drawn, and
    // the idle one adds nothing.
    EXPECT_EQ(draws[0]->vertices.size(), 12u);
}

TEST_F(ParticlesTest, LibraryTakesAndGivesBackEveryTexture)
{
    WriteImage("star.png", 8, 8);
    AddFiles();
    ZCFxLibrary library;
    ASSERT_TRUE(library.Load(Parse("<fx>" + SpriteEffect("a", "<texture image=\"star.png\"/>") +
                                   SpriteEffect("b", "<texture image=\"star.png\"/>") + "</fx>")));
    library.AcquireTextures();
    // Each effect holds its own reference even though both use the same image, so the count is 2
    // and both must be given back to reach 0.
    EXPECT_EQ(References("star.png"), 2);
    library.ReleaseTextures();
    EXPECT_EQ(References("star.png"), 0);
}

} // namespace
} // namespace ZOR::testing
