/*
 * Checks how bitmap fonts are loaded, measured and drawn, how a font manager and layout attributes
 * find them by name, and how the mouse cursor is drawn. Most drawing tests take one path: a short
 * XML description is parsed, a font loads from it together with a page texture, its text goes into
 * the renderer's batch, and ending the frame hands the batch to a recording device whose vertices
 * are compared. FixtureFont supplies most of the descriptions, so the expected numbers follow from
 * its offsets and advances. Tests that draw several frames clear the device's record between them,
 * so that each result holds one frame only.
 */
#include "engine/presentation/PresentationFixture.h"

#include "core/Input.h"
#include "presentation/Cursor.h"
#include "presentation/Font.h"
#include "presentation/FontManager.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ZOR::testing
{
namespace
{

// A small font: line height 10 on a 100 x 50 page. A, B, C, V and '?' have
// glyphs; A V kern by -2; a kerning for a missing glyph is ignored.
std::string FixtureFont(const char* face = "Fixture", const char* scaleW = "100", bool question = true)
{
    // The page width is passed as text so that a test can ask for 0, a value the loader has to
    // refuse, or for 200, which halves every horizontal texture coordinate.
    std::string xml = std::string("<font><info face='") + face + "'/>" +
                      "<common lineHeight='10' base='8' scaleW='" + scaleW +
                      "' scaleH='50'/>"
                      "<pages><page id='0' file='page.png'/></pages><chars>";
    if (question)
    {
        xml += "<char id='63' x='40' y='10' width='5' height='9' xoffset='0' yoffset='-1' xadvance='4'/>";
    }
    // A and B have different offsets, (1, 2) and (0, 1), so a glyph placed with another's offsets
    // shows up in the corners. C leaves its offsets out to show how missing attributes are read.
    xml += "<char id='65' x='0' y='0' width='8' height='9' xoffset='1' yoffset='2' xadvance='7'/>"
           "<char id='66' x='10' y='0' width='6' height='9' xoffset='0' yoffset='1' xadvance='5'/>"
           "<char id='67' x='20' y='0' width='6' height='9' xadvance='6'/>"
           "<char id='86' x='30' y='0' width='8' height='9' xoffset='0' yoffset='0' xadvance='8'/>";
    xml += "</chars><kernings><kerning first='65' second='86' amount='-2'/>"
           "<kerning first='65' second='999' amount='5'/></kernings></font>";
    return xml;
}

// Each test starts with a loaded font that takes texts of up to 600 characters, an open frame and
// an empty call record.
class FontTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        ASSERT_TRUE(document.load_string(FixtureFont().c_str()));
        page = renderer->CreateTexture(100, 50);
        ASSERT_TRUE(font.Load(&document, page, 600));
        ASSERT_EQ(renderer->BeginFrame(), 1);
        // Drops what the set-up itself sent to the device, so that a test finds only its own
        // draws.
        device->calls.clear();
    }

    // Top-left corner of every quad drawn, in logical units.
    std::vector<std::pair<float, float>> DrawnCorners()
    {
        // Ending the frame is what sends the batched quads to the device. It also means that a
        // test which wants to draw again has to open a new frame first.
        renderer->EndFrame();
        std::vector<std::pair<float, float>> corners;
        for (const auto* call : device->CallsOf(CallKind::DrawIndexed))
        {
            // A quad is four vertices and its first one is the top-left corner, so every fourth
            // vertex is taken.
            for (std::size_t i = 0; i + 3 < call->vertices.size(); i += 4)
            {
                corners.emplace_back(call->vertices[i].x, call->vertices[i].y);
            }
        }
        return corners;
    }

    pugi::xml_document document;
    ZS_TEXTURE* page = nullptr;
    ZCFont font;
};

using Corners = std::vector<std::pair<float, float>>;

