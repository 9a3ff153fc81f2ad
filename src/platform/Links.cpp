// Links through SDL's URL handler, or through an installed sink.
#include "platform/Links.hpp"

#include <SDL.h>

namespace platform {

namespace {

LinkSink* installed = nullptr;

} // namespace

void OpenLink(const std::string& url)
{
    if (installed) {
        installed->Open(url);
        return;
    }
    SDL_OpenURL(url.c_str());
}

void SetLinkSink(LinkSink* sink)
{
    installed = sink;
}

LinkSink* GetLinkSink()
{
    return installed;
}

} // namespace platform
