// Help page 2.
#include "screens/_HelpFrame2.hpp"

// Gives HelpPage this page's picture and its neighbours, pages 1 and 3.
_HelpFrame2::_HelpFrame2(ObjectInfo info, Container* desktop)
    : HelpPage(std::move(info), desktop, kName, "game_objects1.bmp", "_HelpFrame1", "_HelpFrame3")
{
}
