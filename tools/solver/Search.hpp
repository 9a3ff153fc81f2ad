// The search for a level's shortest solution over settled boards, and the
// check of a stored solution, both on the game's own board (Engine).
//
// An edge is one push the game accepts, followed by the passes until the
// board rests again; on a level with bombs also a wait: the passes until a
// bomb goes off and the board rests. Breadth first, so the first solved
// board found is reached with the fewest pushes (waits are free).
//
// Bombs burn in real time, and a player needs time to move the selection:
// while a fuse burns the search lets `thinkPasses` (a slow player's time,
// about 2 s) go by before every push, and keeps a push only when no fuse
// runs out during it and every fuse still has `marginPasses` left when the
// board rests, so that the bombs go off in the waits, however fast the
// player.
#pragma once

#include "levels/LevelSource.hpp"
#include "levels/Solution.hpp"
#include "solver/Engine.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace solver {

struct SearchOptions {
    Speed speed;
    // Keep only edges that end on the same board at all four speeds.
    bool allSpeeds = false;
    int thinkPasses = 150;
    int marginPasses = 150;
    std::size_t maxStates = 2000000;
    // Every few seconds a line on standard error: boards, steps, depth.
    bool progress = false;
};

struct SearchResult {
    bool solved = false;
    levels::Solution solution;
    // Settled boards found and edges tried.
    std::size_t states = 0;
    std::size_t edges = 0;
    double seconds = 0.0;
    // Why the search found none, or what is wrong with the start.
    std::string message;
};

SearchResult Solve(Engine& engine, const levels::Level& level, const SearchOptions& options);

struct CheckResult {
    bool solved = false;
    // The passes of the whole play, think time included.
    int passes = 0;
    std::string message;
    // The board after every step but the last (map symbols, row by row).
    std::vector<std::string> boards;
};

// The solution played from the start at that speed, thinkPasses before
// every push on a level with bombs.
CheckResult Check(Engine& engine, const levels::Level& level, const levels::Solution& solution, const Speed& speed,
                  int thinkPasses);

// One step played from the board now with the bombs' rules of the search;
// the passes it took (think time included) are added.
Outcome PlayStep(Engine& engine, const levels::Step& step, int thinkPasses, int marginPasses, int& passes);

// The think times a check of a bomb level plays with: none and the
// search's. A player between the two finds the bombs going off in the waits
// too: the faster one waits longer.
std::vector<int> CheckThinkTimes(int thinkPasses);

} // namespace solver