TEST_F(FontTest, LoadReadsTheDescription)
{
    EXPECT_EQ(font.GetName(), "Fixture");
    EXPECT_EQ(font.GetLineHeight(), 10u);
    EXPECT_EQ(font.GetBase(), 8u);
    const ZS_GLYPH* a = font.FindGlyph('A');
    ASSERT_NE(a, nullptr);
    // Texture coordinates are fractions of the page size in the description: A ends at x 0 + 8 of
    // 100, which is 0.08, and at y 0 + 9 of 50.
    EXPECT_FLOAT_EQ(a->right, 0.08f);
    EXPECT_FLOAT_EQ(a->bottom, 9.0f / 50.0f);
    EXPECT_EQ(a->xoffset, 1);
    const ZS_GLYPH* c = font.FindGlyph('C');
    EXPECT_EQ(c->xoffset, 0) << "a missing attribute reads as 0";
    // A kerning pair is kept in its second glyph under the code of the first, so drawing V only
    // has to look up the character before it.
    EXPECT_EQ(font.FindGlyph('V')->kerning.at('A'), -2);
    EXPECT_EQ(font.FindGlyph('Z'), nullptr);
}

// A failed Load must not clear anything first: after three refusals the font still has the name
// and glyphs of the good load from SetUp.
TEST_F(FontTest, RefusedLoadsLeaveTheFontAsItWas)
{
    pugi::xml_document flat;
    ASSERT_TRUE(flat.load_string(FixtureFont("Flat", "0").c_str()));
    EXPECT_FALSE(font.Load(&flat, page, 600)) << "scaleW 0 is refused";
    EXPECT_FALSE(font.Load(nullptr, page, 600));
    EXPECT_FALSE(font.Load(&document, nullptr, 600));
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "Fixture");
    EXPECT_NE(font.FindGlyph('A'), nullptr);
}


