// The corner close buttons of the shipped windows: each sits clear of every other button and
// picture of its window, so nothing is hidden under it and a press meant for it lands on it.

#include "game/app/ShippedGameFixture.h"

#include "app/WindowFactory.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/Quad.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using shippedtest::Box;
using shippedtest::Describe;

// The screen box of a button's picture or of an image; false for any other widget.
bool BoxOf(ZOR::ZC_GUI_OBJECT& widget, Box& box)
{
    float w = 0.0f;
    float h = 0.0f;
    if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget)) {
        if (button->GetQuad() == nullptr)
            return false;
        w = button->GetQuad()->GetWidth();
        h = button->GetQuad()->GetHeight();
    } else if (auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(&widget)) {
        w = image->GetWidth();
        h = image->GetHeight();
    } else {
        return false;
    }
    const ZOR::ZS_VECTOR3f at = widget.GetTransform().GetWorld().position;
    box = {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
    return true;
}

class ShippedCloseButtonsTest : public shippedtest::ShippedLayoutsFixture
{
protected:
    ShippedCloseButtonsTest() : ShippedLayoutsFixture("zor_close_buttons_user_") {}
};

// A picture many times the close button's size is the frame or bar it sits on (often over the
// frame's corner); any other button or picture it touches is partly covered by it, as the shop's
// money plate once was.
TEST_F(ShippedCloseButtonsTest, NoCloseButtonCoversAnotherButtonOrPictureOfItsWindow)
{
    std::set<std::string> listed;
    ASSERT_NO_FATAL_FAILURE(ReadWindowList(listed));
    ZOR::ZCWindowManager manager(&CreateWindowByType, gcGlobals::Get().GetStringTable());
    int closeButtons = 0;
    for (const std::string& resource : listed) {
        ZOR::ZCWindow* window = manager.LoadWindow(resource);
        ASSERT_NE(window, nullptr) << resource;
        window->LoadResources();
        ZOR::ZC_GUI_OBJECT& root = window->GetTree().GetRoot();
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            auto* close = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget);
            Box closeBox{};
            if (close == nullptr || close->GetTextureName() != "button_close.png" || !BoxOf(*close, closeBox))
                return;
            ++closeButtons;
            Walk(root, [&](ZOR::ZC_GUI_OBJECT& other) {
                Box box{};
                if (&other == close || !other.IsVisible() || !BoxOf(other, box) ||
                    box.Area() >= 10.0f * closeBox.Area())
                    return;
                EXPECT_FALSE(box.Overlaps(closeBox))
                    << window->GetName() << ": the close button at " << Describe(closeBox) << " covers widget "
                    << other.GetId() << " at " << Describe(box);
            });
        });
    }
    EXPECT_GE(closeButtons, 5) << "the shipped windows have lost their close buttons";
}

} // namespace
