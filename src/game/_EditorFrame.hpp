// The play screen: the one screen on which a level is played. It builds the
// top bar (lives, clock, score, gravity), the board area, the statistics
// panel, the level number and four buttons, loads the current level with a
// loading overlay, and carries the level flow: the end-of-level overlays,
// the questions of the buttons, the pause box, the restart of a level and
// the end of a game.
//
// One play screen exists; its widgets and state are process-wide, in one
// record. The code is split by concern, all members of _EditorFrame:
//   _EditorFrame.cpp    the screen: construction, Create with the layout
//                       and the start-of-game resets, Destroy, the score
//   EditorOverlays.cpp  the loading and end-of-level overlays, the clock,
//                       the buttons shown and hidden, restart and game end
//   EditorQuestions.cpp the modal state, the pause box, the buttons'
//                       questions and their answers, the corrupted level
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;
class Frame;
class Label;
class Picture;
class ProgressBar;
class _BlockStatistic;
class _MessageBox;
class _Timer;
class _EditorFrame;

// What the play screen keeps for the whole process; a new start is the
// assignment of a default value. Every widget pointer is null while the
// widget does not exist.
struct EditorFrameState {
    _EditorFrame* instance = nullptr;
    // The parent given to the constructor: the desktop.
    Frame* desktop = nullptr;

    Container* top_container = nullptr;
    Container* low_container = nullptr;
    Container* game_container = nullptr;
    _MessageBox* _message_box = nullptr;
    Picture* life_picture = nullptr;
    Label* _life = nullptr;
    Picture* clock_picture = nullptr;
    _Timer* _timer = nullptr;
    Label* _score = nullptr;
    Label* _score_total = nullptr;
    Label* _gravity = nullptr;
    Picture* _gravity_vector = nullptr;
    Label* _level = nullptr;
    Label* _level_counter = nullptr;
    _BlockStatistic* _statistic = nullptr;
    Picture* picture_button_retry = nullptr;
    Picture* picture_button_load = nullptr;
    Picture* picture_button_main = nullptr;
    Picture* picture_button_exit = nullptr;

    // The overlay: loading, or the end of a level.
    Container* level_container = nullptr;
    Label* level_show = nullptr;
    Label* level_show_count = nullptr;
    Label* level_show_load = nullptr;
    ProgressBar* load_progressbar = nullptr;

    // 0 running, 1 while a question, the pause box or the corrupted-level
    // box is open.
    int gameState = 0;
    // The focus frame when the state became 1.
    Frame* savedFocus = nullptr;
    // Set by the main menu's new game and the answers that return to it;
    // taken by Create at level 1.
    int newGame = 0;
    // Set by the level-group screen's load; taken by Create above level 1.
    int fromLoad = 0;
    // The high-score rank of the last finished game; -1 when it did not
    // place.
    int savedRank = -1;
    // The end of a game whose overlay is up, until it leads on: a screen
    // built again meanwhile (a re-initialisation) shows it again instead of
    // the level.
    enum class GameEnd { kNone, kGameOver, kGameComplete };
    GameEnd gameEnd = GameEnd::kNone;
};

class _EditorFrame : public Sheet {
public:
    static constexpr const char* kName = "_EditorFrame";
    static constexpr int kLives = 3;
    static constexpr int kOverlayPauseMs = 5000;
    static constexpr int kOverlayWidth = 335;
    static constexpr int kOverlayHeight = 100;
    static constexpr int kTopBarHeight = 95;
    static constexpr int kBoardTop = 90;
    static constexpr int kKeyEnter = 0x1C;
    static constexpr int kKeyPadEnter = 0x9C;
    static constexpr int kKeyPause = 0xC5;
    static constexpr const char* kPauseText = "P A U S E";
    static constexpr const char* kRetryQuestion = "Retry level?";
    static constexpr const char* kEndQuestion = "End level?";
    static constexpr const char* kLoadQuestion = "Load other level?";
    static constexpr const char* kMainQuestion = "Return to main menu?";
    static constexpr const char* kExitQuestion = "Return to operation system?";