TEST_F(FontTest, FontsReadFromEqualDescriptionsShareTheirGlyphs)
{
    // Another document with the same text, as each label reads its own.
    pugi::xml_document same;
    ASSERT_TRUE(same.load_string(FixtureFont().c_str()));
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string(FixtureFont("Other", "200").c_str()));

    auto twin = std::make_unique<ZCFont>();
    // The capacity of 10 differs from the fixture's 600 and does not prevent sharing, so it plays
    // no part in the comparison.
    ASSERT_TRUE(twin->Load(&same, page, 10));
    ZCFont different;
    ASSERT_TRUE(different.Load(&other, page, 10));
    // Comparing addresses proves sharing, because both fonts are alive and two separate glyphs
    // could not have the same address.
    EXPECT_EQ(twin->FindGlyph('A'), font.FindGlyph('A'));
    EXPECT_NE(different.FindGlyph('A'), font.FindGlyph('A'));
    // The same 8 pixel glyph on a page described as 200 wide ends at 8 / 200 = 0.04. The texture
    // itself is 100 wide, so the description's size decides.
    EXPECT_FLOAT_EQ(different.FindGlyph('A')->right, 0.04f);

    // The glyphs outlive the font that read them first, and a font read again
    // from another description lets go of the ones it shared.
    font.Unload();
    // From here twin alone holds the first set of glyphs, while font has joined the set that
    // different loaded.
    ASSERT_TRUE(font.Load(&other, page, 10));
    EXPECT_EQ(font.FindGlyph('A'), different.FindGlyph('A'));
    EXPECT_FLOAT_EQ(twin->FindGlyph('A')->right, 0.08f);
    EXPECT_EQ(twin->FindGlyph('V')->kerning.at('A'), -2);
    // Removing the last user of the old set must not touch the set font now uses: A and B still
    // add up to 7 + 5 = 12.
    twin.reset();
    EXPECT_EQ(font.MeasureLine(L"AB"), 12);
}
// A font takes a live font's glyphs only when its own description would give
// the very same glyphs, whatever order or repeats that description has.
TEST_F(FontTest, AFontSharesGlyphsOnlyWithADescriptionThatGivesTheSameOnes)
{
    const std::string fixture = FixtureFont();
    // Replaces the first occurrence of a piece of the fixture's text. The pieces below must match
    // FixtureFont character for character; if one does not, the check fails and names it, and the
    // text stays unedited.
    const auto edited = [&fixture](const std::string& from, const std::string& to)
    {
        std::string xml = fixture;
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
    };
    const std::string question = "<char id='63' x='40' y='10' width='5' height='9' xoffset='0' yoffset='-1' "
                                 "xadvance='4'/>";
    const std::string b =
        "<char id='66' x='10' y='0' width='6' height='9' xoffset='0' yoffset='1' xadvance='5'/>";
    const std::string otherB =
        "<char id='66' x='10' y='0' width='6' height='9' xoffset='0' yoffset='1' xadvance='9'/>";
    const std::string c = "<char id='67' x='20' y='0' width='6' height='9' xadvance='6'/>";
    const std::string kerning = "<kerning first='65' second='86' amount='-2'/>";
    using Kerning = std::map<std::uint32_t, std::int32_t>;
    struct Case
    {
        const char* name;
        std::string xml;
        bool shares;
        // The width shows that each font really has the glyphs of its own description, even where
        // it shares. The fixture gives 7 + 8 + 5 + 6 + 4 = 30, and D adds 0 because it has no
        // glyph.
        std::int32_t width; // of "AVBC?D": A 7, V 8, B 5, C 6, ? 4, no D
        Kerning vKerning;
        Kerning bKerning;
    };
    // A later entry with the same code, or the same pair, replaces the earlier one, and only the
    // final result is compared. That is why listing B with advance 9 and then with 5 still shares,
    // while the opposite order gives 34 and does not. Replacing C by a second B keeps five entries
    // but leaves four glyphs, so equal entry counts are not enough.
    const Case cases[] = {
        {"the same text", fixture, true, 30, {{'A', -2}}, {}},
        {"the same glyphs listed out of order",
         edited(question, "").insert(fixture.find("</chars>") - question.size(), question),
         true,
         30,
         {{'A', -2}},
         {}},
        {"an advance differs", edited(b, otherB), false, 34, {{'A', -2}}, {}},
        {"a glyph more",
         edited("</chars>", "<char id='68' x='50' y='0' width='6' height='9' xadvance='3'/></chars>"),
         false,
         33,
         {{'A', -2}},
         {}},
        {"a glyph fewer", edited(c, ""), false, 24, {{'A', -2}}, {}},
        {"a glyph repeated in place of another", edited(c, b), false, 24, {{'A', -2}}, {}},
        {"a kerning amount differs",
         edited(kerning, "<kerning first='65' second='86' amount='-3'/>"),
         false,
         30,
         {{'A', -3}},
         {}},
        {"a kerning fewer", edited(kerning, ""), false, 30, {}, {}},
        {"a kerning more",
         edited("</kernings>", "<kerning first='86' second='66' amount='-1'/></kernings>"),
         false,
         30,
         {{'A', -2}},
         {{'V', -1}}},
        {"a repeated glyph replaces the one before",
         edited("</chars>", otherB + "</chars>"),
         false,
         34,
         {{'A', -2}},
         {}},
        {"a repeated glyph restores the fixture's", edited(b, otherB + b), true, 30, {{'A', -2}}, {}},
        {"a repeated pair restores the fixture's",
         edited(kerning, "<kerning first='65' second='86' amount='-7'/>" + kerning),
         true,
         30,
         {{'A', -2}},
         {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        pugi::xml_document description;
        ASSERT_TRUE(description.load_string(test.xml.c_str()));
        ZCFont other;
        ASSERT_TRUE(other.Load(&description, page, 10));
        // A itself is the same in these descriptions, yet its address must differ as soon as any
        // other glyph or kerning does: glyphs are shared as a whole set, not one by one.
        EXPECT_EQ(other.FindGlyph('A') == font.FindGlyph('A'), test.shares);
        EXPECT_EQ(other.MeasureLine(L"AVBC?D"), test.width);
        // Kernings are compared separately because MeasureLine leaves them out, so a changed
        // amount keeps the width at 30.
        EXPECT_EQ(other.FindGlyph('V')->kerning, test.vKerning);
        EXPECT_EQ(other.FindGlyph('B')->kerning, test.bKerning);
    }
}

TEST_F(FontTest, LayoutAlignsByTheHotSpotLineByLine)
{
    struct Case
    {
        const char* name;
        int hotSpot;
        const wchar_t* text;
        Corners corners;
    };
    // The corners include the glyph offsets. For the centred case, two lines of 10 start at y -10;
    // AB is 12 wide and starts at x -6, which puts A at (-5, -8), while C is 6 wide and starts at
    // -3 on the line at y 0. In AVA the kerning moves V from 107 to 105, but the next A still
    // starts from 107 + 8 = 115 and lands on 116.
    const Case cases[] = {
        {"top left", HS_UL, L"AB", {{101, 52}, {107, 51}}},
        {"centred lines", HS_MID, L"AB\nC", {{-5, -8}, {1, -9}, {-3, 0}}},
        {"bottom right", HS_DR, L"AB", {{-11, -8}, {-5, -9}}},
        {"middle top", HS_MU, L"C", {{-3, 0}}},
        {"kerning pulls V only", HS_UL, L"AVA", {{101, 52}, {105, 50}, {116, 52}}},
        {"no pair the other way", HS_UL, L"VA", {{100, 50}, {109, 52}}},
        {"missing glyph leaves nothing", HS_UL, L"AxB", {{101, 52}, {107, 51}}},
        {"text is never a format", HS_UL, L"A%sB", {{101, 52}, {107, 51}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->calls.clear();
        if (!renderer->IsFrameOpen())
        {
            // Each case's frame reaches the device, also one that draws what
            // the case before it drew.
            renderer->RedrawNextFrame();
            ASSERT_EQ(renderer->BeginFrame(), 1);
        }
        font.SetHotSpot(c.hotSpot);
        // Only the HS_UL cases are drawn at (100, 50). The others use the origin, so their
        // negative corners show directly how far the alignment shifted the text.
        const bool atOrigin = c.hotSpot != HS_UL;
        font.DrawString(atOrigin ? 0.0f : 100.0f, atOrigin ? 0.0f : 50.0f, c.text);
        EXPECT_EQ(DrawnCorners(), c.corners);
    }
}

TEST_F(FontTest, WholeTextIsOnePrimitiveInTheFontColour)
{
    font.SetHotSpot(HS_UL);
    font.SetColorF(ZS_COLORf(1.0f, 0.0f, 0.0f, 0.5f));
    // Half opacity is 127.5 of 255 and rounds up to 0x80; the alpha is in the top byte.
    EXPECT_EQ(font.GetColor(), 0x80FF0000u);
    font.DrawText(0, 0, L"%s%s", L"AB", L"AB");
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    // Both arguments form one text of four characters, so 4 x 4 vertices and 4 x 2 triangles
    // arrive in a single draw.
    ASSERT_EQ(draws[0]->vertices.size(), 16u);
    EXPECT_EQ(draws[0]->primitiveCount, 8);
    for (const auto& v : draws[0]->vertices)
    {
        EXPECT_EQ(v.colour, 0x80FF0000u);
    }
    // Vertex 4 begins the second quad: B starts at x 10 on a page 100 wide. Vertex 6 is the
    // opposite corner of that quad, hence the bottom edge 9 / 50.
    EXPECT_FLOAT_EQ(draws[0]->vertices[4].u, 0.1f) << "B's rectangle";
    EXPECT_FLOAT_EQ(draws[0]->vertices[6].v, 9.0f / 50.0f);
}

TEST_F(FontTest, TextsLongerThanTheCapacityAreNotDrawn)
{
    font.SetHotSpot(HS_UL);
    const std::wstring fits(600, L'A');
    const std::wstring tooLong(601, L'A');
    // One character over the capacity drops the whole text instead of cutting it, with or without
    // formatting. The batch count is read before the frame ends, while the vertices are still
    // waiting there.
    font.DrawString(0, 0, tooLong);
    font.DrawText(0, 0, L"%s", tooLong.c_str());
    EXPECT_EQ(renderer->GetBatchVertexCount(), 0);
    font.DrawText(0, 0, L"%s", fits.c_str());
    // Exactly 600 characters are accepted, at four vertices each.
    EXPECT_EQ(renderer->GetBatchVertexCount(), 2400);
    font.DrawString(0, 0, L"");
    renderer->EndFrame();
}

TEST_F(FontTest, MeasureLineCountsTheFirstLineOnly)
{
    EXPECT_EQ(font.MeasureLine(L"AB\nCDE"), 12);
    // A and V advance by 7 and 8. Drawing would place V two units further left, so a measured
    // width can exceed the drawn one.
    EXPECT_EQ(font.MeasureLine(L"AV"), 15) << "kerning is not counted";
    EXPECT_EQ(font.MeasureLine(L"\nAB"), 0);
    ZCFont empty;
    EXPECT_EQ(empty.MeasureLine(L"AB"), 0);
    // A font that was never loaded can still be measured and drawn; it gives width 0 and adds no
    // vertices.
    empty.DrawString(0, 0, L"AB");
    EXPECT_EQ(renderer->GetBatchVertexCount(), 0);
    renderer->EndFrame();
}

TEST_F(FontTest, ParentTransformMovesTheText)
{
    ZS_TRANSFORM parent;
    parent.SetPosition(1000, 500, 0);
    font.SetParentTransform(&parent);
    font.SetHotSpot(HS_UL);
    font.DrawString(10, 20, L"C");
    // C has no offsets, so its corner is exactly the sum of the parent's position and the text's
    // own.
    EXPECT_EQ(DrawnCorners(), (Corners{{1010, 520}}));
    font.SetParentTransform(nullptr);
}

TEST_F(FontTest, SimpleFontDrawsGlyphByGlyphWithQuestionMarks)
{
    ZCSimpleFont simple(document.document_element(), page, 10);
    ASSERT_TRUE(simple.IsLoaded());
    EXPECT_EQ(simple.GetAdvance('A'), 7);
    EXPECT_EQ(simple.GetAdvance('x'), 0);
    EXPECT_EQ(simple.MeasureLine(L"AB"), 12);
    // Measuring and drawing treat an unknown character differently: here it counts 0, while the
    // drawing below puts a '?' with advance 4 in its place.
    EXPECT_EQ(simple.MeasureLine(L"AxB"), 12) << "a missing glyph adds nothing";
    EXPECT_EQ(simple.MeasureLine(L"\nAB"), 0);
    simple.DrawText(10.7f, 20.2f, L"A%lsB", L"x");
    // The start (10.7, 20.2) is cut to (10, 20) before the offsets are added. The '?' follows A at
    // 10 + 7 = 17, and B follows it at 17 + 4 = 21.
    const Corners corners = DrawnCorners();
    // A at its offsets; the unknown x drawn as '?' (offset y -1, advance 4).
    EXPECT_EQ(corners, (Corners{{11, 22}, {17, 19}, {21, 21}}));
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u) << "consecutive glyphs share the batch";
    EXPECT_FLOAT_EQ(draws[0]->vertices[4].u, 0.4f) << "the '?' rectangle";
}

TEST_F(FontTest, SimpleFontWithoutQuestionMarkSkipsUnknownCharacters)
{
    pugi::xml_document noQuestion;
    ASSERT_TRUE(noQuestion.load_string(FixtureFont("Q", "100", false).c_str()));
    ZCSimpleFont simple(noQuestion.document_element(), page, 10);
    simple.DrawString(0, 0, L"AxB");
    // Without a '?' glyph the unknown x takes no room, so B comes straight after A at 0 + 7.
    EXPECT_EQ(DrawnCorners(), (Corners{{1, 2}, {7, 1}}));
}

TEST_F(FontTest, SimpleFontReadsCharsUpToTheFirstOtherElement)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<font><common lineHeight='12'/><chars>"
                                "<char id='65' width='4' xadvance='5'/><other/>"
                                "<char id='66' width='4' xadvance='5'/></chars></font>"));
    ZCSimpleFont simple(doc.document_element(), page, 10);
    EXPECT_EQ(simple.GetAdvance('A'), 5);
    // B stands behind the foreign element and is never read, so its advance is 0 like that of any
    // missing glyph.
    EXPECT_EQ(simple.GetAdvance('B'), 0);
    EXPECT_EQ(simple.GetLineHeight(), 12);

    // Loading again discards the old tree and its nodes, so the root element has to be fetched
    // anew for each font below.
    ASSERT_TRUE(doc.load_string("<font><common lineHeight='12'/><chars/></font>"));
    ZCSimpleFont none(doc.document_element(), page, 10);
    EXPECT_FALSE(none.IsLoaded());
    none.DrawString(0, 0, L"A");
    ZCSimpleFont noTexture(doc.document_element(), nullptr, 10);
    EXPECT_FALSE(noTexture.IsLoaded());
    EXPECT_TRUE(DrawnCorners().empty());
}

