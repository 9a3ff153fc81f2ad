// One block of the board, the base of the five block kinds: a picture that
// sits on its cell inside the play screen's game container. The class also
// holds the board (a 25 x 25 grid of blocks, null for a wall, and the floor
// under the cells that are not walls) and the game state that every block
// shares, in one record (BoardState).
//
// The code is split by concern, all members of _Block:
//   _Block.cpp      the block: flags, update lock, selection look, events,
//                   hover and leave
//   BlockBoard.cpp  the grid and the shared game state, Init, pause
//   BlockStep.cpp   the game step and its three deferred passes
//   BlockMoves.cpp  keys, moves, falls and the motion step of the timers
//   BlockLevel.cpp  the level reader, one board column per pass
#pragma once

#include "game/CellIndex.hpp"
#include "toolkit/Picture.hpp"

#include <functional>
#include <string>
#include <string_view>

class ProgressBar;
class _BoardFloor;

class _Block : public Picture {
public:
    // Type codes of the kinds.
    static constexpr int kBlock = 0;
    static constexpr int kFly = 1;
    static constexpr int kIron = 2;
    static constexpr int kNumber = 3;
    static constexpr int kBomb = 5;
    static constexpr int kTele = 6;

    // Directions, also the gravity (4: none).
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kUp = 2;
    static constexpr int kDown = 3;
    static constexpr int kNone = 4;

    // Move states.
    static constexpr int kAtRest = 1;
    static constexpr int kPushed = 2;
    static constexpr int kFalling = 3;

    // Looks.
    static constexpr int kLookNormal = 0;
    static constexpr int kLookActive = 1;
    static constexpr int kLookSelected = 2;
    static constexpr int kLookBusy = 3;

    static constexpr unsigned kGridSize = 25;
    static constexpr int kLevelCount = 60;
    static constexpr int kSpaceKey = 0x39;
    static constexpr int kPauseKey = 0xC5;
    static constexpr int kMoveTimerMs = 20;

    // A block at rest, idle and enterable, with no direction; the kinds'
    // constructors set the type and the flags.
    _Block(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file);
    // Forgets the block where the board still points at it (its grid entry,
    // the highlighted block, a mouse push on it).
    ~_Block() override;

    // ReCreateObject when the re-create flag is set; nothing else.
    void Update() override;
    // The block's own update lock, apart from the picture's.
    int BeginUpdate(int recreate) override { return blockLock_.Begin(recreate); }
    int EndUpdate() override { return blockLock_.End([this] { Update(); }); }
    int CancelUpdate() override { return blockLock_.Cancel(); }
    int IsUpdating() override { return blockLock_.IsUpdating(); }

    // The selection look (nothing for a marked block, and none to take
    // while the selected cell is a wall).
    void Select(int select) override;

    // Cursor shape, mouse flags, event 5.
    void OnMouseFocus() override;
    // Arrow cursor; the mouse flags reset once; event 17.
    void OnMouseLeave() override;
    // The hint box while the pointer is inside, then event 19.
    void OnHint() override;

    // Builds nothing: a block draws as its picture.
    void ReCreateObject() {}

    // Shows or hides the block in ShowBoard; a kind with more to show (the
    // bomb's bar) overrides it.
    virtual void ShowBlock(int show);
    // The class name, for the hint record and the property text.
    virtual const char* GetKindName() const { return "_Block"; }
    // The number a number block carries; 0 for every other kind.
    virtual int GetNumber() const { return 0; }

