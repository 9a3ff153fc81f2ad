// Iron blocks: the burn started by a bomb's mark, its fire frames, and the
// replacement of burnt blocks by empty cells.
//
// The update-lock group is _Block's: an iron block rebuilds nothing of its
// own, so its update has nothing to add.
#include "game/_IronBlock.hpp"

#include "game/_FlyBlock.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/TimerInfo.hpp"

#include <algorithm>

BlockKindList<_IronBlock>& _IronBlock::kind_ = *new BlockKindList<_IronBlock>("_IronBlock", "fire2__", 32);

_IronBlock::_IronBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                       const CellIndex& cell)
    : _Block(std::move(info), parent, left, top, zorder, std::move(file))
{
    kind_.PrepareFrames();
    const CellIndex place(CellIndex::Pair{cell.GetX(), cell.GetY()});
    cell_ = place;
    SetType(kIron);
    SetMovable(0);
    SetGravityAffected(0);
    SetEnterable(0);
    SetEmpty(0);
    ReCreateObject();
    PutBlock(place, this);
    kind_.Append(this);
}

_IronBlock::~_IronBlock()
{
    kind_.Leave(this);
}

void _IronBlock::RemoveFromList(_IronBlock* block)
{
    kind_.Remove(block);
}

// ---------------------------------------------------------------- per step

void _IronBlock::UpdateAll()
{
    // A board holds many iron blocks and most steps none has burnt and none
    // is to start: the blocks are looked at only while one is marked or
    // finished, and once for all first.
    if (GetIronPassAwake() == 0)
        return;
    bool finished = false;
    bool start = false;
    bool marked = false;
    for (const _IronBlock* block : kind_.Blocks()) {
        finished |= block->GetFinished() == 1;
        start |= block->GetMarked() == 1 && block->GetIdle() == 1;
        marked |= block->GetMarked() == 1;
    }
    if (!finished && !marked) {
        SetIronPassAwake(0);
        return;
    }
    // Replacing a burnt block marks none: the blocks to start stay the same.
    if (finished)
        ReplaceFinished();
    if (start)
        StartBurning();
}

void _IronBlock::ReplaceFinished()
{
    for (;;) {
        const auto& blocks = kind_.Blocks();
        const auto found = std::find_if(blocks.begin(), blocks.end(),
                                        [](const _IronBlock* block) { return block->GetFinished() == 1; });
        if (found == blocks.end())
            return;
        _IronBlock* burnt = *found;
        // Out of the list first: a block that cannot be replaced stays on
        // the board, finished, and is not found again.
        RemoveFromList(burnt);
        _FlyBlock::Replace(burnt, "\\\\_IronBlock::_fly_block");
        SetCheck(kCheckGravitation, 1);
        if (kind_.Blocks().empty())
            return;
    }
}

void _IronBlock::StartBurning()
{
    for (_IronBlock* block : kind_.Blocks()) {
        if (block->GetMarked() != 1 || block->GetIdle() != 1)
            continue;
        block->SetMoveDistance(kBurnFrames);
        block->SetIdle(0);
        block->InsertTimer(block, kBurnTimerMs, 1, TimerInfo::kLockStep, 1);
    }
}

// ---------------------------------------------------------------- burn

void _IronBlock::OnTimer()
{
    const double counter = GetMoveDistance();
    if (counter > 0.0) {
        Picture::BeginUpdate(1);
        SetEnabled(0);
        SetAutoRecalculate(0);
        SetLeft(cell_.GetPixelX() - 7);
        SetTop(cell_.GetPixelY() - 7);
        // 32 down to 17, then back up to 32.
        const int c = static_cast<int>(counter);
        const int frame = c >= 17 ? c : 33 - c;
        SetFile(kind_.FrameFile(frame));
        SetImageList(kind_.Frames());
        Picture::EndUpdate();
        SetImageList(nullptr);
    }
    if (GetMoveDistance() == 0.0) {
        MarkTimersRemoved(this);
        SetFinished(1);
        return;
    }
    ReduceMoveDistance(1.0);
    RaiseEvent(kEventTimer);
}

// ---------------------------------------------------------------- hover, leave

void _IronBlock::OnMouseFocus()
{
    HoverSelect(0);
}

void _IronBlock::OnMouseLeave()
{
    LeaveBlock(1);
}

// ---------------------------------------------------------------- property text

int _IronBlock::SaveProperties()
{
    return SaveBlockElement();
}

void _IronBlock::SaveKindAttributes()
{
    XMLAddAttribute("Type", "0");
}
