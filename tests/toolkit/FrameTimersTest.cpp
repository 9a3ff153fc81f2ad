// Frame timers on a virtual clock at 13 ms a pass: fixed steps against real
// time, lock step, pause, the first dispatch, removal, and timers that go
// while the timers run (deleted, replaced, or owned by a destroyed frame).
#include "app/ProcessReset.hpp"
#include "FrameFixtures.hpp"

#include "platform/Clock.hpp"
#include "toolkit/TimerInfo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::TestFrame;

// A frame whose timer and hint events run a function, recording the pass.
class Owner : public TestFrame {
public:
    Owner(std::string tag, Frame* parent, std::vector<std::string>* log)
        : TestFrame(std::move(tag), parent, 0, 0, 1, 10, 10), log_(log)
    {
        SetEvent(kEventTimer, EventInfo(&Owner::Fired, this));
        SetEvent(kEventHint, EventInfo(&Owner::Hinted, this));
    }
    std::function<void()> onTimer;
    std::function<void()> onHint;

private:
    static void Fired(void* self)
    {
        auto* owner = static_cast<Owner*>(self);
        owner->log_->push_back(owner->Tag());
        // A copy: the callback may replace it or destroy the owner.
        const std::function<void()> action = owner->onTimer;
        if (action)
            action();
    }
    static void Hinted(void* self)
    {
        auto* owner = static_cast<Owner*>(self);
        owner->log_->push_back(owner->Tag() + " hint");
        const std::function<void()> action = owner->onHint;
        if (action)
            action();
    }
    std::vector<std::string>* log_;
};

class FrameTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        platform::SetClock(&clock);
        desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 800, 600);
    }
    void TearDown() override
    {
        Frame::DeleteAllTimers();
        Frame::RemoveCurrentHint(nullptr);
        desktop.reset();
        platform::SetClock(nullptr);
        ResetProcess();
    }

    std::unique_ptr<Owner> MakeOwner(const std::string& tag)
    {
        return std::make_unique<Owner>(tag, desktop.get(), &log);
    }
    void Start(Frame* owner, int period, int type = TimerInfo::kPeriodic, int replace = 0)
    {
        desktop->InsertTimer(owner, period, 1, type, replace);
    }
    // One pass: 13 ms later, the timer dispatch. Returns what fired.
    std::string Pass()
    {
        ++pass;
        log.clear();
        clock.Advance(13);
        desktop->HandlerTimers();
        std::string fired;
        for (const std::string& entry : log)
            fired += (fired.empty() ? "" : " ") + entry;
        return fired;
    }
    // The passes (from the next one) in which the tag fired, over n passes.
    std::vector<int> FiringPasses(const std::string& tag, int n)
    {
        std::vector<int> passes;
        const int first = pass + 1;
        for (int i = 0; i < n; ++i) {
            const std::string fired = " " + Pass() + " ";
            if (fired.find(" " + tag + " ") != std::string::npos)
                passes.push_back(pass - first + 1);
        }
        return passes;
    }

    platform::VirtualClock clock;
    std::unique_ptr<TestFrame> desktop;
    std::vector<std::string> log;
    int pass = 0;
};

TEST_F(FrameTimersTest, FixedStepsAgainstRealTime)
{
    struct Case {
        const char* what;
        int period, type, fixedStep, passes;
        std::vector<int> firing;
    };
    const std::vector<Case> cases = {
        {"fixed 20 ms: every second pass", 20, TimerInfo::kPeriodic, 1, 8, {2, 4, 6, 8}},
        {"type 4 alike", 20, TimerInfo::kAnimation, 1, 8, {2, 4, 6, 8}},
        {"fixed 80 ms: every fifth pass", 80, TimerInfo::kPeriodic, 1, 15, {5, 10, 15}},
        {"real 40 ms: every fourth pass", 40, TimerInfo::kPeriodic, 0, 12, {4, 8, 12}},
        {"real 1000 ms: every 77 passes", 1000, TimerInfo::kPeriodic, 0, 154, {77, 154}},
        {"fixed 1000 ms", 1000, TimerInfo::kPeriodic, 1, 102, {51, 102}},
    };
    for (const Case& c : cases) {
        auto owner = MakeOwner("t");
        owner->SetFixedStepTimers(c.fixedStep);
        Start(owner.get(), c.period, c.type);
        EXPECT_EQ(FiringPasses("t", c.passes), c.firing) << c.what;
        Frame::DeleteAllTimers();
    }
}

TEST_F(FrameTimersTest, TheFirstDispatchCountsFromTheClocksOrigin)
{
    clock.Advance(100000);
    auto fixed = MakeOwner("fixed");
    auto real = MakeOwner("real");
    real->SetFixedStepTimers(0);
    Start(fixed.get(), 5000);
    Start(real.get(), 5000);
    EXPECT_EQ(Pass(), "fixed real");
    EXPECT_EQ(Pass(), "");
}

