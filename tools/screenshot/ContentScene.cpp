// content_scene <Resources folder> [seconds]: shows a test scene of the
// generated content in a 1024 x 768 window through the engine's renderer:
// cards of the sheet, a button, a dialog and a line of each font. `make
// screenshot` runs it under Xvfb and saves the screen while it shows.

#include "contentgen/BitmapFont.h"
#include "contentgen/CardSheet.h"
#include "contentgen/Generator.h"
#include "core/ResourceRepository.h"
#include "core/SystemWindow.h"
#include "platform/Events.h"
#include "platform/OpenGLDevice.h"
#include "platform/Window.h"
#include "presentation/FontManager.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ZOR;
using Layout = contentgen::CardSheetLayout;

// One picture of the scene: a quad on a texture (or one cell of a grid over
// it) drawn with its centre at a point.
struct Piece
{
    // A resource name made of the folder, a space and the file name.
    std::string texture;
    // The defaults describe a grid of one cell, which means the whole picture.
    int columns = 1;
    int rows = 1;
    int cell = 0;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// The order of the list is the order of drawing, so later pieces cover earlier ones. The
// background must therefore stay first and the cursor last.
std::vector<Piece> ScenePieces()
{
    const std::string sheet = std::string(contentgen::kGuiFolder) + " " + contentgen::kCardSheetFile;
    const std::string gui = std::string(contentgen::kGuiFolder) + " ";
    std::vector<Piece> pieces;
    pieces.push_back({std::string(contentgen::kTitleFolder) + " background_game.png", 1, 1, 0, 512, 384, 0});
    // Stacks one card from several cells of the sheet, all at the same point and angle: the
    // highlight goes below the base, then come the face and the bonus mark on top. Pushing them in
    // another order would let the base hide the rest.
    auto card = [&](int value, float x, float y, float angle, int base, bool highlight, bool bonus)
    {
        if (highlight)
        {
            pieces.push_back({sheet, Layout::kColumns, Layout::kRows, Layout::kHighlight, x, y, angle});
        }
        pieces.push_back({sheet, Layout::kColumns, Layout::kRows, base, x, y, angle});
        pieces.push_back({sheet, Layout::kColumns, Layout::kRows, value, x, y, angle});
        if (bonus)
        {
            pieces.push_back({sheet, Layout::kColumns, Layout::kRows, Layout::kBonusMark, x, y, angle});
        }
    };
    // A small pyramid of faces, one of them selected, one a bonus card and
    // one a goal card on the special base.
    const int values[] = {0, 13, 26, 39, 9, 22, 35, 48, 10, 24, 38, 51, 12};
    for (int i = 0; i < 13; ++i)
    {
        // Splits the 13 cards into rows of 4, 5 and 4, and `col` starts again at 0 in each row.
        const int row = i < 4 ? 0 : (i < 9 ? 1 : 2);
        const int col = i < 4 ? i : (i < 9 ? i - 4 : i - 9);
        // Cards are 96 apart. The middle row starts half a step to the left, at 142, and the last
        // row's two half steps are cancelled by the added 96, so it starts at 190 like the first.
        // Card 6 (row 1, column 2) lands at 190 + 192 - 48 = 334.
        const float x = 190.0f + static_cast<float>(col) * 96.0f - static_cast<float>(row) * 48.0f +
                        (row == 2 ? 96.0f : 0.0f);
        const float y = 120.0f + static_cast<float>(row) * 70.0f;
        const int base = i == 6 ? Layout::kSpecialBase : Layout::kPlainBase;
        card(values[i], x, y, 0.0f, base, i == 2, i == 11);
    }
    card(Layout::kJokerFace, 720.0f, 190.0f, 0.08f, Layout::kPlainBase, false, false);
    // The stock: a fan of backs, the last one a goal card's back.
    for (int i = 0; i < 6; ++i)
    {
        // Takes every second back cell, starting with the first, and moves 14 pixels per card, so
        // the last lies at 860 + 5 * 14 = 930. The overlay below uses that same x to land on it.
        pieces.push_back({sheet, Layout::kColumns, Layout::kRows, Layout::kFirstBack + i * 2,
                          860.0f + static_cast<float>(i) * 14.0f, 110.0f, 0.0f});
    }
    pieces.push_back(
        {sheet, Layout::kColumns, Layout::kRows, Layout::kSpecialBackOverlay, 930.0f, 110.0f, 0.0f});
    pieces.push_back({gui + "dialog_small.png", 1, 1, 0, 790.0f, 520.0f, 0.0f});
    // The box first, then the tick alone from frame 3 at the same point, which shows a checked
    // box.
    pieces.push_back({gui + "checkbox.png", 5, 1, 0, 640.0f, 455.0f, 0.0f});
    pieces.push_back({gui + "checkbox.png", 5, 1, 3, 640.0f, 455.0f, 0.0f});
    pieces.push_back({gui + "button_medium_green.png", 5, 1, 1, 790.0f, 540.0f, 0.0f});
    pieces.push_back({gui + "button_medium.png", 5, 1, 0, 790.0f, 605.0f, 0.0f});
    pieces.push_back({gui + "progress_bar.png", 2, 1, 0, 260.0f, 690.0f, 0.0f});
    // Cell 1 is the filled half of the bar, where the progress bar above shows cell 0, the empty
    // groove.
    pieces.push_back({gui + "progress_bonus.png", 2, 1, 1, 260.0f, 725.0f, 0.0f});
    pieces.push_back({gui + "button_prev.png", 5, 1, 0, 900.0f, 720.0f, 0.0f});
    pieces.push_back({gui + "button_next.png", 5, 1, 0, 970.0f, 720.0f, 0.0f});
    pieces.push_back({gui + contentgen::kCursorFile, 1, 1, 0, 826.0f, 621.0f, 0.0f});
    return pieces;
}

} // namespace

