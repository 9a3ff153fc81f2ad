// Storage behind the settings accessors.
#include "shell/Settings.hpp"

#include "platform/Desktop.hpp"

namespace {
platform::Window* windowHandle = nullptr;
int screenWidth = 0;
int screenHeight = 0;
int screenDepth = 0;
AreaRect windowArea;
int fullScreen = 0;
int reInit = 0;
int desktopWidth = 0;
int desktopHeight = 0;
int musicStatus = 1;
int musicVolume = 0;
int soundStatus = 1;
int soundVolume = 0;
int paused = 0;
int minimized = 0;
int leftKey = 0;
int rightKey = 0;
int upKey = 0;
int downKey = 0;
int fireKey = 0;
int background = 1;
int moveBlocks = 0;
int gravityBlocks = 0;
int displayChanged = 1;
std::string gameLoadKey;
} // namespace

platform::Window* GetWindowHandle() { return windowHandle; }
void SetWindowHandle(platform::Window* window) { windowHandle = window; }

int GetScreenWidth() { return screenWidth; }
void SetScreenWidth(int width) { screenWidth = width; }
int GetScreenHeight() { return screenHeight; }
void SetScreenHeight(int height) { screenHeight = height; }
int GetScreenDepth() { return screenDepth; }
void SetScreenDepth(int depth) { screenDepth = depth; }

AreaRect GetWindowArea() { return windowArea; }
void SetWindowArea(const AreaRect& area) { windowArea = area; }
int GetWindowAreaWidth() { return windowArea.right - windowArea.left; }
int GetWindowAreaHeight() { return windowArea.bottom - windowArea.top; }

int GetFullScreen() { return fullScreen; }
void SetFullScreen(int value) { fullScreen = value; }
int GetReInit() { return reInit; }
void SetReInit(int value) { reInit = value; }

int GetDesktopWidth() { return desktopWidth; }
int GetDesktopHeight() { return desktopHeight; }
void SetDesktopSize(int width, int height)
{
    desktopWidth = width;
    desktopHeight = height;
}

int GetMusicStatus() { return musicStatus; }
void SetMusicStatus(int status) { musicStatus = status; }
int GetMusicVolume() { return musicVolume; }
void SetMusicVolume(int volume) { musicVolume = volume; }
int GetSoundStatus() { return soundStatus; }
void SetSoundStatus(int status) { soundStatus = status; }
int GetSoundVolume() { return soundVolume; }
void SetSoundVolume(int volume) { soundVolume = volume; }

int GetPaused() { return paused; }
void SetPaused(int value) { paused = value; }
int GetMinimized() { return minimized; }
void SetMinimized(int value) { minimized = value; }

int GetLeftKey() { return leftKey; }
void SetLeftKey(int key) { leftKey = key; }
int GetRightKey() { return rightKey; }
void SetRightKey(int key) { rightKey = key; }
int GetUpKey() { return upKey; }
void SetUpKey(int key) { upKey = key; }
int GetDownKey() { return downKey; }
void SetDownKey(int key) { downKey = key; }
int GetFireKey() { return fireKey; }
void SetFireKey(int key) { fireKey = key; }

int GetBackground() { return background; }
void SetBackground(int value) { background = value; }
int GetMoveBlocks() { return moveBlocks; }
void SetMoveBlocks(int value) { moveBlocks = value; }
int GetGravityBlocks() { return gravityBlocks; }
void SetGravityBlocks(int value) { gravityBlocks = value; }

int GetDisplayChanged() { return displayChanged; }
void SetDisplayChanged(int changed) { displayChanged = changed; }

std::string GetGameLoadKey() { return gameLoadKey; }
void SetGameLoadKey(std::string key) { gameLoadKey = std::move(key); }

ScreenSettings::ScreenSettings()
{
    SetScreenWidth(800);
    SetScreenHeight(600);
    SetScreenDepth(16);
    int width = 0;
    int height = 0;
    if (platform::QueryDesktopSize(width, height))
        SetDesktopSize(width, height);
}

ScreenSettings::ScreenSettings(int width, int height, int depth)
{
    SetScreenWidth(width);
    SetScreenHeight(height);
    SetScreenDepth(depth);
}
