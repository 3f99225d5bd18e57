#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/managers/BonusTicker.h"
#include "tests/support/TestRuntime.h"

namespace {

using Tessel::Aeonfold::Managers::BonusTicker;

// The interval's due times are running sums and the end's is one sum; on some starting frames the fifth second's
// tick falls due a hair before the end. Whatever the frame, a 5 s bonus pays 5 ticks and ends once.
TEST(BonusTickerTest, ABonusOfNSecondsPaysNTicksFromAnyStartingFrame) {
    Aeon::Testing::TestRuntime rt;
    rt.NewScene();
    constexpr int Runs = 600; // one started on each of ten seconds' frames
    struct Run {
        BonusTicker ticker;
        int ticks = 0;
        int ends = 0;
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (int i = 0; i < Runs; ++i) {
        runs.push_back(std::make_unique<Run>());
        Run* run = runs.back().get();
        run->ticker.Start(
            5, [run] { ++run->ticks; }, [run] { ++run->ends; });
        rt.Frames(1);
    }
    rt.Step(6);
    for (int i = 0; i < Runs; ++i) {
        EXPECT_EQ(runs[i]->ticks, 5) << "started on frame " << i;
        EXPECT_EQ(runs[i]->ends, 1) << "started on frame " << i;
        EXPECT_FALSE(runs[i]->ticker.IsRunning());
    }
}

TEST(BonusTickerTest, StoppingEndsTheTicksWithoutTheEnd) {
    Aeon::Testing::TestRuntime rt;
    rt.NewScene();
    BonusTicker ticker;
    int ticks = 0;
    int ends = 0;
    ticker.Start(
        30, [&] { ++ticks; }, [&] { ++ends; });
    rt.Step(2.5);
    ticker.Stop();
    rt.Step(40);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ends, 0);
}

} // namespace
