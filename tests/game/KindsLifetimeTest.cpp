// The board deleted while a bomb explodes, an iron block burns and a
// teleport runs: between passes, and from a timer callback in the middle of
// the timer dispatch. Nothing may be left pointing at a deleted block or bar
// (run under AddressSanitizer, any use of one fails the test).
#include "KindsFixture.hpp"

#include "toolkit/TimerInfo.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;

class KindsLifetimeTest : public KindsFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseBoard(); }
};

void ClearBoard(void*)
{
    Frame::MarkTimersRemoved(_EditorFrame::GetGameContainer());
    _Block::ClearGrid();
}

TEST_F(KindsLifetimeTest, TheBoardDeletedInTheMiddleOfTheAnimations)
{
    for (const bool inDispatch : {false, true}) {
        SCOPED_TRACE(inDispatch ? "from a timer callback" : "between passes");
        fuse = 100;
        if (!OpenKinds({"IB5.", "BBTD"}, _Block::kNone))
            GTEST_SKIP() << "no generated game data";
        _BombBlock::HitNeighbour(At(0, 0));
        _BombBlock::HitNeighbour(At(1, 0));
        MoveTo(48, 16); // hovering the first bomb
        if (inDispatch) {
            // Its timer stands between the bars' timers and the others.
            board->SetEvent(kEventTimer, EventInfo(&ClearBoard, nullptr));
            board->InsertTimer(board, 600, 1, TimerInfo::kAnimation, 1);
        }
        const auto* bomb = KindAt<_BombBlock>(1, 0);
        const auto* iron = KindAt<_IronBlock>(0, 0);
        const auto* source = KindAt<_TeleBlock>(2, 1);
        int exploding = 0;
        for (int i = 0; i < 200 && At(0, 0); ++i) {
            exploding = bomb->GetMarked();
            if (!inDispatch && bomb->GetMarked() == 1 && bomb->GetBar()->GetValue() < 130)
                _Block::ClearGrid();
            else
                Step();
            if (!At(0, 0))
                break;
            ASSERT_EQ(iron->GetIdle(), 0);
            ASSERT_EQ(source->GetMarked(), 1);
        }
        ASSERT_EQ(At(0, 0), nullptr);
        EXPECT_EQ(exploding, 1);
        Steps(20);
        EXPECT_EQ(Frame::GetTimerCount(), 0);
        EXPECT_EQ(Frame::GetHoverFrame(), board);
        EXPECT_TRUE(_BombBlock::GetLiveBlocks().empty());
        EXPECT_TRUE(_IronBlock::GetLiveBlocks().empty());
        EXPECT_TRUE(_TeleBlock::GetLiveBlocks().empty());
        EXPECT_EQ(_BombBlock::GetFrames(), nullptr);
        EXPECT_EQ(_IronBlock::GetFrames(), nullptr);
        EXPECT_EQ(_TeleBlock::GetFrames(), nullptr);
        EXPECT_EQ(_TeleBlock::GetSoundMark(), 0);

        CloseBoard();

        // The teleport sound of the next board plays.
        OpenKinds({"5.", "TD"}, _Block::kNone);
        Settle();
        EXPECT_EQ(KindRows(), (std::vector<std::string>{".5", "TD"}));
        EXPECT_EQ(Plays("teleport.wav"), 1);
        CloseBoard();
    }
}

} // namespace
