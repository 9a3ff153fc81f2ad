// Teleport blocks: the pairing of sources with destinations, the per-step
// teleport test, the electric animation and the exchange at its end.
#include "game/_TeleBlock.hpp"

#include "shell/DirectMedia.hpp"
#include "shell/Keyboard.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/TimerInfo.hpp"

BlockKindList<_TeleBlock>& _TeleBlock::kind_ = *new BlockKindList<_TeleBlock>("_TeleBlock", "electro1__", 32);
_TeleBlock::TelesState _TeleBlock::teles_;

namespace {

std::string SpriteOf(const _Block* block, const char* suffix)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + "skin1_sprite_block_" + IntToStr(block->GetNumber()) +
           suffix;
}

// Left, top and z-order of the cell.
void PlaceOn(_Block* block, const CellIndex& cell)
{
    block->SetLeft(cell.GetPixelX());
    block->SetTop(cell.GetPixelY());
    block->SetZOrder(cell.GetZOrder());
    block->SetCell(cell.GetX(), cell.GetY());
}

void SetDrawn(_Block* block)
{
    if (DirectDrawSurface* surface = block->GetDC())
        surface->SetAlpha(0);
}

// Back in play on the cell after an animation: a number block with its own
// pictures, enabled and drawn.
void SettleNumber(_Block* number, const CellIndex& cell, bool select)
{
    number->BeginUpdate(1);
    PlaceOn(number, cell);
    number->SetEnabled(1);
    number->SetInactiveFile(SpriteOf(number, ".bmp"));
    number->SetActiveFile(SpriteOf(number, "_active.bmp"));
    number->Select(select ? 1 : 0);
    SetDrawn(number);
    number->EndUpdate();
    number->SetIdle(1);
}

// The same for an empty cell, which may be entered again.
void SettleEmpty(_Block* empty, const CellIndex& cell, bool select)
{
    empty->BeginUpdate(1);
    PlaceOn(empty, cell);
    empty->SetIdle(1);
    empty->SetEnterable(1);
    empty->Select(select ? 1 : 0);
    empty->SetEnabled(1);
    SetDrawn(empty);
    empty->EndUpdate();
    empty->SetIdle(1);
}

bool IsSelected(const CellIndex& cell)
{
    return _Block::GetSelectedX() == cell.GetX() && _Block::GetSelectedY() == cell.GetY();
}

// Disabled and deselected at picture level, when it is not yet.
void TakeOutOfPlay(_Block* block)
{
    if (block->GetEnabled() != 1 && block->GetSelected() != 1)
        return;
    block->Picture::BeginUpdate(0);
    block->SetEnabled(0);
    block->Picture::Select(0);
    block->Picture::EndUpdate();
}

} // namespace

_TeleBlock::_TeleBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                       const CellIndex& cell)
    : _Block(std::move(info), parent, left, top, zorder, std::move(file))
{
    kind_.PrepareFrames();
    const CellIndex place(CellIndex::Pair{cell.GetX(), cell.GetY()});
    cell_ = place;
    SetType(kTele);
    SetMovable(1);
    SetGravityAffected(1);
    SetEnterable(0);
    SetEmpty(0);
    SetIdle(1);
    ReCreateObject();
    PutBlock(place, this);
    kind_.Append(this);
}

_TeleBlock::~_TeleBlock()
{
    for (_TeleBlock* source : kind_.Blocks())
        if (source->destination_ == this)
            source->destination_ = nullptr;
    kind_.Leave(this);
    // A board deleted during a teleport: the next level's first teleport
    // plays its sound again.
    if (kind_.Blocks().empty())
        teles_.soundMark = 0;
}

void _TeleBlock::RemoveFromList(_TeleBlock* block)
{
    kind_.Remove(block);
}

_Block* _TeleBlock::UpperBlock() const
{
    if (cell_.GetY() == 0)
        return nullptr;
    return GetBoardBlock(cell_.GetX(), cell_.GetY() - 1);
}

// ---------------------------------------------------------------- pairing

void _TeleBlock::LinkDestinations()
{
    const auto& blocks = kind_.Blocks();
    for (_TeleBlock* source : blocks) {
        if (source->teleType_ != kSource)
            continue;
        source->destination_ = nullptr;
        for (_TeleBlock* destination : blocks)
            if (destination->teleType_ == kDestination &&
                static_cast<long long>(destination->teleNumber_) - source->teleNumber_ == 1)
                source->destination_ = destination;
    }
}

// ---------------------------------------------------------------- teleport test

void _TeleBlock::CheckTeleports()
{
    // By index: a test changes no list.
    const auto& blocks = kind_.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        CheckTeleport(blocks[i]);
}

