// The play screen's boxes: the modal state, the pause box, the questions of
// the four buttons with their answers, and the corrupted-level box.
//
// Every handler takes one argument: the button (retry, load, exit) or the
// play screen (main menu), passed on unchanged to the answers, which switch
// screens only when it is not null.
#include "game/_EditorFrame.hpp"

#include "game/EditorWidgets.hpp"
#include "game/_Block.hpp"
#include "game/_MessageBox.hpp"
#include "shell/Keyboard.hpp"
#include "shell/QuitMessage.hpp"
#include "toolkit/Picture.hpp"

using editor::State;

namespace {

bool EnterStruck()
{
    return Keyboard::IsKeyStroke(_EditorFrame::kKeyEnter) == 1 || Keyboard::IsKeyStroke(_EditorFrame::kKeyPadEnter) == 1;
}

void ClearStroke(int key)
{
    Keyboard::ClearKey(key);
    Keyboard::ResetKeyState(key);
}

// A button's question: the modal state, the question with Yes and No, and
// the answers bound with the button's argument.
void Ask(const char* question, void (*yesClick)(void*), void (*yesKey)(void*), void* argument)
{
    _MessageBox* box = State()._message_box;
    if (!box)
        return;
    _EditorFrame::SetGameState(1);
    // The labels are new after SetMessage: the answers are bound to them.
    box->SetMessage(question);
    box->Show(1);
    if (Label* yes = box->GetYes()) {
        yes->SetEvent(kEventMouseClick, EventInfo(yesClick, argument));
        yes->SetEvent(kEventKeyboard, EventInfo(yesKey, argument));
    }
    if (Label* no = box->GetNo()) {
        no->SetEvent(kEventMouseClick, EventInfo(&_EditorFrame::OnNoClick, argument));
        no->SetEvent(kEventKeyboard, EventInfo(&_EditorFrame::OnNoKey, argument));
    }
}

// A button's key twin: its question on Enter, the pause box on Pause. The
// keys are cleared, so the same stroke does not answer what it opened.
void AskByKey(void (*click)(void*), void* argument)
{
    if (EnterStruck()) {
        click(argument);
        ClearStroke(_EditorFrame::kKeyEnter);
        ClearStroke(_EditorFrame::kKeyPadEnter);
    }
    if (Keyboard::IsKeyStroke(_EditorFrame::kKeyPause) == 1) {
        _EditorFrame::ShowPause();
        ClearStroke(_EditorFrame::kKeyPause);
    }
}

void HideBox(bool backToYesNo)
{
    if (_MessageBox* box = State()._message_box) {
        if (backToYesNo)
            box->SetMode(_MessageBox::kYesNo);
        box->Show(0);
    }
}

// The answers that leave the play screen: level 1 and three lives, the
// board and the screen torn down, then the target screen shown (with a
// non-null argument), or the program ended when there is no target.
void Leave(void* argument, const char* target, bool newGame, bool fromOkBox)
{
    EditorFrameState& s = State();
    HideBox(fromOkBox);
    _EditorFrame::SetGameState(0);
    _Block::SetBoardActive(1);
    _Block::SetLevel(1);
    _Block::SetLives(_EditorFrame::kLives);
    if (newGame)
        s.newGame = 1;
    Frame::SetFocusFrame(nullptr);
    Frame::DeleteAllTimers();
    _Block::DeleteBoard();
    _EditorFrame::DestroyLevelContainer();
    _Block::ClearGrid();
    if (s.instance)
        s.instance->Destroy();
    if (!target) {
        PostQuitMessage(0);
        return;
    }
    if (argument && s.instance) {
        Sheet* self = s.instance;
        self->Hide(_EditorFrame::kName);
        self->Show(target);
    }
}

} // namespace

// ---------------------------------------------------------------- the modal state

void _EditorFrame::SetGameState(int state)
{
    EditorFrameState& s = State();
    if (state == s.gameState)
        return;
    if (state == 1)
        s.savedFocus = Frame::GetFocusFrame();
    s.gameState = state;
    _Block::SetPause(state);
    // The buttons come back only on a level being played: a box opened
    // while the level loaded or while it ended leaves them to the load's
    // end or to the next level.
    const bool playing = _Block::GetGameRunning() == 1 && _Block::GetBoardActive() == 1;
    for (Picture* button : {s.picture_button_retry, s.picture_button_load, s.picture_button_main,
                            s.picture_button_exit}) {
        if (!button)
            continue;
        if (state == 1) {
            button->Select(0);
            button->Show(0);
            button->SetTabStop(0);
        } else if (playing) {
            button->Show(1);
            button->SetTabStop(1);
        } else {
            button->SetTabStop(1);
        }
    }
    if (state == 0) {
        // Given back after the buttons, whose tab stops move the focus to
        // the first of them. A focus that went meanwhile (a block replaced)
        // is the selected block's.
        Frame* back = s.savedFocus;
        s.savedFocus = nullptr;
        if (!back)
            back = _Block::GetBoardBlock(_Block::GetSelectedX(), _Block::GetSelectedY());
        if (back)
            Frame::SetFocusFrame(back);
    }
    if (s.desktop)
        s.desktop->SetChanged(1);
}

