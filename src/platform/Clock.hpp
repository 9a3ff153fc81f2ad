// The clock the program paces itself by: milliseconds since an arbitrary
// start, a sleep, and a wait until a given moment.
//
// Offers: a real clock (SDL's performance counter) and a virtual clock for
// tests, on which sleeping and waiting advance time and nothing else does.
// Does not offer: calendar time.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock's start, with sub-millisecond precision.
    virtual double NowMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
    // Returns once NowMs() >= targetMs (busy-waits on the real clock).
    virtual void WaitUntil(double targetMs) = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double NowMs() override;
    void SleepMs(std::uint32_t ms) override;
    void WaitUntil(double targetMs) override;

private:
    std::uint64_t start_;
    double ticksPerMs_;
};

class VirtualClock final : public Clock {
public:
    double NowMs() override { return now_; }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }
    void WaitUntil(double targetMs) override
    {
        if (now_ < targetMs)
            now_ = targetMs;
    }
    void Advance(double ms) { now_ += ms; }

private:
    double now_ = 0.0;
};

// The process's clock: the real one unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); null restores the real clock.
void SetClock(Clock* clock);

} // namespace platform
