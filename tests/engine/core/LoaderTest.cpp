/*
 * Checks the loader's finished rule, which holds from 100 up and for negative progress, and that
 * starting a loader built on a null function turns its exit code from 0 to -1.
 */
#include "core/Loader.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ZOR;

namespace {

class IdleLoader final : public ZC_LOADER {
public:
    IdleLoader() : ZC_LOADER(nullptr) {}
    void Draw() override {}
    void Update(float) override {}
};

TEST(LoaderTest, FinishedFromAHundredAndForNegativeProgress)
{
    struct Case {
        int progress;
        bool finished;
    };
    // Both sides of each boundary are covered, 99 with 100 and 0 with -1, together with the int
    // extremes.
    const Case cases[] = {{0, false}, {1, false}, {99, false}, {100, true}, {101, true},
                          {-1, true}, {INT_MIN, true}, {INT_MAX, true}};
    IdleLoader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        loader.SetProgress(c.progress);
        EXPECT_EQ(loader.IsFinished(), c.finished);
    }
}

TEST(LoaderTest, LoaderWithoutAFunctionStartsNoThread)
{
    IdleLoader loader;
    EXPECT_EQ(loader.GetThreadExitCode(), 0);
    loader.Start();
    EXPECT_EQ(loader.GetThreadExitCode(), -1);
    EXPECT_FALSE(loader.IsFinished());
}

} // namespace
