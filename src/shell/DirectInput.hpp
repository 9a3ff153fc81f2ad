// The input system: opens the keyboard and the mouse for the main window.
// A part of the system object; deleting it releases the mouse device and
// the input system (the keyboard part releases its own device).
#pragma once

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"

class DirectInput : public virtual Mouse, public virtual Keyboard, public virtual ScreenSettings {
public:
    DirectInput() = default;
    ~DirectInput() override;

    // Opens the input system, then the mouse and the keyboard; 0, or the
    // first failure (-1).
    static int Init(platform::Window* window);
    // 1 while the input system is open, else 0.
    static int GetDirectInput();
    // The input system, the mouse and the keyboard as at the start of a
    // process.
    static void ResetInputState();
};
