// What the desktop the game runs on looks like.
//
// Offers: the desktop's size and colour depth, read from the video driver
// (initialising SDL's video subsystem on first use).
// Does not offer: multi-monitor layouts; display 0 stands for the desktop.
#pragma once

namespace platform {

// Makes sure SDL's video subsystem is up; false when no driver can start.
bool EnsureVideo();

// The desktop's size in pixels; false (and nothing written) when unknown.
bool QueryDesktopSize(int& width, int& height);

// The desktop's bits per pixel: 32 for any 24- or 32-bit format, else the
// format's own depth; 0 when unknown.
int QueryDesktopBitsPerPixel();

} // namespace platform
