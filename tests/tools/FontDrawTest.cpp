#include "ContentFiles.h"

#include "contentgen/BitmapFont.h"
#include "contentgen/Generator.h"
#include "core/ResourceRepository.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/FontManager.h"
#include "presentation/Presentation.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

using namespace contenttest;
using CallKind = ZOR::platform::RecordingGraphicsDevice::CallKind;

// The generated fonts as the game loads them: fonts.xml through the font
// manager, descriptions and pages through the resource repository.
class StagedFonts : public testing::Test
{
protected:
    void SetUp() override
    {
        repository.SetLoaders(&loaders);
        ASSERT_EQ(repository.AddGroup(""), 1);
        ASSERT_EQ(repository.AddGroup(contentgen::kFontFolder), 1);
        ZOR::SetPresentationRepository(&repository);
        const std::string list = std::string(contentgen::kFontFolder) + " fonts.xml";
        pugi::xml_document* doc = repository.AcquireXml(list);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(manager.Load(doc->child("fonts")));
        repository.Release(list);
    }

    void TearDown() override
    {
        manager.ReleaseTextures();
        ZOR::SetPresentationRepository(nullptr);
    }

    // The description of a generated font, read on its own.
    static pugi::xml_node Description(pugi::xml_document& doc, const contentgen::FontSpec& wanted)
    {
        const auto file = ResourceFile(std::string(contentgen::kFontFolder) + " " + wanted.fileBase + ".xml");
        EXPECT_TRUE(doc.load_file(file.c_str())) << file;
        return doc.child("font");
    }

    // The draws of one line of text set from the upper left corner of the screen.
    static auto DrawLine(ZOR::ZCFont& font, const std::wstring& text)
    {
        auto& device = TestDevice();
        EXPECT_EQ(TestRenderer().BeginFrame(), 1);
        device.calls.clear();
        font.SetHotSpot(ZOR::HS_UL);
        font.DrawString(0.0f, 0.0f, text);
        TestRenderer().EndFrame();
        return device.CallsOf(CallKind::DrawIndexed);
    }

    ZOR::ZCTextureResourceLoaders loaders{&TestRenderer()};
    ZOR::ZCResourceRepository repository{Resources().string() + "/"};
    ZOR::ZCFontManager manager;
};

TEST_F(StagedFonts, EveryGeneratedFontLoadsWithItsOwnPage)
{
    EXPECT_EQ(manager.GetCount(), contentgen::GameFonts().size());
    for (const contentgen::FontSpec& wanted : contentgen::GameFonts())
    {
        SCOPED_TRACE(wanted.name);
        ZOR::ZCFont* font = manager.Find(wanted.name);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->IsLoaded());
        ASSERT_NE(font->GetTexture(), TestRenderer().GetDefaultTexture());
        pugi::xml_document doc;
        const pugi::xml_node description = Description(doc, wanted);
        EXPECT_EQ(font->GetTexture()->width, description.child("common").attribute("scaleW").as_uint());
        EXPECT_EQ(font->GetTexture()->height, description.child("common").attribute("scaleH").as_uint());
        EXPECT_EQ(font->GetLineHeight(), description.child("common").attribute("lineHeight").as_uint());
        EXPECT_NE(font->FindGlyph('?'), nullptr);
        EXPECT_NE(font->FindGlyph('|'), nullptr);
    }
}

