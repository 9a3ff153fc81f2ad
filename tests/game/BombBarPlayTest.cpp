// A bomb's fuse bar as the player sees it: drawn whole over the bomb through
// every push and fall, in a window (32 bits) and full screen (16 bits); and
// the pointer over the bar points at the bomb, and a press there is the
// bomb's.
#include "PlayFixture.hpp"

#include "game/_BombBlock.hpp"
#include "toolkit/ProgressBar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace playtest;

_BombBlock* TheBomb()
{
    const auto& bombs = _BombBlock::GetLiveBlocks();
    return bombs.size() == 1 ? bombs[0] : nullptr;
}

struct Depth {
    const char* name;
    const char* fullScreen;
    // Full screen in the size of the test's desktop, which needs no scaling.
    int width;
    int height;
    // The bar's first fill colour as a pixel of the depth.
    std::uint32_t fill;
};

void PrintTo(const Depth& depth, std::ostream* out)
{
    *out << depth.name;
}

struct Push {
    int key;
    // Where the bomb rests after the push and its fall.
    unsigned x;
    unsigned y;
};

struct Case {
    const char* name;
    Level level;
    unsigned x;
    unsigned y;
    std::vector<Push> pushes;
};

// Gravity off, the bomb pushed each way; then under each gravity a push
// that lets it fall four cells (at the accelerating speed of the shipped
// settings).
std::vector<Case> Cases()
{
    const auto level = [](std::vector<std::string> rows, const char* gravity) {
        Level l;
        l.rows = std::move(rows);
        l.gravity = gravity;
        // 60 s: the bar keeps its first colour throughout.
        l.fuse = 600;
        return l;
    };
    return {
        {"gravity-stop",
         level({"1...2", ".....", "..*..", ".....", "....."}, "stop"),
         2,
         2,
         {{kRight, 3, 2}, {kUp, 3, 1}, {kLeft, 2, 1}, {kDown, 2, 2}, {kRight, 3, 2}, {kRight, 4, 2}}},
        {"gravity-down", level({"*....", "I....", ".....", ".....", "1...2", "IIIII"}, "down"), 0, 0, {{kRight, 1, 4}}},
        {"gravity-up", level({"IIIII", "1...2", ".....", ".....", "I....", "*...."}, "up"), 0, 5, {{kRight, 1, 1}}},
        {"gravity-left", level({"I1..I*", "I.....", "I2...."}, "left"), 5, 0, {{kDown, 1, 1}}},
        {"gravity-right", level({"*I..1I", ".....I", "....2I"}, "right"), 0, 0, {{kDown, 4, 1}}},
    };
}

class BombBarPlayTest : public ::testing::TestWithParam<Depth> {};

