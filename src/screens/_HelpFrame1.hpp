// Help page 1: the page picture and the toolbar picture below it, with the
// previous (back to the main menu) and next buttons.
#pragma once

#include "screens/HelpPage.hpp"

class _HelpFrame1 : public HelpPage {
public:
    static constexpr const char* kName = "_HelpFrame1";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame1(ObjectInfo info, Container* desktop);

    // Enter and keypad Enter leave the page up and not struck, then the page
    // is built.
    void Create() override;

private:
    void AddPictures() override;
};
