// The play screen rebuilt by a re-initialisation, the window minimised and
// restored or, in full screen, left and come back to: a level that was
// loading loads afresh, a level being played starts again, and the end of a
// game that was showing still ends it.
#include "PlayFixture.hpp"

#include "game/ProgressCode.hpp"
#include "game/_NumberBlock.hpp"

#include <gtest/gtest.h>

namespace {

using namespace playtest;

struct Away {
    const char* name;
    const char* fullScreen;
};
const Away kAways[] = {{"minimised and restored", "0"}, {"full screen left and come back to", "1"}};

// The window goes away for a few passes and comes back: the next pass
// re-initialises.
void GoAwayAndBack(PlayGame& play, const Away& away)
{
    using platform::WindowMessageKind;
    const bool full = std::string(away.fullScreen) == "1";
    platform::PushWindowMessage({full ? WindowMessageKind::FocusLost : WindowMessageKind::Minimised});
    play->RunPasses(3);
    platform::PushWindowMessage({full ? WindowMessageKind::FocusGained : WindowMessageKind::Restored});
    play->RunPasses(1);
    ASSERT_EQ(GetReInit(), 0);
    ASSERT_EQ(play.game().Screen(), _EditorFrame::kName);
}

PlaySetup AwaySetup(const Away& away)
{
    PlaySetup setup;
    setup.settings = {{"fullscreen", away.fullScreen}};
    return setup;
}

TEST(EditorFrameRestoreTest, ALevelLoadingWhileTheWindowWentAwayLoadsAfresh)
{
    // Wide enough to be read over 25 passes.
    Level wide;
    wide.rows = {std::string(25, '.'), "1" + std::string(23, '.') + "1", std::string(25, 'I')};
    for (const Away& away : kAways) {
        SCOPED_TRACE(away.name);
        PlaySetup setup = AwaySetup(away);
        setup.levels[1] = wide;
        PlayGame play(setup);
        play.game().Keys({kEnter});
        ASSERT_EQ(_Block::IsLevelLoading(), 1);
        ASSERT_NE(_Block::GetBoardBlock(0, 1), nullptr) << "column 0 read";

        GoAwayAndBack(play, away);
        ASSERT_GE(play.RunUntil([] { return _Block::IsLevelLoading() == 0; }, 100), 0);
        EXPECT_EQ(_NumberBlock::GetLiveBlocks().size(), 2u) << "every column read";
        EXPECT_NE(_Block::GetBoardBlock(24, 2), nullptr);
        EXPECT_EQ(Play()._timer->GetText(), "2:00");
        EXPECT_EQ(_Block::GetGameRunning(), 1);
        play->RunPasses(300);
        EXPECT_EQ(Overlay(), "") << "no time over";
        EXPECT_EQ(_Block::GetLives(), 3);
    }
}

TEST(EditorFrameRestoreTest, ALevelBeingPlayedStartsAgainWithItsLives)
{
    for (const Away& away : kAways) {
        SCOPED_TRACE(away.name);
        PlaySetup setup = AwaySetup(away);
        setup.levels[1] = Level{{"1..1", "IIII"}};
        PlayGame play(setup);
        play.NewGame();
        play.Push(kRight);
        ASSERT_NE(dynamic_cast<_NumberBlock*>(_Block::GetBoardBlock(1, 0)), nullptr);

        GoAwayAndBack(play, away);
        ASSERT_GE(play.WaitForLevel(), 0);
        EXPECT_NE(dynamic_cast<_NumberBlock*>(_Block::GetBoardBlock(0, 0)), nullptr) << "the level from its start";
        EXPECT_EQ(_Block::GetLives(), 3);
        EXPECT_EQ(_Block::GetLevel(), 1);
    }
}

// The end of a game on its overlay when the window goes away: after the
// way back the overlay shows again and leads where it led, and the level
// never plays again.
TEST(EditorFrameRestoreTest, TheEndOfAGameShowingWhileTheWindowWentAwayStillEndsIt)
{
    const std::vector<std::pair<std::string, unsigned>> low = {
        {"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700}, {"E", 600}, {"F", 10}, {"G", 9}, {"H", 8}, {"I", 7}, {"J", 6}};
    struct Case {
        const char* name;
        bool complete;
        const char* overlay;
        const char* screen;
        int rank;
    };
    const Case cases[] = {
        {"game over", false, "GAME| |OVER...", "_HighScoreFrame", -1},
        {"game complete", true, "GAME|COMPLETE !!!| ", "_UserFrame", 5},
    };
    for (const Away& away : kAways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(away.name) + ", " + c.name);
            PlaySetup setup = AwaySetup(away);
            setup.highScores = HighScores(low);
            if (c.complete) {
                setup.settings.emplace_back("GameLoadKey", GetLevelKey(60));
                setup.levels[60] = Level{{"3.3", "III"}};
            } else {
                setup.levels[1] = Level{{"1.2", "III"}, "down", 0, 1};
            }
            PlayGame play(setup);
            if (c.complete) {
                play.LoadLastGroup();
                play.Push(kRight);
            } else {
                play.NewGame();
                _Block::SetLives(0);
            }
            ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 300), 0);
            ASSERT_EQ(Overlay(), c.overlay);
            play->RunPasses(100);

            GoAwayAndBack(play, away);
            EXPECT_EQ(Overlay(), c.overlay) << "shown again";
            SaveFrameFor(*play, std::string("restored-") + (c.complete ? "complete-" : "over-") + away.fullScreen);
            bool played = false;
            const int passes = play.RunUntil([&] {
                played = played || _Block::IsLevelLoading() == 1 || _Block::GetGameRunning() == 1;
                return play.game().Screen() != _EditorFrame::kName;
            }, kPausePasses + 50);
            EXPECT_NEAR(passes, kPausePasses, 3) << "the whole pause";
            EXPECT_FALSE(played);
            EXPECT_EQ(play.game().Screen(), c.screen);
            EXPECT_EQ(_EditorFrame::GetSavedRank(), c.rank);
            EXPECT_EQ(_Block::GetLevel(), 1);
        }
    }
}

} // namespace
