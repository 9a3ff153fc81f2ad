// Bringing the program up and taking it down again: every process-wide
// object of the shell, the main window, the display, input and sound, the
// desktop and the screens. A re-initialisation is Shutdown followed by a new
// InitInstance inside the running program; the window survives it.
#pragma once

#include <string>

class Container;

// The caption of every start-up box.
inline constexpr const char* kStartupCaption = "Quorvan Tessaline ver. 0.2.5";
// The window title.
inline constexpr const char* kWindowTitle = "Quorvan Tessaline";

// Creates everything; 1 on success, 0 on failure (everything created so far
// is released again, except when the main window could not be made).
int InitInstance();
// Creates the screen handle and the screens, and shows the first screen
// while the display-changed flag is set; 0 (after Shutdown) on failure.
int CreateFrames();
// Deletes the screens and the screen handle.
void DestroyFrames();
// Deletes everything InitInstance created; safe to call again.
void Shutdown();
// Closes the main window at the end of the program.
void DestroyMainWindow();

// Start-up state kept between passes.
int IsFirstStart();
void ClearFirstStart();
int IsFirstPlacement();
int IsInitialising();
std::string GetSavedScreen();
void SetSavedScreen(std::string name);

// The desktop container, null while it does not exist.
Container* GetDesktop();
// The error reporter, null while it does not exist.
class ErrorReport;
ErrorReport* GetErrorReport();

// Steps of the start that a test can make fail, as if the device or the
// object could not be made.
enum class StartupStep { None, SystemCheck, Display, Input, Media, Desktop, FpsContainer, FpsLabel };
void FailStartupStepForTesting(StartupStep step);

// Takes down what an earlier run in this process made (Shutdown, the main
// window) and forgets its start-up state (ResetProcess does this first).
void ResetStartupState();
