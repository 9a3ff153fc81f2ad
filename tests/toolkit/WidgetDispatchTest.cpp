// Widgets driven by the per-pass dispatch with an injected pointer: resting
// on an arrow button scrolls its container, a picture button hovered and
// left, and the hint boxes of the widgets.
#include "WidgetFixture.hpp"

#include "FrameFixtures.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Hint.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/ProgressBar.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace widgettest;
using frametest::TestBox;

// In a window, whose client coordinates are the frame's.
class WidgetDispatchTest : public ::testing::Test, public WidgetFixture {
protected:
    void SetUp() override
    {
        OpenWidgets(Mode::Window32);
        SetFullScreen(0);
        ASSERT_TRUE(platform::OpenInput());
        // What opening the display queued is no input.
        platform::ClearInput();
        SetWindowArea({0, 0, 64, 48});
        Mouse::SetActive(1);
        ASSERT_EQ(Mouse::CreateDevice(nullptr), 0);
        ASSERT_EQ(Keyboard::CreateDevice(nullptr), 0);
        Mouse::MoveCursor(-10000, -10000);
        platform::SetCursorBackend(&cursor);
        Mouse::ShowCursor(1);
        Keyboard::Poll();
        platform::SetClock(&clock);
        desktop = std::make_unique<Container>(
            ObjectInfo("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container"), nullptr, 0, 0,
            0, 64, 48);
    }
    void TearDown() override
    {
        Frame::RemoveCurrentHint(nullptr);
        Frame::DeleteAllTimers();
        desktop.reset();
        platform::SetClock(nullptr);
        platform::SetCursorBackend(nullptr);
        CloseWidgets();
    }
    static void MoveTo(int x, int y)
    {
        platform::WarpPointer(x, y);
        platform::PushMouseMove(x - Mouse::GetCursorX(), y - Mouse::GetCursorY());
    }
    // One pass of the main loop: input and timers, then the drawing step's
    // rebuild.
    void Pass()
    {
        platform::PumpEvents();
        clock.Advance(13);
        desktop->HandlerEvents();
        Container::RecalculateAll();
    }

    platform::RecordingCursor cursor;
    platform::VirtualClock clock;
    std::unique_ptr<Container> desktop;
};

TEST_F(WidgetDispatchTest, ThePointerRestingOnAnArrowScrollsItsContainer)
{
    auto panel = std::make_unique<Container>(ObjectInfo("\\test::panel", "\\Container*", "\\test", "Container"),
                                             desktop.get(), 0, 0, 1, 40, 30);
    panel->SetScrollMode(1);
    std::vector<std::unique_ptr<TestBox>> columns;
    for (int i = 0; i < 14; ++i)
        columns.push_back(std::make_unique<TestBox>("column", panel.get(), i * 10, 0, 1, 10, 30, i % 2 ? kGreen : kRed));
    Container::RecalculateAll();
    ScrollButtons* scroll = panel->GetScrollButtons();
    ASSERT_NE(scroll->GetButton(1), nullptr);

    // Into the right arrow's strip and resting there.
    MoveTo(35, 15);
    struct Step {
        int offset;
        int cursor;
        bool rightShown;
    };
    // The hand comes on entry; the left arrow, made on the second pass,
    // sets the arrow cursor as every new arrow button does.
    const Step steps[] = {{16, 2, true},  {32, 0, true},  {48, 0, true},   {64, 0, true},  {80, 0, true},
                          {96, 0, true},  {100, 0, true}, {100, 0, false}, {100, 0, false}, {100, 0, false}};
    int pass = 0;
    for (const Step& s : steps) {
        Pass();
        EXPECT_EQ(panel->GetScrollX(), s.offset) << "pass " << pass;
        EXPECT_EQ(Mouse::GetCursorShape(), s.cursor) << "pass " << pass;
        EXPECT_EQ(scroll->GetButton(1)->IsShown() == 1, s.rightShown) << "pass " << pass;
        ++pass;
    }
    // The pointer now rests on the content; the released arrow went back
    // one z-order.
    EXPECT_EQ(Frame::GetHoverFrame(), panel.get());
    EXPECT_EQ(scroll->GetButton(1)->GetZOrder(), 1 + 100000 - 1);
    EXPECT_EQ(panel->GetSprite()->GetPixel(35, 15), kGreen);
}

