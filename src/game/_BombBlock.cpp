// Bombs: the fuse bar and its colours, ignition, the fire frames, the hits
// on the cells around an explosion, and the replacement of exploded bombs
// by empty cells.
#include "game/_BombBlock.hpp"

#include "game/_FlyBlock.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Settings.hpp"
#include "toolkit/TimerInfo.hpp"

#include <algorithm>
#include <new>

BlockKindList<_BombBlock>& _BombBlock::kind_ = *new BlockKindList<_BombBlock>("_BombBlock", "fire1__", 16);

namespace {

bool TrueColour()
{
    return DirectDraw::GetDesktopBitsPerPixel() == 32;
}

} // namespace

_BombBlock::_BombBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                       const CellIndex& cell)
    : _Block(std::move(info), parent, left, top, zorder, std::move(file))
{
    kind_.PrepareFrames();
    const CellIndex place(CellIndex::Pair{cell.GetX(), cell.GetY()});
    cell_ = place;
    SetType(kBomb);
    SetMovable(1);
    SetGravityAffected(1);
    SetEnterable(0);
    SetEmpty(0);
    SetIdle(1);

    try {
        bar_ = std::make_unique<ProgressBar>(ObjectInfo("\\\\_BombBlock::progressbar", "\\\\ProgressBar*",
                                                        "\\\\_BombBlock::_BombBlock()", "ProgressBar"),
                                             parent, left + kBarX, top + kBarY, zorder + 1, kBarWidth, kBarHeight);
    } catch (const std::bad_alloc&) {
        ThrowError("\\_BombBlock::progressbar", "\\ProgressBar*", "_BombBlock::_BombBlock() - constructor ",
                   "Ptr is null!!!");
    }
    // No update batch: the bar keeps its re-create flag, so that every
    // later change redraws it.
    bar_->SetFillColour(TrueColour() ? 0xff00 : 0xff0);
    bar_->SetBorderColour(0);
    bar_->SetMax(100);
    bar_->SetValue(100);
    bar_->SetOrientation(1);
    bar_->SetDirection(1);
    // The pointer over the bar points at the bomb.
    bar_->SetTakesPointer(0);

    PutBlock(place, this);
    kind_.Append(this);
}

_BombBlock::~_BombBlock()
{
    if (bar_) {
        RemoveTimer(bar_.get());
        bar_.reset();
    }
    kind_.Leave(this);
}

void _BombBlock::RemoveFromList(_BombBlock* bomb)
{
    kind_.Remove(bomb);
}

// ---------------------------------------------------------------- fuse

void _BombBlock::SetTimer(unsigned tenths, int start)
{
    if (!bar_)
        return;
    bar_->SetMax(10 * tenths);
    bar_->SetValue(10 * tenths);
    if (start != 1)
        return;
    bar_->SetFixedStepTimers(0);
    bar_->InsertTimer(bar_.get(), kTickMs, 1, TimerInfo::kLockStep, 1);
    bar_->SetEvent(kEventTimer, EventInfo(&_BombBlock::OnBombTimer, this));
}

void _BombBlock::OnBombTimer(void* bomb)
{
    if (auto* self = static_cast<_BombBlock*>(bomb); self && self->bar_)
        self->FuseTick();
}

void _BombBlock::FuseTick()
{
    ProgressBar& bar = *bar_;
    if (bar.GetValue() == 0 && bar.IsShown() == 1)
        Ignite();
    if (bar.GetValue() > 0)
        bar.SetValue(bar.GetValue() - 10);

    const double percent = bar.Percent();
    if (percent <= 33)
        bar.SetFillColour(TrueColour() ? 0xff0000 : 0xf000);
    else if (percent <= 66)
        bar.SetFillColour(0xff);

    const bool exploding = bar.IsShown() != 1;
    if (exploding && bar.GetValue() > 0)
        ShowFireFrame(bar.GetValue() / 10);
    if (exploding && bar.GetValue() < 100)
        ProcessMarked();
    if (bar.GetValue() <= 5 && GetSoundStatus() == 1)
        DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + "bomb_detonation.wav", 1);
    if (exploding && bar.GetValue() == 0) {
        MarkTimersRemoved(&bar);
        SetFinished(1);
    }
}

