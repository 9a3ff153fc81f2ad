// The display, its modes, the per-pass drawing, the surface factory and the
// blits.
#include "shell/DirectDraw.hpp"

#include "platform/Desktop.hpp"
#include "platform/Files.hpp"
#include "platform/ImageDecode.hpp"
#include "platform/MessageBox.hpp"
#include "platform/Window.hpp"
#include "shell/SurfaceComposition.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

namespace {

// The mode filter.
constexpr std::uint32_t kMinWidth = 800;
constexpr std::uint32_t kMaxWidth = 1024;
constexpr std::uint32_t kMinHeight = 600;
constexpr std::uint32_t kMaxHeight = 768;
// Equal bounds, so AddModeCallback lets 16-bit modes through and no others.
constexpr std::uint32_t kMinDepth = 16;
constexpr std::uint32_t kMaxDepth = 16;

// The device records.
constexpr std::size_t kMaxDevices = 32;
// Smaller than the device limit: with 20 displays the device list holds 20 entries and the second
// list the first 16.
constexpr std::size_t kMaxGuids = 16;

// The display: the device with its primary surface, the back buffer the
// frame is composed in, the extra surface that caches the static picture,
// the configured mode, the mode list, the device records and the last
// picture decoded from a file.
struct DisplayState {
    // Stands for the device and the visible surface at once; GetDirectDraw and GetFrontBuffer both
    // return it.
    std::unique_ptr<platform::Display> display;
    std::unique_ptr<platform::PixelBuffer> backBuffer;
    std::unique_ptr<platform::PixelBuffer> extraSurface;
    platform::Window* windowHandle = nullptr;
    int windowed = 0;
    // Set as the last step of CreateDisplay, so it stays 0 when any part of the set-up fails.
    int created = 0;
    AreaRect windowRect;

    // The configured mode.
    std::uint32_t modeWidth = 0;
    std::uint32_t modeHeight = 0;
    std::uint32_t modeDepth = 0;

    // The mode list.
    std::vector<std::unique_ptr<DisplayMode>> modes;
    // May point outside the list while a caller steps through it; GetCurrentMode checks the range.
    int modeIndex = 0;

    // The size of the last mode that passed the repeat and depth checks of AddModeCallback,
    // whether or not it was then listed.
    std::uint32_t rememberedWidth = 0;
    std::uint32_t rememberedHeight = 0;

    std::vector<int> devices;
    std::vector<int> deviceGuids;

    // The last picture decoded from a file.
    std::unique_ptr<platform::PixelBuffer> currentPicture;

    // The redraw of the back buffer, and the extra surface's stamp while it
    // holds the black it was made with.
    SurfaceComposition redraw;
    std::uint64_t extraBlack = 0;
};
// Never destroyed: the display stays as it is at the end of the process.
DisplayState& state = *new DisplayState();

const char* const kDriverCaption = "DirectX Driver";

// Tests the size alone, both bounds included; the depth is tested separately in AddModeCallback.
bool InRange(const DisplayMode& mode)
{
    return mode.width >= kMinWidth && mode.width <= kMaxWidth && mode.height >= kMinHeight &&
           mode.height <= kMaxHeight;
}

platform::PixelRect ToPixelRect(const SurfaceRect& rect)
{
    // Turns edges into an origin and a size, with right and bottom exclusive: {10, 20, 110, 70}
    // becomes x 10, y 20, width 100, height 50.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

platform::PixelFormat PictureFormat()
{
    // Pictures are decoded into the display's own format so that they can be blitted without
    // conversion; before a display is open the windowed format stands in.
    return state.display ? state.display->Format() : platform::WindowedFormat();
}

} // namespace

// ---------------------------------------------------------------- construction

DirectDraw::DirectDraw()
    : ScreenSettings(800, 600, 16)
{
    // Ends by making the desktop's mode the configured one, which replaces a mode set before.
    InitDeviceInfo();
}

DirectDraw::~DirectDraw()
{
    // Passing true drops the mode list along with the surfaces and the buffers.
    DestroyDisplay(true);
}

void DirectDraw::InitDeviceInfo()
{
    state.devices.clear();
    state.deviceGuids.clear();
    GetDXVersionInfo();
    EnumerateDevices();
    for (std::size_t i = 0; i < state.devices.size() && state.deviceGuids.size() < kMaxGuids; ++i)
        state.deviceGuids.push_back(state.devices[i]);
    // Every construction lists the modes afresh (a re-initialisation makes
    // a new display object).
    ClearModes();
    // Without a device the mode list stays empty and GetCurrentMode returns null.
    if (!state.deviceGuids.empty()) {
        std::vector<DisplayMode> displayModes;
        for (const platform::ModeSize& size : platform::QueryDisplayModes())
            displayModes.push_back(
                {static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height), 16});
        int desktopWidth = 0;
        int desktopHeight = 0;
        platform::QueryDesktopSize(desktopWidth, desktopHeight);
        EnumerateModes(ModesToEnumerate(displayModes, desktopWidth, desktopHeight));
    }
    // Comes last because SetMode looks the desktop's mode up in the list that has just been
    // filled.
    GetDesktopMode();
}

