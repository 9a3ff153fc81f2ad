// The per-pass dispatch, driven through injected mouse and key events: hit
// testing across the tree, the mouse-leave walk, the click rule, disabled
// frames, focus and Tab navigation, the pass on which a key is seen, and
// callbacks that change the screen in the middle of the input step.
#include "app/ProcessReset.hpp"
#include "FrameFixtures.hpp"

#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::TestFrame;

constexpr int kTab = 0x0F;
constexpr int kA = 0x1E;

const std::map<int, std::string>& EventNames()
{
    static const std::map<int, std::string> names = {
        {kEventMouseDown, "down"},   {kEventMouseUp, "up"},         {kEventMouseClick, "click"},
        {kEventMouseFocus, "hover"}, {kEventMouseMove, "move"},     {kEventMouseWheel, "wheel"},
        {kEventSetFocus, "setfocus"}, {kEventKillFocus, "killfocus"}, {kEventMouseLeave, "leave"},
        {kEventKeyboard, "key"}};
    return names;
}

// A widget-like frame that logs its events as "tag.event" and its select
// calls as "tag.select1" / "tag.select0"; an action may follow an event.
class Widget : public TestFrame {
public:
    Widget(std::string tag, Frame* parent, int x, int y, int z, int w, int h, std::vector<std::string>* log)
        : TestFrame(std::move(tag), parent, x, y, z, w, h), log_(log)
    {
        for (const auto& [id, name] : EventNames()) {
            bindings_[static_cast<std::size_t>(id)] = {this, id};
            SetEvent(id, EventInfo(&Widget::Raised, &bindings_[static_cast<std::size_t>(id)]));
        }
        // Positioned and clipped as every widget's first rebuild does.
        Recalculate(0, this);
    }
    void Select(int selected) override
    {
        SetSelected(selected);
        log_->push_back(Tag() + ".select" + std::to_string(selected));
    }
    void OnKeyboard() override { RaiseEvent(kEventKeyboard); }

    std::map<int, std::function<void()>> actions;

private:
    struct Binding {
        Widget* widget = nullptr;
        int id = 0;
    };
    static void Raised(void* argument)
    {
        const Binding binding = *static_cast<Binding*>(argument);
        binding.widget->log_->push_back(binding.widget->Tag() + "." + EventNames().at(binding.id));
        const auto found = binding.widget->actions.find(binding.id);
        if (found == binding.widget->actions.end())
            return;
        // A copy: the action may destroy the widget.
        const std::function<void()> action = found->second;
        action();
    }
    std::vector<std::string>* log_;
    std::array<Binding, CollectionEvent::kCount> bindings_{};
};

class FrameDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::OpenInput());
        ResetProcess();
        SetWindowArea({0, 0, 800, 600});
        Mouse::SetActive(1);
        ASSERT_EQ(Mouse::CreateDevice(nullptr), 0);
        ASSERT_EQ(Keyboard::CreateDevice(nullptr), 0);
        Mouse::MoveCursor(-10000, -10000);
        platform::SetCursorBackend(&cursor);
        Mouse::ShowCursor(1);
        Keyboard::Poll();
        Keyboard::Poll();
        platform::SetClock(&clock);
        desktop = std::make_unique<Widget>("desktop", nullptr, 0, 0, 0, 800, 600, &log);
    }
    void TearDown() override
    {
        desktop.reset();
        platform::SetClock(nullptr);
        platform::SetCursorBackend(nullptr);
        ResetProcess();
    }

    std::unique_ptr<Widget> Make(const std::string& tag, int x, int y, int z, int w = 100, int h = 100,
                                 Frame* parent = nullptr)
    {
        return std::make_unique<Widget>(tag, parent ? parent : desktop.get(), x, y, z, w, h, &log);
    }
    static void MoveTo(int x, int y) { platform::PushMouseMove(x - Mouse::GetCursorX(), y - Mouse::GetCursorY()); }

    // One pass of the main loop's input part; returns the log of the pass,
    // keeping only the entries whose event is one of the kinds (all when
    // none are given).
    std::string Pass(std::initializer_list<const char*> kinds = {})
    {
        platform::PumpEvents();
        log.clear();
        clock.Advance(13);
        desktop->HandlerEvents();
        return Filter(kinds);
    }
    std::string Filter(std::initializer_list<const char*> kinds) const
    {
        std::string out;
        for (const std::string& entry : log) {
            bool keep = kinds.size() == 0;
            for (const char* kind : kinds)
                keep = keep || entry.substr(entry.find('.') + 1) == kind;
            if (keep)
                out += (out.empty() ? "" : " ") + entry;
        }
        return out;
    }
    static std::string Tag(Frame* frame) { return frame ? static_cast<TestFrame*>(frame)->Tag() : "none"; }

    platform::RecordingCursor cursor;
    platform::VirtualClock clock;
    std::vector<std::string> log;
    std::unique_ptr<Widget> desktop;
};

