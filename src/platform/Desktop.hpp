// What the desktop the game runs on looks like.
//
// Offers: the desktop's size and colour depth and the display modes of the
// first display, read from the video driver (initialising SDL's video
// subsystem on first use).
// Does not offer: multi-monitor layouts; display 0 stands for the desktop.
#pragma once

#include <vector>

namespace platform {

// Makes sure SDL's video subsystem is up; false when no driver can start.
bool EnsureVideo();

// The desktop's size in pixels; false (and nothing written) when unknown.
bool QueryDesktopSize(int& width, int& height);

// The desktop's bits per pixel: 32 for any 24- or 32-bit format, else the
// format's own depth; 0 when unknown.
int QueryDesktopBitsPerPixel();

struct ModeSize {
    int width = 0;
    int height = 0;
};

// The number of displays; 0 when none (or no video driver).
int QueryDisplayCount();

// The full-screen modes of display 0 in the driver's order, one entry per
// mode the driver lists (sizes repeat for other refresh rates and formats).
std::vector<ModeSize> QueryDisplayModes();

} // namespace platform
