// Start-up, shutdown and re-initialisation.
#include "app/Startup.hpp"

#include "app/MainLoop.hpp"
#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/Files.hpp"
#include "platform/Input.hpp"
#include "platform/MessageBox.hpp"
#include "platform/Window.hpp"
#include "screens/_AudioFrame.hpp"
#include "screens/_ControllerFrame.hpp"
#include "screens/_DisplayFrame.hpp"
#include "screens/_GameFrame.hpp"
#include "screens/_HelpFrame1.hpp"
#include "screens/_HelpFrame2.hpp"
#include "screens/_HelpFrame3.hpp"
#include "screens/_HelpFrame4.hpp"
#include "screens/_HighScoreFrame.hpp"
#include "screens/_LoadFrame.hpp"
#include "screens/_MainFrame.hpp"
#include "screens/_OptionsFrame.hpp"
#include "screens/_UserFrame.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectInput.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Exception.hpp"
#include "shell/Keyboard.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/SettingsFile.hpp"
#include "shell/SystemObject.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Sheet.hpp"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace {

// What InitInstance makes; Shutdown deletes each and sets it back to null.
ErrorReport* errorReport = nullptr;
SystemObject* systemObject = nullptr;
Resource* resource = nullptr;
Object* rootObject = nullptr;
Container* desktop = nullptr;
Container* fpsContainer = nullptr;
Label* fpsLabel = nullptr;
Sheet* screenHandle = nullptr;
_MainFrame* mainFrame = nullptr;
_EditorFrame* editorFrame = nullptr;
_OptionsFrame* optionsFrame = nullptr;
_AudioFrame* audioFrame = nullptr;
_DisplayFrame* displayFrame = nullptr;
_HighScoreFrame* highScoreFrame = nullptr;
_UserFrame* userFrame = nullptr;
_ControllerFrame* controllerFrame = nullptr;
_GameFrame* gameFrame = nullptr;
_LoadFrame* loadFrame = nullptr;
_HelpFrame1* helpFrame1 = nullptr;
_HelpFrame2* helpFrame2 = nullptr;
_HelpFrame3* helpFrame3 = nullptr;
_HelpFrame4* helpFrame4 = nullptr;

// The main window lives from the first start to the end of the program;
// only DestroyMainWindow deletes it, never the end of the process.
platform::Window* mainWindow = nullptr;

// What the start-ups of one process keep between them.
struct StartupState {
    int firstStart = 1;
    int firstPlacement = 1;
    int initialising = 0;
    std::string savedScreen;
    StartupStep failingStep = StartupStep::None;
    // Set while the re-initialisation under way was requested by the
    // start-up's own too-big check.
    bool tooBigRestart = false;
};
StartupState startup;

bool Fails(StartupStep step)
{
    return startup.failingStep == step;
}

template <typename T>
void DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

void StartupBox(const std::string& text, platform::BoxIcon icon = platform::BoxIcon::Stop)
{
    platform::ShowMessageBox(kStartupCaption, text, icon);
}

// The file of path aliases, read from the current directory.
constexpr const char* kAliasFile = "environment.xml";

// No box for an unusable alias file, but a line on standard error that says
// which file and where.
void ReportAliasFile()
{
    const std::string dir = platform::CurrentDirectory();
    std::string bytes;
    if (!platform::ReadWholeFile(kAliasFile, bytes))
        std::fprintf(stderr, "%s: cannot read %s in %s; the game starts in its data directory (build/game)\n",
                     kWindowTitle, kAliasFile, dir.c_str());
    else
        std::fprintf(stderr, "%s: %s in %s holds no usable path aliases\n", kWindowTitle, kAliasFile, dir.c_str());
}

// Shutdown, then the failed start's result.
int Fail()
{
    Shutdown();
    return 0;
}

// Creates the main window at the mode's size and shows it.
int CreateMainWindow(int width, int height)
{
    mainWindow = platform::Window::Create(kWindowTitle, width, height).release();
    if (!mainWindow)
        return 0;
    SetWindowHandle(mainWindow);
    mainWindow->SetPosition(0, 0);
    mainWindow->SetClientSize(width, height);
    mainWindow->Show();
    return 1;
}

// Constructs one screen with its literal record; false when no memory is
// left.
template <typename T>
bool MakeScreen(T*& screen, const std::string& className)
{
    screen = new (std::nothrow) T(ObjectInfo("\\\\CreateFrames::_" + className, "\\\\" + className + "*",
                                             "\\\\void CreateFrames(...)", className),
                                  desktop);
    return screen != nullptr;
}

} // namespace

int IsFirstStart() { return startup.firstStart; }
void ClearFirstStart() { startup.firstStart = 0; }
int IsFirstPlacement() { return startup.firstPlacement; }
int IsInitialising() { return startup.initialising; }
std::string GetSavedScreen() { return startup.savedScreen; }
void SetSavedScreen(std::string name) { startup.savedScreen = std::move(name); }
Container* GetDesktop() { return desktop; }
ErrorReport* GetErrorReport() { return errorReport; }