TEST_F(FrameDispatchTest, HoverIsTheShownFrameWithTheGreatestZOrderAcrossTheTree)
{
    auto panel = Make("panel", 100, 100, 5, 200, 200);
    auto low = Make("low", 10, 10, 3, 50, 50, panel.get());   // lower than its parent
    auto high = Make("high", 150, 150, 6, 20, 20, panel.get()); // higher than its parent
    auto beside = Make("beside", 100, 100, 4, 100, 100);
    auto first = Make("first", 500, 500, 7, 50, 50);
    auto second = Make("second", 520, 520, 7, 50, 50);
    auto disabled = Make("disabled", 600, 100, 8, 50, 50);
    auto zero = Make("zero", 700, 300, 0, 50, 50);
    auto hidden = Make("hidden", 0, 0, 9, 800, 600);
    auto inHidden = Make("inHidden", 0, 0, 10, 800, 600, hidden.get());
    hidden->SetShown(0);
    disabled->SetEnabled(0);
    for (Widget* w : {panel.get(), low.get(), high.get(), beside.get(), first.get(), second.get(), disabled.get(),
                      zero.get()})
        Frame::Recalculate(0, w);

    struct Case {
        int x, y;
        const char* hover;
    };
    const Case cases[] = {
        {120, 120, "panel"}, {255, 255, "high"},      {300, 300, "panel"},   {301, 301, "desktop"},
        {530, 530, "first"}, {560, 560, "second"},    {620, 120, "disabled"}, {720, 320, "desktop"},
        {50, 50, "desktop"}, {150, 150, "panel"},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        Pass();
        EXPECT_EQ(Tag(Frame::GetHoverFrame()), c.hover) << c.x << "," << c.y;
    }
}

TEST_F(FrameDispatchTest, TheHitTestPassesThroughAFrameThatTakesNoPointer)
{
    auto under = Make("under", 100, 100, 3, 100, 100);
    auto glass = Make("glass", 150, 150, 5, 100, 100);
    auto knob = Make("knob", 60, 60, 6, 20, 20, glass.get());
    glass->SetTakesPointer(0);
    for (Widget* w : {under.get(), glass.get(), knob.get()})
        Frame::Recalculate(0, w);

    struct Case {
        int x, y;
        const char* hover;
    };
    const Case cases[] = {{160, 160, "under"}, {240, 240, "desktop"}, {215, 215, "knob"}, {120, 120, "under"}};
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        Pass();
        EXPECT_EQ(Tag(Frame::GetHoverFrame()), c.hover) << c.x << "," << c.y;
    }
}

