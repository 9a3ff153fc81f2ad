// Bounded counters, the scroll callbacks and one arrow button: its
// graphics, its rest and pressed z-orders, its cursor and its events.
#include "WidgetFixture.hpp"

#include "FrameFixtures.hpp"
#include "shell/Mouse.hpp"
#include "toolkit/Limiter.hpp"
#include "toolkit/ScrollButtons.hpp"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;

ObjectInfo Record(const char* name, const char* cls)
{
    return ObjectInfo(std::string("\\test::") + name, "\\T*", "\\test", cls);
}

TEST(LimiterTest, ValueStaysWithinZeroAndTheMaximum)
{
    // All increments run before the decrements. In "up then down" six steps give 96, the seventh
    // would give 112 and stops at 100, and two steps down lead to 68.
    struct Case {
        const char* what;
        unsigned max;
        int step, value;
        int increments, decrements;
        int result;
    };
    // Steps are clamped at both ends, but a starting value outside 0 to the maximum is dropped:
    // 101 gives 0, not 100.
    const Case cases[] = {
        {"a step up to the maximum", 100, 16, 96, 1, 0, 100},
        {"a step down to 0", 100, 16, 10, 0, 1, 0},
        {"steps of 16", 100, 16, 0, 3, 0, 48},
        {"up then down", 100, 16, 0, 7, 2, 68},
        {"a value above the maximum is not taken", 100, 16, 101, 0, 0, 0},
        {"a negative value is not taken", 100, 16, -1, 0, 0, 0},
        {"the maximum itself is taken", 100, 16, 100, 0, 0, 100},
        {"maximum 0 holds everything at 0", 0, 32, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        Limiter limiter(Record("limiter", "Limiter"), c.max, c.step, c.value);
        for (int i = 0; i < c.increments; ++i)
            limiter.Increment(0);
        for (int i = 0; i < c.decrements; ++i)
            limiter.Decrement(0);
        EXPECT_EQ(limiter.GetValue(), c.result) << c.what;
    }

    // A lowered maximum does not pull the value down until the next step.
    Limiter limiter(Record("limiter", "Limiter"), 100, 16, 80);
    limiter.SetMax(50);
    EXPECT_EQ(limiter.GetValue(), 80);
    limiter.Decrement(0);
    EXPECT_EQ(limiter.GetValue(), 64) << "a step down stays above the new maximum";
    // 64 + 16 is 80, which is above the new maximum, so the step up ends at 50 and the value
    // actually falls.
    limiter.Increment(0);
    EXPECT_EQ(limiter.GetValue(), 50);
}

TEST(ScrollButtonsTest, CallbacksStepTheirAxis)
{
    ScrollButtons buttons(Record("buttons", "ScrollButtons"));
    // Fresh limiters: maximum 0 and step 32, so a scroll changes nothing.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(buttons.GetLimiter(i)->GetMax(), 0u);
        EXPECT_EQ(buttons.GetLimiter(i)->GetStep(), 32);
    }
    // The callback adds 32, but the maximum of 0 holds the value at 0. Limits must be set before
    // scrolling has any effect.
    ScrollButtons::ScrollDown(&buttons);
    EXPECT_EQ(buttons.GetLimiter(1)->GetValue(), 0);
    // The callbacks get their object as an untyped pointer and must return quietly when it is
    // null.
    ScrollButtons::ScrollDown(nullptr);
    ScrollButtons::ScrollLeft(nullptr);

    for (int i = 0; i < 2; ++i) {
        buttons.GetLimiter(i)->SetMax(100);
        buttons.GetLimiter(i)->SetStep(16);
    }
    // Limiter 0 is the horizontal axis and 1 the vertical. The buttons are numbered 0 left, 1
    // right, 2 up and 3 down.
    struct Step {
        void (*scroll)(void*);
        int limiter, button;
        int horizontal, vertical;
    };
    // The values carry over from step to step, and a scroll leaves the other axis as it was. The
    // second scroll up finds the vertical value at 0 and keeps it there, but still sets the
    // current limiter and button.
    const Step steps[] = {
        {ScrollButtons::ScrollRight, 0, 1, 16, 0},
        {ScrollButtons::ScrollRight, 0, 1, 32, 0},
        {ScrollButtons::ScrollDown, 1, 3, 32, 16},
        {ScrollButtons::ScrollLeft, 0, 0, 16, 16},
        {ScrollButtons::ScrollUp, 1, 2, 16, 0},
        {ScrollButtons::ScrollUp, 1, 2, 16, 0},
    };
    for (const Step& s : steps) {
        s.scroll(&buttons);
        EXPECT_EQ(buttons.GetCurrentLimiter(), s.limiter);
        EXPECT_EQ(buttons.GetCurrentButton(), s.button);
        EXPECT_EQ(buttons.GetLimiter(0)->GetValue(), s.horizontal);
        EXPECT_EQ(buttons.GetLimiter(1)->GetValue(), s.vertical);
    }

    // The key handler's way: a step of one block, then the old step back.
    buttons.SetCurrentLimiter(1);
    // The step is read from whichever limiter is current, so the vertical one has to be chosen
    // first.
    const int saved = buttons.GetCurrentStep();
    buttons.SetCurrentStep(32);
    ScrollButtons::ScrollDown(&buttons);
    // ScrollDown makes limiter 1 current as well, so the saved 16 goes back to the limiter it was
    // read from. The vertical value was 0, and one step of 32 gives 32.
    buttons.SetCurrentStep(saved);
    EXPECT_EQ(buttons.GetLimiter(1)->GetValue(), 32);
    EXPECT_EQ(buttons.GetLimiter(1)->GetStep(), 16);
}

