// Every level source as the game needs it: it reads, fits an 800 x 600
// screen, has a name of its own, every number can pair up, teleports come
// in pairs that can work, fuses leave time for the fire frames, nothing
// moves before the first push, its stored solution solves it on the game's
// board at every speed, and its clock leaves time to find that solution.
#include "LevelCases.hpp"

#include "solver/Engine.hpp"
#include "solver/Search.hpp"
#include "support/GameHarness.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace {

using namespace leveltest;

constexpr unsigned kMaxColumns = 18;
constexpr unsigned kMaxRows = 10;
// Below 17 tenths the bomb has no room for its fire frames.
constexpr unsigned kMinFuse = 17;
// A player has to find the solution the replay knows: time to think about
// every push, and three times the slowest replay.
constexpr int kSecondsPerPush = 20;
constexpr int kReplaysPerTimeLimit = 3;

class LevelLintTest : public ::testing::TestWithParam<int> {
protected:
    // The parameter is a level number, not an index. The numbers come from AllLevels, the list
    // FindLevel searches, so the pointer is not null here.
    const LevelCase& Case() const { return *FindLevel(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelLintTest, ::testing::ValuesIn(LevelNumbers()), LevelName);
// Without sources LevelNumbers is empty, and googletest would report a parameterised suite that
// yields no test as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelLintTest);

TEST_P(LevelLintTest, TheSourceReadsAndFitsTheScreen)
{
    const LevelCase& c = Case();
    ASSERT_EQ(c.error, "");
    EXPECT_GE(c.number, 1);
    EXPECT_LE(c.number, 60);
    EXPECT_GE(c.level.Columns(), 1u);
    EXPECT_GE(c.level.Rows(), 1u);
    EXPECT_LE(c.level.Columns(), kMaxColumns) << "wider than the play area at 800 x 600";
    EXPECT_LE(c.level.Rows(), kMaxRows) << "taller than the play area at 800 x 600";
}

TEST(LevelNamesTest, EveryLevelHasANameOfItsOwn)
{
    std::map<std::string, int> names;
    for (const LevelCase& c : AllLevels()) {
        ASSERT_EQ(c.error, "");
        EXPECT_FALSE(c.level.name.empty()) << c.path << " has no name";
        std::string key = c.level.name;
        // Names that differ only in case count as the same, so "Maze" and "MAZE" clash. The
        // unsigned char parameter matters: tolower is undefined for most negative values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // For a known key emplace changes nothing and returns the entry already there, so
        // known->second is the earlier level's number.
        const auto [known, added] = names.emplace(key, c.number);
        EXPECT_TRUE(added) << "levels " << known->second << " and " << c.number << " are both called \""
                           << c.level.name << "\"";
    }
}

TEST_P(LevelLintTest, EveryNumberHasAPartnerTeleportsPairAndFusesLast)
{
    const LevelCase& c = Case();
    ASSERT_EQ(c.error, "");
    // Only digits that occur get an entry, so a digit the board lacks is not reported as short of
    // a partner.
    std::map<char, int> numbers;
    // Indexed by pair number 1 to 3; entry 0 stays unused, since TelePair gives 0 for a symbol
    // that is no teleport.
    std::array<int, 4> sources{};
    std::array<int, 4> destinations{};
    for (unsigned y = 0; y < c.level.Rows(); ++y)
        for (unsigned x = 0; x < c.level.Columns(); ++x) {
            const char symbol = c.level.At(x, y);
            if (symbol >= '0' && symbol <= '9')
                ++numbers[symbol];
            if (const int pair = levels::TelePair(symbol)) {
                ++(levels::IsTeleSource(symbol) ? sources : destinations)[static_cast<std::size_t>(pair)];
                EXPECT_NE(y, 0u) << "a teleport in the top row has no cell above it (" << x << ", " << y << ")";
            }
        }
    for (const auto& [number, count] : numbers)
        EXPECT_GE(count, 2) << "number " << number << " once only: it can never vanish";
    for (int pair = 1; pair <= 3; ++pair) {
        SCOPED_TRACE("teleport pair " + std::to_string(pair));
        // A level need not use every pair. The sum singles out just that case: two sources without
        // a destination add up to 2 and fail both checks below.
        if (sources[static_cast<std::size_t>(pair)] + destinations[static_cast<std::size_t>(pair)] == 0)
            continue;
        EXPECT_EQ(sources[static_cast<std::size_t>(pair)], 1);
        EXPECT_EQ(destinations[static_cast<std::size_t>(pair)], 1);
    }
    for (std::size_t i = 0; i < c.level.fuses.size(); ++i)
        EXPECT_GE(c.level.fuses[i], kMinFuse) << "bomb " << i + 1 << " in reading order";
}

TEST_P(LevelLintTest, NothingFallsOrMatchesBeforeTheFirstPush)
{
    const LevelCase& c = Case();
    ASSERT_EQ(c.error, "");
    solver::Engine engine(QT_GAME_DATA_DIR);
    // A board that settles at one speed is not taken as proof for the others, so the level is
    // started afresh at each.
    for (const solver::Speed& speed : solver::kSpeeds) {
        SCOPED_TRACE(solver::SpeedName(speed));
        EXPECT_EQ(engine.Start(c.level, speed), solver::Outcome::kSettled);
    }
}

TEST_P(LevelLintTest, TheStoredSolutionSolvesItOnTheGamesBoard)
{
    const LevelCase& c = Case();
    ASSERT_EQ(c.error, "");
    ASSERT_TRUE(c.hasSolution) << "no levels/" << c.number << ".solution: run build/solver --write " << c.path;
    ASSERT_EQ(c.solutionError, "");
    ASSERT_FALSE(c.solution.steps.empty());
    solver::Engine engine(QT_GAME_DATA_DIR);
    const solver::SearchOptions search;
    // Thinking time is varied only for a level with fuses; one without gets a single replay per
    // speed, at 0 passes.
    for (const solver::Speed& speed : solver::kSpeeds)
        for (const int think : c.level.fuses.empty() ? std::vector<int>{0} : solver::CheckThinkTimes(search.thinkPasses)) {
            SCOPED_TRACE(solver::SpeedName(speed) + ", " + std::to_string(think) + " passes to think");
            const solver::CheckResult result = solver::Check(engine, c.level, c.solution, speed, think);
            EXPECT_TRUE(result.solved) << result.message;
        }
}

TEST_P(LevelLintTest, TheClockLeavesTimeToThinkAndThreeReplays)
{
    const LevelCase& c = Case();
    ASSERT_EQ(c.error, "");
    ASSERT_TRUE(c.hasSolution && c.solutionError.empty());
    const int limit = c.level.TimeLimitSeconds();
    // Six pushes ask for a clock of at least 120 s, however fast the replay runs.
    EXPECT_GE(limit, kSecondsPerPush * static_cast<int>(c.solution.Pushes()))
        << c.solution.Pushes() << " pushes: less than " << kSecondsPerPush << " s a push";
    solver::Engine engine(QT_GAME_DATA_DIR);
    const solver::SearchOptions search;
    int slowest = 0;
    // Covers the same speeds and thinking times as the solution test, so the maximum is taken over
    // the replays that test requires to be solved.
    for (const solver::Speed& speed : solver::kSpeeds)
        for (const int think : c.level.fuses.empty() ? std::vector<int>{0} : solver::CheckThinkTimes(search.thinkPasses))
            slowest = std::max(slowest, solver::Check(engine, c.level, c.solution, speed, think).passes);
    // Both limits must hold: with 4 pushes and a slowest replay of 30 s, a clock of 80 s passes
    // the check above but fails here, where 90 s is needed. Dividing by 1000.0 keeps the fraction
    // of a second, so a replay of 30.5 s asks for 91.5 s and a clock of 91 s fails.
    const double replay = slowest * testsupport::GameHarness::kPassMs / 1000.0;
    EXPECT_GE(limit, kReplaysPerTimeLimit * replay) << "the slowest replay takes " << replay << " s";
}

} // namespace
