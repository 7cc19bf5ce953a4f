/*
 * Checks how a pack's progress record totals its scores, answers lookups, resets and travels
 * through XML and binary storage. MakeRecord turns plain lists of numbers into a record, one open
 * or closed level per list, for the tests that need levels with results. The storage tests write
 * or parse a record, load it into a fresh object and compare the text from DescribeRecords, so one
 * string covers name, last level, open flags and results. In that text "o" marks an open level and
 * "c" a closed one.
 */
#include "ProfileTestSupport.h"

#include "app/LevelProgress.h"
#include "core/BinaryFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Frames = std::vector<std::vector<std::int32_t>>;

// List i becomes level i. The closed list may be shorter than the frames or left out, and levels
// beyond its end stay open.
gPackProgress MakeRecord(const Frames& frames, const std::vector<bool>& closed = {})
{
    gPackProgress record("Pack");
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        gLevelInfo& level = record.AppendOpenLevel();
        level.SetProgress(frames[i]);
        if (i < closed.size() && closed[i])
            level.SetOpen(false);
    }
    return record;
}

TEST(PackProgress, ScoreTotals)
{
    struct Case
    {
        const char* what;
        Frames frames;
        std::vector<bool> closed;
        // Index of the last level to count, itself included. -1 counts the whole record.
        int upTo;
        bool bowling;
        std::int64_t expected;
    };
    // In bowling totals each level is a frame. A strike adds the next two balls, so {10}, {3, 4}
    // gives 10 + 3 + 4 and then 7, 24 in all. A spare adds one ball: {5, 5}, {3, 4} gives 10 + 3
    // and then 7, or 20. The bonus may look past the upTo limit, which is why the strike case
    // limited to level 0 still gives 17.
    const Case cases[] = {
        {"empty record", {}, {}, -1, false, 0},
        {"empty record, bowling", {}, {}, -1, true, 0},
        {"plain sum", {{3, 2}, {4}, {}}, {}, -1, false, 9},
        {"plain sum up to level 0", {{3, 2}, {4}, {}}, {}, 0, false, 5},
        {"up to past the end means all", {{3, 2}, {4}, {}}, {}, 7, false, 9},
        {"plain sum counts closed levels", {{3}, {4}}, {false, true}, -1, false, 7},
        {"strike and the next two balls", {{10}, {3, 4}}, {}, -1, true, 24},
        {"spare and the next ball", {{5, 5}, {3, 4}}, {}, -1, true, 20},
        {"three strikes", {{10}, {10}, {10}}, {}, -1, true, 60},
        {"strike in the last entry adds no bonus", {{3, 4}, {10}}, {}, -1, true, 17},
        {"spare in the last entry adds no bonus", {{5, 5}}, {}, -1, true, 10},
        {"strike followed by an empty frame takes the ball after it", {{10}, {}, {4}}, {}, -1, true, 18},
        {"strike before the end of the record only", {{10}, {3, 4}}, {}, 0, true, 17},
        {"closed frame adds nothing", {{10}, {3, 4}}, {true, false}, -1, true, 7},
        {"strike before the tenth frame takes its first two balls", {{10}, {10, 10, 10}}, {}, -1, true, 60},
        {"nine pins no bonus", {{9}, {3, 4}}, {}, -1, true, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakeRecord(c.frames, c.closed).GetScoreTotal(c.upTo, c.bowling), c.expected);
    }
}

