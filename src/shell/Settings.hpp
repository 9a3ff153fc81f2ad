// The game's settings and the shell's application state: one process-wide
// value behind each getter and setter pair. Nothing here touches a file; the
// settings sections of Object read and write the settings file.
#pragma once

#include <string>

namespace platform {
class Window;
}

struct AreaRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Every setting and every piece of application state back to its initial
// value, as at the start of a process.
void ResetSettings();

// The main window, null until it exists.
platform::Window* GetWindowHandle();
void SetWindowHandle(platform::Window* window);

int GetScreenWidth();
void SetScreenWidth(int width);
int GetScreenHeight();
void SetScreenHeight(int height);
int GetScreenDepth();
void SetScreenDepth(int depth);

AreaRect GetWindowArea();
void SetWindowArea(const AreaRect& area);
int GetWindowAreaWidth();
int GetWindowAreaHeight();

int GetFullScreen();
void SetFullScreen(int fullScreen);
int GetReInit();
void SetReInit(int reInit);

int GetDesktopWidth();
int GetDesktopHeight();
void SetDesktopSize(int width, int height);

int GetMusicStatus();
void SetMusicStatus(int status);
int GetMusicVolume();
void SetMusicVolume(int volume);
int GetSoundStatus();
void SetSoundStatus(int status);
int GetSoundVolume();
void SetSoundVolume(int volume);

int GetPaused();
void SetPaused(int paused);
int GetMinimized();
void SetMinimized(int minimized);

int GetLeftKey();
void SetLeftKey(int key);
int GetRightKey();
void SetRightKey(int key);
int GetUpKey();
void SetUpKey(int key);
int GetDownKey();
void SetDownKey(int key);
int GetFireKey();
void SetFireKey(int key);

int GetBackground();
void SetBackground(int background);
int GetMoveBlocks();
void SetMoveBlocks(int moveBlocks);
int GetGravityBlocks();
void SetGravityBlocks(int gravityBlocks);

int GetDisplayChanged();
void SetDisplayChanged(int changed);

std::string GetGameLoadKey();
void SetGameLoadKey(std::string key);

// Sets the screen-mode values; the default constructor also reads the
// desktop size. A virtual base of the display, input and sound classes.
class ScreenSettings {
public:
    ScreenSettings();
    ScreenSettings(int width, int height, int depth);
    virtual ~ScreenSettings() = default;
};
