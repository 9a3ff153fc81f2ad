// Storage behind the settings accessors.
#include "shell/Settings.hpp"

#include "platform/Desktop.hpp"

namespace {

// Every value behind the accessors, with its initial one.
struct Settings {
    // A plain pointer that this record does not own; resetting or replacing it leaves the window
    // itself alone.
    platform::Window* windowHandle = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenDepth = 0;
    // Starts as an empty rectangle, so the area's width and height are 0 until SetWindowArea is
    // called.
    AreaRect windowArea;
    int fullScreen = 0;
    int reInit = 0;
    int desktopWidth = 0;
    int desktopHeight = 0;
    // Music and sound start with status 1, while both volumes start at 0; the shipped settings
    // text holds -1000 for the volumes.
    int musicStatus = 1;
    int musicVolume = 0;
    int soundStatus = 1;
    int soundVolume = 0;
    int paused = 0;
    int minimized = 0;
    // The five key codes stay 0 until set. The usual codes, such as 203 for left, come from the
    // settings file and not from here.
    int leftKey = 0;
    int rightKey = 0;
    int upKey = 0;
    int downKey = 0;
    int fireKey = 0;
    int background = 1;
    // Starts at 0 although the shipped settings text says 2, so the value differs until the game
    // section is loaded.
    int moveBlocks = 0;
    int gravityBlocks = 0;
    // Starts at 1, so the first reader finds the display marked as changed before anyone has
    // called the setter.
    int displayChanged = 1;
    std::string gameLoadKey;
};
Settings settings;

} // namespace

void ResetSettings()
{
    // A fresh record replaces the old one whole, so a field added to the struct is reset too, to
    // the initial value written beside it.
    settings = Settings{};
}

platform::Window* GetWindowHandle() { return settings.windowHandle; }
void SetWindowHandle(platform::Window* window) { settings.windowHandle = window; }

int GetScreenWidth() { return settings.screenWidth; }
void SetScreenWidth(int width) { settings.screenWidth = width; }
int GetScreenHeight() { return settings.screenHeight; }
void SetScreenHeight(int height) { settings.screenHeight = height; }
int GetScreenDepth() { return settings.screenDepth; }
void SetScreenDepth(int depth) { settings.screenDepth = depth; }

// Returns a copy: changing its edges has no effect until it is handed back through SetWindowArea.
AreaRect GetWindowArea() { return settings.windowArea; }
void SetWindowArea(const AreaRect& area) { settings.windowArea = area; }
// The right and bottom edges are exclusive: left 100 and right 900 give a width of 800. The edges
// are not put in order, so a right edge below the left one gives a negative width.
int GetWindowAreaWidth() { return settings.windowArea.right - settings.windowArea.left; }
int GetWindowAreaHeight() { return settings.windowArea.bottom - settings.windowArea.top; }

int GetFullScreen() { return settings.fullScreen; }
// Like the other setters here, this only stores the number: there is no range check, and the
// display is not switched.
void SetFullScreen(int value) { settings.fullScreen = value; }
int GetReInit() { return settings.reInit; }
void SetReInit(int value) { settings.reInit = value; }

int GetDesktopWidth() { return settings.desktopWidth; }
int GetDesktopHeight() { return settings.desktopHeight; }
void SetDesktopSize(int width, int height)
{
    settings.desktopWidth = width;
    settings.desktopHeight = height;
}

int GetMusicStatus() { return settings.musicStatus; }
void SetMusicStatus(int status) { settings.musicStatus = status; }
int GetMusicVolume() { return settings.musicVolume; }
void SetMusicVolume(int volume) { settings.musicVolume = volume; }
int GetSoundStatus() { return settings.soundStatus; }
void SetSoundStatus(int status) { settings.soundStatus = status; }
int GetSoundVolume() { return settings.soundVolume; }
void SetSoundVolume(int volume) { settings.soundVolume = volume; }

int GetPaused() { return settings.paused; }
void SetPaused(int value) { settings.paused = value; }
int GetMinimized() { return settings.minimized; }
void SetMinimized(int value) { settings.minimized = value; }

int GetLeftKey() { return settings.leftKey; }
// The key setters do not compare codes, so two actions can hold the same key.
void SetLeftKey(int key) { settings.leftKey = key; }
int GetRightKey() { return settings.rightKey; }
void SetRightKey(int key) { settings.rightKey = key; }
int GetUpKey() { return settings.upKey; }
void SetUpKey(int key) { settings.upKey = key; }
int GetDownKey() { return settings.downKey; }
void SetDownKey(int key) { settings.downKey = key; }
int GetFireKey() { return settings.fireKey; }
void SetFireKey(int key) { settings.fireKey = key; }

int GetBackground() { return settings.background; }
void SetBackground(int value) { settings.background = value; }
int GetMoveBlocks() { return settings.moveBlocks; }
void SetMoveBlocks(int value) { settings.moveBlocks = value; }
int GetGravityBlocks() { return settings.gravityBlocks; }
void SetGravityBlocks(int value) { settings.gravityBlocks = value; }

int GetDisplayChanged() { return settings.displayChanged; }
void SetDisplayChanged(int changed) { settings.displayChanged = changed; }

std::string GetGameLoadKey() { return settings.gameLoadKey; }
void SetGameLoadKey(std::string key) { settings.gameLoadKey = std::move(key); }

ScreenSettings::ScreenSettings()
{
    // The class has no fields of its own; constructing one overwrites the process-wide screen
    // mode, whatever was set before. As a virtual base it is constructed once per object, by the
    // most derived class's choice of constructor.
    SetScreenWidth(800);
    SetScreenHeight(600);
    SetScreenDepth(16);
    int width = 0;
    int height = 0;
    // When the query fails, the desktop size keeps its previous value instead of becoming 0 x 0.
    if (platform::QueryDesktopSize(width, height))
        SetDesktopSize(width, height);
}

ScreenSettings::ScreenSettings(int width, int height, int depth)
{
    // Takes the mode as given and leaves the desktop size untouched.
    SetScreenWidth(width);
    SetScreenHeight(height);
    SetScreenDepth(depth);
}
