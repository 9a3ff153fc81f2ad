// The options menu.
#include "screens/_OptionsFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

// Builds the options menu when the screen is shown and deletes it when the screen is hidden.
// Create keeps the widgets in one state shared by the whole file, lays them out through
// CalculateMenu and gives the items static click handlers that receive the screen as a void
// pointer. A handler hands that pointer to menu::Transition together with this screen's name and
// the name of the screen to open. Because the state belongs to the file and not to the object, two
// instances cannot be shown side by side.
constexpr const char* kClass = "_OptionsFrame";

// The screen's widgets, built by Create and deleted by Destroy.
struct OptionsFrameState {
    Picture* picturelogo = nullptr;
    ListItems* mainmenu = nullptr;
    ListItem* controller_item = nullptr;
    ListItem* audio_item = nullptr;
    ListItem* display_item = nullptr;
    ListItem* game_item = nullptr;
    ListItem* back_item = nullptr;
};
OptionsFrameState state;

} // namespace

_OptionsFrame::_OptionsFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    state.picturelogo = nullptr;
    state.mainmenu = nullptr;
    state.controller_item = state.audio_item = state.display_item = state.game_item = state.back_item = nullptr;
    Register(kName, this);
}

_OptionsFrame::~_OptionsFrame()
{
    Unregister(kName);
}

void _OptionsFrame::ResetState()
{
    // Forgets the pointers without deleting anything, so widgets that were still alive would be
    // left without an owner here.
    state = OptionsFrameState{};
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
    state.picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    state.mainmenu =
        menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                   menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string unactive = menu::ListItemPath("unactive.bmp");
    const std::string active = menu::ListItemPath("active.bmp");
    state.controller_item = state.mainmenu->InsertItem("CONTROLLER SETUP", unactive, active);
    state.audio_item = state.mainmenu->InsertItem("AUDIO SETUP", unactive, active);
    state.display_item = state.mainmenu->InsertItem("DISPLAY SETUP", unactive, active);
    state.game_item = state.mainmenu->InsertItem("GAME SETUP", unactive, active);
    state.back_item = state.mainmenu->InsertItem("BACK", unactive, active);
    for (ListItem* item :
         {state.controller_item, state.audio_item, state.display_item, state.game_item, state.back_item})
        item->SetCaptionAlign(3);
    state.mainmenu->SetWidth(GetScreenWidth());
    // The layout runs after the items are inserted and the width is set, so PlaceMenu works on the
    // finished list.
    CalculateMenu();
    state.controller_item->SetTabStop(1);

    // The handlers get a void pointer, so the address is fixed as that of the Sheet base first;
    // whoever casts it back has to name the same type.
    Sheet* self = this;
    state.controller_item->SetEvent(kEventMouseClick, EventInfo(&OnControllerSetupClick, self));
    state.audio_item->SetEvent(kEventMouseClick, EventInfo(&OnAudioSetupClick, self));
    state.display_item->SetEvent(kEventMouseClick, EventInfo(&OnDisplaySetupClick, self));
    state.game_item->SetEvent(kEventMouseClick, EventInfo(&OnGameSetupClick, self));
    state.back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));

    menu::FinishCreate(desktop_);
}

void _OptionsFrame::Destroy()
{
    // The item pointers are not cleared here and keep their old values until Create assigns them
    // again, so nothing may use them while the screen is hidden.
    menu::DeleteAndNull(state.picturelogo);
    menu::DeleteAndNull(state.mainmenu);
}

void _OptionsFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, state.mainmenu, state.picturelogo);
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
