// The numbers the progress panels draw in their score font: the special-card count at its
// anchor, and the first two balls of a bowling frame in boxes one step apart.

#include "play/HUDManager.h"
#include "play/HUDPanels.h"

#include "HUDTestSupport.h"
#include "core/EventHub.h"
#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/PresentationFixture.h"
#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "presentation/FontManager.h"
#include "presentation/GuiImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using CallKind = ZOR::platform::RecordingGraphicsDevice::CallKind;

// Matches fntColor="FF00FF00" in kFont. DrawnDigits tells score quads from box quads by this
// colour alone, so the two values have to change together.
constexpr std::uint32_t kScoreColour = 0xFF00FF00u;

// Digits 0 to 9 side by side on a 100 x 10 page, each 10 wide, so a quad's left texture
// coordinate tells its digit.
std::string DigitFont()
{
    std::string xml = "<font><info face='Digits'/><common lineHeight='10' base='8' scaleW='100' scaleH='10'/>"
                      "<pages><page id='0' file='digits.png'/></pages><chars>";
    // 48 is the character code of '0', so digit 7 gets id 55 and x 70. The zero offsets add no gap
    // between the anchor and the quad's corner, which the tests compare.
    for (int d = 0; d < 10; ++d)
        xml += "<char id='" + std::to_string(48 + d) + "' x='" + std::to_string(10 * d) +
               "' y='0' width='8' height='10' xoffset='0' yoffset='0' xadvance='9'/>";
    return xml + "</chars></font>";
}

// One score quad as the tests compare it. Equality is exact on the floats, so expected corners are
// computed from the box's own world position.
struct DrawnDigit
{
    int digit;
    float x;
    float y;
    bool operator==(const DrawnDigit&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawnDigit. A mismatch then reads as 7@(110, 220).
void PrintTo(const DrawnDigit& d, std::ostream* os)
{
    *os << d.digit << "@(" << d.x << ", " << d.y << ")";
}

class HUDDrawTest : public ZOR::testing::PresentationFixture
{
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        WriteFile("digits.xml", DigitFont());
        WriteImage("digits.png", 100, 10);
        WriteImage("box.png", 20, 20);
        WriteFile("fonts.xml", "<fonts><font name='score' texture='digits.png' xml='digits.xml'/></fonts>");
        AddFiles();
        const pugi::xml_document* list = repository->AcquireXml("fonts.xml");
        // A fatal failure here leaves services.fonts unset, and GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_NE(list, nullptr);
        fonts.Load(list->child("fonts"));
        repository->ReleaseObject(list);
        // Set before a test creates its panel, because the score font named in the layout is
        // looked up through these services.
        services.fonts = &fonts;
    }

    void TearDown() override
    {
        // The font textures go first, while the base fixture's renderer and device are still
        // there.
        fonts.ReleaseTextures();
        PresentationFixture::TearDown();
    }

    template <typename Panel> std::unique_ptr<Panel> Create(const std::string& layout)
    {
        auto document = hudtest::ParseXml(layout.c_str());
        // The parsed document dies when Create returns, so a panel can read its layout nodes only
        // while it is being made.
        std::unique_ptr<ZOR::ZCWindow> window = CreateHUDWindow(document->document_element(), services);
        auto* panel = dynamic_cast<Panel*>(window.get());
        EXPECT_NE(panel, nullptr);
        // Ownership moves to the returned pointer only after the cast succeeds. On a mismatch the
        // window still owns the object and destroys it, and the caller gets null.
        if (panel != nullptr)
            window.release();
        return std::unique_ptr<Panel>(panel);
    }

    // Every quad drawn in the score colour: its digit and top-left corner.
    std::vector<DrawnDigit> DrawnDigits(ZOR::ZCWindow& window)
    {
        EXPECT_EQ(renderer->BeginFrame(), 1);
        // Drops earlier calls, so the device holds just this frame. The calls stay there after the
        // return, and the bowling test counts them again.
        device->calls.clear();
        window.Draw();
        renderer->EndFrame();
        std::vector<DrawnDigit> out;
        for (const auto* call : device->CallsOf(CallKind::DrawIndexed))
        {
            // Four vertices make a quad and the first is its top-left corner. Testing i + 3 keeps
            // an incomplete tail from being read.
            for (std::size_t i = 0; i + 3 < call->vertices.size(); i += 4)
            {
                const auto& v = call->vertices[i];
                // A left coordinate of 0.7 gives digit 7. Rounding is needed because 0.7f * 10 may
                // land just below 7, which a plain cast would turn into 6.
                if (v.colour == kScoreColour)
                    out.push_back({static_cast<int>(std::lround(v.u * 10.0f)), v.x, v.y});
            }
        }
        return out;
    }

    // The id must exist in the layout, since the result of FindById is used unchecked.
    ZOR::ZS_VECTOR3f WorldOf(ZOR::ZCWindow& window, int id)
    {
        return window.GetTree().FindById(id)->GetTransform().GetWorld().position;
    }

    bottest::FixedFrameTime frameTime{0.125f};
    ZOR::ZCFontManager fonts;
    ZOR::gEventHub hub;
    // Built from hub, so it has to be declared after it: members are constructed in declaration
    // order.
    gcHUDServices services{hub};
};

constexpr const char* kFont = R"(<font_score fntName="score" fntColor="FF00FF00" fntHotSpot="HS_UL"/>)";

TEST_F(HUDDrawTest, BowlingDrawsTheFirstTwoBallsOneStepApart)
{
    auto panel = Create<gcHUD_LevelProgress_Bowling>(
        std::string(R"(<WINDOW _name="b" _type="SG_HUD_LEVEL_PROGRESS_BOWLING" _typePos="POS_IN_PIX"
            _position="100 200"><GUI><IMAGE ID="2" TEXTURE="box.png"><POS>10 20</POS></IMAGE></GUI>
            <settings score_shift="30 5">)") +
        kFont + "</settings></WINDOW>");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetScoreFont().font, nullptr);
    panel->LoadResources();
    panel->Show(true);
    // Set after the panel was created, so this also shows that the panel asks for the balls when
    // the level starts.
    services.frameBalls = [] { return std::vector<int>{7, 2}; };
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    // The level start keeps the two balls played and appends a 0 for the ball to come. That third
    // ball is counted but not drawn.
    ASSERT_EQ(panel->GetBalls(), (std::vector<int>{7, 2, 0}));
    // The window at (100, 200) plus the box at (10, 20) gives (110, 220). A score_shift of (30, 5)
    // then puts the second number at (140, 225).
    const ZOR::ZS_VECTOR3f box = WorldOf(*panel, 2);
    EXPECT_FLOAT_EQ(box.x, 110.0f);
    EXPECT_FLOAT_EQ(box.y, 220.0f);
    EXPECT_EQ(DrawnDigits(*panel),
              (std::vector<DrawnDigit>{{7, box.x, box.y}, {2, box.x + 30.0f, box.y + 5.0f}}));
    // Image 2 serves as a stamp: the panel draws it in both slots while the widget itself stays
    // hidden.
    EXPECT_FALSE(panel->GetTree().FindById(2)->IsVisible());