// A line drawn by each font is one primitive whose quads sit where the
// description puts them: pen plus kerning plus offset, the advance moving
// the pen (kerning does not carry), texture rectangles from the page.
TEST_F(StagedFonts, ALineDrawsItsGlyphsWhereTheDescriptionPutsThem)
{
    const std::wstring text = L"AVA|?\u00c9\u0416";
    for (const contentgen::FontSpec& wanted : contentgen::GameFonts())
    {
        SCOPED_TRACE(wanted.name);
        ZOR::ZCFont* font = manager.Find(wanted.name);
        ASSERT_NE(font, nullptr);
        pugi::xml_document doc;
        const pugi::xml_node description = Description(doc, wanted);
        const float scaleW = description.child("common").attribute("scaleW").as_float();
        const float scaleH = description.child("common").attribute("scaleH").as_float();
        auto charOf = [&](unsigned code) {
            return description.child("chars").find_child_by_attribute("char", "id",
                                                                      std::to_string(code).c_str());
        };
        auto kerning = [&](unsigned first, unsigned second)
        {
            for (pugi::xml_node k : description.child("kernings").children("kerning"))
            {
                if (k.attribute("first").as_uint() == first && k.attribute("second").as_uint() == second)
                {
                    return k.attribute("amount").as_int();
                }
            }
            return 0;
        };

        const auto draws = DrawLine(*font, text);
        ASSERT_EQ(draws.size(), 1u) << "one primitive for the whole line";
        ASSERT_EQ(draws[0]->vertices.size(), text.size() * 4);

        int pen = 0;
        unsigned previous = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const auto code = static_cast<unsigned>(text[i]);
            SCOPED_TRACE("character " + std::to_string(code));
            const pugi::xml_node c = charOf(code);
            ASSERT_TRUE(c);
            const int left = pen + kerning(previous, code) + c.attribute("xoffset").as_int();
            const int top = c.attribute("yoffset").as_int();
            const auto& v = draws[0]->vertices;
            EXPECT_FLOAT_EQ(v[i * 4].x, static_cast<float>(left));
            EXPECT_FLOAT_EQ(v[i * 4].y, static_cast<float>(top));
            EXPECT_FLOAT_EQ(v[i * 4 + 2].x, static_cast<float>(left + c.attribute("width").as_int()));
            EXPECT_FLOAT_EQ(v[i * 4 + 2].y, static_cast<float>(top + c.attribute("height").as_int()));
            EXPECT_FLOAT_EQ(v[i * 4].u, c.attribute("x").as_float() / scaleW);
            EXPECT_FLOAT_EQ(v[i * 4].v, c.attribute("y").as_float() / scaleH);
            pen += c.attribute("xadvance").as_int();
            previous = code;
        }
        EXPECT_EQ(font->MeasureLine(text), pen);
    }
}

// The renderer moves the second glyph of a kerned pair without moving the pen, so a kerned pair
// opens a hole before the next glyph ("Ta ke"). In every generated font each glyph of these
// lines starts where the one before it started plus that one's advance (each measured from its
// pen place), as it does in a line without kerning.
TEST_F(StagedFonts, NoLetterPairLeavesAHoleBeforeTheNextLetter)
{
    for (const std::wstring text : {L"Take new cards", L"AVATAR Tower", L"LT Yo Wa Fr", L"\u0413\u0430 \u0422\u044b"})
    {
        for (const contentgen::FontSpec& wanted : contentgen::GameFonts())
        {
            SCOPED_TRACE(wanted.name);
            ZOR::ZCFont* font = manager.Find(wanted.name);
            ASSERT_NE(font, nullptr);
            const auto draws = DrawLine(*font, text);
            ASSERT_EQ(draws.size(), 1u);
            const auto& v = draws[0]->vertices;
            float previousPen = 0.0f;
            std::size_t quad = 0;
            for (std::size_t i = 0; i < text.size(); ++i)
            {
                const ZOR::ZS_GLYPH* glyph = font->FindGlyph(text[i]);
                ASSERT_NE(glyph, nullptr);
                ASSERT_LT(quad * 4, v.size());
                // Where this glyph's pen stood, from its quad and its own offset.
                const float pen = v[quad * 4].x - static_cast<float>(glyph->xoffset);
                if (i > 0)
                {
                    const ZOR::ZS_GLYPH* before = font->FindGlyph(text[i - 1]);
                    EXPECT_FLOAT_EQ(pen - previousPen, static_cast<float>(before->xadvance))
                        << "between characters " << i - 1 << " and " << i;
                }
                previousPen = pen;
                ++quad;
            }
        }
    }
}

} // namespace