void DirectDraw::GetDXVersionInfo()
{
    // No version is measured: video that starts counts as the required version and video that does
    // not as 0, which is what CheckRequirements then compares.
    version_ = platform::EnsureVideo() ? kRequiredVersion : 0;
    // The renderer is asked about only when video has started; otherwise the flag is 0 at once.
    hardwareAcceleration_ = version_ == kRequiredVersion && platform::AcceleratedRendererAvailable() ? 1 : 0;
}

void DirectDraw::EnumerateDevices()
{
    if (!platform::EnsureVideo()) {
        platform::ShowMessageBox(kDriverCaption, "LoadLibrary() FAILED", platform::BoxIcon::Stop);
        return;
    }
    const int count = platform::QueryDisplayCount();
    // A device is recorded as its display index, and indexes beyond the limit are left out.
    for (int i = 0; i < count && state.devices.size() < kMaxDevices; ++i)
        state.devices.push_back(i);
    if (state.devices.empty())
        platform::ShowMessageBox(kDriverCaption, "No devices to enumerate.", platform::BoxIcon::Stop);
}

void DirectDraw::GetDesktopMode()
{
    int width = 0;
    int height = 0;
    // An unknown desktop becomes 0 by 0, a size the mode filter never lists, so FindCurrentMode
    // falls back to the last entry.
    if (!platform::QueryDesktopSize(width, height))
        width = height = 0;
    const int depth = platform::QueryDesktopBitsPerPixel();
    SetMode(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
            static_cast<std::uint32_t>(depth));
}

HRESULT DirectDraw::CheckRequirements(std::uint32_t version, int depth, std::string& text)
{
    // Both checks run in any case. When both fail, the text about the graphic mode replaces the
    // one about the version.
    HRESULT result = S_OK;
    if (version < kRequiredVersion) {
        text = "Current DirectX version unsupported. View for this program software requirements.";
        result = E_FAIL;
    }
    if (depth < kRequiredDepth) {
        text = "Current graphic mode unsupported. View for this program hardware/software requirements.";
        result = E_FAIL;
    }
    return result;
}

HRESULT DirectDraw::CheckSystem(std::string& text) const
{
    // The version dates from InitDeviceInfo, while the depth is asked afresh at the time of the
    // call.
    return CheckRequirements(version_, GetDesktopBitsPerPixel(), text);
}

HRESULT DirectDraw::CheckHardwareAcceleration(std::string& text) const
{
    if (hardwareAcceleration_)
        return S_OK;
    text = "No hardware accelerated DirectDraw devices.\nView support hardware/software acceleration into "
           "DirectX settings.";
    return E_FAIL;
}

std::uint8_t DirectDraw::GetDesktopBitsPerPixel()
{
    // An open display answers with its own format, which can differ from the depth of the desktop.
    if (state.display)
        return static_cast<std::uint8_t>(platform::BitsPerPixel(state.display->Format()));
    return static_cast<std::uint8_t>(platform::QueryDesktopBitsPerPixel());
}

// ---------------------------------------------------------------- the display

HRESULT DirectDraw::CreateDisplay(platform::Window* window, int width, int height, bool fullScreen)
{
    // The old display goes first, even if the window then turns out to be null. The registered
    // surfaces go with it, so their pictures have to be made again, while the mode list is kept.
    DestroyDisplay(false);
    if (!window)
        return E_FAIL;
    // Full screen is fixed at 16 bits in RGB565; a window takes the format the platform
    // prescribes. Both buffers below share the format, so they can be blitted to each other.
    const platform::PixelFormat format = fullScreen ? platform::PixelFormat::RGB565 : platform::WindowedFormat();
    state.display = platform::Display::Open(*window, width, height, fullScreen, format);
    if (!state.display)
        return E_FAIL;
    state.windowHandle = window;
    state.windowed = fullScreen ? 0 : 1;
    // Needs the display and the windowed flag, both set just above.
    UpdateBounds();
    auto back = std::make_unique<platform::PixelBuffer>();
    // If this or the next allocation fails, the display stays open with created still 0, and the
    // following DestroyDisplay closes it.
    if (!back->Allocate(width, height, format))
        return E_FAIL;
    state.backBuffer = std::move(back);
    auto extra = std::make_unique<platform::PixelBuffer>();
    if (!extra->Allocate(width, height, format))
        return E_FAIL;
    // Taken before anything draws into the buffer. PlanRedraw compares it with the current stamp
    // to learn whether the extra surface is still untouched.
    state.extraBlack = extra->Stamp();
    state.extraSurface = std::move(extra);
    // A record of what the previous back buffer held says nothing about the new one.
    state.redraw.Forget();
    state.created = 1;
    return DD_OK;
}

HRESULT DirectDraw::CreateWindowedDisplay(platform::Window* window, int width, int height)
{
    return CreateDisplay(window, width, height, false);
}

