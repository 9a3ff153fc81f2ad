// The board and the game state every block shares: the grid with its walks,
// the selected cell, showing and pausing the board, and Init.
#include "game/_Block.hpp"

#include "game/LevelChecksums.hpp"
#include "game/_BoardFloor.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_BlockStatistic.hpp"
#include "toolkit/Container.hpp"

#include <algorithm>

// Keeps the grid of blocks and the board state in one static record that the functions here share.
// Slots own their blocks: putting a block over another or clearing the grid deletes what was
// there, while swapping only exchanges pointers. Showing, enabling and membership checks walk only
// the current columns and rows, whereas Init and DeleteAllCells cover the full grid.
_Block::BoardState _Block::board_;

namespace {

bool HasGameContainer()
{
    return _EditorFrame::GetGameContainer() != nullptr;
}

} // namespace

// ---------------------------------------------------------------- grid

void _Block::PutBlock(const CellIndex& cell, _Block* block)
{
    const unsigned x = cell.GetX();
    const unsigned y = cell.GetY();
    // A block refused here is neither stored nor deleted, so it stays with the caller.
    if (x >= kGridSize || y >= kGridSize)
        return;
    // Putting a block back into its own cell must not delete it. Focus and press are dropped
    // before the delete, or they would point at a dead frame.
    if (_Block* old = Entry(x, y); old && old != block) {
        if (GetFocusFrame() == old)
            SetFocusFrame(nullptr);
        if (GetPressedFrame() == old) {
            SetPressedFrame(nullptr);
            board_.mouseDown = 0;
        }
        delete old;
    }
    Entry(x, y) = block;
}

void _Block::SwapCells(const CellIndex& a, const CellIndex& b)
{
    if (a.GetX() >= kGridSize || a.GetY() >= kGridSize || b.GetX() >= kGridSize || b.GetY() >= kGridSize)
        return;
    std::swap(Entry(a.GetX(), a.GetY()), Entry(b.GetX(), b.GetY()));
}

_Block* _Block::GetBlockAt(const CellIndex& cell)
{
    if (cell.GetX() >= kGridSize || cell.GetY() >= kGridSize)
        return nullptr;
    return Entry(cell.GetX(), cell.GetY());
}

_Block* _Block::GetBoardBlock(unsigned x, unsigned y)
{
    // The limit is the current board, not the grid: with 8 columns, x = 8 gives null even if that
    // slot holds a block.
    if (x >= board_.columnCount || y >= board_.rowCount)
        return nullptr;
    return Entry(x, y);
}

void _Block::DeleteFloor()
{
    _BoardFloor* floor = board_.floor;
    board_.floor = nullptr;
    delete floor;
}

void _Block::DeleteBoard()
{
    board_.activeBlock = nullptr;
    DeleteFloor();
    for (unsigned x = 0; x < board_.columnCount; ++x)
        for (unsigned y = 0; y < board_.rowCount; ++y) {
            _Block* block = Entry(x, y);
            // The slot is emptied first, so a lookup during the destructor finds null instead of a
            // dying block.
            Entry(x, y) = nullptr;
            delete block;
        }
}

void _Block::DeleteAllCells()
{
    board_.activeBlock = nullptr;
    DeleteFloor();
    // After the board shrinks by two columns, blocks may remain in those two; DeleteBoard would
    // miss them.
    for (unsigned x = 0; x < kGridSize; ++x)
        for (unsigned y = 0; y < kGridSize; ++y) {
            _Block* block = Entry(x, y);
            Entry(x, y) = nullptr;
            delete block;
        }
}

void _Block::ClearGrid()
{
    DeleteAllCells();
}

void _Block::EnableBoard(int enable)
{
    if (!HasGameContainer())
        return;
    for (unsigned x = 0; x < board_.columnCount; ++x)
        for (unsigned y = 0; y < board_.rowCount; ++y)
            if (_Block* block = Entry(x, y))
                block->SetEnabled(enable);
}

void _Block::ShowBoard(int show)
{
    if (!HasGameContainer())
        return;
    if (_BoardFloor* floor = board_.floor) {
        floor->Show(show);
        if (Frame* parent = floor->GetNotifyFrame())
            parent->SetChanged(1);
    }
    for (unsigned x = 0; x < board_.columnCount; ++x)
        for (unsigned y = 0; y < board_.rowCount; ++y) {
            _Block* block = Entry(x, y);
            if (!block)
                continue;
            // Each BeginUpdate needs its EndUpdate, so an early exit must not be added in between.
            block->BeginUpdate(1);
            block->SetEnabled(show);
            block->ShowBlock(show);
            if (auto* container = dynamic_cast<Container*>(block->GetNotifyFrame()))
                container->Show(show);
            block->SetChanged(1);
            block->EndUpdate();
        }
}

int _Block::IsOnBoard(const Frame* frame)
{
    // An empty slot is null too, so a null frame would otherwise match it.
    if (!frame || !HasGameContainer())
        return 0;
    for (unsigned x = 0; x < board_.columnCount; ++x)
        for (unsigned y = 0; y < board_.rowCount; ++y)
            if (Entry(x, y) == frame)
                return 1;
    return 0;
}

void _Block::SetPause(int paused)
{
    if (paused == board_.pause)
        return;
    board_.pause = paused;
    // Only 1 hides the board; another value shows it, yet reaches the timers unchanged.
    ShowBoard(paused == 1 ? 0 : 1);
    SetTimersPaused(board_.pause);
}

void _Block::Init()
{
    for (int level = 0; level <= kLevelCount; ++level)
        board_.expectedChecksums[level] = kLevelChecksums[level];
    // Slots are nulled without deleting, so blocks must be cleared beforehand or they leak.
    for (unsigned x = 0; x < kGridSize; ++x)
        for (unsigned y = 0; y < kGridSize; ++y)
            Entry(x, y) = nullptr;
    AbandonLoad();
    SetCheck(kCheckStatistic, 1);
    SetCheck(kCheckGravitation, 1);
    SetCheck(kCheckNumber, 1);
    board_.boardActive = 1;
}

void _Block::SetBoardSize(unsigned columns, unsigned rows)
{
    // The walks index the grid unchecked and rely on this clamp.
    board_.columnCount = std::min(columns, kGridSize);
    board_.rowCount = std::min(rows, kGridSize);
}

void _Block::SetOrigin(int x, int y)
{
    board_.originX = x;
    board_.originY = y;
}

// ---------------------------------------------------------------- game state

void _Block::SetSelectedCell(unsigned x, unsigned y)
{
    // Each coordinate is judged alone: on a 10 by 5 board, (7, 9) sets selectedX to 7 and keeps
    // selectedY.
    if (x < board_.columnCount)
        board_.selectedX = x;
    if (y < board_.rowCount)
        board_.selectedY = y;
}

int _Block::GetExpectedChecksum(int level)
{
    if (level < 1 || level > kLevelCount)
        return 0;
    return board_.expectedChecksums[level];
}

void _Block::SetExpectedChecksum(int level, int value)
{
    if (level >= 1 && level <= kLevelCount)
        board_.expectedChecksums[level] = value;
}

void _Block::ResetGameState()
{
    // The floor pointer is overwritten, not deleted, so the floor must be gone already.
    board_ = BoardState{};
}
