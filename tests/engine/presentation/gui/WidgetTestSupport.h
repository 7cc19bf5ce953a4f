#pragma once

#include "engine/presentation/PresentationFixture.h"
#include "engine/presentation/gui/GuiTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiTree.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace ZOR::testing
{

// A BMFont description whose glyphs are all 8 x 10 with an advance of 8,
// on a 64 x 64 page, for the given characters (code points).
inline std::string SimpleFontXml(const std::u32string& characters)
{
    std::string chars;
    for (const char32_t c : characters)
    {
        chars += "<char id=\"" + std::to_string(static_cast<std::uint32_t>(c)) +
                 "\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"8\"/>";
    }
    return "<?xml version=\"1.0\"?><font><info face=\"Test\"/>"
           "<common lineHeight=\"10\" base=\"8\" scaleW=\"64\" scaleH=\"64\"/>"
           "<pages><page id=\"0\" file=\"font.png\"/></pages><chars>" +
           chars + "</chars></font>";
}

// A presentation fixture with a widget tree and an input state, the mouse
// driven through the tree's walks, and the draws of one frame of the tree.
class WidgetFixture : public PresentationFixture
{
protected:
    void TearDown() override
    {
        tree.ReleaseResources();
        tree.RemoveAll();
        gFrameTime = 0.0f;
        PresentationFixture::TearDown();
    }

    // Adds the files written so far, builds the tree from the layout's GUI
    // element and loads its resources.
    void BuildAndLoad(const char* xml)
    {
        AddFiles();
        ASSERT_TRUE(layout.load_string(xml));
        BuildGui(tree, layout.child("GUI"));
        tree.LoadResources();
    }

    // The answer's code, -1 for none.
    static int Code(const ZS_GUI_EVENT* answer) { return answer != nullptr ? answer->code : -1; }
    int MoveTo(int x, int y)
    {
        input.MoveTo(x, y);
        return Code(tree.OnMouseMove());
    }
    int Press(int button = 1)
    {
        input.NextFrame();
        input.Button(button, true);
        return Code(tree.OnMouseDown());
    }
    int Release(int button = 1)
    {
        input.NextFrame();
        input.Button(button, false);
        return Code(tree.OnMouseUp());
    }

    // The device's id of a texture, by resource name.
    platform::TextureId TextureId(const std::string& textureName)
    {
        ZS_TEXTURE* texture = repository->AcquireTexture(textureName);
        const platform::TextureId id = texture->texture;
        repository->ReleaseTexture(texture);
        return id;
    }

    // One frame of the tree; the device's calls of it are left in device->calls.
    void DrawFrame()
    {
        device->calls.clear();
        // The frame reaches the device even when it looks like the last one.
        renderer->RedrawNextFrame();
        EXPECT_EQ(renderer->BeginFrame(), 1);
        tree.Draw();
        renderer->EndFrame();
    }

    // The vertices drawn with a texture (by resource name) in one frame of
    // the tree, in draw order; each quad gives four.
    std::vector<RecordingGraphicsDevice::Vertex> DrawnWith(const std::string& textureName)
    {
        const platform::TextureId id = TextureId(textureName);
        DrawFrame();
        std::vector<RecordingGraphicsDevice::Vertex> out;
        // The renderer binds again only when the texture changes, so the
        // frame may start with the texture the last one ended with.
        platform::TextureId bound = m_lastBound;
        for (const auto& call : device->calls)
        {
            if (call.kind == CallKind::BindTexture)
                bound = call.value;
            else if (call.kind == CallKind::DrawIndexed && bound == id)
                out.insert(out.end(), call.vertices.begin(), call.vertices.end());
        }
        m_lastBound = bound;
        return out;
    }

    // The left edges of the quads in a list of vertices.
    static std::vector<float> LeftEdges(const std::vector<RecordingGraphicsDevice::Vertex>& vertices)
    {
        std::vector<float> out;
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4)
            out.push_back(vertices[i].x);
        return out;
    }

    pugi::xml_document layout;
    ZCGuiTree tree;
    InputScope input;

private:
    platform::TextureId m_lastBound = 0;
};

} // namespace ZOR::testing
