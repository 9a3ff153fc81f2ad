// Moves: pushes by key and by mouse with their rules, the move timer's
// steps, falls with and without acceleration, the pass-through rule, and the
// selection that follows a pushed block.
#include "BoardFixture.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace boardtest;

// Each test opens a board from text rows, one character a cell, drives it pass by pass with
// simulated keys, mouse or direct StartMove calls, and then reads the blocks and the static
// members of _Block. A move changes the grid when it starts and the picture only over the
// following passes, so tests of the target cell can look at once, while tests of positions wait
// until the block is idle.
class BlockMovesTest : public BoardFixture, public ::testing::Test {
protected:
    // Runs as well when an ASSERT or a skip leaves a test early. Tests that loop over cases close
    // their last board themselves, so CloseBoard is then called a second time with no board open.
    void TearDown() override { CloseBoard(); }

    // Holds the select key and the direction key for the passes given,
    // then lets both go.
    void Push(int key, int passes = 2)
    {
        // The select key goes down first, because a direction key without it is a stroke that
        // moves the selection instead of pushing. Five passes run in all, fewer than a slide over
        // one cell takes, so after a successful push the block may still be moving on return.
        platform::PushKey(kCtrl, true);
        platform::PushKey(key, true);
        Steps(passes);
        platform::PushKey(kCtrl, false);
        platform::PushKey(key, false);
        Steps(3);
    }

    // The top (or left) of the block at each raise of its event 18, that
    // is at every firing of its timer that moves or may move it.
    struct Track {
        // Not owned. The Track itself is handed to the event as a bare pointer, so it has to stay
        // alive for as long as the block can raise the event.
        const _Block* block = nullptr;
        bool vertical = true;
        std::vector<int> positions;
    };
    static void Record(void* argument)
    {
        // The cast is right only if the EventInfo was built with the address of a Track; nothing
        // checks the type.
        auto* track = static_cast<Track*>(argument);
        track->positions.push_back(track->vertical ? track->block->GetTop() : track->block->GetLeft());
    }
    // Turns absolute positions into the distance gone at each firing, with start as the position
    // before the first one. For start 0 and positions 4, 8, 12 the result is 4, 4, 4; no positions
    // give an empty result.
    static std::vector<int> Deltas(int start, const std::vector<int>& positions)
    {
        std::vector<int> deltas;
        for (int p : positions) {
            deltas.push_back(p - start);
            start = p;
        }
        return deltas;
    }
};

// A push is refused along the gravity axis in both directions, at the edge, and into a cell that
// holds a wall, a solid block or another number. With no gravity all four directions are open.
TEST_F(BlockMovesTest, PushesByKeyFollowTheGravityAxisAndTheTargetCell)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int gravity;
        int key;
        unsigned fromX, fromY, toX, toY; // to == from: refused
    };
    // The solid block under the 1 keeps it from falling when gravity is down, so a change of cell
    // can only come from the push. The boards for the other gravities put the S on the side the
    // block would fall to.
    const std::vector<std::string> centre = {"...", ".1.", ".S."};
    const Case cases[] = {
        {"gravity down, left into an empty cell", centre, _Block::kDown, kLeftKey, 1, 1, 0, 1},
        {"gravity down, right", centre, _Block::kDown, kRightKey, 1, 1, 2, 1},
        {"gravity down, up along the axis", centre, _Block::kDown, kUpKey, 1, 1, 1, 1},
        {"gravity stop, up", centre, _Block::kNone, kUpKey, 1, 1, 1, 0},
        {"gravity stop, down into a solid block", centre, _Block::kNone, kDownKey, 1, 1, 1, 1},
        {"gravity left, up", {"...", "S1.", "..."}, _Block::kLeft, kUpKey, 1, 1, 1, 0},
        {"gravity left, right along the axis", {"...", "S1.", "..."}, _Block::kLeft, kRightKey, 1, 1, 1, 1},
        {"gravity right, left along the axis", {"...", ".1S", "..."}, _Block::kRight, kLeftKey, 1, 1, 1, 1},
        {"gravity up, down along the axis", {".S.", ".1.", "..."}, _Block::kUp, kDownKey, 1, 1, 1, 1},
        {"toward the edge", {"1."}, _Block::kNone, kLeftKey, 0, 0, 0, 0},
        {"into a wall", {".1#"}, _Block::kNone, kRightKey, 1, 0, 1, 0},
        {"into another number block", {"12."}, _Block::kNone, kRightKey, 0, 0, 0, 0},
        {"an empty cell does not move", {"..."}, _Block::kNone, kRightKey, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenBoard(c.rows, c.gravity))
            GTEST_SKIP() << "no generated game data";
        // Lets the gravity pass requested at set-up run before the push, so that it cannot mix
        // with the result.
        Step();
        SelectBlock(c.fromX, c.fromY);
        // Taken before the push, so the checks below compare the identity of the block and not
        // just the type found in the cell.
        _Block* block = At(c.fromX, c.fromY);
        Push(c.key);
        EXPECT_EQ(At(c.toX, c.toY), block);
        EXPECT_EQ(block->GetCell().GetX(), c.toX);
        EXPECT_EQ(block->GetCell().GetY(), c.toY);
        // Equal coordinates mark a refusal. Idle must still be 1, since no move began. The rest
        // state is asked only of movable blocks, because one case tries to push an empty cell.
        if (c.toX == c.fromX && c.toY == c.fromY) {
            EXPECT_EQ(block->GetIdle(), 1);
            if (block->GetMovable() == 1) {
                EXPECT_EQ(block->GetMoveState(), _Block::kAtRest) << "a refused push puts the block back to rest";
            }
        } else {
            // A move swaps two cells: the empty block of the target goes to the cell the pushed
            // block left, so no cell is ever without a block.
            const _Block* left = At(c.fromX, c.fromY);
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->GetType(), _Block::kFly) << "the empty cell took the old place";
        }
        ExpectConsistent();
        CloseBoard();
    }
}

