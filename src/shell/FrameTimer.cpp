// Pacing of the main loop on the platform clock.
#include "shell/FrameTimer.hpp"

#include "platform/Clock.hpp"

// A rate of 0 means not set yet; replacing it here keeps GetPeriod from dividing by zero.
void FrameTimer::EnsureRate()
{
    if (targetRate_ == 0)
        targetRate_ = 75;
}

int FrameTimer::GetPeriod()
{
    EnsureRate();
    return 1000 / targetRate_;
}

void FrameTimer::BeginFrame()
{
    EnsureRate();
    passStart_ = platform::GetClock().NowMs();
}

int FrameTimer::GetSleepTime()
{
    const double elapsed = platform::GetClock().NowMs() - passStart_;
    const int period = GetPeriod();
    if (elapsed > period)
        return 0;
    // With a period of 13 and 4.5 ms gone, 8.5 is cut to 8 and 7 is returned. With 12.5 gone, 0 is
    // left and Pace returns at once.
    const int left = static_cast<int>(period - elapsed);
    return left >= 2 ? left - 1 : left;
}

int FrameTimer::IsFrameElapsed()
{
    return platform::GetClock().NowMs() - passStart_ >= GetPeriod() ? 1 : 0;
}

void FrameTimer::Pace()
{
    const int sleep = GetSleepTime();
    if (sleep == 0)
        return;
    platform::Clock& clock = platform::GetClock();
    clock.SleepMs(static_cast<unsigned>(sleep));
    // The target counts from the pass start, so a sleep that ran long shortens this wait.
    clock.WaitUntil(passStart_ + GetPeriod());
}
