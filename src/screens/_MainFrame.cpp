// The main menu.
#include "screens/_MainFrame.hpp"

#include "game/_EditorFrame.hpp"
#include "game/_MessageBox.hpp"
#include "screens/MenuFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/QuitMessage.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

// Runs the main menu: six items that lead to the other screens or to the exit question, with a
// logo and a web-site link. Create builds the widgets and wires each item to a static handler that
// receives the screen as its argument; most handlers simply change screens. EXIT GAME instead
// keeps this screen, hides the menu through EnableMenu and shows the message box, whose answer
// either quits or brings the menu back. The widgets are held in one file-level state, so there can
// be one live screen at a time.
constexpr const char* kClass = "_MainFrame";
constexpr const char* kExitQuestion = "Return to operation system?";

// The screen's widgets, built by Create and deleted by Destroy.
struct MainFrameState {
    // The exit question.
    _MessageBox* _message_box = nullptr;
    Picture* picturelogo = nullptr;
    ListItems* mainmenu = nullptr;
    // The items are made by mainmenu's InsertItem and Destroy does not delete them singly; use
    // them only between Create and Destroy.
    ListItem* newgame_item = nullptr;
    ListItem* loadgame_item = nullptr;
    ListItem* options_item = nullptr;
    ListItem* highscores_item = nullptr;
    ListItem* help_item = nullptr;
    ListItem* exitgame_item = nullptr;
    Label* _url = nullptr;
};
MainFrameState state;

} // namespace

_MainFrame::_MainFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    // The state outlives the screen object, so a new screen begins without widgets; an earlier one
    // must have been destroyed, as nothing is deleted here.
    state._message_box = nullptr;
    state.picturelogo = nullptr;
    state.mainmenu = nullptr;
    state.newgame_item = state.loadgame_item = state.options_item = state.highscores_item = state.help_item =
        state.exitgame_item = nullptr;
    state._url = nullptr;
    Register(kName, this);
}

_MainFrame::~_MainFrame()
{
    Unregister(kName);
}

void _MainFrame::ResetState()
{
    state = MainFrameState{};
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
    // Keeps the lowest 75 pixels for the link: a height of 600 puts it at 525.
    const int usableHeight = GetScreenHeight() - 75;
    // Made along with the menu but given its text and answer handlers only when EXIT GAME is
    // chosen.
    state._message_box = menu::NewWidget<_MessageBox>(*this, kClass, "_message_box", "_MessageBox",
                                                      menu::WidgetRecord(kClass, "_message_box", "_MessageBox"),
                                                      desktop_, "message", _MessageBox::kYesNo);
    state.picturelogo = menu::CreateLogo(*this, kClass, desktop_);

    state.mainmenu =
        menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                   menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    const std::string unactive = menu::ListItemPath("unactive.bmp");
    const std::string active = menu::ListItemPath("active.bmp");
    state.newgame_item = state.mainmenu->InsertItem("NEW GAME", unactive, active);
    state.loadgame_item = state.mainmenu->InsertItem("LOAD GAME", unactive, active);
    state.options_item = state.mainmenu->InsertItem("OPTIONS", unactive, active);
    state.highscores_item = state.mainmenu->InsertItem("HIGH SCORES", unactive, active);
    state.help_item = state.mainmenu->InsertItem("HELP", unactive, active);
    state.exitgame_item = state.mainmenu->InsertItem("EXIT GAME", unactive, active);
    for (ListItem* item : {state.newgame_item, state.loadgame_item, state.options_item, state.highscores_item,
                           state.help_item, state.exitgame_item})
        item->SetCaptionAlign(3);
    state.mainmenu->SetWidth(GetScreenWidth());

    // The handlers get a void pointer and cast it back to Sheet*, so it has to be stored as
    // exactly that type; a plain this would be a _MainFrame*.
    Sheet* self = this;
    state.newgame_item->SetEvent(kEventMouseClick, EventInfo(&OnNewGameClick, self));
    state.loadgame_item->SetEvent(kEventMouseClick, EventInfo(&OnLoadGameClick, self));
    state.options_item->SetEvent(kEventMouseClick, EventInfo(&OnOptionsClick, self));
    state.highscores_item->SetEvent(kEventMouseClick, EventInfo(&OnHighScoresClick, self));
    state.help_item->SetEvent(kEventMouseClick, EventInfo(&OnHelpClick, self));
    state.exitgame_item->SetEvent(kEventMouseClick, EventInfo(&OnExitGameClick, self));
    // Placing the menu uses both the list and the logo, so it waits until both exist and the list
    // has its items and width.
    CalculateMenu();
    state.newgame_item->SetTabStop(1);

    state._url = menu::NewWidget<Label>(*this, kClass, "_url", "Label", menu::WidgetRecord(kClass, "_url", "Label"),
                                        desktop_, 15, usableHeight, 50, menu::kWebSite);
    // The link's handlers belong to the menu helpers and are given the label itself, not the
    // screen.
    state._url->SetEvent(kEventMouseClick, EventInfo(&menu::OnUrlClick, state._url));
    state._url->SetEvent(kEventKeyboard, EventInfo(&menu::OnUrlKey, state._url));
    state._url->BeginUpdate(1);
    state._url->SetActiveBackgroundColor(0);
    state._url->SetFillPicture(menu::PicturePath("green_gradient.bmp"));
    state._url->SetActiveFillPicture(menu::PicturePath("red_gradient.bmp"));
    state._url->EndUpdate();
    state._url->SetTabStop(1);

    menu::FinishCreate(desktop_);
}

