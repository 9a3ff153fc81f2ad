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

void _Block::SetCheck(std::string_view name, int value)
{
    // An unknown name changes nothing, and GetCheck answers 0 for it.
    if (name == kCheckStatistic)
        board_.checkStatistic = value;
    else if (name == kCheckGravitation)
        board_.checkGravitation = value;
    else if (name == kCheckNumber)
        board_.checkNumber = value;
}

int _Block::GetCheck(std::string_view name)
{
    if (name == kCheckStatistic)
        return board_.checkStatistic;
    if (name == kCheckGravitation)
        return board_.checkGravitation;
    if (name == kCheckNumber)
        return board_.checkNumber;
    return 0;
}

void _Block::Tick()
{
    if (board_.boardActive != 1)
        return;
    if (board_.loader.loading == 1) {
        // The null parent and bar are ignored on a resumed call; the loader goes on with those
        // stored by the first one.
        LoadLevel(nullptr, nullptr, 1);
        return;
    }
    if (board_.gameRunning != 1)
        return;
    if (_EditorFrame::IsTimeOver() == 1) {
        // Cleared first, so that the following ticks stop at the check above and the expired clock
        // costs one life only.
        board_.gameRunning = 0;
        if (board_.lives > 0) {
            _EditorFrame::ShowTimeOver();
            --board_.lives;
        } else {
            _EditorFrame::ShowGameOver();
        }
        return;
    }
    _EditorFrame::DestroyLevelContainer();

    // Gravity goes before the number check: blocks that start to fall already hold their new grid
    // cell and are not idle when the numbers are looked at. The statistic check comes last, so a
    // request raised by the calls before it is served in the same pass.
    if (board_.checkGravitation == 1) {
        GravitationPass();
        board_.checkGravitation = 0;
        SetRefreshHover(1);
    }
    if (board_.checkNumber == 1) {
        _NumberBlock::CheckNumberBlocks();
        board_.checkNumber = 0;
        SetRefreshHover(1);
    }
    _BombBlock::UpdateAll();
    _IronBlock::UpdateAll();
    _TeleBlock::CheckTeleports();
    if (board_.checkStatistic == 1) {
        _NumberBlock::ReplaceFinished();
        SetRefreshHover(1);
        _BlockStatistic::CheckLevelComplete();
        board_.checkStatistic = 0;
    }
}

// Each case starts at the side the blocks fall toward. With gravity down and blocks in rows 2 and
// 3 above an empty row 4, row 3 moves first and leaves a cell that passes kDown, so row 2 follows
// in the same pass. In the opposite order row 2 would meet a block still at rest.
void _Block::GravitationPass()
{
    const unsigned nc = board_.columnCount;
    const unsigned nr = board_.rowCount;
    switch (board_.gravity) {
    case kDown:
        for (unsigned y = nr; y-- > 0;)
            for (unsigned x = 0; x < nc; ++x)
                ApplyGravity(Entry(x, y));
        break;
    case kUp:
        // Runs over the whole grid, not just the board; ApplyGravity skips null entries.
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
