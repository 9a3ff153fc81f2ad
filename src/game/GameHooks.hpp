// The calls the board, the level reader and the statistics panel make into
// the play screen, which is built on top of them. Each is a plain function
// pointer that the code owning the target sets; a null entry does nothing
// (a test reads 0, a pointer null).
#pragma once

#include <string>

class Container;
class Picture;
class _Timer;

struct GameHooks {
    // The play screen.
    // The level clock (`_timer`); null while the screen has none.
    _Timer* (*levelTimer)() = nullptr;
    // `_EditorFrame::StartLevelTimer`: the clock stopped, set to the level's
    // time limit, made active and started; the game running.
    void (*startLevelTimer)() = nullptr;
    // `_EditorFrame::ShowButtons`: the buttons shown, the board enabled.
    void (*showButtons)() = nullptr;
    // The gravity-direction picture (`_gravity_vector`); null while none.
    Picture* (*gravityVector)() = nullptr;
    // The corrupted-level box: `_EditorFrame::SetGameState` (1), then, when
    // the message box exists, its one-button mode with the message shown and
    // `_EditorFrame::OnCorruptedOkClick` and `_EditorFrame::OnCorruptedOkKey`
    // bound to its OK label.
    void (*showLevelCorrupted)(const std::string& message) = nullptr;
    void (*showTimeOver)() = nullptr;
    void (*showGameOver)() = nullptr;
    // Deletes the loading or end-of-level overlay when one is shown.
    void (*destroyLevelContainer)() = nullptr;
    // The pause box (the Pause key in the blocks' key callback).
    void (*showPause)() = nullptr;
    // The container every block of the board lives in; null while the play
    // screen has none.
    Container* (*gameContainer)() = nullptr;
    // The overlays of a solved level and of the solved last level.
    void (*showLevelComplete)() = nullptr;
    void (*showGameComplete)() = nullptr;
    // Shows the running score.
    void (*setScoreTotal)(unsigned score) = nullptr;
};

// The one table, all entries null at start.
GameHooks& GetGameHooks();
