// The floor under the board as the player sees it: every cell that is not a
// wall lies on a dark tile, so a wall beside play space shows the background
// at a glance, on every background of the game settings and at both colour
// depths; blocks slide over the tiles of both their cells; the tiles follow
// the board's loads, its pause and its end.
#include "PlayFixture.hpp"

#include "game/ProgressCode.hpp"
#include "game/_BoardFloor.hpp"
#include "game/_FlyBlock.hpp"
#include "platform/Files.hpp"
#include "platform/ImageDecode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using namespace playtest;

// Mean brightness (0..1) of the 32 x 32 square at (x, y) of the back buffer.
double CellBrightness(const testsupport::GameHarness& game, int x, int y)
{
    double sum = 0;
    for (int dy = 0; dy < 32; ++dy)
        for (int dx = 0; dx < 32; ++dx) {
            const std::uint32_t p = game.PixelAt(x + dx, y + dy);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    return sum / (32.0 * 32.0 * 3.0 * 255.0);
}

struct Look {
    int background;
    bool fullScreen;
};

std::string LookText(const Look& look)
{
    return "Background" + std::to_string(look.background) + (look.fullScreen ? "_FullScreen16" : "_Window32");
}

std::string LookName(const ::testing::TestParamInfo<Look>& info)
{
    return LookText(info.param);
}

void PrintTo(const Look& look, std::ostream* out)
{
    *out << LookText(look);
}

std::vector<Look> Looks()
{
    std::vector<Look> looks;
    for (const bool fullScreen : {false, true})
        for (int background = 1; background <= 6; ++background)
            looks.push_back({background, fullScreen});
    return looks;
}

class WallLookTest : public ::testing::TestWithParam<Look> {};

INSTANTIATE_TEST_SUITE_P(EveryBackground, WallLookTest, ::testing::ValuesIn(Looks()), LookName);

// Level 50, row 6: the wall (7, 6) stands beside the empty cell (8, 6).
// Both used to show the background alike.
TEST_P(WallLookTest, AWallBesideAnEmptyCellStandsOut)
{
    PlaySetup setup;
    setup.settings = {{"GameLoadKey", GetLevelKey(60)}, {"Background", std::to_string(GetParam().background)}};
    if (GetParam().fullScreen)
        setup.settings.push_back({"fullscreen", "1"});
    PlayGame play(setup);
    ASSERT_EQ(play->BackBuffer()->Format(),
              GetParam().fullScreen ? platform::PixelFormat::RGB565 : platform::PixelFormat::XRGB8888);
    // LOAD GAME, the group of level 50, LOAD.
    play.game().Keys({kDown, kEnter, kTab, kTab, kTab, kTab, kEnter, kTab, kTab, kEnter});
    ASSERT_GE(play.WaitForLevel(), 0);
    ASSERT_EQ(_Block::GetLevel(), 50);
    ASSERT_EQ(_Block::GetBoardBlock(7, 6), nullptr) << "level 50 no longer has its wall at (7, 6)";
    const _Block* empty = _Block::GetBoardBlock(8, 6);
    ASSERT_NE(dynamic_cast<const _FlyBlock*>(empty), nullptr) << "level 50 no longer has an empty cell at (8, 6)";
    play->RunPasses(2);

    const double wall = CellBrightness(*play, empty->GetAbsX() - 32, empty->GetAbsY());
    const double floor = CellBrightness(*play, empty->GetAbsX(), empty->GetAbsY());
    EXPECT_GE(wall - floor, 0.08) << "wall " << wall << ", empty cell " << floor;
    SaveFrameFor(*play, "level50-" + LookName({GetParam(), 0}));
}

// A block pushed in each direction, gravity off: halfway, the part of its
// old cell that it has left and the part of the new cell that it has not
// reached yet show the floor as a resting empty cell does, and the block
// itself is drawn whole, also where the new cell lies above it in z-order
// (right and up).
TEST(BoardFloorTest, ABlockSlidesOverTheFloorOfBothItsCells)
{
    struct Point {
        int x;
        int y;
    };
    struct Case {
        const char* name;
        int key;
        // From the old cell's top left corner: 2 pixels inside its back
        // edge, and 2 pixels inside the far edge of the new cell.
        Point behind;
        Point ahead;
    };
    const Case cases[] = {{"right", kRight, {2, 16}, {61, 16}},
                          {"left", kLeft, {29, 16}, {-30, 16}},
                          {"up", kUp, {16, 29}, {16, -30}},
                          {"down", kDown, {16, 2}, {16, 61}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySetup setup;
        setup.settings = {{"MoveBlocks", "1"}};
        setup.levels[1] = Level{{"...", ".1.", "..."}, "stop"};
        PlayGame play(setup);
        play.NewGame();
        play.Select(1, 1);
        play.Select(0, 0);
        play->RunPasses(2);
        const _Block* block = _Block::GetBoardBlock(1, 1);
        const _Block* corner = _Block::GetBoardBlock(0, 0);
        // Where the picture is drawn now (a moving number block's own
        // screen place is updated only when it comes to rest).
        const Frame* board = Play().game_container;
        const auto drawnX = [&] { return board->GetAbsX() + block->GetLeft(); };
        const auto drawnY = [&] { return board->GetAbsY() + block->GetTop(); };
        const int x = drawnX(), y = drawnY();
        // The floor as a resting empty cell shows it.
        const auto floorAt = [&](Point p) {
            return play->PixelAt(corner->GetAbsX() + (p.x + 32) % 32, corner->GetAbsY() + (p.y + 32) % 32);
        };

        play.Select(1, 1);
        play->PressKey(kSelect);
        play->RunPasses(1);
        play->TapKey(c.key);
        const auto moved = [&] { return std::abs(drawnX() - x) + std::abs(drawnY() - y); };
        ASSERT_GE(play.RunUntil([&] { return moved() >= 16; }, 60), 0);
        ASSERT_LT(moved(), 32) << "the block is still between its cells";
        EXPECT_EQ(play->PixelAt(x + c.behind.x, y + c.behind.y), floorAt(c.behind)) << "the part of the old cell left";
        EXPECT_EQ(play->PixelAt(x + c.ahead.x, y + c.ahead.y), floorAt(c.ahead)) << "the part of the new cell ahead";
        // The block as its picture shows it, all over.
        std::string bytes;
        platform::PixelBuffer sprite;
        ASSERT_TRUE(platform::ReadWholeFile(block->GetFile(), bytes));
        ASSERT_TRUE(platform::DecodeImage(bytes, platform::PixelFormat::XRGB8888, sprite));
        int wrong = 0;
        for (int sy = 0; sy < 32; ++sy)
            for (int sx = 0; sx < 32; ++sx)
                if (const std::uint32_t p = sprite.GetPixel(sx, sy);
                    p != 0 && play->PixelAt(drawnX() + sx, drawnY() + sy) != p)
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels of " << block->GetFile() << " drawn wrongly";
        play->ReleaseKey(kSelect);
    }
}

TEST(BoardFloorTest, TheFloorLiesUnderEveryCellButTheWallsAndGoesWithTheBoard)
{
    PlaySetup setup;
    setup.levels[1] = Level{{"#3.3#", "II#II"}};
    setup.levels[2] = Level{{"1..1", "#..#", "IIII"}};
    PlayGame play(setup);
    play.NewGame();

    // A tile under exactly the cells that hold a block; the floor below
    // every block and out of the pointer's reach.
    const auto expectFloorMatchesBoard = [] {
        const _BoardFloor* floor = _Block::GetFloor();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->GetParent(), Play().game_container);
        EXPECT_EQ(floor->GetLeft(), _Block::GetOriginX());
        EXPECT_EQ(floor->GetTop(), _Block::GetOriginY());
        EXPECT_EQ(floor->GetWidth(), static_cast<int>(_Block::GetColumnCount()) * 32);
        EXPECT_EQ(floor->GetHeight(), static_cast<int>(_Block::GetRowCount()) * 32);
        EXPECT_EQ(floor->GetZOrder(), 0);
        EXPECT_EQ(floor->GetEnabled(), 0);
        EXPECT_EQ(floor->IsShown(), 1);
        for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
            for (unsigned y = 0; y < _Block::GetRowCount(); ++y) {
                const _Block* block = _Block::GetBoardBlock(x, y);
                EXPECT_EQ(floor->HasTile(x, y), block != nullptr) << "cell " << x << ", " << y;
                if (block) {
                    EXPECT_LT(floor->GetZOrder(), block->GetZOrder());
                }
            }
    };
    expectFloorMatchesBoard();
    const _BoardFloor* first = _Block::GetFloor();

    // The pause hides the floor with the blocks.
    play.game().Keys({kPause});
    ASSERT_EQ(BoxMessage(), "P A U S E");
    EXPECT_EQ(first->IsShown(), 0);
    play.game().Keys({kEnter});
    EXPECT_EQ(first->IsShown(), 1);

    // The pair vanishes; its cells keep their tiles. The next level lays
    // its own floor.
    play.Select(1, 0);
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 300), 0);
    EXPECT_EQ(_Block::GetFloor(), first);
    EXPECT_TRUE(first->HasTile(1, 0));
    EXPECT_TRUE(first->HasTile(3, 0));
    ASSERT_GE(play.RunUntil([] { return _Block::GetLevel() == 2; }, kPausePasses + 100), 0);
    ASSERT_GE(play.WaitForLevel(), 0);
    expectFloorMatchesBoard();

    // The main menu takes the board and its floor away.
    play.ClickOn(Play().picture_button_main);
    play.ClickOn(Play()._message_box->GetYes());
    ASSERT_EQ(play.game().Screen(), "_MainFrame");
    EXPECT_EQ(_Block::GetFloor(), nullptr);
}

} // namespace