    // One ball: one number, yet both boxes.
    services.frameBalls = nullptr;
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    EXPECT_EQ(DrawnDigits(*panel), (std::vector<DrawnDigit>{{0, box.x, box.y}}));
    // Counts over the frame that DrawnDigits just recorded. Quads in another colour than the score
    // are boxes, one quad per box.
    std::size_t boxQuads = 0;
    for (const auto* call : device->CallsOf(CallKind::DrawIndexed))
    {
        for (std::size_t i = 0; i + 3 < call->vertices.size(); i += 4)
            boxQuads += call->vertices[i].colour == kScoreColour ? 0 : 1;
    }
    EXPECT_EQ(boxQuads, 2u);
}

TEST_F(HUDDrawTest, LevelProgressDrawsTheCountAtItsAnchor)
{
    auto panel = Create<gcHUD_LevelProgress>(
        std::string(
            R"(<WINDOW _name="p" _type="SG_HUD_LEVEL_PROGRESS" _typePos="POS_IN_PIX" _position="50 60">
            <GUI><IMAGE ID="2" TEXTURE="box.png"><POS>5 6</POS></IMAGE></GUI><settings>)") +
        kFont + "</settings></WINDOW>");
    ASSERT_NE(panel, nullptr);
    panel->LoadResources();
    panel->Show(true);
    gcCardAtlas atlas;
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = deck.CreateCard();
    gcCardState state;
    state.id = 1;
    state.special = 1;
    card->SetState(state);
    // The same special card stands on both sides of the pair and counts twice. The single removal
    // below adds one more, hence the digit 3.
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, card, card);
    hub.FireCard(ZOR::EVENT_CARD_REMOVED, card);
    const ZOR::ZS_VECTOR3f anchor = WorldOf(*panel, 2);
    EXPECT_EQ(DrawnDigits(*panel), (std::vector<DrawnDigit>{{3, anchor.x, anchor.y}}));
}

} // namespace
