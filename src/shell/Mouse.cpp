// Mouse state across passes and the cursor.
#include "shell/Mouse.hpp"

#include "shell/Settings.hpp"

#include <algorithm>

namespace {

// The mouse device and what the polls and the cursor calls left.
struct MouseState {
    std::unique_ptr<platform::MouseDevice> device;
    int active = 1;
    int x = 0;
    int y = 0;
    // Both limits are 0 until CreateDevice sets them, and MoveCursor keeps the position at 0 until
    // then.
    int maxX = 0;
    int maxY = 0;
    int moved = 0;
    int wheelMoved = 0;
    // The value of the last wheel event. ResetFrame leaves it alone, so it is news only while
    // wheelMoved is 1.
    int wheelDelta = 0;
    int leftButton = 0;
    // Set when the button is released and kept across passes until ResetClick or ResetMouseState;
    // ResetFrame does not touch it.
    int clicked = 0;
    int cursorVisible = 1;
    int cursorShape = 0;
};
// Never destroyed: the device stays as it is at the end of the process.
MouseState& mouse = *new MouseState();

} // namespace

Mouse::~Mouse()
{
    ReleaseDevice();
}

int Mouse::CreateDevice(platform::Window* /*window*/)
{
    ReleaseDevice();
    // The last position inside the area: a width of 800 gives 799.
    mouse.maxX = GetWindowAreaWidth() - 1;
    mouse.maxY = GetWindowAreaHeight() - 1;
    return AttachDevice(platform::OpenMouse());
}

int Mouse::AttachDevice(std::unique_ptr<platform::MouseDevice> newDevice)
{
    ReleaseDevice();
    if (!newDevice)
        return -1;
    mouse.device = std::move(newDevice);
    // Acquires the device only if active is set; otherwise it is attached but left unacquired.
    UpdateAcquire();
    return 0;
}

void Mouse::ReleaseDevice()
{
    if (!mouse.device)
        return;
    mouse.device->Unacquire();
    mouse.device.reset();
}

void Mouse::ResetMouseState()
{
    // The cursor calls must come before the state is replaced. They compare with the old values
    // and pass on a difference; after the assignment they would find the defaults already there
    // and leave the real cursor hidden or changed.
    ShowCursor(1);
    SetCursorShape(0);
    ReleaseDevice();
    mouse = MouseState{};
}

// This belongs before the Poll of a pass; run after it, it would wipe out what that poll found.
void Mouse::ResetFrame()
{
    mouse.moved = 0;
    mouse.wheelMoved = 0;
}

void Mouse::Poll()
{
    if (!mouse.device)
        return;
    platform::MouseEvent event;
    // Reads events until the device has no more, so one call may merge several. Moves add up, the
    // last wheel value wins, and a press and release in one call leave leftButton 0 and clicked 1.
    for (;;) {
        const platform::DeviceResult result = mouse.device->ReadEvent(event);
        if (result == platform::DeviceResult::Lost) {
            // One attempt to get the device back, then out; further events wait for the next poll,
            // so a device that stays lost cannot hold up the loop.
            UpdateAcquire();
            return;
        }
        if (result != platform::DeviceResult::Ok)
            return;
        switch (event.kind) {
        case platform::MouseEvent::Kind::MoveX:
            MoveCursor(event.value, 0);
            break;
        case platform::MouseEvent::Kind::MoveY:
            MoveCursor(0, event.value);
            break;
        case platform::MouseEvent::Kind::Wheel:
            mouse.wheelMoved = 1;
            mouse.wheelDelta = event.value;
            break;
        case platform::MouseEvent::Kind::ButtonDown:
            mouse.leftButton = 1;
            break;
        case platform::MouseEvent::Kind::ButtonUp:
            mouse.leftButton = 0;
            mouse.clicked = 1;
            break;
        }
    }
}

void Mouse::MoveCursor(int dx, int dy)
{
    // Set by the requested move, not by the result: at x 0 a dx of -5 leaves x at 0 but still
    // counts as moved.
    if (dx != 0 || dy != 0)
        mouse.moved = 1;
    // Kept within 0 and the limit: with maxX 799, 795 + 10 becomes 799.
    mouse.x = std::min(std::max(mouse.x + dx, 0), mouse.maxX);
    mouse.y = std::min(std::max(mouse.y + dy, 0), mouse.maxY);
}

int Mouse::IsLeftButtonDown() { return mouse.leftButton; }
int Mouse::HasMoved() { return mouse.moved; }
int Mouse::HasWheelMoved() { return mouse.wheelMoved; }
int Mouse::GetWheelDelta() { return mouse.wheelDelta; }
int Mouse::IsClicked() { return mouse.clicked; }
void Mouse::ResetClick() { mouse.clicked = 0; }

int Mouse::GetCursorX()
{
    platform::FramePoint point;
    // A successful read overwrites the position summed from events, and the next MoveCursor goes
    // on from there. When the read fails, the summed position is returned.
    if (platform::ReadPointer(GetFullScreen() == 1, point))
        mouse.x = point.x;
    return mouse.x;
}

int Mouse::GetCursorY()
{
    const bool fullScreen = GetFullScreen() == 1;
    platform::FramePoint point;
    // In a window the caption height is added to the pointer's y; in full screen y is taken as
    // read.
    if (platform::ReadPointer(fullScreen, point))
        mouse.y = fullScreen ? point.y : point.y + platform::CaptionHeightMetric();
    return mouse.y;
}

void Mouse::ShowCursor(int visible)
{
    // The platform hears only of changes, so repeated equal calls pass on just one.
    if (visible == mouse.cursorVisible)
        return;
    mouse.cursorVisible = visible;
    platform::ShowCursor(visible != 0);
}

int Mouse::IsCursorVisible() { return mouse.cursorVisible; }

void Mouse::SetCursorShape(int id)
{
    if (id == mouse.cursorShape)
        return;
    // An id outside 0 to 10 is remembered but leaves the shown cursor as it is;
    // ValidateCursorShape can turn such an id into 0 first.
    mouse.cursorShape = id;
    if (id < 0 || id > 10)
        return;
    platform::CursorShape shape = platform::CursorShape::Arrow;
    switch (id) {
    case 1:
        shape = platform::CursorShape::AppStarting;
        break;
    case 2:
        shape = platform::CursorShape::Hand;
        break;
    case 3:
        shape = platform::CursorShape::Help;
        break;
    case 5:
        shape = platform::CursorShape::No;
        break;
    case 6:
        shape = platform::CursorShape::UpArrow;
        break;
    // The ids 0, 4 and 7 to 10 have no case of their own and show the arrow.
    default:
        break;
    }
    platform::SetCursorShape(shape);
}

int Mouse::GetCursorShape() { return mouse.cursorShape; }

int Mouse::ValidateCursorShape(int id)
{
    return id >= 0 && id <= 10 ? id : 0;
}

// Only stores the flag; the device follows at the next UpdateAcquire.
void Mouse::SetActive(int flag) { mouse.active = flag; }
int Mouse::IsActive() { return mouse.active; }

// Brings the device in line with the active flag. Poll calls this on a lost device, so while the
// flag is 0 a loss leads to Unacquire and not to taking the mouse back.
void Mouse::UpdateAcquire()
{
    if (!mouse.device)
        return;
    if (mouse.active)
        mouse.device->Acquire();
    else
        mouse.device->Unacquire();
}
