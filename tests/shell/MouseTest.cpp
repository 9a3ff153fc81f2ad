// Mouse moves, wheel and clicks across passes, acquisition, and the cursor.
#include "app/ProcessReset.hpp"
#include "shell/Mouse.hpp"

#include "shell/Settings.hpp"

#include "platform/Display.hpp"
#include "platform/Window.hpp"

#include <gtest/gtest.h>

namespace {

// The tests drive the mouse through queued platform events instead of a real device. Each one
// pushes input, usually runs Pass to deliver and poll it, and then reads the result back from
// Mouse. Mouse and the platform layer keep their state outside the fixture, so the process is
// reset both before and after each test. The fixture also owns a recorder standing in for the
// platform cursor, which shows which shape and visibility calls really went out.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::OpenInput());
        ResetProcess();
        // The area bounds the pointer: with 800 by 600 the furthest position is 799,599.
        SetWindowArea({0, 0, 800, 600});
        Mouse::SetActive(1);
        ASSERT_EQ(Mouse::CreateDevice(nullptr), 0);
        // Back to the top-left corner, nothing pressed.
        Mouse::MoveCursor(-10000, -10000);
        // Installed after the rest of the setup, so the recorder holds only what the test itself
        // causes.
        platform::SetCursorBackend(&cursor);
    }
    void TearDown() override
    {
        // The backend was given the address of a fixture member, so it is detached before that
        // member is destroyed, and before the reset could reach it.
        platform::SetCursorBackend(nullptr);
        ResetProcess();
    }

    // One pass of the main loop.
    static void Pass()
    {
        // The order matters. Pumping comes first so that queued input is there for Poll to read,
        // and ResetFrame must clear the marks of the previous pass before Poll sets new ones;
        // after Poll it would wipe them.
        platform::PumpEvents();
        Mouse::ResetFrame();
        Mouse::Poll();
    }

    platform::RecordingCursor cursor;
};

TEST_F(MouseTest, MovesWheelAndClickAcrossPasses)
{
    enum Input { kNone, kMove, kWheelAway, kWheelToward, kPress, kRelease, kPressRelease };
    // One row is one pass. State carries over from row to row, so rows cannot be reordered or
    // removed without changing the expected values after them.
    struct Step {
        const char* what;
        Input input;
        int moved, wheelMoved, wheelDelta, left, clicked, x, y;
    };
    // The moved and wheelMoved marks last for one pass, but the wheel delta stays: it reads 120
    // from the first row until the wheel turns the other way, then -120 to the end. A click is
    // reported on the release, not on the press.
    const Step steps[] = {
        {"wheel away", kWheelAway, 0, 1, 120, 0, 0, 0, 0},
        {"rest after the wheel", kNone, 0, 0, 120, 0, 0, 0, 0},
        {"move", kMove, 1, 0, 120, 0, 0, 25, 10},
        {"rest", kNone, 0, 0, 120, 0, 0, 25, 10},
        {"wheel toward", kWheelToward, 0, 1, -120, 0, 0, 25, 10},
        {"press", kPress, 0, 0, -120, 1, 0, 25, 10},
        {"hold", kNone, 0, 0, -120, 1, 0, 25, 10},
        {"release", kRelease, 0, 0, -120, 0, 1, 25, 10},
        // The press is seen for one pass, its release in the next.
        {"press and release in one pass", kPressRelease, 0, 0, -120, 1, 0, 25, 10},
        {"its release follows", kNone, 0, 0, -120, 0, 1, 25, 10},
    };
    for (const Step& step : steps) {
        switch (step.input) {
        case kNone:
            break;
        case kMove:
            // Two moves in one pass add up to a single reported move: 20 + 5 = 25 across and 4 + 6
            // = 10 down.
            platform::PushMouseMove(20, 4);
            platform::PushMouseMove(5, 6);
            break;
        case kWheelAway:
            platform::PushWheel(1);
            break;
        case kWheelToward:
            platform::PushWheel(-1);
            break;
        case kPress:
            platform::PushLeftButton(true);
            break;
        case kRelease:
            platform::PushLeftButton(false);
            break;
        case kPressRelease:
            // Both edges are queued before the pass, to show that a quick click is not lost.
            platform::PushLeftButton(true);
            platform::PushLeftButton(false);
            break;
        }
        Pass();
        EXPECT_EQ(Mouse::HasMoved(), step.moved) << step.what;
        EXPECT_EQ(Mouse::HasWheelMoved(), step.wheelMoved) << step.what;
        EXPECT_EQ(Mouse::GetWheelDelta(), step.wheelDelta) << step.what;
        EXPECT_EQ(Mouse::IsLeftButtonDown(), step.left) << step.what;
        EXPECT_EQ(Mouse::IsClicked(), step.clicked) << step.what;
        // No window: the pointer is the position the moves left.
        EXPECT_EQ(Mouse::GetCursorX(), step.x) << step.what;
        EXPECT_EQ(Mouse::GetCursorY(), step.y) << step.what;
        // Uses up the click, so that the next row starts from 0.
        Mouse::ResetClick();
    }
}