int _EditorFrame::GetGameState()
{
    return State().gameState;
}

void _EditorFrame::ForgetFrame(const Frame* frame)
{
    if (frame && State().savedFocus == frame)
        State().savedFocus = nullptr;
}

// ---------------------------------------------------------------- pause and the corrupted level

void _EditorFrame::ShowPause()
{
    _MessageBox* box = State()._message_box;
    if (!box)
        return;
    SetGameState(1);
    box->SetMode(_MessageBox::kOk);
    box->SetMessage(kPauseText);
    box->Show(1);
    if (Label* ok = box->GetOk()) {
        ok->SetEvent(kEventMouseClick, EventInfo(&OnPauseOkClick, nullptr));
        ok->SetEvent(kEventKeyboard, EventInfo(&OnPauseOkKey, nullptr));
    }
}

void _EditorFrame::OnPauseOkClick(void*)
{
    HideBox(true);
    SetGameState(0);
}

void _EditorFrame::OnPauseOkKey(void* argument)
{
    if (EnterStruck())
        OnPauseOkClick(argument);
}

void _EditorFrame::ShowLevelCorrupted()
{
    _MessageBox* box = State()._message_box;
    if (!box)
        return;
    // The box takes the loading overlay's place (a level without a header
    // never starts the game step that would remove it).
    DestroyLevelContainer();
    SetGameState(1);
    box->SetMode(_MessageBox::kOk);
    box->SetMessage(_Block::kLevelCorrupted);
    box->Show(1);
    if (Label* ok = box->GetOk()) {
        ok->SetTabStop(1);
        ok->Select(1);
        ok->SetEvent(kEventMouseClick, EventInfo(&OnCorruptedOkClick, State().instance));
        ok->SetEvent(kEventKeyboard, EventInfo(&OnCorruptedOkKey, State().instance));
    }
}

void _EditorFrame::OnCorruptedOkClick(void* argument)
{
    Leave(argument, "_MainFrame", true, true);
}

void _EditorFrame::OnCorruptedOkKey(void* argument)
{
    if (EnterStruck())
        OnCorruptedOkClick(argument);
}

// ---------------------------------------------------------------- the buttons

void _EditorFrame::OnRetryClick(void* argument)
{
    Ask(_Block::GetLives() == 0 ? kEndQuestion : kRetryQuestion, &OnRetryYesClick, &OnRetryYesKey, argument);
}

void _EditorFrame::OnRetryKey(void* argument)
{
    AskByKey(&OnRetryClick, argument);
}

void _EditorFrame::OnLoadClick(void* argument)
{
    Ask(kLoadQuestion, &OnLoadYesClick, &OnLoadYesKey, argument);
}

void _EditorFrame::OnLoadKey(void* argument)
{
    AskByKey(&OnLoadClick, argument);
}

void _EditorFrame::OnMainClick(void* argument)
{
    Ask(kMainQuestion, &OnMainYesClick, &OnMainYesKey, argument);
}

void _EditorFrame::OnMainKey(void* argument)
{
    AskByKey(&OnMainClick, argument);
}

void _EditorFrame::OnExitClick(void* argument)
{
    Ask(kExitQuestion, &OnExitYesClick, &OnExitYesKey, argument);
}

void _EditorFrame::OnExitKey(void* argument)
{
    AskByKey(&OnExitClick, argument);
}

// ---------------------------------------------------------------- the answers

void _EditorFrame::OnNoClick(void*)
{
    HideBox(false);
    SetGameState(0);
}

void _EditorFrame::OnNoKey(void* argument)
{
    if (EnterStruck())
        OnNoClick(argument);
}

void _EditorFrame::OnRetryYesClick(void*)
{
    const bool lifeTaken = _Block::GetLives() >= 1;
    if (lifeTaken)
        _Block::SetLives(_Block::GetLives() - 1);
    HideBox(false);
    SetGameState(0);
    if (lifeTaken)
        RestartLevel(nullptr);
    else
        EndGame(State().instance);
}

void _EditorFrame::OnRetryYesKey(void* argument)
{
    if (EnterStruck())
        OnRetryYesClick(argument);
}

void _EditorFrame::OnLoadYesClick(void* argument)
{
    Leave(argument, "_LoadFrame", false, false);
}

void _EditorFrame::OnLoadYesKey(void* argument)
{
    if (EnterStruck())
        OnLoadYesClick(argument);
}

void _EditorFrame::OnMainYesClick(void* argument)
{
    Leave(argument, "_MainFrame", true, false);
}

void _EditorFrame::OnMainYesKey(void* argument)
{
    if (EnterStruck())
        OnMainYesClick(argument);
}

void _EditorFrame::OnExitYesClick(void* argument)
{
    Leave(argument, nullptr, false, false);
}

void _EditorFrame::OnExitYesKey(void* argument)
{
    if (EnterStruck())
        OnExitYesClick(argument);
}
