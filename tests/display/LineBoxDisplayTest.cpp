// The line box fed by real key presses: the X server's keys, through SDL's
// events and the input state's pump, into the press walk, as a text-entry
// dialog receives them.

#include "engine/presentation/PresentationFixture.h"
#include "engine/presentation/gui/WidgetTestSupport.h"

#include "core/Application.h"
#include "core/Input.h"
#include "core/SystemWindow.h"
#include "platform/Window.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiLineBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace ZOR::testing
{
namespace
{

constexpr const char* kTitle = "zor line box keys";

ZCGuiTree* g_tree = nullptr;

// The key-down slot of the application: keys run the press walk.
int OnKeyDown(void*)
{
    if (g_tree != nullptr)
        g_tree->OnMouseDown();
    return 0;
}

class LineBoxDisplayTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs xdotool";
        WidgetFixture::SetUp();
        platform::SelectBackend(platform::Backend::Sdl);
        WriteImage("box.png", 300, 40);
        WriteImage("font.png", 64, 64);
        WriteFile("font.xml", SimpleFontXml(U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ|"));
        AddFiles();
        ASSERT_TRUE(layout.load_string(R"(<GUI><LINEBOX ID="2" TEXTURE="box.png" FONT="font.xml"
            FONT_TEXTURE="font.png"><POSITION>512 384</POSITION></LINEBOX></GUI>)"));
        BuildGui(tree, layout.child("GUI"));
        tree.LoadResources();
        box = dynamic_cast<ZC_GUI_LINEBOX*>(tree.FindById(2));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsLoaded());
        // As the text-entry dialog does when it is shown.
        box->SetKeepFocus(true);
        box->SetFocus(true);

        window = std::make_unique<ZCSystemWindow>();
        window->Create(kTitle);
        ASSERT_NE(window->GetHandle(), nullptr);
        g_tree = &tree;
        savedKeyDown = std::move(gAppCallbacks.OnKeyDown);
        gAppCallbacks.OnKeyDown = CreateCallback(&OnKeyDown, "key down");
    }

    void TearDown() override
    {
        if (window == nullptr)
            return;
        gAppCallbacks.OnKeyDown = std::move(savedKeyDown);
        g_tree = nullptr;
        window.reset();
        WidgetFixture::TearDown();
    }

    // One update tick: the key states age, the events are pumped.
    void Tick()
    {
        input.input.AgeStates();
        ZCInput::PumpMessages(input.input, *window);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Runs xdotool with the arguments while the window's events are pumped,
    // then pumps a little longer for the last keys to arrive.
    int Xdotool(std::string arguments)
    {
        std::atomic<bool> done{false};
        int result = -1;
        // The keys go to the window itself, whichever window has the focus.
        const std::string command =
            std::string("xdotool search --sync --name '") + kTitle + "' " + arguments.insert(4, "--window %1 ");
        std::thread runner([&] {
            result = std::system(command.c_str());
            done = true;
        });
        while (!done)
            Tick();
        runner.join();
        for (int i = 0; i < 40; ++i)
            Tick();
        return result;
    }

    pugi::xml_document layout;
    ZC_GUI_LINEBOX* box = nullptr;
    std::unique_ptr<ZCSystemWindow> window;
    std::unique_ptr<ZS_CALLBACK> savedKeyDown;
};

TEST_F(LineBoxDisplayTest, TypedKeysWithShiftAndCapsLockEnterCharactersAndEditKeysEdit)
{
    ASSERT_EQ(Xdotool("key --delay 40 a b shift+c Caps_Lock d Caps_Lock e"), 0);
    EXPECT_EQ(box->GetText(), L"abCDe");
    EXPECT_EQ(box->GetCaret(), 5u);

    ASSERT_EQ(Xdotool("key --delay 40 BackSpace Left Left x Right Delete Home"), 0);
    EXPECT_EQ(box->GetText(), L"abxC");
    EXPECT_EQ(box->GetCaret(), 4u);
}

} // namespace
} // namespace ZOR::testing
