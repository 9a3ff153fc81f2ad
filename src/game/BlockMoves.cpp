// How blocks change cells: the key callback with its pushes and selection
// moves, the move itself (swap in the grid, slide over 32 pixels on a 20 ms
// timer, settle), gravity, and the motion step of the movable kinds.
#include "game/_Block.hpp"

#include "game/_EditorFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/TimerInfo.hpp"

#include <cmath>

namespace {

struct Step {
    unsigned x;
    unsigned y;
};

// The neighbour in the direction; a coordinate that would leave the board
// stays (direction 4 too).
Step Neighbour(unsigned x, unsigned y, int dir)
{
    // The coordinates are unsigned, so each case tests before it changes one: 0 - 1 would wrap to
    // a huge column. At an edge the caller gets its own cell back, and CanMove then tests the
    // block against itself.
    switch (dir) {
    case _Block::kLeft:
        if (x > 0)
            --x;
        break;
    case _Block::kRight:
        if (x + 1 < _Block::GetColumnCount())
            ++x;
        break;
    case _Block::kUp:
        if (y > 0)
            --y;
        break;
    case _Block::kDown:
        if (y + 1 < _Block::GetRowCount())
            ++y;
        break;
    default:
        break;
    }
    return {x, y};
}

// Through the container's vertical arrows, one block height toward the
// selected row.
void ScrollToward(_Block& block)
{
    auto* container = dynamic_cast<Container*>(block.GetNotifyFrame());
    ScrollButtons* buttons = container ? container->GetScrollButtons() : nullptr;
    if (!buttons)
        return;
    buttons->SetCurrentLimiter(ScrollButtons::kVertical);
    // The arrows' own step is borrowed for a single scroll and put back at the end.
    const int kept = buttons->GetCurrentStep();
    buttons->SetCurrentStep(block.GetHeight());
    const unsigned row = _Block::GetSelectedY();
    // The row is compared with the middle of the full 25-row grid, not of the current board: row
    // 12 gives 13 > 12 and scrolls up, row 13 gives 12 > 13 and scrolls down.
    if (_Block::kGridSize - row > row)
        ScrollButtons::ScrollUp(buttons);
    else
        ScrollButtons::ScrollDown(buttons);
    buttons->SetCurrentLimiter(ScrollButtons::kVertical);
    buttons->SetCurrentStep(kept);
}

void Focus(_Block* block)
{
    block->SetTabOrder(1);
    Frame::SetFocusFrame(block);
    block->Select(1);
}

} // namespace

// ---------------------------------------------------------------- keys

void _Block::OnKey(void*)
{
    const unsigned startX = board_.selectedX;
    const unsigned startY = board_.selectedY;
    _Block* const b = GetBoardBlock(startX, startY);
    const int fire = GetFireKey();
    const struct {
        int key;
        int dir;
    } keys[4] = {{GetUpKey(), kUp}, {GetDownKey(), kDown}, {GetLeftKey(), kLeft}, {GetRightKey(), kRight}};

    // Pushes, only while the game is played.
    for (const auto& k : keys) {
        if (!Keyboard::IsKeyDown(k.key) || !Keyboard::IsKeyDown(fire) || !b || PushesAllowed() != 1)
            continue;
        // A refused push uses up the key and ends the callback, so the same press can't also move
        // the selection. After a push that starts, the block is no longer idle, so a second arrow
        // held in the same call is refused here.
        if (b->StartPush(k.dir) == 0) {
            Keyboard::ClearKey(k.key);
            Keyboard::ResetKeyState(k.key);
            return;
        }
    }

    // Selection moves.
    for (const auto& k : keys) {
        if (!Keyboard::IsKeyStroke(k.key))
            continue;
        Mouse::ShowCursor(0);
        if (b) {
            b->Select(0);
            if (k.dir == kUp)
                b->SetTabStop(0);
        }
        // At the top row and left column moved turns false and nothing is selected afterwards; at
        // the bottom row and right column it stays true and the same cell is selected again.
        bool moved = true;
        switch (k.dir) {
        case kUp:
            moved = board_.selectedY > 0;
            if (moved)
                --board_.selectedY;
            break;
        case kDown:
            if (board_.selectedY + 1 < board_.rowCount)
                ++board_.selectedY;
            break;
        case kLeft:
            moved = board_.selectedX > 0;
            if (moved)
                --board_.selectedX;
            break;
        default:
            if (board_.selectedX + 1 < board_.columnCount)
                ++board_.selectedX;
            break;
        }
        if (moved)
            if (_Block* now = GetBoardBlock(board_.selectedX, board_.selectedY))
                now->Select(1);
    }

    const bool fireHeld = Keyboard::IsKeyDown(fire) != 0;
    // This comes after the selection moves, so the focus goes to the block selected now and not to
    // the one the callback began with.
    if (!Mouse::IsCursorVisible()) {
        _Block* now = GetBoardBlock(board_.selectedX, board_.selectedY);
        if (now && (fireHeld || now->look_ == kLookSelected))
            Focus(now);
    }
    Keyboard::ResetKeyState(fire);

    if (Keyboard::IsKeyStroke(kPauseKey)) {
        _EditorFrame::ShowPause();
        Keyboard::ClearKey(kPauseKey);
        Keyboard::ResetKeyState(kPauseKey);
    }

    if (!Mouse::IsCursorVisible()) {
        // Clipped by the container: the frame keeps the clip of its surface.
        _Block* start = GetBoardBlock(startX, startY);
        // The starting cell is looked up again because a push may have put another block there. A
        // clip smaller than the block means that it is partly hidden.
        if (start && start->GetDC() &&
            (start->GetClipWidth() != start->GetWidth() || start->GetClipHeight() != start->GetHeight()))
            ScrollToward(*start);
    }
}