TEST_F(FontTest, SimpleFontAlignsTheBlock)
{
    ZCSimpleFont simple(document.document_element(), page, 10);
    struct Case
    {
        int hotSpot;
        Corners corners;
    };
    // "AB" is 12 wide; one line of 10.
    const Case cases[] = {
        {HS_UL, {{1, 2}, {7, 1}}},       {HS_MU, {{-5, 7}, {1, 6}}},   {HS_UR, {{-11, 2}, {-5, 1}}},
        {HS_MID, {{-5, -3}, {1, -4}}},   {HS_DL, {{1, 6}, {7, 5}}},    {HS_DR, {{-11, 6}, {-5, 5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hotSpot);
        device->calls.clear();
        if (!renderer->IsFrameOpen())
        {
            // Each case's frame reaches the device, also one that draws what
            // the case before it drew.
            renderer->RedrawNextFrame();
            ASSERT_EQ(renderer->BeginFrame(), 1);
        }
        simple.SetHotSpot(c.hotSpot);
        simple.DrawString(0, 0, L"AB");
        EXPECT_EQ(DrawnCorners(), c.corners);
    }
}

// Writes a font list with two usable names among entries that must be skipped: a repeated name,
// one without a description and one whose page width is 0.
class FontManagerTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        WriteFile("main.xml", FixtureFont("Main"));
        WriteFile("other.xml", FixtureFont("Other"));
        WriteFile("flat.xml", FixtureFont("Flat", "0"));
        WriteImage("main.png", 100, 50);
        WriteFile("fonts.xml", "<fonts>"
                               "<font name='main' texture='main.png' xml='main.xml'/>"
                               "<font name='main' texture='main.png' xml='other.xml'/>"
                               "<font name='second' texture='main.png' xml='other.xml'/>"
                               "<font name='noxml' texture='main.png'/>"
                               "<font name='flat' texture='main.png' xml='flat.xml'/>"
                               "</fonts>");
        // Called after the files are written; a test that writes more files calls it again before
        // it asks for them.
        AddFiles();
    }
};