TEST_F(FrameTimersTest, LockStepTimersFollowTheFirstThatFires)
{
    // Each owner's timer is started in list order; A is due on pass 2.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> timers; // tag, period (type 5)
        std::vector<std::string> passes;                 // what fired, pass by pass
    };
    const std::vector<Case> cases = {
        {"A then B: B follows A", {{"A", 20}, {"B", 100}}, {"", "A B", "", "A B"}},
        {"B then A: only A", {{"B", 100}, {"A", 20}}, {"", "A", "", "A"}},
        {"B then A, B due later", {{"B", 40}, {"A", 20}}, {"", "A", "B A", "", "A", "B A"}},
        {"equal periods in either order", {{"B", 20}, {"A", 20}}, {"", "B A", "", "B A"}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Owner>> owners;
        for (const auto& [tag, period] : c.timers) {
            owners.push_back(MakeOwner(tag));
            Start(owners.back().get(), period, TimerInfo::kLockStep);
        }
        for (std::size_t i = 0; i < c.passes.size(); ++i)
            EXPECT_EQ(Pass(), c.passes[i]) << c.what << ", pass " << i + 1;
        Frame::DeleteAllTimers();
    }

    // A type-0 timer firing does not set the lock step.
    auto plain = MakeOwner("P");
    auto stepped = MakeOwner("S");
    Start(plain.get(), 20);
    Start(stepped.get(), 100, TimerInfo::kLockStep);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "P");
}

TEST_F(FrameTimersTest, PauseStopsCountingAndLosesThePausedTime)
{
    auto fixed = MakeOwner("fixed");
    auto real = MakeOwner("real");
    real->SetFixedStepTimers(0);
    Start(fixed.get(), 40);
    Start(real.get(), 1000);
    EXPECT_EQ(Pass(), ""); // fixed 20, real 13
    Frame::SetTimersPaused(1);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Pass(), "") << "paused pass " << i;
    Frame::SetTimersPaused(0);
    // Fixed: 20 + 20 = 40 on the first pass after, due on the second.
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "fixed");
    // Real: 13 + 13 + 13 so far; the 1300 paused ms did not count.
    EXPECT_EQ(FiringPasses("real", 76), std::vector<int>{74});
}

TEST_F(FrameTimersTest, MarkingRemovesTheOwnersFirstTimerAfterItsLastPass)
{
    auto owner = MakeOwner("o");
    Start(owner.get(), 20);
    Start(owner.get(), 40);
    Frame::MarkTimersRemoved(owner.get());
    EXPECT_EQ(Frame::GetTimerCount(), 2);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "swept at the end of the dispatch";
    EXPECT_EQ(FiringPasses("o", 4), std::vector<int>{2}) << "the second timer goes on";

    // A timer marked inside its own callback still fired in that pass.
    Frame::DeleteAllTimers();
    int fired = 0;
    owner->onTimer = [&] {
        ++fired;
        Frame::MarkTimersRemoved(owner.get());
    };
    Start(owner.get(), 20);
    EXPECT_EQ(FiringPasses("o", 6), std::vector<int>{2});
    EXPECT_EQ(Frame::GetTimerCount(), 0);
    Frame::MarkTimersRemoved(nullptr);
}

TEST_F(FrameTimersTest, RemoveAndReplace)
{
    auto a = MakeOwner("a");
    auto b = MakeOwner("b");
    Start(a.get(), 20);
    Start(b.get(), 20);
    Start(a.get(), 40);
    Frame::RemoveTimer(a.get());
    Frame::RemoveTimer(nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 2);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "b");
    EXPECT_EQ(Pass(), "a") << "a's 40 ms timer is left";
    EXPECT_EQ(Pass(), "b");

    // Replace: a keeps one timer; a null owner inserts nothing, with replace
    // or without (it would have no frame to fire).
    Start(a.get(), 20, TimerInfo::kPeriodic, 1);
    EXPECT_EQ(Frame::GetTimerCount(), 2);
    Start(nullptr, 20, TimerInfo::kPeriodic, 1);
    Start(nullptr, 20, TimerInfo::kPeriodic, 0);
    Start(nullptr, 20, TimerInfo::kLockStep, 0);
    EXPECT_EQ(Frame::GetTimerCount(), 2);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "b a");

    // RemoveTimer does nothing while the timers run.
    b->onTimer = [&] { Frame::RemoveTimer(a.get()); };
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "b a");
}

