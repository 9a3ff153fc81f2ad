// Opening and closing the input system.
#include "shell/DirectInput.hpp"

#include "platform/Input.hpp"

namespace {
int open = 0;
}

DirectInput::~DirectInput()
{
    Mouse::ReleaseDevice();
    open = 0;
}

int DirectInput::Init(platform::Window* window)
{
    if (!platform::OpenInput())
        return -1;
    open = 1;
    if (const int result = Mouse::CreateDevice(window); result != 0)
        return result;
    return Keyboard::CreateDevice(window);
}

int DirectInput::GetDirectInput()
{
    return open;
}
