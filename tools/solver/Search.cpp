// Breadth-first search over settled boards, and the check of a solution.
#include "solver/Search.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <unordered_map>

namespace solver {

namespace {

// Stands for "no node": the parent of the start board, and solvedFrom while no solving step is
// known.
constexpr std::uint32_t kRoot = UINT32_MAX;

bool IsMovable(char symbol)
{
    return (symbol >= '0' && symbol <= '9') || symbol == '*' || levels::TelePair(symbol) != 0;
}

// A board with a number that has a single block left can never be cleared.
bool Hopeless(const BoardState& state)
{
    // One counter per digit. Cells "1", "1", "2" leave counts[2] at 1, so the board is given up; a
    // count of 0 is a number already cleared.
    std::array<int, 10> counts{};
    for (const char c : state.cells)
        if (c >= '0' && c <= '9')
            ++counts[static_cast<std::size_t>(c - '0')];
    for (const int count : counts)
        if (count == 1)
            return true;
    return false;
}

// Whether a push can start at all: along the gravity axis the game refuses
// it, and at rest only an empty cell takes a block.
bool MayPush(const levels::Level& level, const BoardState& state, unsigned x, unsigned y, int direction)
{
    // With gravity down (3) only left and right get through, with gravity left (0) only up and
    // down. Code 4, stop, matches neither test and keeps all four directions.
    const int gravity = level.GravityCode();
    const bool vertical = direction == 2 || direction == 3;
    if ((gravity == 2 || gravity == 3) && vertical)
        return false;
    if ((gravity == 0 || gravity == 1) && !vertical)
        return false;
    static constexpr int kDx[4] = {-1, 1, 0, 0};
    static constexpr int kDy[4] = {0, 0, -1, 1};
    // Signed arithmetic lets a push left from column 0 give -1, which the range test catches;
    // unsigned would wrap around.
    const long tx = static_cast<long>(x) + kDx[direction];
    const long ty = static_cast<long>(y) + kDy[direction];
    if (tx < 0 || ty < 0 || tx >= static_cast<long>(level.Columns()) || ty >= static_cast<long>(level.Rows()))
        return false;
    return state.cells[static_cast<std::size_t>(ty) * level.Columns() + static_cast<std::size_t>(tx)] == '.';
}

// The steps worth trying from a settled board.
std::vector<levels::Step> Candidates(const levels::Level& level, const BoardState& state)
{
    std::vector<levels::Step> steps;
    for (unsigned y = 0; y < level.Rows(); ++y)
        for (unsigned x = 0; x < level.Columns(); ++x) {
            if (!IsMovable(state.cells[y * level.Columns() + x]))
                continue;
            for (int direction = 0; direction < 4; ++direction)
                if (MayPush(level, state, x, y, direction))
                    steps.push_back({levels::Step::kPush, x, y, direction, 0});
        }
    // One wait serves the whole board however many bombs burn, because Engine::Wait runs until the
    // first fuse is out. Its passes stay 0 here and are filled in by Solve after the step has run.
    for (const BombState& bomb : state.bombs)
        if (bomb.cell >= 0) {
            steps.push_back({levels::Step::kWait, 0, 0, 0, 0});
            break;
        }
    return steps;
}

} // namespace

// Plays one step from the settled board the engine holds. While a fuse burns, a push is preceded
// by thinkPasses idle passes and must leave marginPasses on the shortest fuse. Passes is added to,
// never reset, so a caller can total several steps.
Outcome PlayStep(Engine& engine, const levels::Step& step, int thinkPasses, int marginPasses, int& passes)
{
    if (step.kind == levels::Step::kWait)
        return engine.Wait(passes);
    // Both are taken before the idling and the push, as the baseline for the test afterwards.
    const bool timed = engine.FusePassesLeft() >= 0;
    const std::size_t bombs = engine.BombsLeft();
    if (timed) {
        if (!engine.Idle(thinkPasses))
            return Outcome::kUnsafe;
        // Idle does not count its passes itself.
        passes += thinkPasses;
    }
    const Outcome outcome = engine.Push(step.x, step.y, step.direction, passes);
    // A push that solves the level is exempt, since no further step needs the time. Otherwise a
    // lost bomb or a short fuse makes it unsafe: with a margin of 40, a bar value of 50 leaves 5 *
    // 8 = 40 passes and is enough, while 40 leaves 32 and is not. A result of -1 means no fuse
    // burns.
    if (timed && outcome == Outcome::kSettled) {
        const int left = engine.FusePassesLeft();
        if (engine.BombsLeft() != bombs || (left >= 0 && left < marginPasses))
            return Outcome::kUnsafe;
    }
    return outcome;
}

namespace {

struct Node {
    BoardState state;
    std::uint32_t parent;
    levels::Step step;
    // The fewest pushes it is reached with so far, and with which it was
    // last expanded.
    unsigned pushes;
    // The start value lets the first visit through, as any real push count is below it.
    unsigned expanded = UINT32_MAX;
};

// Follows the parents back from last to the start board, then reverses. With nodes 0, 2, 5 in a
// chain it collects final, step of 5, step of 2, and returns them the other way round. The start
// node's step is never read.
levels::Solution PathTo(const std::vector<Node>& nodes, std::uint32_t last, const levels::Step& final)
{
    levels::Solution solution;
    solution.steps.push_back(final);
    for (std::uint32_t i = last; nodes[i].parent != kRoot; i = nodes[i].parent)
        solution.steps.push_back(nodes[i].step);
    std::reverse(solution.steps.begin(), solution.steps.end());
    return solution;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

SearchResult Solve(Engine& engine, const levels::Level& level, const SearchOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    SearchResult result;
    // Every return goes through here, because trying a step at several speeds leaves the engine at
    // whichever came last.
    const auto finish = [&](std::string message) {
        result.message = std::move(message);
        result.seconds = SecondsSince(started);
        engine.SetSpeed(options.speed);
        return result;
    };

    std::vector<Speed> speeds = {options.speed};
    if (options.allSpeeds)
        for (const Speed& speed : kSpeeds)
            if (speed.moveBlocks != options.speed.moveBlocks || speed.gravityBlocks != options.speed.gravityBlocks)
                speeds.push_back(speed);
    // Goes backwards so that the asked speed, first in the list, is started last and its board is
    // the one captured as the root.
    for (auto it = speeds.rbegin(); it != speeds.rend(); ++it)
        if (const Outcome start = engine.Start(level, *it); start != Outcome::kSettled)
            return finish("the start is not stable (" + SpeedName(*it) +
                          "): something falls or matches before the first push");

    // Breadth first by pushes: a wait costs none (0-1 search, a wait's board
    // goes to the front of the queue).
    std::vector<Node> nodes;
    // From a board's key to its index in nodes. The key includes the bombs' fuse values, so equal
    // cells with different fuses are different boards.
    std::unordered_map<std::string, std::uint32_t> seen;
    std::deque<std::uint32_t> queue;
    nodes.push_back({engine.Capture(), kRoot, {}, 0});
    seen.emplace(nodes[0].state.Key(), 0);
    queue.push_back(0);
    result.states = 1;
    // The best solved step found: from which board, which step, how many
    // pushes in all.
    std::uint32_t solvedFrom = kRoot;
    levels::Step solvedStep;
    unsigned solvedPushes = UINT32_MAX;

    auto reported = started;
    while (!queue.empty()) {
        const std::uint32_t head = queue.front();
        queue.pop_front();
        const unsigned pushes = nodes[head].pushes;
        // The queue runs in order of pushes, so once its head costs as much as the best solution,
        // nothing behind it can be better.
        if (pushes >= solvedPushes)
            break;
        // A board made cheaper is queued a second time; its older entry finds it already expanded
        // at this cost and is dropped.
        if (pushes >= nodes[head].expanded)
            continue;
        nodes[head].expanded = pushes;
        // A copy, since nodes grows in the loop below and a reference into it would dangle.
        const BoardState state = nodes[head].state;
        if (options.progress && std::chrono::steady_clock::now() - reported > std::chrono::seconds(5)) {
            reported = std::chrono::steady_clock::now();
            std::fprintf(stderr, "  %.0f s: %zu settled boards, %zu steps tried, %u pushes deep\n",
                         SecondsSince(started), nodes.size(), result.edges, pushes);
        }
        // The step is taken by value because a wait gets its passes written in below.
        for (levels::Step step : Candidates(level, state)) {
            ++result.edges;
            Outcome outcome = Outcome::kSettled;
            BoardState next;
            int passes = 0;
            // Each speed starts from the same restored board. The first sets the outcome and the
            // next board; the others must match its outcome and its cells. Fuse values are not
            // compared, and the node keeps those of the first speed.
            for (std::size_t i = 0; i < speeds.size(); ++i) {
                engine.SetSpeed(speeds[i]);
                engine.Restore(state);
                int stepPasses = 0;
                const Outcome here =
                    PlayStep(engine, step, options.thinkPasses, options.marginPasses, stepPasses);
                if (i == 0) {
                    outcome = here;
                    passes = stepPasses;
                    if (here == Outcome::kSettled)
                        next = engine.Capture();
                } else if (here != outcome || (here == Outcome::kSettled && engine.Capture().cells != next.cells)) {
                    // Where the speeds disagree the step is no use.
                    outcome = Outcome::kIllegal;
                }
                // A solved outcome goes on to the remaining speeds, which have to solve it too.
                if (outcome != Outcome::kSettled && outcome != Outcome::kSolved)
                    break;
            }
            const bool push = step.kind == levels::Step::kPush;
            if (!push)
                step.passes = static_cast<unsigned>(passes);
            // From a board reached with 3 pushes, a push leads to cost 4 and a wait stays at 3.
            const unsigned cost = pushes + (push ? 1 : 0);
            if (outcome == Outcome::kSolved) {
                // The search does not stop here: a push from depth 3 solves at cost 4, while
                // another board of that depth may still solve by a wait at cost 3.
                if (cost < solvedPushes) {
                    solvedPushes = cost;
                    solvedFrom = head;
                    solvedStep = step;
                }
                continue;
            }
            if (outcome != Outcome::kSettled || Hopeless(next))
                continue;
            // The size of nodes is the index the new board gets from the push_back below, so
            // nothing may be added to nodes in between. A known key keeps its old index.
            const auto [found, added] = seen.emplace(next.Key(), static_cast<std::uint32_t>(nodes.size()));
            if (!added) {
                // Reached again: only a wait can make it cheaper.
                Node& known = nodes[found->second];
                // A board first reached by a push from depth 4 has cost 5; a wait from depth 4
                // lowers it to 4. It then belongs to the current depth, hence the front of the
                // queue.
                if (cost < known.pushes) {
                    known.pushes = cost;
                    known.parent = head;
                    known.step = step;
                    queue.push_front(found->second);
                }
                continue;
            }
            nodes.push_back({std::move(next), head, step, cost});
            // A push's board is one deeper and goes behind, a wait's has the head's own depth and
            // goes before. The early end of the loop relies on this order.
            if (push)
                queue.push_back(found->second);
            else
                queue.push_front(found->second);
            result.states = nodes.size();
            if (nodes.size() >= options.maxStates)
                return finish("gave up after " + std::to_string(nodes.size()) + " settled boards");
        }
    }
    if (solvedFrom != kRoot) {
        result.solved = true;
        result.solution = PathTo(nodes, solvedFrom, solvedStep);
        return finish("");
    }
    return finish("no solution: none of the " + std::to_string(nodes.size()) + " settled boards leads on");
}

// Replays the steps on one running board with no restore between them, so each acts on what the
// last one left, and result.passes sums them all.
CheckResult Check(Engine& engine, const levels::Level& level, const levels::Solution& solution, const Speed& speed,
                  int thinkPasses)
{
    CheckResult result;
    if (const Outcome start = engine.Start(level, speed); start != Outcome::kSettled) {
        result.message = "the start is not stable: something falls or matches before the first push";
        return result;
    }
    // Made only for its default margin.
    SearchOptions margins;
    for (std::size_t i = 0; i < solution.steps.size(); ++i) {
        const levels::Step& step = solution.steps[i];
        const Outcome outcome = PlayStep(engine, step, thinkPasses, margins.marginPasses, result.passes);
        const bool last = i + 1 == solution.steps.size();
        // Solving counts only on the last step; earlier, it ends the check with a message.
        if (outcome == Outcome::kSolved && last) {
            result.solved = true;
            return result;
        }
        // One entry per settled step: a solution of 5 steps that solves leaves 4 boards.
        if (outcome == Outcome::kSettled)
            result.boards.push_back(engine.Capture().cells);
        if (outcome != Outcome::kSettled) {
            result.message = "step " + std::to_string(i + 1) + " (" + levels::StepText(step) +
                             "): " + (outcome == Outcome::kSolved ? "solved before the last step" : OutcomeName(outcome));
            return result;
        }
    }
    result.message = "number blocks are left after the last step";
    return result;
}

std::vector<int> CheckThinkTimes(int thinkPasses)
{
    // With 0 the pushes follow one another directly and the fuses stand higher at each; with
    // thinkPasses they have burnt down further.
    return {0, thinkPasses};
}

} // namespace solver
