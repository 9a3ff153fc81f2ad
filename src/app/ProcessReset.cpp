// The process reset.
#include "app/ProcessReset.hpp"

#include "app/MainLoop.hpp"
#include "app/Startup.hpp"
#include "game/GameReset.hpp"
#include "platform/Input.hpp"
#include "screens/ScreensReset.hpp"
#include "shell/ShellReset.hpp"
#include "toolkit/ToolkitReset.hpp"

void ResetProcess()
{
    // Shutdown and the main window, then the start-up and loop state.
    ResetStartupState();
    ResetLoopState();
    ResetScreens();
    ResetGame();
    ResetToolkit();
    ResetShell();
    // Input that arrived but was never read.
    platform::ClearInput();
}
