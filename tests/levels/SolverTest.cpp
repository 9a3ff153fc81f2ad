// The solver on small boards of the game's own blocks: the fewest pushes
// where the quickest-looking move is a dead end, boards without a solution,
// unstable starts, every gravity, teleports, bombs with their waits, the
// quick restore against building every board anew, and the check of a
// stored solution.
#include "solver/Engine.hpp"
#include "solver/Search.hpp"

#include "game/_Block.hpp"
#include "game/_BombBlock.hpp"
#include "shell/DirectDrawSurface.hpp"
#include "shell/Resource.hpp"
#include "toolkit/ProgressBar.hpp"

#include <gtest/gtest.h>

namespace {

// Fills the level directly without going through ParseLevel, so nothing checks the rows or spreads
// one fuse over several bombs: the caller gives rows of equal length and one fuse for each bomb.
levels::Level Board(const std::string& gravity, std::vector<std::string> rows, std::vector<unsigned> fuses = {})
{
    levels::Level level;
    level.number = 1;
    level.gravity = gravity;
    level.minutes = 5;
    level.rows = std::move(rows);
    level.fuses = std::move(fuses);
    return level;
}

// Reads steps in the format of a stored solution, so the tests can write them as text.
levels::Solution Steps(const std::string& text)
{
    levels::Solution solution;
    std::string error;
    EXPECT_TRUE(levels::ParseSolution(text, solution, error)) << error;
    return solution;
}

class SolverTest : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so every test gets an engine of its own; the
    // cases within one test share it.
    solver::Engine engine{QT_GAME_DATA_DIR};
};

