// The event pump: key state, mouse batch, window messages, the devices'
// acquisition rules and the window-to-frame mapping.
#include "app/ProcessReset.hpp"
#include "platform/Input.hpp"

#include "platform/Display.hpp"
#include "platform/Window.hpp"

#include <gtest/gtest.h>

namespace {

using platform::DeviceResult;
using platform::MouseEvent;
using platform::WindowMessage;
using platform::WindowMessageKind;

// The tests act on input state reached through free functions, not through an object of their own.
// ResetProcess therefore runs on both sides of each test, so that one test's keys, messages and
// devices do not carry over into the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // input.
        ASSERT_TRUE(platform::OpenInput());
        ResetProcess();
    }
    void TearDown() override { ResetProcess(); }

    // Each call counts as one read of the keyboard, and a read can use up a short tap, so call it
    // once per simulated pass. If the read fails, the expectation reports it and the array comes
    // back zeroed unless ReadState wrote to it.
    static platform::KeyBytes Keys(platform::KeyboardDevice& keyboard)
    {
        platform::KeyBytes keys{};
        EXPECT_EQ(keyboard.ReadState(keys), DeviceResult::Ok);
        return keys;
    }

    // The loop ends at the first answer other than Ok. Lost therefore looks the same as Empty
    // here, and events held back for the next pass remain for a later call.
    static std::vector<MouseEvent> Drain(platform::MouseDevice& mouse)
    {
        std::vector<MouseEvent> events;
        MouseEvent event;
        while (mouse.ReadEvent(event) == DeviceResult::Ok)
            events.push_back(event);
        return events;
    }
};

TEST_F(InputTest, PushedKeysReachTheStateAtTheNextPump)
{
    auto keyboard = platform::OpenKeyboard();
    ASSERT_TRUE(keyboard);
    ASSERT_EQ(keyboard->Acquire(), DeviceResult::Ok);

    platform::PushKey(0x1E, true);
    platform::PushKey(0xC8, true);
    platform::PushKey(0x9C, true);
    // Pushing only queues the key. The state that ReadState copies changes when PumpEvents works
    // through the queue.
    EXPECT_EQ(Keys(*keyboard)[0x1E], 0) << "nothing before the pump";
    platform::PumpEvents();
    platform::KeyBytes keys = Keys(*keyboard);
    EXPECT_EQ(keys[0x1E], 0x80);
    EXPECT_EQ(keys[0xC8], 0x80);
    EXPECT_EQ(keys[0x9C], 0x80);
    // The codes 0x1C and 0x9C differ only in the top bit, so a state that dropped this bit would
    // report both keys as down.
    EXPECT_EQ(keys[0x1C], 0) << "keypad Enter is not Enter";

    platform::PushKey(0xC8, false);
    platform::PushKey(0x54, true); // no key has this code
    platform::PumpEvents();
    keys = Keys(*keyboard);
    // This key had no event in the second batch: a key stays down across pumps until its own
    // release arrives.
    EXPECT_EQ(keys[0x1E], 0x80);
    EXPECT_EQ(keys[0xC8], 0);
    EXPECT_EQ(keys[0x54], 0);
}

