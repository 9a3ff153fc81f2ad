// The pass timer of the main loop: a pass begins, and the loop sleeps all but
// about the last millisecond of the pass period and waits out the rest.
#pragma once

class FrameTimer {
public:
    FrameTimer() = default;
    virtual ~FrameTimer() = default;

    // The pass start becomes now.
    void BeginFrame();
    // Whole milliseconds to sleep: 0 when the pass took longer than the
    // period; otherwise the whole milliseconds left, less one when that is
    // two or more.
    int GetSleepTime();
    // 1 once the time since the pass start reaches the period, else 0.
    int IsFrameElapsed();
    // Sleeps GetSleepTime milliseconds, then waits until the period is over
    // (nothing at all when the sleep time is 0).
    void Pace();

    // The pass period in whole milliseconds: 1000 / rate (13 at 75 a second).
    int GetPeriod();
    double GetPassStart() const { return passStart_; }

private:
    void EnsureRate();

    int targetRate_ = 0;
    double passStart_ = 0.0;
};