    // ---- flags and fields
    int GetType() const { return type_; }
    void SetType(int type)
    {
        type_ = type;
        WakeIronPass();
    }
    int GetMovable() const { return movable_; }
    void SetMovable(int movable) { movable_ = movable; }
    int GetGravityAffected() const { return gravityAffected_; }
    void SetGravityAffected(int affected) { gravityAffected_ = affected; }
    int GetEmpty() const { return empty_; }
    void SetEmpty(int empty) { empty_ = empty; }
    int GetMarked() const { return marked_; }
    void SetMarked(int marked)
    {
        marked_ = marked;
        WakeIronPass();
    }
    int GetFinished() const { return finished_; }
    void SetFinished(int finished)
    {
        finished_ = finished;
        WakeIronPass();
    }
    int GetEnterable() const { return enterable_; }
    void SetEnterable(int enterable) { enterable_ = enterable; }
    int GetIdle() const { return idle_; }
    void SetIdle(int idle) { idle_ = idle; }
    double GetMoveDistance() const { return moveDistance_; }
    void SetMoveDistance(double distance) { moveDistance_ = distance; }
    // Above 0: reduced by the step, never below 0; otherwise set to 0.
    void ReduceMoveDistance(double step);
    int GetDirection() const { return direction_; }
    int GetPassDirection() const { return passDirection_; }
    int GetLook() const { return look_; }
    int GetMoveState() const { return moveState_; }
    // At rest any state is taken; otherwise only a return to rest.
    void SetMoveState(int state);
    int GetAcceleration() const { return acceleration_; }
    void SetAcceleration(int acceleration) { acceleration_ = acceleration; }
    int GetSnapOnFinish() const { return snapOnFinish_; }
    void SetSnapOnFinish(int snap) { snapOnFinish_ = snap; }
    _Block* GetDisplacedBlock() const { return displaced_; }
    CellIndex& GetCellIndex(CellIndex& out) const;
    const CellIndex& GetCell() const { return cell_; }
    void SetCell(unsigned x, unsigned y) { cell_ = CellIndex(CellIndex::Pair{x, y}); }

    // ---- moves (BlockMoves.cpp)
    // The key callback of every block (event 20), argument not read: pushes
    // and selection moves on the block in the selected cell.
    static void OnKey(void* ignored);
    // Whether the player's pushes act: while the board is active and the
    // game runs, not paused.
    static int PushesAllowed();
    // A push by key or mouse: move state 2 (from rest) and StartMove. A
    // block that cannot start a move at all (not movable, not idle) keeps
    // its state.
    int StartPush(int dir);
    int CanMove(int dir);
    int StartMove(int dir);
    void MoveInGrid();
    void FinishMove();
    static int ApplyGravity(_Block* block);

    // ---- the board (BlockBoard.cpp)
    // Stores the block in the cell; a block already there is deleted first
    // (focus, pressed frame and its mouse push cleared when they were it).
    static void PutBlock(const CellIndex& cell, _Block* block);
    static void SwapCells(const CellIndex& a, const CellIndex& b);
    // The grid entry; null for a wall and outside the grid.
    static _Block* GetBlockAt(const CellIndex& cell);
    // The entry of a cell of the current board; null off the board.
    static _Block* GetBoardBlock(unsigned x, unsigned y);
    // The floor under the current board, with a tile under every cell that
    // is not a wall (the level reader lays them); null without a board.
    static const _BoardFloor* GetFloor() { return board_.floor; }
    // Delete the floor and the blocks of the current board (DeleteBoard) or
    // of the whole grid (DeleteAllCells, ClearGrid) and forget the
    // highlighted block.
    static void DeleteBoard();
    static void DeleteAllCells();
    static void ClearGrid();
    static void EnableBoard(int enable);
    // Shows or hides the blocks and the floor of the current board.
    static void ShowBoard(int show);
    static int IsOnBoard(const Frame* frame);
    // Hides the board and pauses the frame timers (1), or the reverse (0).
    static void SetPause(int paused);
    static int GetPause() { return board_.pause; }
    // Prepares the board for a new play screen: integrity table, empty grid
    // (nothing deleted), no load in progress, all three passes requested,
    // board active.
    static void Init();

    static unsigned GetColumnCount() { return board_.columnCount; }
    static unsigned GetRowCount() { return board_.rowCount; }
    // At most the grid's size.
    static void SetBoardSize(unsigned columns, unsigned rows);
    static int GetOriginX() { return board_.originX; }
    static int GetOriginY() { return board_.originY; }
    static void SetOrigin(int x, int y);
    static int GetLayoutPitchX() { return board_.pitchX; }
    static int GetLayoutPitchY() { return board_.pitchY; }

