// The play screen rebuilt by a re-initialisation, the window minimised and
// restored or, in full screen, left and come back to: a level that was
// loading loads afresh and a level being played starts again.
#include "PlayFixture.hpp"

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

} // namespace
