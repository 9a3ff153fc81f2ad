// The main loop, the window procedure and the per-pass drawing.
#include "app/MainLoop.hpp"

#include "app/Startup.hpp"
#include "game/_Block.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Exception.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/QuitMessage.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Sheet.hpp"

namespace {

constexpr int kTab = 0x0F;
constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;
// How long a pause waits for the minimise it asked for.
constexpr double kMinimiseWaitMs = 1000.0;

// Whether a pass with a display has run, and the two drawing guards.
struct LoopState {
    int firstPass = 0;
    int loopDrawing = 0;
    int paintDrawing = 0;
};
LoopState loopState;

platform::Window* MainWindow()
{
    return GetWindowHandle();
}

// The main window is on the screen, neither minimised nor hidden.
bool WindowShown()
{
    platform::Window* window = MainWindow();
    if (!window)
        return false;
    const platform::WindowState state = window->State();
    return !state.minimised && !state.hidden;
}

// Pausing because the window was left or minimised: the screen to show
// again after the re-initialisation is the current one.
void PauseAndSaveScreen()
{
    SetPaused(1);
    SetSavedScreen(Sheet::GetCurrentName());
}

// A pause that asked for a minimise (a link, Alt+Tab) ends when the
// minimise has not come a while later and the window is up and focused: no
// window manager, or one that ignores the request, and no restore will
// ever come. A pause ended otherwise forgets its request.
void EndPauseOfIgnoredMinimise()
{
    platform::Window* window = MainWindow();
    if (!window)
        return;
    if (GetPaused() != 1) {
        window->ForgetMinimise();
        return;
    }
    const platform::WindowState state = window->State();
    if (state.hidden || !state.focused || !window->MinimiseIgnored(kMinimiseWaitMs))
        return;
    window->ForgetMinimise();
    SetMinimized(0);
    SetPaused(0);
}

} // namespace

void WndProc(const platform::WindowMessage& message)
{
    // Alt+Tab as the keyboard state of the last poll shows it.
    if (Keyboard::IsKeyDown(kTab) && (Keyboard::IsKeyDown(kLeftAlt) || Keyboard::IsKeyDown(kRightAlt))) {
        PauseAndSaveScreen();
        if (GetFullScreen() == 0 && MainWindow())
            MainWindow()->Minimise();
        Keyboard::ClearKey(kTab);
        Keyboard::ClearKey(kLeftAlt);
        Keyboard::ClearKey(kRightAlt);
    }

    using Kind = platform::WindowMessageKind;
    switch (message.kind) {
    case Kind::Moved:
    case Kind::Resized:
        DirectDraw::UpdateBounds();
        break;
    case Kind::Minimised:
        PauseAndSaveScreen();
        SetMinimized(1);
        if (MainWindow())
            MainWindow()->ForgetMinimise();
        DirectDraw::UpdateBounds();
        break;
    case Kind::Restored:
        SetMinimized(0);
        SetPaused(0);
        if (!IsFirstPlacement())
            SetReInit(1);
        DirectDraw::UpdateBounds();
        break;
    case Kind::Maximised:
        SetPaused(0);
        break;
    case Kind::FocusLost:
        // In full screen, leaving the window is the Alt+Tab case.
        if (GetFullScreen() == 1 && !IsInitialising())
            PauseAndSaveScreen();
        Mouse::SetActive(0);
        Mouse::UpdateAcquire();
        break;
    case Kind::FocusGained:
        Mouse::SetActive(1);
        if (GetFullScreen() == 1) {
            if (!GetSavedScreen().empty() && !IsInitialising()) {
                Sheet::HideCurrent();
                SetReInit(1);
            }
            SetPaused(0);
        } else if (GetPaused() == 1 && GetMinimized() == 0 && WindowShown()) {
            // Back in a window that was never minimised (a window manager may
            // leave it up after a link was opened): no restore will come.
            SetPaused(0);
        }
        Mouse::UpdateAcquire();
        break;
    case Kind::Exposed:
        loopState.paintDrawing = 1;
        if (!loopState.loopDrawing)
            Paint();
        loopState.paintDrawing = 0;
        break;
    case Kind::Close:
    case Kind::Quit:
        PostQuitMessage(0);
        break;
    }
}

