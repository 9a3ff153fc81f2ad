// The block itself: construction, flags, the update lock, the selection
// look, hover and leave, the hint and the property text.
#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/NumberText.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/WidgetHint.hpp"

// Keeps one block's look and pointer flags in step with the board record that all blocks share.
// Selecting goes through Select, which first takes the highlight from board_.activeBlock and then
// records this block there, so one block at a time holds it. HoverSelect moves the selected cell
// before it calls Select, because Select refuses while that cell is a wall. The mouseIn_ and
// mouseKnown_ flags let the work of entering and leaving run once, while the events are raised on
// every call.
_Block::_Block(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file)
    : Picture(std::move(info), parent, left, top, zorder, std::move(file))
{
    SetFocusSound(0);
    ReCreateObject();
}

_Block::~_Block()
{
    if (board_.activeBlock == this)
        board_.activeBlock = nullptr;
    // A mouse push whose block is gone would never be released.
    if (GetPressedFrame() == this)
        board_.mouseDown = 0;
    const unsigned x = cell_.GetX();
    const unsigned y = cell_.GetY();
    // The stored cell may by now belong to another block, so the entry is cleared only when it
    // still points here.
    if (x < kGridSize && y < kGridSize && Entry(x, y) == this)
        Entry(x, y) = nullptr;
    // The focus a box of the play screen gives back.
    _EditorFrame::ForgetFrame(this);
}

// ---------------------------------------------------------------- fields

void _Block::ReduceMoveDistance(double step)
{
    if (moveDistance_ > 0.0) {
        moveDistance_ -= step;
        if (moveDistance_ < 0.0)
            moveDistance_ = 0.0;
    } else {
        moveDistance_ = 0.0;
    }
}

void _Block::SetMoveState(int state)
{
    // A move under way keeps its state: a pushed block (2) asked to fall (3) stays at 2 until
    // kAtRest (1) has been set in between.
    if (moveState_ == kAtRest || state == kAtRest)
        moveState_ = state;
}

CellIndex& _Block::GetCellIndex(CellIndex& out) const
{
    out = CellIndex(CellIndex::Pair{cell_.GetX(), cell_.GetY()});
    return out;
}

// ---------------------------------------------------------------- update lock

void _Block::Update()
{
    if (blockLock_.Recreate() == 1)
        ReCreateObject();
}

// ---------------------------------------------------------------- selection look

std::string _Block::NumberSprite(const char* suffix) const
{
    // Number 7 with the suffix "_active.bmp" gives a file name ending in
    // "skin1_sprite_block_7_active.bmp".
    return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + "skin1_sprite_block_" + IntToStr(GetNumber()) + suffix;
}

void _Block::DeselectPreviousActive()
{
    _Block* previous = board_.activeBlock;
    if (!previous || previous == this)
        return;
    previous->SetTabStop(0);
    // Set here as well as in Select, which returns at once for a marked block and would leave the
    // old look standing.
    previous->look_ = kLookNormal;
    previous->Select(0);
}

void _Block::SetNumberLook(int look, const char* suffix)
{
    DeselectPreviousActive();
    board_.activeBlock = this;
    look_ = look;
    SetActiveFile(NumberSprite(suffix));
}

