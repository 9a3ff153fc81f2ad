// The options menu: the logo and five items, four of them opening the
// settings screens and the last returning to the main menu.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _OptionsFrame : public Sheet {
public:
    static constexpr const char* kName = "_OptionsFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _OptionsFrame(ObjectInfo info, Container* desktop);
    ~_OptionsFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    void CalculateMenu();

    // Click handlers of the items; the argument is the screen.
    static void OnControllerSetupClick(void* screen);
    static void OnAudioSetupClick(void* screen);
    static void OnDisplaySetupClick(void* screen);
    static void OnGameSetupClick(void* screen);
    static void OnBackClick(void* screen);

private:
    Container* desktop_;
};
