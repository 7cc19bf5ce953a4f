// A level laid out on the board and drawn by the real renderer on a (virtual) display: the
// pixels read back show each card's frame of the card sheet where the level file puts it, open
// cards face up and covered cards face down.

#include "core/EventHub.h"
#include "core/SystemWindow.h"
#include "play/Board.h"
#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/LevelFile.h"
#include "platform/Window.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr int kCellWidth = 80;
constexpr int kCellHeight = 104;

// The generated card sheet: every frame one solid colour of its own, so a pixel read back
// names the frame drawn there.
std::uint32_t FrameColour(int frame)
{
    // Red rises and green falls by 3 per frame, so no two frames share a colour. The sheet's last
    // frame, 77, gives red 231 and green 24; both stay within a byte up to frame 85, so a larger
    // sheet would need a smaller step.
    return 0xFF000000u | (static_cast<std::uint32_t>(frame * 3) << 16) |
           (static_cast<std::uint32_t>(255 - frame * 3) << 8) | 0x40u;
}

// Fills the sheet row by row, 13 frames across and 6 down. Integer division finds the frame a
// pixel belongs to: (170, 110) is in row 1, column 2, so it gets frame 1 * 13 + 2 = 15.
std::vector<std::uint32_t> CardSheet()
{
    const int width = kCellWidth * 13;
    const int height = kCellHeight * 6;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] = FrameColour((y / kCellHeight) * 13 + x / kCellWidth);
    return pixels;
}

// The flight times are short so that dealing ends within the few updates the test allows.
constexpr const char* kSettings = R"(<settings>
  <gameprocess><transform>10 20 0 0 0 0 0 0 0 1 1 1</transform></gameprocess>
  <cards_board><fly_pair time="0.1"/><fly_all time="0.1"/></cards_board>
  <cards_deck><property pos="700 650" offset_slots="100 0" offset_between_slots="90 0"/></cards_deck>
</settings>)";

class CardBoardDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no window is attempted without
        // a display.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ZOR::platform::SelectBackend(ZOR::platform::Backend::Sdl);
    }
};

TEST_F(CardBoardDisplayTest, CardsAreDrawnWhereTheLevelFilePutsThem)
{
    ZOR::ZCSystemWindow window({1024, 768});
    window.Create("cards");
    if (window.GetHandle() == nullptr)
        GTEST_SKIP() << "no window";
    window.GetHandle()->Show();
    // Declared after the window it draws to, so it is destroyed first.
    ZOR::ZCRenderer renderer;
    ASSERT_EQ(renderer.Init(window, 0.1f, 0.0f), 1);
    renderer.SetClearColor(0xFF000000u);

    // Upload receives a bare pointer, so this size must match the one CardSheet fills.
    ZOR::ZS_TEXTURE* sheet = renderer.CreateTexture(kCellWidth * 13, kCellHeight * 6);
    ASSERT_NE(sheet, nullptr);
    const std::vector<std::uint32_t> pixels = CardSheet();
    ASSERT_EQ(sheet->Upload(pixels.data()), 1);
    gcCardAtlas atlas;
    atlas.SetTexture(sheet);

    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/levels/pairs_stock.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    pugi::xml_document level;
    std::string error;
    ASSERT_TRUE(gcLevelFile::Parse(text.data(), text.size(), level, error)) << error;
    pugi::xml_document settings;
    ASSERT_TRUE(settings.load_string(kSettings));

    ZOR::gEventHub hub;
    gcBoard board(atlas, gcDeck::kPairs, hub);
    board.LoadSettings(settings.child("settings"));
    ASSERT_TRUE(board.StartLevel(level.child("level")));
    // The frame time is global. It is put back before the next assertion, because a failing ASSERT
    // returns at once and would leave the changed value to later tests.
    const float oldFrame = ZOR::gFrameTime;
    ZOR::gFrameTime = 0.05f;
    // At most 20 steps of 0.05, one second of game time: a flight that never ends fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 20 && board.IsFlying(); ++i)
        board.Update();
    ZOR::gFrameTime = oldFrame;
    ASSERT_FALSE(board.IsFlying());

    ASSERT_EQ(renderer.BeginFrame(), 1);
    board.Draw();
    // Submits what is still batched, and glFinish waits for it. The pixels are read before
    // EndFrame because a back buffer's contents are undefined once swapped.
    renderer.Flush();
    glFinish();
    int width = 0;
    int height = 0;
    const ZOR::platform::Extent size = window.GetHandle()->GetDrawableSize();
    width = size.width;
    height = size.height;
    // The probes are fixed pixel positions, so they hold only at this exact size.
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    renderer.EndFrame();

    // OpenGL returns the bottom row first, so y is flipped: 120 reads row 647. The bytes are
    // repacked in FrameColour's order with alpha forced opaque, so the framebuffer's own alpha
    // cannot affect a comparison.
    const auto at = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(((height - 1 - y) * width + x) * 4);
        return 0xFF000000u | (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    };
    // An open card's value serves directly as its frame number. The id must exist in the level,
    // since the result is dereferenced unchecked.
    const auto frameOf = [&](int id) { return board.GetDeck().FindCard(id)->GetState().value; };
    struct Probe
    {
        int x;
        int y;
        std::uint32_t colour;
        const char* what;
    };
    // Card positions are the file's plus the board's offset (10, 20).
    const Probe probes[] = {
        {110, 120, FrameColour(frameOf(1)), "card 1's face (value 0)"},
        {210, 120, FrameColour(frameOf(2)), "card 2's face"},
        {410, 320, FrameColour(frameOf(5)), "card 5's face, turned a quarter"},
        {445, 320, FrameColour(frameOf(5)), "card 5 is 104 wide once turned"},
        {160, 210, FrameColour(gcCardAtlas::kFirstBack), "card 3 lies face down under 1 and 2"},
        {280, 205, FrameColour(gcCardAtlas::kFirstBack), "card 4 lies face down under 2"},
        {900, 60, 0xFF000000u, "the table"},
    };
    // EXPECT rather than ASSERT, so one run reports every probe that misses.
    for (const Probe& p : probes)
        EXPECT_EQ(at(p.x, p.y), p.colour) << p.what << std::hex << " at " << std::dec << p.x << "," << p.y;
}

} // namespace
