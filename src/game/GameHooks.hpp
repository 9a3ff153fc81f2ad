// The calls the board and the statistics panel make into the parts of the
// game that are built on top of them: the level reader and the play screen.
// Each is a plain function pointer that the code owning the target sets; a
// null entry does nothing (a test reads 0).
#pragma once

class Container;

struct GameHooks {
    // The level reader: whether a level is being read, and the next piece
    // of it (the column per pass of the game step).
    int (*isLevelLoading)() = nullptr;
    void (*resumeLevelLoad)() = nullptr;

    // The play screen.
    // 1 when the level clock exists, is active and stands at 0:00:00.
    int (*isTimeOver)() = nullptr;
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
