// Screens shown and hidden by name: the registry, the current name, the
// effects on focus, pointer state and timers, and a screen change made from
// a timer callback.
#include "app/ProcessReset.hpp"
#include "FrameFixtures.hpp"

#include "platform/Clock.hpp"
#include "toolkit/Sheet.hpp"
#include "toolkit/TimerInfo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::TestFrame;

// A frame that runs a function when its timer fires.
class Ticker : public TestFrame {
public:
    Ticker(std::string tag, Frame* parent) : TestFrame(std::move(tag), parent, 0, 0, 1, 10, 10)
    {
        SetEvent(kEventTimer, EventInfo(&Ticker::Fired, this));
    }
    std::function<void()> onTimer;
    int fired = 0;

private:
    static void Fired(void* self)
    {
        auto* ticker = static_cast<Ticker*>(self);
        ++ticker->fired;
        const std::function<void()> action = ticker->onTimer;
        if (action)
            action();
    }
};

// A screen with one tab-stop widget, built in Create and deleted in
// Destroy; Create may start timers.
class TestScreen : public Sheet {
public:
    TestScreen(std::string name, Frame* desktop)
        : Sheet(ObjectInfo("\\test::" + name, "\\" + name + "*", "\\test", name)), name_(std::move(name)),
          desktop_(desktop)
    {
        Register(name_, this);
    }
    ~TestScreen() override { Unregister(name_); }

    void Create() override
    {
        ++creates;
        widget = std::make_unique<Ticker>(name_ + ".widget", desktop_);
        widget->SetTabStop(1);
        if (onCreate)
            onCreate();
    }
    void Destroy() override
    {
        ++destroys;
        widget.reset();
        if (failDestroy)
            ThrowError("\\TestScreen", "\\TestScreen*", "\\Destroy", "failed");
    }
    void OnShow() override { Create(); }
    void OnHide() override { Destroy(); }

    int creates = 0;
    int destroys = 0;
    bool failDestroy = false;
    std::unique_ptr<Ticker> widget;
    std::function<void()> onCreate;

private:
    std::string name_;
    Frame* desktop_;
};

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        platform::SetClock(&clock);
        desktop = std::make_unique<Ticker>("desktop", nullptr);
        sheet = std::make_unique<Sheet>(ObjectInfo("\\sheet", "\\Sheet*", "\\test", "Sheet"));
        unknown().clear();
        Sheet::SetUnknownNameHandler([](const std::string& name) { unknown().push_back(name); });
    }
    void TearDown() override
    {
        Sheet::SetUnknownNameHandler(nullptr);
        Frame::DeleteAllTimers();
        Sheet::DestroyAll();
        desktop.reset();
        platform::SetClock(nullptr);
        ResetProcess();
    }
    void Pass()
    {
        clock.Advance(13);
        desktop->HandlerTimers();
    }

    // The names reported as not registered.
    static std::vector<std::string>& unknown()
    {
        static std::vector<std::string> names;
        return names;
    }

    platform::VirtualClock clock;
    std::unique_ptr<Ticker> desktop;
    std::unique_ptr<Sheet> sheet; // the plain sheet code without a screen calls through
};

TEST_F(SheetTest, ShowAndHideByName)
{
    TestScreen a("_SheetA", desktop.get());
    TestScreen b("_SheetB", desktop.get());
    sheet->Show("_SheetA");
    ASSERT_EQ(Sheet::GetCurrentName(), "_SheetA");

    // An unknown name is reported and, while the current screen is shown,
    // changes nothing; an empty name means none.
    TestFrame other("other", desktop.get(), 0, 0, 1, 10, 10);
    Frame::SetFocusFrame(&other);
    Frame::SetHoverFrame(&other);
    Frame::SetTimersPaused(1);
    sheet->Show("_Unknown");
    sheet->Hide("_Unknown");
    Sheet::ShowFrame("_SheetA "); // names match exactly
    sheet->Show("");
    sheet->Hide("");
    EXPECT_EQ(unknown(), (std::vector<std::string>{"_Unknown", "_Unknown", "_SheetA "}));
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetA");
    EXPECT_EQ(Frame::GetFocusFrame(), &other);
    EXPECT_EQ(Frame::GetHoverFrame(), &other);
    EXPECT_EQ(Frame::GetTimersPaused(), 1);
    EXPECT_EQ(a.creates, 1);

    // Hide: the name stays current, the widgets and the timers go, and the
    // pointer state is cleared.
    desktop->InsertTimer(desktop.get(), 40, 1, TimerInfo::kPeriodic, 0);
    Frame::SetPressedFrame(&other);
    sheet->Hide("_SheetA");
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetA");
    EXPECT_EQ(a.destroys, 1);
    EXPECT_EQ(a.widget, nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 0);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    EXPECT_EQ(Frame::GetHoverFrame(), nullptr);
    EXPECT_EQ(Frame::GetPressedFrame(), nullptr);

    // Show: the name becomes current, the timers run again, Create runs and
    // the focus waits for the next pass, which selects the first tab stop
    // without OnSetFocus.
    int setFocus = 0;
    b.onCreate = [&] {
        b.widget->SetEvent(kEventSetFocus, EventInfo([](void* n) { ++*static_cast<int*>(n); }, &setFocus));
    };
    sheet->Show("_SheetB");
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetB");
    EXPECT_EQ(b.creates, 1);
    EXPECT_EQ(Frame::GetTimersPaused(), 0);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr) << "Create's silent focus is cleared";
    desktop->HandlerInput();
    EXPECT_EQ(Frame::GetFocusFrame(), b.widget.get());
    EXPECT_EQ(setFocus, 0);

    // ShowFrame builds the screen but keeps the current name; HideCurrent
    // hides the current screen.
    Sheet::ShowFrame("_SheetA");
    EXPECT_EQ(a.creates, 2);
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetB");
    Sheet::HideCurrent();
    EXPECT_EQ(b.destroys, 1);
    Sheet::HideFrame("_SheetA");
    EXPECT_EQ(a.destroys, 2);
}