void _BombBlock::Ignite()
{
    bar_->Show(0);
    // Takes only a value inside the bar's range: a short fuse has no fire.
    bar_->SetValue(kExplosion);
    // A bomb that was moving ends its move in its new cell at once, so that
    // the cell it swapped with is free again; an exploding bomb then takes
    // no further move.
    if (GetIdle() != 1) {
        MarkTimersRemoved(this);
        SetAcceleration(0);
        SetSnapOnFinish(1);
        FinishMove();
        SetCheck(kCheckGravitation, 1);
        SetCheck(kCheckNumber, 1);
    }
    SetMarked(1);
    SetIdle(0);
}

void _BombBlock::ShowFireFrame(unsigned n)
{
    Picture::BeginUpdate(1);
    SetAutoRecalculate(1);
    // The fire frames stay drawn: the sprite's surface keeps alpha 0.
    SetLeft(cell_.GetPixelX() - 7);
    SetTop(cell_.GetPixelY() - 7);
    SetZOrder(1000);
    SetEnabled(0);
    SetFile(kind_.FrameFile(static_cast<int>(n)));
    SetImageList(kind_.Frames());
    Picture::EndUpdate();
    SetImageList(nullptr);
}

// ---------------------------------------------------------------- hits

void _BombBlock::ProcessMarked()
{
    // By index: hits change no list.
    const auto& bombs = kind_.Blocks();
    for (std::size_t i = 0; i < bombs.size(); ++i)
        if (bombs[i] && bombs[i]->GetMarked() == 1)
            HitNeighbours(bombs[i]);
}

void _BombBlock::HitNeighbours(_BombBlock* bomb)
{
    if (!bomb)
        return;
    const int x = static_cast<int>(bomb->cell_.GetX());
    const int y = static_cast<int>(bomb->cell_.GetY());
    static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& d : kAround) {
        const int nx = x + d[0];
        const int ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= static_cast<int>(GetColumnCount()) || ny >= static_cast<int>(GetRowCount()))
            continue;
        HitNeighbour(GetBlockAt(CellIndex(CellIndex::Pair{static_cast<unsigned>(nx), static_cast<unsigned>(ny)})));
    }
}

void _BombBlock::HitNeighbour(_Block* block)
{
    if (!block)
        return;
    if (block->GetType() == kIron) {
        block->SetMarked(1);
    } else if (block->GetType() == kBomb) {
        if (auto* bomb = dynamic_cast<_BombBlock*>(block); bomb && bomb->bar_)
            bomb->bar_->SetValue(0);
    }
}

// ---------------------------------------------------------------- replacement

void _BombBlock::ReplaceFinished()
{
    for (;;) {
        const auto& bombs = kind_.Blocks();
        const auto found =
            std::find_if(bombs.begin(), bombs.end(), [](const _BombBlock* bomb) { return bomb->GetFinished() == 1; });
        if (found == bombs.end())
            return;
        _BombBlock* exploded = *found;
        // Out of the list first: a bomb that cannot be replaced stays on the
        // board, finished, and is not found again.
        RemoveFromList(exploded);
        _FlyBlock::Replace(exploded, "\\\\_BombBlock::_fly_block");
        SetCheck(kCheckGravitation, 1);
    }
}

// ---------------------------------------------------------------- update lock

void _BombBlock::Update()
{
    if (lock_.Recreate() == 1)
        ReCreateObject();
}

void _BombBlock::ReCreateObject()
{
    if (bar_)
        bar_->Update();
}

// ---------------------------------------------------------------- show, motion

void _BombBlock::ShowBlock(int show)
{
    Show(show);
    // Once the bomb explodes its bar stays hidden: its counter runs the
    // explosion.
    if (bar_ && (show == 0 || GetMarked() != 1))
        bar_->Show(show);
}

void _BombBlock::OnTimer()
{
    if (GetMarked() == 1) {
        RaiseEvent(kEventTimer);
        return;
    }
    MotionStep(MotionKind::kWhileDistanceLeft);
}

void _BombBlock::OnPlaced()
{
    if (!bar_)
        return;
    bar_->SetLeft(GetLeft() + kBarX);
    bar_->SetTop(GetTop() + kBarY);
    if (bar_->GetZOrder() != GetZOrder() + 1) {
        bar_->SetZOrder(GetZOrder() + 1);
        ReinsertFrame(bar_.get(), bar_->GetParent());
    }
}

// ---------------------------------------------------------------- hover, leave

void _BombBlock::OnMouseFocus()
{
    HoverSelect(0);
}

void _BombBlock::OnMouseLeave()
{
    LeaveBlock(0);
}

// ---------------------------------------------------------------- property text

int _BombBlock::SaveProperties()
{
    return SaveBlockElement();
}
