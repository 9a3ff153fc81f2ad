// Bombs: the fuse bar with its colours, the explosion with its frames and
// sound, the chain of hits on the cells around, and what a pause or a move
// in progress does to an explosion.
#include "KindsFixture.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace boardtest;

// Each test sets the fixture's fuse before it calls OpenKinds, because the bomb is built there.
// The fuse counts tenths of a second and the bar holds ten times that number, so each tick takes
// 10 off.
class BombBlockTest : public KindsFixture, public ::testing::Test {
protected:
    // Also closes the board when a failed ASSERT leaves a test early. Tests that loop over cases
    // close each board themselves as well, so CloseBoard must bear a second call.
    void TearDown() override { CloseBoard(); }

    // What changes on every tick of a bomb's bar.
    static std::tuple<unsigned, int, int> State(const _BombBlock* bomb)
    {
        // The value alone is not enough: a bomb without a fuse ends on its first tick, which shows
        // in the bar being hidden and in the finished flag.
        return {bomb->GetBar()->GetValue(), bomb->GetBar()->IsShown(), bomb->GetFinished()};
    }
    // The fill colour drawn near the bottom of the bar (it empties upward).
    static std::uint32_t Fill(const _BombBlock* bomb)
    {
        return bomb->GetBar()->GetDC()->GetSurface()->GetPixel(4, 30);
    }
};