HRESULT DirectDraw::CreateFullScreenDisplay(platform::Window* window, int width, int height, int)
{
    // The last argument is ignored, since CreateDisplay chooses the format itself.
    return CreateDisplay(window, width, height, true);
}

HRESULT DirectDraw::DestroyObjects()
{
    DestroyDisplay(true);
    return DD_OK;
}

void DirectDraw::DestroyDisplay(bool emptyModes)
{
    Registry& registry = GetRegistry();
    // Starts again from the first entry in each round because removing a surface changes the
    // registry under an iterator. Both branches have to take their entry out, or the loop would
    // not end.
    while (!registry.empty()) {
        DirectDrawSurface* surface = registry.begin()->second;
        if (surface->shared_) {
            // Its holders delete it; it only loses its pixels and its place.
            RemoveFromRegistry(surface);
            surface->Release();
        } else {
            delete surface;
        }
    }
    state.backBuffer.reset();
    state.extraSurface.reset();
    state.display.reset();
    state.currentPicture.reset();
    state.windowHandle = nullptr;
    state.created = 0;
    if (emptyModes)
        ClearModes();
}

void DirectDraw::ResetDisplayState()
{
    // Must come before the assignment: the registry lies outside this state, so a fresh state
    // alone would leave the surfaces registered.
    DestroyDisplay(true);
    state = DisplayState{};
}

void DirectDraw::UpdateBounds()
{
    if (!state.display)
        return;
    // A window reports where its client area lies, while a full-screen display starts at 0, 0 with
    // its own size. SetWindowArea passes the result on to the rest of the shell.
    if (state.windowed) {
        const platform::ScreenRect client = state.display->GetWindow().ClientArea();
        state.windowRect = {client.left, client.top, client.right, client.bottom};
    } else {
        state.windowRect = {0, 0, state.display->Width(), state.display->Height()};
    }
    SetWindowArea(state.windowRect);
}

int DirectDraw::IsInitialized() { return state.created; }
platform::Display* DirectDraw::GetDirectDraw() { return state.display.get(); }
platform::Display* DirectDraw::GetFrontBuffer() { return state.display.get(); }
const platform::PixelBuffer* DirectDraw::GetBackBuffer() { return state.backBuffer.get(); }
const platform::PixelBuffer* DirectDraw::GetExtraSurface() { return state.extraSurface.get(); }

HRESULT DirectDraw::TestCooperativeLevel()
{
    if (!state.display)
        return E_POINTER;
    // A display that exists but has lost its exclusive level gives an error different from that of
    // a missing display, so a caller can tell waiting from not being set up.
    return state.display->CooperativeLevelOk() ? DD_OK : DDERR_NOEXCLUSIVEMODE;
}

// ---------------------------------------------------------------- per pass

bool DirectDraw::PlanRedraw()
{
    // With the cache off the redraw clears the back buffer and copies the
    // extra surface (still black) under the first static surface: black
    // either way.
    platform::PixelBuffer* extra = state.extraSurface.get();
    // Any of these conditions sends DrawAll to the full redraw, for instance a stamp that shows
    // the extra surface has been drawn on and is no longer known to be black.
    if (GetCacheFlag() || !state.backBuffer || !extra || extra->Stamp() != state.extraBlack || extra->LossPending())
        return false;
    SurfaceComposition& redraw = state.redraw;
    // The plan repeats the steps of the full redraw in DrawAll: a fill with 0, then the static
    // surfaces in registry order. The two loops have to select the same surfaces with the same
    // rectangles, or the plan would describe another picture.
    redraw.Plan(*state.backBuffer);
    redraw.OnFill(0);
    int x = 0;
    int y = 0;
    SurfaceRect rect;
    for (const auto& entry : GetRegistry()) {
        const DirectDrawSurface* surface = entry.second;
        // Stops at the first invisible surface instead of skipping it, so the registry has to keep
        // visible surfaces in front. Both loops in DrawAll rely on the same order.
        if (!surface->IsVisible())
            break;
        if (!surface->IsStatic())
            continue;
        GetBlitRect(*surface, x, y, rect);
        // A blit that would fail ends the redraw: only the whole one tells.
        if (!surface->GetSurface() || !redraw.Add(reinterpret_cast<std::uintptr_t>(surface), *surface->GetSurface(),
                                                  ToPixelRect(rect), x, y, surface->IsColorKeyed() == 1))
            return false;
    }
    return true;
}

