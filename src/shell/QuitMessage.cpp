// The posted quit request.
#include "shell/QuitMessage.hpp"

namespace {
// A quit posted and not taken yet, with its exit code.
struct QuitRequest {
    bool posted = false;
    int code = 0;
};
QuitRequest quit;
} // namespace

void PostQuitMessage(int exitCode)
{
    quit.posted = true;
    quit.code = exitCode;
}

bool TakeQuitMessage(int& exitCode)
{
    if (!quit.posted)
        return false;
    quit.posted = false;
    exitCode = quit.code;
    return true;
}

void ClearQuitMessage()
{
    quit = QuitRequest{};
}