TEST(PackProgress, LookupsAndResetKeepTheRecordsIdentity)
{
    gPackProgress record = MakeRecord({{1}, {2, 3}, {}, {4}, {5}});
    record.SetLastLevel(3);
    // An index outside the record gives null, while a result index outside a level gives 0, the
    // same as an empty level.
    EXPECT_EQ(record.GetLevelInfo(-1), nullptr);
    EXPECT_EQ(record.GetLevelInfo(5), nullptr);
    EXPECT_EQ(record.GetLevelInfo(1)->GetResult(1), 3);
    EXPECT_EQ(record.GetLevelInfo(1)->GetResult(2), 0);
    EXPECT_EQ(record.GetLevelInfo(2)->GetResult(0), 0);
    EXPECT_EQ(record.GetLevelInfo(1)->GetResult(-1), 0);

    // Reset leaves a single open level without results. The name and the last level stay, even
    // though level 3 no longer exists.
    record.Reset();
    EXPECT_EQ(record.GetLevelCount(), 1);
    EXPECT_TRUE(record.GetLevelInfo(0)->IsOpen());
    EXPECT_TRUE(record.GetLevelInfo(0)->GetProgress().empty());
    EXPECT_EQ(record.GetName(), "Pack");
    EXPECT_EQ(record.GetLastLevel(), 3);

    gPackProgress none("Other");
    EXPECT_FALSE(none.HasOpenLevel());
    none.AppendOpenLevel().SetOpen(false);
    EXPECT_FALSE(none.HasOpenLevel());
    none.AppendOpenLevel();
    EXPECT_TRUE(none.HasOpenLevel());
}

TEST(PackProgress, XmlForm)
{
    // The level elements have three different names and all are read, so the element name does not
    // matter. A missing "val" reads as 0, and a missing "is_open" reads as closed.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<record name="Sea">
        <a is_open="1"><progress val="4"/><other val="5"/><progress/></a>
        <b/>
        <c is_open="0"><junk/><progress val="2"/></c>
      </record>)"));
    gPackProgress record;
    ASSERT_TRUE(record.LoadXml(document.first_child()));
    EXPECT_EQ(record.GetName(), "Sea");
    EXPECT_EQ(record.GetLastLevel(), 0); // absent on reading
    // Results start at the first "progress" child and take every element after it.
    EXPECT_EQ(profiletest::DescribeRecords({record}), "[Sea last 0: o(4,5,0,) c() c(2,)]");
    // A level without "is_open" adds nothing to a bowling total.
    gPackProgress closed;
    ASSERT_TRUE(document.load_string(R"(<pack name="P"><level><progress val="10"/></level></pack>)"));
    ASSERT_TRUE(closed.LoadXml(document.first_child()));
    EXPECT_EQ(closed.GetTotal(true), 0);
    EXPECT_EQ(closed.GetTotal(false), 10);

    EXPECT_FALSE(gPackProgress().LoadXml(pugi::xml_node()));

    pugi::xml_document saved;
    pugi::xml_node element = saved.append_child("pack");
    // -1 differs from the 0 that an absent value reads as, so getting -1 back proves that the last
    // level was written.
    record.SetLastLevel(-1);
    record.SaveXml(element);
    gPackProgress again;
    ASSERT_TRUE(again.LoadXml(element));
    EXPECT_EQ(profiletest::DescribeRecords({again}), "[Sea last -1: o(4,5,0,) c() c(2,)]");
    EXPECT_STREQ(element.first_child().name(), "level");
}

TEST(PackProgress, BinaryFormRoundTrip)
{
    profiletest::TempFolder folder;
    const std::string path = (folder.Path() / "records.bin").string();
    std::vector<gPackProgress> records;
    records.emplace_back("No levels"); // last level -1, no levels
    records.push_back(MakeRecord({{}, {7, -3}}, {true}));
    {
        ZOR::ZCBinaryFile file;
        ASSERT_TRUE(file.Open(path));
        // Records follow one another with no count in front, so the reader has to know how many to
        // load.
        for (const gPackProgress& record : records)
            record.SaveBinary(file);
        ASSERT_TRUE(file.Close());
    }
    ZOR::ZCBinaryFile file;
    ASSERT_TRUE(file.OpenForReading(path));
    std::deque<gPackProgress> loaded(2);
    ASSERT_TRUE(loaded[0].LoadBinary(file));
    ASSERT_TRUE(loaded[1].LoadBinary(file));
    // Zero bytes left shows that loading consumes exactly what saving wrote, which keeps
    // consecutive records aligned.
    EXPECT_EQ(file.Remaining(), 0u);
    EXPECT_EQ(profiletest::DescribeRecords(loaded), "[No levels last -1:][Pack last -1: c() o(7,-3,)]");
    // Nothing is left to read: a further record fails and stays as it was.
    gPackProgress untouched("Kept");
    EXPECT_FALSE(untouched.LoadBinary(file));
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(untouched.GetName(), "Kept");
}

} // namespace
