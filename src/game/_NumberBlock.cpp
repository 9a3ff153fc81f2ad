// Number blocks: the match pass, the vanish animation, the replacement by
// empty cells with the score, the counts, and the mouse push.
#include "game/_NumberBlock.hpp"

#include "game/_BlockStatistic.hpp"
#include "game/_FlyBlock.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/TimerInfo.hpp"

#include <cstdlib>

// Finds touching blocks of equal number, runs their vanish animation, swaps them for empty cells
// and turns mouse drags into pushes. CheckNumberBlocks replaces what has finished, marks matching
// idle blocks and starts their timers. OnTimer then drives each marked block until it sets itself
// finished and requests another pass, which replaces it. These passes share the live list in
// kind_, and a block leaves that list before it is replaced.
BlockKindList<_NumberBlock>& _NumberBlock::kind_ = *new BlockKindList<_NumberBlock>("_NumberBlock", "del1__", 32);
_NumberBlock::NumbersState _NumberBlock::numbers_;

_NumberBlock::_NumberBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                           const CellIndex& cell, int number)
    : _Block(std::move(info), parent, left, top, zorder, std::move(file)), number_(number)
{
    kind_.PrepareFrames();
    const CellIndex place(CellIndex::Pair{cell.GetX(), cell.GetY()});
    cell_ = place;
    SetType(kNumber);
    SetMovable(1);
    SetGravityAffected(1);
    SetEnterable(0);
    SetEmpty(0);
    ReCreateObject();
    // Storing the block deletes the one that stood in the cell, and this block joins the live list
    // after that. If the deleted block was the last live number block, its destructor therefore
    // finds the list empty and clears the batch flag.
    PutBlock(place, this);
    kind_.Append(this);
}

_NumberBlock::~_NumberBlock()
{
    kind_.Leave(this);
    // A board deleted while a pair vanished: the next level's first
    // vanish plays its sound again.
    if (kind_.Blocks().empty())
        numbers_.batchSound = 0;
}

void _NumberBlock::RemoveFromList(_NumberBlock* block)
{
    kind_.Remove(block);
}

// ---------------------------------------------------------------- match pass

void _NumberBlock::CheckNumberBlocks()
{
    // Finished blocks go first, so their cells already hold empty cells when the neighbours are
    // compared.
    ReplaceFinished();
    int matched = 0;
    // By index: marking changes no list.
    const auto& blocks = kind_.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (CheckNeighbours(blocks[i]) == 1)
            matched = 1;
    if (matched == 1)
        StartDeletion();
}

int _NumberBlock::CheckNeighbours(_NumberBlock* a)
{
    // Moving or already vanishing blocks are not idle and take no part in a match.
    if (!a || a->GetIdle() != 1)
        return 0;
    const unsigned x = a->cell_.GetX();
    const unsigned y = a->cell_.GetY();
    int result = 0;
    // Off the board (also below 0, which wraps) there is no block.
    if (MatchPair(a, GetBoardBlock(x - 1, y)) == 1)
        result = 1;
    if (MatchPair(a, GetBoardBlock(x + 1, y)) == 1)
        result = 1;
    if (MatchPair(a, GetBoardBlock(x, y - 1)) == 1)
        result = 1;
    if (MatchPair(a, GetBoardBlock(x, y + 1)) == 1)
        result = 1;
    return result;
}

int _NumberBlock::MatchPair(_Block* a, _Block* b)
{
    if (!a || !b || a == b || b->GetIdle() != 1 || b->GetType() != kNumber)
        return 0;
    auto* na = dynamic_cast<_NumberBlock*>(a);
    auto* nb = dynamic_cast<_NumberBlock*>(b);
    if (!na || !nb || na->number_ != nb->number_)
        return 0;
    // Both blocks stay idle here, so a marked block can still match another neighbour: in a row of
    // 5 5 5 the middle one matches both sides and all three vanish. Meeting the same pair again
    // from the other side just sets the flags once more.
    a->SetMarked(1);
    b->SetMarked(1);
    return 1;
}

void _NumberBlock::StartDeletion()
{
    for (_NumberBlock* block : kind_.Blocks()) {
        // Clearing the idle flag below makes this test skip the block in later passes, so a
        // running countdown is not started again, and it also keeps the block out of new matches.
        if (block->GetMarked() != 1 || block->GetIdle() != 1)
            continue;
        block->SetMoveDistance(kVanishFrames);
        block->SetIdle(0);
        block->InsertTimer(block, kMoveTimerMs, 1, TimerInfo::kLockStep, 1);
    }
}

// ---------------------------------------------------------------- vanish

void _NumberBlock::VanishStep()
{
    if (numbers_.batchSound == 0 && GetSoundStatus() == 1) {
        DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + "block_delete.wav", 0);
        numbers_.batchSound = 1;
    }
    if (GetDC()) {
        // The remaining distance is the frame number. It starts at 25, so the steps draw frames 25
        // down to 1, and the step that finds 0 hides the block.
        const int n = static_cast<int>(GetMoveDistance());
        if (n >= 1 && n <= 32) {
            SetAutoRecalculate(0);
            Picture::BeginUpdate(1);
            // The frame list is shared by all number blocks and is attached just while this block
            // takes its frame.
            SetImageList(kind_.Frames());
            SetFile(kind_.FrameFile(n));
            Picture::EndUpdate();
            SetImageList(nullptr);
        } else {
            Picture::BeginUpdate(0);
            Show(0);
            Picture::EndUpdate();
        }
    }
    // The block is only flagged here, since replacing it would delete it inside its own method.
    // The number check requested below brings on the pass whose ReplaceFinished does the swap.
    if (GetMoveDistance() == 0.0) {
        numbers_.batchSound = 0;
        MarkTimersRemoved(this);
        SetFinished(1);
        SetCheck(kCheckGravitation, 1);
        SetCheck(kCheckNumber, 1);
        return;
    }
    ReduceMoveDistance(1.0);
    RaiseEvent(kEventTimer);
}