TEST_F(WidgetDispatchTest, APictureButtonHoveredAndLeft)
{
    const std::string idle = WritePicture("idle.bmp", 20, 10, kGreen);
    const std::string lit = WritePicture("lit.bmp", 20, 10, kBlue);
    Picture button(ObjectInfo("\\test::button", "\\Picture*", "\\test", "Picture"), desktop.get(), 10, 10, 5, idle);
    button.SetActiveFile(lit);
    button.SetInactiveFile(idle);
    int clicks = 0;
    button.SetEvent(kEventMouseClick, EventInfo(Count, &clicks));
    Container::RecalculateAll();
    TakeFocusPlays();

    struct Step {
        int x, y;
        COLORREF shown;
        int cursor, plays;
    };
    const Step steps[] = {
        {15, 15, kBlue, 2, 1},  // entered: active, hand, the sound once
        {16, 15, kBlue, 2, 0},  // moved inside
        {16, 15, kBlue, 2, 0},  // resting
        {50, 40, kGreen, 0, 0}, // left
        {20, 12, kBlue, 2, 1},  // back again
    };
    int step = 0;
    for (const Step& s : steps) {
        MoveTo(s.x, s.y);
        Pass();
        EXPECT_EQ(desktop->GetSprite()->GetPixel(12, 12), s.shown) << "step " << step;
        EXPECT_EQ(Mouse::GetCursorShape(), s.cursor) << "step " << step;
        EXPECT_EQ(TakeFocusPlays(), s.plays) << "step " << step;
        ++step;
    }
}

TEST_F(WidgetDispatchTest, HintsShowAfterThePointerRestsAndGoWithTheirWidget)
{
    const std::string file = WritePicture("logo.bmp", 20, 10, kGreen);
    auto picture = std::make_unique<Picture>(ObjectInfo("\\test::logo", "\\Picture*", "\\test", "Picture"),
                                             desktop.get(), 0, 0, 5, file);
    auto bar = std::make_unique<ProgressBar>(ObjectInfo("\\test::bar", "\\ProgressBar*", "\\test", "ProgressBar"),
                                             desktop.get(), 0, 20, 5, 40, 10);
    bar->SetValue(40);
    struct Case {
        Frame* widget;
        int x, y;
        const char* text;
    };
    picture->SetHint("a logo");
    const Case cases[] = {{picture.get(), 5, 5, "a logo"}, {bar.get(), 5, 25, "40%"}};
    for (const Case& c : cases) {
        c.widget->SetHintShow(1);
        MoveTo(c.x, c.y);
        int passes = 0;
        while (Frame::GetCurrentHintOwner() != c.widget && passes < 60) {
            Pass();
            ++passes;
        }
        // 500 ms counted in fixed steps of 20 ms.
        EXPECT_GE(passes, 25) << c.text;
        ASSERT_LT(passes, 60) << c.text;
        const auto* hint = static_cast<const Hint*>(Frame::GetCurrentHint());
        EXPECT_EQ(hint->GetText(), c.text);
        EXPECT_EQ(hint->GetZOrder(), 999999);
        EXPECT_EQ(hint->GetInfo().Name(), c.widget == picture.get() ? "\\\\Picture::hint" : "\\\\ProgressBar::hint");
        // Leaving takes it away.
        MoveTo(60, 45);
        Pass();
        EXPECT_EQ(Frame::GetCurrentHint(), nullptr) << c.text;
    }

    // A picture deleted while its hint shows takes the hint along; the hint
    // of another frame stays.
    MoveTo(5, 5);
    for (int i = 0; i < 40 && Frame::GetCurrentHintOwner() != picture.get(); ++i)
        Pass();
    ASSERT_EQ(Frame::GetCurrentHintOwner(), picture.get());
    picture.reset();
    EXPECT_EQ(Frame::GetCurrentHint(), nullptr);
    auto other = std::make_unique<Picture>(ObjectInfo("\\test::other", "\\Picture*", "\\test", "Picture"),
                                           desktop.get(), 0, 0, 5, file);
    Frame::SetCurrentHint(new Object(ObjectInfo("\\test::hint", "\\Hint*", "\\test", "Hint")), bar.get());
    other.reset();
    EXPECT_EQ(Frame::GetCurrentHintOwner(), bar.get());
}

} // namespace
