// The controller settings screen: the five game keys, each reassigned by
// clicking its item and striking the new key; APPLY stores and saves them.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;

class _ControllerFrame : public Sheet {
public:
    static constexpr const char* kName = "_ControllerFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _ControllerFrame(ObjectInfo info, Container* desktop);
    ~_ControllerFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    void CalculateMenu();

    // "ARROW LEFT" ... for the arrows, "SPACE", the typed character, or the
    // empty text for a key without a name.
    static std::string KeyName(int code);
    // 0 when one of the five keys being edited is the code.
    static int IsKeyFree(int code);

    // Hover handlers; the argument is the screen.
    static void OnLeftHint(void* screen);
    static void OnRightHint(void* screen);
    static void OnUpHint(void* screen);
    static void OnDownHint(void* screen);
    static void OnSelectBlockHint(void* screen);
    static void OnApplyHint(void* screen);
    static void OnBackHint(void* screen);
    // Start the capture of a key; the argument is the item.
    static void OnLeftClick(void* item);
    static void OnRightClick(void* item);
    static void OnUpClick(void* item);
    static void OnDownClick(void* item);
    static void OnSelectBlockClick(void* item);
    // The list's keyboard callback: help text and the key capture; the
    // argument is the menu.
    static void OnMenuKey(void* list);
    static void OnApplyClick(void* screen);
    static void OnBackClick(void* screen);

private:
    Container* desktop_;
};