// Exits with 2 for a missing argument, 1 when the window or the renderer cannot start, and 0 once
// the scene has been shown.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: content_scene <Resources folder> [seconds]\n");
        return 2;
    }
    const std::string resources = std::string(argv[1]) + "/";
    double seconds = 3.0;
    if (argc > 2)
    {
        const std::string text = argv[2];
        // Text that is not a number leaves the default of 3 seconds in place. Zero or a negative
        // value ends the loop before the first frame.
        std::from_chars(text.data(), text.data() + text.size(), seconds);
    }

    ZCSystemWindow window({1024, 768});
    window.Create("Content scene");
    platform::Window* handle = window.GetHandle();
    if (handle == nullptr)
    {
        std::fprintf(stderr, "content_scene: no window (is there a display?)\n");
        return 1;
    }
    handle->Show();
    // Declared outside the block below so that the context outlives the renderer and the textures,
    // which are destroyed at the end of that block.
    std::unique_ptr<platform::GLContext> context;
    {
        ZCRenderer renderer(
            [&]() -> std::unique_ptr<platform::GraphicsDevice>
            {
                // The context is kept in main's variable and the device receives only the hooks.
                // Returning null reports that no device could be made.
                context = handle->CreateGLContext(platform::GLContextSettings{});
                if (context == nullptr || !handle->MakeCurrent(context.get()))
                {
                    return nullptr;
                }
                platform::GLSurfaceHooks hooks;
                // The hooks are moved into the device and used after this lambda has returned, so
                // they hold their own copy of the window pointer, not a reference.
                hooks.swapBuffers = [handle] { handle->SwapBuffers(); };
                hooks.drawableSize = [handle](int& width, int& height)
                {
                    const platform::Extent size = handle->GetDrawableSize();
                    width = size.width;
                    height = size.height;
                };
                return platform::CreateOpenGLDevice(std::move(hooks));
            });
        if (renderer.Init(0.1f, 0.0f) != 1)
        {
            std::fprintf(stderr, "content_scene: the renderer did not start\n");
            return 1;
        }
        renderer.SetScreenMode(1024, 768, false, false);
        renderer.SetClearColor(0xFF103020u);

        // These objects are declared after the renderer and so are destroyed before it, which
        // matters because the loaders keep a pointer to it.
        ZCResourceRepository repository(resources);
        ZCTextureResourceLoaders loaders(&renderer);
        repository.SetLoaders(&loaders);
        // These cover the folders that the names of the pieces and of the font list start with.
        for (const char* group : {"", "data", "data/share/main/other", contentgen::kGuiFolder,
                                  contentgen::kTitleFolder, contentgen::kFontFolder, contentgen::kFxFolder})
        {
            repository.AddGroup(group);
        }
        SetPresentationRepository(&repository);

        // quads[i] belongs to pieces[i]: the draw loop takes the picture from one and the position
        // from the other, so neither list may be reordered or filtered alone.
        std::vector<std::unique_ptr<ZCQuad>> quads;
        std::vector<Piece> pieces = ScenePieces();
        for (const Piece& piece : pieces)
        {
            // Acquired once per piece, even when many share the card sheet; the loop at the end
            // releases once per quad to match.
            ZS_TEXTURE* texture = repository.AcquireTexture(piece.texture);
            auto quad = std::make_unique<ZCQuad>(texture, nullptr);
            quad->SetGridFrame(piece.columns, piece.rows, piece.cell, true);
            quad->SetHotSpot(HS_MID);
            quads.push_back(std::move(quad));
        }

        ZCFontManager fonts;
        const std::string fontList = std::string(contentgen::kFontFolder) + " fonts.xml";
        // Without a font list the scene still runs and just shows no text, since the lookups below
        // skip fonts they do not find.
        if (pugi::xml_document* list = repository.AcquireXml(fontList))
        {
            fonts.Load(list->child("fonts"));
            repository.Release(fontList);
        }

        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
        {
            platform::Event event;
            // Events are taken off the queue and ignored, so only the time limit ends the scene.
            while (platform::PollEvent(handle, event))
            {
            }
            if (renderer.BeginFrame() == 1)
            {
                renderer.Clear();
                for (std::size_t i = 0; i < quads.size(); ++i)
                {
                    quads[i]->DrawAt(pieces[i].x, pieces[i].y, pieces[i].angle, 1.0f);
                }
                float y = 360.0f;
                for (const contentgen::FontSpec& wanted : contentgen::GameFonts())
                {
                    ZCFont* font = fonts.Find(wanted.name);
                    if (font == nullptr)
                    {
                        // Skipped before `y` moves on, so a missing font leaves no gap between the
                        // lines.
                        continue;
                    }
                    // The labels below set a middle hot spot and other colours on these shared
                    // fonts, so both have to be set again in every frame.
                    font->SetHotSpot(HS_UL);
                    font->SetColor(wanted.name == "score" ? 0xFFFFE08Au : 0xFFFFFFFFu);
                    // Widens the name character by character, which is enough for plain ASCII
                    // names. The sample adds a pair that shows kerning, digits, accented letters
                    // and a Cyrillic one.
                    const std::wstring line = std::wstring(wanted.name.begin(), wanted.name.end()) +
                                              L" AVA 1234 \u00c9t\u00e9 \u0416?|";
                    font->DrawString(30.0f, y, line);
                    y += static_cast<float>(font->GetLineHeight()) + 2.0f;
                }
                // Labels on the dialog and its buttons.
                const struct
                {
                    const char* font;
                    const wchar_t* text;
                    float x, y;
                    std::uint32_t color;
                } labels[] = {
                    {"bold", L"Level complete", 790.0f, 398.0f, 0xFFFFFFFFu},
                    {"medium", L"Show hints", 740.0f, 455.0f, 0xFF4A3219u},
                    {"bold", L"Next level", 790.0f, 538.0f, 0xFFFFFFFFu},
                    {"bold", L"Menu", 790.0f, 603.0f, 0xFF4A3219u},
                };
                // Drawn after the quads so that the text lies on top of the dialog and its
                // buttons.
                for (const auto& label : labels)
                {
                    if (ZCFont* font = fonts.Find(label.font))
                    {
                        font->SetHotSpot(HS_MID);
                        font->SetColor(label.color);
                        font->DrawString(label.x, label.y, label.text);
                    }
                }
                renderer.EndFrame();
            }
            // Sits outside the BeginFrame test, so the loop also waits when no frame could be
            // started instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Fonts and quads give back their textures while the repository and the renderer still
        // exist; the presentation's pointer is then cleared before the repository goes out of
        // scope.
        fonts.ReleaseTextures();
        for (auto& quad : quads)
        {
            repository.ReleaseTexture(quad->texture);
        }
        SetPresentationRepository(nullptr);
    }
    // The renderer is gone by now, so the context can be detached and then destroyed, ahead of the
    // window it was created from.
    handle->MakeCurrent(nullptr);
    context.reset();
    return 0;
}