// ---------------------------------------------------------------- moves

int _Block::PushesAllowed()
{
    return board_.boardActive == 1 && board_.gameRunning == 1 && board_.pause == 0 ? 1 : 0;
}

// Returns 1 only when the block really starts to move. The state must be kPushed before StartMove,
// since CanMove applies its gravity rule to that state alone; if CanMove refuses, it sets the
// state back to kAtRest.
int _Block::StartPush(int dir)
{
    if (movable_ != 1 || idle_ != 1)
        return 0;
    if (moveState_ == kAtRest)
        SetMoveState(kPushed);
    return StartMove(dir);
}

// Not a pure query: every refusal also returns the block to kAtRest, which undoes the state that
// StartPush or ApplyGravity set just before.
int _Block::CanMove(int dir)
{
    const auto fail = [this] {
        if (moveState_ != kAtRest)
            SetMoveState(kAtRest);
        return 0;
    };
    const Step target = Neighbour(cell_.GetX(), cell_.GetY(), dir);
    _Block* t = GetBlockAt(CellIndex(CellIndex::Pair{target.x, target.y}));
    if (!t)
        return fail();
    // The second condition lets blocks follow one another. When a block falls from row 3 to row 4,
    // the block it displaced is put in row 3, closed but with passDirection_ kDown, so the block
    // in row 2 may start down at once while a sideways push into row 3 is refused.
    if (t->enterable_ != 1 && t->passDirection_ != dir)
        return fail();
    _Block* mover = GetBlockAt(cell_);
    if (!mover || mover->movable_ != 1 || mover->idle_ != 1)
        return fail();
    // A push may not go along the gravity axis: with gravity kDown, up and down are refused and
    // left and right are allowed. With kNone all four directions pass. Falling blocks are exempt
    // because their state is kFalling.
    if (moveState_ == kPushed) {
        const bool vertical = dir == kUp || dir == kDown;
        const bool horizontal = dir == kLeft || dir == kRight;
        if ((board_.gravity == kUp || board_.gravity == kDown) && vertical)
            return fail();
        if ((board_.gravity == kLeft || board_.gravity == kRight) && horizontal)
            return fail();
    }
    return 1;
}

int _Block::StartMove(int dir)
{
    if (movable_ != 1 || idle_ != 1)
        return 0;
    if (CanMove(dir) != 1)
        return 0;
    // MoveInGrid reads direction_ and idle_, so they are set first. The distance is one cell of 32
    // pixels, which MotionStep then works off.
    direction_ = dir;
    moveDistance_ = 32.0;
    idle_ = 0;
    MoveInGrid();
    return 1;
}