TEST_F(FontManagerTest, LoadsEveryListedFontOnceByName)
{
    ZCFontManager manager;
    const pugi::xml_document* list = repository->AcquireXml("fonts.xml");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(manager.Load(list->child("fonts")));
    ASSERT_NE(manager.Find("main"), nullptr);
    EXPECT_EQ(manager.Find("main")->GetName(), "Main") << "the first of two equal names is kept";
    EXPECT_EQ(manager.Find("second")->GetName(), "Other");
    EXPECT_EQ(manager.Find("noxml"), nullptr);
    EXPECT_EQ(manager.Find("flat"), nullptr) << "a page size of 0 is refused";
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(manager.Find("main")->GetCapacity(), 600);
    // One reference each for main and second. The repeated name must not hold one either, or the
    // count would be higher.
    EXPECT_EQ(References("main.png"), 2) << "the refused font gave its page back";
    EXPECT_EQ(References("main.xml"), 0) << "descriptions are given back after loading";

    manager.ReleaseTextures();
    EXPECT_EQ(References("main.png"), 0);
}

TEST_F(FontManagerTest, AMissingDescriptionEndsTheProgram)
{
    WriteFile("broken.xml", "<fonts><font name='x' texture='main.png' xml='absent.xml'/></fonts>");
    AddFiles();
    const pugi::xml_document* list = repository->AcquireXml("broken.xml");
    ASSERT_NE(list, nullptr);
    // The manager ends the whole process, so the statement runs in a child process. The test
    // accepts any failing status, but the error output has to name the absent file.
    EXPECT_EXIT(
        {
            ZCFontManager manager;
            manager.Load(list->child("fonts"));
        },
        [](int status) { return status != 0; }, "absent.xml");
}

