// Help page 1: the page picture and the toolbar picture below it, with the
// previous (back to the main menu) and next buttons.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;

class _HelpFrame1 : public Sheet {
public:
    static constexpr const char* kName = "_HelpFrame1";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame1(ObjectInfo info, Container* desktop);
    ~_HelpFrame1() override;

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;

    // The page buttons and their Enter twins; the argument is the page.
    static void OnPrevClick(void* screen);
    static void OnPrevKey(void* screen);
    static void OnNextClick(void* screen);
    static void OnNextKey(void* screen);

    // Hides the named page, drops the help pictures from the picture cache
    // and shows the main menu: the way out of the help.
    static void LeaveToMainMenu(Sheet* page, const std::string& name);

private:
    Container* desktop_;
};