void _Block::Select(int select)
{
    if (marked_ == 1)
        return;
    if (select == 1) {
        // The selection stands on a wall: the block the keys left keeps the
        // focus, so that the keys still reach the board, but no block shows
        // the look.
        if (!GetBoardBlock(board_.selectedX, board_.selectedY))
            return;
        // The other kinds show selection through Picture and refuse it while not idle; a number
        // block swaps its sprite file and takes the focus even when busy.
        if (type_ != kNumber) {
            if (idle_ != 1)
                return;
            DeselectPreviousActive();
            board_.activeBlock = this;
            SetTabStop(1);
            SetFocusFrame(this);
            look_ = kLookActive;
            Picture::Select(1);
            if (empty_ == 1)
                SetComposed(1);
            return;
        }
        SetTabStop(1);
        SetFocusFrame(this);
        look_ = kLookActive;
        if (GetEnabled() == 1)
            Picture::Select(1);
        if (idle_ != 1) {
            SetNumberLook(kLookBusy, "_unactive.bmp");
            return;
        }
        // A held space bar or left button gives the selected sprite. The flag stops the last
        // branch from replacing it with the active one when only space is down.
        bool space = false;
        if (Keyboard::IsKeyDown(kSpaceKey) && GetFocusFrame() == this) {
            SetNumberLook(kLookSelected, "_selected.bmp");
            space = true;
        }
        if (Mouse::IsLeftButtonDown())
            SetNumberLook(kLookSelected, "_selected.bmp");
        else if (!space && GetFocusFrame() == this)
            SetNumberLook(kLookActive, "_active.bmp");
        return;
    }

    if (type_ == kNumber) {
        // Named through Picture because the block's own BeginUpdate works on blockLock_ and would
        // not hold the picture's updates.
        Picture::BeginUpdate(1);
        SetActiveFile(NumberSprite(".bmp"));
        Picture::EndUpdate();
    }
    Picture::BeginUpdate(1);
    look_ = kLookNormal;
    Picture::Select(0);
    Picture::EndUpdate();
    if (empty_ == 1)
        SetComposed(0);
}

// ---------------------------------------------------------------- hover, leave, hint

void _Block::OnMouseFocus()
{
    Mouse::SetCursorShape(GetCursor());
    if (mouseIn_ != 1 || mouseKnown_ != 1) {
        mouseIn_ = 1;
        mouseKnown_ = 1;
    }
    RaiseEvent(kEventMouseFocus);
}

void _Block::OnMouseLeave()
{
    LeaveBlock(0);
}

void _Block::OnHint()
{
    ShowWidgetHint(*this, GetKindName());
    RaiseEvent(kEventHint);
}

void _Block::HoverSelect(int numberRule)
{
    // With the left button down, or on a block that is not idle, hovering only raises the event; a
    // mouse push in progress does the same for kinds other than numbers.
    if (Mouse::IsLeftButtonDown() || idle_ != 1 || (numberRule == 0 && board_.mouseDown == 1)) {
        RaiseEvent(kEventMouseFocus);
        return;
    }
    if (numberRule == 1)
        Select(1);
    // A disabled block leaves the flags as they are, so the entry is still handled on a later
    // pass, once it is enabled.
    if ((mouseIn_ != 1 || mouseKnown_ != 1) && GetEnabled() == 1) {
        Mouse::SetCursorShape(GetCursor());
        // The old block is looked up before SetSelectedCell changes the coordinates; afterwards
        // the lookup would find the new cell.
        if (_Block* selected = GetBoardBlock(board_.selectedX, board_.selectedY))
            selected->Select(0);
        if (Mouse::IsCursorVisible()) {
            SetSelectedCell(cell_.GetX(), cell_.GetY());
            Select(1);
        }
        mouseIn_ = 1;
        mouseKnown_ = 1;
    }
    RaiseEvent(kEventMouseFocus);
}

void _Block::LeaveBlock(int deselect)
{
    // Runs on the first call after the pointer was inside, or while its place is not yet known;
    // repeated calls then only raise the event.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        Mouse::SetCursorShape(0);
        if (deselect == 1)
            Select(0);
        mouseIn_ = 0;
        mouseKnown_ = 1;
        RemoveCurrentHint(this);
    }
    RaiseEvent(kEventMouseLeave);
}

void _Block::ShowBlock(int show)
{
    Show(show);
}

// ---------------------------------------------------------------- property text

int _Block::SaveBlockElement()
{
    // Level 3 and cell (4, 7) give "Level_3_4_7_", so each cell of each level has its own element
    // name.
    const std::string id = "Level_" + IntToStr(board_.level) + "_" + IntToStr(static_cast<int>(cell_.GetX())) + "_" +
                           IntToStr(static_cast<int>(cell_.GetY())) + "_";
    XMLOpenElement(id, id);
    XMLAddAttribute("Block_Type", GetKindName());
    XMLAddAttribute("Index_X", IntToStr(static_cast<int>(cell_.GetX())));
    XMLAddAttribute("Index_Y", IntToStr(static_cast<int>(cell_.GetY())));
    // The kind's attributes must be added before XMLEndAttributes closes the list.
    SaveKindAttributes();
    XMLEndAttributes();
    XMLCloseElement(id);
    return 1;
}
