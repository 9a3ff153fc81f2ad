// The game's own board, headless: the real blocks, made as the level reader
// makes them, driven pass by pass as the main loop drives them (the frame
// timers on a virtual clock at 13 ms a pass, then the game step), with
// nothing drawn. The solver searches with it and the tests use its picture
// of a settled board; one Engine exists at a time.
//
// Offers: building a level's board, pushes and waits run until the board
// rests again, the settled board as a compact value (BoardState) and
// putting such a value back cheaply (only the cells that differ are made
// again). Does not offer: the play screen, input, drawing or sound.
#pragma once

#include "levels/LevelSource.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class _Block;

namespace solver {

// The two settings of the game screen that change how blocks move:
// "MoveBlocks" (1 slow, 2 fast) and "GravityBlocks" (1 uniform, 2
// accelerating).
struct Speed {
    int moveBlocks = 2;
    int gravityBlocks = 2;
};
inline constexpr Speed kSpeeds[4] = {{2, 2}, {2, 1}, {1, 2}, {1, 1}};
std::string SpeedName(const Speed& speed);

// A bomb of a settled board: where it stands (-1 once it went off) and its
// fuse bar's value (ten per tenth of a second left).
struct BombState {
    int cell = -1;
    unsigned value = 0;
    bool operator==(const BombState&) const = default;
};

// A settled board: every cell as its map symbol (reading order), and the
// bombs in the order the level reader makes them.
struct BoardState {
    std::string cells;
    std::vector<BombState> bombs;
    bool operator==(const BoardState&) const = default;
    // The bytes that tell two states apart.
    std::string Key() const;
};

// How a push, a wait or a start ended.
enum class Outcome {
    kSettled,  // the board rests again
    kSolved,   // the last number block went: the level is complete
    kIllegal,  // the game refused the push
    kRestless, // the board did not rest within the pass limit
    kUnsafe,   // a fuse ran out while the player was busy, or soon after
};
const char* OutcomeName(Outcome outcome);

// True when every block rests: idle, at rest, not taken by a rule, no
// request pending, no fuse run out, no bomb exploding. A burning fuse is
// rest. Reads the game's board, wherever it plays (the engine or the real
// program).
bool BoardAtRest();
// The game's board now as map symbols, row by row (iron plates as the
// level has them).
std::string BoardCells(const levels::Level& level);

class Engine {
public:
    // Opens the headless display and the game data of dataDir (the
    // generated tree, build/game). Throws std::runtime_error when it cannot.
    explicit Engine(const std::string& dataDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Builds the level's board with the given speed. Then runs the first
    // pass of the game step (gravity, matches and the recount are
    // requested, as after a load): kSettled when nothing moved or matched.
    Outcome Start(const levels::Level& level, const Speed& speed);
    const levels::Level& GetLevel() const { return level_; }
    // The speed of the moves from now on.
    void SetSpeed(const Speed& speed);
    // Whether the level has bombs, and how many are left on the board.
    bool HasBombs() const { return bombCount_ > 0; }
    std::size_t BombsLeft() const;

    // The settled board now: read from the game once, then kept until the
    // next pass, start or restore.
    BoardState Capture() const;
    // The board as the state gives it: only the cells that differ from the
    // board now are made again (all when the board does not rest).
    void Restore(const BoardState& state);
    // With true, every Restore makes the whole board anew: slow, and plainly
    // right, for comparing with the quick one.
    void SetRebuildOnRestore(bool rebuild) { rebuildOnRestore_ = rebuild; }

    // The block at (x, y) pushed as a player pushes it, then passes until
    // the board rests.
    Outcome Push(unsigned x, unsigned y, int direction, int& passes);
    // Passes until a bomb goes off and the board rests again (kIllegal
    // without a burning fuse).
    Outcome Wait(int& passes);
    // Passes until the board rests or the level is complete.
    Outcome RunUntilRest(int& passes);
    // n passes; false when the level ended or a fuse ran out meanwhile.
    bool Idle(int n);
    // One pass: timers, then the game step.
    void Pass();

    // The passes a fuse of that bar value has left (8 a tick).
    static int PassesOfFuse(unsigned value);
    // The fewest passes any burning fuse has left; -1 without one.
    int FusePassesLeft() const;
    // Passes within which the board must rest.
    static constexpr int kPassLimit = 20000;

private:
    struct Impl;
    void ClearBoard();
    // Every block of the state made anew.
    void Build(const BoardState& state);
    // The block of a cell made from its symbol (bombs by their id).
    void MakeCell(unsigned x, unsigned y, char symbol);
    void MakeBomb(int id, const BombState& bomb);
    bool HasTeleports() const;

    std::unique_ptr<Impl> impl_;
    levels::Level level_;
    // The bombs in the reader's order: each one's fuse as the level gives
    // it, and the block made for it by the last Restore.
    std::vector<unsigned> bombFuses_;
    std::vector<const _Block*> bombs_;
    // The last Capture, until a pass, a start or a restore.
    mutable std::optional<BoardState> captured_;
    int bombCount_ = 0;
    bool rebuildOnRestore_ = false;
};

} // namespace solver