TEST_F(FrameDispatchTest, MouseLeaveReachesEveryFrameButTheHoverFrame)
{
    auto a = Make("a", 0, 0, 1);
    auto b = Make("b", 200, 0, 1);
    auto hidden = Make("hidden", 400, 0, 1);
    hidden->SetShown(0);
    b->SetTabStop(1); // without a focus frame every pass hit-tests anew
    MoveTo(50, 50);
    EXPECT_EQ(Pass({"leave"}), "desktop.leave b.leave hidden.leave");
    EXPECT_EQ(Pass({"leave"}), "") << "no move, no new hit test";
    MoveTo(250, 50);
    EXPECT_EQ(Pass({"leave"}), "desktop.leave a.leave hidden.leave");

    // Callbacks of the walk change the tree: a deletes b, which is not
    // reached any more, and inserts a frame, which is not reached in this
    // walk; b deleting itself ends its subtree's walk.
    std::unique_ptr<Widget> late;
    auto bChild = Make("bChild", 0, 0, 1, 10, 10, b.get());
    a->actions[kEventMouseLeave] = [&] {
        b.reset();
        late = Make("late", 0, 300, 1);
    };
    MoveTo(450, 50); // over the hidden frame: the desktop
    EXPECT_EQ(Pass({"leave"}), "a.leave hidden.leave");
    EXPECT_EQ(bChild->GetParent(), nullptr);
    a->actions.clear();
    MoveTo(50, 50);
    EXPECT_EQ(Pass({"leave"}), "desktop.leave hidden.leave late.leave");

    late->actions[kEventMouseLeave] = [&] { late.reset(); };
    auto lateChild = Make("lateChild", 0, 0, 1, 10, 10, late.get());
    MoveTo(60, 50);
    EXPECT_EQ(Pass({"leave"}), "desktop.leave hidden.leave late.leave");
}

TEST_F(FrameDispatchTest, ClickOnlyWhenPressAndReleaseLandOnTheSameFrame)
{
    auto a = Make("A", 0, 0, 1);
    auto b = Make("B", 200, 0, 1);
    auto d = Make("D", 400, 0, 1);
    d->SetEnabled(0);
    enum Button { kNone, kPress, kRelease };
    struct Step {
        const char* what;
        int x, y; // -1: no move
        Button button;
        const char* events;
    };
    const Step steps[] = {
        {"over A", 50, 50, kNone, ""},
        {"press", -1, -1, kPress, "A.down"},
        {"hold", -1, -1, kNone, ""},
        {"release", -1, -1, kRelease, "A.up A.click"},
        {"press again", -1, -1, kPress, "A.down"},
        {"to B, held", 250, 50, kNone, ""},
        {"release over B", -1, -1, kRelease, "A.up"},
        {"press over B", -1, -1, kPress, "B.down"},
        {"to the disabled D", 450, 50, kNone, ""},
        {"release over D waits", -1, -1, kRelease, ""},
        {"back over A", 50, 50, kNone, "B.up"},
    };
    for (const Step& step : steps) {
        if (step.x >= 0)
            MoveTo(step.x, step.y);
        if (step.button != kNone)
            platform::PushLeftButton(step.button == kPress);
        if (std::string(step.what) == "hold")
            Mouse::ShowCursor(0);
        EXPECT_EQ(Pass({"down", "up", "click"}), step.events) << step.what;
        if (std::string(step.what) == "hold") {
            EXPECT_EQ(Mouse::IsCursorVisible(), 1) << "a held button shows the pointer";
        }
    }
    EXPECT_EQ(Frame::GetPressedFrame(), b.get()) << "the pressed frame is not cleared";

    // Pressed and released between two passes: still a click, the press in
    // one pass and the release in the next.
    platform::PushLeftButton(true);
    platform::PushLeftButton(false);
    EXPECT_EQ(Pass({"down", "up", "click"}), "A.down");
    EXPECT_EQ(Pass({"down", "up", "click"}), "A.up A.click");
}

TEST_F(FrameDispatchTest, ADisabledHoverFrameGetsNoPointerEventsWhileTheFocusKeepsItsKeys)
{
    auto focus = Make("F", 0, 0, 1);
    auto disabled = Make("D", 200, 0, 2);
    disabled->SetEnabled(0);
    focus->SetTabStop(1);
    EXPECT_EQ(Frame::GetFocusFrame(), focus.get());
    MoveTo(250, 50);
    platform::PushLeftButton(true);
    platform::PushWheel(1);
    EXPECT_EQ(Pass({"hover", "move", "wheel", "down", "key"}), "F.key");
    platform::PushLeftButton(false);
    EXPECT_EQ(Pass({"hover", "up", "click", "key"}), "F.key");

    // A disabled focus frame under a disabled hover frame gets nothing.
    focus->SetEnabled(0);
    EXPECT_EQ(Pass({"key"}), "");
    // Over an enabled frame the focus frame gets its keys whatever its own
    // enabled flag.
    MoveTo(700, 500);
    EXPECT_EQ(Pass({"hover", "key"}), "desktop.hover F.key");
}

