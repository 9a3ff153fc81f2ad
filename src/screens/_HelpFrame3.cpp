// Help page 3.
#include "screens/_HelpFrame3.hpp"

// Gives HelpPage this page's picture and its neighbours, pages 2 and 4.
_HelpFrame3::_HelpFrame3(ObjectInfo info, Container* desktop)
    : HelpPage(std::move(info), desktop, kName, "game_objects3.bmp", "_HelpFrame2", "_HelpFrame4")
{
}