    // Keeps the desktop and registers the screen; builds nothing.
    _EditorFrame(ObjectInfo info, Container* desktop);
    ~_EditorFrame() override;

    // ---- the screen (_EditorFrame.cpp)
    // Builds the whole screen for the mode's size, applies the start-of-game
    // resets of the two flags, starts loading the current level and writes
    // the progress code on the first entry into levels 10, 20, ... 60.
    void Create() override;
    void OnShow() override;
    // Destroy, then every block of the board; the modal state ends.
    void OnHide() override;
    // Clears the focus and deletes every widget of the screen.
    void Destroy() override;
    // The score of high-score record i in decimal; "0" without the record.
    static std::string GetSavedScoreText(int i);
    // The running score shown, when the score label exists.
    static void SetScoreTotal(unsigned score);

    // ---- the level flow (EditorOverlays.cpp)
    // Only while the board is active: every timer deleted, the overlay
    // "LEVEL" nn "LOADING..." with its bar, the level number, and the load
    // of the current level started.
    static void ShowLevelLoading();
    // The end of a load: the clock set to the level's limit and started,
    // the game running.
    static void StartLevelTimer();
    // 1 when the clock exists, is active and stands at 0:00:00.
    static int IsTimeOver();
    // The four overlays of a level's end; each goes on by itself after
    // 5000 ms of real time.
    static void ShowLevelComplete();
    static void ShowGameComplete();
    static void ShowTimeOver();
    static void ShowGameOver();
    static void DestroyLevelContainer();
    // The buttons hidden and the board disabled, or the reverse; with no
    // life left the retry button shows "END".
    static void HideButtons();
    static void ShowButtons();
    // The current level built again (argument not read).
    static void RestartLevel(void* ignored);
    // Level 1, the board and the screen torn down, the rank found and room
    // made for it; with a non-null argument the name entry (when the score
    // places) or the high-score table.
    static void EndGame(void* screen);

    // ---- the questions (EditorQuestions.cpp)
    // 1: the focus remembered, the board hidden, the timers paused, the
    // buttons hidden; 0: the reverse, the focus given back.
    static void SetGameState(int state);
    static int GetGameState();
    static void ShowPause();
    // The box "Level corrupted !!!" with its OK (the level reader's
    // integrity test).
    static void ShowLevelCorrupted();
    // The buttons' handlers: the argument travels on to the answers.
    static void OnRetryClick(void* argument);
    static void OnRetryKey(void* argument);
    static void OnLoadClick(void* argument);
    static void OnLoadKey(void* argument);
    static void OnMainClick(void* argument);
    static void OnMainKey(void* argument);
    static void OnExitClick(void* argument);
    static void OnExitKey(void* argument);
    // The answers. Each key twin acts on Enter or keypad Enter struck.
    static void OnNoClick(void* argument);
    static void OnNoKey(void* argument);
    static void OnPauseOkClick(void* argument);
    static void OnPauseOkKey(void* argument);
    static void OnRetryYesClick(void* argument);
    static void OnRetryYesKey(void* argument);
    static void OnLoadYesClick(void* argument);
    static void OnLoadYesKey(void* argument);
    static void OnMainYesClick(void* argument);
    static void OnMainYesKey(void* argument);
    static void OnExitYesClick(void* argument);
    static void OnExitYesKey(void* argument);
    static void OnCorruptedOkClick(void* argument);
    static void OnCorruptedOkKey(void* argument);

    // ---- state
    static void SetNewGame(int flag);
    static int GetNewGame();
    static void SetFromLoad(int flag);
    static int GetFromLoad();
    static int GetSavedRank();
    // The saved focus forgets a frame that goes (a block replaced while a
    // box is open).
    static void ForgetFrame(const Frame* frame);
    static Container* GetGameContainer();
    static _Timer* GetLevelTimer();
    static Picture* GetGravityVector();
    static _MessageBox* GetMessageBox();
    // The whole record, for tests that stand in widgets of their own.
    static EditorFrameState& GetState();
    // Back to how a run starts (the screen and its widgets must be gone).
    static void ResetState();
};
