// Number blocks: which groups vanish, the vanish animation with its sound,
// the replacement by empty cells with the score and the hand-over of focus
// and selection, and the per-number counts.
#include "BoardFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace boardtest;

// Plays small boards written as rows of characters and follows equal numbers from match to
// replacement. OpenBoard leaves a match request pending, so the first pass marks touching equal
// blocks. Timers then run their animation, and the game step after it swaps the finished blocks
// for empty cells and adds the score. That swap ends the life of the old blocks, so pointers to
// them are good only up to that step. CloseBoard may run twice, at the end of a test's loop and
// again in TearDown.
class NumberBlockTest : public BoardFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseBoard(); }

    // Passes until nothing moves or vanishes any more.
    void Settle(int limit = 400)
    {
        // Reaching the limit is not reported here; the caller's own expectations have to show that
        // the board never came to rest.
        for (int i = 0; i < limit; ++i) {
            // The pass comes before the look at the board, since a freshly opened board stands
            // still although its first match is yet to run.
            Step();
            bool busy = false;
            for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
                for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
                    if (const _Block* block = At(x, y); block && (block->GetIdle() != 1 || block->GetFinished()))
                        busy = true;
            // Resting blocks alone are not enough: a running timer or a posted number check can
            // still start another match.
            if (!busy && Frame::GetTimerCount() == 0 && _Block::GetCheck(_Block::kCheckNumber) == 0)
                return;
        }
    }
};

TEST_F(NumberBlockTest, TouchingEqualBlocksVanishAndScore)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int gravity;
        std::vector<std::string> after;
        int score;
    };
    // Each vanished block is worth 10, so two pairs give 40. The diagonal pair needs kNone: with
    // gravity down the upper 1 would fall beside the lower one and match. In the last case the
    // upper 4 falls one row, from row 0 to row 1, and touches the 4 in row 2.
    const Case cases[] = {
        {"a pair side by side", {"11"}, _Block::kDown, {".."}, 20},
        {"a pair one above the other", {"1", "1"}, _Block::kDown, {".", "."}, 20},
        {"a diagonal pair", {"1.", ".1"}, _Block::kNone, {"1.", ".1"}, 0},
        {"different numbers", {"12", "21"}, _Block::kNone, {"12", "21"}, 0},
        {"three in an L", {"1.", "11"}, _Block::kNone, {"..", ".."}, 30},
        {"three in a row", {"222"}, _Block::kDown, {"..."}, 30},
        {"two pairs at once", {"1122"}, _Block::kDown, {"...."}, 40},
        {"the edge compares only inside the board", {"3S", "S3"}, _Block::kNone, {"3S", "S3"}, 0},
        {"a block falls onto its partner", {"4.", "..", "4S"}, _Block::kDown, {"..", "..", ".S"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenBoard(c.rows, c.gravity))
            GTEST_SKIP() << "no generated game data";
        Settle();
        EXPECT_EQ(Rows(), c.after);
        EXPECT_EQ(ShownScore(), c.score);
        ExpectConsistent();
        CloseBoard();
    }
}

TEST_F(NumberBlockTest, APairVanishesOverTwentyFiveFramesWithTheSoundAtBothEnds)
{
    if (!OpenBoard({"77"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    // Both pointers are used until the Tick that replaces the blocks, and not after it.
    _NumberBlock* a = NumberAt(0, 0);
    _NumberBlock* b = NumberAt(1, 0);
    Step(); // the match pass that Init asked for
    for (const _NumberBlock* block : {a, b}) {
        EXPECT_EQ(block->GetMarked(), 1);
        EXPECT_EQ(block->GetIdle(), 0);
        EXPECT_EQ(block->GetMoveDistance(), 25.0);
    }
    EXPECT_FALSE(TakeSound("block_delete.wav"));

    // One firing every second pass, both blocks in step.
    std::vector<std::string> frames;
    std::vector<int> soundAt;
    int firings = 0;
    // 26 firings at one every second pass need about 52 passes, so 100 leaves room and still ends
    // the loop if the animation hangs.
    for (int pass = 0; pass < 100 && a->GetFinished() == 0; ++pass) {
        const double before = b->GetMoveDistance();
        Dispatch();
        // A firing shows as a changed distance; the finished flag is tested too, so that the
        // closing firing counts even if the distance stays put.
        if (b->GetMoveDistance() != before || b->GetFinished() == 1) {
            ++firings;
            EXPECT_EQ(a->GetMoveDistance(), b->GetMoveDistance());
            if (b->GetFinished() == 0)
                frames.push_back(b->GetFile());
            if (TakeSound("block_delete.wav"))
                soundAt.push_back(firings);
        }
        // No game step once the blocks are finished: it would replace them, and the checks after
        // the loop still read both.
        if (a->GetFinished() == 0)
            _Block::Tick();
    }
    std::vector<std::string> expected;
    // Firing n shows picture 26 - n: the first shows 25 and the 25th shows 1. The 26th shows none
    // and finishes the block, hence 26 firings for 25 pictures.
    for (int n = 25; n >= 1; --n)
        expected.push_back(Sprite("del1__" + std::to_string(n) + ".bmp"));
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(firings, 26);
    EXPECT_EQ(soundAt, (std::vector<int>{1, 26})) << "the second block plays again on the last tick";
    EXPECT_EQ(_NumberBlock::GetBatchSound(), 0);
    for (const _NumberBlock* block : {a, b}) {
        EXPECT_EQ(block->GetFinished(), 1);
        EXPECT_EQ(block->IsShown(), 0) << "hidden on the last tick";
        EXPECT_EQ(block->GetEnterable(), 0) << "a finished block still holds its cell";
    }
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckNumber), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);

    // The next game step replaces both, scores once and runs the
    // statistics pass in the same step.
    const int shows = ScoreShows();
    _Block::Tick();
    EXPECT_EQ(Rows(), (std::vector<std::string>{".."}));
    EXPECT_EQ(ShownScore(), 20);
    EXPECT_EQ(ScoreShows() - shows, 1);
    EXPECT_EQ(Overlay(), "LEVEL|01|COMPLETE") << "the board is clear";
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckStatistic), 0);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1) << "posted for the next step";
    EXPECT_TRUE(_NumberBlock::GetLiveBlocks().empty());
    EXPECT_EQ(_NumberBlock::GetFrames(), nullptr) << "gone with the last number block";
}

