// The shell's process-wide state: one record for each group, kept in the
// file of the code that uses it, and the call that puts them all back to
// how a process starts:
//   Settings.cpp          the settings and the application state
//   SettingsSections.cpp  the sections whose last save failed
//   Object.cpp            the system object and the picture cache in use
//   Resource.cpp          the pictures of the picture cache
//   DirectDraw.cpp        the display, the configured mode, the mode list
//   DirectDrawSurface.cpp the drawing flags
//   DirectInput.cpp, Keyboard.cpp, Mouse.cpp
//                         the input system, the devices, key and mouse state
//   DirectMedia.cpp       the sound players and the channel volumes
//   XMLFile.cpp           the cached document and the alias table
//   XMLText.cpp           the text writer and the element reader
//   QuitMessage.cpp       a posted quit
//   Exception.cpp         the queued error records
#pragma once

// Every record above back to its new-start value; what they own (pictures,
// the display, devices, players, documents) is released. The layers above
// are reset first, so nothing uses them any more.
void ResetShell();
