// The level solver's command line; levels/README.md tells how to use it.
//
//   solver [options] levels/<n>.level...
//     --write        store the solution found as levels/<n>.solution
//     --check        check the stored levels/<n>.solution instead of searching
//     --show         print the board after every step of the solution
//     --all-speeds   search only with steps that end alike at all four speeds
//     --think N      passes before every push while a bomb burns (default 150)
//     --max-states N give up after that many settled boards
//     --data DIR     the generated game data (default: this build's)
#include "levels/LevelSource.hpp"
#include "levels/Solution.hpp"
#include "solver/Engine.hpp"
#include "solver/Search.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Filled once by main and then passed to Run as const, so the same settings hold for every level
// path on the command line.
struct Options {
    bool write = false;
    bool check = false;
    bool show = false;
    // The search's speed and marginPasses have no command line option, so they keep the defaults
    // of SearchOptions.
    solver::SearchOptions search;
    std::string data = QT_SOLVER_DATA_DIR;
    std::vector<std::string> levels;
};

// Returns 2 so that main can pass it straight on as the exit status, apart from the 1 that stands
// for a level or engine failure.
int Usage()
{
    std::fprintf(stderr,
                 "usage: solver [--write] [--check] [--show] [--all-speeds] [--think N] [--max-states N] "
                 "[--data DIR] levels/<n>.level...\n");
    return 2;
}

// Cuts at the last ".level" and appends ".solution": "levels/7.level" is cut at index 8 and gives
// "levels/7.solution". A path without ".level" keeps its whole text before the new ending.
std::string SolutionPath(const std::string& levelPath)
{
    const std::size_t dot = levelPath.rfind(".level");
    return (dot == std::string::npos ? levelPath : levelPath.substr(0, dot)) + ".solution";
}

void PrintBoard(const levels::Level& level, const solver::BoardState& state)
{
    // The cells are one string, row after row, so row y begins at y * Columns(): with 10 columns,
    // row 2 is the 10 symbols from index 20.
    for (unsigned y = 0; y < level.Rows(); ++y)
        std::printf("    %s\n", state.cells.substr(y * level.Columns(), level.Columns()).c_str());
}

// Plays the solution again and prints the board after every step.
void Show(solver::Engine& engine, const levels::Level& level, const levels::Solution& solution, int think)
{
    // The engine still holds whatever board the last play left, so the replay has to begin with a
    // fresh start.
    engine.Start(level, solver::Speed{});
    std::printf("  start\n");
    PrintBoard(level, engine.Capture());
    // Made only for its default marginPasses, which is also what the search used, as no option
    // changes it.
    const solver::SearchOptions margins;
    for (const levels::Step& step : solution.steps) {
        // PlayStep adds to its counter, so a fresh one for each step makes the printed number that
        // step's own passes.
        int passes = 0;
        const solver::Outcome outcome = solver::PlayStep(engine, step, think, margins.marginPasses, passes);
        std::printf("  %s: %s after %d passes\n", levels::StepText(step).c_str(), solver::OutcomeName(outcome), passes);
        if (outcome != solver::Outcome::kSolved)
            PrintBoard(level, engine.Capture());
    }
}

// What an unstable start turns into.
void ShowStart(solver::Engine& engine, const levels::Level& level)
{
    // A board already at rest has nothing to show; otherwise the engine is left started, and the
    // run below goes on from there.
    if (engine.Start(level, solver::Speed{}) == solver::Outcome::kSettled)
        return;
    int passes = 0;
    const solver::Outcome outcome = engine.RunUntilRest(passes);
    std::printf("  the board %s after %d passes without a push:\n", solver::OutcomeName(outcome), passes);
    if (outcome == solver::Outcome::kSettled)
        PrintBoard(level, engine.Capture());
}

// Every speed, and on a bomb level every think time: the failures.
std::vector<std::string> CheckEverywhere(solver::Engine& engine, const levels::Level& level,
                                         const levels::Solution& solution, int think, int& slowestPasses)
{
    std::vector<std::string> failures;
    // The caller gets the maximum over the plays of this call only, so an earlier value must not
    // count.
    slowestPasses = 0;
    const bool bombs = !level.fuses.empty();
    // Without bombs think time plays no part, so the list is a single 0 and each speed is played
    // once. The loop keeps the chosen temporary vector alive until it ends.
    for (const solver::Speed& speed : solver::kSpeeds)
        for (const int thinkPasses : bombs ? solver::CheckThinkTimes(think) : std::vector<int>{0}) {
            const solver::CheckResult result = solver::Check(engine, level, solution, speed, thinkPasses);
            if (!result.solved)
                failures.push_back(solver::SpeedName(speed) +
                                   (bombs ? ", " + std::to_string(thinkPasses) + " passes to think" : "") + ": " +
                                   result.message);
            // Failed plays count too; Run prints the figure only when there were no failures.
            slowestPasses = std::max(slowestPasses, result.passes);
        }
    return failures;
}

