// Every stored solution replayed in the real game, headless, as a player
// plays it: NEW GAME (levels 1 to 9) or LOAD of the level's group, every
// push made with the arrow keys and the select key held with the direction,
// or (every other push of a number block) with the mouse, the board waited
// for until it rests; each level ends with "LEVEL", its number and
// "COMPLETE" (level 60 with the game's end) and the score of all its number
// blocks, within a third of its time limit, and the next level of the group
// follows. At all four speeds of the game settings. One test a group and a
// speed, so that they run side by side.
#include "LevelCases.hpp"

#include "game/PlayFixture.hpp"
#include "game/ProgressCode.hpp"
#include "game/_BombBlock.hpp"
#include "game/_NumberBlock.hpp"
#include "solver/Engine.hpp"
#include "solver/Search.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

using namespace leveltest;
using namespace playtest;

constexpr int kSelectKey = 0x39;
constexpr int kDirectionKeys[4] = {kLeft, kRight, kUp, kDown};
// How far the pointer travels for a mouse push.
constexpr int kMouseTravel[4][2] = {{-20, 0}, {20, 0}, {0, -20}, {0, 20}};

struct ReplayCase {
    int first;
    int last;
    solver::Speed speed;
};

void PrintTo(const ReplayCase& c, std::ostream* os)
{
    *os << "levels " << c.first << " to " << c.last << ", " << solver::SpeedName(c.speed);
}

// The groups the game starts a level at (NEW GAME at 1, LOAD at 10, 20 ...
// 60), each up to the level before the next group, at each speed.
std::vector<ReplayCase> ReplayCases()
{
    std::vector<ReplayCase> cases;
    for (const int first : {1, 10, 20, 30, 40, 50, 60}) {
        const int last = first == 1 ? 9 : std::min(first + 9, 60);
        for (const solver::Speed& speed : solver::kSpeeds)
            cases.push_back({first, last, speed});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& info)
{
    const ReplayCase& c = info.param;
    return "Levels" + std::to_string(c.first) + "To" + std::to_string(c.last) + "_" +
           (c.speed.moveBlocks == 1 ? "Slow" : "Fast") + (c.speed.gravityBlocks == 1 ? "Uniform" : "Accelerating");
}

// The source's map as one string, row by row.
std::string MapCells(const levels::Level& level)
{
    std::string cells;
    for (const std::string& row : level.rows)
        cells += row;
    return cells;
}

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

class LevelReplayTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    // Passes until the board rests (or the level ended); false when it did
    // not within the limit.
    bool WaitForRest(PlayGame& play, int limit = solver::Engine::kPassLimit)
    {
        return play.RunUntil([] { return _Block::GetGameRunning() != 1 || solver::BoardAtRest(); }, limit) >= 0;
    }

    // The selection moved to the cell with the arrow keys.
    void Select(PlayGame& play, unsigned x, unsigned y)
    {
        for (int keys = 0; keys < 60 && (_Block::GetSelectedX() != x || _Block::GetSelectedY() != y); ++keys) {
            if (_Block::GetSelectedX() < x)
                play.game().Keys({kRight});
            else if (_Block::GetSelectedX() > x)
                play.game().Keys({kLeft});
            else if (_Block::GetSelectedY() < y)
                play.game().Keys({kDown});
            else
                play.game().Keys({kUp});
        }
        ASSERT_EQ(_Block::GetSelectedX(), x);
        ASSERT_EQ(_Block::GetSelectedY(), y);
    }

    // One push as a player makes it.
    void PushAsPlayer(PlayGame& play, const levels::Step& step, bool mouse)
    {
        if (mouse) {
            const _Block* block = _Block::GetBoardBlock(step.x, step.y);
            ASSERT_NE(block, nullptr);
            play.MousePush(block, kMouseTravel[step.direction][0], kMouseTravel[step.direction][1]);
            return;
        }
        Select(play, step.x, step.y);
        play->PressKey(kSelectKey);
        play->RunPasses(1);
        play->TapKey(kDirectionKeys[step.direction]);
        play->ReleaseKey(kSelectKey);
        play->RunPasses(1);
    }

    // Until a bomb goes off, then until the board rests.
    bool WaitForBomb(PlayGame& play, const levels::Step& step)
    {
        const std::size_t bombs = _BombBlock::GetLiveBlocks().size();
        const auto goneOff = [bombs] {
            const auto& live = _BombBlock::GetLiveBlocks();
            return live.size() != bombs || std::any_of(live.begin(), live.end(), [](const _BombBlock* bomb) {
                       return bomb->GetBar() && (bomb->GetBar()->IsShown() != 1 || bomb->GetBar()->GetValue() == 0);
                   });
        };
        return play.RunUntil(goneOff, static_cast<int>(step.passes) + solver::Engine::kPassLimit) >= 0 &&
               WaitForRest(play);
    }
};

