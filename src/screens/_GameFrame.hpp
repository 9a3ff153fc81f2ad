// The game settings screen: the desktop background (six thumbnails with
// radio buttons, previewed at once), the block speed and the gravity mode;
// APPLY stores and saves the section and the screen stays.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _GameFrame : public Sheet {
public:
    static constexpr const char* kName = "_GameFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _GameFrame(ObjectInfo info, Container* desktop);
    ~_GameFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;

    // Thumbnail N picks background N; the argument is the screen.
    static void OnBackground1Click(void* screen);
    static void OnBackground2Click(void* screen);
    static void OnBackground3Click(void* screen);
    static void OnBackground4Click(void* screen);
    static void OnBackground5Click(void* screen);
    static void OnBackground6Click(void* screen);
    // The radio groups' change handlers.
    static void OnBackgroundSelect(void* screen);
    static void OnMoveBlocksSelect(void* screen);
    static void OnGravityBlocksSelect(void* screen);
    static void OnApplyClick(void* screen);
    static void OnApplyKey(void* screen);
    static void OnBackClick(void* screen);
    static void OnBackKey(void* screen);
};