void _NumberBlock::OnTimer()
{
    // The same timer callback and distance counter serve moving and vanishing; the mark decides
    // which one this step belongs to.
    if (GetMarked() == 1)
        VanishStep();
    else
        MotionStep(MotionKind::kWholeSteps);
}

// ---------------------------------------------------------------- replacement

void _NumberBlock::ReplaceFinished()
{
    // Gathered first, because RemoveFromList changes the live list and must not do so while the
    // loop walks it.
    std::vector<_NumberBlock*> finished;
    for (_NumberBlock* block : kind_.Blocks())
        if (block->GetFinished() == 1)
            finished.push_back(block);

    int replaced = 0;
    for (_NumberBlock* block : finished) {
        // Replace can move the selection to the vacated cell, and it deletes the block, so
        // selection and focus are read before it. The old selection is put back when it changed,
        // the block had no focus and no frame has it now.
        const unsigned keptX = GetSelectedX();
        const unsigned keptY = GetSelectedY();
        ++replaced;
        RemoveFromList(block);
        const bool hadFocus = GetFocusFrame() == block;
        _FlyBlock::Replace(block, "\\\\_NumberBlock::_fly_block");
        SetCheck(kCheckStatistic, 1);
        SetCheck(kCheckGravitation, 1);
        SetCheck(kCheckNumber, 1);
        if ((GetSelectedX() != keptX || GetSelectedY() != keptY) && !hadFocus && !GetFocusFrame())
            SetSelectedCell(keptX, keptY);
    }
    // The score is added once for the whole batch: a vanished pair passes 2.
    if (replaced > 0)
        _BlockStatistic::AddScore(static_cast<unsigned>(replaced));
}

// ---------------------------------------------------------------- counts

void _NumberBlock::CountNumbers()
{
    for (unsigned& count : numbers_.counts)
        count = 0;
    // The counts are a snapshot that later changes to the list do not update. Numbers outside 0 to
    // 9 are left out, which keeps the index inside the array.
    for (const _NumberBlock* block : kind_.Blocks())
        if (block->number_ >= 0 && block->number_ <= 9)
            ++numbers_.counts[block->number_];
}

unsigned _NumberBlock::GetNumberCount(int number)
{
    if (number < 0 || number > 9)
        return 0;
    return numbers_.counts[number];
}

int _NumberBlock::IsAllCleared()
{
    // Both the list and the counts must be empty. After the last block has gone, the counts still
    // hold their old values until CountNumbers runs again or the state is reset.
    if (!kind_.Blocks().empty())
        return 0;
    for (unsigned count : numbers_.counts)
        if (count != 0)
            return 0;
    return 1;
}

// ---------------------------------------------------------------- mouse

void _NumberBlock::OnMouseDown()
{
    // The press position is kept for OnMouseUp, which measures the travel from it. The block
    // selected here is the one in the selected cell, which need not be this one.
    pressX_ = Mouse::GetCursorX();
    pressY_ = Mouse::GetCursorY();
    _Block* selected = GetBoardBlock(GetSelectedX(), GetSelectedY());
    if (selected && selected->GetType() == kNumber && selected->GetIdle() == 1)
        selected->Select(1);
    SetMouseDown(1);
    RaiseEvent(kEventMouseDown);
}

void _NumberBlock::OnMouseUp()
{
    SetMouseDown(0);
    if (PushesAllowed() == 1) {
        const int dx = Mouse::GetCursorX() - pressX_;
        const int dy = Mouse::GetCursorY() - pressY_;
        // The longer axis wins: 3 right and 12 up gives up. Equal distances count as horizontal,
        // so 5 left and 5 down gives left, and no travel at all keeps right.
        const bool vertical = std::abs(dy) > std::abs(dx);
        int dir = kRight;
        if (vertical)
            dir = dy < 0 ? kUp : kDown;
        else if (dx < 0)
            dir = kLeft;
        StartPush(dir);
    }
    RaiseEvent(kEventMouseUp);
}

// ---------------------------------------------------------------- hover, leave

void _NumberBlock::OnMouseFocus()
{
    HoverSelect(1);
}

void _NumberBlock::OnMouseLeave()
{
    int deselect = 0;
    // The block is deselected when another frame holds the focus, unless that frame is a block in
    // this same cell. With no focus, or the focus on this block, it stays selected.
    if (Frame* focus = GetFocusFrame(); focus && focus != this) {
        const auto* other = dynamic_cast<const _Block*>(focus);
        deselect = other && other->GetCell() == cell_ ? 0 : 1;
    }
    LeaveBlock(deselect);
}

// ---------------------------------------------------------------- property text

int _NumberBlock::SaveProperties()
{
    return SaveBlockElement();
}

void _NumberBlock::SaveKindAttributes()
{
    XMLAddAttribute("Number", IntToStr(number_));
}