TEST_F(NumberBlockTest, WithTheSoundOffNothingIsPlayed)
{
    if (!OpenBoard({"55"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    // Set before the first pass, because that pass already starts the pair vanishing.
    SetSoundStatus(0);
    Settle();
    EXPECT_EQ(Rows(), (std::vector<std::string>{".."}));
    EXPECT_FALSE(TakeSound("block_delete.wav"));
    EXPECT_EQ(_NumberBlock::GetBatchSound(), 0);
}

TEST_F(NumberBlockTest, TheFocusOnAVanishedBlockGoesToItsEmptyCell)
{
    // The 3 stays behind so that the board is not clear; otherwise the level would end and its
    // overlay would come up before the key is tried.
    if (!OpenBoard({"88", "3."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    SelectBlock(1, 0);
    Settle();
    // Fetched only after Settle, since the number block selected above has been replaced by then.
    const _Block* fly = At(1, 0);
    ASSERT_EQ(fly->GetType(), _Block::kFly);
    EXPECT_EQ(Frame::GetFocusFrame(), fly);
    EXPECT_EQ(_Block::GetActiveBlock(), fly);
    EXPECT_EQ(_Block::GetSelectedX(), 1u);
    EXPECT_EQ(_Block::GetSelectedY(), 0u);
    EXPECT_EQ(fly->GetTabStop(), 1);
    EXPECT_EQ(fly->GetFile(), Sprite("skin1_fly_block_active.bmp"));

    // The keys keep working from the new empty cell.
    platform::PushKey(kDownKey, true);
    // One pass between press and release lets the game see the key held down.
    Step();
    platform::PushKey(kDownKey, false);
    Steps(2);
    EXPECT_EQ(_Block::GetSelectedY(), 1u);
}

TEST_F(NumberBlockTest, CountsFollowTheLiveBlocks)
{
    if (!OpenBoard({"12", "34", "S4"}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    // The counts are a snapshot that CountNumbers takes from the live blocks, so it is called
    // again after each change before they are read.
    _NumberBlock::CountNumbers();
    EXPECT_EQ(_NumberBlock::GetNumberCount(4), 2u);
    EXPECT_EQ(_NumberBlock::GetNumberCount(1), 1u);
    EXPECT_EQ(_NumberBlock::GetNumberCount(0), 0u);
    // Numbers outside 0 to 9 read as a count of 0.
    EXPECT_EQ(_NumberBlock::GetNumberCount(-1), 0u);
    EXPECT_EQ(_NumberBlock::GetNumberCount(10), 0u);
    EXPECT_EQ(_NumberBlock::IsAllCleared(), 0);

    // The vanishing pair still counts until it is replaced.
    Step();
    ASSERT_EQ(NumberAt(1, 1)->GetMarked(), 1);
    _NumberBlock::CountNumbers();
    EXPECT_EQ(_NumberBlock::GetNumberCount(4), 2u);
    Settle();
    _NumberBlock::CountNumbers();
    EXPECT_EQ(_NumberBlock::GetNumberCount(4), 0u);
    EXPECT_EQ(_NumberBlock::GetNumberCount(3), 1u);

    // Numbers outside 0 to 9 are not counted, but the block still lives.
    _Block::DeleteBoard();
    // The test does not delete this block itself: the DeleteBoard below takes it away, and the
    // board container outlives both calls.
    new _NumberBlock(ObjectInfo("\\\\test::n", "\\\\_NumberBlock*", "\\\\test", "_NumberBlock"), board, 0, 0, 100,
                     NumberSprite(1, ".bmp"), CellIndex(0, 0), 12);
    _NumberBlock::CountNumbers();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(_NumberBlock::GetNumberCount(i), 0u);
    // Ten zero counts do not mean a cleared board: the block numbered 12 is in none of them and
    // still holds this at 0.
    EXPECT_EQ(_NumberBlock::IsAllCleared(), 0);
    _Block::DeleteBoard();
    _NumberBlock::CountNumbers();
    EXPECT_EQ(_NumberBlock::IsAllCleared(), 1);
}

} // namespace
