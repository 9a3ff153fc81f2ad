// The whole game played by keys alone in the real program: NEW GAME, a
// level solved, the next one lost on time with every life, the name entry,
// the high-score table, back to the main menu, and EXIT GAME answered Yes,
// which ends the program with exit code 0.
#include "game/PlayFixture.hpp"

#include "screens/_HighScoreFrame.hpp"
#include "screens/_UserFrame.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

namespace {

using namespace playtest;

// The caption lines of the table's rows, top to bottom.
std::vector<std::string> TableLines()
{
    std::vector<std::string> lines;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        if (const auto* row = dynamic_cast<const ListItem*>(frame); row && row->IsShown() == 1)
            lines.push_back(row->GetCaptionLine(0) + " " + row->GetCaptionLine(1));
        return frame->IsShown() == 1;
    });
    return lines;
}

TEST(GameFlowTest, AWholeGameByKeysAlone)
{
    PlaySetup setup;
    setup.levels[1] = Level{{"3.3", "III"}};
    // Out of reach: the clock runs out.
    setup.levels[2] = Level{{"1.2", "III"}, "down", 0, 1};
    setup.highScores = HighScores({{"Ann", 500}, {"Bob", 400}, {"Cid", 300}, {"Dee", 10}});
    PlayGame play(setup);
    Game& game = play.game();

    // NEW GAME, and level 1 solved by the select key held with Right.
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), _EditorFrame::kName);
    ASSERT_GE(play.WaitForLevel(), 0);
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return Overlay() == "LEVEL|01|COMPLETE"; }, 200), 0);

    // Level 2 runs out of time with three lives, then with none: game over.
    ASSERT_GE(play.RunUntil([] { return _Block::GetLevel() == 2 && _Block::GetGameRunning() == 1; }), 0);
    for (int lives = 2; lives >= 0; --lives) {
        ASSERT_GE(play.RunUntil([] { return Overlay() == "TIME| |OVER..."; }), 0);
        ASSERT_GE(play.RunUntil([] { return _Block::GetGameRunning() == 1 && Overlay().empty(); }), 0);
        EXPECT_EQ(_Block::GetLives(), lives);
    }
    ASSERT_GE(play.RunUntil([] { return Overlay() == "GAME| |OVER..."; }), 0);
    ASSERT_GE(play.RunUntil([&] { return game.Screen() != _EditorFrame::kName; }), 0);

    // 20 points beat Dee's 10: the name entry, then the table with it.
    ASSERT_EQ(game.Screen(), _UserFrame::kName);
    game->RunPasses(1);
    game.Type("Kim");
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
    const std::vector<std::string> lines = TableLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], "Cid $ 300");
    EXPECT_EQ(lines[3], "Kim $ 20");
    EXPECT_EQ(lines[4], "Dee $ 10");

    // BACK by Enter, then EXIT GAME and Yes.
    game->RunPasses(1);
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), "_MainFrame");
    game->RunPasses(1);
    game.Keys({kUp, kEnter});
    EXPECT_NE(FindLabel("Return to operation system?"), nullptr);
    game.Keys({kEnter});
    game->RunPasses(3);
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(game->ExitCode(), 0);
    EXPECT_TRUE(game->Boxes().empty());
}

} // namespace
