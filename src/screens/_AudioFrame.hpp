// The audio settings screen: sound effects on or off and their volume, heard
// at once; APPLY stores and saves the section, BACK stores without saving.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _AudioFrame : public Sheet {
public:
    static constexpr const char* kName = "_AudioFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _AudioFrame(ObjectInfo info, Container* desktop);
    ~_AudioFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    void CalculateMenu();

    // Hover handlers (help text, current item); the argument is the screen.
    static void OnSoundHint(void* screen);
    static void OnSoundVolumeHint(void* screen);
    static void OnApplyHint(void* screen);
    static void OnBackHint(void* screen);
    // The list's keyboard callback: help text, Left and Right move the bar.
    static void OnMenuKey(void* bar);
    static void OnSoundClick(void* screen);
    static void OnSoundVolumeClick(void* screen);
    static void OnSoundMinClick(void* screen);
    static void OnSoundMaxClick(void* screen);
    // One volume step per wheel event; the argument is the bar.
    static void OnVolumeWheel(void* bar);
    static void OnApplyClick(void* screen);
    static void OnBackClick(void* screen);

private:
    Container* desktop_;
};
