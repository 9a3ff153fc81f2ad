// Blocks and the board: cell places and z-orders, the block's own rules for
// its state, the selection looks, storing and deleting blocks, pausing, the
// kinds' live lists and frame lists, and the picture of a scrolled board.
#include "app/ProcessReset.hpp"
#include "BoardFixture.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;

// The expected values count the cells diagonal by diagonal. With t = rows - 1 - y (0 when y
// reaches the row count) and d = x + t, they equal 100 + d * (d + 1) / 2 + x. For x = 1, y = 23 on
// 25 rows, t = 1 and d = 2, which gives 100 + 3 + 1 = 104. The far corner x = 24, y = 0 has d = 48
// and gives 100 + 1176 + 24 = 1300.
TEST(CellIndexTest, ZOrderRunsDiagonallyFromTheLowerLeftCorner)
{
    ResetProcess();
    struct Case {
        unsigned rows, x, y;
        int z;
    };
    const Case cases[] = {
        {25, 24, 0, 1300}, {25, 0, 24, 100}, {25, 1, 24, 102}, {25, 0, 23, 101},
        {25, 1, 23, 104},  {3, 0, 2, 100},   {3, 2, 0, 112},   {3, 0, 3, 100}, // y equal to the row count: t = 0
    };
    for (const Case& c : cases) {
        _Block::SetBoardSize(25, c.rows);
        EXPECT_EQ(CellIndex(CellIndex::Pair{c.x, c.y}).GetZOrder(), c.z) << c.rows << " rows, " << c.x << "," << c.y;
    }
    ResetProcess();
}

TEST(CellIndexTest, PixelPlaceAndRangeCheck)
{
    ResetProcess();
    // The size comes before the cells, because the two-number constructor checks its arguments
    // against the current board. The origin is added to the cell's place, so cell (3, 2) lies at
    // 96 + 205 = 301 across and 64 + 5 = 69 down.
    _Block::SetBoardSize(4, 3);
    _Block::SetOrigin(205, 5);
    const CellIndex cell(3, 2);
    EXPECT_EQ(cell.GetPixelX(), 3 * 32 + 205);
    EXPECT_EQ(cell.GetPixelY(), 2 * 32 + 5);
    EXPECT_EQ(cell.GetWidth(), 32u);
    EXPECT_EQ(cell.GetHeight(), 32u);
    // Each coordinate is checked by itself: column 4 is the first one off a board of four and
    // stays 0, while row 1 is valid and kept.
    const CellIndex outside(4, 1);
    EXPECT_EQ(outside.GetX(), 0u) << "a column off the board is not taken";
    EXPECT_EQ(outside.GetY(), 1u);
    EXPECT_EQ(CellIndex(CellIndex::Pair{7, 9}).GetX(), 7u) << "the pair form takes any value";

    _Block::SetBoardSize(40, 30);
    EXPECT_EQ(_Block::GetColumnCount(), 25u) << "the board never outgrows the grid";
    EXPECT_EQ(_Block::GetRowCount(), 25u);
    ResetProcess();
}

TEST(BlockStateTest, RequestFlagsByExactName)
{
    ResetProcess();
    // Only the first name is spelled exactly. The next two differ by a capital letter and by a
    // trailing space, and the last is no request at all; each of these is dropped without an error
    // and without setting a flag of a similar name.
    _Block::SetCheck("_check_gravitation", 1);
    _Block::SetCheck("_Check_number_block", 1);
    _Block::SetCheck("_check_block_statistic ", 1);
    _Block::SetCheck("anything", 1);
    EXPECT_EQ(_Block::GetCheck("_check_gravitation"), 1);
    EXPECT_EQ(_Block::GetCheck("_check_number_block"), 0);
    EXPECT_EQ(_Block::GetCheck("_check_block_statistic"), 0);
    EXPECT_EQ(_Block::GetCheck("anything"), 0);
    ResetProcess();
}