// A font without its page would draw its texts blank: a page that is missing or cannot be
// decoded ends the program with a message naming it, as a missing data file does.
TEST_F(FontManagerTest, AMissingOrDamagedPageEndsTheProgram)
{
    // The content begins with the PNG signature but no picture data follows, so the file can be
    // found and still fails to decode.
    WriteFile("damaged.png", "\x89PNG\r\n\x1a\n not a picture after all");
    WriteFile("pages.xml", "<fonts><font name='gone' texture='nothing.png' xml='other.xml'/>"
                           "<font name='damaged' texture='damaged.png' xml='other.xml'/></fonts>");
    AddFiles();
    const pugi::xml_document* list = repository->AcquireXml("pages.xml");
    ASSERT_NE(list, nullptr);
    for (const pugi::xml_node& font : list->child("fonts").children("font"))
    {
        SCOPED_TRACE(font.attribute("texture").value());
        // Each font gets a list of its own, because the first bad page ends the program and a
        // second entry in the same list would never be reached.
        pugi::xml_document one;
        one.append_child("fonts").append_copy(font);
        EXPECT_EXIT(
            {
                ZCFontManager manager;
                manager.Load(one.child("fonts"));
            },
            ::testing::ExitedWithCode(2), font.attribute("texture").value());
    }
}

