// Message boxes: SDL's box on a desktop, standard error without one.
#include "platform/MessageBox.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Sends each message box to one of two places: the installed sink if there is one, otherwise a
// default sink that tries an SDL box and falls back to standard error. An installed sink takes the
// box alone, so the hook does not run then. The setters only replace file-wide state, which the
// next box reads.
class DefaultSink final : public MessageSink {
public:
    void Show(const BoxRecord& box) override
    {
        if (CanShowRealBox()) {
            Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
            if (box.icon == BoxIcon::Stop)
                flags = SDL_MESSAGEBOX_ERROR;
            else if (box.icon == BoxIcon::Exclamation)
                flags = SDL_MESSAGEBOX_WARNING;
            if (SDL_ShowSimpleMessageBox(flags, box.caption.c_str(), box.text.c_str(), nullptr) == 0)
                return;
        }
        // Reached without a display and also when SDL fails to show its box.
        std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
    }

private:
    static bool CanShowRealBox()
    {
        // Null until SDL's video is initialised, so the environment's request is checked as well.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "dummy") == 0)
            return false;
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if (wanted && std::strcmp(wanted, "dummy") == 0)
            return false;
        // Without a display server SDL cannot show a box at all.
        return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    }
};

MessageSink* installed = nullptr;
std::function<void()> beforeHook;

} // namespace

void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon icon)
{
    BoxRecord box{caption, text, icon};
    if (installed) {
        installed->Show(box);
        return;
    }
    // Runs before the sink chooses, so even when the text goes to standard error.
    if (beforeHook)
        beforeHook();
    static DefaultSink sink;
    sink.Show(box);
}

void SetMessageSink(MessageSink* sink)
{
    installed = sink;
}

MessageSink* GetMessageSink()
{
    return installed;
}

void SetBeforeMessageBox(std::function<void()> hook)
{
    beforeHook = std::move(hook);
}

} // namespace platform