void _MainFrame::Destroy()
{
    // The pointers are nulled too; EnableMenu and the exit handlers test them before use.
    menu::DeleteAndNull(state.picturelogo);
    menu::DeleteAndNull(state._url);
    menu::DeleteAndNull(state.mainmenu);
    menu::DeleteAndNull(state._message_box);
}

void _MainFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, state.mainmenu, state.picturelogo);
}

// Shows or hides the menu and the link together, so that neither stands behind the exit question.
// A hidden link also loses its tab stop.
void _MainFrame::EnableMenu(int on)
{
    if (state.mainmenu)
        state.mainmenu->Show(on);
    if (state._url) {
        state._url->Show(on);
        state._url->SetTabStop(on);
    }
    if (state.mainmenu) {
        // Leaves just the current item selected and gives it the focus. This runs for either value
        // of on.
        state.mainmenu->DeselectItems();
        if (ListItem* current = state.mainmenu->GetCurrentItem()) {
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
    // Hide and Show are called one by one here, so that the new-game flag can be set before the
    // play screen is shown.
    self->Hide(kName);
    _EditorFrame::SetNewGame(1);
    self->Show(_EditorFrame::kName);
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

void _MainFrame::OnExitGameClick(void* screen)
{
    if (state._message_box) {
        // The pointer goes back through Sheet*, the type it was stored as, and only then down to
        // _MainFrame.
        if (screen)
            static_cast<_MainFrame*>(static_cast<Sheet*>(screen))->EnableMenu(0);
        state._message_box->SetMessage(kExitQuestion);
        state._message_box->Show(1);
        // The answers are wired at every question, so they carry the screen that asked it.
        if (Label* yes = state._message_box->GetYes()) {
            yes->SetEvent(kEventMouseClick, EventInfo(&OnExitYesClick, screen));
            yes->SetEvent(kEventKeyboard, EventInfo(&OnExitYesKey, screen));
        }
        if (Label* no = state._message_box->GetNo()) {
            no->SetEvent(kEventMouseClick, EventInfo(&OnExitNoClick, screen));
            no->SetEvent(kEventKeyboard, EventInfo(&OnExitNoKey, screen));
        }
    }
    // The stroke that chose EXIT GAME does not answer the question.
    Keyboard::ClearKey(menu::kKeyEnter);
    Keyboard::ClearKey(menu::kKeyPadEnter);
    Keyboard::ResetKeyState(menu::kKeyEnter);
    Keyboard::ResetKeyState(menu::kKeyPadEnter);
}

void _MainFrame::OnExitYesClick(void*)
{
    if (state._message_box)
        state._message_box->Show(0);
    // Unlike the No answer, this does not bring the menu back, since the program is asked to end
    // with code 0.
    PostQuitMessage(0);
}

void _MainFrame::OnExitYesKey(void* screen)
{
    if (menu::EnterStruck())
        OnExitYesClick(screen);
}

void _MainFrame::OnExitNoClick(void* screen)
{
    // The box is hidden before EnableMenu gives the focus back to the current menu item.
    if (state._message_box)
        state._message_box->Show(0);
    if (screen)
        static_cast<_MainFrame*>(static_cast<Sheet*>(screen))->EnableMenu(1);
}

void _MainFrame::OnExitNoKey(void* screen)
{
    // Keyboard events without an Enter stroke are ignored, so the question stays up.
    if (menu::EnterStruck())
        OnExitNoClick(screen);
}
