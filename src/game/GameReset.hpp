// The game's process-wide state: one record for each group, kept with the
// class that uses it, and the call that puts them all back to how a process
// starts:
//   _EditorFrame              the play screen: its widgets, flags, game state,
//                             saved focus and saved rank
//   _Block (BlockBoard.cpp)   the board, its grid, the game state every
//                             block shares and the level reader's progress
//   _BlockStatistic           the statistics panel, the score and the
//                             high-score records
//   _NumberBlock              the remaining count of each number, the batch
//                             sound
//   _TeleBlock                the batch sound of the teleports
// The kinds' lists of live blocks and their animation frames exist only
// while blocks do: they are empty once the grid is cleared.
#pragma once

// Every record above back to its new-start value; the blocks left in the
// grid and the statistics panel are deleted. The screens are reset first.
void ResetGame();