TEST_F(FrameDispatchTest, TabNavigationWrapsAroundTheVisibleTabStops)
{
    auto t1 = Make("T1", 0, 0, 1, 50, 50);
    auto t2 = Make("T2", 100, 0, 1, 50, 50);
    auto invisible = Make("invisible", 200, 0, 1, 50, 50);
    auto t3 = Make("T3", 300, 0, 1, 50, 50);
    for (Widget* w : {t1.get(), t2.get(), invisible.get(), t3.get()})
        w->SetTabStop(1);
    invisible->SetVisibleFromTree(0);
    Frame::SetFocusFrame(nullptr);
    MoveTo(700, 500); // over the desktop

    // The first pass focuses the first tab stop, selected without OnSetFocus.
    EXPECT_EQ(Pass({"select1", "select0", "setfocus", "killfocus", "key"}), "T1.select1 T1.key");
    EXPECT_EQ(Frame::GetFocusFrame(), t1.get());

    // Tab goes down and up; it is struck at the second pass's poll and
    // navigates in the third.
    const auto tab = [&] {
        platform::PushKey(kTab, true);
        Pass();
        platform::PushKey(kTab, false);
        Pass();
        return Pass({"select1", "select0", "setfocus", "killfocus"});
    };
    EXPECT_EQ(tab(), "T1.select0 T1.killfocus T2.select1 T2.setfocus");
    EXPECT_EQ(Mouse::IsCursorVisible(), 0) << "Tab hides the pointer";
    EXPECT_EQ(tab(), "T2.select0 T2.killfocus T3.select1 T3.setfocus") << "the invisible tab stop is skipped";
    EXPECT_EQ(tab(), "T3.select0 T3.killfocus T1.select1 T1.setfocus") << "from the last to the first";
    EXPECT_EQ(tab(), "T1.select0 T1.killfocus T2.select1 T2.setfocus");

    // Resting on a tab stop with the pointer hidden does nothing; a move
    // shows it, and the focus follows on the next pass.
    // (The pass clears the moved flag that placing the pointer sets.)
    Mouse::MoveCursor(325 - Mouse::GetCursorX(), 25 - Mouse::GetCursorY());
    EXPECT_EQ(Pass({"hover", "setfocus"}), "");
    EXPECT_EQ(Frame::GetFocusFrame(), t2.get());
    MoveTo(326, 25);
    EXPECT_EQ(Pass({"hover", "move", "setfocus"}), "T3.move");
    EXPECT_EQ(Mouse::IsCursorVisible(), 1);
    EXPECT_EQ(Pass({"hover", "select0", "killfocus", "setfocus", "select1"}),
              "T3.hover T2.select0 T2.killfocus T3.setfocus T3.select1");
    EXPECT_EQ(Frame::GetFocusFrame(), t3.get());
}

TEST_F(FrameDispatchTest, SettingATabStopMovesTheFocusSilently)
{
    auto a = Make("A", 0, 0, 1);
    auto b = Make("B", 200, 0, 1);
    b->SetTabStop(1);
    EXPECT_EQ(Frame::GetFocusFrame(), b.get());
    a->SetTabStop(1);
    EXPECT_EQ(Frame::GetFocusFrame(), a.get()) << "the smallest tab order";
    // Not visible: no tab stop is found and the frame itself takes the focus.
    a->SetTabStop(0);
    b->SetTabStop(0);
    Frame::SetFocusFrame(nullptr);
    b->SetVisibleFromTree(0);
    b->SetTabStop(1);
    EXPECT_EQ(Frame::GetFocusFrame(), b.get());
    EXPECT_TRUE(log.empty()) << "no event, no select";
}

TEST_F(FrameDispatchTest, AKeyIsSeenOnThePassAfterItWasStruck)
{
    auto focus = Make("F", 0, 0, 1);
    focus->SetTabStop(1);
    std::string seen;
    focus->actions[kEventKeyboard] = [&] { seen += Keyboard::IsKeyStroke(kA) ? "S" : "-"; };
    MoveTo(700, 500);
    // +1 pressed before the pass, -1 released, 0 neither.
    for (const int change : {+1, 0, -1, 0, 0}) {
        if (change != 0)
            platform::PushKey(kA, change > 0);
        Pass();
    }
    EXPECT_EQ(seen, "---S-") << "struck at the poll of the release pass, seen in the next";
}

