// The level flow of the play screen: the loading overlay that starts a
// load, the clock, the four overlays of a level's end with the pause that
// follows them, the buttons shown and hidden, the restart of a level and
// the end of a game.
#include "game/_EditorFrame.hpp"

#include "game/EditorWidgets.hpp"
#include "game/GamerRecord.hpp"
#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_Timer.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/ProgressBar.hpp"
#include "toolkit/TimerInfo.hpp"

#include <new>

using editor::LevelText;
using editor::PicturePath;
using editor::Record;
using editor::State;

namespace {

constexpr const char* kOverlayFunction = "void _EditorFrame(...)";

// One word of an overlay: its caption, left and fill picture.
struct Word {
    std::string caption;
    int left;
    const char* fill;
};

// (screen size - size) / 2, the difference taken unsigned.
int Centred(int screen, int size)
{
    return static_cast<int>(static_cast<unsigned>(screen - size) / 2);
}

// The overlay's box, centred on the screen and textured, and its three
// words at the top given. False when a widget could not be made: the rest
// is not built.
bool BuildOverlay(const Word (&words)[3], int top)
{
    EditorFrameState& s = State();
    try {
        s.level_container = new Container(Record("level_container", "Container", kOverlayFunction), s.desktop, 250,
                                          200, 10000, _EditorFrame::kOverlayWidth, _EditorFrame::kOverlayHeight);
        Container& box = *s.level_container;
        box.SetLeft(Centred(GetScreenWidth(), box.GetWidth()));
        box.SetTop(Centred(GetScreenHeight(), box.GetHeight()));
        box.SetTexture(PicturePath("def_texture.jpg"));
        box.SetChanged(1);

        Label* EditorFrameState::*const members[3] = {&EditorFrameState::level_show,
                                                      &EditorFrameState::level_show_count,
                                                      &EditorFrameState::level_show_load};
        const char* const names[3] = {"level_show", "level_show_count", "level_show_load"};
        for (int i = 0; i < 3; ++i) {
            Label* label = new Label(Record(names[i], "Label", kOverlayFunction), &box, words[i].left, top, 3,
                                     words[i].caption);
            s.*members[i] = label;
            editor::SetUpLabel(*label, words[i].fill);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The sequence every overlay of a level's end shares: the buttons hidden,
// the clock stopped at zero, the overlay built, the board inactive and,
// 5000 ms of real time later, the follow-up on the board area.
void ShowEndOverlay(const Word (&words)[3], void (*followUp)(void*), void* argument, bool markBoard)
{
    EditorFrameState& s = State();
    _EditorFrame::HideButtons();
    if (_Timer* clock = s._timer) {
        clock->BeginUpdate(1);
        clock->Stop();
        clock->SetHour(0);
        clock->SetMinute(0);
        clock->SetSecond(0);
        clock->EndUpdate();
    }
    _EditorFrame::DestroyLevelContainer();
    // Without the box the pause still ends: the overlay only shows it.
    BuildOverlay(words, 30);
    _Block::SetBoardActive(0);
    if (Container* board = s.game_container) {
        if (markBoard)
            board->SetChanged(1);
        board->InsertTimer(board, _EditorFrame::kOverlayPauseMs, 1, TimerInfo::kAnimation, 1);
        board->SetEvent(kEventTimer, EventInfo(followUp, argument));
        board->SetFixedStepTimers(0);
    }
}

void MarkDesktopChanged()
{
    if (Frame* desktop = State().desktop)
        desktop->SetChanged(1);
}

} // namespace

void _EditorFrame::ShowLevelLoading()
{
    EditorFrameState& s = State();
    if (_Block::GetBoardActive() != 1)
        return;
    Frame::DeleteAllTimers();
    DestroyLevelContainer();

    const std::string level = LevelText(_Block::GetLevel());
    const Word words[3] = {
        {"LEVEL", 15, "green_gradient.bmp"}, {level, 120, "yellow_gradient.bmp"}, {"LOADING...", 170, "red_gradient.bmp"}};
    if (!BuildOverlay(words, 15))
        return;
    editor::ShowLevelNumber();
    try {
        s.load_progressbar =
            new ProgressBar(Record("load_progressbar", "ProgressBar", kOverlayFunction), s.level_container, 15, 60, 3,
                            300, 20);
    } catch (const std::bad_alloc&) {
        return;
    }
    ProgressBar& bar = *s.load_progressbar;
    bar.SetFillColour(DirectDraw::GetDesktopBitsPerPixel() == 32 ? 0xff00 : 0xff0);
    bar.SetBorderColour(0xff00);
    bar.SetMax(100);
    bar.SetValue(100);
    bar.SetOrientation(0);
    bar.SetDirection(0);
    bar.SetHintShow(0);

    _Block::LoadLevel(s.game_container, s.load_progressbar, 0);
    Frame::SetFocusFrame(nullptr);
}

void _EditorFrame::StartLevelTimer()
{
    _Timer* clock = State()._timer;
    if (clock) {
        clock->Stop();
        clock->SetHour(static_cast<unsigned>(_Block::GetTimerHour()));
        clock->SetMinute(static_cast<unsigned>(_Block::GetTimerMinute()));
        clock->SetSecond(static_cast<unsigned>(_Block::GetTimerSecond()));
        clock->SetInactive(0);
    }
    _Block::SetGameRunning(1);
    if (clock)
        clock->Start();
}

int _EditorFrame::IsTimeOver()
{
    _Timer* clock = State()._timer;
    return clock && clock->IsInactive() != 1 && clock->IsZero() == 1 ? 1 : 0;
}

void _EditorFrame::ShowLevelComplete()
{
    const Word words[3] = {{"LEVEL", 15, "green_gradient.bmp"},
                           {LevelText(_Block::GetLevel()), 120, "yellow_gradient.bmp"},
                           {"COMPLETE", 170, "blue_gradient.bmp"}};
    ShowEndOverlay(words, &RestartLevel, nullptr, false);
}

void _EditorFrame::ShowGameComplete()
{
    const Word words[3] = {
        {"GAME", 15, "yellow_gradient.bmp"}, {"COMPLETE !!!", 120, "yellow_gradient.bmp"}, {" ", 170, "yellow_gradient.bmp"}};
    ShowEndOverlay(words, &EndGame, State().instance, false);
    State().gameEnd = EditorFrameState::GameEnd::kGameComplete;
}

void _EditorFrame::ShowTimeOver()
{
    const Word words[3] = {
        {"TIME", 75, "red_gradient.bmp"}, {" ", 160, "red_gradient.bmp"}, {"OVER...", 180, "red_gradient.bmp"}};
    ShowEndOverlay(words, &RestartLevel, nullptr, false);
}

void _EditorFrame::ShowGameOver()
{
    const Word words[3] = {
        {"GAME", 75, "red_gradient.bmp"}, {" ", 160, "red_gradient.bmp"}, {"OVER...", 180, "red_gradient.bmp"}};
    ShowEndOverlay(words, &EndGame, State().instance, true);
    State().gameEnd = EditorFrameState::GameEnd::kGameOver;
}

void _EditorFrame::DestroyLevelContainer()
{
    using editor::DeleteAndNull;
    EditorFrameState& s = State();
    if (!s.level_container && !s.level_show && !s.level_show_count && !s.level_show_load && !s.load_progressbar)
        return;
    DeleteAndNull(s.level_show);
    DeleteAndNull(s.level_show_count);
    DeleteAndNull(s.level_show_load);
    DeleteAndNull(s.load_progressbar);
    DeleteAndNull(s.level_container);
    // The box was drawn into the desktop.
    MarkDesktopChanged();
}

void _EditorFrame::HideButtons()
{
    EditorFrameState& s = State();
    for (Picture* button : {s.picture_button_retry, s.picture_button_load, s.picture_button_main,
                            s.picture_button_exit})
        if (button)
            button->Show(0);
    _Block::EnableBoard(0);
    MarkDesktopChanged();
}

void _EditorFrame::ShowButtons()
{
    EditorFrameState& s = State();
    if (Picture* retry = s.picture_button_retry; retry && _Block::GetLives() == 0) {
        retry->BeginUpdate(1);
        retry->SetActiveFile(PicturePath("end_active.bmp"));
        retry->SetInactiveFile(PicturePath("end_unactive.bmp"));
        retry->EndUpdate();
    }
    // A box opened while the level loaded (the pause) keeps them hidden;
    // its answer shows them.
    if (s.gameState == 1)
        return;
    for (Picture* button : {s.picture_button_load, s.picture_button_main, s.picture_button_retry,
                            s.picture_button_exit})
        if (button)
            button->Show(1);
    _Block::EnableBoard(1);
    MarkDesktopChanged();
}

void _EditorFrame::RestartLevel(void*)
{
    _Block::SetBoardActive(1);
    Frame::SetFocusFrame(nullptr);
    // Inside the timer dispatch the pause timer is among them: it fires once.
    Frame::DeleteAllTimers();
    _Block::DeleteBoard();
    if (_EditorFrame* screen = State().instance) {
        screen->Destroy();
        screen->Create();
    }
}

void _EditorFrame::EndGame(void* screen)
{
    EditorFrameState& s = State();
    s.gameEnd = EditorFrameState::GameEnd::kNone;
    _Block::SetLevel(1);
    Frame::SetFocusFrame(nullptr);
    Frame::DeleteAllTimers();
    _Block::DeleteBoard();

    const int rank = _BlockStatistic::GetScoreRank();
    s.savedRank = rank;
    if (rank != -1) {
        _BlockStatistic::InsertGamer(rank);
        // The place holds the final score until the name is typed, so the
        // file written now keeps the table whole.
        if (GamerRecord* record = _BlockStatistic::GetGamer(rank)) {
            record->SetName("");
            record->SetScore(_BlockStatistic::GetScore());
        }
    }

    if (s.instance)
        s.instance->Destroy();
    DestroyLevelContainer();
    _Block::ClearGrid();

    if (screen && s.instance) {
        Sheet* self = s.instance;
        self->Hide(kName);
        self->Show(rank != -1 ? "_UserFrame" : "_HighScoreFrame");
    }
}
