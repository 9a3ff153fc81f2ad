// Blocks replaced or deleted while the dispatch still knows them: in a timer
// callback, under a held mouse button, from the focused block's own key
// callback. Nothing may be left pointing at a deleted block (run under
// AddressSanitizer, any use of one fails the test).
#include "BoardFixture.hpp"

#include "shell/Mouse.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;

class BoardLifetimeTest : public BoardFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseBoard(); }
};

_FlyBlock* NewFly(unsigned x, unsigned y)
{
    const CellIndex cell(CellIndex::Pair{x, y});
    auto* fly = new _FlyBlock(ObjectInfo("\\\\test::fly", "\\\\_FlyBlock*", "\\\\test", "_FlyBlock"),
                              _EditorFrame::GetGameContainer(), cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(),
                              Sprite("skin1_fly_block.bmp"), cell);
    fly->Complete();
    return fly;
}

// On the third tick of the first block's vanish, the second block (hovered,
// focused, with its own timer due in the same dispatch) is replaced.
int ticks = 0;
void ReplaceNeighbourOnThirdTick(void*)
{
    if (++ticks == 3)
        NewFly(1, 0);
}

TEST_F(BoardLifetimeTest, ReplacedInsideTheTimerDispatch)
{
    if (!OpenBoard({"66"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    ticks = 0;
    MoveTo(48, 16);
    _Block* second = At(1, 0);
    ASSERT_EQ(Frame::GetHoverFrame(), second);
    ASSERT_EQ(Frame::GetFocusFrame(), second);
    At(0, 0)->SetEvent(kEventTimer, EventInfo(&ReplaceNeighbourOnThirdTick, nullptr));
    Step(); // both start to vanish
    ASSERT_EQ(Frame::GetTimerCount(), 2);
    Steps(6);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(At(1, 0)->GetType(), _Block::kFly);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    EXPECT_NE(Frame::GetHoverFrame(), second);
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "the replaced block's timer went with it";
    Steps(80);
    EXPECT_EQ(Rows(), (std::vector<std::string>{".."}));
    EXPECT_EQ(ShownScore(), 10) << "only the block that finished scores";
    EXPECT_EQ(Overlay(), "LEVEL|01|COMPLETE");
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "the overlay's pause alone";
}

TEST_F(BoardLifetimeTest, ReplacedUnderAHeldMouseButton)
{
    // The 3 stays: the board is not solved.
    if (!OpenBoard({"99", "..", "3."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    MoveTo(16, 16);
    platform::PushLeftButton(true);
    Step(); // pressed on a block that starts to vanish in the same pass
    ASSERT_EQ(Frame::GetPressedFrame(), At(0, 0));
    ASSERT_EQ(_Block::GetMouseDown(), 1);
    for (int i = 0; i < 80 && At(0, 0)->GetType() != _Block::kFly; ++i)
        Step();
    ASSERT_EQ(At(0, 0)->GetType(), _Block::kFly);
    EXPECT_EQ(Frame::GetPressedFrame(), nullptr);
    EXPECT_EQ(_Block::GetMouseDown(), 0) << "the push can no longer be released";
    platform::PushLeftButton(false);
    Steps(3);

    // Hover selection of the empty cells works again.
    MoveTo(16, 48);
    EXPECT_EQ(_Block::GetSelectedY(), 1u);
    EXPECT_EQ(_Block::GetActiveBlock(), At(0, 1));
    Steps(3);
}

TEST_F(BoardLifetimeTest, TheBoardClearedFromTheFocusedBlocksKeyCallback)
{
    if (!OpenBoard({"1..", "2.."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    Step();
    At(0, 1)->SetMoveState(_Block::kPushed);
    ASSERT_EQ(At(0, 1)->StartMove(_Block::kRight), 1); // a move timer running
    MoveTo(16, 16);                                    // hovering the focused block
    ASSERT_EQ(Frame::GetFocusFrame(), At(0, 0));
    ASSERT_EQ(Frame::GetHoverFrame(), At(0, 0));
    // The key callback clears the board, then carries on as the board's
    // own callback on the cell that was selected.
    At(0, 0)->SetEvent(kEventKeyboard, EventInfo(
                                           [](void* block) {
                                               _Block::ClearGrid();
                                               _Block::OnKey(block);
                                           },
                                           At(0, 0)));
    platform::PushKey(_Block::kPauseKey, true);
    Step();
    platform::PushKey(_Block::kPauseKey, false);
    Steps(2);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    EXPECT_EQ(_Block::GetActiveBlock(), nullptr);
    Steps(20);
    EXPECT_EQ(Frame::GetTimerCount(), 0);
}

} // namespace
