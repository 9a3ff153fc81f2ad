// The board and the game state every block shares: the grid with its walks,
// the selected cell, showing and pausing the board, and Init.
#include "game/_Block.hpp"

#include "game/LevelChecksums.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_BlockStatistic.hpp"
#include "toolkit/Container.hpp"

#include <algorithm>

_Block* _Block::grid_[kGridSize][kGridSize] = {};
unsigned _Block::columnCount_ = kGridSize;
unsigned _Block::rowCount_ = kGridSize;
int _Block::originX_ = 0;
int _Block::originY_ = 0;
int _Block::pitchX_ = 49;
int _Block::pitchY_ = 49;

int _Block::level_ = 1;
int _Block::lives_ = 3;
int _Block::gravity_ = kDown;
int _Block::boardActive_ = 1;
int _Block::gameRunning_ = 0;
int _Block::pause_ = 0;
unsigned _Block::selectedX_ = 0;
unsigned _Block::selectedY_ = 0;
unsigned _Block::rememberedX_ = 0;
unsigned _Block::rememberedY_ = 0;
int _Block::remembered_ = 0;
_Block* _Block::activeBlock_ = nullptr;
int _Block::mouseDown_ = 0;
int _Block::moveTimerFlag_ = 1;
int _Block::timerHour_ = 0;
int _Block::timerMinute_ = 0;
int _Block::timerSecond_ = 0;
int _Block::checkStatistic_ = 0;
int _Block::checkGravitation_ = 0;
int _Block::checkNumber_ = 0;
int _Block::expectedChecksums_[kLevelCount + 1] = {};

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
    if (x >= kGridSize || y >= kGridSize)
        return;
    if (_Block* old = Entry(x, y); old && old != block) {
        if (GetFocusFrame() == old)
            SetFocusFrame(nullptr);
        if (GetPressedFrame() == old) {
            SetPressedFrame(nullptr);
            mouseDown_ = 0;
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
    if (x >= columnCount_ || y >= rowCount_)
        return nullptr;
    return Entry(x, y);
}

void _Block::DeleteBoard()
{
    activeBlock_ = nullptr;
    for (unsigned x = 0; x < columnCount_; ++x)
        for (unsigned y = 0; y < rowCount_; ++y) {
            _Block* block = Entry(x, y);
            Entry(x, y) = nullptr;
            delete block;
        }
}

void _Block::DeleteAllCells()
{
    activeBlock_ = nullptr;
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
    for (unsigned x = 0; x < columnCount_; ++x)
        for (unsigned y = 0; y < rowCount_; ++y)
            if (_Block* block = Entry(x, y))
                block->SetEnabled(enable);
}

void _Block::ShowBoard(int show)
{
    if (!HasGameContainer())
        return;
    for (unsigned x = 0; x < columnCount_; ++x)
        for (unsigned y = 0; y < rowCount_; ++y) {
            _Block* block = Entry(x, y);
            if (!block)
                continue;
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
    if (!frame || !HasGameContainer())
        return 0;
    for (unsigned x = 0; x < columnCount_; ++x)
        for (unsigned y = 0; y < rowCount_; ++y)
            if (Entry(x, y) == frame)
                return 1;
    return 0;
}

void _Block::SetPause(int paused)
{
    if (paused == pause_)
        return;
    pause_ = paused;
    ShowBoard(paused == 1 ? 0 : 1);
    SetTimersPaused(pause_);
}

void _Block::Init()
{
    for (int level = 0; level <= kLevelCount; ++level)
        expectedChecksums_[level] = kLevelChecksums[level];
    for (unsigned x = 0; x < kGridSize; ++x)
        for (unsigned y = 0; y < kGridSize; ++y)
            Entry(x, y) = nullptr;
    SetCheck(kCheckStatistic, 1);
    SetCheck(kCheckGravitation, 1);
    SetCheck(kCheckNumber, 1);
    boardActive_ = 1;
}

void _Block::SetBoardSize(unsigned columns, unsigned rows)
{
    columnCount_ = std::min(columns, kGridSize);
    rowCount_ = std::min(rows, kGridSize);
}

void _Block::SetOrigin(int x, int y)
{
    originX_ = x;
    originY_ = y;
}

// ---------------------------------------------------------------- game state

void _Block::SetSelectedCell(unsigned x, unsigned y)
{
    if (x < columnCount_)
        selectedX_ = x;
    if (y < rowCount_)
        selectedY_ = y;
}

int _Block::GetExpectedChecksum(int level)
{
    if (level < 1 || level > kLevelCount)
        return 0;
    return expectedChecksums_[level];
}

void _Block::SetExpectedChecksum(int level, int value)
{
    if (level >= 1 && level <= kLevelCount)
        expectedChecksums_[level] = value;
}

void _Block::ResetGameState()
{
    for (unsigned x = 0; x < kGridSize; ++x)
        for (unsigned y = 0; y < kGridSize; ++y)
            Entry(x, y) = nullptr;
    columnCount_ = kGridSize;
    rowCount_ = kGridSize;
    originX_ = 0;
    originY_ = 0;
    level_ = 1;
    lives_ = 3;
    gravity_ = kDown;
    boardActive_ = 1;
    gameRunning_ = 0;
    pause_ = 0;
    selectedX_ = 0;
    selectedY_ = 0;
    rememberedX_ = 0;
    rememberedY_ = 0;
    remembered_ = 0;
    activeBlock_ = nullptr;
    mouseDown_ = 0;
    moveTimerFlag_ = 1;
    timerHour_ = 0;
    timerMinute_ = 0;
    timerSecond_ = 0;
    checkStatistic_ = 0;
    checkGravitation_ = 0;
    checkNumber_ = 0;
    _BlockStatistic::ResetState();
    _EditorFrame::ResetState();
    loader_ = LevelLoader{};
}
