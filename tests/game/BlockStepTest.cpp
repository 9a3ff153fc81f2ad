// The game step: when it runs at all, the time limit, the order of the
// gravity, match, bomb, iron, teleport and statistics passes, and which
// requests wait for the next step.
#include "KindsFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace boardtest;

class BlockStepTest : public KindsFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseBoard(); }

    static void PostAll()
    {
        _Block::SetCheck(_Block::kCheckGravitation, 1);
        _Block::SetCheck(_Block::kCheckNumber, 1);
        _Block::SetCheck(_Block::kCheckStatistic, 1);
    }
    static int Pending()
    {
        return _Block::GetCheck(_Block::kCheckGravitation) + _Block::GetCheck(_Block::kCheckNumber) +
               _Block::GetCheck(_Block::kCheckStatistic);
    }
};

TEST_F(BlockStepTest, TheStepRunsItsPassesInOrderAndClearsTheRequests)
{
    // A finished number block, bomb and iron block, each under a resting
    // number block, and a finished iron block above a teleport's destination.
    if (!OpenKinds({".......", ".789.5I", ".3BI.TD", "SSSSSSS"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    for (const auto& [x, y] : {std::pair{1u, 2u}, {2u, 2u}, {3u, 2u}, {6u, 1u}})
        At(x, y)->SetFinished(1);
    PlantOverlay();
    PostAll();
    _Block::Tick();
    EXPECT_EQ(Overlay(), "") << "the loading overlay went";
    EXPECT_EQ(ShownScore(), 10) << "the vanished number block scored";

    // The match pass, the bomb pass and the iron pass replaced their blocks
    // by empty cells in this order (a new frame takes the next tab order).
    const unsigned number = At(1, 2)->GetTabOrder();
    const unsigned bomb = At(2, 2)->GetTabOrder();
    const unsigned iron = At(3, 2)->GetTabOrder();
    for (const auto& [x, y] : {std::pair{1u, 2u}, {2u, 2u}, {3u, 2u}, {6u, 1u}})
        EXPECT_EQ(At(x, y)->GetType(), _Block::kFly) << x << "," << y;
    EXPECT_LT(number, bomb);
    EXPECT_LT(bomb, iron);
    EXPECT_LT(bomb, At(6, 1)->GetTabOrder());
    // The gravity pass ran before them: the blocks above wait for the next
    // step, whose request the replacements posted.
    for (unsigned x = 1; x <= 3; ++x)
        EXPECT_EQ(At(x, 1)->GetIdle(), 1) << x;
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckStatistic), 0);
    // The teleport test came after the iron pass had freed the cell above
    // the destination.
    EXPECT_EQ(KindAt<_TeleBlock>(5, 2)->GetMarked(), 1);

    _Block::Tick();
    EXPECT_EQ(_Block::GetGameRunning(), 1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(Rows()[1], ".....5.") << "the three fell, the 5 is being sent";
    for (unsigned x = 1; x <= 3; ++x)
        EXPECT_EQ(At(x, 2)->GetMoveState(), _Block::kFalling) << x;
}

TEST_F(BlockStepTest, TheStateDecidesWhetherTheRulesRun)
{
    // The clock: none, at zero, at zero but inactive, or time left. The
    // overlay after the step: the loading overlay still there, gone, or an
    // end-of-level overlay in its place.
    enum Clock { kNoClock, kZero, kZeroInactive, kTimeLeft };
    struct Case {
        const char* name;
        int boardActive, running;
        Clock clock;
        int lives;
        const char* overlay;
        int livesAfter;
        int pendingAfter;
    };
    const Case cases[] = {
        {"board inactive (end-of-level overlay)", 0, 1, kZero, 3, "LOADING...", 3, 3},
        {"the game not running", 1, 0, kZero, 3, "LOADING...", 3, 3},
        {"time over with lives left", 1, 1, kZero, 2, "TIME| |OVER...", 1, 3},
        {"time over without lives", 1, 1, kZero, 0, "GAME| |OVER...", 0, 3},
        {"an inactive clock at zero", 1, 1, kZeroInactive, 3, "", 3, 0},
        {"time left", 1, 1, kTimeLeft, 3, "", 3, 0},
        {"no clock", 1, 1, kNoClock, 3, "", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenBoard({"1", "."}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        if (c.clock != kNoClock)
            MakeClock(0, 0, c.clock == kTimeLeft ? 5 : 0)->SetInactive(c.clock == kZeroInactive ? 1 : 0);
        const _Block* block = At(0, 0);
        PlantOverlay();
        PostAll();
        _Block::SetBoardActive(c.boardActive);
        _Block::SetGameRunning(c.running);
        _Block::SetLives(c.lives);
        _Block::Tick();
        EXPECT_EQ(Overlay(), c.overlay);
        EXPECT_EQ(_Block::GetLives(), c.livesAfter);
        EXPECT_EQ(Pending(), c.pendingAfter);
        if (std::string(c.overlay).find("OVER") != std::string::npos) {
            EXPECT_EQ(_Block::GetGameRunning(), 0);
            EXPECT_EQ(_Block::GetBoardActive(), 0);
        }
        EXPECT_EQ(block->GetMoveState(), c.pendingAfter == 0 ? _Block::kFalling : _Block::kAtRest);
        CloseBoard();
    }
}

TEST_F(BlockStepTest, ALaterPassServesARequestAtOnceAnEarlierOneWaits)
{
    if (!OpenBoard({"1", "."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _Block::Tick();
    ASSERT_EQ(Pending(), 0);

    // The match pass replaces a finished number block and asks for the
    // statistics pass: served in the same step, it finds the level solved.
    // It also asks for gravity, whose pass ran before it: that waits for
    // the next step.
    At(0, 0)->SetFinished(1);
    _Block::SetCheck(_Block::kCheckNumber, 1);
    _Block::Tick();
    EXPECT_EQ(At(0, 0)->GetType(), _Block::kFly);
    EXPECT_EQ(Overlay(), "LEVEL|01|COMPLETE");
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckStatistic), 0);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
    // Back to play, without the overlay's pause.
    Frame::DeleteAllTimers();
    _Block::SetBoardActive(1);
    _Block::SetGameRunning(1);

    // With gravity stop the request is still served and cleared, and
    // nothing falls.
    _Block::DeleteBoard();
    Build(0, 0, '1');
    Build(0, 1, '.');
    _Block::Tick();
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 0);
    EXPECT_EQ(At(0, 0)->GetType(), _Block::kNumber);
    EXPECT_EQ(At(0, 0)->GetIdle(), 1);

    // A request posted while its own pass runs is dropped: the replacement
    // in the statistics pass posts it again.
    _Block::DeleteBoard();
    Build(0, 0, '1');
    Build(0, 1, '.');
    At(0, 0)->SetFinished(1);
    _Block::SetCheck(_Block::kCheckStatistic, 1);
    _Block::Tick();
    EXPECT_EQ(At(0, 0)->GetType(), _Block::kFly) << "replaced and scored in the statistics pass";
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckStatistic), 0);
}

} // namespace