HRESULT DirectDraw::DrawAll()
{
    int x = 0;
    int y = 0;
    SurfaceRect rect;
    if (GetRedrawFlag()) {
        // A plan whose record was lost cannot be trusted for a partial redraw, so it counts as no
        // plan at all.
        const bool planned = PlanRedraw() && !state.redraw.Lost();
        // When DrawChanges returns true the back buffer is up to date and the full redraw is
        // skipped; otherwise everything static is drawn again from black.
        if (!planned || !state.redraw.DrawChanges()) {
            ClearScreen(0);
            for (const auto& entry : GetRegistry()) {
                DirectDrawSurface* surface = entry.second;
                if (!surface->IsVisible())
                    break;
                if (!surface->IsStatic())
                    continue;
                GetBlitRect(*surface, x, y, rect);
                // Asks for the cache, so with the cache on the static picture goes to the extra
                // surface, and with it off to the back buffer.
                const HRESULT result = DrawSurface(x, y, surface, 1, &rect);
                if (Failed(result)) {
                    // Returning here leaves the redraw flag set, so the next pass tries the full
                    // redraw again, and the half-drawn picture is not taken as a record.
                    state.redraw.Forget();
                    return result;
                }
            }
            // The plan becomes the record of the back buffer only after every blit of the full
            // redraw has succeeded.
            if (planned)
                state.redraw.Recorded();
            else
                state.redraw.Forget();
        }
    }
    SetRedrawFlag(0);
    // Makes the next blit to the back buffer copy the extra surface there first. With the cache
    // on, this puts the static picture back and wipes the moving surfaces of the previous pass.
    SetCopyCacheFlag(1);
    for (const auto& entry : GetRegistry()) {
        DirectDrawSurface* surface = entry.second;
        if (!surface->IsVisible())
            break;
        if (surface->IsStatic())
            continue;
        GetBlitRect(*surface, x, y, rect);
        // Moving surfaces go straight to the back buffer, never to the cache.
        const HRESULT result = BltToScreen(x, y, surface->GetSurface(), 0, &rect, surface->IsColorKeyed());
        if (Failed(result))
            return result;
    }
    return DD_OK;
}

HRESULT DirectDraw::Present()
{
    if (!state.display || !state.backBuffer)
        return E_POINTER;
    // Only a busy display leads to another attempt. After the last one the caller gets
    // DDERR_WASSTILLDRAWING and the frame has not been shown.
    for (int attempt = 0; attempt < kMaxPresentAttempts; ++attempt) {
        if (state.display->IsLost())
            state.display->Restore();
        if (state.backBuffer->IsLost())
            state.backBuffer->Restore();
        switch (state.display->Present(*state.backBuffer)) {
        case platform::PresentStatus::Ok:
            return DD_OK;
        case platform::PresentStatus::Busy:
            continue;
        case platform::PresentStatus::Lost:
            // Both sides are restored, but the frame is not presented again, since restoring
            // brings back the memory and not necessarily the picture; the returned code tells the
            // caller.
            if (state.display->IsLost())
                state.display->Restore();
            if (state.backBuffer->IsLost())
                state.backBuffer->Restore();
            return DDERR_SURFACELOST;
        case platform::PresentStatus::Failed:
            return E_FAIL;
        }
    }
    return DDERR_WASSTILLDRAWING;
}

HRESULT DirectDraw::RestoreAllSurfaces()
{
    if (!state.display)
        return E_POINTER;
    state.display->Restore();
    if (state.backBuffer)
        state.backBuffer->Restore();
    if (state.extraSurface)
        state.extraSurface->Restore();
    // The display and the two buffers are restored unconditionally, the registered surfaces just
    // where they are lost.
    for (const auto& entry : GetRegistry())
        entry.second->RestoreIfLost();
    return DD_OK;
}

HRESULT DirectDraw::ClearScreen(std::uint32_t pixel)
{
    if (!state.backBuffer)
        return E_POINTER;
    // The extra surface is restored even when the back buffer is the one to be cleared, because a
    // later blit may copy from it.
    if (state.extraSurface && state.extraSurface->IsLost())
        state.extraSurface->Restore();
    // With the cache on, the extra surface is cleared and the back buffer keeps its pixels until
    // BltToScreen copies over them.
    platform::PixelBuffer* target =
        GetCacheFlag() && state.extraSurface ? state.extraSurface.get() : state.backBuffer.get();
    if (target->IsLost())
        return DDERR_SURFACELOST;
    target->Fill(pixel);
    return DD_OK;
}

void DirectDraw::GetBlitRect(const DirectDrawSurface& surface, int& x, int& y, SurfaceRect& rect)
{
    // A flag of 1 means the whole surface is drawn at its own position; any other value selects
    // the clip area handled below.
    if (surface.GetClipFlag() == 1) {
        x = surface.GetX();
        y = surface.GetY();
        rect = {0, 0, surface.GetWidth(), surface.GetHeight()};
        return;
    }
    x = surface.GetClipX();
    y = surface.GetClipY();
    // The clip area is given in screen coordinates and becomes a part of the picture. A surface at
    // 100, 50 with a clip of 40 by 30 at 120, 60 is drawn at 120, 60 from the rectangle {20, 10,
    // 60, 40}.
    const int left = surface.GetClipX() - surface.GetX();
    const int top = surface.GetClipY() - surface.GetY();
    rect = {left, top, left + surface.GetClipWidth(), top + surface.GetClipHeight()};
}