INSTANTIATE_TEST_SUITE_P(BothDepths, BombBarPlayTest,
                         ::testing::Values(Depth{"Window32", "0", 800, 600, 0xff00},
                                           Depth{"FullScreen16", "1", 1024, 768, 0xff0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pass of every push, and at rest after it: all of the bar's fill is
// drawn at the bar's place, which is its place on the bomb.
TEST_P(BombBarPlayTest, TheFuseBarStaysDrawnThroughEveryPushAndFall)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        PlaySetup setup;
        setup.settings = {{"fullscreen", GetParam().fullScreen}};
        setup.width = GetParam().width;
        setup.height = GetParam().height;
        setup.levels[1] = c.level;
        PlayGame play(setup);
        play.NewGame();
        _BombBlock* bomb = TheBomb();
        ASSERT_NE(bomb, nullptr);
        ASSERT_EQ(bomb->GetCell().GetX(), c.x);
        ASSERT_EQ(bomb->GetCell().GetY(), c.y);
        ProgressBar* bar = bomb->GetBar();
        const Frame* board = Play().game_container;

        // The fill drawn in the bar's box, and the fill the bar has now
        // (its width less the border and the gap on each side, by the fill
        // length less the same at its ends).
        const auto drawn = [&] {
            int count = 0;
            for (int dy = 0; dy < bar->GetHeight(); ++dy)
                for (int dx = 0; dx < bar->GetWidth(); ++dx)
                    if (play->BackBuffer()->GetPixel(board->GetAbsX() + bar->GetLeft() + dx,
                                                     board->GetAbsY() + bar->GetTop() + dy) == GetParam().fill)
                        ++count;
            return count;
        };
        const auto fill = [&] { return (bar->GetWidth() - 4) * (bar->FillLength() - 2); };
        const auto expectWholeBar = [&](const char* when) {
            EXPECT_EQ(drawn(), fill()) << when << ", bomb at " << bomb->GetCell().GetX() << ", "
                                       << bomb->GetCell().GetY() << ", z-order " << bomb->GetZOrder()
                                       << ", the bar's " << bar->GetZOrder();
        };
        play->RunPasses(1);
        ASSERT_GT(fill(), 0);
        expectWholeBar("before the first push");

        play.Select(c.x, c.y);
        for (const Push& push : c.pushes) {
            SCOPED_TRACE("push to " + std::to_string(push.x) + ", " + std::to_string(push.y));
            play->PressKey(kSelect);
            play->RunPasses(1);
            play->PressKey(push.key);
            int passes = 0;
            bool moved = false;
            int missed = 0;
            while (passes++ < 200 && !(moved && bomb->GetIdle() == 1 && bomb->GetMoveState() == _Block::kAtRest)) {
                play->RunPasses(1);
                if (passes == 2)
                    play->ReleaseKey(push.key);
                moved = moved || bomb->GetIdle() != 1;
                if (drawn() != fill() && missed++ == 0)
                    ADD_FAILURE() << "while the bomb moves, pass " << passes << ": " << drawn() << " of " << fill()
                                  << " fill pixels drawn; bomb z-order " << bomb->GetZOrder() << ", the bar's "
                                  << bar->GetZOrder();
            }
            play->ReleaseKey(kSelect);
            play->RunPasses(2);
            ASSERT_EQ(bomb->GetCell().GetX(), push.x);
            ASSERT_EQ(bomb->GetCell().GetY(), push.y);
            ASSERT_EQ(bomb->GetIdle(), 1);
            EXPECT_EQ(missed, 0) << "passes on which the bar was not drawn whole";
            expectWholeBar("at rest");
            EXPECT_EQ(bar->GetLeft() - bomb->GetLeft(), _BombBlock::kBarX) << "the bar on the bomb";
            EXPECT_EQ(bar->GetTop() - bomb->GetTop(), _BombBlock::kBarY) << "the bar on the bomb";
            EXPECT_EQ(bar->GetZOrder(), bomb->GetZOrder() + 1);
        }
        EXPECT_EQ(bomb->GetMarked(), 0) << "the fuse still burns";
        SaveFrameFor(*play, std::string("bomb-bar-") + GetParam().name + "-" + c.name);
    }
}

// The pointer over the bar's fill inside the bomb's cell (near its top, the
// cell's middle, near its bottom) selects the bomb as it does over the rest
// of the bomb, and a press there goes to the bomb, not to its bar; over the
// part of the bar below the cell it points at the block in that cell.
TEST(BombBarPointerTest, ThePointerOverTheBarPointsAtTheBomb)
{
    PlaySetup setup;
    Level level;
    level.rows = {"1...2", ".....", "..*..", ".....", "....."};
    level.gravity = "stop";
    level.fuse = 600;
    setup.levels[1] = level;
    PlayGame play(setup);
    play.NewGame();
    _BombBlock* bomb = TheBomb();
    ASSERT_NE(bomb, nullptr);
    const _Block* one = _Block::GetBoardBlock(0, 0);
    const _Block* below = _Block::GetBoardBlock(2, 3);
    ASSERT_NE(below, nullptr);

    struct Point {
        const char* name;
        // From the bomb's top left corner.
        int px, py;
        const _Block* hit;
    };
    const Point points[] = {{"top of the fill", 14, 16, bomb},
                            {"middle of the cell", 16, 16, bomb},
                            {"bottom of the cell", 12, 30, bomb},
                            {"below the cell", 14, 38, below}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        // The selection elsewhere first: on the 1.
        play.PointAt(one);
        play->RunPasses(3);
        ASSERT_EQ(_Block::GetSelectedX(), 0u);
        ASSERT_EQ(_Block::GetSelectedY(), 0u);

        const int x = bomb->GetAbsX() + p.px;
        const int y = bomb->GetAbsY() + p.py;
        play.PointAt(x, y);
        play->RunPasses(3);
        ASSERT_EQ(play->BackBuffer()->GetPixel(x, y), 0xff00u) << "the point shows the bar's fill";
        EXPECT_EQ(Frame::GetHoverFrame(), p.hit) << "the block under the pointer, not the bar";
        EXPECT_EQ(_Block::GetSelectedX(), p.hit->GetCell().GetX());
        EXPECT_EQ(_Block::GetSelectedY(), p.hit->GetCell().GetY());
        EXPECT_EQ(p.hit->GetLook(), _Block::kLookActive);

        play->PressLeft();
        play->RunPasses(1);
        EXPECT_EQ(Frame::GetPressedFrame(), p.hit) << "the press";
        play->ReleaseLeft();
        play->RunPasses(2);
    }
    EXPECT_EQ(bomb->GetCell().GetX(), 2u);
    EXPECT_EQ(bomb->GetCell().GetY(), 2u);
}

} // namespace
