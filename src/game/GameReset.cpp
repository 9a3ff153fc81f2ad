// The game's reset.
#include "game/GameReset.hpp"

#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_NumberBlock.hpp"
#include "game/_TeleBlock.hpp"

// The play screen goes back first and the grid is emptied next, so ResetGameState comes last and
// finds no blocks.
void ResetGame()
{
    _EditorFrame::ResetState();
    _Block::ClearGrid();
    _BlockStatistic::ResetState();
    _NumberBlock::ResetNumbersState();
    _TeleBlock::ResetTelesState();
    _Block::ResetGameState();
}
