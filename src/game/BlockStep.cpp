// The game step, run once per pass after the drawing: the level reader while
// a level loads, the time limit, and the work that waits for the end of the
// pass, requested through three named flags.
#include "game/_Block.hpp"

#include "game/_EditorFrame.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_BombBlock.hpp"
#include "game/_IronBlock.hpp"
#include "game/_NumberBlock.hpp"
#include "game/_TeleBlock.hpp"

void _Block::SetCheck(std::string name, int value)
{
    if (name == kCheckStatistic)
        checkStatistic_ = value;
    else if (name == kCheckGravitation)
        checkGravitation_ = value;
    else if (name == kCheckNumber)
        checkNumber_ = value;
}

int _Block::GetCheck(std::string name)
{
    if (name == kCheckStatistic)
        return checkStatistic_;
    if (name == kCheckGravitation)
        return checkGravitation_;
    if (name == kCheckNumber)
        return checkNumber_;
    return 0;
}

void _Block::Tick()
{
    if (boardActive_ != 1)
        return;
    if (loader_.loading == 1) {
        LoadLevel(nullptr, nullptr, 1);
        return;
    }
    if (gameRunning_ != 1)
        return;
    if (_EditorFrame::IsTimeOver() == 1) {
        gameRunning_ = 0;
        if (lives_ > 0) {
            _EditorFrame::ShowTimeOver();
            --lives_;
        } else {
            _EditorFrame::ShowGameOver();
        }
        return;
    }
    _EditorFrame::DestroyLevelContainer();

    if (checkGravitation_ == 1) {
        GravitationPass();
        checkGravitation_ = 0;
        SetRefreshHover(1);
    }
    if (checkNumber_ == 1) {
        _NumberBlock::CheckNumberBlocks();
        checkNumber_ = 0;
        SetRefreshHover(1);
    }
    _BombBlock::UpdateAll();
    _IronBlock::UpdateAll();
    _TeleBlock::CheckTeleports();
    if (checkStatistic_ == 1) {
        _NumberBlock::ReplaceFinished();
        SetRefreshHover(1);
        _BlockStatistic::CheckLevelComplete();
        checkStatistic_ = 0;
    }
}

void _Block::GravitationPass()
{
    const unsigned nc = columnCount_;
    const unsigned nr = rowCount_;
    switch (gravity_) {
    case kDown:
        for (unsigned y = nr; y-- > 0;)
            for (unsigned x = 0; x < nc; ++x)
                ApplyGravity(Entry(x, y));
        break;
    case kUp:
        for (unsigned y = 0; y < kGridSize; ++y)
            for (unsigned x = 0; x < kGridSize; ++x)
                ApplyGravity(Entry(x, y));
        break;
    case kLeft:
        for (unsigned x = 0; x < nc; ++x)
            for (unsigned y = 0; y < nr; ++y)
                ApplyGravity(Entry(x, y));
        break;
    case kRight:
        for (unsigned x = nc; x-- > 0;)
            for (unsigned y = 0; y < nr; ++y)
                ApplyGravity(Entry(x, y));
        break;
    default:
        break;
    }
}