TEST_F(FrameTimersTest, DeletingAllBeforeTheFirstDispatchFreesAtOnce)
{
    auto owner = MakeOwner("o");
    Start(owner.get(), 20);
    Start(owner.get(), 40);
    EXPECT_FALSE(Frame::IsDispatchingTimers());
    Frame::DeleteAllTimers();
    EXPECT_EQ(Frame::GetTimerCount(), 0);
    owner.reset();
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "");
}

TEST_F(FrameTimersTest, DeletingAllInsideTheDispatchEndsTheOldTimersOnly)
{
    auto screen = MakeOwner("screen");
    auto widget = MakeOwner("widget");
    auto desk = MakeOwner("desk");
    auto next = MakeOwner("next");
    Start(screen.get(), 20);
    Start(widget.get(), 20); // due in the same pass, after the screen's
    Start(desk.get(), 20);
    // The screen's timer changes the screen: every timer goes, the widget
    // with it, and the next screen starts its own.
    screen->onTimer = [&] {
        Frame::DeleteAllTimers();
        widget.reset();
        Start(next.get(), 20);
        Start(desk.get(), 40);
    };
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "screen") << "the old timers after the call never fire";
    EXPECT_EQ(Frame::GetTimerCount(), 2) << "the old timers are freed, the new ones stay";
    EXPECT_EQ(Pass(), "next");
    EXPECT_EQ(Pass(), "desk");
    EXPECT_EQ(Pass(), "next");
}

TEST_F(FrameTimersTest, ReplacingInsideTheDispatch)
{
    auto a = MakeOwner("a");
    auto b = MakeOwner("b");
    auto c = MakeOwner("c");
    // b replaces its own firing timer and the one of a, which stood before
    // it; c, after b, is still tested in the same pass.
    Start(a.get(), 20);
    Start(b.get(), 20);
    Start(c.get(), 20);
    bool replaced = false;
    b->onTimer = [&] {
        if (replaced)
            return;
        replaced = true;
        Start(b.get(), 60, TimerInfo::kPeriodic, 1);
        Start(a.get(), 40, TimerInfo::kPeriodic, 1);
    };
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "a b c");
    EXPECT_EQ(Frame::GetTimerCount(), 3);
    // The new timers were tested in the pass they were started in.
    EXPECT_EQ(FiringPasses("b", 6), std::vector<int>{3}) << "60 ms fixed: 20, 40, 60, then due";
}

TEST_F(FrameTimersTest, ADestroyedOwnerLeavesNoTimer)
{
    auto a = MakeOwner("a");
    auto b = MakeOwner("b");
    Start(a.get(), 20);
    Start(b.get(), 20);
    Start(b.get(), 40);
    b.reset();
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "outside the dispatch at once";

    // Inside the dispatch: destroyed by an earlier timer's callback.
    b = MakeOwner("b");
    Start(b.get(), 20);
    a->onTimer = [&] { b.reset(); };
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(Frame::GetTimerCount(), 1);
    // An owner that destroys itself from its own timer.
    a->onTimer = [&] { a.reset(); };
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(Frame::GetTimerCount(), 0);
}

TEST_F(FrameTimersTest, HintDelayThenHintDisplay)
{
    auto owner = MakeOwner("w");
    owner->onHint = [&] {
        Frame::SetCurrentHint(new Object(ObjectInfo("\\hint", "\\Hint*", "\\test", "Hint")), owner.get());
    };
    Start(owner.get(), TimerInfo::kHintDelayMs, TimerInfo::kHintDelay, 1);
    EXPECT_EQ(FiringPasses("w hint", 30), std::vector<int>{26});
    ASSERT_NE(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetCurrentHintOwner(), owner.get());
    // Now a 10000 ms display timer: 4 passes seen above, due 501 passes
    // after the hint.
    for (int i = 5; i < 501; ++i)
        ASSERT_EQ(Pass(), "") << "pass " << i;
    EXPECT_NE(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 1);
    Pass();
    EXPECT_EQ(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetCurrentHintOwner(), nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 0);
}

TEST_F(FrameTimersTest, CurrentHintBelongsToItsOwner)
{
    auto a = MakeOwner("a");
    auto b = MakeOwner("b");
    Start(a.get(), 1000);
    Frame::SetCurrentHint(new Object(ObjectInfo("\\hint", "\\Hint*", "\\test", "Hint")), a.get());
    Frame::RemoveCurrentHint(b.get());
    EXPECT_NE(Frame::GetCurrentHint(), nullptr) << "another frame's removal changes nothing";
    EXPECT_EQ(Frame::GetTimerCount(), 1);
    Frame::RemoveCurrentHint(a.get());
    EXPECT_EQ(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetCurrentHintOwner(), nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 0) << "the owner's timer went with its hint";
}

} // namespace
