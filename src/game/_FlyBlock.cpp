// Empty cells.
#include "game/_FlyBlock.hpp"

#include "shell/XMLFile.hpp"

#include <new>

namespace {

// Builds the block that fills a vacant cell and swaps it in for a block that is done. The
// constructor sets the flags that let other blocks enter the cell and keep this one from moving or
// falling, then stores it on the board; Complete must follow to add the pictures and the key
// callback. Replace runs both and passes on the focus, selection and active state that the old
// block held.
std::string Sprite(const char* file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + file;
}

} // namespace

_FlyBlock::_FlyBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                     const CellIndex& cell)
    : _Block(std::move(info), parent, left, top, zorder, std::move(file))
{
    const CellIndex place(CellIndex::Pair{cell.GetX(), cell.GetY()});
    cell_ = place;
    SetType(kFly);
    SetMovable(0);
    SetGravityAffected(0);
    SetEnterable(1);
    SetEmpty(1);
    ReCreateObject();
    PutBlock(place, this);
}

_FlyBlock::~_FlyBlock() = default;

void _FlyBlock::Complete()
{
    BeginUpdate(1);
    SetAutoRecalculate(1);
    SetInactiveFile(Sprite("skin1_fly_block.bmp"));
    SetActiveFile(Sprite("skin1_fly_block_active.bmp"));
    SetEvent(kEventKeyboard, EventInfo(&_Block::OnKey, this));
    EndUpdate();
}

_FlyBlock* _FlyBlock::Replace(_Block* block, const std::string& creatorName)
{
    // Cell, parent, focus and active state are read into locals first, because constructing the
    // new block deletes this one. The focus and active pointers are cleared beforehand so that
    // neither is left on a deleted block.
    const CellIndex cell = block->GetCell();
    Frame* parent = block->GetParent();
    const bool hadFocus = GetFocusFrame() == block;
    if (hadFocus) {
        block->SetTabStop(0);
        SetFocusFrame(nullptr);
    }
    const bool wasActive = GetActiveBlock() == block;
    if (wasActive)
        SetActiveBlock(nullptr);

    _FlyBlock* fly = nullptr;
    try {
        fly = new _FlyBlock(ObjectInfo(creatorName, "\\\\_FlyBlock*", "\\\\void Create(...)", "_FlyBlock"), parent,
                            cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(), Sprite("skin1_fly_block.bmp"),
                            cell);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    fly->Complete();
    if (hadFocus) {
        fly->SetTabStop(1);
        SetFocusFrame(fly);
        SetSelectedCell(cell.GetX(), cell.GetY());
        fly->Select(1);
    }
    // A focus outside the board stays where it is. The new cell becomes tab stop, selected cell
    // and active block instead, after the previous active block has lost its tab stop and
    // selection.
    if (Frame* focus = GetFocusFrame(); focus && IsOnBoard(focus) == 0) {
        if (_Block* active = GetActiveBlock()) {
            active->SetTabStop(0);
            active->Select(0);
        }
        fly->SetTabStop(1);
        SetSelectedCell(cell.GetX(), cell.GetY());
        SetActiveBlock(fly);
    }
    if (wasActive)
        SetActiveBlock(fly);
    return fly;
}

void _FlyBlock::OnMouseFocus()
{
    HoverSelect(0);
}

void _FlyBlock::OnMouseLeave()
{
    LeaveBlock(1);
}

int _FlyBlock::SaveProperties()
{
    return SaveBlockElement();
}
