#include "play/ScoreLine.h"

#include <limits>

namespace
{

bool gBowling = false;

int ClampToInt(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The marks of a bowling frame. The running sum starts again after a strike or a spare only;
// after a second ball that cleared nothing the sum becomes the ball's own pins, so every ball
// that is not a mark shows its own count.
std::wstring BowlingLine(const std::vector<std::int32_t>& balls, const std::wstring& separator)
{
    std::wstring line;
    long long sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        const std::int32_t pins = balls[i];
        sum += pins;
        ++count;
        if (sum == 10)
        {
            line += count == 1 ? L"X" : L"/";
            sum = 0;
            count = 0;
        }
        else
        {
            if (count >= 2)
                sum = pins;
            line += std::to_wstring(sum);
        }
        if (i + 1 < balls.size())
            line += separator;
    }
    return line;
}

} // namespace

void SetScoreLineBowling(bool bowling)
{
    gBowling = bowling;
}

bool IsScoreLineBowling()
{
    return gBowling;
}

std::wstring FormatScoreLine(const std::vector<std::int32_t>& balls, int second,
                             const std::wstring& separator)
{
    return FormatScoreLine(balls, second, separator, gBowling);
}

std::wstring FormatScoreLine(const std::vector<std::int32_t>& balls, int second,
                             const std::wstring& separator, bool bowling)
{
    if (bowling)
        return BowlingLine(balls, separator);
    return std::to_wstring(SumInts(balls)) + separator + std::to_wstring(second);
}

int SumInts(const std::vector<std::int32_t>& values)
{
    long long sum = 0;
    for (const std::int32_t value : values)
        sum += value;
    return ClampToInt(sum);
}