class ScrollButtonTest : public ::testing::TestWithParam<Mode>, public WidgetFixture {
protected:
    void SetUp() override
    {
        OpenWidgets(GetParam());
        parent = std::make_unique<frametest::TestFrame>("parent", nullptr, 0, 0, 0, 64, 48);
    }
    void TearDown() override
    {
        // The parent has to go while the widgets are still open, in the reverse order of SetUp.
        parent.reset();
        CloseWidgets();
    }
    std::unique_ptr<frametest::TestFrame> parent;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, ScrollButtonTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

TEST_P(ScrollButtonTest, TiledBackgroundWithTheArrowCentred)
{
    struct Case {
        int direction, width, height;
    };
    // One size for each direction. The sizes differ so that the space around the arrow varies,
    // including odd remainders that cannot be split evenly.
    const Case cases[] = {{0, 17, 40}, {1, 17, 31}, {2, 30, 17}, {3, 24, 17}};
    for (const Case& c : cases) {
        ScrollButton button(Record("arrow", "ScrollButton"), parent.get(), 5, 6, 100, c.width, c.height, c.direction);
        ASSERT_NE(button.GetDC(), nullptr);
        EXPECT_EQ(button.GetDC()->GetWidth(), c.width);
        EXPECT_EQ(button.GetDC()->GetHeight(), c.height);
        // Halves are cut off. The position (4, 5) in a 17 x 20 button, used further down, fits an
        // arrow side of 9: (17 - 9) / 2 is 4 and (20 - 9) / 2 is 5.
        const int ax = (c.width - kArrowSide) / 2;
        const int ay = (c.height - kArrowSide) / 2;
        EXPECT_EQ(button.GetScroller()->GetLeft(), ax);
        EXPECT_EQ(button.GetScroller()->GetTop(), ay);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool arrow = x >= ax && x < ax + kArrowSide && y >= ay && y < ay + kArrowSide;
                // The arrow's black corner is its colour key: the grid shows.
                const bool corner = x == ax && y == ay;
                // Outside the arrow, and at its one transparent corner, the grey background must
                // show. Inside, the colour differs by direction, which proves that the right
                // picture was loaded.
                ASSERT_EQ(button.GetDC()->GetPixel(x, y), arrow && !corner ? kArrow[c.direction] : kGrey)
                    << "direction " << c.direction << ", pixel " << x << "," << y;
            }
        // Its parts are seen only through the button's own surface.
        EXPECT_EQ(button.GetButtonSurface()->IsVisible(), 0);
        EXPECT_EQ(button.GetScroller()->GetSurface()->IsVisible(), 0);
        EXPECT_EQ(parent->GetChanged(), 1);
    }

    // A direction outside 0..3 names no picture, which cannot be loaded.
    EXPECT_THROW(ScrollButton(Record("arrow", "ScrollButton"), parent.get(), 0, 0, 1, 17, 17, 4), Exception);
}