HRESULT DirectDraw::DrawSurface(int x, int y, DirectDrawSurface* surface, int toCache, const SurfaceRect* rect)
{
    if (!surface)
        return E_INVALIDARG;
    return BltToScreen(x, y, surface->GetSurface(), toCache, rect, surface->IsColorKeyed());
}

HRESULT DirectDraw::BltToScreen(int x, int y, platform::PixelBuffer* source, int toCache, const SurfaceRect* rect,
                                int colorKey)
{
    if (!state.backBuffer)
        return E_POINTER;
    // Returns before the copy flag is looked at, so building the static picture in the cache never
    // uses up the pending copy.
    if (toCache && GetCacheFlag())
        return FastBlit(state.extraSurface.get(), x, y, source, rect, colorKey == 1);
    if (GetCopyCacheFlag()) {
        // Has to precede the blit below, since the copy covers the back buffer and would erase
        // what was drawn before it.
        const HRESULT copied = FastBlit(state.backBuffer.get(), 0, 0, state.extraSurface.get(), nullptr, false);
        // Cleared even if the copy failed, so one pending copy is tried once and not repeated by
        // the following blits.
        SetCopyCacheFlag(0);
        if (Failed(copied))
            return copied;
    }
    return FastBlit(state.backBuffer.get(), x, y, source, rect, colorKey == 1);
}

HRESULT DirectDraw::FastBlit(platform::PixelBuffer* destination, int x, int y, platform::PixelBuffer* source,
                             const SurfaceRect* rect, bool useKey)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // Lost pixels are restored before the blit rather than reported, on both sides.
    if (destination->IsLost())
        destination->Restore();
    if (source->IsLost())
        source->Restore();
    // A null rectangle stands for the whole source.
    const platform::PixelRect from =
        rect ? ToPixelRect(*rect) : platform::PixelRect{0, 0, source->Width(), source->Height()};
    switch (platform::Blit(*destination, x, y, *source, from, useKey)) {
    case platform::BlitStatus::Ok:
        return DD_OK;
    case platform::BlitStatus::OutOfBounds:
        return DDERR_INVALIDRECT;
    case platform::BlitStatus::WrongFormat:
        return DDERR_INVALIDPIXELFORMAT;
    case platform::BlitStatus::Lost:
        // Restored again; this blit is given up without an error.
        if (destination->IsLost())
            destination->Restore();
        if (source->IsLost())
            source->Restore();
        return DD_OK;
    }
    return E_FAIL;
}

// ---------------------------------------------------------------- modes

void DirectDraw::SetMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel)
{
    state.modeWidth = width;
    state.modeHeight = height;
    state.modeDepth = bitsPerPixel;
    // Keeps the list index in step with the configured mode.
    FindCurrentMode();
}

std::uint32_t DirectDraw::GetModeWidth() { return state.modeWidth; }
std::uint32_t DirectDraw::GetModeHeight() { return state.modeHeight; }
std::uint32_t DirectDraw::GetModeDepth() { return state.modeDepth; }

void DirectDraw::FindCurrentMode()
{
    const DisplayMode configured{state.modeWidth, state.modeHeight, state.modeDepth};
    state.modeIndex = 0;
    if (state.modes.empty())
        return;
    // The last entry is the answer when no mode matches. With 800 by 600 and 1024 by 768 listed, a
    // desktop of 1920 by 1080 gives index 1.
    state.modeIndex = static_cast<int>(state.modes.size()) - 1;
    for (std::size_t i = 0; i < state.modes.size(); ++i) {
        if (*state.modes[i] == configured) {
            state.modeIndex = static_cast<int>(i);
            return;
        }
    }
}

DisplayMode* DirectDraw::GetCurrentMode()
{
    // Stepping can leave the index at -1 or at the size of the list, and null then marks the end
    // of the walk.
    if (state.modeIndex < 0 || state.modeIndex >= static_cast<int>(state.modes.size()))
        return nullptr;
    return state.modes[static_cast<std::size_t>(state.modeIndex)].get();
}

void DirectDraw::FirstMode() { state.modeIndex = 0; }
// One past the last entry, so a backward walk calls PreviousMode before it reads a mode.
void DirectDraw::EndMode() { state.modeIndex = static_cast<int>(state.modes.size()); }
void DirectDraw::NextMode() { ++state.modeIndex; }
void DirectDraw::PreviousMode() { --state.modeIndex; }
int DirectDraw::IsFirstMode() { return state.modeIndex == 0 ? 1 : 0; }
// On an empty list index 0 counts as the first entry but not as the last, because the size less
// one is -1.
int DirectDraw::IsLastMode() { return state.modeIndex == static_cast<int>(state.modes.size()) - 1 ? 1 : 0; }
int DirectDraw::GetModeCount() { return static_cast<int>(state.modes.size()); }

void DirectDraw::ClearModes()
{
    state.modes.clear();
    state.modeIndex = 0;
}