// While 2 slides away to the right, the empty block it displaced is still crossed by the picture
// of 2. Only a block going the same way can enter that cell without running into it; one from
// below would cut across.
TEST_F(BlockMovesTest, ABlockDisplacedByAMoveMayBeEnteredOnlyInTheSameDirection)
{
    if (!OpenBoard({"12.", ".3."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    _Block* one = At(0, 0);
    _Block* two = At(1, 0);
    _Block* three = At(1, 1);
    // StartMove is called directly here, so the test sets the pushed state that a key or mouse
    // push would have set before it.
    two->SetMoveState(_Block::kPushed);
    ASSERT_EQ(two->StartMove(_Block::kRight), 1);
    // This is the empty block that stood at (2, 0); the swap has already brought it to (1, 0),
    // although the picture of 2 has not moved yet.
    const _Block* displaced = At(1, 0);
    ASSERT_EQ(displaced->GetType(), _Block::kFly);
    EXPECT_EQ(displaced->GetEnterable(), 0);
    EXPECT_EQ(displaced->GetIdle(), 0);
    EXPECT_EQ(displaced->GetEnabled(), 0);
    EXPECT_EQ(displaced->GetPassDirection(), _Block::kRight);

    three->SetMoveState(_Block::kPushed);
    EXPECT_EQ(three->StartMove(_Block::kUp), 0) << "another direction may not enter it";
    // The refused StartMove itself takes the pushed mark off again; the test does nothing in
    // between.
    EXPECT_EQ(three->GetMoveState(), _Block::kAtRest);
    one->SetMoveState(_Block::kPushed);
    EXPECT_EQ(one->StartMove(_Block::kRight), 1) << "a follower in the same direction may";
    EXPECT_EQ(At(1, 0), one);
    // The second swap carries the same empty block one cell further left, so it has gone from (2,
    // 0) over (1, 0) to (0, 0).
    EXPECT_EQ(At(0, 0), displaced);

    // The displaced block is barred while the moves run, so its flags are read only after both
    // have ended.
    StepsUntilIdle(one);
    StepsUntilIdle(two);
    EXPECT_EQ(Rows(), (std::vector<std::string>{".12", ".3."}));
    EXPECT_EQ(displaced->GetEnterable(), 1);
    EXPECT_EQ(displaced->GetIdle(), 1);
    EXPECT_EQ(displaced->GetPassDirection(), _Block::kNone);
    // Picture position and drawing order must match the final cell (0, 0), not one of the two
    // cells it passed through.
    EXPECT_EQ(displaced->GetLeft(), 0);
    EXPECT_EQ(displaced->GetZOrder(), CellIndex(0, 0).GetZOrder());
    ExpectConsistent();
}

// One cell is 32 pixels wide, and step times firings has to give exactly that: 4 * 8 at speed 2
// and 2 * 16 at speed 1. Gravity makes no difference to a sideways slide.
TEST_F(BlockMovesTest, TheMoveTimerSlidesThePictureInFixedSteps)
{
    struct Case {
        int moveBlocks;
        int gravity;
        int step;
        int movingFirings;
    };
    for (const Case& c : {Case{2, _Block::kDown, 4, 8}, Case{1, _Block::kDown, 2, 16}, Case{2, _Block::kNone, 4, 8},
                          Case{1, _Block::kNone, 2, 16}}) {
        SCOPED_TRACE("block speed " + std::to_string(c.moveBlocks) + ", gravity " + std::to_string(c.gravity));
        if (!OpenBoard({"1.."}, c.gravity))
            GTEST_SKIP() << "no generated game data";
        SetMoveBlocks(c.moveBlocks);
        Step();
        _Block* block = At(0, 0);
        SelectBlock(0, 0);
        Track track{block, false, {}};
        // Must be in place before StartMove, or the first steps would be missing from the track.
        block->SetEvent(kEventTimer, EventInfo(&Record, &track));
        block->SetMoveState(_Block::kPushed);
        ASSERT_EQ(block->StartMove(_Block::kRight), 1);
        EXPECT_EQ(block->GetMoveDistance(), 32.0);

        // The 20 ms timer of a fixed-step frame fires on every second 13 ms
        // pass; the firing after the last step ends the move.
        int passes = 0;
        int firings = 0;
        // The limit of 100 only keeps a move that never ends from hanging the test; the slower
        // speed needs 34 passes.
        while (block->GetIdle() != 1 && passes < 100) {
            // Record runs inside Dispatch, so a longer list afterwards shows that the timer fired
            // in this pass.
            const std::size_t before = track.positions.size();
            Dispatch();
            ++passes;
            if (track.positions.size() > before) {
                ++firings;
                EXPECT_EQ(passes % 2, 0) << "firing on pass " << passes;
            }
            // The pass is split into Dispatch and Tick for this check: the end of the move raises
            // both requests, and they have to be read before Tick acts on them.
            if (block->GetIdle() == 1) {
                EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1) << "the end of the move asks for gravity";
                EXPECT_EQ(_Block::GetCheck(_Block::kCheckNumber), 1) << "and for the match pass";
            }
            _Block::Tick();
        }
        EXPECT_EQ(firings, c.movingFirings);
        // At speed 2 the steps come on passes 2, 4 and so on to 16, and the ninth firing ends the
        // move on pass 18, which is 2 * (8 + 1). That last firing adds no position, so firings
        // stays at 8.
        EXPECT_EQ(passes, 2 * (c.movingFirings + 1));
        EXPECT_EQ(Deltas(0, track.positions), std::vector<int>(static_cast<std::size_t>(c.movingFirings), c.step));
        EXPECT_EQ(block->GetLeft(), 32);
        EXPECT_EQ(block->GetEnabled(), 1);
        EXPECT_EQ(block->GetMoveState(), _Block::kAtRest);
        EXPECT_EQ(block->GetDirection(), _Block::kNone);
        EXPECT_EQ(Frame::GetTimerCount(), 0) << "the move timer is gone";
        // The empty block that changed places with the pushed one is free again: idle, and open to
        // a block from any side.
        const _Block* fly = At(0, 0);
        EXPECT_EQ(fly->GetIdle(), 1);
        EXPECT_EQ(fly->GetEnterable(), 1);
        EXPECT_EQ(fly->GetComposed(), 0) << "a deselected empty cell is not drawn";
        EXPECT_EQ(_Block::GetSelectedX(), 1u) << "the selection followed the pushed block";
        EXPECT_EQ(_Block::GetActiveBlock(), block);
        CloseBoard();
    }
}

// The block falls three cells, 96 pixels. With acceleration the step grows by one pixel from cell
// to cell, 2, 3, 4; without it the step is the one of the block speed, 4 at speed 2 and 2 at speed
// 1.
TEST_F(BlockMovesTest, FallsAccelerateOrKeepTheBlockSpeed)
{
    // One firing per entry: how far the picture went.
    std::vector<int> accelerated(16, 2);
    accelerated.insert(accelerated.end(), 10, 3); // 30 of the second cell's 32
    accelerated.push_back(0);                     // 2 left, less than a step: skipped
    // The recorded steps add up to 32 + 30 + 0 + 32 = 94. The 2 pixels skipped in the second cell
    // are not made up between cells, only by the final snap, which adds no entry and brings the
    // top to 96.
    accelerated.insert(accelerated.end(), 8, 4);
    struct Case {
        int gravityBlocks;
        int moveBlocks;
        std::vector<int> deltas;
    };
    const Case cases[] = {
        {2, 2, accelerated},
        {1, 2, std::vector<int>(24, 4)},
        {1, 1, std::vector<int>(48, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gravity mode " + std::to_string(c.gravityBlocks));
        if (!OpenBoard({"1", ".", ".", "."}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        SetGravityBlocks(c.gravityBlocks);
        SetMoveBlocks(c.moveBlocks);
        _Block* block = At(0, 0);
        Track track{block, true, {}};
        // Set before the first Step, because that pass already starts the fall.
        block->SetEvent(kEventTimer, EventInfo(&Record, &track));
        Step(); // the gravity pass that Init asked for starts the fall
        EXPECT_EQ(block->GetMoveState(), _Block::kFalling);
        EXPECT_EQ(At(0, 1), block) << "the grid changes at the start of each cell";
        StepsUntilIdle(block);
        EXPECT_EQ(Deltas(0, track.positions), c.deltas);
        EXPECT_EQ(block->GetTop(), 96) << "the snap puts it exactly on its cell";
        // The speed gained must not carry over into the next fall.
        EXPECT_EQ(block->GetAcceleration(), 0);
        EXPECT_EQ(Rows(), (std::vector<std::string>{".", ".", ".", "1"}));
        ExpectConsistent();
        CloseBoard();
    }
}

// The blocks above can start in the same pass as the lowest one because they enter, in the same
// direction, a cell that is just being left.
TEST_F(BlockMovesTest, AColumnFallsTogetherThroughTheCellsItsLeaderVacates)
{
    if (!OpenBoard({"1", "2", "3", ".", "."}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    _Block* blocks[3] = {At(0, 0), At(0, 1), At(0, 2)};
    Step();
    for (_Block* block : blocks)
        EXPECT_EQ(block->GetMoveState(), _Block::kFalling) << "one gravity pass starts all three";
    for (int pass = 0; pass < 200 && blocks[0]->GetIdle() != 1; ++pass) {
        Step();
        // Distance fallen by the lowest block, which started at 2 * 32 = 64. The other two started
        // at 32 and 0 and must have gone equally far in every pass: with the lowest at 72 the tops
        // above it are 40 and 8, so no gap or overlap shows.
        const int offset = blocks[2]->GetTop() - 64;
        EXPECT_EQ(blocks[1]->GetTop() - 32, offset);
        EXPECT_EQ(blocks[0]->GetTop(), offset);
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{".", ".", "1", "2", "3"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blocks[i]->GetTop(), (i + 2) * kCell);
    // The two empty blocks that were below the column have been passed up through it, and their
    // pictures must have gone along to the top cells.
    EXPECT_EQ(At(0, 0)->GetTop(), 0);
    EXPECT_EQ(At(0, 1)->GetTop(), 32);
    ExpectConsistent();
}

// With Space the selection travels with the block, so held keys push it again and again until the
// edge stops it at 4. With Ctrl the selection ends on the empty cell left behind, where there is
// nothing to push, and the block stays at 1.
TEST_F(BlockMovesTest, TheSelectionFollowsAPushOnlyWithSpaceAsTheSelectKey)
{
    struct Case {
        int fireKey;
        unsigned blockX;    // where the block ends with the keys held
        unsigned selectedX; // where the selection ends
    };
    for (const Case& c : {Case{kSpace, 4, 4}, Case{kCtrl, 1, 0}}) {
        SCOPED_TRACE(c.fireKey == kSpace ? "Space" : "Ctrl");
        if (!OpenBoard({"1...."}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        SetFireKey(c.fireKey);
        Step();
        _Block* block = At(0, 0);
        SelectBlock(0, 0);
        Mouse::ShowCursor(0);
        platform::PushKey(c.fireKey, true);
        platform::PushKey(kRightKey, true);
        // Enough for four cells in a row: a slide takes 18 passes at speed 2, about 72 together.
        Steps(100);
        // Checked with the keys still down, since letting go of the direction key alone counts as
        // a stroke and would move the selection.
        EXPECT_EQ(block->GetCell().GetX(), c.blockX);
        EXPECT_EQ(_Block::GetSelectedX(), c.selectedX);
        EXPECT_EQ(block->GetIdle(), 1);
        platform::PushKey(c.fireKey, false);
        platform::PushKey(kRightKey, false);
        Steps(3);
        ExpectConsistent();
        CloseBoard();
    }
}

// The start cell is remembered while the push runs. Whether the selection stays with the block is
// decided by Space still being held, not by how the push began.
TEST_F(BlockMovesTest, ReleasingSpaceDuringAPushSendsTheSelectionBack)
{
    if (!OpenBoard({"1.."}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    SetFireKey(kSpace);
    Step();
    _Block* block = At(0, 0);
    SelectBlock(0, 0);
    Mouse::ShowCursor(0);
    platform::PushKey(kSpace, true);
    platform::PushKey(kRightKey, true);
    // Enough to start the push, far too few to finish it, so Space is let go in the middle of the
    // slide.
    Steps(2);
    ASSERT_EQ(block->GetCell().GetX(), 1u);
    EXPECT_EQ(_Block::GetSelectedX(), 1u) << "the selection went with the block";
    EXPECT_EQ(_Block::GetRemembered(), 1);
    // Right stays held: its release would move the selection.
    platform::PushKey(kSpace, false);
    StepsUntilIdle(block);
    EXPECT_EQ(block->GetCell().GetX(), 1u);
    EXPECT_EQ(_Block::GetSelectedX(), 0u) << "back where the block started";
    EXPECT_EQ(_Block::GetRemembered(), 0);
    // The active block has to change together with the selected cell; it is now the empty block at
    // (0, 0), not the pushed one.
    EXPECT_EQ(_Block::GetActiveBlock(), At(0, 0));
    platform::PushKey(kRightKey, false);
    Steps(3);
}

// Each direction is struck twice on a board of two by two: the first stroke moves the selection,
// the second meets the edge and must leave it where it is, without wrapping round.
TEST_F(BlockMovesTest, StrokesMoveTheSelectionAndStopAtTheEdges)
{
    if (!OpenBoard({"12", "34"}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    Step();
    SelectBlock(0, 0);
    struct Stroke {
        int key;
        unsigned x, y;
    };
    for (const Stroke& s : {Stroke{kDownKey, 0, 1}, Stroke{kDownKey, 0, 1}, Stroke{kRightKey, 1, 1},
                            Stroke{kRightKey, 1, 1}, Stroke{kUpKey, 1, 0}, Stroke{kUpKey, 1, 0},
                            Stroke{kLeftKey, 0, 0}, Stroke{kLeftKey, 0, 0}}) {
        platform::PushKey(s.key, true);
        // One pass with the key down makes one stroke. The passes after the release let it be
        // noticed, so the next stroke of the same key counts as a new one.
        Step();
        platform::PushKey(s.key, false);
        Steps(2);
        EXPECT_EQ(_Block::GetSelectedX(), s.x);
        EXPECT_EQ(_Block::GetSelectedY(), s.y);
        EXPECT_EQ(Mouse::IsCursorVisible(), 0) << "a stroke hides the pointer";
        EXPECT_EQ(Frame::GetFocusFrame(), At(s.x, s.y));
        EXPECT_EQ(At(s.x, s.y)->GetLook(), _Block::kLookActive);
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"12", "34"})) << "strokes without the select key push nothing";
}

TEST_F(BlockMovesTest, AMoveWaitsWhileTheGameIsPaused)
{
    if (!OpenBoard({"1.."}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    Step();
    _Block* block = At(0, 0);
    block->SetMoveState(_Block::kPushed);
    ASSERT_EQ(block->StartMove(_Block::kRight), 1);
    // The timer fires on every second pass, so this is three steps, 12 pixels at speed 2: the
    // block is under way but not there yet.
    Steps(6);
    const int left = block->GetLeft();
    EXPECT_GT(left, 0);
    _Block::SetPause(1);
    // Unpaused, these 20 passes would bring ten more firings. The block must keep its exact
    // position and is hidden meanwhile; after the pause the same move goes on to 32.
    Steps(20);
    EXPECT_EQ(block->GetLeft(), left);
    EXPECT_EQ(block->IsShown(), 0);
    _Block::SetPause(0);
    StepsUntilIdle(block);
    EXPECT_EQ(block->GetLeft(), 32);
    EXPECT_EQ(block->IsShown(), 1);
}

// One key press has to do three things together: show the text, change the game state and stop the
// timers of all frames.
TEST_F(BlockMovesTest, ThePauseKeyOpensThePauseBox)
{
    if (!OpenBoard({"1."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    MakeMessageBox();
    Step();
    SelectBlock(0, 0);
    platform::PushKey(_Block::kPauseKey, true);
    Step();
    platform::PushKey(_Block::kPauseKey, false);
    Steps(2);
    EXPECT_EQ(BoxMessage(), "P A U S E");
    EXPECT_EQ(_EditorFrame::GetGameState(), 1);
    EXPECT_EQ(Frame::GetTimersPaused(), 1);
}

// The longer part of the travel from press to release decides the axis, and its sign the
// direction. Equal parts count as horizontal, so (-9, 9) goes left, and no travel at all goes
// right.
TEST_F(BlockMovesTest, TheMousePushGoesTheMainWayOfThePointersTravel)
{
    struct Case {
        int dx, dy;
        unsigned toX, toY;
    };
    const Case cases[] = {
        {0, 0, 2, 1},    // a click pushes right
        {12, 3, 2, 1},   // right
        {-12, 3, 0, 1},  // left
        {3, -12, 1, 0},  // up
        {-3, 12, 1, 2},  // down
        {-9, 9, 0, 1},   // the diagonal is horizontal
        {9, -9, 2, 1},   // the diagonal is horizontal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        if (!OpenBoard({"...", ".1.", "..."}, _Block::kNone))
            GTEST_SKIP() << "no generated game data";
        Step();
        _Block* block = At(1, 1);
        // The middle of cell (1, 1), as 32 + 16 = 48. The travels of at most 12 pixels end between
        // 36 and 60, still inside the cell.
        MoveTo(48, 48);
        EXPECT_EQ(_Block::GetSelectedX(), 1u) << "the hover selects the block";
        EXPECT_EQ(_Block::GetActiveBlock(), block);
        platform::PushLeftButton(true);
        // Press, travel and release get a pass each, so the board sees them as three separate
        // events.
        Step();
        EXPECT_EQ(_Block::GetMouseDown(), 1);
        EXPECT_EQ(block->GetLook(), _Block::kLookSelected) << "the left button held";
        platform::WarpPointer(48 + c.dx, 48 + c.dy);
        Step();
        platform::PushLeftButton(false);
        Step();
        EXPECT_EQ(_Block::GetMouseDown(), 0);
        EXPECT_EQ(At(c.toX, c.toY), block);
        StepsUntilIdle(block);
        ExpectConsistent();
        CloseBoard();
    }
}

TEST_F(BlockMovesTest, TheMousePushKeepsTheRulesOfAPush)
{
    if (!OpenBoard({"...", ".1.", ".S."}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    Step();
    _Block* block = At(1, 1);
    MoveTo(48, 48);
    platform::PushLeftButton(true);
    Step();
    // 18 pixels up, which puts the pointer at 30, outside the block's own cell that begins at 32.
    // The push still belongs to the block that was pressed.
    platform::WarpPointer(48, 30);
    Step();
    platform::PushLeftButton(false);
    Step();
    EXPECT_EQ(At(1, 1), block) << "up is along the gravity axis";
    EXPECT_EQ(block->GetMoveState(), _Block::kAtRest);

    // A vanishing block keeps the press point but moves on no release.
    block->SetIdle(0);
    MoveTo(48, 48);
    platform::PushLeftButton(true);
    Step();
    EXPECT_EQ(NumberAt(1, 1)->GetPressX(), 48);
    platform::PushLeftButton(false);
    Step();
    EXPECT_EQ(At(1, 1), block);
    EXPECT_EQ(block->GetMoveState(), _Block::kAtRest) << "a busy block is not marked pushed";
    block->SetIdle(1);
}

// A push that never starts must not leave the pushed mark behind. The later fall proves it,
// because the gravity pass takes up a block at rest.
TEST_F(BlockMovesTest, APushRefusedBeforeItStartsLeavesTheBlockAtRest)
{
    // A busy block (vanishing, being teleported) is pushed; once idle again
    // it falls with the next gravity pass, as a block at rest does.
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by mouse" : "by key");
        if (!OpenBoard({"1.", ".."}, _Block::kNone))
            GTEST_SKIP() << "no generated game data";
        Step();
        _Block* block = At(0, 0);
        block->SetIdle(0);
        if (byMouse) {
            // A click in the middle of cell (0, 0). It asks for a push to the right, as the key
            // does in the other branch, and the cell there is empty.
            MoveTo(16, 16);
            platform::PushLeftButton(true);
            Step();
            platform::PushLeftButton(false);
            Step();
        } else {
            SelectBlock(0, 0);
            Push(kRightKey);
        }
        EXPECT_EQ(At(0, 0), block);
        EXPECT_EQ(block->GetMoveState(), _Block::kAtRest);

        block->SetIdle(1);
        // Gravity was off until now, so the block has had no chance to fall. The direction and the
        // request are set by hand, and Tick alone then runs the gravity pass.
        _Block::SetGravitation(_Block::kDown);
        _Block::SetCheck(_Block::kCheckGravitation, 1);
        _Block::Tick();
        EXPECT_EQ(At(0, 1), block) << "it falls";
        EXPECT_EQ(block->GetMoveState(), _Block::kFalling);
        StepsUntilIdle(block);
        ExpectConsistent();
        CloseBoard();
    }
}

// Each case switches off just one of the conditions for playing, so each of them must be enough by
// itself to refuse a push.
TEST_F(BlockMovesTest, PushesActOnlyWhileTheGameIsPlayed)
{
    struct Case {
        const char* name;
        int boardActive, running, pause;
    };
    const Case cases[] = {
        {"board inactive (end-of-level overlay)", 0, 1, 0},
        {"game not running", 1, 0, 0},
        {"paused", 1, 1, 1},
    };
    for (const Case& c : cases) {
        for (const bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byMouse ? ", by mouse" : ", by key"));
            if (!OpenBoard({"...", ".1.", "..."}, _Block::kNone))
                GTEST_SKIP() << "no generated game data";
            Step();
            _Block* block = At(1, 1);
            // A lambda because the two ways need it at different moments: by mouse between press
            // and release, so that the release is what gets refused, by key before anything is
            // pressed.
            const auto setState = [&c] {
                _Block::SetBoardActive(c.boardActive);
                _Block::SetGameRunning(c.running);
                _Block::SetPause(c.pause);
            };
            if (byMouse) {
                // Pressed while playing, released in the state.
                MoveTo(48, 48);
                platform::PushLeftButton(true);
                Step();
                setState();
                platform::PushLeftButton(false);
                Step();
            } else {
                SelectBlock(1, 1);
                setState();
                Push(kRightKey);
            }
            EXPECT_EQ(At(1, 1), block);
            EXPECT_EQ(block->GetMoveState(), _Block::kAtRest);
            EXPECT_EQ(block->GetIdle(), 1);
            EXPECT_EQ(Frame::GetTimerCount(), 0) << "no move timer";
            // The pause flag is static and belongs to no single board, so it is taken back before
            // the next one is opened.
            _Block::SetPause(0);
            CloseBoard();
        }
    }

    // Playing again, the push acts.
    if (!OpenBoard({"...", ".1.", "..."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    Step();
    _Block* block = At(1, 1);
    // Off and on again: the inactive state must leave nothing behind that still blocks a push.
    _Block::SetBoardActive(0);
    _Block::SetBoardActive(1);
    SelectBlock(1, 1);
    Push(kRightKey);
    EXPECT_EQ(At(2, 1), block);
}

} // namespace
