/*
 * Checks the drawn card sheets pixel by pixel, running the same tests on both sets of faces. SetUp
 * loads the sheet of the current case into a shared image, and the helpers cut cells out of it by
 * frame number, counted left to right and then down. Cell sizes come from the image itself, so the
 * first test is what ties them to the layout's constants. The remaining tests compare whole cells,
 * count visible or red pixels, or sample single alpha values.
 */
#include "ContentFiles.h"

#include "contentgen/CardSheet.h"
#include "contentgen/Generator.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using namespace contenttest;
using Layout = contentgen::CardSheetLayout;

struct SheetCase
{
    // The part before the first dot also becomes the test's name, so it must be unique here and
    // hold only letters, digits and underscores.
    const char* file;
    bool redRows[4]; // spades, hearts, clubs, diamonds
};

// Both sets of faces; the four-colour set keeps only hearts red.
const SheetCase kSheets[] = {
    {contentgen::kCardSheetFile, {false, true, false, true}},
    {contentgen::kFourColorCardSheetFile, {false, true, false, false}},
};

class CardSheet : public testing::TestWithParam<SheetCase>
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test reads pixels of a
        // sheet that failed to load.
        std::string error;
        ASSERT_TRUE(
            LoadPng(ResourceFile(std::string(contentgen::kGuiFolder) + " " + GetParam().file), sheet_, error))
            << error;
    }

    // Cells as the card atlas cuts them: the image size divided by 13 and 6.
    static int CellWidth() { return sheet_.width / Layout::kColumns; }
    // Integer division drops a remainder; DividesIntoThirteenBySixCells checks that there is none.
    static int CellHeight() { return sheet_.height / Layout::kRows; }

    // Copies the cell's pixels, four bytes each, into one block. With 13 columns, frame 15 is
    // column 2 of row 1.
    static std::vector<std::uint8_t> Cell(int frame)
    {
        const int x0 = (frame % Layout::kColumns) * CellWidth();
        const int y0 = (frame / Layout::kColumns) * CellHeight();
        std::vector<std::uint8_t> out;
        for (int y = y0; y < y0 + CellHeight(); ++y)
        {
            const std::uint8_t* row = sheet_.Pixel(x0, y);
            out.insert(out.end(), row, row + CellWidth() * 4);
        }
        return out;
    }

    // Looks at the alpha bytes alone, from offset 3 in steps of 4. Alpha up to 16 counts as
    // invisible, so an "empty" cell may still hold very faint pixels.
    static int VisiblePixels(int frame)
    {
        const std::vector<std::uint8_t> cell = Cell(frame);
        int count = 0;
        for (std::size_t i = 3; i < cell.size(); i += 4)
        {
            count += cell[i] > 16 ? 1 : 0;
        }
        return count;
    }

    // Pixels clearly red: the suit colour of hearts and diamonds.
    static int RedPixels(int frame)
    {
        const std::vector<std::uint8_t> cell = Cell(frame);
        int count = 0;
        for (std::size_t i = 0; i < cell.size(); i += 4)
        {
            // Red must be strong while green and blue stay low: (200, 30, 40) at full alpha
            // counts, white fails on green.
            if (cell[i + 3] > 128 && cell[i] > 150 && cell[i + 1] < 90 && cell[i + 2] < 110)
            {
                ++count;
            }
        }
        return count;
    }

    // Static so that the static helpers and the captureless lambda below can reach it; each SetUp
    // loads the current case's sheet into it.
    static inline Image sheet_;
};

TEST_P(CardSheet, DividesIntoThirteenBySixCells)
{
    EXPECT_EQ(sheet_.width % Layout::kColumns, 0);
    EXPECT_EQ(sheet_.height % Layout::kRows, 0);
    EXPECT_EQ(CellWidth(), Layout::kCellWidth);
    EXPECT_EQ(CellHeight(), Layout::kCellHeight);
}

TEST_P(CardSheet, ListedFramesAreDrawnAndTheRestAreEmpty)
{
    std::set<int> listed;
    for (int f = 0; f <= 68; ++f)
    {
        listed.insert(f);
    }
    listed.insert(Layout::kJokerFace);
    listed.insert(Layout::kBonusMark);
    // The threshold below is 2% of this area: a cell of 100 x 150 would need more than 300 visible
    // pixels.
    const int cellArea = CellWidth() * CellHeight();
    for (int frame = 0; frame < Layout::kColumns * Layout::kRows; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (listed.count(frame) != 0)
        {
            // Even the smallest picture, the bonus mark, covers a few percent.
            EXPECT_GT(VisiblePixels(frame), cellArea / 50);
        }
        else
        {
            EXPECT_EQ(VisiblePixels(frame), 0);
        }
    }
}

TEST_P(CardSheet, FacesBacksAndBasesAreAllDistinct)
{
    // Inserting a cell whose bytes are already in the set fails, which exposes a repeat. The
    // comparison is exact, so one differing byte makes two frames distinct.
    std::set<std::vector<std::uint8_t>> seen;
    for (int frame = 0; frame <= 68; ++frame)
    {
        EXPECT_TRUE(seen.insert(Cell(frame)).second) << "frame " << frame << " repeats another";
    }
}

TEST_P(CardSheet, RedSuitsAreRedAndBlackSuitsAreNot)
{
    // Rows: spades, hearts, clubs, diamonds.
    for (int value = 0; value < 52; ++value)
    {
        SCOPED_TRACE("value " + std::to_string(value));
        // Value 27 gives row 2, clubs.
        const bool red = GetParam().redRows[value / 13];
        if (red)
        {
            EXPECT_GT(RedPixels(value), 40);
        }
        else
        {
            // The whole cell is counted, so a picture on a black card may not hold a single
            // clearly red pixel. Diamonds of the four-colour set come here too.
            EXPECT_EQ(RedPixels(value), 0);
        }
    }
}

TEST_P(CardSheet, CardsKeepATransparentMarginAndTheHighlightGlowsInIt)
{
    const int frames[] = {0, Layout::kFirstBack, Layout::kPlainBase, Layout::kSpecialBase};
    // Adds the alphas of the top left and bottom right pixels; neither can be negative, so a sum
    // of 0 means both are fully transparent.
    auto cornerAlpha = [](int frame)
    {
        const int x0 = (frame % Layout::kColumns) * CellWidth();
        const int y0 = (frame / Layout::kColumns) * CellHeight();
        return sheet_.Alpha(x0, y0) + sheet_.Alpha(x0 + CellWidth() - 1, y0 + CellHeight() - 1);
    };
    for (int frame : frames)
    {
        EXPECT_EQ(cornerAlpha(frame), 0) << "frame " << frame;
    }
    // The glow reaches into the margin beside the card's long edge, fading.
    const int x0 = (Layout::kHighlight % Layout::kColumns) * CellWidth();
    const int y0 = (Layout::kHighlight / Layout::kColumns) * CellHeight();
    const int midY = y0 + CellHeight() / 2;
    // Samples the second column of the cell, near its outer edge; the next sample is the margin's
    // last column, beside the card.
    const int outer = sheet_.Alpha(x0 + 1, midY);
    const int inner = sheet_.Alpha(x0 + Layout::kMargin - 1, midY);
    EXPECT_GT(inner, outer);
    EXPECT_GT(inner, 64);
    EXPECT_LT(outer, 255);
}

INSTANTIATE_TEST_SUITE_P(
    BothFaceSets, CardSheet, testing::ValuesIn(kSheets),
    [](const testing::TestParamInfo<SheetCase>& param)
    { return std::string(param.param.file).substr(0, std::string(param.param.file).find('.')); });

} // namespace