TEST_F(InputTest, DevicesAreLostWithTheFocusAndCannotBeAcquiredWithoutIt)
{
    auto keyboard = platform::OpenKeyboard();
    auto mouse = platform::OpenMouse();
    platform::KeyBytes keys{};
    MouseEvent event;
    // Opening a device does not acquire it, and reading an unacquired one gives the same answer as
    // reading one that was lost.
    EXPECT_EQ(keyboard->ReadState(keys), DeviceResult::Lost) << "not acquired yet";
    EXPECT_EQ(mouse->ReadEvent(event), DeviceResult::Lost);
    ASSERT_EQ(keyboard->Acquire(), DeviceResult::Ok);
    ASSERT_EQ(mouse->Acquire(), DeviceResult::Ok);

    // The move is queued ahead of the focus loss, so it is gathered while the mouse is still
    // acquired, and the loss then discards it within the same pump.
    platform::PushMouseMove(3, 0);
    platform::PushWindowMessage({WindowMessageKind::FocusLost});
    platform::PumpEvents();
    EXPECT_EQ(keyboard->ReadState(keys), DeviceResult::Lost);
    EXPECT_EQ(mouse->ReadEvent(event), DeviceResult::Lost) << "the batch went with the focus";
    EXPECT_EQ(keyboard->Acquire(), DeviceResult::Failed);
    EXPECT_EQ(mouse->Acquire(), DeviceResult::Failed);

    // The queue is worked through in order, so this move is handled before the focus comes back.
    // That is why the mouse reads Empty once it is acquired again.
    platform::PushMouseMove(5, 0); // while unfocused: not gathered
    platform::PushWindowMessage({WindowMessageKind::FocusGained});
    platform::PumpEvents();
    EXPECT_EQ(keyboard->Acquire(), DeviceResult::Ok);
    EXPECT_EQ(mouse->Acquire(), DeviceResult::Ok);
    EXPECT_EQ(keyboard->ReadState(keys), DeviceResult::Ok);
    EXPECT_EQ(mouse->ReadEvent(event), DeviceResult::Empty);

    // The focus is still there at this point, so giving up the device is by itself enough to stop
    // moves from being gathered.
    mouse->Unacquire();
    platform::PushMouseMove(7, 0);
    platform::PumpEvents();
    EXPECT_EQ(mouse->ReadEvent(event), DeviceResult::Lost);
    mouse->Acquire();
    EXPECT_EQ(mouse->ReadEvent(event), DeviceResult::Empty) << "moves while unacquired are not kept";
}

TEST_F(InputTest, MouseBatchKeepsMovesWheelAndLeftButtonInOrder)
{
    auto mouse = platform::OpenMouse();
    ASSERT_EQ(mouse->Acquire(), DeviceResult::Ok);
    // A single move turns into one event per axis, x before y. An axis that did not move gives no
    // event, so the later move (0, 6) adds only a MoveY.
    platform::PushMouseMove(4, -2);
    // Wheel steps are reported in units of 120: 1 becomes 120 and -2 becomes -240.
    platform::PushWheel(1);
    platform::PushLeftButton(true);
    platform::PushMouseMove(0, 6);
    platform::PushLeftButton(false);
    platform::PushWheel(-2);
    platform::PumpEvents();

    struct Expected {
        MouseEvent::Kind kind;
        int value;
    };
    // The release after a press waits for the next drain (the next pass).
    const std::vector<std::vector<Expected>> drains = {
        {{MouseEvent::Kind::MoveX, 4},
         {MouseEvent::Kind::MoveY, -2},
         {MouseEvent::Kind::Wheel, 120},
         {MouseEvent::Kind::ButtonDown, 0},
         {MouseEvent::Kind::MoveY, 6}},
        {{MouseEvent::Kind::ButtonUp, 0}, {MouseEvent::Kind::Wheel, -240}},
        {},
    };
    // Drain stops at the release that is held back, so the wheel event behind it has to wait as
    // well. Letting it pass would change the order. The empty third drain shows that nothing is
    // left over or repeated.
    for (std::size_t d = 0; d < drains.size(); ++d) {
        SCOPED_TRACE("drain " + std::to_string(d));
        const std::vector<MouseEvent> events = Drain(*mouse);
        ASSERT_EQ(events.size(), drains[d].size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, drains[d][i].kind) << i;
            EXPECT_EQ(events[i].value, drains[d][i].value) << i;
        }
    }
}

