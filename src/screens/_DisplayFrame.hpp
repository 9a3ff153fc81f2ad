// The display settings screen: full screen or window, and the display mode
// stepped through the display's mode list. APPLY saves the section and
// restarts the program into this screen.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;

class _DisplayFrame : public Sheet {
public:
    static constexpr const char* kName = "_DisplayFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _DisplayFrame(ObjectInfo info, Container* desktop);
    ~_DisplayFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    void CalculateMenu();

    // "800x600x16": the running display.
    static std::string CurrentModeText(int& width, int& height, int& bitsPerPixel);
    // Moves the mode list one entry on (from the last to the first) or back
    // (from the first to the last) and describes the entry now current; the
    // empty text when there is none.
    static std::string NextModeText(int& width, int& height, int& bitsPerPixel);
    static std::string PrevModeText(int& width, int& height, int& bitsPerPixel);

    static void OnFullScreenHint(void* screen);
    static void OnFullScreenClick(void* screen);
    static void OnResolutionHint(void* screen);
    static void OnResolutionClick(void* screen);
    // Steps the mode by the wheel; the argument is the resolution item.
    static void OnResolutionWheel(void* item);
    static void OnApplyHint(void* screen);
    static void OnApplyClick(void* screen);
    static void OnBackHint(void* screen);
    static void OnBackClick(void* screen);
    // The list's keyboard callback: help text, Left and Right step the mode.
    static void OnMenuKey(void* item);

private:
    Container* desktop_;
};
