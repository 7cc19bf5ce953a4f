#include "core/Random.h"

#include <gtest/gtest.h>

#include "CommaLocale.h"
#include "FakeClock.h"
#include "core/Application.h"

namespace ZOR
{
namespace
{

TEST(ZCRandom, GoldenSequence)
{
    ZCRandom random(0);
    const std::uint32_t expected[] = {1013904223u, 1196435762u, 1372387049u, 720982836u};
    for (const std::uint32_t value : expected)
        EXPECT_EQ(random.Next(), value);
    EXPECT_EQ(random.GetState(), 2868466484u) << "Next masks the top bit only in its result";
}

TEST(ZCRandom, RangeUsesFullState)
{
    ZCRandom random(0);
    EXPECT_EQ(random.Range(3, 3), 3u);
    EXPECT_EQ(random.GetState(), 0u) << "an empty range must not advance the state";
    EXPECT_EQ(random.Range(10, 20), 13u);
    random.Next();
    // The third state, 3519870697, has its top bit set: the masked value would give 49.
    EXPECT_EQ(random.Range(0, 1000), 697u);
}

TEST(ZCRandom, RangeFReachesBothEnds)
{
    // A state whose top 16 bits are all zero or all one after the step gives exactly lo or hi.
    const auto seedFor = [](std::uint32_t next) { return (next - 1013904223u) * 4276115653u; };
    ZCRandom random(seedFor(0x0000FFFFu));
    EXPECT_EQ(random.RangeF(2.0f, 4.0f), 2.0f);
    random.Seed(seedFor(0xFFFF0000u));
    EXPECT_FLOAT_EQ(random.RangeF(2.0f, 4.0f), 4.0f);
    random.Seed(0);
    EXPECT_FLOAT_EQ(random.RangeF(0.0f, 1.0f), static_cast<float>(1013904223u >> 16) / 65535.0f);
}

// The shuffle reseeds from the global frame timer's last tick: every call within a frame
// sees the same seed, however the clock runs on, and the next tick gives another.
TEST(RandomShuffleIndex, SeedsFromTheFrameTimersLastTick)
{
    test::FakeClock clock(1234);
    ZCFrameTimer timer;
    gFrameTimer = &timer;
    timer.Tick();
    const auto expected = [](std::uint32_t seed, std::uint32_t n) {
        ZCRandom random(seed);
        return static_cast<std::ptrdiff_t>(random.Next() % n);
    };
    EXPECT_EQ(RandomShuffleIndex(1000), expected(1234, 1000));
    clock.now += 16;
    EXPECT_EQ(RandomShuffleIndex(1000), expected(1234, 1000)) << "same frame, same seed";
    timer.Tick();
    EXPECT_EQ(RandomShuffleIndex(1000), expected(1250, 1000));
    EXPECT_EQ(RandomShuffleIndex(0), 0);
    gFrameTimer = nullptr;
}

class RandomTypeTable : public ::testing::Test
{
protected:
    void Load(const char* xml)
    {
        ASSERT_TRUE(m_document.load_string(xml));
        m_table.Load(m_document.first_child());
    }

    // The value Pick draws for a given second.
    static float Drawn(std::uint32_t seconds)
    {
        ZCRandom random(seconds * 1000u);
        return random.RangeF(0.0f, 1.0f);
    }

    pugi::xml_document m_document;
    ZCRandomTypeTable m_table;
};

TEST_F(RandomTypeTable, EmptyTablePicksNothing)
{
    EXPECT_EQ(m_table.Pick(5), "");
    Load("<bonus/>");
    EXPECT_EQ(m_table.Pick(5), "");
}

TEST_F(RandomTypeTable, PicksFirstEntryWhoseRunningSumPassesTheDraw)
{
    Load(R"(<bonus><a type="x" probability="0.25"/><b type="y" probability="0.25"/><c type="z" probability="0.5"/></bonus>)");
    ASSERT_EQ(m_table.GetEntries().size(), 3u);
    for (std::uint32_t second = 0; second < 50; ++second)
    {
        const float t = Drawn(second);
        const char* expected = t < 0.25f ? "x" : t < 0.5f ? "y" : t < 1.0f ? "z" : "";
        EXPECT_EQ(m_table.Pick(second), expected) << "second " << second << " draws " << t;
    }
}

TEST_F(RandomTypeTable, ShortSumPicksNothingAboveIt)
{
    Load(R"(<bonus><a type="x" probability="0.1"/></bonus>)");
    for (std::uint32_t second = 0; second < 20; ++second)
        EXPECT_EQ(m_table.Pick(second), Drawn(second) < 0.1f ? "x" : "") << second;
}

TEST_F(RandomTypeTable, ReloadReplacesEntriesAndIgnoresLocale)
{
    ZOR_WITH_COMMA_LOCALE(locale);
    Load(R"(<bonus><a type="x" probability="0.5"/></bonus>)");
    Load(R"(<bonus><a type="y" probability="0.75"/><!-- note --></bonus>)");
    ASSERT_EQ(m_table.GetEntries().size(), 1u);
    EXPECT_EQ(m_table.GetEntries()[0].type, "y");
    EXPECT_FLOAT_EQ(m_table.GetEntries()[0].probability, 0.75f);
}

} // namespace
} // namespace ZOR