void DirectDraw::AddModeCallback(const DisplayMode& mode)
{
    // One equal side is enough to skip a mode. After 800 by 600, a second 800 by 600 is dropped,
    // as when the same size is listed at several refresh rates, and so is 1024 by 600.
    if (mode.width == state.rememberedWidth || mode.height == state.rememberedHeight)
        return;
    if (mode.bitsPerPixel < kMinDepth || mode.bitsPerPixel > kMaxDepth)
        return;
    // Remembered before the range check, so a mode that is not listed still affects the next one:
    // after 1280 by 768, a mode of 1024 by 768 is skipped for its equal height.
    state.rememberedWidth = mode.width;
    state.rememberedHeight = mode.height;
    if (!InRange(mode))
        return;
    // Puts the newest mode in front; EnumerateModes turns the list round at the end.
    state.modes.insert(state.modes.begin(), std::make_unique<DisplayMode>(mode));
}

void DirectDraw::EnumerateModes(const std::vector<DisplayMode>& enumerated)
{
    // The remembered size belongs to one enumeration: another one, as every
    // re-initialisation makes, starts without it.
    state.rememberedWidth = 0;
    state.rememberedHeight = 0;
    for (const DisplayMode& mode : enumerated)
        AddModeCallback(mode);
    // Brings the modes back into the order they were enumerated in: A then B were stored as B, A
    // and become A, B. This relies on the list being empty at the start, which InitDeviceInfo sees
    // to.
    std::reverse(state.modes.begin(), state.modes.end());
}

DisplayMode DirectDraw::ShowableMode(const DisplayMode& asked)
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    const bool desktopKnown = platform::QueryDesktopSize(desktopWidth, desktopHeight);
    // An unknown desktop takes any size.
    const auto fitsDesktop = [&](const DisplayMode& mode) {
        return !desktopKnown || (mode.width <= static_cast<std::uint32_t>(desktopWidth) &&
                                 mode.height <= static_cast<std::uint32_t>(desktopHeight));
    };
    // Compares sizes and ignores the depth, so a listed size is accepted with whatever depth was
    // asked for.
    const auto listed = std::any_of(state.modes.begin(), state.modes.end(), [&](const auto& entry) {
        return entry->width == asked.width && entry->height == asked.height;
    });
    // A listed size passes even if it exceeds the desktop. An unlisted one passes only when the
    // desktop is known and large enough, and a zero side never does.
    if (asked.width >= 1 && asked.height >= 1 && (listed || (desktopKnown && fitsDesktop(asked))))
        return asked;

    // Subtracts the smaller from the larger value, because an unsigned difference below zero would
    // wrap to a huge distance.
    const auto apart = [](std::uint32_t a, std::uint32_t b) -> std::uint64_t { return a > b ? a - b : b - a; };
    const DisplayMode* nearest = nullptr;
    std::uint64_t nearestDistance = 0;
    for (const auto& entry : state.modes) {
        if (!fitsDesktop(*entry))
            continue;
        const std::uint64_t distance = apart(entry->width, asked.width) + apart(entry->height, asked.height);
        // The strict comparison keeps the earlier mode on a tie. For 1280 by 1024 asked on a
        // desktop of 1100 by 800, 800 by 600 is 480 + 424 = 904 away and 1024 by 768 is 256 + 256
        // = 512 away, so the latter wins.
        if (!nearest || distance < nearestDistance) {
            nearest = entry.get();
            nearestDistance = distance;
        }
    }
    if (nearest)
        return *nearest;
    // With no listed mode that fits, the desktop's own size and depth are used.
    if (desktopKnown && desktopWidth >= 1 && desktopHeight >= 1)
        return {static_cast<std::uint32_t>(desktopWidth), static_cast<std::uint32_t>(desktopHeight),
                static_cast<std::uint32_t>(platform::QueryDesktopBitsPerPixel())};
    // Neither a list nor a desktop size is there to judge by, so the request is returned
    // unchanged.
    return asked;
}

std::vector<DisplayMode> DirectDraw::ModesToEnumerate(const std::vector<DisplayMode>& displayModes, int desktopWidth,
                                                      int desktopHeight)
{
    std::vector<DisplayMode> fed;
    // The depth is set to 16 whatever the display reported, since the filter would drop the mode
    // otherwise.
    for (const DisplayMode& mode : displayModes)
        fed.push_back({mode.width, mode.height, 16});
    // One size within the range is enough to hand on the whole list; AddModeCallback drops the
    // others.
    if (std::any_of(fed.begin(), fed.end(), InRange))
        return fed;
    fed.clear();
    static const DisplayMode kStandard[] = {{800, 600, 16}, {1024, 768, 16}};
    // The standard sizes stand in when the display offers none in range, as far as they fit: a
    // desktop of 1280 by 720 gets 800 by 600 alone, one of 1366 by 768 gets both. Negative sizes
    // are ruled out before the cast, which would make them huge.
    for (const DisplayMode& mode : kStandard)
        if (desktopWidth >= 0 && desktopHeight >= 0 && mode.width <= static_cast<std::uint32_t>(desktopWidth) &&
            mode.height <= static_cast<std::uint32_t>(desktopHeight))
            fed.push_back(mode);
    return fed;
}