TEST_F(BombBlockTest, TheFuseEmptiesInRealTimeChangingColour)
{
    struct Case {
        const char* name;
        Mode mode;
        // Expected pixels as each depth stores them; Fill reads the surface raw, without
        // converting to a common colour format.
        std::uint32_t full, middle, low;
    };
    const Case cases[] = {
        {"32 bits per pixel", Mode::Window32, 0xff00, 0xff, 0xff0000},
        {"16 bits per pixel", Mode::FullScreen16, 0xff0, 0xff, 0xf000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fuse = 30;
        if (!OpenKinds({"B"}, _Block::kNone, c.mode))
            GTEST_SKIP() << "no generated game data";
        auto* bomb = KindAt<_BombBlock>(0, 0);
        ProgressBar* bar = bomb->GetBar();
        EXPECT_EQ(bar->GetMax(), 300u);
        EXPECT_EQ(bar->GetValue(), 300u);
        EXPECT_EQ(bar->GetLeft(), 9);
        EXPECT_EQ(bar->GetTop(), 12);
        EXPECT_EQ(Fill(bomb), c.full);

        // Value and colour after each tick; the tick passes.
        std::vector<std::pair<unsigned, std::uint32_t>> ticks;
        std::vector<int> passes;
        // 30 ticks of 8 passes need about 240 passes; the limit of 400 only stops a bar that never
        // empties.
        for (int pass = 1; pass <= 400 && bar->GetValue() > 0; ++pass) {
            const unsigned before = bar->GetValue();
            Step();
            if (bar->GetValue() != before) {
                ticks.emplace_back(bar->GetValue(), Fill(bomb));
                passes.push_back(pass);
            }
        }
        // Has to be an ASSERT, since the lookups below index this vector by value.
        ASSERT_EQ(ticks.size(), 30u);
        // A tick falls on the first pass at or after 100 ms: 7 passes make 91 ms, 8 make 104. The
        // wait before the first tick is not measured.
        for (std::size_t i = 1; i < passes.size(); ++i)
            EXPECT_EQ(passes[i] - passes[i - 1], 8) << "100 ms real time: on 104 ms at 13 ms a pass";
        // Pairs on both sides of each colour change: the second colour starts at 200 and the third
        // at 100, two thirds and one third of 300.
        const std::pair<unsigned, std::uint32_t> expected[] = {
            {290, c.full}, {210, c.full}, {200, c.middle}, {110, c.middle}, {100, c.low}, {30, c.low}};
        for (const auto& [value, colour] : expected) {
            SCOPED_TRACE(value);
            // The first entry is the value after one tick, so 290 is at 30 - 29 - 1 = 0 and 30 is
            // at 30 - 3 - 1 = 26.
            EXPECT_EQ(ticks[30 - value / 10 - 1].first, value);
            EXPECT_EQ(ticks[30 - value / 10 - 1].second, colour);
        }
        EXPECT_EQ(bar->IsShown(), 1) << "ignites on the next tick";
        EXPECT_EQ(bomb->GetMarked(), 0);
        CloseBoard();
    }
}

TEST_F(BombBlockTest, TheExplosionShowsItsFramesWithTheSoundAtBothEnds)
{
    struct Case {
        const char* name;
        unsigned fuse;
        int sound;
        std::vector<int> soundTicks;
        int framesFromTick;
        int frames;
        int lastTick;
    };
    // With a fuse of 30, tick 30 empties the bar and plays the sound, ticks 31 to 46 show the 16
    // fire frames, and tick 47 plays the sound again and ends the bomb. A fuse of 16 skips the
    // fire and ends on tick 17.
    const Case cases[] = {
        {"a fuse of 3 s", 30, 1, {30, 47}, 31, 16, 47},
        {"a fuse just long enough for the fire", 17, 1, {17, 34}, 18, 16, 34},
        {"a short fuse: no fire frames", 16, 1, {16, 17}, 0, 0, 17},
        {"no fuse: ignites on the first tick", 0, 1, {1}, 0, 0, 1},
        {"with the sound off", 30, 0, {}, 31, 16, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fuse = c.fuse;
        // The number block keeps the level from being solved.
        if (!OpenKinds({"B.", ".1"}, _Block::kNone))
            GTEST_SKIP() << "no generated game data";
        SetSoundStatus(c.sound);
        auto* bomb = KindAt<_BombBlock>(0, 0);
        const CellIndex cell = bomb->GetCell();

        int tick = 0;
        int pass = 0;
        std::vector<int> soundTicks;
        std::vector<int> soundPasses;
        std::vector<std::string> frames;
        int firstFrameTick = 0;
        // Dispatch and Tick run apart here so that the loop can stop between them: the finished
        // bomb can still be read, before the game step replaces it.
        while (bomb->GetFinished() == 0 && pass < 800) {
            const auto before = State(bomb);
            const int plays = Plays("bomb_detonation.wav");
            Dispatch();
            ++pass;
            // Most passes bring no tick for this bomb; counting only those that change its state
            // gives tick numbers that do not depend on the length of a pass.
            if (State(bomb) != before || bomb->GetFinished() == 1) {
                ++tick;
                if (Plays("bomb_detonation.wav") != plays) {
                    soundTicks.push_back(tick);
                    soundPasses.push_back(pass);
                }
                if (bomb->GetFile() != Sprite("skin1_bomb_block.bmp") && bomb->GetFinished() == 0) {
                    if (frames.empty())
                        firstFrameTick = tick;
                    frames.push_back(bomb->GetFile());
                    EXPECT_EQ(bomb->GetLeft(), cell.GetPixelX() - 7);
                    EXPECT_EQ(bomb->GetTop(), cell.GetPixelY() - 7);
                    EXPECT_EQ(bomb->GetZOrder(), 1000);
                    EXPECT_EQ(bomb->GetEnabled(), 0);
                    ASSERT_NE(bomb->GetDC(), nullptr);
                    EXPECT_EQ(bomb->GetDC()->GetAlpha(), 0) << "every fire frame is drawn";
                }
            }
            if (bomb->GetFinished() == 0)
                _Block::Tick();
        }
        EXPECT_EQ(soundTicks, c.soundTicks);
        EXPECT_EQ(tick, c.lastTick);
        EXPECT_EQ(firstFrameTick, c.framesFromTick);
        std::vector<std::string> expected;
        // The frames are numbered downward, from fire1__16 to fire1__1; a case without fire leaves
        // the list empty.
        for (int n = 16; n > 16 - c.frames; --n)
            expected.push_back(Sprite("fire1__" + std::to_string(n) + ".bmp"));
        EXPECT_EQ(frames, expected);
        if (soundPasses.size() == 2 && c.fuse == 30) {
            EXPECT_EQ(soundPasses[1] - soundPasses[0], 17 * 8) << "1.7 s from the empty fuse to the end";
        }
        EXPECT_EQ(bomb->GetBar()->IsShown(), 0);
        EXPECT_EQ(bomb->GetMarked(), 1);

        // The game step of the same pass puts an empty cell in its place.
        _Block::Tick();
        EXPECT_EQ(KindRows(), (std::vector<std::string>{"..", ".1"}));
        EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
        // The bomb is gone after the game step, so its pointer must not be used from here on.
        EXPECT_TRUE(_BombBlock::GetLiveBlocks().empty());
        EXPECT_EQ(_BombBlock::GetFrames(), nullptr) << "the fire frames go with the last bomb";
        Steps(20);
        EXPECT_EQ(Frame::GetTimerCount(), 0);
        CloseBoard();
    }
}

TEST_F(BombBlockTest, AnExplosionSetsOffBombsAndBurnsIronAroundIt)
{
    // The first bomb's explosion reaches the second, whose own explosion
    // reaches the irons at the bottom row; number blocks, empty cells, the
    // iron two cells away and blocks outside the board stay.
    fuse = 100;
    if (!OpenKinds({"II.I", "1B..", "IBI."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    auto* first = KindAt<_BombBlock>(1, 1);
    auto* second = KindAt<_BombBlock>(1, 2);
    // The first bomb ticks every 2 passes (26 ms), the second every 8. The first needs 100 ticks
    // to empty and 8 more to bring its explosion counter from 160 to 90, which is 216 passes, and
    // the second's 27th tick falls on pass 216 too. Other intervals could break the exact values
    // checked below.
    first->SetTimer(20, 1);
    second->SetTimer(100, 1);
    // Grid entries below the board's last row.
    auto* outside = dynamic_cast<_IronBlock*>(BuildKind(1, 3, 'I'));
    ASSERT_NE(outside, nullptr);
    _NumberBlock* number = NumberAt(0, 1);

    // Until the first explosion's counter falls below 100.
    for (int i = 0; i < 2000 && !(first->GetBar()->IsShown() == 0 && first->GetBar()->GetValue() < 100); ++i)
        Step();
    ASSERT_EQ(first->GetBar()->GetValue(), 90u);
    EXPECT_EQ(second->GetMarked(), 1) << "ignited in the same pass: the bars tick in step";
    EXPECT_EQ(second->GetBar()->IsShown(), 0);
    // 160 is the counter right after ignition. The second bomb's own fuse still had most of its
    // 1000 left, so it was the hit that set it off.
    EXPECT_EQ(second->GetBar()->GetValue(), 160u);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {1u, 0u}, {0u, 2u}, {2u, 2u}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(At(x, y)->GetMarked(), 1);
        EXPECT_EQ(At(x, y)->GetIdle(), 0) << "burning since the game step of that pass";
    }
    EXPECT_EQ(At(3, 0)->GetMarked(), 0);

    // Both exploding, they hit each other and both end on the next tick.
    int passes = 0;
    // Left alone, the second bomb would need 16 more ticks of 8 passes, 128 in all; ending along
    // with the first within 20 passes shows that the hit cut it short.
    while (first->GetFinished() == 0 && passes < 20) {
        Dispatch();
        ++passes;
        if (first->GetFinished() == 0)
            _Block::Tick();
    }
    EXPECT_EQ(first->GetFinished(), 1);
    EXPECT_EQ(second->GetFinished(), 1);
    _Block::Tick();
    EXPECT_EQ(At(1, 1)->GetType(), _Block::kFly);
    EXPECT_EQ(At(1, 2)->GetType(), _Block::kFly);

    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"...I", "1...", "...."}));
    EXPECT_EQ(number->GetMarked(), 0);
    EXPECT_EQ(number->GetIdle(), 1);
    EXPECT_EQ(outside->GetMarked(), 0);
    // The two left are the iron at (3, 0) and the one below the board.
    EXPECT_EQ(_IronBlock::GetLiveBlocks().size(), 2u);
    ExpectConsistent();
}

TEST_F(BombBlockTest, APauseDuringTheExplosionKeepsTheBarHidden)
{
    fuse = 20;
    if (!OpenKinds({"B"}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    auto* bomb = KindAt<_BombBlock>(0, 0);
    ProgressBar* bar = bomb->GetBar();
    // Both conditions are needed: the burning fuse also passes 120, but with the bar still shown.
    // The loop ends at 120 on the way down from 160.
    while (bar->IsShown() == 1 || bar->GetValue() > 120)
        Step();
    _Block::SetPause(1);
    EXPECT_EQ(bomb->IsShown(), 0);
    EXPECT_EQ(bar->IsShown(), 0);
    // Five ticks' worth of passes; a running timer would bring the counter down to 70.
    Steps(40);
    EXPECT_EQ(bar->GetValue(), 120u) << "the timers are paused";
    _Block::SetPause(0);
    EXPECT_EQ(bomb->IsShown(), 1);
    EXPECT_EQ(bar->IsShown(), 0) << "the counter goes on running the explosion";

    int ticks = 0;
    while (bomb->GetFinished() == 0 && ticks < 40) {
        const unsigned before = bar->GetValue();
        Dispatch();
        if (bar->GetValue() != before)
            ++ticks;
        EXPECT_EQ(bar->IsShown(), 0);
        if (bomb->GetFinished() == 0)
            _Block::Tick();
    }
    EXPECT_EQ(ticks, 12) << "120 down to 0";
    EXPECT_EQ(bomb->GetFinished(), 1);
}

TEST_F(BombBlockTest, ABombThatIgnitesWhileMovingEndsItsMoveAndMovesNoMore)
{
    fuse = 17;
    if (!OpenKinds({"B..1", "SSSS"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    auto* bomb = KindAt<_BombBlock>(0, 0);
    ProgressBar* bar = bomb->GetBar();
    _Block* empty = At(1, 0);
    // Stops on the tick that empties the bar, one tick before ignition, so that the move started
    // next is still under way when the bomb ignites.
    while (bar->GetValue() > 0)
        Step();
    bomb->SetMoveState(_Block::kPushed);
    ASSERT_EQ(bomb->StartMove(_Block::kRight), 1);
    while (bomb->GetMarked() == 0)
        Step();
    ASSERT_EQ(bomb->GetIdle(), 0);
    // The bomb already holds the new cell in the grid, so the explosion ends the move there rather
    // than taking it back.
    EXPECT_EQ(At(1, 0), bomb);
    EXPECT_EQ(bomb->GetLeft(), 32 - 7) << "the fire in its new cell";

    // The cell it swapped with is an empty cell at rest again.
    EXPECT_EQ(At(0, 0), empty);
    EXPECT_EQ(empty->GetIdle(), 1);
    EXPECT_EQ(empty->GetEnterable(), 1);
    EXPECT_EQ(empty->GetPassDirection(), _Block::kNone);
    EXPECT_EQ(empty->GetLeft(), 0);

    // An exploding bomb takes no further move.
    bomb->SetMoveState(_Block::kPushed);
    EXPECT_EQ(bomb->StartMove(_Block::kRight), 0);
    EXPECT_EQ(bomb->StartMove(_Block::kLeft), 0);
    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"...1", "SSSS"}));
    // Includes the cell the bomb left and the one it exploded in: neither may stay closed to other
    // blocks.
    for (unsigned x = 0; x < 3; ++x) {
        EXPECT_EQ(At(x, 0)->GetIdle(), 1);
        EXPECT_EQ(At(x, 0)->GetEnterable(), 1);
    }
}

} // namespace