// The grid changes at once while the picture is still in the old cell: from here on, lookups find
// the mover in its target cell, and only MotionStep brings its pixels there. CanMove must have
// accepted the direction before.
void _Block::MoveInGrid()
{
    const unsigned x = cell_.GetX();
    const unsigned y = cell_.GetY();
    const Step target = Neighbour(x, y, direction_);
    const CellIndex from(CellIndex::Pair{x, y});
    const CellIndex to(CellIndex::Pair{target.x, target.y});

    _Block* d = GetBlockAt(to);
    displaced_ = d;

    const int z = from.GetZOrder();
    if (direction_ == kRight)
        SetZOrder(z + 2);
    else if (direction_ == kLeft)
        SetZOrder(z - 2);
    else
        SetZOrder(z);

    // The displaced block is closed until FinishMove settles it. Its cell_ has to change together
    // with SwapCells, since CanMove finds the mover in the grid through cell_.
    if (d) {
        d->idle_ = 0;
        d->enterable_ = 0;
        d->SetEnabled(0);
        d->passDirection_ = direction_;
        d->cell_ = from;
    }
    SwapCells(from, to);
    cell_ = to;

    // The selection that follows a pushed block.
    bool follow = false;
    // With the cursor hidden and space held, the focused block takes the selection along and the
    // cell it left is remembered. Once space is up, the next move of a block gives the selection
    // back to that cell and forgets it.
    if (Mouse::IsCursorVisible()) {
        follow = true;
    } else if (Keyboard::IsKeyDown(kSpaceKey)) {
        if (GetFocusFrame() == this) {
            board_.selectedX = target.x;
            board_.selectedY = target.y;
            board_.rememberedX = x;
            board_.rememberedY = y;
            board_.remembered = 1;
            follow = true;
        } else {
            follow = board_.remembered == 1;
        }
    } else if (board_.remembered == 1) {
        if (_Block* back = GetBoardBlock(board_.rememberedX, board_.rememberedY)) {
            board_.selectedX = board_.rememberedX;
            board_.selectedY = board_.rememberedY;
            back->Select(1);
            Select(0);
        }
        board_.remembered = 0;
    }
    if (follow && idle_ != 1 && GetSelected() == 1 && moveState_ == kPushed) {
        board_.selectedX = target.x;
        board_.selectedY = target.y;
        Select(1);
    }
    if (_Block* selected = GetBoardBlock(board_.selectedX, board_.selectedY); selected && selected->GetSelected() != 1)
        selected->Select(1);

    // MotionStep clears this flag when a fall goes on into another cell: the timer of the first
    // cell is still running, and a second one would step the block twice per interval.
    if (board_.moveTimerFlag == 1)
        InsertTimer(this, kMoveTimerMs, 1, TimerInfo::kAnimation, 1);
}

// Places a block by its cell_ and, for a displaced one, undoes the closing done in MoveInGrid;
// only an empty_ block becomes enterable again. It ends by deselecting, so FinishMove has to
// restore the selection afterwards.
void _Block::SetBlockInPlace(_Block* block, int displaced)
{
    const CellIndex& cell = block->cell_;
    block->SetAutoRecalculate(1);
    if (displaced == 1) {
        if (block->empty_ == 1)
            block->enterable_ = 1;
        block->idle_ = 1;
        block->SetEnabled(1);
        block->passDirection_ = kNone;
    }
    block->SetLeft(cell.GetPixelX());
    block->SetTop(cell.GetPixelY());
    block->SetZOrder(cell.GetZOrder());
    block->Select(0);
}

