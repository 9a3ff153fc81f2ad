// Pacing of the main loop's passes.
#include "shell/FrameTimer.hpp"

#include "platform/Clock.hpp"

#include <gtest/gtest.h>

namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetClock(&clock); }
    void TearDown() override { platform::SetClock(nullptr); }
    platform::VirtualClock clock;
};

TEST_F(FrameTimerTest, SleepTimeForPassesOfEveryLength)
{
    struct Case {
        double workMs;
        int sleep;
    };
    const Case cases[] = {
        {0.0, 12}, {3.2, 8}, {10.9, 1}, {11.0, 1}, {11.5, 1}, {12.0, 1}, {12.5, 0}, {13.0, 0}, {13.1, 0}, {40.0, 0},
    };
    FrameTimer timer;
    EXPECT_EQ(timer.GetPeriod(), 13);
    for (const Case& c : cases) {
        timer.BeginFrame();
        clock.Advance(c.workMs);
        EXPECT_EQ(timer.GetSleepTime(), c.sleep) << "after " << c.workMs << " ms";
    }
}

TEST_F(FrameTimerTest, PaceEndsThePassAtThePeriodOrAtOnce)
{
    FrameTimer timer;
    timer.BeginFrame();
    clock.Advance(3.2);
    timer.Pace();
    EXPECT_DOUBLE_EQ(clock.NowMs(), 13.0);
    EXPECT_EQ(timer.IsFrameElapsed(), 1);

    // A pass that ends between 12 and 13 ms does not wait.
    timer.BeginFrame();
    clock.Advance(12.5);
    timer.Pace();
    EXPECT_DOUBLE_EQ(clock.NowMs(), 25.5);

    // A long pass is followed by the next at once; nothing is made up.
    timer.BeginFrame();
    clock.Advance(30.0);
    timer.Pace();
    EXPECT_DOUBLE_EQ(clock.NowMs(), 55.5);
}

} // namespace