    // ---- game state (BlockBoard.cpp)
    static int GetGravitation() { return board_.gravity; }
    static void SetGravitation(int gravity) { board_.gravity = gravity; }
    static int GetLevel() { return board_.level; }
    static void SetLevel(int level) { board_.level = level; }
    static int GetLives() { return board_.lives; }
    static void SetLives(int lives) { board_.lives = lives; }
    static int GetTimerHour() { return board_.timerHour; }
    static void SetTimerHour(int hour) { board_.timerHour = hour; }
    static int GetTimerMinute() { return board_.timerMinute; }
    static void SetTimerMinute(int minute) { board_.timerMinute = minute; }
    static int GetTimerSecond() { return board_.timerSecond; }
    static void SetTimerSecond(int second) { board_.timerSecond = second; }
    static int GetBoardActive() { return board_.boardActive; }
    static void SetBoardActive(int active) { board_.boardActive = active; }
    static int GetGameRunning() { return board_.gameRunning; }
    static void SetGameRunning(int running) { board_.gameRunning = running; }
    static int GetMouseDown() { return board_.mouseDown; }
    static void SetMouseDown(int down) { board_.mouseDown = down; }
    static int GetMoveTimerFlag() { return board_.moveTimerFlag; }
    static void SetMoveTimerFlag(int flag) { board_.moveTimerFlag = flag; }
    static _Block* GetActiveBlock() { return board_.activeBlock; }
    static void SetActiveBlock(_Block* block) { board_.activeBlock = block; }
    // Each coordinate only when it lies on the board.
    static void SetSelectedCell(unsigned x, unsigned y);
    static unsigned GetSelectedX() { return board_.selectedX; }
    static unsigned GetSelectedY() { return board_.selectedY; }
    static int GetRemembered() { return board_.remembered; }
    // The expected integrity value of a level; 0 outside 1 to 60.
    static int GetExpectedChecksum(int level);
    // One entry of the table that Init fills; levels outside 1 to 60 are
    // ignored.
    static void SetExpectedChecksum(int level, int value);
    // The board and the game state back to how a run starts (the grid must
    // be empty).
    static void ResetGameState();

    // ---- the game step (BlockStep.cpp)
    static constexpr const char* kCheckStatistic = "_check_block_statistic";
    static constexpr const char* kCheckGravitation = "_check_gravitation";
    static constexpr const char* kCheckNumber = "_check_number_block";
    static void Tick();
    // The request flags by name; other names are ignored (and read 0).
    static void SetCheck(std::string_view name, int value);
    static int GetCheck(std::string_view name);
    static void GravitationPass();

    // ---- the level reader (BlockLevel.cpp)
    static constexpr const char* kLevelCorrupted = "Level corrupted !!!";
    // Starts reading the current level into the board (resume 0: parent and
    // bar are kept for the whole load) or reads its next piece (resume 1):
    // the header and one column per call, then the closing sections, the
    // clock start and the integrity test. Always 1.
    static int LoadLevel(Frame* parent, ProgressBar* bar, int resume);
    static int IsLevelLoading() { return board_.loader.loading; }
    // A load in progress ends where it stands (the screen that started it
    // goes), so that the next start reads its level from the beginning.
    static void AbandonLoad();
    // The block of cell (x, y) made as the reader makes it from the cell
    // element's Block_Type and attributes (read through attribute), stored
    // in the grid; null when the type makes a wall.
    static _Block* CreateCellBlock(Frame* parent, unsigned x, unsigned y, const std::string& kind,
                                   const std::function<std::string(const char*)>& attribute);
    // "$CurrentDir\$Levels" expanded + "Level_" + n + ".xml".
    static std::string LevelFile(int level);

protected:
    // Motion: how a kind moves its picture in a step.
    enum class MotionKind {
        // Moves only by whole steps that fit in the distance left, disabled
        // while it moves (number blocks).
        kWholeSteps,
        // Moves by the step whenever distance is left (bombs, teleports).
        kWhileDistanceLeft,
    };
    // One firing of the move timer of a block that is not marked.
    void MotionStep(MotionKind kind);

    // The hover selection of the kinds (OnMouseFocus). The number kind
    // re-selects itself on every pass and ignores the mouse-push flag.
    void HoverSelect(int numberRule);
    // The leave operation of the kinds, deselecting the block on the first
    // call after the pointer left when deselect is 1.
    void LeaveBlock(int deselect);
    // Appends the block's element to the XML text buffer, the kind's own
    // attributes through SaveKindAttributes.
    int SaveBlockElement();
    virtual void SaveKindAttributes() {}