void _Block::FinishMove()
{
    if (_Block* d = displaced_) {
        d->BeginUpdate(1);
        SetBlockInPlace(d, 1);
        d->EndUpdate();
        displaced_ = nullptr;
    }
    // Without the snap, a fall that goes on keeps the pixel position it has reached, and the block
    // doesn't jerk at each cell border. The final stop comes through here with the snap on and
    // removes any pixel error.
    if (snapOnFinish_ == 1) {
        BeginUpdate(1);
        SetBlockInPlace(this, 0);
        EndUpdate();
        moveDistance_ = 0.0;
        direction_ = kNone;
        idle_ = 1;
        if (!Mouse::IsCursorVisible() && Keyboard::IsKeyDown(kSpaceKey) && idle_ == 1 && GetFocusFrame() == this) {
            board_.selectedX = cell_.GetX();
            board_.selectedY = cell_.GetY();
            Select(1);
            board_.remembered = 0;
        } else if (board_.remembered == 1) {
            // The selection returns to the remembered cell only if it still lies on this block; if
            // it has moved elsewhere meanwhile, just the memory is dropped.
            _Block* back = GetBoardBlock(board_.rememberedX, board_.rememberedY);
            if (board_.selectedX == cell_.GetX() && board_.selectedY == cell_.GetY() && back) {
                board_.selectedX = board_.rememberedX;
                board_.selectedY = board_.rememberedY;
                back->Select(1);
            }
            board_.remembered = 0;
        }
    } else {
        direction_ = kNone;
        moveDistance_ = 0.0;
        idle_ = 1;
    }
    if (_Block* selected = GetBoardBlock(board_.selectedX, board_.selectedY); selected && selected->GetSelected() != 1)
        selected->Select(1);
    SetMoveState(kAtRest);
    SetRefreshHover(1);
}

// Returns 1 when a fall by one cell has started, which MotionStep uses to tell a continued fall
// from a landing. Null and blocks not affected by gravity are passed over, so callers may hand in
// any grid entry.
int _Block::ApplyGravity(_Block* block)
{
    if (!block || block->gravityAffected_ != 1)
        return 0;
    if (block->moveState_ == kAtRest)
        block->SetMoveState(kFalling);
    if (board_.gravity == kNone)
        return 0;
    return block->StartMove(board_.gravity);
}

// ---------------------------------------------------------------- motion step

void _Block::MotionStep(MotionKind kind)
{
    SetAutoRecalculate(1);
    // Distance 0 means that the cell has been reached. A falling block first closes this move and
    // tries the next cell; if that is refused, FinishMove runs a second time below, now with the
    // snap.
    if (moveDistance_ == 0.0) {
        bool goesOn = false;
        if (moveState_ == kFalling) {
            board_.moveTimerFlag = 0;
            snapOnFinish_ = 0;
            FinishMove();
            snapOnFinish_ = 1;
            const int r = ApplyGravity(this);
            board_.moveTimerFlag = 1;
            if (r == 1) {
                // Grows by one per further cell and stops at 2, so the fall step below goes 2, 3,
                // 4 pixels and then stays at 4.
                if (acceleration_ <= 1)
                    ++acceleration_;
                goesOn = true;
            }
        }
        if (!goesOn) {
            acceleration_ = 0;
            MarkTimersRemoved(this);
            SetEnabled(1);
            SetAutoRecalculate(1);
            // The landing may have opened a cell or brought blocks together, so both checks are
            // requested here and done by Tick after the drawing.
            SetCheck(kCheckGravitation, 1);
            SetCheck(kCheckNumber, 1);
            snapOnFinish_ = 1;
            FinishMove();
            return;
        }
    }

    int step = 0;
    if (GetGravityBlocks() != 1 && direction_ == board_.gravity)
        step = 2 + acceleration_;
    else
        step = GetMoveBlocks() == 1 ? 2 : 4;

    bool moves = false;
    if (kind == MotionKind::kWholeSteps) {
        // With 2 pixels left and a step of 3, trunc(-1) is below zero and the block stays put,
        // leaving the rest to the snap. The other kind moves the full 3 pixels as long as any
        // distance is left.
        moves = std::trunc(moveDistance_ - step) >= 0.0;
        if (moves) {
            SetEnabled(0);
            SetAutoRecalculate(0);
        }
    } else {
        moves = moveDistance_ > 0.0;
    }
    if (moves) {
        int dx = 0;
        int dy = 0;
        switch (direction_) {
        case kLeft:
            dx = -step;
            break;
        case kRight:
            dx = step;
            break;
        case kUp:
            dy = -step;
            break;
        case kDown:
            dy = step;
            break;
        default:
            break;
        }
        if (dx != 0)
            SetLeft(GetLeft() + dx);
        if (dy != 0)
            SetTop(GetTop() + dy);
    }
    // The distance shrinks even when no pixel was moved; otherwise the remainder would never run
    // out and the move would not finish.
    ReduceMoveDistance(step);
    RaiseEvent(kEventTimer);
}
