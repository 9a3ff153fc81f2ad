// The game's main window.
//
// Offers: creating a shown window with a given client size, moving and
// sizing it, showing, hiding and minimising it, whether a minimise asked for
// has not come, its client area in screen coordinates, and its state
// (minimised, hidden, focused) as the display's cooperative-level test reads
// it; a slot for what a minimise request does: by default the system's
// request, tests install their own (one that does nothing, as a window
// manager may).
// Does not offer: message handling (events are pumped elsewhere), icons,
// several windows at once for the game (tests may open more).
#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct WindowState {
    bool minimised = false;
    bool hidden = false;
    // True unless the window lost the input focus and has not regained it.
    bool focused = true;
};

enum class WindowEvent { Minimised, Restored, FocusLost, FocusGained };

class Window;

class MinimiseHandler {
public:
    virtual ~MinimiseHandler() = default;
    virtual void Minimise(Window& window) = 0;
};

// Installs a handler (not owned); null restores the system's request.
void SetMinimiseHandler(MinimiseHandler* handler);

class Window {
public:
    // A shown window whose client area is width x height; null when the
    // video driver cannot make one.
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetPosition(int x, int y);
    void SetClientSize(int width, int height);
    // The client area in screen coordinates.
    ScreenRect ClientArea() const;

    void Show();
    void Hide();
    // Asks for a minimise, which the system (a window manager) may carry out
    // later or never.
    void Minimise();
    // Whether a minimise asked for at least waitMs ago (on the platform
    // clock) has not come; false once the window was minimised or restored
    // since, and after ForgetMinimise.
    bool MinimiseIgnored(double waitMs) const;
    void ForgetMinimise();

    // Minimised and focus come from the window's events as they are pumped
    // (and from the driver's flags); hidden from the driver's flags.
    WindowState State() const;
    // Takes note of a window event; the window's SDL events arrive here as
    // they are pumped, and tests feed their own.
    void Notice(WindowEvent event);

    SDL_Window* Native() const { return window_; }

private:
    explicit Window(SDL_Window* window);
    static int Watch(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    bool minimised_ = false;
    bool focusLost_ = false;
    bool minimiseAsked_ = false;
    double minimiseAskedAt_ = 0.0;
};

} // namespace platform
