// The options menu.
#include "screens/_OptionsFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

constexpr const char* kClass = "_OptionsFrame";

Picture* picturelogo = nullptr;
ListItems* mainmenu = nullptr;
ListItem* controller_item = nullptr;
ListItem* audio_item = nullptr;
ListItem* display_item = nullptr;
ListItem* game_item = nullptr;
ListItem* back_item = nullptr;

} // namespace

_OptionsFrame::_OptionsFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    picturelogo = nullptr;
    mainmenu = nullptr;
    controller_item = audio_item = display_item = game_item = back_item = nullptr;
    Register(kName, this);
}

_OptionsFrame::~_OptionsFrame()
{
    Unregister(kName);
}

void _OptionsFrame::OnShow()
{
    Create();
}

void _OptionsFrame::OnHide()
{
    Destroy();
}

void _OptionsFrame::Create()
{
    picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    mainmenu = menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                          menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string unactive = menu::ListItemPath("unactive.bmp");
    const std::string active = menu::ListItemPath("active.bmp");
    controller_item = mainmenu->InsertItem("CONTROLLER SETUP", unactive, active);
    audio_item = mainmenu->InsertItem("AUDIO SETUP", unactive, active);
    display_item = mainmenu->InsertItem("DISPLAY SETUP", unactive, active);
    game_item = mainmenu->InsertItem("GAME SETUP", unactive, active);
    back_item = mainmenu->InsertItem("BACK", unactive, active);
    for (ListItem* item : {controller_item, audio_item, display_item, game_item, back_item})
        item->SetCaptionAlign(3);
    mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();
    controller_item->SetTabStop(1);

    Sheet* self = this;
    controller_item->SetEvent(kEventMouseClick, EventInfo(&OnControllerSetupClick, self));
    audio_item->SetEvent(kEventMouseClick, EventInfo(&OnAudioSetupClick, self));
    display_item->SetEvent(kEventMouseClick, EventInfo(&OnDisplaySetupClick, self));
    game_item->SetEvent(kEventMouseClick, EventInfo(&OnGameSetupClick, self));
    back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));

    menu::FinishCreate(desktop_);
}

void _OptionsFrame::Destroy()
{
    menu::DeleteAndNull(picturelogo);
    menu::DeleteAndNull(mainmenu);
}

void _OptionsFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, mainmenu, picturelogo);
}

void _OptionsFrame::OnControllerSetupClick(void* screen)
{
    menu::Transition(screen, kName, "_ControllerFrame");
}

void _OptionsFrame::OnAudioSetupClick(void* screen)
{
    menu::Transition(screen, kName, "_AudioFrame");
}

void _OptionsFrame::OnDisplaySetupClick(void* screen)
{
    menu::Transition(screen, kName, "_DisplayFrame");
}

void _OptionsFrame::OnGameSetupClick(void* screen)
{
    menu::Transition(screen, kName, "_GameFrame");
}

void _OptionsFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_MainFrame");
}
