#pragma once

// Fixtures over the staged Resources folder on a renderer over the recording device: one for
// the shipped layouts, read without the game's data load, and one for the game controller
// loaded as the loading thread loads it. A suite passes the prefix of its user folders.

#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/RendererTestSupport.h"
#include "game/app/ShippedGame.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "core/Input.h"
#include "core/StringTable.h"
#include "core/TextUtf8.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/Quad.h"
#include "presentation/TextureLoaders.h"
#include "presentation/Window.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

namespace shippedtest
{

// A widget's place on the screen, from its left top to its right bottom corner.
struct Box
{
    float x0, y0, x1, y1;

    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    float Area() const { return (x1 - x0) * (y1 - y0); }
};

inline std::string Describe(const Box& b)
{
    return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") - (" + std::to_string(b.x1) + ", " +
           std::to_string(b.y1) + ")";
}

// The services with the pictures loaded through the renderer and the shipped string table
// read: what the layouts need to be shown, localised.
class ShippedLayoutsFixture : public ZOR::testing::RendererFixture, protected ShippedGame
{
protected:
    explicit ShippedLayoutsFixture(std::string userPrefix) : m_userPrefix(std::move(userPrefix)) {}

    void SetUp() override
    {
        RendererFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartGame(m_userPrefix, &loaders));
        ASSERT_NO_FATAL_FAILURE(LoadStringTable());
    }

    void TearDown() override { StopGame(); }

    // The layout files the window list names. Call it under ASSERT_NO_FATAL_FAILURE.
    void ReadWindowList(std::set<std::string>& listed)
    {
        pugi::xml_document* scenes = repository->AcquireXml(gcGlobals::Get().GetConfig().GetString("scenes"));
        ASSERT_NE(scenes, nullptr);
        for (const pugi::xml_node& entry : scenes->document_element().children("window"))
            listed.insert(entry.attribute("file").value());
        repository->ReleaseObject(scenes);
    }

    // The layout "data/share/main/windows <name>.xml" loaded by windows, after checking that the
    // listed files hold it; once loaded, it must be of the class given and named after its file.
    static ZOR::ZCWindow* LoadListed(ZOR::ZCWindowManager& windows, const std::set<std::string>& listed,
                                     const char* name, const std::type_info& type)
    {
        const std::string resource = std::string("data/share/main/windows ") + name + ".xml";
        EXPECT_EQ(listed.count(resource), 1u);
        ZOR::ZCWindow* window = windows.LoadWindow(resource);
        if (window != nullptr)
        {
            EXPECT_EQ(typeid(*window), type);
            EXPECT_EQ(window->GetName(), name);
        }
        return window;
    }

    // The label shows a text of the shipped string table, not its key.
    static void ExpectLocalised(const ZOR::ZC_GUI_WLABEL& label)
    {
        const std::string text = ZOR::WideToUtf8(label.GetText());
        EXPECT_EQ(text.find('_'), std::string::npos) << "a key left unlocalised: " << text;
        EXPECT_EQ(std::string(gcGlobals::Get().GetStringTable()->Find(text.c_str())), text);
    }

    // A label shows a text of the shipped string table; a button or a picture has a size and
    // found its own texture, not the renderer's stand-in for a missing one. Other widgets pass.
    void ExpectLocalisedAndDrawable(ZOR::ZC_GUI_OBJECT& widget) const
    {
        if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget))
            ExpectLocalised(*label);
        if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget))
        {
            ASSERT_NE(button->GetQuad(), nullptr) << button->GetTextureName();
            EXPECT_GT(button->GetQuad()->GetWidth(), 1.0f) << button->GetTextureName();
            EXPECT_NE(button->GetQuad()->texture, renderer->GetDefaultTexture()) << button->GetTextureName();
        }
        if (auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(&widget))
        {
            EXPECT_GT(image->GetWidth(), 1.0f) << image->GetTextureName();
            EXPECT_NE(image->GetTexture(), renderer->GetDefaultTexture()) << image->GetTextureName();
        }
    }

    ZOR::ZCTextureResourceLoaders loaders;

private:
    std::string m_userPrefix;
};

// The game controller with its data loaded, the input hooked up and a tenth of a second a
// frame; skipped where the resources are not staged. A suite's own SetUp returns early when
// this one skipped. With pictures, the textures are loaded too, so what a frame draws can be
// told by its pictures.
class ShippedGameFixture : public ZOR::testing::RendererFixture, protected ShippedGame
{
protected:
    explicit ShippedGameFixture(std::string userPrefix, bool pictures = false)
        : m_userPrefix(std::move(userPrefix)), m_pictures(pictures)
    {
    }

    void SetUp() override
    {
        RendererFixture::SetUp();
        if (!fs::exists(fs::path(ZOR_RESOURCES_DIR) / "data/share/main/other/player.xml"))
            GTEST_SKIP() << "the staged resources are missing";
        ZOR::gInput = &input;
        ASSERT_NO_FATAL_FAILURE(StartGame(m_userPrefix, m_pictures ? &m_loaders : nullptr));
        game = gcGlobals::Get().GetGame();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->LoadGameData());
    }

    void TearDown() override
    {
        StopGame();
        ZOR::gInput = nullptr;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            game->Update();
    }

    ZOR::ZCInput input;
    bottest::FixedFrameTime frameTime{0.1f};
    gcGame* game = nullptr;

private:
    std::string m_userPrefix;
    bool m_pictures;
    ZOR::ZCTextureResourceLoaders m_loaders;
};

} // namespace shippedtest
