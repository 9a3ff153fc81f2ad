// The mouse: moves, wheel and left button gathered once per pass, the
// pointer position in frame coordinates, and the cursor's visibility and
// shape. All state is process-wide; the class is a part of the system object.
#pragma once

#include "platform/Input.hpp"

#include <memory>

namespace platform {
class Window;
}

class Mouse {
public:
    Mouse() = default;
    // Releases the mouse device.
    virtual ~Mouse();

    // Takes the bounds from the window area, opens the mouse and acquires it
    // when active. 0, or -1 when no mouse can be opened.
    static int CreateDevice(platform::Window* window);
    // Makes the device the mouse (CreateDevice opens the system's).
    static int AttachDevice(std::unique_ptr<platform::MouseDevice> device);
    static void ReleaseDevice();
    // The device released and every value as at the start of a process; the
    // platform's cursor is shown as the arrow again, as the values say.
    static void ResetMouseState();

    // Once per pass, before Poll: clears the moved and wheel-moved flags.
    static void ResetFrame();
    // Takes the events of the pass.
    static void Poll();
    static void MoveCursor(int dx, int dy);

    static int IsLeftButtonDown();
    static int HasMoved();
    static int HasWheelMoved();
    static int GetWheelDelta();
    static int IsClicked();
    static void ResetClick();

    // The pointer in frame coordinates (in a window, y includes the caption
    // height); the last position when the pointer cannot be read.
    static int GetCursorX();
    static int GetCursorY();

    static void ShowCursor(int visible);
    static int IsCursorVisible();
    // Ids 0 to 10 set the system cursor; larger ids are only stored.
    static void SetCursorShape(int id);
    static int GetCursorShape();
    // The id for 0 to 10, else 0.
    static int ValidateCursorShape(int id);

    static void SetActive(int active);
    static int IsActive();
    // Acquires the device when active, else unacquires it.
    static void UpdateAcquire();
};
