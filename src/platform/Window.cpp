// The main window over SDL.
#include "platform/Window.hpp"

#include "platform/Clock.hpp"
#include "platform/Desktop.hpp"

#include <SDL.h>

namespace platform {

namespace {

// Wraps one SDL window and reports its state. Create makes the window, the constructor registers
// Watch with SDL, and Watch turns this window's SDL events into Notice calls that set the
// minimised, focus and minimise-asked flags. State then combines those flags with the driver's
// current ones. Minimise goes through the one handler shared by all windows, or through SDL when
// none is installed, and keeps the time of the request so that MinimiseIgnored can tell when it
// had no effect.
MinimiseHandler* minimiseHandler = nullptr;

} // namespace

void SetMinimiseHandler(MinimiseHandler* handler)
{
    minimiseHandler = handler;
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height)
{
    if (!EnsureVideo() || width < 1 || height < 1)
        return nullptr;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (!window)
        return nullptr;
    return std::unique_ptr<Window>(new Window(window));
}

Window::Window(SDL_Window* window)
    : window_(window)
{
    // SDL keeps this raw pointer until the destructor removes the watch, so the object must stay
    // at its address.
    SDL_AddEventWatch(&Window::Watch, this);
}

Window::~Window()
{
    // Removed before the window is destroyed, so that no event reaches an object being torn down;
    // SDL finds the watch by the same function and pointer.
    SDL_DelEventWatch(&Window::Watch, this);
    SDL_DestroyWindow(window_);
}

int Window::Watch(void* self, SDL_Event* event)
{
    auto* window = static_cast<Window*>(self);
    // A watch sees the events of every window, hence the id check.
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(window->window_))
        return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        window->Notice(WindowEvent::Minimised);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        window->Notice(WindowEvent::Restored);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        window->Notice(WindowEvent::FocusLost);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        window->Notice(WindowEvent::FocusGained);
        break;
    default:
        break;
    }
    return 0;
}

void Window::Notice(WindowEvent event)
{
    switch (event) {
    case WindowEvent::Minimised:
        minimised_ = true;
        minimiseAsked_ = false;
        break;
    case WindowEvent::Restored:
        minimised_ = false;
        minimiseAsked_ = false;
        break;
    case WindowEvent::FocusLost:
        focusLost_ = true;
        break;
    case WindowEvent::FocusGained:
        focusLost_ = false;
        break;
    }
}

void Window::SetPosition(int x, int y)
{
    SDL_SetWindowPosition(window_, x, y);
}

void Window::SetClientSize(int width, int height)
{
    SDL_SetWindowSize(window_, width, height);
}

ScreenRect Window::ClientArea() const
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    return {x, y, x + w, y + h};
}

void Window::Show()
{
    SDL_ShowWindow(window_);
}

void Window::Hide()
{
    SDL_HideWindow(window_);
}

void Window::Minimise()
{
    // Noted before the request goes out: a handler that calls Notice at once clears the flag
    // again, and setting it afterwards would leave a stale request.
    minimiseAsked_ = true;
    minimiseAskedAt_ = GetClock().NowMs();
    if (minimiseHandler)
        minimiseHandler->Minimise(*this);
    else
        SDL_MinimizeWindow(window_);
}

bool Window::MinimiseIgnored(double waitMs) const
{
    // Asked at 1000 with a wait of 500, this is false at 1499 and true from 1500 on, unless State
    // reports the window minimised.
    return minimiseAsked_ && !State().minimised && GetClock().NowMs() - minimiseAskedAt_ >= waitMs;
}

void Window::ForgetMinimise()
{
    minimiseAsked_ = false;
}

WindowState Window::State() const
{
    const Uint32 flags = SDL_GetWindowFlags(window_);
    WindowState state;
    state.minimised = minimised_ || (flags & SDL_WINDOW_MINIMIZED) != 0;
    state.hidden = (flags & SDL_WINDOW_HIDDEN) != 0 || (flags & SDL_WINDOW_SHOWN) == 0;
    state.focused = !focusLost_;
    return state;
}

} // namespace platform