TEST_F(MouseTest, MovesStayInsideTheWindowArea)
{
    struct Step {
        int dx, dy, x, y;
    };
    // Each row moves on from the last. From 30,40 the move -31,-41 would give -1,-1 and is held at
    // 0,0; then 2000,2000 is held at 799,599, one less than the width and height.
    const Step steps[] = {{-5, 0, 0, 0}, {30, 40, 30, 40}, {-31, -41, 0, 0}, {2000, 2000, 799, 599}, {0, 0, 799, 599}};
    for (const Step& step : steps) {
        Mouse::MoveCursor(step.dx, step.dy);
        EXPECT_EQ(Mouse::GetCursorX(), step.x) << step.dx << "," << step.dy;
        EXPECT_EQ(Mouse::GetCursorY(), step.y) << step.dx << "," << step.dy;
    }
    // Clears the mark left by the moves above, so the check sees only the empty move.
    Mouse::ResetFrame();
    Mouse::MoveCursor(0, 0);
    EXPECT_EQ(Mouse::HasMoved(), 0) << "a move of nothing is no move";
}

TEST_F(MouseTest, AnInactiveMouseSeesNothingUntilActiveAgain)
{
    Mouse::SetActive(0);
    // SetActive is followed by UpdateAcquire in both directions, so the change is applied before
    // any input arrives.
    Mouse::UpdateAcquire();
    platform::PushMouseMove(10, 0);
    platform::PushLeftButton(true);
    Pass();
    EXPECT_EQ(Mouse::HasMoved(), 0);
    EXPECT_EQ(Mouse::IsLeftButtonDown(), 0);

    Mouse::SetActive(1);
    Mouse::UpdateAcquire();
    platform::PushMouseMove(10, 0);
    Pass();
    EXPECT_EQ(Mouse::HasMoved(), 1);
    // 10 and not 20: the move pushed while the mouse was inactive was dropped, not kept for later.
    EXPECT_EQ(Mouse::GetCursorX(), 10);
}

TEST_F(MouseTest, FocusLossLosesTheMouseAndTheNextPollReacquiresIt)
{
    platform::PushWindowMessage({platform::WindowMessageKind::FocusLost});
    // Queued in the same pass as the focus loss, so it must not count as a move.
    platform::PushMouseMove(10, 0);
    Pass();
    EXPECT_EQ(Mouse::HasMoved(), 0);
    platform::PushWindowMessage({platform::WindowMessageKind::FocusGained});
    Pass(); // lost: the poll acquires it again (the mouse is still active)
    // Pushed only after the pass that acquires the mouse again, so this one is seen.
    platform::PushMouseMove(10, 0);
    Pass();
    EXPECT_EQ(Mouse::HasMoved(), 1);
}