// The screen's widgets: the focus frame F and the frame H under the pointer,
// both tab stops.
struct Screen {
    std::unique_ptr<Widget> focus;
    std::unique_ptr<Widget> hover;
};

TEST_F(FrameDispatchTest, AHandlerThatChangesTheScreenEndsTheInputStep)
{
    struct Case {
        const char* what;
        const char* trigger; // "tag.event" whose callback changes the screen
        bool hoverTabStop, press, release, move;
    };
    const Case cases[] = {
        {"hover", "H.hover", true, false, false, false},
        {"focus leaves the old frame", "F.killfocus", true, false, false, false},
        {"focus reaches the new frame", "H.setfocus", true, false, false, false},
        {"keys of the focus frame", "F.key", false, false, false, false},
        {"move", "H.move", true, false, false, true},
        {"press", "H.down", true, true, false, false},
        {"click", "H.click", true, false, true, false},
    };
    for (const Case& c : cases) {
        auto screen = std::make_unique<Screen>();
        screen->focus = Make("F", 300, 300, 1);
        screen->hover = Make("H", 0, 0, 1);
        screen->focus->SetTabStop(1);
        screen->hover->SetTabStop(c.hoverTabStop ? 1 : 0);
        Frame::SetFocusFrame(screen->focus.get());
        Frame::RequestFocusFirst(0);
        Frame::SetRefreshHover(1);
        MoveTo(50, 50);
        if (c.release) {
            platform::PushLeftButton(true);
            Pass();
            platform::PushLeftButton(false);
        }
        if (c.press)
            platform::PushLeftButton(true);
        if (c.move)
            MoveTo(60, 50);

        std::unique_ptr<Screen> next;
        const auto change = [&] {
            screen.reset();
            next = std::make_unique<Screen>();
            next->focus = Make("F2", 300, 300, 1);
            next->hover = Make("H2", 0, 0, 1);
            next->focus->SetTabStop(1);
            Frame::SetFocusFrame(nullptr);
            Frame::SetRefreshHover(1);
            Frame::SetHoverFrame(nullptr);
            Frame::SetPressedFrame(nullptr);
            Frame::RequestFocusFirst(1);
        };
        const std::string trigger = c.trigger;
        Widget* target = trigger[0] == 'F' ? screen->focus.get() : screen->hover.get();
        const std::string event = trigger.substr(2);
        for (const auto& [id, name] : EventNames())
            if (name == event)
                target->actions[id] = change;

        platform::PushKey(kA, true);
        Pass();
        ASSERT_EQ(screen, nullptr) << c.what << ": the trigger did not run";
        const auto at = std::find(log.begin(), log.end(), trigger);
        ASSERT_NE(at, log.end()) << c.what;
        for (auto it = at + 1; it != log.end(); ++it)
            EXPECT_TRUE(it->rfind("F.", 0) != 0 && it->rfind("H.", 0) != 0)
                << c.what << ": " << *it << " reached a deleted frame";
        EXPECT_EQ(Keyboard::IsKeyDown(kA), 1) << c.what << ": the keyboard is still polled";

        // The next pass runs on the new screen.
        platform::PushKey(kA, false);
        Pass();
        EXPECT_EQ(Frame::GetFocusFrame(), next->focus.get()) << c.what;
        EXPECT_EQ(Frame::GetHoverFrame(), next->hover.get()) << c.what;
        if (c.press || c.release) {
            platform::PushLeftButton(false);
            Pass();
        }
    }
}

TEST_F(FrameDispatchTest, AnEmptyTreeIsAnError)
{
    desktop.reset();
    MoveTo(10, 10);
    Frame frame(ObjectInfo("\\outside", "\\Frame*", "\\test", "Frame"));
    platform::PumpEvents();
    EXPECT_THROW(frame.HandlerEvents(), Exception);
    ASSERT_FALSE(Exception::QueuedErrors().empty());
    EXPECT_NE(Exception::QueuedErrors().back().info.find("\\Frame::_current"), std::string::npos);
    Exception::ClearErrors();
}

} // namespace
