// Help page 2: the page picture with the previous and next buttons.
#pragma once

#include "screens/HelpPage.hpp"

class _HelpFrame2 : public HelpPage {
public:
    static constexpr const char* kName = "_HelpFrame2";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame2(ObjectInfo info, Container* desktop);
};
