// Frame timers: one list of every timer of the program, tested once per
// pass against the clock or in fixed 20 ms steps.
//
// Nothing is freed while the timers run: a timer that must go during the
// dispatch (replaced, deleted with all others, or owned by a frame that was
// destroyed) is marked dead, is never fired or looked at again, and is freed
// at the end of the dispatch.
#include "toolkit/Frame.hpp"

#include "platform/Clock.hpp"
#include "toolkit/TimerInfo.hpp"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Every timer of the program, whether the dispatch runs, whether the timers
// are paused, and the clock's reading at the last dispatch.
struct TimerState {
    std::vector<std::unique_ptr<TimerInfo>> timers;
    bool inDispatch = false;
    int paused = 0;
    double previousReading = 0.0;
};
TimerState state;

std::vector<std::unique_ptr<TimerInfo>>& Timers()
{
    return state.timers;
}

// The owner's first timer that is still alive; null when none.
TimerInfo* FirstTimerOf(const Frame* owner, std::size_t* index = nullptr)
{
    auto& timers = Timers();
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (!timers[i]->IsDead() && timers[i]->GetOwner() == owner) {
            if (index)
                *index = i;
            return timers[i].get();
        }
    }
    return nullptr;
}

template <typename Predicate>
void EraseTimers(Predicate predicate)
{
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&predicate](const std::unique_ptr<TimerInfo>& timer) { return predicate(*timer); }),
                 timers.end());
}

void Sweep()
{
    EraseTimers([](const TimerInfo& timer) { return timer.IsRemoved() || timer.IsDead(); });
}

// Ends the dispatch however it is left: the flag goes down and the dead
// timers are freed.
struct DispatchScope {
    DispatchScope() { state.inDispatch = true; }
    ~DispatchScope()
    {
        state.inDispatch = false;
        EraseTimers([](const TimerInfo& timer) { return timer.IsDead(); });
    }
};

} // namespace

void Frame::ResetTimerState()
{
    state = TimerState{};
}

void Frame::InsertTimer(Frame* owner, int period, int third, int type, int replace)
{
    // A timer fires its owner: without one there is nothing to insert.
    if (!owner)
        return;
    std::unique_ptr<TimerInfo> timer;
    try {
        timer = std::make_unique<TimerInfo>(owner, period, third, type);
        Timers().reserve(Timers().size() + 1);
    } catch (const std::bad_alloc&) {
        if (replace == 0)
            ThrowError("\\Frame::InsertTimer", "\\CollectionTimer", "Frame::InsertTimer(...)",
                       "Not Create TimerInfo(...)");
        return;
    }
    if (replace != 0) {
        std::size_t index = 0;
        if (TimerInfo* old = FirstTimerOf(owner, &index)) {
            if (state.inDispatch)
                old->MarkDead();
            else
                Timers().erase(Timers().begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    Timers().push_back(std::move(timer));
}

void Frame::HandlerTimers()
{
    const double reading = platform::GetClock().NowMs();
    const double dt = reading - state.previousReading;
    state.previousReading = reading;

    const DispatchScope scope;
    if (state.paused)
        return;
    bool lockStep = false;
    auto& timers = Timers();
    // By index: callbacks may append timers, which are tested in this pass.
    for (std::size_t i = 0; i < timers.size(); ++i) {
        TimerInfo* timer = timers[i].get();
        if (timer->IsDead())
            continue;
        Frame* owner = timer->GetOwner();
        const double accumulated = timer->GetElapsed() + dt;
        if (accumulated >= timer->GetPeriod()) {
            // The excess over the period is dropped.
            switch (timer->GetType()) {
            case TimerInfo::kPeriodic:
            case TimerInfo::kAnimation:
                timer->SetElapsed(0);
                owner->OnTimer();
                break;
            case TimerInfo::kHintDisplay:
                RemoveCurrentHint(nullptr);
                timer->MarkRemoved();
                break;
            case TimerInfo::kHintDelay:
                timer->SetElapsed(0);
                timer->SetType(TimerInfo::kHintDisplay);
                timer->SetPeriod(TimerInfo::kHintDisplayMs);
                owner->OnHint();
                break;
            case TimerInfo::kLockStep:
                timer->SetElapsed(0);
                lockStep = true;
                owner->OnTimer();
                break;
            default:
                break;
            }
            continue;
        }
        if (owner->fixedStepTimers_ == 0)
            timer->SetElapsed(static_cast<int>(accumulated));
        else
            timer->SetElapsed(timer->GetElapsed() + TimerInfo::kFixedStepMs);
        if (lockStep && timer->GetType() == TimerInfo::kLockStep) {
            timer->SetElapsed(0);
            owner->OnTimer();
        }
    }
    Sweep();
}

void Frame::MarkTimersRemoved(Frame* owner)
{
    if (!owner)
        return;
    if (TimerInfo* timer = FirstTimerOf(owner))
        timer->MarkRemoved();
}

void Frame::RemoveTimer(Frame* owner)
{
    if (!owner || state.inDispatch)
        return;
    std::size_t index = 0;
    if (FirstTimerOf(owner, &index))
        Timers().erase(Timers().begin() + static_cast<std::ptrdiff_t>(index));
}

void Frame::DeleteAllTimers()
{
    if (!state.inDispatch) {
        Timers().clear();
        return;
    }
    for (auto& timer : Timers())
        timer->MarkDead();
}

void Frame::SweepTimers()
{
    if (!state.inDispatch)
        Sweep();
}

void Frame::KillTimersOf(const Frame* frame)
{
    if (!state.inDispatch) {
        EraseTimers([frame](const TimerInfo& timer) { return timer.GetOwner() == frame; });
        return;
    }
    for (auto& timer : Timers())
        if (timer->GetOwner() == frame)
            timer->MarkDead();
}

void Frame::SetTimersPaused(int value) { state.paused = value; }
int Frame::GetTimersPaused() { return state.paused; }
int Frame::GetTimerCount() { return static_cast<int>(Timers().size()); }
bool Frame::IsDispatchingTimers() { return state.inDispatch; }