TEST_F(InputTest, ATapBetweenTwoReadsIsSeenDownOnceThenUp)
{
    auto keyboard = platform::OpenKeyboard();
    auto mouse = platform::OpenMouse();
    ASSERT_EQ(keyboard->Acquire(), DeviceResult::Ok);
    ASSERT_EQ(mouse->Acquire(), DeviceResult::Ok);

    // Pressed and released within one pump, as a quick tap arrives.
    platform::PushKey(0x1E, true);
    // Press and release reach the same pump, so the key is already up when it is first read. The
    // press must be remembered separately, or a reader polling once per pass would miss the tap.
    platform::PushKey(0x1E, false);
    platform::PushLeftButton(true);
    platform::PushLeftButton(false);
    platform::PushLeftButton(true);
    platform::PushLeftButton(false);
    platform::PumpEvents();

    // Read by read (pass by pass): the key down, then up; each click's press
    // in one pass and its release in the next.
    const std::uint8_t keyReads[] = {0x80, 0, 0, 0};
    // The first release waits because its press was delivered in the same drain. The second drain
    // delivers it and the second press, after which the second release has to wait in turn. Two
    // clicks therefore take three drains.
    const std::vector<std::vector<MouseEvent::Kind>> mouseReads = {
        {MouseEvent::Kind::ButtonDown},
        {MouseEvent::Kind::ButtonUp, MouseEvent::Kind::ButtonDown},
        {MouseEvent::Kind::ButtonUp},
        {},
    };
    // Both tables need the same number of passes, because the length of keyReads also bounds the
    // index into mouseReads.
    for (std::size_t pass = 0; pass < std::size(keyReads); ++pass) {
        SCOPED_TRACE("read " + std::to_string(pass));
        EXPECT_EQ(Keys(*keyboard)[0x1E], keyReads[pass]);
        std::vector<MouseEvent::Kind> kinds;
        for (const MouseEvent& event : Drain(*mouse))
            kinds.push_back(event.kind);
        EXPECT_EQ(kinds, mouseReads[pass]);
    }

    // A key held across reads still reads down until its release is pumped;
    // a press lost with the focus is forgotten.
    platform::PushKey(0x1F, true);
    platform::PumpEvents();
    EXPECT_EQ(Keys(*keyboard)[0x1F], 0x80);
    // The second read shows that reading clears only the memory of a tap, not a key that is really
    // held.
    EXPECT_EQ(Keys(*keyboard)[0x1F], 0x80);
    platform::PushKey(0x1F, false);
    platform::PumpEvents();
    EXPECT_EQ(Keys(*keyboard)[0x1F], 0);
    // This tap is gathered but not read before the focus goes. The loss must drop the remembered
    // press too, or the key would read as down after the focus returns.
    platform::PushKey(0x20, true);
    platform::PushKey(0x20, false);
    platform::PushWindowMessage({WindowMessageKind::FocusLost});
    platform::PushWindowMessage({WindowMessageKind::FocusGained});
    platform::PumpEvents();
    // The focus loss also took the device away, so the keyboard has to be acquired again before it
    // can be read, even though the focus is already back.
    ASSERT_EQ(keyboard->Acquire(), DeviceResult::Ok);
    EXPECT_EQ(Keys(*keyboard)[0x20], 0);
}

TEST_F(InputTest, WindowEventsBecomeMessagesTakenOneAtATime)
{
    // Only the moves and the exposures are repeated, so twelve pushed messages become ten. The
    // move that survives carries the later position, 30, 40.
    const WindowMessage pushed[] = {
        {WindowMessageKind::Moved, 10, 20},   {WindowMessageKind::Moved, 30, 40},
        {WindowMessageKind::Resized, 800, 600}, {WindowMessageKind::Minimised},
        {WindowMessageKind::Restored},        {WindowMessageKind::Maximised},
        {WindowMessageKind::FocusLost},       {WindowMessageKind::FocusGained},
        {WindowMessageKind::Exposed},         {WindowMessageKind::Exposed},
        {WindowMessageKind::Close},           {WindowMessageKind::Quit},
    };
    for (const WindowMessage& message : pushed)
        platform::PushWindowMessage(message);
    platform::PumpEvents();

    // Repeated moves and exposures collapse into the latest one.
    const WindowMessage expected[] = {
        {WindowMessageKind::Moved, 30, 40},   {WindowMessageKind::Resized, 800, 600},
        {WindowMessageKind::Minimised},       {WindowMessageKind::Restored},
        {WindowMessageKind::Maximised},       {WindowMessageKind::FocusLost},
        {WindowMessageKind::FocusGained},     {WindowMessageKind::Exposed},
        {WindowMessageKind::Close},           {WindowMessageKind::Quit},
    };
    WindowMessage message;
    for (const WindowMessage& want : expected) {
        ASSERT_TRUE(platform::TakeWindowMessage(message));
        EXPECT_EQ(message.kind, want.kind);
        EXPECT_EQ(message.first, want.first);
        EXPECT_EQ(message.second, want.second);
    }
    // A further message here would mean that a repeat was not merged.
    EXPECT_FALSE(platform::TakeWindowMessage(message));
}

