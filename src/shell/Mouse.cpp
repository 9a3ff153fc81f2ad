// Mouse state across passes and the cursor.
#include "shell/Mouse.hpp"

#include "shell/Settings.hpp"

#include <algorithm>

namespace {

std::unique_ptr<platform::MouseDevice> device;
int active = 1;
int x = 0;
int y = 0;
int maxX = 0;
int maxY = 0;
int moved = 0;
int wheelMoved = 0;
int wheelDelta = 0;
int leftButton = 0;
int clicked = 0;
int cursorVisible = 1;
int cursorShape = 0;

} // namespace

Mouse::~Mouse()
{
    ReleaseDevice();
}

int Mouse::CreateDevice(platform::Window* /*window*/)
{
    ReleaseDevice();
    maxX = GetWindowAreaWidth() - 1;
    maxY = GetWindowAreaHeight() - 1;
    return AttachDevice(platform::OpenMouse());
}

int Mouse::AttachDevice(std::unique_ptr<platform::MouseDevice> newDevice)
{
    ReleaseDevice();
    if (!newDevice)
        return -1;
    device = std::move(newDevice);
    UpdateAcquire();
    return 0;
}

void Mouse::ReleaseDevice()
{
    if (!device)
        return;
    device->Unacquire();
    device.reset();
}

void Mouse::ResetFrame()
{
    moved = 0;
    wheelMoved = 0;
}

void Mouse::Poll()
{
    if (!device)
        return;
    platform::MouseEvent event;
    for (;;) {
        const platform::DeviceResult result = device->ReadEvent(event);
        if (result == platform::DeviceResult::Lost) {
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
            wheelMoved = 1;
            wheelDelta = event.value;
            break;
        case platform::MouseEvent::Kind::ButtonDown:
            leftButton = 1;
            break;
        case platform::MouseEvent::Kind::ButtonUp:
            leftButton = 0;
            clicked = 1;
            break;
        }
    }
}

void Mouse::MoveCursor(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        moved = 1;
    x = std::min(std::max(x + dx, 0), maxX);
    y = std::min(std::max(y + dy, 0), maxY);
}

int Mouse::IsLeftButtonDown() { return leftButton; }
int Mouse::HasMoved() { return moved; }
int Mouse::HasWheelMoved() { return wheelMoved; }
int Mouse::GetWheelDelta() { return wheelDelta; }
int Mouse::IsClicked() { return clicked; }
void Mouse::ResetClick() { clicked = 0; }

int Mouse::GetCursorX()
{
    platform::FramePoint point;
    if (platform::ReadPointer(GetFullScreen() == 1, point))
        x = point.x;
    return x;
}

int Mouse::GetCursorY()
{
    const bool fullScreen = GetFullScreen() == 1;
    platform::FramePoint point;
    if (platform::ReadPointer(fullScreen, point))
        y = fullScreen ? point.y : point.y + platform::CaptionHeightMetric();
    return y;
}

void Mouse::ShowCursor(int visible)
{
    if (visible == cursorVisible)
        return;
    cursorVisible = visible;
    platform::ShowCursor(visible != 0);
}

int Mouse::IsCursorVisible() { return cursorVisible; }

void Mouse::SetCursorShape(int id)
{
    if (id == cursorShape)
        return;
    cursorShape = id;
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
    default:
        break;
    }
    platform::SetCursorShape(shape);
}

int Mouse::GetCursorShape() { return cursorShape; }

int Mouse::ValidateCursorShape(int id)
{
    return id >= 0 && id <= 10 ? id : 0;
}

void Mouse::SetActive(int flag) { active = flag; }
int Mouse::IsActive() { return active; }

void Mouse::UpdateAcquire()
{
    if (!device)
        return;
    if (active)
        device->Acquire();
    else
        device->Unacquire();
}