TEST_P(ScrollButtonTest, HoverPressesAndCallsTheScrollCallbackEveryPass)
{
    // A shape other than 0 is set first, so that the 0 found after construction can only come from
    // the new button.
    Mouse::SetCursorShape(5);
    ScrollButton button(Record("arrow", "ScrollButton"), parent.get(), 0, 0, 100, 17, 48, 1);
    int focus = 0;
    int leave = 0;
    // The events are set after construction, so the release done by the constructor is not counted
    // and the first explicit leave brings the counter to 1.
    button.SetEvent(kEventMouseFocus, EventInfo(Count, &focus));
    button.SetEvent(kEventMouseLeave, EventInfo(Count, &leave));
    EXPECT_EQ(Mouse::GetCursorShape(), 0) << "a new button releases itself";
    EXPECT_EQ(button.GetMouseKnown(), 1);

    struct Step {
        const char* what;
        bool hover; // OnMouseFocus, else OnMouseLeave
        int z, selected, cursor, focus, leave;
    };
    // A button made with z-order 100 rests at 99 and rises to 100 while pressed, with cursor 2.
    // The focus event comes with every call, which is what keeps a scroll going while the mouse
    // stays on the arrow. The leave event is also raised when the button is already at rest.
    const Step steps[] = {
        {"at rest", false, 99, 0, 0, 0, 1},
        {"first pass on it", true, 100, 1, 2, 1, 1},
        {"still on it", true, 100, 1, 2, 2, 1},
        {"and again", true, 100, 1, 2, 3, 1},
        {"left", false, 99, 0, 0, 3, 2},
        {"a leave while outside changes nothing", false, 99, 0, 0, 3, 3},
    };
    for (const Step& s : steps) {
        // The handlers are called directly, one call standing for one pass, so no mouse position
        // is involved.
        if (s.hover)
            button.OnMouseFocus();
        else
            button.OnMouseLeave();
        EXPECT_EQ(button.GetZOrder(), s.z) << s.what;
        EXPECT_EQ(button.GetSelected(), s.selected) << s.what;
        EXPECT_EQ(Mouse::GetCursorShape(), s.cursor) << s.what;
        EXPECT_EQ(focus, s.focus) << s.what;
        EXPECT_EQ(leave, s.leave) << s.what;
    }
}

TEST_P(ScrollButtonTest, RecreateFlagStaysSetUntilAnUpdateEnds)
{
    ScrollButton button(Record("arrow", "ScrollButton"), parent.get(), 0, 0, 100, 17, 20, 2);
    // A rebuild centres a new arrow picture again: (4, 5).
    auto rebuilt = [&button] {
        // Moving the arrow to 0 makes a rebuild visible: only a new arrow is centred at 4 again,
        // while an update that merely copies leaves it at 0.
        button.GetScroller()->SetLeft(0);
        button.Update();
        return button.GetScroller()->GetLeft() == 4;
    };
    EXPECT_TRUE(rebuilt()) << "the re-create flag is still 1 after construction";

    struct Step {
        const char* what;
        int begin; // -1: no batch
        bool cancel;
        bool rebuilds;
    };
    // The order matters, as the flag carries over. The first batch begins with 0, yet it rebuilds
    // because the flag is still 1 from construction; so BeginUpdate(0) does not clear it, the end
    // of the batch does. The plain update after it then finds 0 and only copies.
    const Step steps[] = {
        {"a batch ends: its update still rebuilds, then the flag is 0", 0, false, true},
        {"so a plain update only copies", -1, false, false},
        {"a cancelled batch with re-create", 1, true, false},
        {"a batch with re-create", 1, false, true},
    };
    for (const Step& s : steps) {
        // Moved away before each step, since a rebuild in the step before leaves the arrow at 4
        // and would make this one look like a rebuild too.
        button.GetScroller()->SetLeft(0);
        if (s.begin >= 0) {
            button.BeginUpdate(s.begin);
            EXPECT_EQ(button.IsUpdating(), 1) << s.what;
            if (s.cancel)
                button.CancelUpdate();
            else
                button.EndUpdate();
            // Both ways of closing a batch must end the updating state, whether or not they draw.
            EXPECT_EQ(button.IsUpdating(), 0) << s.what;
        } else {
            button.Update();
        }
        EXPECT_EQ(button.GetScroller()->GetLeft() == 4, s.rebuilds) << s.what;
    }
}

} // namespace