TEST_F(InputTest, WaitingReturnsOnceAnEventIsPending)
{
    platform::PushWindowMessage({WindowMessageKind::Close});
    // No PumpEvents call stands between the wait and the take, so waiting alone must be enough to
    // make the message available.
    EXPECT_TRUE(platform::WaitForEvents(5000));
    WindowMessage message;
    ASSERT_TRUE(platform::TakeWindowMessage(message));
    EXPECT_EQ(message.kind, WindowMessageKind::Close);
}

TEST_F(InputTest, LockKeysAreOnWhenToggledAndNotHeld)
{
    // The first argument is the state of Caps Lock, the second that of Num Lock. Setting them in
    // opposite ways catches a swap.
    platform::SetLockToggles(true, false);
    EXPECT_TRUE(platform::CapsLockOn());
    EXPECT_FALSE(platform::NumLockOn());
    platform::SetLockToggles(false, true);
    EXPECT_FALSE(platform::CapsLockOn());
    EXPECT_TRUE(platform::NumLockOn());
    platform::PushKey(0x45, true);
    platform::PumpEvents();
    // The toggle is still on while its key is down, yet the answer is false. The release brings
    // the answer back without the toggle being set again.
    EXPECT_FALSE(platform::NumLockOn()) << "held down at this moment";
    platform::PushKey(0x45, false);
    platform::PumpEvents();
    EXPECT_TRUE(platform::NumLockOn());
    // Both toggles are switched off again so that later tests start without them.
    platform::SetLockToggles(false, false);
}

// This test does not use the fixture, so it opens the input and resets the process itself, at both
// ends.
TEST(Pointer, ReadsThroughTheOpenDisplayInFrameCoordinates)
{
    ASSERT_TRUE(platform::OpenInput());
    ResetProcess();
    platform::FramePoint point{7, 8};
    EXPECT_FALSE(platform::ReadPointer(false, point)) << "no display";
    // A failed read leaves the caller's point untouched, which the starting values 7 and 8 make
    // visible.
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 8);
    EXPECT_EQ(platform::CaptionHeightMetric(), 0);

    // 800 x 768 on the 1024 x 768 desktop: bars of 112 pixels left and right.
    auto window = platform::Window::Create("pointer test", 640, 480);
    ASSERT_TRUE(window);
    auto display = platform::Display::Open(*window, 800, 768, true, platform::PixelFormat::RGB565);
    ASSERT_TRUE(display);
    struct Case {
        int windowX, windowY;
        bool clamp;
        int x, y;
    };
    // Only x is shifted, since 768 rows fill the height: 162 - 112 = 50. Without clamping, a point
    // in the left bar goes negative, 20 - 112 = -92. With clamping it stops at the nearest frame
    // column, so -92 becomes 0 and 1000 - 112 = 888 becomes 799.
    const Case cases[] = {
        {162, 10, false, 50, 10}, {112, 0, false, 0, 0},    {911, 767, false, 799, 767},
        {20, 300, false, -92, 300}, {20, 300, true, 0, 300}, {1000, 5, true, 799, 5},
    };
    for (const Case& c : cases) {
        platform::WarpPointer(c.windowX, c.windowY);
        ASSERT_TRUE(platform::ReadPointer(c.clamp, point));
        EXPECT_EQ(point.x, c.x) << c.windowX << "," << c.windowY;
        EXPECT_EQ(point.y, c.y) << c.windowX << "," << c.windowY;
    }
    // The pointer is readable only while a display is open, so closing it brings back the failure
    // seen at the start.
    display.reset();
    EXPECT_FALSE(platform::ReadPointer(false, point));
    ResetProcess();
}

} // namespace
