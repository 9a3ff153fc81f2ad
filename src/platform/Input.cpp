// The event pump, the input devices, the pointer and the cursor over SDL.
#include "platform/Input.hpp"

#include "platform/Display.hpp"
#include "platform/ScanCodes.hpp"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

// Turns SDL's event queue into state the game can poll. PumpEvents is the way in: it drains the
// queue and sorts events into key bytes, a mouse batch and a queue of window messages, all held in
// one shared PumpState. Keyboard and mouse devices read that state and must be acquired first;
// losing the focus ends their hold until they are acquired again. OpenInput must succeed before
// devices can be opened or events pumped. The Push functions feed made-up events into the same SDL
// queue, so they take effect at the next pump.
constexpr std::size_t kLeftShift = 0x2A;
constexpr std::size_t kRightShift = 0x36;

// One instance serves all devices. The arrays are indexed by scan code, 0 to 255, and a key byte
// has its high bit (0x80) set while the key is down.
struct PumpState {
    KeyBytes keys{};
    // Keys pressed since the keyboard was last read: the read shows them
    // down even when they were released before it, so no tap is lost.
    std::array<bool, 256> pressedSinceRead{};
    // Whether a Shift key was down at each key's last press.
    std::array<bool, 256> pressedWithShift{};
    std::deque<MouseEvent> mouseBatch;
    bool gatherMouse = false;
    std::deque<WindowMessage> messages;
    bool focused = true;
    // Counts focus losses, so a device can tell that one happened since it
    // was acquired.
    unsigned focusLosses = 0;
};

PumpState& State()
{
    static PumpState state;
    return state;
}

bool InputOpen()
{
    return SDL_WasInit(SDL_INIT_EVENTS) != 0;
}

void QueueMessage(WindowMessageKind kind, int first = 0, int second = 0)
{
    auto& messages = State().messages;
    const bool replaces = kind == WindowMessageKind::Moved || kind == WindowMessageKind::Resized ||
                          kind == WindowMessageKind::Exposed;
    // Only the newest message is compared, so order between kinds is kept: Moved, Moved, Resized,
    // Moved leaves three messages, the first holding the second position. Other kinds are never
    // merged.
    if (replaces && !messages.empty() && messages.back().kind == kind) {
        messages.back() = {kind, first, second};
        return;
    }
    messages.push_back({kind, first, second});
}

void GatherMouse(MouseEvent::Kind kind, int value)
{
    // Mouse events that arrive while no mouse is acquired are dropped, so the batch cannot grow
    // with nobody reading it.
    if (State().gatherMouse)
        State().mouseBatch.push_back({kind, value});
}

void KeyEvent(int code, bool down)
{
    PumpState& state = State();
    const auto key = static_cast<std::size_t>(code);
    // This runs before the key's own byte changes. Key repeats arrive as further downs with the
    // byte already set and are skipped, so pressing Shift while a key repeats does not alter what
    // its first press recorded.
    if (down && !(state.keys[key] & 0x80))
        state.pressedWithShift[key] = ((state.keys[kLeftShift] | state.keys[kRightShift]) & 0x80) != 0;
    state.keys[key] = down ? 0x80 : 0x00;
    if (down)
        state.pressedSinceRead[key] = true;
}

// The key state as a read shows it: held keys and those pressed since the
// last read.
KeyBytes ReadKeys()
{
    PumpState& state = State();
    KeyBytes keys = state.keys;
    for (std::size_t code = 0; code < keys.size(); ++code) {
        // Reading uses up the mark. A key pressed and released between two reads shows 0x80 in the
        // first and 0 in the next; a held key stays down through its own byte.
        if (state.pressedSinceRead[code])
            keys[code] = 0x80;
        state.pressedSinceRead[code] = false;
    }
    return keys;
}

void LoseFocus()
{
    PumpState& state = State();
    // Taps not yet read are forgotten, while the bytes of held keys stay until their key-up events
    // arrive.
    state.pressedSinceRead.fill(false);
    state.focused = false;
    // A count, unlike the focused flag, still shows the loss to a device that reads only after the
    // focus has come back.
    ++state.focusLosses;
    state.gatherMouse = false;
    state.mouseBatch.clear();
}

void HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        QueueMessage(WindowMessageKind::Moved, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        QueueMessage(WindowMessageKind::Resized, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        QueueMessage(WindowMessageKind::Minimised);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        QueueMessage(WindowMessageKind::Maximised);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        QueueMessage(WindowMessageKind::Restored);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        State().focused = true;
        QueueMessage(WindowMessageKind::FocusGained);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        LoseFocus();
        QueueMessage(WindowMessageKind::FocusLost);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        QueueMessage(WindowMessageKind::Exposed);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        QueueMessage(WindowMessageKind::Close);
        break;
    default:
        break;
    }
}

void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Code 0 means the key has no scan code here, and such keys are ignored.
        if (const int code = ScanCodeFromSdl(event.key.keysym.scancode))
            KeyEvent(code, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // One motion event becomes up to two entries, X before Y, and an axis that did not move
        // adds none.
        if (event.motion.xrel != 0)
            GatherMouse(MouseEvent::Kind::MoveX, event.motion.xrel);
        if (event.motion.yrel != 0)
            GatherMouse(MouseEvent::Kind::MoveY, event.motion.yrel);
        break;
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        // A flipped wheel reports its direction reversed, so the sign is turned back before
        // scaling: y = -2 flipped gives 2 notches, a value of 240.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches != 0)
            GatherMouse(MouseEvent::Kind::Wheel, notches * 120);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            GatherMouse(event.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Kind::ButtonDown : MouseEvent::Kind::ButtonUp, 0);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_QUIT:
        QueueMessage(WindowMessageKind::Quit);
        break;
    default:
        break;
    }
}

// Reads the shared key state. Since a read clears the pressed marks for everyone, two keyboards
// read in turn would share the taps between them.
class PumpedKeyboard final : public KeyboardDevice {
public:
    DeviceResult Acquire() override
    {
        if (!State().focused)
            return DeviceResult::Failed;
        acquired_ = true;
        // Remembering the count ties this acquisition to the present focus; ReadState compares it
        // to learn of a loss.
        losses_ = State().focusLosses;
        return DeviceResult::Ok;
    }
    void Unacquire() override { acquired_ = false; }
    DeviceResult ReadState(KeyBytes& keys) override
    {
        if (acquired_ && losses_ != State().focusLosses)
            acquired_ = false;
        // Lost is also the answer before the first Acquire, so a caller can handle both by
        // acquiring again.
        if (!acquired_)
            return DeviceResult::Lost;
        keys = ReadKeys();
        return DeviceResult::Ok;
    }
    bool PressedWithShift(int code) override
    {
        // The range test comes first because the code is used directly as an index.
        return code >= 0 && code <= 255 && State().pressedWithShift[static_cast<std::size_t>(code)];
    }

private:
    bool acquired_ = false;
    unsigned losses_ = 0;
};

// Hands out the shared batch one event at a time. Gathering is a shared switch too: Acquire turns
// it on, and Unacquire or a focus loss turns it off and empties the batch.
class PumpedMouse final : public MouseDevice {
public:
    ~PumpedMouse() override { Unacquire(); }
    DeviceResult Acquire() override
    {
        if (!State().focused)
            return DeviceResult::Failed;
        // Acquiring again while still in possession keeps the waiting events; only a fresh start
        // or a focus loss discards them.
        if (!acquired_ || losses_ != State().focusLosses) {
            State().mouseBatch.clear();
            pressRead_ = false;
        }
        acquired_ = true;
        losses_ = State().focusLosses;
        State().gatherMouse = true;
        return DeviceResult::Ok;
    }
    void Unacquire() override
    {
        // A mouse that holds nothing must leave the shared batch alone, since its destructor also
        // comes through here.
        if (!acquired_)
            return;
        acquired_ = false;
        State().gatherMouse = false;
        State().mouseBatch.clear();
    }
    DeviceResult ReadEvent(MouseEvent& event) override
    {
        if (acquired_ && losses_ != State().focusLosses)
            acquired_ = false;
        if (!acquired_)
            return DeviceResult::Lost;
        auto& batch = State().mouseBatch;
        // A release right after a press read in this poll waits for the
        // next one: the poll ends here, so the press is seen for one pass.
        if (batch.empty() || (pressRead_ && batch.front().kind == MouseEvent::Kind::ButtonUp)) {
            // With Down, MoveX, Up waiting, the reads give Down, MoveX, Empty, Up. Clearing the
            // flag here is what lets the release through on the next call.
            pressRead_ = false;
            return DeviceResult::Empty;
        }
        event = batch.front();
        batch.pop_front();
        if (event.kind == MouseEvent::Kind::ButtonDown)
            pressRead_ = true;
        return DeviceResult::Ok;
    }

private:
    bool acquired_ = false;
    unsigned losses_ = 0;
    bool pressRead_ = false;
};

