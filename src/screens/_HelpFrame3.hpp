// Help page 3: the page picture with the previous and next buttons.
#pragma once

#include "screens/HelpPage.hpp"

class _HelpFrame3 : public HelpPage {
public:
    static constexpr const char* kName = "_HelpFrame3";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame3(ObjectInfo info, Container* desktop);
};