TEST_F(MouseTest, CursorShapesCallThePlatformOnlyOnAChange)
{
    using S = platform::CursorShape;
    struct Step {
        int id;
        bool calls;
        S shape;
    };
    // A change is judged by the id, not by the shape: 10 after 7 calls the platform again although
    // both give Arrow. 11 is outside the range: it is remembered as the current id without a call,
    // so the 0 after it counts as a change again.
    const Step steps[] = {
        {0, false, S::Arrow}, // the shape already set
        {1, true, S::AppStarting}, {2, true, S::Hand},  {2, false, S::Hand},  {3, true, S::Help},
        {4, true, S::Arrow},       {5, true, S::No},    {6, true, S::UpArrow}, {7, true, S::Arrow},
        {10, true, S::Arrow},      {11, false, S::Arrow}, {0, true, S::Arrow},
    };
    for (const Step& step : steps) {
        const std::size_t before = cursor.shapes.size();
        Mouse::SetCursorShape(step.id);
        EXPECT_EQ(Mouse::GetCursorShape(), step.id);
        // An assertion that stops the test, because the next check reads the last recorded shape
        // and needs one to be there.
        ASSERT_EQ(cursor.shapes.size(), before + (step.calls ? 1 : 0)) << step.id;
        if (step.calls) {
            EXPECT_EQ(cursor.shapes.back(), step.shape) << step.id;
        }
    }
    // Ids 0 to 10 pass through unchanged, and those outside fall back to 0.
    for (int id : {-1, 11, 1000})
        EXPECT_EQ(Mouse::ValidateCursorShape(id), 0) << id;
    for (int id : {0, 5, 10})
        EXPECT_EQ(Mouse::ValidateCursorShape(id), id) << id;
}

TEST_F(MouseTest, CursorVisibilityCallsThePlatformOnlyOnAChange)
{
    ASSERT_EQ(Mouse::IsCursorVisible(), 1);
    Mouse::ShowCursor(1);
    EXPECT_TRUE(cursor.shows.empty());
    Mouse::ShowCursor(0);
    Mouse::ShowCursor(0);
    EXPECT_EQ(Mouse::IsCursorVisible(), 0);
    Mouse::ShowCursor(1);
    // Four calls were made but only two changed anything: one hide and one show.
    EXPECT_EQ(cursor.shows, (std::vector<bool>{false, true}));
}

TEST_F(MouseTest, PointerInAWindowAndLetterboxedInFullScreen)
{
    struct Case {
        const char* what;
        bool fullScreen;
        int width, height; // the frame
        int windowX, windowY;
        // The expected position. In a window the caption height is added to y, and the result is
        // not held to the frame: 599 gives more than 599.
        int x, y;
    };
    // The dummy desktop is 1024 x 768: 1024 x 600 full screen leaves bars
    // of 84 pixels above and below.
    const Case cases[] = {
        {"window", false, 800, 600, 150, 260, 150, 260 + platform::CaptionHeightMetric()},
        {"window corner", false, 800, 600, 799, 599, 799, 599 + platform::CaptionHeightMetric()},
        {"full screen, top of the frame", true, 1024, 600, 512, 84, 512, 0},
        {"full screen, bottom of the frame", true, 1024, 600, 3, 683, 3, 599},
        {"full screen, upper bar", true, 1024, 600, 40, 10, 40, 0},
        {"full screen, lower bar", true, 1024, 600, 1023, 767, 1023, 599},
    };
    for (const Case& c : cases) {
        auto window = platform::Window::Create("mouse test", c.width, c.height);
        ASSERT_TRUE(window);
        auto display = platform::Display::Open(*window, c.width, c.height, c.fullScreen,
                                               c.fullScreen ? platform::PixelFormat::RGB565
                                                            : platform::PixelFormat::XRGB8888);
        ASSERT_TRUE(display);
        // Set to match the way the display was opened, since the bars are taken off only in full
        // screen.
        SetFullScreen(c.fullScreen ? 1 : 0);
        platform::WarpPointer(c.windowX, c.windowY);
        // No pass is run after the warp: the getters take the pointer position when they are
        // called. In full screen the 84 pixel bar is subtracted and the result held inside the
        // frame: 683 - 84 = 599, 10 - 84 gives 0, and 767 - 84 = 683 gives 599.
        EXPECT_EQ(Mouse::GetCursorX(), c.x) << c.what;
        EXPECT_EQ(Mouse::GetCursorY(), c.y) << c.what;
        display.reset();
        // Without a display the last position stays.
        EXPECT_EQ(Mouse::GetCursorX(), c.x) << c.what;
        EXPECT_EQ(Mouse::GetCursorY(), c.y) << c.what;
    }
    SetFullScreen(0);
}

} // namespace
