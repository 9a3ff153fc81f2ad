// Opening and closing the input system.
#include "shell/DirectInput.hpp"

#include "platform/Input.hpp"

namespace {
// Whether the input system is open.
struct InputSystem {
    int open = 0;
};
InputSystem input;
}

DirectInput::~DirectInput()
{
    // The Mouse base releases again in its own destructor; that second call finds no device and
    // returns.
    Mouse::ReleaseDevice();
    input.open = 0;
}

int DirectInput::Init(platform::Window* window)
{
    if (!platform::OpenInput())
        return -1;
    input.open = 1;
    // The mouse comes first and its failure ends the opening, so the keyboard is only tried once
    // the mouse is there.
    if (const int result = Mouse::CreateDevice(window); result != 0)
        return result;
    return Keyboard::CreateDevice(window);
}

void DirectInput::ResetInputState()
{
    Mouse::ResetMouseState();
    Keyboard::ResetKeyboardState();
    input = InputSystem{};
}

int DirectInput::GetDirectInput()
{
    return input.open;
}