class BlockTest : public BoardFixture, public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test may stop anywhere and its board still gets
    // closed. When the test was skipped for want of data, CloseBoard returns at once.
    void TearDown() override { CloseBoard(); }
};

TEST_F(BlockTest, MoveStateDistanceAndSelectedCellRules)
{
    if (!OpenBoard({"1.", ".."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _Block* block = At(0, 0);

    // Move state: any change from rest, only a return to rest otherwise.
    struct StateCase {
        int from, to, result;
    };
    for (const StateCase& c : {StateCase{1, 2, 2}, StateCase{1, 3, 3}, StateCase{3, 2, 3}, StateCase{2, 3, 2},
                               StateCase{3, 1, 1}, StateCase{2, 1, 1}}) {
        // Back to rest first, which is accepted from any state. Without it the state left by one
        // case would block the next: after 3 -> 2 the block is still in 3 and would refuse the 2
        // that the following case starts from.
        block->SetMoveState(1);
        block->SetMoveState(c.from);
        block->SetMoveState(c.to);
        EXPECT_EQ(block->GetMoveState(), c.result) << c.from << " -> " << c.to;
    }

    struct DistanceCase {
        double distance, step, result;
    };
    // The distance stops at zero instead of going negative: 2 - 4 gives 0, and a distance that is
    // already -1 is brought up to 0 as well. The values are small whole numbers, so comparing the
    // doubles exactly is sound.
    for (const DistanceCase& c : {DistanceCase{2, 4, 0}, DistanceCase{0, 4, 0}, DistanceCase{32, 3, 29},
                                  DistanceCase{-1, 1, 0}}) {
        block->SetMoveDistance(c.distance);
        block->ReduceMoveDistance(c.step);
        EXPECT_EQ(block->GetMoveDistance(), c.result) << c.distance << " - " << c.step;
    }

    // Starts from (1, 1) so that the second call can show both outcomes: the column keeps its 1
    // and the row visibly changes to 0. A caller that passes a half-valid cell therefore ends up
    // on a mix of the old and the new one.
    _Block::SetSelectedCell(1, 1);
    _Block::SetSelectedCell(2, 0);
    EXPECT_EQ(_Block::GetSelectedX(), 1u) << "a column off the board leaves the column";
    EXPECT_EQ(_Block::GetSelectedY(), 0u) << "but a valid row is still taken";
}

TEST_F(BlockTest, KindsTakeTheirFlagsAndTheKindListsFollowTheLiveBlocks)
{
    // The fixture builds column by column, so the 1 at (0, 0) is made before the 2 at (1, 1). No
    // step is run, so the 1 still rests although the cell below it is empty and gravity points
    // down.
    if (!OpenBoard({"1#", ".2"}))
        GTEST_SKIP() << "no generated game data";
    struct Case {
        unsigned x, y;
        int type, movable, gravity, enterable, empty;
    };
    for (const Case& c : {Case{0, 0, 3, 1, 1, 0, 0}, Case{0, 1, 1, 0, 0, 1, 1}}) {
        const _Block* block = At(c.x, c.y);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetType(), c.type);
        EXPECT_EQ(block->GetMovable(), c.movable);
        EXPECT_EQ(block->GetGravityAffected(), c.gravity);
        EXPECT_EQ(block->GetEnterable(), c.enterable);
        EXPECT_EQ(block->GetEmpty(), c.empty);
        EXPECT_EQ(block->GetIdle(), 1);
        EXPECT_EQ(block->GetMoveState(), 1);
        EXPECT_EQ(block->GetDirection(), 4);
        EXPECT_EQ(block->GetFocusSound(), 0);
    }
    EXPECT_EQ(At(1, 0), nullptr) << "a wall";

    ASSERT_EQ(_NumberBlock::GetLiveBlocks().size(), 2u);
    EXPECT_EQ(_NumberBlock::GetLiveBlocks()[0], At(0, 0)) << "construction order";
    ASSERT_NE(_NumberBlock::GetFrames(), nullptr);
    EXPECT_EQ(_NumberBlock::GetFrames()->GetCount(), 32);
    EXPECT_NE(_NumberBlock::GetFrames()->Find(Sprite("del1__32.bmp")), nullptr);

    // Storing a block over another deletes it; the last number block takes
    // the frames with it, and the next one builds them again.
    new _FlyBlock(ObjectInfo("\\\\test::fly", "\\\\_FlyBlock*", "\\\\test", "_FlyBlock"), board, 0, 0, 100,
                  Sprite("skin1_fly_block.bmp"), CellIndex(0, 0));
    // The 2 at (1, 1) is still alive, so the shared frame list has to stay.
    EXPECT_EQ(_NumberBlock::GetLiveBlocks().size(), 1u);
    ASSERT_NE(_NumberBlock::GetFrames(), nullptr);
    _Block::DeleteBoard();
    EXPECT_TRUE(_NumberBlock::GetLiveBlocks().empty());
    EXPECT_EQ(_NumberBlock::GetFrames(), nullptr);
    EXPECT_EQ(At(0, 0), nullptr);
    // The grid is empty but the board size still stands, so a single block can be built into its
    // cell.
    Build(1, 1, '5');
    ASSERT_NE(_NumberBlock::GetFrames(), nullptr);
    EXPECT_EQ(_NumberBlock::GetFrames()->GetCount(), 32);
}

TEST_F(BlockTest, SelectionLooks)
{
    // The tests of the looks call Select directly and never run the game step, so no rule pass can
    // change a block in between.
    if (!OpenBoard({"3.S", "..."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _NumberBlock* number = NumberAt(0, 0);
    _Block* fly = At(1, 0);
    _Block* solid = At(2, 0);

    // An idle number block with the focus: active look.
    number->Select(1);
    EXPECT_EQ(Frame::GetFocusFrame(), number);
    EXPECT_EQ(_Block::GetActiveBlock(), number);
    EXPECT_EQ(number->GetTabStop(), 1);
    EXPECT_EQ(number->GetLook(), _Block::kLookActive);
    EXPECT_EQ(number->GetFile(), NumberSprite(3, "_active.bmp"));

    // Space held with the focus on it, or the left button down: selected.
    platform::PushKey(kSpace, true);
    // The pushed key counts only after a dispatch has pumped the event. The look is then chosen
    // inside Select, which is why each change of key or button is followed by another Select(1).
    Dispatch();
    number->Select(1);
    EXPECT_EQ(number->GetLook(), _Block::kLookSelected);
    EXPECT_EQ(number->GetFile(), NumberSprite(3, "_selected.bmp"));
    platform::PushKey(kSpace, false);
    Dispatch();
    Dispatch();
    number->Select(1);
    EXPECT_EQ(number->GetFile(), NumberSprite(3, "_active.bmp"));
    // The pointer rests at (700, 500), away from the board, so the button makes the look
    // "selected" wherever it is pressed.
    platform::PushLeftButton(true);
    Dispatch();
    number->Select(1);
    EXPECT_EQ(number->GetLook(), _Block::kLookSelected);
    platform::PushLeftButton(false);
    Dispatch();

    // Another block highlighted takes the highlight and the tab stop.
    fly->Select(1);
    // There is one highlighted block at a time. Selecting the new one also deselects the old one,
    // so the number needs no Select(0) of its own.
    EXPECT_EQ(_Block::GetActiveBlock(), fly);
    EXPECT_EQ(number->GetTabStop(), 0);
    EXPECT_EQ(number->GetLook(), _Block::kLookNormal);
    EXPECT_EQ(number->GetFile(), NumberSprite(3, ".bmp"));
    EXPECT_EQ(fly->GetFile(), Sprite("skin1_fly_block_active.bmp"));
    EXPECT_EQ(fly->GetComposed(), 1) << "a highlighted empty cell is drawn";
    fly->Select(0);
    EXPECT_EQ(fly->GetFile(), Sprite("skin1_fly_block.bmp"));
    EXPECT_EQ(fly->GetComposed(), 0) << "a plain empty cell is not drawn";

    // A block that is not idle: the number shows its busy look, the other
    // kinds do nothing.
    number->SetIdle(0);
    number->Select(1);
    EXPECT_EQ(number->GetLook(), _Block::kLookBusy);
    EXPECT_EQ(number->GetFile(), NumberSprite(3, "_unactive.bmp"));
    // Puts the number back to idle and plain, so that the checks on the solid block and on marking
    // start from a known state.
    number->SetIdle(1);
    number->Select(0);
    solid->SetIdle(0);
    solid->Select(1);
    EXPECT_EQ(solid->GetLook(), _Block::kLookNormal);
    EXPECT_NE(_Block::GetActiveBlock(), solid);
    solid->SetIdle(1);

    // A marked block ignores selection both ways.
    number->Select(1);
    // Marked only after the selection: a block marked first would ignore Select(1) and never get
    // the active look that the next lines rely on.
    number->SetMarked(1);
    number->Select(0);
    EXPECT_EQ(number->GetLook(), _Block::kLookActive);
    fly->Select(1);
    // For a marked block the look and the picture can disagree from here on, so neither may be
    // derived from the other.
    EXPECT_EQ(number->GetLook(), _Block::kLookNormal) << "set by the deselection of the highlighted block";
    EXPECT_EQ(number->GetFile(), NumberSprite(3, "_active.bmp")) << "but its picture stays";
}

TEST_F(BlockTest, StoringOverTheFocusAndDeletingTheBoardLeaveNothingBehind)
{
    if (!OpenBoard({"12", ".."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    SelectBlock(0, 0);
    // Makes the block the focus, the pressed frame and the highlighted block at once, so three
    // separate pointers to it must be cleared when it is deleted.
    Frame::SetPressedFrame(At(0, 0));
    ASSERT_EQ(Frame::GetFocusFrame(), At(0, 0));
    // The new block enters the grid through its constructor, which deletes the one in that cell.
    // Pointers to the old block are dead after this line, so the checks below ask for the cell
    // again.
    new _FlyBlock(ObjectInfo("\\\\test::fly", "\\\\_FlyBlock*", "\\\\test", "_FlyBlock"), board, 0, 0, 100,
                  Sprite("skin1_fly_block.bmp"), CellIndex(0, 0));
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    EXPECT_EQ(Frame::GetPressedFrame(), nullptr);
    EXPECT_EQ(_Block::GetActiveBlock(), nullptr) << "the highlighted block went with it";
    EXPECT_EQ(At(0, 0)->GetType(), _Block::kFly);

    SelectBlock(1, 0);
    _Block::DeleteBoard();
    EXPECT_EQ(_Block::GetActiveBlock(), nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 2; ++x)
            EXPECT_EQ(At(x, y), nullptr);
    // Has no expectation of its own: a full dispatch and game step over the emptied grid would run
    // into any pointer to a deleted block that was left behind.
    Step();
}

TEST_F(BlockTest, PauseHidesTheBoardAndStopsTheTimers)
{
    if (!OpenBoard({"1.", ".."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _Block* block = At(0, 0);
    _Block::SetPause(0);
    EXPECT_EQ(Frame::GetTimersPaused(), 0);
    // A probe: had the repeated SetPause(0) walked the board, it would have enabled this block
    // again.
    block->SetEnabled(0);
    _Block::SetPause(0);
    EXPECT_EQ(block->GetEnabled(), 0) << "the pause already in force touches nothing";

    _Block::SetPause(1);
    EXPECT_EQ(Frame::GetTimersPaused(), 1);
    EXPECT_EQ(block->IsShown(), 0);
    EXPECT_EQ(block->GetEnabled(), 0);
    EXPECT_EQ(board->IsShown(), 0);
    _Block::SetPause(0);
    EXPECT_EQ(Frame::GetTimersPaused(), 0);
    EXPECT_EQ(block->IsShown(), 1);
    // The block was disabled by hand before the pause and comes out enabled. Ending a pause
    // enables the blocks without remembering their earlier state.
    EXPECT_EQ(block->GetEnabled(), 1);
    EXPECT_EQ(board->IsShown(), 1);

    // Without a game container the board walks do nothing.
    Play().game_container = nullptr;
    _Block::EnableBoard(0);
    EXPECT_EQ(block->GetEnabled(), 1);
    EXPECT_EQ(_Block::IsOnBoard(block), 0);
    // The same two calls with the container back in place, to show that its absence alone stopped
    // them.
    Play().game_container = board;
    EXPECT_EQ(_Block::IsOnBoard(block), 1);
    _Block::EnableBoard(0);
    EXPECT_EQ(At(1, 1)->GetEnabled(), 0);
}

TEST_F(BlockTest, InitEmptiesTheGridWithoutDeletingAndRequestsEveryPass)
{
    if (!OpenBoard({"1"}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _Block* block = At(0, 0);
    // Set to 0 beforehand so that the 1 read after Init can only come from Init.
    _Block::SetBoardActive(0);
    _Block::Init();
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(_Block::GetBoardActive(), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckNumber), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckStatistic), 1);
    EXPECT_EQ(_Block::GetExpectedChecksum(0), 0);
    EXPECT_EQ(_Block::GetExpectedChecksum(61), 0);
    EXPECT_EQ(block->GetType(), _Block::kNumber) << "still alive";
    // The grid no longer leads to this block, so clearing the board could not reach it; the test
    // deletes it through the pointer it kept.
    delete block;
}

TEST_F(BlockTest, AScrolledBoardShowsEveryRowWhereItLies)
{
    // 20 rows reach below the 600 pixels of the game container; no two equal
    // numbers touch.
    std::vector<std::string> rows;
    // Twenty rows of 32 pixels make 640, 40 more than the container shows. The rows alternate so
    // that a picture shifted by one row shows a different number in every column.
    for (int row = 0; row < 20; ++row)
        rows.push_back(row % 2 ? "231" : "123");
    if (!OpenBoard(rows, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    board->SetScrollMode(Container::kScrollBoth);
    Container::RecalculateAll();
    ScrollButtons* scroll = board->GetScrollButtons();
    const ScrollButton* down = scroll->GetButton(ScrollButtons::kDown);
    ASSERT_NE(down, nullptr);
    // The second offset is half a cell, so the top edge cuts through a row instead of falling
    // between two.
    for (int offset : {0, 16}) {
        SCOPED_TRACE(offset);
        if (offset > 0) {
            // One step of the down arrow.
            scroll->SetCurrentLimiter(ScrollButtons::kVertical);
            ScrollButtons::ScrollDown(scroll);
            // The container is marked as changed so that the recalculation composes its picture at
            // the new offset before the pixels are read.
            board->SetChanged(1);
            Container::RecalculateAll();
        }
        ASSERT_EQ(board->GetScrollY(), offset);
        // Each pixel of the board's columns above the arrow strip shows the
        // block whose cell holds that point of the content: unscrolled, the
        // row that crosses the bottom edge; scrolled, the row that crosses
        // the top edge.
        for (int y = 0; y < down->GetTop(); ++y)
            for (int x = 0; x < 3 * kCell; ++x) {
                const int contentY = y + offset;
                const _Block* block = At(static_cast<unsigned>(x / kCell), static_cast<unsigned>(contentY / kCell));
                ASSERT_NE(block, nullptr);
                const COLORREF expected = block->GetDC()->GetPixel(x % kCell, contentY % kCell);
                // Pixels whose value is 0 in the block's own picture are left out of the
                // comparison.
                if (expected != 0) {
                    // An assertion rather than an expectation, so the first wrong pixel ends the
                    // test instead of reporting thousands.
                    ASSERT_EQ(board->GetSprite()->GetPixel(x, y), expected) << "pixel " << x << "," << y;
                }
            }
    }
}

} // namespace
