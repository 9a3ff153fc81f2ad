// One frame timer: its owner, period, type and the time counted since it
// last fired, with the two ways it can leave the list: removed (still fires
// in the pass it was marked in, then swept) and dead (never fires or reads
// its owner again; freed at the end of the dispatch).
#pragma once

class Frame;

class TimerInfo {
public:
    // Timer types.
    static constexpr int kPeriodic = 0;
    static constexpr int kHintDelay = 1;
    static constexpr int kHintDisplay = 3;
    static constexpr int kAnimation = 4;
    static constexpr int kLockStep = 5;

    // Counting modes: a fixed-step owner adds this much per pass.
    static constexpr int kFixedStepMs = 20;
    static constexpr int kHintDelayMs = 500;
    static constexpr int kHintDisplayMs = 10000;

    TimerInfo(Frame* owner, int period, int third, int type);
    TimerInfo(const TimerInfo&) = delete;
    TimerInfo& operator=(const TimerInfo&) = delete;
    virtual ~TimerInfo() = default;

    Frame* GetOwner() const { return owner_; }
    int GetPeriod() const { return period_; }
    void SetPeriod(int period) { period_ = period; }
    // Stored and never read.
    int GetThird() const { return third_; }
    int GetType() const { return type_; }
    void SetType(int type) { type_ = type; }
    int IsRemoved() const { return removed_; }
    void MarkRemoved() { removed_ = 1; }
    bool IsDead() const { return dead_; }
    void MarkDead() { dead_ = true; }
    int GetElapsed() const { return elapsed_; }
    void SetElapsed(int elapsed) { elapsed_ = elapsed; }

private:
    Frame* owner_;
    int period_;
    int third_;
    int type_;
    int removed_ = 0;
    int elapsed_ = 0;
    bool dead_ = false;
};
