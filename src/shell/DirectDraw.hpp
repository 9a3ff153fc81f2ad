// The display: the device checks, the list of full-screen modes and the
// configured mode, the windowed and full-screen displays, the frame composed
// from the surface registry and presented each pass, and the surface factory
// and blits the toolkit composes with. Nearly all state is class-wide.
//
// Blits refuse (DDERR_INVALIDRECT) a rectangle that reaches outside the
// source or the destination; nothing is clipped.
#pragma once

#include "platform/Display.hpp"
#include "platform/PixelBuffer.hpp"
#include "shell/DirectDrawSurface.hpp"
#include "shell/DisplayMode.hpp"
#include "shell/ResultCodes.hpp"
#include "shell/Settings.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DirectDraw : public virtual DirectDrawSurface, public virtual ScreenSettings {
public:
    // Presenting repeats while the device reports itself busy, at most this
    // many times.
    static constexpr int kMaxPresentAttempts = 100;
    static constexpr std::uint32_t kRequiredVersion = 0x800;
    static constexpr int kRequiredDepth = 16;

    // The display object is no registered surface: plain allocation.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

    // Probes the device, enumerates the displays and the modes of the first
    // one, and takes the desktop mode as the configured mode.
    DirectDraw();
    // DestroyObjects, then the mode list is emptied.
    ~DirectDraw() override;

    // Device checks: 0, or a failure with the message in text.
    HRESULT CheckSystem(std::string& text) const;
    HRESULT CheckHardwareAcceleration(std::string& text) const;
    // The tests of CheckSystem on given values (the second overwrites the
    // first message when both fail).
    static HRESULT CheckRequirements(std::uint32_t version, int depth, std::string& text);
    std::uint32_t GetDXVersion() const { return version_; }
    // The screen's bits per pixel: the open display's (16 full screen, 32 in
    // a window on a 32-bit desktop), else the desktop's.
    static std::uint8_t GetDesktopBitsPerPixel();

    static HRESULT CreateWindowedDisplay(platform::Window* window, int width, int height);
    // Full screen is always RGB565; the bits per pixel are not used.
    static HRESULT CreateFullScreenDisplay(platform::Window* window, int width, int height, int bitsPerPixel);
    // Deletes every registered surface, releases the buffers and the display
    // and empties the mode list.
    virtual HRESULT DestroyObjects();
    // Every surface and the display gone, and no mode, mode list or device
    // record: as at the start of a process.
    static void ResetDisplayState();
    // Publishes where the frame is shown as the settings' window area.
    static void UpdateBounds();
    static int IsInitialized();
    static platform::Display* GetDirectDraw();
    static platform::Display* GetFrontBuffer();
    // 0 while drawing makes sense; a failure while the window is minimised
    // or hidden, or full screen without the focus.
    static HRESULT TestCooperativeLevel();
    static const platform::PixelBuffer* GetBackBuffer();
    static const platform::PixelBuffer* GetExtraSurface();

    // Per pass.
    static HRESULT DrawAll();
    static HRESULT Present();
    static HRESULT RestoreAllSurfaces();
    static HRESULT ClearScreen(std::uint32_t pixel);
    static void GetBlitRect(const DirectDrawSurface& surface, int& x, int& y, SurfaceRect& rect);
    static HRESULT DrawSurface(int x, int y, DirectDrawSurface* surface, int toCache, const SurfaceRect* rect);
    static HRESULT BltToScreen(int x, int y, platform::PixelBuffer* source, int toCache, const SurfaceRect* rect,
                               int colorKey);

    // The configured mode.
    static void SetMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    static std::uint32_t GetModeWidth();
    static std::uint32_t GetModeHeight();
    static std::uint32_t GetModeDepth();

    // The mode list and its position.
    static void FindCurrentMode();
    // Null with an empty list or a position outside it.
    static DisplayMode* GetCurrentMode();
    static void FirstMode();
    static void EndMode();
    static void NextMode();
    static void PreviousMode();
    static int IsFirstMode();
    static int IsLastMode();
    static int GetModeCount();
    static void ClearModes();
    // The filter every enumerated mode passes through; an accepted mode goes
    // to the front of the list.
    static void AddModeCallback(const DisplayMode& mode);
    // Runs the filter over the modes in order, then reverses the list so it
    // ends in the order given.
    static void EnumerateModes(const std::vector<DisplayMode>& modes);
    // A mode the display can show for the one asked (a settings file may
    // hold any size): the mode itself when its size is listed or fits the
    // desktop, else the listed mode nearest to it that fits the desktop,
    // else the desktop's own mode.
    static DisplayMode ShowableMode(const DisplayMode& asked);
    // What the filter is fed: the display's sizes as 16-bit modes, or, when
    // none lies within the filter's size range, the standard sizes of the
    // range that fit the desktop.
    static std::vector<DisplayMode> ModesToEnumerate(const std::vector<DisplayMode>& displayModes, int desktopWidth,
                                                     int desktopHeight);

    // Surface factory: a registered surface cleared to 0, or a failure with
    // the out pointer null.
    static HRESULT CreateSurface(DirectDrawSurface** out, int width, int height, int value);
    static HRESULT CreateSystemMemorySurface(DirectDrawSurface** out, int width, int height, int value);
    // A surface holding the decoded picture (BMP or JPEG, by content).
    static HRESULT CreateSurfaceFromFile(DirectDrawSurface** out, const std::string& file, int value);
    static HRESULT LoadFileStream(const std::string& file, std::string& bytes);
    // Decodes the file into the current picture.
    static HRESULT LoadPicture(const std::string& file);
    // The current picture's pixel rectangle.
    static HRESULT GetPictureSize(SurfaceRect& rect);

    // Blits between surfaces; the source colour key is used when the source
    // is colour-keyed. A null rectangle is the whole source.
    static HRESULT BltSurface(int x, int y, DirectDrawSurface* destination, DirectDrawSurface* source,
                              const SurfaceRect* rect);
    static HRESULT CopySurface(DirectDrawSurface* destination, DirectDrawSurface* source, const SurfaceRect* rect);
    // Through the source's clip rectangle unless its clip flag is 1; only
    // the part that lands inside the destination is drawn, at its place.
    // Draws nothing (and succeeds) while the source's alpha is not 0.
    static HRESULT BltSurfaceClipped(DirectDrawSurface* destination, DirectDrawSurface* source, int x, int y);
    // What BltSurfaceClipped copies, alpha aside: the source rectangle and
    // where it lands; false when nothing lands inside the destination.
    static bool ClippedBlitRect(const DirectDrawSurface& destination, const DirectDrawSurface& source, int& x, int& y,
                                SurfaceRect& rect);
    // Covers the destination with copies of the source; an offset between 1
    // and the source height - 1 first rotates the source down by that many
    // rows. Otherwise the destination's colour key becomes black. Sets the
    // redraw flag.
    static HRESULT TileSurface(DirectDrawSurface* destination, DirectDrawSurface* source, int offset);
    // Whether TileSurface with that offset will draw every pixel of the
    // destination.
    static bool TileCovers(const DirectDrawSurface& destination, const DirectDrawSurface& source, int offset);

private:
    void InitDeviceInfo();
    void GetDXVersionInfo();
    static void EnumerateDevices();
    static void GetDesktopMode();
    static HRESULT CreateDisplay(platform::Window* window, int width, int height, bool fullScreen);
    static void DestroyDisplay(bool emptyModes);
    static HRESULT FastBlit(platform::PixelBuffer* destination, int x, int y, platform::PixelBuffer* source,
                            const SurfaceRect* rect, bool useKey);
    // The static surfaces of the registry as the redraw draws them onto the
    // back buffer; false when the redraw cannot be told from them.
    static bool PlanRedraw();

    std::uint32_t version_ = 0;
    int hardwareAcceleration_ = 0;
};
