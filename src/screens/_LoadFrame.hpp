// The level-group selection: the six groups of ten levels, open or closed by
// the progress code; LOAD starts the play screen at the picked group's first
// level when the group has been reached, BACK returns to the main menu.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _LoadFrame : public Sheet {
public:
    static constexpr const char* kName = "_LoadFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _LoadFrame(ObjectInfo info, Container* desktop);
    ~_LoadFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;

    // The first level LOAD would start: 10, 20, ... 60.
    static unsigned GetSelectedLevel();

    // Group k picked by its picture or labels; the argument is the screen.
    static void OnGroup1Click(void* screen);
    static void OnGroup2Click(void* screen);
    static void OnGroup3Click(void* screen);
    static void OnGroup4Click(void* screen);
    static void OnGroup5Click(void* screen);
    static void OnGroup6Click(void* screen);
    // The radio group's change handler.
    static void OnGroupSelect(void* screen);
    static void OnLoadClick(void* screen);
    static void OnLoadKey(void* screen);
    static void OnBackClick(void* screen);
    static void OnBackKey(void* screen);
};
