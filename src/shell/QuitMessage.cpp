// The posted quit request.
#include "shell/QuitMessage.hpp"

namespace {
bool posted = false;
int code = 0;
} // namespace

void PostQuitMessage(int exitCode)
{
    posted = true;
    code = exitCode;
}

bool TakeQuitMessage(int& exitCode)
{
    if (!posted)
        return false;
    posted = false;
    exitCode = code;
    return true;
}

void ClearQuitMessage()
{
    posted = false;
}
