// Help page 1.
#include "screens/_HelpFrame1.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Keyboard.hpp"
#include "toolkit/Picture.hpp"

// Supplies the first help page's picture and neighbours to HelpPage, and adds a toolbar picture
// beneath it.
_HelpFrame1::_HelpFrame1(ObjectInfo info, Container* desktop)
    : HelpPage(std::move(info), desktop, kName, "game_objects0.bmp", kMainMenu, "_HelpFrame2")
{
}

void _HelpFrame1::Create()
{
    Keyboard::ClearKey(menu::kKeyEnter);
    Keyboard::ClearKey(menu::kKeyPadEnter);
    Keyboard::ResetKeyState(menu::kKeyEnter);
    Keyboard::ResetKeyState(menu::kKeyPadEnter);
    HelpPage::Create();
}

void _HelpFrame1::AddPictures()
{
    // The top follows the page picture's height: 400 gives 420. The 0 is a provisional left until
    // the centring.
    Picture* toolbar = AddPicture("_toolbar", 0, PagePicture()->GetHeight() + 20, 30, "game_objects2.bmp");
    menu::CentrePicture(toolbar);
}