int InitInstance()
{
    errorReport = new ErrorReport();
    systemObject = new SystemObject();
    resource = new Resource();
    rootObject = new Object(ObjectInfo("\\\\::object", "\\\\Object*", "\\\\int WinMain(...)", "Object"), systemObject,
                            resource);

    if (startup.firstStart) {
        std::string text;
        if (Failed(systemObject->CheckSystem(text)) || Fails(StartupStep::SystemCheck)) {
            if (Fails(StartupStep::SystemCheck))
                DirectDraw::CheckRequirements(0, 16, text);
            StartupBox(text);
            return Fail();
        }
        if (Failed(systemObject->CheckHardwareAcceleration(text)))
            StartupBox(text, platform::BoxIcon::Exclamation);
    }

    XMLFile aliases;
    if (!XMLFile::LoadPathInfo(kAliasFile)) {
        ReportAliasFile();
        return Fail();
    }
    // What saves cut short by the end of an earlier process left beside the
    // player's files; a save in this one leaves none.
    if (startup.firstStart) {
        platform::RemoveStaleTemporaries(SettingsFilePath());
        platform::RemoveStaleTemporaries(_BlockStatistic::GetHighScoreFile());
    }

    rootObject->LoadScreenModeInfo("_ScreenModeInfo");
    rootObject->LoadAudioModeInfo("_AudioModeInfo");
    rootObject->LoadControllerInfo("_ControllerInfo");
    rootObject->LoadGameInfo("_GameInfo");
    rootObject->LoadGameLoadInfo("_GameLoadInfo");

    const int modeWidth = static_cast<int>(DirectDraw::GetModeWidth());
    const int modeHeight = static_cast<int>(DirectDraw::GetModeHeight());
    const int modeDepth = static_cast<int>(DirectDraw::GetModeDepth());
    SetScreenWidth(modeWidth);
    SetScreenHeight(modeHeight);

    startup.initialising = 1;
    if (!GetReInit()) {
        if (!mainWindow && !CreateMainWindow(modeWidth, modeHeight))
            return 0;
    }
    if (!mainWindow)
        return Fail();

    // Any value but 1 runs windowed: every writer stores 0 or 1.
    if (GetFullScreen() != 1) {
        SetScreenWidth(modeWidth);
        SetScreenHeight(modeHeight);
        const int x = GetDesktopWidth() >= modeWidth ? (GetDesktopWidth() - modeWidth) / 2 : 0;
        const int y = GetDesktopHeight() >= modeHeight ? (GetDesktopHeight() - modeHeight) / 2 : 0;
        if (startup.firstPlacement || GetDisplayChanged() == 1) {
            mainWindow->SetPosition(x, y);
            mainWindow->SetClientSize(modeWidth, modeHeight);
            mainWindow->Show();
        }
        if (Fails(StartupStep::Display) ||
            Failed(DirectDraw::CreateWindowedDisplay(mainWindow, modeWidth, modeHeight))) {
            StartupBox("Error Initializing DirectDraw");
            return Fail();
        }
    } else {
        SetScreenDepth(modeDepth);
        mainWindow->SetPosition(0, 0);
        mainWindow->Show();
        if (Fails(StartupStep::Display) ||
            Failed(DirectDraw::CreateFullScreenDisplay(mainWindow, modeWidth, modeHeight, modeDepth))) {
            StartupBox("Error Initializing DirectDraw");
            return Fail();
        }
    }
    // The drawing area is where the frame is shown.
    DirectDraw::UpdateBounds();

    // What the window reported while it was made is handled now, as it
    // would have been while it was being created.
    platform::PumpEvents();
    DispatchPendingWindowMessages();
    startup.initialising = 0;

    // Too big: what the frame is drawn into exceeds the mode (a window kept
    // from a larger mode). In full screen that is the frame itself, scaled
    // to the desktop, never the window that covers the desktop. A start that
    // this check itself asked for does not ask again.
    const bool tooBig =
        !startup.tooBigRestart && (GetWindowAreaWidth() > modeWidth || GetWindowAreaHeight() > modeHeight);

    if (Fails(StartupStep::Input) || Failed(DirectInput::Init(mainWindow))) {
        StartupBox("Error Initializing DirectInput");
        return Fail();
    }
    if (Fails(StartupStep::Media) || Failed(DirectMedia::Init())) {
        StartupBox("Error Initializing DirectMedia");
        return Fail();
    }

    desktop = new Container(ObjectInfo("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container"),
                            nullptr, 0, 0, 0, GetWindowAreaWidth(), GetWindowAreaHeight());
    if (Fails(StartupStep::Desktop))
        DeleteAndNull(desktop);
    if (!desktop) {
        StartupBox("Error Initializing Desktop");
        return Fail();
    }
    desktop->SetTexture(XMLFile::ExpandPath("$CurrentDir\\$Textures") + IntToStr(GetBackground()) + ".jpg");

    fpsContainer = new Container(
        ObjectInfo("\\\\WinMain::fps_container", "\\\\Container*", "\\\\int WinMain(...)", "Container"), desktop, 550,
        0, 100000, 200, 50);
    if (Fails(StartupStep::FpsContainer))
        DeleteAndNull(fpsContainer);
    if (!fpsContainer) {
        StartupBox("Error Initializing fps_container");
        return Fail();
    }

    fpsLabel = new Label(ObjectInfo("\\\\WinMain::fps", "\\\\Label*", "\\\\int WinMain(...)", "Label"), fpsContainer,
                         0, 0, 50, "fps:0");
    if (Fails(StartupStep::FpsLabel))
        DeleteAndNull(fpsLabel);
    if (!fpsLabel) {
        StartupBox("Error Initializing fps label");
        return Fail();
    }
    fpsLabel->Show(0);
    // Hidden with its only content, so that its box over the top of the
    // screen takes no clicks from the widgets below it.
    fpsContainer->Show(0);

    if (GetMinimized() == 1)
        SetReInit(0);

    if (!CreateFrames())
        return 0;

    SetMinimized(0);
    SetReInit(0);
    startup.tooBigRestart = tooBig;
    if (tooBig) {
        SetReInit(1);
        SetDisplayChanged(1);
    }
    return 1;
}