bool LockOn(SDL_Keymod toggle, int code)
{
    // SDL sets the toggle as soon as the key goes down, but a lock counts as on only once the key
    // is up: during the press that turns Caps Lock on this is false, and it becomes true after the
    // release is pumped.
    return (SDL_GetModState() & toggle) != 0 && (State().keys[static_cast<std::size_t>(code)] & 0x80) == 0;
}

void Push(SDL_Event& event)
{
    if (InputOpen())
        SDL_PushEvent(&event);
}

class SystemCursor final : public CursorBackend {
public:
    void Show(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
    void SetShape(CursorShape shape) override
    {
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        switch (shape) {
        case CursorShape::AppStarting:
            id = SDL_SYSTEM_CURSOR_WAITARROW;
            break;
        case CursorShape::Wait:
            id = SDL_SYSTEM_CURSOR_WAIT;
            break;
        case CursorShape::Hand:
            id = SDL_SYSTEM_CURSOR_HAND;
            break;
        case CursorShape::No:
            id = SDL_SYSTEM_CURSOR_NO;
            break;
        // SDL's system cursors have no match for Help and UpArrow, so both show the arrow set
        // above.
        case CursorShape::Arrow:
        case CursorShape::Help:
        case CursorShape::UpArrow:
            break;
        }
        SDL_Cursor* cursor = SDL_CreateSystemCursor(id);
        if (!cursor)
            return;
        // The new cursor is put in use before the old one is freed, so the cursor on screen is
        // never the one being destroyed. If creation failed above, the old shape simply stays.
        SDL_SetCursor(cursor);
        if (current_)
            SDL_FreeCursor(current_);
        current_ = cursor;
    }

private:
    SDL_Cursor* current_ = nullptr;
};

CursorBackend* installedCursor = nullptr;

CursorBackend& Cursor()
{
    static SystemCursor system;
    // The installed backend is borrowed; null selects SDL's own cursor.
    return installedCursor ? *installedCursor : system;
}

} // namespace

