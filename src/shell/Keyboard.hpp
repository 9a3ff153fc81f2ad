// The keyboard: the 256 key bytes of the last poll, indexed by the game's key
// codes, the state of every key across polls (up, held, struck for the one
// poll after its release) and the table of the characters the keys type.
// All state is process-wide; the class is a part of the system object.
#pragma once

#include "platform/Input.hpp"

#include <array>
#include <memory>

namespace platform {
class Window;
}

class Keyboard {
public:
    enum KeyState { kUp = 0, kHeld = 1, kStruck = 2 };

    struct CharEntry {
        int character;
        int key;   // key code, + 255 with Shift, + 4095 for the keypad with Num Lock
        int glyph; // index in a font sheet: the character - 32
    };
    static constexpr int kCharCount = 116;
    static constexpr int kShift = 255;
    static constexpr int kNumLockPad = 4095;

    Keyboard();
    // Releases the keyboard device.
    virtual ~Keyboard();

    // Releases a previous device, opens the keyboard and acquires it (the
    // acquisition may fail; the device is kept). 0, or -1 when no keyboard
    // can be opened.
    static int CreateDevice(platform::Window* window);
    // Makes the device the keyboard (CreateDevice opens the system's).
    static int AttachDevice(std::unique_ptr<platform::KeyboardDevice> device);
    static void ReleaseDevice();
    // The device released, every key byte and state back to up.
    static void ResetKeyboardState();

    // Reads the key bytes, then updates the key states; returns 0.
    static int Poll();
    static void ReadImmediate();
    static void UpdateStates();

    static int IsKeyDown(int key);
    static int IsKeyStroke(int key);
    // The key's state, kUp for codes outside 0 to 255.
    static int GetKeyState(int key);
    // The lowest key code that is struck, or -1.
    static int GetStrokeKey();
    // 1 when a Shift key was down as the key went down (the press that the
    // key's state comes from), else 0.
    static int PressedWithShift(int key);
    static void ClearKey(int key);
    static void ResetKeyState(int key);

    static int IsNumLockOn();
    static int IsCapsLockOn();

    // The character of the first table entry with this key code, else -1.
    static int KeyToChar(int key);
    // For 32 to 147 the glyph index of entry character - 32, else -1.
    static int CharToIndex(int character);
    static const std::array<CharEntry, kCharCount>& GetCharTable();

    // Attempts at re-acquiring a lost keyboard within one poll.
    static constexpr int kReacquireAttempts = 3;
};
