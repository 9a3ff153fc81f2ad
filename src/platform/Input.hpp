// Keyboard, mouse and window events, the pointer and the cursor.
//
// Offers:
// - PumpEvents, run once at the start of every pass: takes every pending
//   event from SDL's queue; key presses and releases go into a 256-byte state
//   indexed by the game's key codes (ScanCodes.hpp, 0x80 = down), mouse moves,
//   wheel turns and left-button presses and releases into the pass's mouse
//   batch, window events and the quit request into a queue of plain window
//   messages, taken one at a time; a key or the left button pressed and
//   released before the program read it still reads as down once, then up;
// - keyboard and mouse devices over that state that behave as foreground
//   devices: they must be acquired, cannot be while the window has lost the
//   focus, and are lost when it loses the focus;
// - the Caps Lock and Num Lock toggles;
// - the pointer position in frame coordinates;
// - the system cursor's visibility and shape, through a slot that tests fill
//   with a recording cursor;
// - functions that put events into SDL's queue as a real device does, so that
//   tests and tools can type, move, click and close the window.
// Does not offer: text input, key repeat, buttons other than the left one,
// more than one game window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Starts SDL's event system (once); false when it cannot start.
bool OpenInput();

// Takes every pending event from SDL's queue (nothing before OpenInput).
void PumpEvents();

// Blocks until an event is pending or the time is up, then pumps; true when
// an event arrived.
bool WaitForEvents(int timeoutMs);

// Forgets the key state, the mouse batch, the window messages and every
// event still in SDL's queue; the window counts as focused again.
void ClearInput();

enum class DeviceResult { Ok, Empty, Lost, Failed };

using KeyBytes = std::array<std::uint8_t, 256>;

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;
    // Failed while the window does not have the focus.
    virtual DeviceResult Acquire() = 0;
    virtual void Unacquire() = 0;
    // The key bytes as of the last pump; Lost (and keys untouched) while the
    // device is not acquired.
    virtual DeviceResult ReadState(KeyBytes& keys) = 0;
    // Whether a Shift key was down when the key last went down, in the order
    // the keys went down and up (also between two reads).
    virtual bool PressedWithShift(int code) = 0;
};

struct MouseEvent {
    enum class Kind { MoveX, MoveY, Wheel, ButtonDown, ButtonUp };
    Kind kind = Kind::MoveX;
    // Moves: pixels. Wheel: 120 per notch, positive turned away from the
    // user, negative towards. Buttons: 0.
    int value = 0;
};

class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    // Failed while the window does not have the focus. Events are gathered
    // only while the device is acquired.
    virtual DeviceResult Acquire() = 0;
    virtual void Unacquire() = 0;
    // Takes the oldest event of the batch: Ok, Empty when none is left, Lost
    // while the device is not acquired.
    virtual DeviceResult ReadEvent(MouseEvent& event) = 0;
};

// Devices over the pumped state; null before OpenInput. One mouse device at
// a time gathers the batch.
std::unique_ptr<KeyboardDevice> OpenKeyboard();
std::unique_ptr<MouseDevice> OpenMouse();

// True when the lock key is toggled on and not held down at this moment.
bool CapsLockOn();
bool NumLockOn();

enum class WindowMessageKind { Moved, Resized, Minimised, Maximised, Restored, FocusGained, FocusLost, Exposed, Close, Quit };

struct WindowMessage {
    WindowMessageKind kind = WindowMessageKind::Exposed;
    int first = 0;  // Moved: x, Resized: width
    int second = 0; // Moved: y, Resized: height
};

// The oldest window message; false when none is waiting. A move, resize or
// exposure that repeats the last queued message's kind replaces it.
bool TakeWindowMessage(WindowMessage& message);

struct FramePoint {
    int x = 0;
    int y = 0;
};

// The pointer in the coordinates of the open display's frame (through
// WindowToFrame of Display.hpp), clamped to the frame when asked; false while
// no display is open.
bool ReadPointer(bool clampToFrame, FramePoint& point);

// The height of a window caption above the client area: the client area
// shows the whole frame, so nothing lies between them.
int CaptionHeightMetric();

enum class CursorShape { Arrow, AppStarting, Hand, Help, No, UpArrow, Wait };

class CursorBackend {
public:
    virtual ~CursorBackend() = default;
    virtual void Show(bool visible) = 0;
    virtual void SetShape(CursorShape shape) = 0;
};

// Keeps every call it receives, in order.
class RecordingCursor final : public CursorBackend {
public:
    void Show(bool visible) override { shows.push_back(visible); }
    void SetShape(CursorShape shape) override { shapes.push_back(shape); }
    std::vector<bool> shows;
    std::vector<CursorShape> shapes;
};

// The system cursor (shapes SDL lacks show the arrow), or the installed one.
void ShowCursor(bool visible);
void SetCursorShape(CursorShape shape);
// Installs a cursor back end (not owned); null restores the system cursor.
void SetCursorBackend(CursorBackend* backend);

// Events put into SDL's queue, seen by the next pump. Keys by the game's
// code (codes without a key are ignored); wheel in notches, positive away
// from the user.
void PushKey(int code, bool down);
void PushMouseMove(int dx, int dy);
void PushWheel(int notches);
void PushLeftButton(bool down);
void PushWindowMessage(const WindowMessage& message);
// Moves the system pointer to a point of the open display's window (client
// coordinates), as the user does.
void WarpPointer(int windowX, int windowY);
void SetLockToggles(bool capsLock, bool numLock);

} // namespace platform