void _TeleBlock::CheckTeleport(_TeleBlock* teleport)
{
    if (!teleport || teleport->teleType_ != kSource)
        return;
    _Block* above = teleport->UpperBlock();
    _TeleBlock* destination = teleport->destination_;
    _Block* target = destination ? destination->UpperBlock() : nullptr;
    if (!target || target->GetEnterable() != 1 || !above || above->GetType() != kNumber || above->GetIdle() != 1)
        return;
    // Both teleport blocks must rest, and they stay out of moves until
    // their animation ends: a move would share their counter and timer.
    if (teleport->GetIdle() != 1 || destination->GetIdle() != 1)
        return;

    teleport->SetMoveDistance(kFrames);
    above->SetIdle(0);
    // The cell above the destination is taken at once, so that nothing
    // moves into it and no other source claims it meanwhile.
    target->SetIdle(0);
    target->SetEnterable(0);
    destination->SetMoveDistance(kFrames);
    destination->SetMarked(1);
    destination->SetIdle(0);
    destination->InsertTimer(destination, kTimerMs, 1, TimerInfo::kAnimation, 1);
    teleport->SetMarked(1);
    teleport->SetIdle(0);
    teleport->InsertTimer(teleport, kTimerMs, 1, TimerInfo::kAnimation, 1);
}

// ---------------------------------------------------------------- animation

void _TeleBlock::OnTimer()
{
    if (GetMarked() == 1)
        AnimationStep();
    else
        MotionStep(MotionKind::kWhileDistanceLeft);
}

void _TeleBlock::AnimationStep()
{
    const double counter = GetMoveDistance();
    if (counter > 0.0) {
        const std::string frame = kind_.FrameFile(static_cast<int>(counter));
        if (_Block* above = UpperBlock(); above && above->GetType() == kNumber) {
            TakeOutOfPlay(above);
            above->Picture::BeginUpdate(1);
            above->SetFile(frame);
            above->Picture::EndUpdate();
        }
        if (_Block* target = destination_ ? destination_->UpperBlock() : nullptr) {
            TakeOutOfPlay(target);
            target->Picture::BeginUpdate(1);
            target->SetIdle(0);
            target->SetEnterable(0);
            target->SetFile(frame);
            target->SetImageList(kind_.Frames());
            target->Picture::EndUpdate();
            target->SetImageList(nullptr);
        }
        if (teles_.soundMark == 0 && GetSoundStatus() == 1) {
            teles_.soundMark = 1;
            DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + "teleport.wav", 1, 1);
        }
    }
    if (GetMoveDistance() == 0.0) {
        teles_.soundMark = 0;
        MarkTimersRemoved(this);
        if (teleType_ == kSource)
            MoveBlockToDestination(this);
        SetMarked(0);
        SetIdle(1);
        SetCheck(kCheckGravitation, 1);
        SetCheck(kCheckNumber, 1);
        return;
    }
    ReduceMoveDistance(1.0);
    RaiseEvent(kEventTimer);
}

void _TeleBlock::MoveBlockToDestination(_TeleBlock* source)
{
    if (!source)
        return;
    _Block* number = source->UpperBlock();
    _TeleBlock* destination = source->destination_;
    _Block* empty = destination ? destination->UpperBlock() : nullptr;
    if (!number || number->GetType() != kNumber || number->GetIdle() != 0 || !empty) {
        // Abandoned: what the animation took comes back into play, so that
        // no cell stays busy.
        if (number && number->GetType() == kNumber)
            SettleNumber(number, number->GetCell(), IsSelected(number->GetCell()));
        if (empty && empty->GetType() == kFly && empty->GetIdle() != 1)
            SettleEmpty(empty, empty->GetCell(), IsSelected(empty->GetCell()));
        return;
    }
    const CellIndex from = number->GetCell();
    const CellIndex to = empty->GetCell();
    SwapCells(from, to);

    // The selection goes along while the select key is held.
    const bool follows = IsSelected(from) && Keyboard::IsKeyDown(GetFireKey());
    if (follows)
        SetSelectedCell(to.GetX(), to.GetY());
    SettleNumber(number, to, follows);
    SettleEmpty(empty, from, !follows && IsSelected(from));
}

// ---------------------------------------------------------------- hover, leave

void _TeleBlock::OnMouseFocus()
{
    HoverSelect(0);
}

void _TeleBlock::OnMouseLeave()
{
    LeaveBlock(0);
}

// ---------------------------------------------------------------- property text

int _TeleBlock::SaveProperties()
{
    return SaveBlockElement();
}

void _TeleBlock::SaveKindAttributes()
{
    XMLAddAttribute("Tele_Type", teleType_ == kSource ? "source" : "destination");
    XMLAddAttribute("Tele_Number", IntToStr(teleNumber_));
}