// ---------------------------------------------------------------- factory

HRESULT DirectDraw::CreateSurface(DirectDrawSurface** out, int width, int height, int value)
{
    if (!state.display)
        return E_POINTER;
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    DirectDrawSurface* surface = nullptr;
    // An allocation failure becomes a result code here, so callers need not expect an exception
    // from this new.
    try {
        surface = new DirectDrawSurface;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    surface->SetWidth(width);
    surface->SetHeight(height);
    surface->SetCreationValue(value);
    // Takes the display's format, because FastBlit reports surfaces of differing formats as an
    // error.
    const HRESULT result = surface->Create(width, height, state.display->Format());
    if (Failed(result)) {
        // A surface that failed to get its pixels is deleted here, and the caller's pointer stays
        // null.
        delete surface;
        return result;
    }
    // A new surface starts black, so parts that are never drawn show no leftover memory.
    surface->Clear(0);
    *out = surface;
    return DD_OK;
}

HRESULT DirectDraw::CreateSystemMemorySurface(DirectDrawSurface** out, int width, int height, int value)
{
    // Every surface lives in system memory here.
    return CreateSurface(out, width, height, value);
}

HRESULT DirectDraw::LoadFileStream(const std::string& file, std::string& bytes)
{
    // Cleared first so that a failure which sets no error number is not reported with one left by
    // an earlier call.
    errno = 0;
    try {
        if (!platform::ReadWholeFile(file, bytes))
            return ResultFromErrno(errno);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return DD_OK;
}

HRESULT DirectDraw::LoadPicture(const std::string& file)
{
    std::string bytes;
    // Read before the old picture is dropped: a file that cannot be read leaves the previous
    // picture in place, while one that cannot be decoded leaves none.
    const HRESULT read = LoadFileStream(file, bytes);
    if (Failed(read))
        return read;
    state.currentPicture.reset();
    auto picture = std::make_unique<platform::PixelBuffer>();
    if (!platform::DecodeImage(bytes, PictureFormat(), *picture))
        return E_FAIL;
    state.currentPicture = std::move(picture);
    return DD_OK;
}

HRESULT DirectDraw::GetPictureSize(SurfaceRect& rect)
{
    if (!state.currentPicture)
        return E_FAIL;
    rect = {0, 0, state.currentPicture->Width(), state.currentPicture->Height()};
    return DD_OK;
}

HRESULT DirectDraw::CreateSurfaceFromFile(DirectDrawSurface** out, const std::string& file, int value)
{
    if (!state.display || !out)
        return E_INVALIDARG;
    *out = nullptr;
    // The picture passes through the shared state: it is decoded there, measured there and then
    // drawn onto a surface of the same size. It stays there afterwards until the next load or the
    // end of the display.
    HRESULT result = LoadPicture(file);
    if (Failed(result))
        return result;
    SurfaceRect size;
    result = GetPictureSize(size);
    if (Failed(result))
        return result;
    DirectDrawSurface* surface = nullptr;
    // The rectangle starts at 0, 0, so its right and bottom edges are the width and the height.
    result = CreateSurface(&surface, size.right, size.bottom, value);
    if (Failed(result))
        return result;
    result = surface->DrawPicture(*state.currentPicture, size);
    if (Failed(result)) {
        delete surface;
        return result;
    }
    *out = surface;
    return DD_OK;
}

// ---------------------------------------------------------------- blits

HRESULT DirectDraw::BltSurface(int x, int y, DirectDrawSurface* destination, DirectDrawSurface* source,
                               const SurfaceRect* rect)
{
    if (!destination || !source)
        return E_INVALIDARG;
    return FastBlit(destination->GetSurface(), x, y, source->GetSurface(), rect, source->IsColorKeyed() != 0);
}

HRESULT DirectDraw::CopySurface(DirectDrawSurface* destination, DirectDrawSurface* source, const SurfaceRect* rect)
{
    // Unlike BltSurface, this insists on a rectangle and puts the part at the destination's top
    // left corner.
    if (!destination || !source || !rect)
        return E_INVALIDARG;
    return FastBlit(destination->GetSurface(), 0, 0, source->GetSurface(), rect, source->IsColorKeyed() != 0);
}

bool DirectDraw::ClippedBlitRect(const DirectDrawSurface& destination, const DirectDrawSurface& source, int& x, int& y,
                                 SurfaceRect& rect)
{
    rect = {0, 0, source.GetWidth(), source.GetHeight()};
    if (source.GetClipFlag() != 1) {
        // The same conversion from screen to picture coordinates as in GetBlitRect, but the target
        // position comes from the caller and not from the clip area.
        const int left = source.GetClipX() - source.GetX();
        const int top = source.GetClipY() - source.GetY();
        rect = {left, top, left + source.GetClipWidth(), top + source.GetClipHeight()};
    }
    // Only the part that lands inside the destination is copied, where it
    // lands.
    if (x < 0) {
        // Cuts off what lies left of the destination: at x = -10 the part begins 10 pixels further
        // in and lands at 0.
        rect.left -= x;
        x = 0;
    }
    if (y < 0) {
        rect.top -= y;
        y = 0;
    }
    // Limits the part to the room that remains. A source 50 wide placed at x = 80 on a destination
    // 100 wide keeps min(50, 0 + 20) = 20 columns. It has to follow the shift above, which changes
    // both left and x.
    rect.right = std::min(rect.right, rect.left + destination.GetWidth() - x);
    rect.bottom = std::min(rect.bottom, rect.top + destination.GetHeight() - y);
    // False when nothing is left to copy; the rectangle may then be empty or reversed and must not
    // be blitted.
    return rect.right > rect.left && rect.bottom > rect.top;
}

HRESULT DirectDraw::BltSurfaceClipped(DirectDrawSurface* destination, DirectDrawSurface* source, int x, int y)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // A source with a nonzero alpha is left out, and that counts as success.
    if (source->GetAlpha() != 0)
        return DD_OK;
    SurfaceRect rect;
    // A source wholly outside the destination is no error either. The position is passed by
    // reference and comes back moved to where the cut part lands.
    if (!ClippedBlitRect(*destination, *source, x, y, rect))
        return DD_OK;
    return FastBlit(destination->GetSurface(), x, y, source->GetSurface(), &rect, source->IsColorKeyed() != 0);
}

namespace {

// The surface's pixels are there, as large as it says, and not lost.
bool Whole(const DirectDrawSurface& surface)
{
    const platform::PixelBuffer* pixels = surface.GetSurface();
    return pixels && !pixels->Empty() && !pixels->LossPending() && pixels->Width() == surface.GetWidth() &&
           pixels->Height() == surface.GetHeight();
}

} // namespace

bool DirectDraw::TileCovers(const DirectDrawSurface& destination, const DirectDrawSurface& source, int offset)
{
    // Uses the same test as TileSurface, and the two have to agree. A rotated source with a colour
    // key does not cover the destination, since that path does no clearing and keyed pixels leave
    // the old ones standing.
    const bool rotated = offset > 0 && offset < source.GetHeight();
    return Whole(destination) && Whole(source) && destination.GetSurface()->Format() == source.GetSurface()->Format() &&
           (!rotated || !source.IsColorKeyed());
}

HRESULT DirectDraw::TileSurface(DirectDrawSurface* destination, DirectDrawSurface* source, int offset)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // The tiled destination is drawn anew.
    DirectDrawSurface::SetRedrawFlag(1);
    const int sw = source->GetWidth();
    const int sh = source->GetHeight();
    if (sw < 1 || sh < 1 || !source->GetSurface())
        return DDERR_INVALIDRECT; // nothing to tile with
    const int dw = destination->GetWidth();
    const int dh = destination->GetHeight();

    // Both ways work on the surfaces themselves, so a repaint allocates
    // nothing.
    HRESULT result = DD_OK;
    // An offset of 0, a negative one or one of at least the full height leaves the rows as they
    // are and takes the plain tiling path.
    const bool rotated = offset > 0 && offset < sh;
    bool keyed = source->IsColorKeyed() != 0;
    if (rotated) {
        // The last offset rows move to the top, the others follow them.
        platform::PixelBuffer& picture = *source->GetSurface();
        if (picture.IsLost())
            picture.Restore();
        // Turns the source itself, not a copy, so the shift adds up over repeated calls. With five
        // rows and an offset of 2, rows 0 1 2 3 4 become 3 4 0 1 2.
        platform::RotateRowsDown(picture, offset);
    } else if (keyed) {
        // The picture's keyed pixels leave black behind, as on a new surface:
        // with a black key and every copy drawn, a plain copy of the picture.
        if (source->GetSurface()->ColorKey() == 0 && TileCovers(*destination, *source, offset) &&
            !SurfaceComposition::DrawsEverything())
            keyed = false;
        else
            result = destination->Clear(0);
    }

    // The result is tested before each tile, so a failed clear draws nothing and a failed blit
    // ends both loops.
    for (int x = 0; x < dw && !Failed(result); x += sw) {
        for (int y = 0; y < dh && !Failed(result); y += sh) {
            // Tiles at the right and bottom edges are cut to fit: a source 300 wide on a
            // destination 800 wide gives columns of 300, 300 and 200 at x = 0, 300 and 600.
            const SurfaceRect part{0, 0, std::min(sw, dw - x), std::min(sh, dh - y)};
            result = FastBlit(destination->GetSurface(), x, y, source->GetSurface(), &part, keyed);
        }
    }
    // After plain tiling the destination takes black as its colour key; the rotating path leaves
    // the key it had.
    if (!rotated && !Failed(result))
        destination->SetColorKey(0);
    return result;
}
