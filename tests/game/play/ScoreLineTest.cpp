/*
 * Checks the text made from a list of ball scores, either as bowling marks or as a sum and a
 * second number, and the clamped sum behind it. The form comes from an argument or, in the shorter
 * call, from a shared setting.
 */
#include "play/ScoreLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

struct ScoreLineCase
{
    std::vector<std::int32_t> balls;
    int second;
    const wchar_t* separator;
    bool bowling;
    const wchar_t* expected;
};

TEST(ScoreLine, MarksAndSums)
{
    // In the first row 10 is a strike, 3 + 7 fills a frame and shows "/", and 4 5 stays open. A
    // ten after a 0 is a spare, not a strike.
    const ScoreLineCase cases[] = {
        {{10, 3, 7, 4, 5}, 0, L" ", true, L"X 3 / 4 5"},
        {{3, 4}, 0, L" ", true, L"3 4"},
        {{10, 10, 10}, 0, L" ", true, L"X X X"},
        {{6, 4, 10}, 0, L" ", true, L"6 / X"},
        {{0, 10}, 0, L" ", true, L"0 /"},
        {{5}, 0, L" ", true, L"5"},
        {{}, 0, L" ", true, L""},
        {{2, 3}, 0, L", ", true, L"2, 3"},
        {{4, 3}, 9, L"/", false, L"7/9"},
        {{}, 12, L"/", false, L"0/12"},
        {{10, 10}, 20, L" of ", false, L"20 of 20"},
    };
    for (const ScoreLineCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case expecting \"" << std::wstring(c.expected) << "\"");
        EXPECT_EQ(FormatScoreLine(c.balls, c.second, c.separator, c.bowling), c.expected);
    }
}

TEST(ScoreLine, FollowsTheEditionSetting)
{
    const std::vector<std::int32_t> balls = {6, 4};
    // The setting outlives the call, so each expectation sets it first.
    SetScoreLineBowling(true);
    EXPECT_EQ(FormatScoreLine(balls, 10, L" "), L"6 /");
    SetScoreLineBowling(false);
    EXPECT_EQ(FormatScoreLine(balls, 10, L" "), L"10 10");
}

TEST(ScoreLine, SumsStayInRange)
{
    EXPECT_EQ(SumInts({}), 0);
    EXPECT_EQ(SumInts({3, -1, 4}), 6);
    // Values from a damaged save file hold at the ends instead of wrapping.
    EXPECT_EQ(SumInts({INT_MAX, INT_MAX}), INT_MAX);
    EXPECT_EQ(SumInts({INT_MIN, -5}), INT_MIN);
    EXPECT_EQ(FormatScoreLine({INT_MAX, 1}, 0, L"/", false), std::to_wstring(INT_MAX) + L"/0");
}

} // namespace
