// The input devices. (Filled in by the input work.)
#pragma once

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"

class DirectInput : public virtual Mouse, public virtual Keyboard, public virtual ScreenSettings {
public:
    DirectInput() = default;
    ~DirectInput() override = default;
};