int CreateFrames()
{
    screenHandle = new Sheet(ObjectInfo("\\\\CreateFrames::Sheet", "\\\\Sheet*", "\\\\void CreateFrames(...)", "Sheet"));
    // The screens register themselves as they are built, in this order.
    const bool made = MakeScreen(mainFrame, "_MainFrame") && MakeScreen(editorFrame, "_EditorFrame") &&
                      MakeScreen(optionsFrame, "_OptionsFrame") && MakeScreen(audioFrame, "_AudioFrame") &&
                      MakeScreen(displayFrame, "_DisplayFrame") && MakeScreen(highScoreFrame, "_HighScoreFrame") &&
                      MakeScreen(userFrame, "_UserFrame") &&
                      MakeScreen(controllerFrame, "_ControllerFrame") && MakeScreen(gameFrame, "_GameFrame") &&
                      MakeScreen(loadFrame, "_LoadFrame") && MakeScreen(helpFrame1, "_HelpFrame1") &&
                      MakeScreen(helpFrame2, "_HelpFrame2") && MakeScreen(helpFrame3, "_HelpFrame3") &&
                      MakeScreen(helpFrame4, "_HelpFrame4");
    if (!made) {
        Shutdown();
        return 0;
    }

    if (GetDisplayChanged() == 1) {
        screenHandle->Show(GetReInit() == 0 ? "_MainFrame" : "_DisplayFrame");
        startup.savedScreen = Sheet::GetCurrentName();
        startup.firstPlacement = 0;
        SetDisplayChanged(0);
    }
    return 1;
}

void DestroyFrames()
{
    DeleteAndNull(audioFrame);
    DeleteAndNull(displayFrame);
    DeleteAndNull(optionsFrame);
    DeleteAndNull(mainFrame);
    DeleteAndNull(editorFrame);
    DeleteAndNull(highScoreFrame);
    DeleteAndNull(userFrame);
    DeleteAndNull(controllerFrame);
    DeleteAndNull(gameFrame);
    DeleteAndNull(loadFrame);
    DeleteAndNull(helpFrame1);
    DeleteAndNull(helpFrame2);
    DeleteAndNull(helpFrame3);
    DeleteAndNull(helpFrame4);
    DeleteAndNull(screenHandle);
}

void Shutdown()
{
    Frame::DeleteAllTimers();
    _Block::ClearGrid();
    DestroyFrames();

    DeleteAndNull(fpsLabel);
    DeleteAndNull(fpsContainer);
    DeleteAndNull(desktop);
    DeleteAndNull(rootObject);
    // The sound players go before the devices that play them.
    DirectMedia::ReleaseAll();
    DeleteAndNull(resource);
    Object::ForgetResource();
    DeleteAndNull(systemObject);
    Object::ForgetSystem();
    DeleteAndNull(errorReport);

    Frame::ResetTree();
    FontCache::ReleaseAll();
    XMLFile::Shutdown();
}

void DestroyMainWindow()
{
    SetWindowHandle(nullptr);
    DeleteAndNull(mainWindow);
}

void FailStartupStepForTesting(StartupStep step)
{
    startup.failingStep = step;
}

void ResetStartupState()
{
    Shutdown();
    DestroyMainWindow();
    startup = StartupState{};
}