INSTANTIATE_TEST_SUITE_P(Groups, LevelReplayTest, ::testing::ValuesIn(ReplayCases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplayTest);

TEST_P(LevelReplayTest, EverySolutionSolvesItsLevelInTheGame)
{
    const ReplayCase& c = GetParam();
    // The boards the game's own rules give after every step, worked out
    // before the program starts (one game at a time in a process).
    std::vector<std::vector<std::string>> expected;
    {
        solver::Engine engine(QT_GAME_DATA_DIR);
        for (int n = c.first; n <= c.last; ++n) {
            ASSERT_NE(FindLevel(n), nullptr) << "level " << n << " has no source";
            const LevelCase& level = *FindLevel(n);
            ASSERT_EQ(level.error, "") << level.path;
            ASSERT_TRUE(level.hasSolution && level.solutionError.empty()) << level.path << ": no solution";
            const solver::CheckResult check = solver::Check(engine, level.level, level.solution, c.speed, 0);
            ASSERT_TRUE(check.solved) << "level " << n << ": " << check.message;
            expected.push_back(check.boards);
        }
    }

    PlaySetup setup;
    setup.settings = {{"MoveBlocks", std::to_string(c.speed.moveBlocks)},
                      {"GravityBlocks", std::to_string(c.speed.gravityBlocks)},
                      {"GameLoadKey", GetLevelKey(60)}};
    PlayGame play(setup);
    if (c.first == 1) {
        play.NewGame();
    } else {
        // LOAD GAME, the group's picture, LOAD.
        play.game().Keys({kDown, kEnter});
        ASSERT_EQ(play.game().Screen(), "_LoadFrame");
        const int group = c.first / 10 - 1;
        play.game().ClickAt((group % 3 == 0 ? 33 : group % 3 == 1 ? 299 : 565) + 60, (group < 3 ? 25 : 240) + 60);
        play.game().ClickAt(345, 550);
        ASSERT_EQ(play.game().Screen(), _EditorFrame::kName);
        ASSERT_GE(play.WaitForLevel(), 0);
    }

    unsigned score = 0;
    for (int n = c.first; n <= c.last; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelCase& level = *FindLevel(n);
        ASSERT_EQ(_Block::GetLevel(), n);
        ASSERT_EQ(BoxMessage(), "") << "the level file does not load as generated";
        ASSERT_EQ(solver::BoardCells(level.level), MapCells(level.level)) << "the board as the source draws it";
        const double started = play->Clock().NowMs();

        int numberPushes = 0;
        const std::vector<levels::Step>& steps = level.solution.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const levels::Step& step = steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + levels::StepText(step));
            if (step.kind == levels::Step::kWait) {
                ASSERT_TRUE(WaitForBomb(play, step));
            } else {
                const bool number = dynamic_cast<const _NumberBlock*>(_Block::GetBoardBlock(step.x, step.y));
                ASSERT_NO_FATAL_FAILURE(PushAsPlayer(play, step, number && numberPushes++ % 2 == 1));
                ASSERT_TRUE(WaitForRest(play));
            }
            if (i + 1 < steps.size()) {
                ASSERT_EQ(_Block::GetGameRunning(), 1) << "solved before the last step";
                ASSERT_EQ(solver::BoardCells(level.level), expected[static_cast<std::size_t>(n - c.first)][i]);
            }
        }

        ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 200), 0) << "number blocks left";
        const double seconds = (play->Clock().NowMs() - started) / 1000.0;
        EXPECT_EQ(Overlay(), n < 60 ? "LEVEL|" + TwoDigits(n) + "|COMPLETE" : "GAME|COMPLETE !!!| ");
        score += 10 * NumberBlocks(level.level);
        ASSERT_NE(Play()._score_total, nullptr);
        EXPECT_EQ(Play()._score_total->GetCaption(), std::to_string(score));
        EXPECT_GE(level.level.TimeLimitSeconds(), 3 * seconds) << "the time limit is less than three replays";
        std::printf("level %d (%s): %u pushes replayed in %.1f s of game time; time limit %d s\n", n,
                    solver::SpeedName(c.speed).c_str(), level.solution.Pushes(), seconds,
                    level.level.TimeLimitSeconds());

        // The next level of the group after the overlay's pause.
        if (n < c.last) {
            ASSERT_GE(play.RunUntil([n] { return _Block::GetLevel() == n + 1 && _Block::IsLevelLoading() == 1; },
                                    kPausePasses + 50),
                      0);
            ASSERT_GE(play.WaitForLevel(), 0);
        }
    }
}

} // namespace