bool OpenInput()
{
    return InputOpen() || SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void PumpEvents()
{
    if (!InputOpen())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

bool WaitForEvents(int timeoutMs)
{
    if (!InputOpen())
        return false;
    // Passing null leaves the event in SDL's queue, so the pump below still handles it.
    const bool arrived = SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
    PumpEvents();
    return arrived;
}

void ClearInput()
{
    if (InputOpen()) {
        // Pumping first brings events still held by the system into SDL's queue, so that the flush
        // removes them too.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Devices keep their acquisition: the focus-loss count and the gathering switch are not reset,
    // so an acquired mouse goes on collecting.
    PumpState& state = State();
    state.keys.fill(0);
    state.pressedSinceRead.fill(false);
    state.pressedWithShift.fill(false);
    state.mouseBatch.clear();
    state.messages.clear();
    state.focused = true;
}

std::unique_ptr<KeyboardDevice> OpenKeyboard()
{
    if (!InputOpen())
        return nullptr;
    return std::make_unique<PumpedKeyboard>();
}

std::unique_ptr<MouseDevice> OpenMouse()
{
    if (!InputOpen())
        return nullptr;
    return std::make_unique<PumpedMouse>();
}

bool CapsLockOn()
{
    return LockOn(KMOD_CAPS, 0x3A);
}

bool NumLockOn()
{
    return LockOn(KMOD_NUM, 0x45);
}

bool TakeWindowMessage(WindowMessage& message)
{
    auto& messages = State().messages;
    if (messages.empty())
        return false;
    message = messages.front();
    messages.pop_front();
    return true;
}

bool ReadPointer(bool clampToFrame, FramePoint& point)
{
    const Display* display = CurrentDisplay();
    if (!display || !InputOpen())
        return false;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    WindowToFrame(x, y);
    if (clampToFrame) {
        // Over a letterbox bar the frame position lies outside the picture: at width 640, -12
        // becomes 0 and 700 becomes 639. Display::Open refuses sizes below 1, so the upper bound
        // is never under the lower.
        x = std::clamp(x, 0, display->Width() - 1);
        y = std::clamp(y, 0, display->Height() - 1);
    }
    point = {x, y};
    return true;
}

int CaptionHeightMetric()
{
    return 0;
}

void ShowCursor(bool visible)
{
    Cursor().Show(visible);
}

void SetCursorShape(CursorShape shape)
{
    Cursor().SetShape(shape);
}

void SetCursorBackend(CursorBackend* backend)
{
    installedCursor = backend;
}

void PushKey(int code, bool down)
{
    // A code without an SDL counterpart is dropped, and nothing is queued.
    const int scancode = SdlFromScanCode(code);
    if (scancode == 0)
        return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    Push(event);
}

void PushMouseMove(int dx, int dy)
{
    // Only the relative movement is filled in. Pushed events do not change SDL's own device state,
    // so ReadPointer still reports the old position; WarpPointer is the call that moves the
    // pointer.
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
}

void PushWheel(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void PushLeftButton(bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    Push(event);
}

void PushWindowMessage(const WindowMessage& message)
{
    SDL_Event event{};
    // Quit is an SDL event type of its own, not a window event, so it is sent before the window
    // fields are filled.
    if (message.kind == WindowMessageKind::Quit) {
        event.type = SDL_QUIT;
        Push(event);
        return;
    }
    event.type = SDL_WINDOWEVENT;
    event.window.data1 = message.first;
    event.window.data2 = message.second;
    // This mirrors HandleWindowEvent, and a new kind needs an entry in both. A pushed FocusLost
    // therefore has its full effect when pumped, including the loss of acquired devices.
    switch (message.kind) {
    case WindowMessageKind::Moved:
        event.window.event = SDL_WINDOWEVENT_MOVED;
        break;
    case WindowMessageKind::Resized:
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        break;
    case WindowMessageKind::Minimised:
        event.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case WindowMessageKind::Maximised:
        event.window.event = SDL_WINDOWEVENT_MAXIMIZED;
        break;
    case WindowMessageKind::Restored:
        event.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    case WindowMessageKind::FocusGained:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case WindowMessageKind::FocusLost:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case WindowMessageKind::Exposed:
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        break;
    case WindowMessageKind::Close:
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    case WindowMessageKind::Quit:
        break;
    }
    Push(event);
}

void WarpPointer(int windowX, int windowY)
{
    // The position is in window coordinates, not frame coordinates; in full screen the two differ
    // by the scale and the bars.
    if (const Display* display = CurrentDisplay(); display && InputOpen())
        SDL_WarpMouseInWindow(display->GetWindow().Native(), windowX, windowY);
}

void SetLockToggles(bool capsLock, bool numLock)
{
    // Only the two lock bits are replaced; Shift, Ctrl and the other modifiers keep their state.
    // Pushed key events do not alter these bits, so a simulated lock has to be set here.
    int mods = SDL_GetModState() & ~(KMOD_CAPS | KMOD_NUM);
    if (capsLock)
        mods |= KMOD_CAPS;
    if (numLock)
        mods |= KMOD_NUM;
    SDL_SetModState(static_cast<SDL_Keymod>(mods));
}

} // namespace platform
