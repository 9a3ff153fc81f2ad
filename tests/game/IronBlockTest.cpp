// Iron blocks: the burn that a bomb's hit starts, its frames in fixed steps
// and in step with the blocks hit together, and the empty cell that takes
// the burnt block's place, its focus and the blocks above.
#include "KindsFixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;

// Follows an iron block from the hit that marks it to the empty cell that replaces it.
// HitNeighbour only marks the block; the next step starts the burn, later passes change its frame,
// and once it is finished a game step puts a kFly block in its cell and asks for a gravity check.
// The tests use Step for whole passes, or Dispatch and Tick apart where the state between them
// matters. The frames are shared by the iron blocks and are gone once the last one is replaced.
class IronBlockTest : public KindsFixture, public ::testing::Test {
protected:
    // Also runs after a skipped test, when OpenKinds failed to open a board.
    void TearDown() override { CloseBoard(); }
};

TEST_F(IronBlockTest, ABurnShowsItsFramesInFixedStepsThenTheBlocksAboveFallIn)
{
    if (!OpenKinds({"12", "II", ".."}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    Steps(2);
    auto* left = KindAt<_IronBlock>(0, 1);
    auto* right = KindAt<_IronBlock>(1, 1);
    ASSERT_NE(_IronBlock::GetFrames(), nullptr);
    EXPECT_EQ(_IronBlock::GetFrames()->GetCount(), 32);
    _BombBlock::HitNeighbour(left);
    _BombBlock::HitNeighbour(right);
    EXPECT_EQ(left->GetIdle(), 1) << "marked, not yet burning";
    Step();
    for (const _IronBlock* iron : {left, right}) {
        EXPECT_EQ(iron->GetIdle(), 0);
        EXPECT_EQ(iron->GetMoveDistance(), 32.0);
    }

    std::vector<std::string> frames;
    std::vector<int> passes;
    int pass = 0;
    // Dispatch and Tick are called apart so that the finished block can be seen before a game step
    // replaces it. The loop ends without that last Tick. The limit of 400 only stops a burn that
    // never finishes.
    while (left->GetFinished() == 0 && pass < 400) {
        const double before = left->GetMoveDistance();
        Dispatch();
        ++pass;
        if (left->GetMoveDistance() != before || left->GetFinished() == 1) {
            passes.push_back(pass);
            EXPECT_EQ(right->GetMoveDistance(), left->GetMoveDistance()) << "in step";
            EXPECT_EQ(right->GetFinished(), left->GetFinished());
            if (left->GetFinished() == 0) {
                frames.push_back(left->GetFile());
                EXPECT_EQ(right->GetFile(), left->GetFile());
                // The burn picture starts 7 pixels left of and above the cell, whose corner is at
                // (0, 32).
                EXPECT_EQ(left->GetLeft(), -7);
                EXPECT_EQ(left->GetTop(), 32 - 7);
                EXPECT_EQ(left->GetEnabled(), 0);
            }
            // A second hit while it burns changes nothing.
            if (passes.size() == 10)
                _BombBlock::HitNeighbour(left);
        }
        if (left->GetFinished() == 0)
            _Block::Tick();
    }
    // The frames run from 32 down to 17 and back up, with 17 shown twice: 16 + 16 = 32 pictures.
    std::vector<std::string> expected;
    for (int n = 32; n >= 17; --n)
        expected.push_back(Sprite("fire2__" + std::to_string(n) + ".bmp"));
    for (int n = 17; n <= 32; ++n)
        expected.push_back(Sprite("fire2__" + std::to_string(n) + ".bmp"));
    EXPECT_EQ(frames, expected);
    // The 32 frames plus the change that finishes the burn.
    ASSERT_EQ(passes.size(), 33u);
    for (std::size_t i = 1; i < passes.size(); ++i)
        EXPECT_EQ(passes[i] - passes[i - 1], 5) << "80 ms in fixed 20 ms steps";

    // Replaced in the game step of the pass of the last tick.
    _Block::Tick();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"12", "..", ".."}));
    EXPECT_TRUE(_IronBlock::GetLiveBlocks().empty());
    EXPECT_EQ(_IronBlock::GetFrames(), nullptr);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
    const _Block* one = At(0, 0);
    Step();
    EXPECT_EQ(one->GetMoveState(), _Block::kFalling) << "falls in on the next step";
    // The falling block already owns the lower cell while its picture is still on the way.
    EXPECT_EQ(At(0, 1), one);
    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"..", "..", "12"}));
    ExpectConsistent();
}

TEST_F(IronBlockTest, ThePassThatFoundNothingStillSeesEveryLaterMarkAndFinish)
{
    if (!OpenKinds({"1.1", "III", "III"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    // Lets some passes find nothing to do first, so that a search which then stopped looking would
    // miss the changes made by hand below.
    Steps(3);
    KindAt<_IronBlock>(0, 2)->SetFinished(1);
    Step();
    EXPECT_EQ(At(0, 2)->GetType(), _Block::kFly) << "a finished block is replaced";
    Steps(3);
    auto* marked = KindAt<_IronBlock>(1, 2);
    marked->SetMarked(1);
    Step();
    EXPECT_EQ(marked->GetIdle(), 0) << "a marked block starts to burn";
    EXPECT_EQ(KindAt<_IronBlock>(2, 2)->GetIdle(), 1);
}

TEST_F(IronBlockTest, TheFocusOnABurntBlockGoesToItsEmptyCell)
{
    if (!OpenKinds({"I.", "3."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    SelectBlock(0, 0);
    EXPECT_EQ(At(0, 0)->GetFile(), Sprite("skin1_iron_block_0_active.bmp"));
    _BombBlock::HitNeighbour(At(0, 0));
    Settle();
    // The cell is read again because the iron block that stood here has been replaced by another
    // object.
    const _Block* fly = At(0, 0);
    ASSERT_EQ(fly->GetType(), _Block::kFly);
    EXPECT_EQ(Frame::GetFocusFrame(), fly);
    EXPECT_EQ(_Block::GetActiveBlock(), fly);
    EXPECT_EQ(fly->GetFile(), Sprite("skin1_fly_block_active.bmp"));
    EXPECT_EQ(_Block::GetSelectedX(), 0u);
    EXPECT_EQ(_Block::GetSelectedY(), 0u);

    // The keys keep working from the new empty cell.
    platform::PushKey(kDownKey, true);
    // The key stays down for a whole step before its release, so that the press is seen.
    Step();
    platform::PushKey(kDownKey, false);
    Steps(2);
    EXPECT_EQ(_Block::GetSelectedY(), 1u);
}

} // namespace