TEST_F(FontManagerTest, FontReferencesFromLayoutAttributes)
{
    ZCFontManager manager;
    manager.Load(repository->AcquireXml("fonts.xml")->child("fonts"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<w fntName='main' fntColor='ff336699' fntHotSpot='HS_UL'/>"
                                "<w fntName='unknown'/><w fntColor='ff000000'/>"));
    const pugi::xml_node first = doc.first_child();
    ZS_FONT_REF ref;
    ASSERT_TRUE(ref.Load(first, &manager));
    EXPECT_EQ(ref.font, manager.Find("main"));
    EXPECT_EQ(ref.color, 0xFF336699u);
    EXPECT_EQ(ref.hotSpot, HS_UL);

    ZS_FONT_REF unknown;
    // Load succeeds as soon as a name is given, even if the manager does not know it. The pointer
    // then stays null, the name is kept, and colour and hot spot take their defaults of opaque
    // white and HS_MID.
    EXPECT_TRUE(unknown.Load(first.next_sibling(), &manager));
    EXPECT_EQ(unknown.font, nullptr);
    EXPECT_EQ(unknown.name, "unknown");
    EXPECT_EQ(unknown.color, 0xFFFFFFFFu);
    EXPECT_EQ(unknown.hotSpot, HS_MID);

    ZS_FONT_REF unnamed;
    // Without a name, a manager or a node there is nothing to refer to, and Load reports false.
    EXPECT_FALSE(unnamed.Load(first.next_sibling().next_sibling(), &manager));
    EXPECT_FALSE(unnamed.Load(first, nullptr));
    EXPECT_FALSE(unnamed.Load(pugi::xml_node(), &manager));
    manager.ReleaseTextures();
}

TEST_F(FontManagerTest, CursorIsDrawnWithItsTopLeftAtTheMouse)
{
    WriteImage("arrow.png", 16, 24);
    WriteImage("hand.png", 20, 20);
    WriteFile("gCursor.xml", "<cursor><file>arrow.png</file></cursor>");
    WriteFile("hand.xml", "<cursor><file>hand.png</file></cursor>");
    AddFiles();

    gCursor cursor;
    cursor.Load("absent.xml");
    EXPECT_EQ(cursor.GetSprite(), nullptr) << "a document that cannot be had changes nothing";
    cursor.Load("gCursor.xml");
    ASSERT_NE(cursor.GetSprite(), nullptr);
    EXPECT_EQ(cursor.GetSprite()->GetTextureName(), "arrow.png");
    EXPECT_EQ(References("gCursor.xml"), 0);
    // Load only read the picture's name; the texture is requested here.
    cursor.AcquireTexture();
    EXPECT_EQ(References("arrow.png"), 1);

    ZCInput input;
    ZCInput* previous = gInput;
    // The cursor takes its position from the global input. The local one replaces it only for the
    // drawing, since it ceases to exist when the test ends.
    gInput = &input;
    input.HandleMouseMove({300, 200});
    ASSERT_EQ(renderer->BeginFrame(), 1);
    cursor.Draw();
    cursor.enabled = false;
    cursor.Draw();
    renderer->EndFrame();
    gInput = previous;
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 4u) << "a disabled cursor is not drawn";
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 300.0f);
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, 200.0f);
    // Vertex 2 is the corner opposite the mouse position: 300 + 16 and 200 + 24, the size of
    // arrow.png.
    EXPECT_FLOAT_EQ(draws[0]->vertices[2].x, 316.0f);
    EXPECT_FLOAT_EQ(draws[0]->vertices[2].y, 224.0f);

    // Loading another cursor while a texture is held gives the old one back and takes the new one
    // at once, without a second AcquireTexture.
    cursor.Load("hand.xml");
    EXPECT_EQ(References("arrow.png"), 0);
    EXPECT_EQ(References("hand.png"), 1);
    cursor.ReleaseTexture();
    EXPECT_EQ(References("hand.png"), 0);
}

} // namespace
} // namespace ZOR::testing