    // Whether the iron pass has to look at the iron blocks: set whenever an
    // iron block's type, mark or finish is set; the pass clears it when it
    // finds none marked or finished.
    static int GetIronPassAwake() { return board_.ironPassAwake; }
    static void SetIronPassAwake(int awake) { board_.ironPassAwake = awake; }

    CellIndex cell_;

private:
    // The look L with the number sprite suffix.
    void SetNumberLook(int look, const char* suffix);
    void DeselectPreviousActive();
    std::string NumberSprite(const char* suffix) const;
    // On its cell's place and z-order, deselected; a displaced block is also
    // made idle, enabled and (an empty cell) enterable again.
    static void SetBlockInPlace(_Block* block, int displaced);
    static _Block*& Entry(unsigned x, unsigned y) { return board_.grid[x][y]; }
    // An iron block's type, mark or finish changed.
    void WakeIronPass()
    {
        if (type_ == kIron)
            board_.ironPassAwake = 1;
    }
    // Lays the floor's tile under the cell, making the floor of the board
    // first (the reader, for a cell that holds a block); deletes the floor.
    static void LayFloor(Frame* parent, unsigned x, unsigned y);
    static void DeleteFloor();

    // The level reader's state between its calls.
    struct LevelLoader {
        Frame* parent = nullptr;
        ProgressBar* bar = nullptr;
        int loading = 0;
        unsigned nextColumn = 0;
        // Percent, raised by 100 / column count a column.
        double progress = 0.0;
        // 1 until the first block of the level exists.
        int firstBlock = 1;
        // The last header's counts and the origin computed from them.
        unsigned columns = kGridSize;
        unsigned rows = kGridSize;
        unsigned originX = 0;
        unsigned originY = 0;
        // 1 once a level's header was taken: a later header may leave a
        // count out and keep the previous one.
        int headerTaken = 0;
    };
    // The load's steps (BlockLevel.cpp).
    static void StartLoad();
    static int ReadHeader();
    static void ReadCell(unsigned x, unsigned y);
    static void ReadClosingSections();
    static void EndLoad();

    int type_ = kBlock;
    int movable_ = 0;
    int gravityAffected_ = 0;
    int marked_ = 0;
    int finished_ = 0;
    int enterable_ = 1;
    int empty_ = 0;
    int idle_ = 1;
    double moveDistance_ = 0.0;
    int direction_ = kNone;
    int passDirection_ = kNone;
    int look_ = kLookNormal;
    int moveState_ = kAtRest;
    _Block* displaced_ = nullptr;
    int acceleration_ = 0;
    UpdateLock blockLock_;
    int snapOnFinish_ = 1;

    // The board and the game state every block shares, one set for the
    // program; the values a run starts with.
    struct BoardState {
        // The grid (null: a wall), the current board's size, its origin on
        // the screen and the layout pitch.
        _Block* grid[kGridSize][kGridSize] = {};
        // The floor under the board's cells that are not walls.
        _BoardFloor* floor = nullptr;
        unsigned columnCount = kGridSize;
        unsigned rowCount = kGridSize;
        int originX = 0;
        int originY = 0;
        int pitchX = 49;
        int pitchY = 49;

        int level = 1;
        int lives = 3;
        int gravity = kDown;
        int boardActive = 1;
        int gameRunning = 0;
        int pause = 0;
        unsigned selectedX = 0;
        unsigned selectedY = 0;
        unsigned rememberedX = 0;
        unsigned rememberedY = 0;
        int remembered = 0;
        _Block* activeBlock = nullptr;
        int mouseDown = 0;
        int moveTimerFlag = 1;
        // The level's time limit.
        int timerHour = 0;
        int timerMinute = 0;
        int timerSecond = 0;
        // The three deferred passes requested.
        int checkStatistic = 0;
        int checkGravitation = 0;
        int checkNumber = 0;
        // 0 while no iron block is marked or finished: the iron pass has
        // nothing to look at until a block's flags say otherwise.
        int ironPassAwake = 1;
        int expectedChecksums[kLevelCount + 1] = {};
        LevelLoader loader;
    };
    static BoardState board_;
};