// Gets a solution from the stored file or from a search, then puts both through the same check at
// all speeds. Returns 0 when it holds and any requested write succeeded, otherwise 1.
int Run(solver::Engine& engine, const Options& options, const std::string& path)
{
    const int number = levels::NumberOfPath(path);
    levels::Level level;
    std::string error;
    // Number 0 skips the loading and leaves error empty, which is why the message below is chosen
    // by the number.
    if (number == 0 || !levels::LoadLevel(path, number, level, error)) {
        std::fprintf(stderr, "%s\n", number == 0 ? (path + ": not a levels/<n>.level path").c_str() : error.c_str());
        return 1;
    }
    const std::string title = "level " + std::to_string(number) + (level.name.empty() ? "" : " \"" + level.name + "\"");

    levels::Solution solution;
    if (options.check) {
        std::string text;
        const std::string solutionPath = SolutionPath(path);
        // ReadText reports no reason of its own, so an empty error below means the file could not
        // be read.
        if (!levels::ReadText(solutionPath, text) || !levels::ParseSolution(text, solution, error)) {
            std::fprintf(stderr, "%s: %s\n", solutionPath.c_str(), error.empty() ? "cannot be read" : error.c_str());
            return 1;
        }
    } else {
        // The options are const and shared by all levels, so progress is switched on in a copy.
        solver::SearchOptions search = options.search;
        search.progress = true;
        const solver::SearchResult result = solver::Solve(engine, level, search);
        if (!result.solved) {
            std::printf("%s: %s (%zu settled boards, %.2f s)\n", title.c_str(), result.message.c_str(), result.states,
                        result.seconds);
            ShowStart(engine, level);
            return 1;
        }
        solution = result.solution;
        std::printf("%s: %u pushes, %zu settled boards, %zu steps tried, %.2f s\n", title.c_str(),
                    solution.Pushes(), result.states, result.edges, result.seconds);
        for (const levels::Step& step : solution.steps)
            std::printf("  %s\n", levels::StepText(step).c_str());
    }

    int slowest = 0;
    // The think time applies with --check as well, so --think changes what a stored bomb level is
    // tested with.
    const std::vector<std::string> failures =
        CheckEverywhere(engine, level, solution, options.search.thinkPasses, slowest);
    if (options.show)
        Show(engine, level, solution, options.search.thinkPasses);
    for (const std::string& failure : failures)
        std::printf("%s: does not hold at %s\n", title.c_str(), failure.c_str());
    // Leaving here keeps --write from storing a solution that fails at some speed.
    if (!failures.empty()) {
        std::printf("%s: redesign the level (or search with --all-speeds)\n", title.c_str());
        return 1;
    }
    // A pass counts as 13 ms: 1000 passes print as 13.0 s. Dividing by 1000.0 rather than 1000
    // keeps the fraction.
    std::printf("%s: %u pushes hold at all four speeds; the slowest play takes %.1f s (time limit %d s)\n",
                title.c_str(), solution.Pushes(), slowest * 13 / 1000.0, level.TimeLimitSeconds());

    if (options.write) {
        const std::vector<std::string> comments = {
            "Level " + std::to_string(number) + (level.name.empty() ? "" : " \"" + level.name + "\"") +
                ": the shortest solution, " + std::to_string(solution.Pushes()) + " pushes.",
            "Written by tools/solver; one step a line: \"x y direction\" or \"wait N\"."};
        // Binary mode writes line ends unchanged on every platform, and trunc replaces an older
        // solution.
        std::ofstream out(SolutionPath(path), std::ios::binary | std::ios::trunc);
        out << levels::SolutionText(solution, comments);
        // Output may still sit in the buffer, so it is flushed before the test; otherwise a full
        // disk could go unnoticed until the destructor.
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", SolutionPath(path).c_str());
            return 1;
        }
        std::printf("%s: written to %s\n", title.c_str(), SolutionPath(path).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Paths are only collected here and run later, so options may also follow them.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails its own test, falls through to the
        // dash test and ends in Usage.
        const bool more = i + 1 < argc;
        if (arg == "--write")
            options.write = true;
        else if (arg == "--check")
            options.check = true;
        else if (arg == "--show")
            options.show = true;
        else if (arg == "--all-speeds")
            options.search.allSpeeds = true;
        else if (arg == "--think" && more)
            options.search.thinkPasses = std::atoi(argv[++i]);
        else if (arg == "--max-states" && more)
            options.search.maxStates = static_cast<std::size_t>(std::atol(argv[++i]));
        else if (arg == "--data" && more)
            options.data = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            options.levels.push_back(arg);
    }
    if (options.levels.empty() || (options.check && options.write))
        return Usage();
    try {
        // One engine serves all levels in turn, so every play has to start its own board.
        solver::Engine engine(options.data);
        int status = 0;
        // A failed level does not stop the next ones, and the OR keeps its 1: results 0, 1, 0 give
        // status 1. An exception, however, ends the whole run.
        for (const std::string& path : options.levels)
            status |= Run(engine, options, path);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solver: %s\n", e.what());
        return 1;
    }
}