// A change from a screen to a name nobody registered: the screen that was
// left is built again, so that a screen answers.
TEST_F(SheetTest, AChangeToAnUnknownNameBringsTheLeftScreenBack)
{
    TestScreen a("_SheetA", desktop.get());
    sheet->Show("_SheetA");
    sheet->Hide("_SheetA");
    ASSERT_EQ(a.widget, nullptr);
    sheet->Show("_SheetMissing");
    EXPECT_EQ(unknown(), std::vector<std::string>{"_SheetMissing"});
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetA");
    EXPECT_EQ(a.creates, 2);
    ASSERT_NE(a.widget, nullptr);
    desktop->HandlerInput();
    EXPECT_EQ(Frame::GetFocusFrame(), a.widget.get());

    // Shown again, it is not built a third time by another unknown name.
    sheet->Show("_SheetMissing");
    EXPECT_EQ(a.creates, 2);
}

TEST_F(SheetTest, TheFirstOfTwoScreensOfOneName)
{
    TestScreen first("_SheetTwin", desktop.get());
    TestScreen second("_SheetTwin", desktop.get());
    EXPECT_EQ(Sheet::Find("_SheetTwin"), &first);
    sheet->Show("_SheetTwin");
    EXPECT_EQ(first.creates, 1);
    EXPECT_EQ(second.creates, 0);
    sheet->Hide("_SheetTwin");
    EXPECT_EQ(first.destroys, 1);
    Sheet::Unregister("_SheetTwin");
    EXPECT_EQ(first.destroys, 2);
    EXPECT_EQ(second.destroys, 0);
    EXPECT_EQ(Sheet::Find("_SheetTwin"), &second);
    Sheet::Register("_SheetTwin", nullptr);
    EXPECT_EQ(Sheet::Find("_SheetTwin"), &second);
}

TEST_F(SheetTest, DeletingAnyScreenDestroysEveryScreen)
{
    auto a = std::make_unique<TestScreen>("_SheetA", desktop.get());
    TestScreen b("_SheetB", desktop.get());
    TestScreen c("_SheetC", desktop.get());
    a.reset();
    EXPECT_EQ(b.destroys, 1);
    EXPECT_EQ(c.destroys, 1);
    EXPECT_EQ(Sheet::Find("_SheetB"), nullptr);
    EXPECT_EQ(Sheet::Find("_SheetC"), nullptr);
}

TEST_F(SheetTest, ErrorsOfDestroyEndTheOperationQuietly)
{
    TestScreen a("_SheetA", desktop.get());
    TestScreen b("_SheetB", desktop.get());
    a.failDestroy = true;
    Sheet::DestroyAll(); // a comes first and fails
    EXPECT_EQ(a.destroys, 1);
    EXPECT_EQ(b.destroys, 0);
    EXPECT_EQ(Sheet::Find("_SheetB"), &b) << "the rest stays registered";
    EXPECT_EQ(Exception::QueuedErrors().size(), 1u);

    b.failDestroy = true;
    Sheet::Unregister("_SheetB");
    EXPECT_EQ(b.destroys, 1);
    EXPECT_EQ(Sheet::Find("_SheetB"), nullptr);
}

TEST_F(SheetTest, AScreenChangedFromATimerCallbackKeepsTheNewScreensTimers)
{
    TestScreen menu("_SheetMenu", desktop.get());
    TestScreen play("_SheetPlay", desktop.get());
    // Each screen starts the desktop's repaint timer and a timer of its
    // widget; the play screen's widget changes the screen on its timer.
    const auto start = [&](TestScreen& screen) {
        return [&] {
            desktop->InsertTimer(desktop.get(), 40, 1, TimerInfo::kPeriodic, 0);
            screen.widget->InsertTimer(screen.widget.get(), 20, 1, TimerInfo::kAnimation, 0);
        };
    };
    menu.onCreate = start(menu);
    play.onCreate = [&] {
        start(play)();
        play.widget->onTimer = [&] {
            sheet->Hide("_SheetPlay");
            sheet->Show("_SheetMenu");
        };
    };
    desktop->SetFixedStepTimers(0);
    sheet->Show("_SheetPlay");
    ASSERT_EQ(Frame::GetTimerCount(), 2);

    Pass();
    Pass(); // the play widget's timer fires and changes the screen
    EXPECT_EQ(Sheet::GetCurrentName(), "_SheetMenu");
    EXPECT_EQ(play.widget, nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 2) << "the menu's timers stay, the play screen's are gone";
    ASSERT_NE(menu.widget, nullptr);

    const int desktopBefore = desktop->fired;
    for (int i = 0; i < 8; ++i)
        Pass();
    EXPECT_EQ(menu.widget->fired, 4);
    EXPECT_EQ(desktop->fired - desktopBefore, 2) << "the menu's repaint timer runs";
}

} // namespace
