// The main menu.
#include "screens/_MainFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/QuitMessage.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

constexpr const char* kClass = "_MainFrame";

Picture* picturelogo = nullptr;
ListItems* mainmenu = nullptr;
ListItem* newgame_item = nullptr;
ListItem* loadgame_item = nullptr;
ListItem* options_item = nullptr;
ListItem* highscores_item = nullptr;
ListItem* help_item = nullptr;
ListItem* exitgame_item = nullptr;
Label* _url = nullptr;

} // namespace

_MainFrame::_MainFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    picturelogo = nullptr;
    mainmenu = nullptr;
    newgame_item = loadgame_item = options_item = highscores_item = help_item = exitgame_item = nullptr;
    _url = nullptr;
    Register(kName, this);
}

_MainFrame::~_MainFrame()
{
    Unregister(kName);
}

void _MainFrame::OnShow()
{
    Create();
}

void _MainFrame::OnHide()
{
    Destroy();
}

void _MainFrame::Create()
{
    const int usableHeight = GetScreenHeight() - 75;
    // The exit question's message box joins here once the play screen's
    // message box exists.
    picturelogo = menu::CreateLogo(*this, kClass, desktop_);

    mainmenu = menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                          menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string unactive = menu::ListItemPath("unactive.bmp");
    const std::string active = menu::ListItemPath("active.bmp");
    newgame_item = mainmenu->InsertItem("NEW GAME", unactive, active);
    loadgame_item = mainmenu->InsertItem("LOAD GAME", unactive, active);
    options_item = mainmenu->InsertItem("OPTIONS", unactive, active);
    highscores_item = mainmenu->InsertItem("HIGH SCORES", unactive, active);
    help_item = mainmenu->InsertItem("HELP", unactive, active);
    exitgame_item = mainmenu->InsertItem("EXIT GAME", unactive, active);
    for (ListItem* item : {newgame_item, loadgame_item, options_item, highscores_item, help_item, exitgame_item})
        item->SetCaptionAlign(3);
    mainmenu->SetWidth(GetScreenWidth());

    Sheet* self = this;
    newgame_item->SetEvent(kEventMouseClick, EventInfo(&OnNewGameClick, self));
    loadgame_item->SetEvent(kEventMouseClick, EventInfo(&OnLoadGameClick, self));
    options_item->SetEvent(kEventMouseClick, EventInfo(&OnOptionsClick, self));
    highscores_item->SetEvent(kEventMouseClick, EventInfo(&OnHighScoresClick, self));
    help_item->SetEvent(kEventMouseClick, EventInfo(&OnHelpClick, self));
    exitgame_item->SetEvent(kEventMouseClick, EventInfo(&OnExitGameClick, self));
    CalculateMenu();
    newgame_item->SetTabStop(1);

    _url = menu::NewWidget<Label>(*this, kClass, "_url", "Label", menu::WidgetRecord(kClass, "_url", "Label"),
                                  desktop_, 15, usableHeight, 50, menu::kWebSite);
    _url->SetEvent(kEventMouseClick, EventInfo(&menu::OnUrlClick, _url));
    _url->SetEvent(kEventKeyboard, EventInfo(&menu::OnUrlKey, _url));
    _url->BeginUpdate(1);
    _url->SetActiveBackgroundColor(0);
    _url->SetFillPicture(menu::PicturePath("green_gradient.bmp"));
    _url->SetActiveFillPicture(menu::PicturePath("red_gradient.bmp"));
    _url->EndUpdate();
    _url->SetTabStop(1);

    menu::FinishCreate(desktop_);
}

void _MainFrame::Destroy()
{
    menu::DeleteAndNull(picturelogo);
    menu::DeleteAndNull(_url);
    menu::DeleteAndNull(mainmenu);
}

void _MainFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, mainmenu, picturelogo);
}

void _MainFrame::EnableMenu(int on)
{
    if (mainmenu)
        mainmenu->Show(on);
    if (_url) {
        _url->Show(on);
        _url->SetTabStop(on);
    }
    if (mainmenu) {
        mainmenu->DeselectItems();
        if (ListItem* current = mainmenu->GetCurrentItem()) {
            Frame::SetFocusFrame(current);
            current->Select(1);
        }
    }
}

void _MainFrame::OnNewGameClick(void* screen)
{
    if (!screen)
        return;
    Sheet* self = static_cast<Sheet*>(screen);
    self->Hide(kName);
    // The play screen's new-game flag is set here once the play screen
    // exists (_EditorFrame::SetNewGame(1)).
    self->Show("_EditorFrame");
}

void _MainFrame::OnLoadGameClick(void* screen)
{
    menu::Transition(screen, kName, "_LoadFrame");
}

void _MainFrame::OnOptionsClick(void* screen)
{
    menu::Transition(screen, kName, "_OptionsFrame");
}

void _MainFrame::OnHighScoresClick(void* screen)
{
    menu::Transition(screen, kName, "_HighScoreFrame");
}

void _MainFrame::OnHelpClick(void* screen)
{
    menu::Transition(screen, kName, "_HelpFrame1");
}

void _MainFrame::OnExitGameClick(void*)
{
    // The question is asked here once the play screen's message box exists.
    Keyboard::ClearKey(menu::kKeyEnter);
    Keyboard::ClearKey(menu::kKeyPadEnter);
    Keyboard::ResetKeyState(menu::kKeyEnter);
    Keyboard::ResetKeyState(menu::kKeyPadEnter);
}

void _MainFrame::OnExitYesClick(void*)
{
    PostQuitMessage(0);
}

void _MainFrame::OnExitYesKey(void* screen)
{
    if (menu::EnterStruck())
        OnExitYesClick(screen);
}

void _MainFrame::OnExitNoClick(void* screen)
{
    if (screen)
        static_cast<_MainFrame*>(static_cast<Sheet*>(screen))->EnableMenu(1);
}

void _MainFrame::OnExitNoKey(void* screen)
{
    if (menu::EnterStruck())
        OnExitNoClick(screen);
}