void DispatchPendingWindowMessages()
{
    platform::WindowMessage message;
    while (platform::TakeWindowMessage(message))
        WndProc(message);
}

void RenderFrame()
{
    if (Failed(DirectDraw::TestCooperativeLevel()))
        return;
    Container::RecalculateAll();
    HRESULT result = DirectDraw::DrawAll();
    if (result == DDERR_SURFACELOST)
        DirectDraw::RestoreAllSurfaces();
    else if (Failed(result))
        return;
    result = DirectDraw::Present();
    if (result == DDERR_SURFACELOST)
        DirectDraw::RestoreAllSurfaces();
}

int Paint()
{
    if (DirectDraw::IsInitialized() && !GetPaused() && loopState.firstPass) {
        RenderFrame();
        _Block::Tick();
    }
    return 1;
}

template <typename Step>
std::optional<int> MainLoop::Guarded(Step step)
{
    try {
        return step();
    } catch (...) {
        if (ErrorReport* report = GetErrorReport())
            report->ShowErrors();
        return -1;
    }
}

std::optional<int> MainLoop::Start()
{
    return Guarded([&]() -> std::optional<int> {
        platform::OpenInput();
        platform::SetCursorShape(platform::CursorShape::Wait);
        // A failed start ends with exit code 1; the box, if any, is shown.
        if (!InitInstance())
            return 1;
        ClearFirstStart();
        DirectMedia::SetVolume(0, GetMusicVolume());
        DirectMedia::SetVolume(1, GetSoundVolume());
        platform::SetCursorShape(platform::CursorShape::Arrow);
        return std::nullopt;
    });
}

std::optional<int> MainLoop::Pass()
{
    return Guarded([&]() -> std::optional<int> {
        timer_.BeginFrame();

        // Every input event reaches the keyboard and mouse state; window
        // messages are handled one per pass.
        platform::PumpEvents();
        platform::WindowMessage message;
        int exitCode = 0;
        if (platform::TakeWindowMessage(message)) {
            WndProc(message);
        } else if (TakeQuitMessage(exitCode)) {
            Shutdown();
            return exitCode;
        }

        if (GetReInit() == 1) {
            Shutdown();
            if (!InitInstance())
                return 1;
            // The saved screen, or else the one that was current (a restore
            // that no minimise announced), so that a screen is always built.
            std::string saved = GetSavedScreen();
            if (saved.empty())
                saved = Sheet::GetCurrentName();
            if (!saved.empty()) {
                Sheet::HideFrame(Sheet::GetCurrentName());
                Sheet::ShowFrame(saved);
                SetSavedScreen(std::string());
            }
        }

        EndPauseOfIgnoredMinimise();

        if (!DirectDraw::IsInitialized()) {
            platform::WaitForEvents(timer_.GetPeriod());
        } else {
            if (!GetPaused()) {
                if (Container* desktop = GetDesktop())
                    desktop->HandlerEvents();
            }
            loopState.firstPass = 1;
            if (!GetPaused())
                DirectMedia::Update();
            loopState.loopDrawing = 1;
            if (!loopState.paintDrawing)
                Paint();
            loopState.loopDrawing = 0;
        }

        timer_.Pace();
        return std::nullopt;
    });
}

int MainLoop::Run()
{
    if (std::optional<int> ended = Start())
        return *ended;
    for (;;) {
        if (std::optional<int> ended = Pass())
            return *ended;
    }
}

void ResetLoopState()
{
    loopState = LoopState{};
}

int WinMain()
{
    MainLoop loop;
    const int code = loop.Run();
    DestroyMainWindow();
    return code;
}
