// Real clock over SDL's performance counter, and the process-wide clock slot.
#include "platform/Clock.hpp"

#include <SDL.h>

namespace platform {

// Milliseconds come from SDL's counter, measured from construction and scaled by the counter's
// frequency; GetClock builds the real clock on first use, so its zero is that first call, not
// program start.
RealClock::RealClock()
    : start_(SDL_GetPerformanceCounter())
    , ticksPerMs_(static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0)
{
}

double RealClock::NowMs()
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerMs_;
}

void RealClock::SleepMs(std::uint32_t ms)
{
    SDL_Delay(ms);
}

void RealClock::WaitUntil(double targetMs)
{
    while (NowMs() < targetMs) {
    }
}

namespace {
Clock* installed = nullptr;
}

Clock& GetClock()
{
    static RealClock real;
    // The installed clock is only borrowed, so it must outlive its time in the slot.
    return installed ? *installed : real;
}

void SetClock(Clock* clock)
{
    installed = clock;
}

} // namespace platform