TEST_F(SolverTest, TheFewestPushesOrNoneAtAll)
{
    struct Case {
        const char* name;
        levels::Level level;
        int pushes;  // -1: no solution
        const char* first;
    };
    // In the ledge case the 1 at column 1 moves to column 2, falls a row and lands beside the
    // other. Without gravity the 1s are two columns and two rows apart, four steps in all, and
    // they meet when they are neighbours, so three pushes do. In the teleport case the 1 moves
    // onto the A in column 1 and comes out at the a in column 6, next to the 1 in column 5.
    const Case cases[] = {
        {"a pair one cell apart", Board("down", {"1.1", "III"}), 1, "0 0 right"},
        {"a fall off a ledge", Board("down", {".1..", ".I.1", "IIII"}), 1, "1 0 right"},
        // Pushing the floor 3s together strands the one on the ledge.
        {"three at once", Board("down", {"..3...", "..K...", ".3..3.", "IIIIII"}), 2, nullptr},
        {"three in a row never meet at once", Board("down", {"1.1.1", "IIIII"}), -1, nullptr},
        {"a lone number", Board("down", {"1.2.1", "IIIII"}), -1, nullptr},
        {"up and down under no gravity", Board("stop", {"1..", "...", "..1"}), 3, nullptr},
        {"pushed along the ceiling of gravity up", Board("up", {"IIII", "1.1.", "...."}), 1, nullptr},
        {"left gravity: up or down only", Board("left", {"I1.", "I..", "I1."}), 1, nullptr},
        {"a teleport sends it on", Board("down", {".......", "1....1.", "IAIIIIa", "IIIIIII"}), 1, "0 1 right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const solver::SearchResult result = solver::Solve(engine, c.level, solver::SearchOptions{});
        // The message is checked too, so a search that gave up for another reason does not pass as
        // proof that the board has no solution.
        if (c.pushes < 0) {
            EXPECT_FALSE(result.solved);
            EXPECT_NE(result.message.find("no solution"), std::string::npos) << result.message;
            continue;
        }
        ASSERT_TRUE(result.solved) << result.message;
        EXPECT_EQ(result.solution.Pushes(), static_cast<unsigned>(c.pushes));
        // No first step is given where the case fixes only the number of pushes; any solution of
        // that length will do.
        if (c.first) {
            EXPECT_EQ(levels::StepText(result.solution.steps[0]), c.first);
        }
        // The search runs with its default options, and what it finds must then hold at each speed
        // of the settings.
        for (const solver::Speed& speed : solver::kSpeeds)
            EXPECT_TRUE(solver::Check(engine, c.level, result.solution, speed, 0).solved) << solver::SpeedName(speed);
    }
}

TEST_F(SolverTest, AnUnstableStartIsRefused)
{
    // In the first board the left 1 hangs over an empty cell and would fall; in the second the two
    // 1s already touch. Either would change before the first push.
    for (const auto& rows : {std::vector<std::string>{"1..", "..1", "III"}, std::vector<std::string>{"11.", "III"}}) {
        const levels::Level level = Board("down", rows);
        EXPECT_EQ(engine.Start(level, solver::Speed{}), solver::Outcome::kRestless);
        // The search must pass on the refusal as its own message and not report a board without a
        // solution.
        const solver::SearchResult result = solver::Solve(engine, level, solver::SearchOptions{});
        EXPECT_FALSE(result.solved);
        EXPECT_NE(result.message.find("not stable"), std::string::npos) << result.message;
    }
}

TEST_F(SolverTest, ABombIsWaitedForAndItsFireOpensTheWay)
{
    // The iron between the 1s burns when the bomb on it goes off.
    const levels::Level level = Board("down", {"..*...", ".1I.1.", "IIIIII"}, {30});
    const solver::SearchResult result = solver::Solve(engine, level, solver::SearchOptions{});
    ASSERT_TRUE(result.solved) << result.message;
    // Once the iron in column 2 is gone, the 1s in columns 1 and 4 have two empty cells between
    // them, and each push closes one.
    EXPECT_EQ(result.solution.Pushes(), 2u);
    ASSERT_EQ(result.solution.steps[0].kind, levels::Step::kWait) << "the fuse is too short to push first";
    EXPECT_GT(result.solution.steps[0].passes, 240u);
    // The solution has to hold at every speed and for each of the think times, as a player may
    // pause for longer or shorter between steps while the fuse burns on.
    for (const solver::Speed& speed : solver::kSpeeds)
        for (const int think : solver::CheckThinkTimes(solver::SearchOptions{}.thinkPasses))
            EXPECT_TRUE(solver::Check(engine, level, result.solution, speed, think).solved);

    // Pushing while the fuse is about to run out is no step of a solution.
    const solver::CheckResult rushed = solver::Check(engine, level, Steps("4 1 left\nwait 1\n1 1 right\n"),
                                                     solver::Speed{}, solver::SearchOptions{}.thinkPasses);
    // The push itself is possible on this board; it is the fuse running out around it that makes
    // the check reject the step. The message gives the step's number, its text and the reason.
    EXPECT_FALSE(rushed.solved);
    EXPECT_NE(rushed.message.find("step 1 (4 1 left): a fuse runs out"), std::string::npos) << rushed.message;
}

TEST_F(SolverTest, TheQuickRestoreFindsWhatBuildingEveryBoardAnewFinds)
{
    // The boards differ in what a restore has to bring back: numbers that move and fall around
    // iron, teleports, and two bombs whose fuses are part of the state.
    const std::vector<levels::Level> levels = {
        Board("down", {"J..........J", "J..3....4..J", "J..K....K..J", "J.3..34...4J", "JIIIIIIIIIIJ"}),
        Board("down", {".......", "1..2.1.", "IAII2Ia", "IIIIIII"}),
        Board("down", {"..*..1", ".1I.*2", "I2IIII"}, {60, 90}),
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        // Both searches use the same engine and differ in this switch alone. It is set before each
        // one because the setting from the previous board is still in force.
        engine.SetRebuildOnRestore(false);
        const solver::SearchResult quick = solver::Solve(engine, levels[i], solver::SearchOptions{});
        engine.SetRebuildOnRestore(true);
        const solver::SearchResult slow = solver::Solve(engine, levels[i], solver::SearchOptions{});
        EXPECT_TRUE(quick.solved);
        // With more than 10 states the search has to go back to earlier boards, so the restore is
        // really put to use.
        EXPECT_GT(quick.states, 10u);
        EXPECT_EQ(quick.solved, slow.solved);
        // States and edges are compared besides the answer: a restore that loses a detail could
        // still find a solution of the same length, but would most likely reach a different set of
        // boards.
        EXPECT_EQ(quick.states, slow.states);
        EXPECT_EQ(quick.edges, slow.edges);
        EXPECT_EQ(quick.solution.Pushes(), slow.solution.Pushes());
    }
}

TEST_F(SolverTest, NoPictureIsBuiltDecodedOrDrawnWhileTheBoardPlays)
{
    // A bomb burns the iron under it, a 2 is sent on by a teleport and
    // meets the other, then the two 1s meet: every kind animates before the
    // last push.
    const levels::Level level = Board("down",
                                      {"..*.........", ".1I.1.2..2..", "IIIIIIIAIIaI", "IIIIIIIIIIII"}, {30});
    // Both counts are taken before the level starts, so whatever starting it creates is noticed as
    // well.
    const std::size_t surfaces = DirectDrawSurface::GetRegisteredCount();
    const int pictures = Resource::GetCount();
    ASSERT_EQ(engine.Start(level, solver::Speed{}), solver::Outcome::kSettled);

    // These run through the whole test: passes numbers the passes across the wait and all pushes,
    // first keeps the earliest fault for the final message, and faults counts the looks that found
    // one.
    int passes = 0;
    std::string first;
    int faults = 0;
    // After every pass: no block holds a surface or an image, no fuse bar a
    // surface, and no surface was made or picture loaded. The message of a
    // level's end is no part of the board.
    const auto look = [&](const char* when) {
        std::string fault;
        for (unsigned y = 0; y < level.Rows(); ++y)
            for (unsigned x = 0; x < level.Columns(); ++x)
                if (const _Block* block = _Block::GetBoardBlock(x, y); block && (block->GetDC() || block->GetImage()))
                    fault = "a block's picture";
        for (const _BombBlock* bomb : _BombBlock::GetLiveBlocks())
            if (bomb->GetBar() && bomb->GetBar()->GetDC())
                fault = "a fuse bar";
        if (_Block::GetGameRunning() == 1 &&
            (DirectDrawSurface::GetRegisteredCount() != surfaces || Resource::GetCount() != pictures))
            fault = "a surface or a loaded picture";
        // The increment counts every fault, while the comparison lets only the first one set the
        // text.
        if (!fault.empty() && faults++ == 0)
            first = fault + " after pass " + std::to_string(passes) + " of " + when;
    };
    const auto pass = [&](const char* when) {
        engine.Pass();
        ++passes;
        look(when);
    };
    // Looks at the board once before any pass, so a picture made by the start itself is reported
    // as after pass 0.
    look("the start");

    // Until the bomb went off and the board rests.
    while ((!_BombBlock::GetLiveBlocks().empty() || !solver::BoardAtRest()) && passes < 2000)
        pass("the wait");
    // The 2 in column 6 goes onto the teleport in column 7 and comes out in column 10, beside the
    // 2 in column 9. The 1 in column 1 then steps into column 2, where the iron has burned, and
    // the 1 in column 4 moves to column 3 and meets it. The order matters: the last push ends the
    // level.
    const struct {
        unsigned x, y;
        int direction;
        const char* name;
    } pushes[] = {{6, 1, _Block::kRight, "the teleport"}, {1, 1, _Block::kRight, "the first 1"},
                  {4, 1, _Block::kLeft, "the last push"}};
    for (const auto& push : pushes) {
        // Looked up just before its push, since the blocks have moved or gone since the push
        // before.
        _Block* block = _Block::GetBoardBlock(push.x, push.y);
        ASSERT_TRUE(block && block->StartPush(push.direction) == 1) << push.name;
        // Rest is tested after a pass, so each push gets at least one. The loop also stops when
        // the level ends, and the pass limit keeps a board that never settles from hanging the
        // test.
        for (int i = 0; i < solver::Engine::kPassLimit && _Block::GetGameRunning() == 1; ++i) {
            pass(push.name);
            if (solver::BoardAtRest())
                break;
        }
    }
    EXPECT_EQ(_Block::GetGameRunning(), 0) << "the last push solves the level";
    // Shows that the animations really ran; without it, a board that ended early could report no
    // faults after hardly any looks.
    EXPECT_GT(passes, 300);
    EXPECT_EQ(faults, 0) << "first: " << first;
}

TEST_F(SolverTest, TheCheckNamesTheStepThatFails)
{
    const levels::Level level = Board("down", {"1..1", "IIII"});
    struct Case {
        const char* steps;
        const char* message;
    };
    // An empty message stands for success. The first 1 needs two pushes to get from column 0 to
    // column 2, beside the 1 in column 3. Pushing 0 0 twice is refused because the block has left
    // that cell, and a step after the solving one is reported at the step that solved.
    const Case cases[] = {
        {"0 0 right\n1 0 right\n", ""},
        {"0 0 right\n0 0 right\n", "step 2 (0 0 right): is refused"},
        {"0 0 right\n", "number blocks are left after the last step"},
        {"0 0 right\n1 0 right\n2 0 right\n", "step 2 (1 0 right): solved before the last step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const solver::CheckResult result = solver::Check(engine, level, Steps(c.steps), solver::Speed{}, 0);
        EXPECT_EQ(result.solved, std::string(c.message).empty());
        EXPECT_EQ(result.message, c.message);
    }
}

} // namespace
