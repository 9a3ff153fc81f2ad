// The play screen in the real program, played as a player plays it: its
// layout at both screen modes, a level solved by key and mouse pushes and
// the next one loaded once after the overlay's pause, the end of the last
// level, time-outs with and without lives, the buttons' questions, the pause
// box, the corrupted-level box, the progress code, the statistics panel
// after a load, the vanish sound after a retry and the selection on a wall.
#include "PlayFixture.hpp"

#include "game/ProgressCode.hpp"
#include "game/_NumberBlock.hpp"
#include "platform/Audio.hpp"
#include "platform/Files.hpp"
#include "shell/Settings.hpp"
#include "toolkit/ListItem.hpp"
#include "toolkit/ListItems.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

using namespace playtest;

struct Mode {
    int width;
    int height;
};

std::string ModeName(const ::testing::TestParamInfo<Mode>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Two pairs on a floor: the 1s meet after two pushes right, the 2s after
// one.
const Level kTwoPairs{{"........", "1..1.2.2", "IIIIIIII"}};
// One push right solves it.
const Level kOnePair{{"3.3", "III"}};

std::string LivesText()
{
    return Play()._life ? Play()._life->GetCaption() : "";
}

std::string ShownScore()
{
    return Play()._score_total ? Play()._score_total->GetCaption() : "";
}

class EditorFrameModeTest : public ::testing::TestWithParam<Mode> {
protected:
    PlaySetup ModeSetup() const
    {
        PlaySetup setup;
        setup.width = GetParam().width;
        setup.height = GetParam().height;
        return setup;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, EditorFrameModeTest, ::testing::Values(Mode{800, 600}, Mode{1024, 768}),
                         ModeName);

TEST_P(EditorFrameModeTest, EveryWidgetStandsInItsPlaceForTheModesSize)
{
    const int w = GetParam().width;
    const int h = GetParam().height;
    PlaySetup setup = ModeSetup();
    setup.levels[1] = kTwoPairs;
    PlayGame play(setup);
    ASSERT_EQ(GetScreenWidth(), w);
    ASSERT_EQ(GetScreenHeight(), h);
    play.game().Keys({kEnter});
    ASSERT_EQ(play.game().Screen(), _EditorFrame::kName);

    // Loading: the overlay in the middle, the buttons hidden, the clock at
    // zero.
    ASSERT_NE(Play().level_container, nullptr);
    EXPECT_EQ(Play().level_container->GetLeft(), (w - 335) / 2);
    EXPECT_EQ(Play().level_container->GetTop(), (h - 100) / 2);
    EXPECT_EQ(Overlay(), "LEVEL|01|LOADING...");
    EXPECT_EQ(Play().level_show->GetTop(), 15);
    for (const Picture* button : Buttons())
        EXPECT_EQ(button->IsShown(), 0);
    EXPECT_EQ(Play()._timer->GetText(), "0:00");
    const std::uint32_t hiddenRetry = MiddlePixel(*play, Play().picture_button_retry);

    ASSERT_GE(play.WaitForLevel(), 0);
    play->RunPasses(2);
    SaveFrameFor(*play, "play-" + std::to_string(w) + "x" + std::to_string(h));

    struct Place {
        const char* name;
        const Frame* frame;
        const Frame* parent;
        int left, top;
    };
    const Frame* desktop = Frame::GetRoot();
    const Frame* top = Play().top_container;
    const Place places[] = {
        {"top_container", Play().top_container, desktop, 0, 0},
        {"low_container", Play().low_container, desktop, 0, h - 140},
        {"game_container", Play().game_container, desktop, 0, 90},
        {"life_picture", Play().life_picture, top, 15, 15},
        {"_life", Play()._life, top, 85, 25},
        {"clock_picture", Play().clock_picture, top, 175, 5},
        {"_timer", Play()._timer->GetTextLabel(), top, 245, 28},
        {"_score", Play()._score, top, 385, 28},
        {"_score_total", Play()._score_total, top, 415, 25},
        {"_gravity", Play()._gravity, top, 550, 25},
        {"_gravity_vector", Play()._gravity_vector, top, 740, 25},
        {"_level", Play()._level, desktop, w - 125, h - 130},
        {"_level_counter", Play()._level_counter, desktop, w - 100, h - 85},
        {"picture_button_retry", Play().picture_button_retry, desktop, w - 235, h - 120},
        {"picture_button_load", Play().picture_button_load, desktop, w - 235, h - 100},
        {"picture_button_main", Play().picture_button_main, desktop, w - 235, h - 80},
        {"picture_button_exit", Play().picture_button_exit, desktop, w - 235, h - 60},
        {"statistic line 1", _BlockStatistic::GetList(0)->GetContainer(), Play().low_container, 15, 0},
        {"statistic line 2", _BlockStatistic::GetList(1)->GetContainer(), Play().low_container, 15, 50},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.frame, nullptr);
        EXPECT_EQ(p.frame->GetParent(), p.parent);
        EXPECT_EQ(p.frame->GetLeft(), p.left);
        EXPECT_EQ(p.frame->GetTop(), p.top);
        EXPECT_EQ(p.frame->IsShown(), 1);
    }
    EXPECT_EQ(Play().top_container->GetWidth(), w);
    EXPECT_EQ(Play().top_container->GetHeight(), 95);
    EXPECT_EQ(Play().low_container->GetWidth(), w);
    EXPECT_EQ(Play().low_container->GetHeight(), 120);
    EXPECT_EQ(Play().game_container->GetWidth(), w);
    EXPECT_EQ(Play().game_container->GetHeight(), h - 240);
    EXPECT_EQ(Play()._level_counter->GetCaption(), "01");
    EXPECT_EQ(LivesText(), "X 3");
    EXPECT_EQ(ShownScore(), "0");
    EXPECT_EQ(Play()._timer->GetText(), "2:00");
    EXPECT_EQ(Play()._gravity_vector->GetFile(), XMLFile::ExpandPath("$CurrentDir\\$Picture") + "gr_down.bmp");

    // As drawn: the heart is red, the retry button shows where it stands,
    // the board's first number block on its cell.
    const std::uint32_t heart = MiddlePixel(*play, Play().life_picture);
    EXPECT_GT((heart >> 16) & 0xFF, ((heart >> 8) & 0xFF) + 60) << std::hex << heart;
    EXPECT_NE(MiddlePixel(*play, Play().picture_button_retry), hiddenRetry);
    const _Block* one = _Block::GetBoardBlock(0, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetAbsY(), 90 + _Block::GetOriginY() + 32);
    const std::uint32_t block = MiddlePixel(*play, one);
    EXPECT_NE(block, MiddlePixel(*play, _Block::GetBoardBlock(1, 1))) << "a number block, then an empty cell";
}

TEST_P(EditorFrameModeTest, ALevelSolvedByPushesLoadsTheNextOnceAfterThePause)
{
    PlaySetup setup = ModeSetup();
    setup.levels[1] = kTwoPairs;
    setup.levels[2] = kOnePair;
    PlayGame play(setup);
    play.NewGame();

    // The statistics panel after the load: two 1s and two 2s.
    for (int i = 0; i < _BlockStatistic::kRows; ++i) {
        SCOPED_TRACE(i);
        const ListItem* row = _BlockStatistic::GetRow(i)->GetItem();
        EXPECT_EQ(row->IsShown(), i == 1 || i == 2 ? 1 : 0);
        if (i == 1 || i == 2) {
            EXPECT_EQ(row->GetCaptionLine(0), "-2");
        }
    }

    // The select key held with Right, twice: the 1s meet and vanish.
    play.Select(0, 1);
    play.Push(kRight);
    ASSERT_NE(dynamic_cast<_NumberBlock*>(_Block::GetBoardBlock(1, 1)), nullptr) << "one cell right";
    play.Select(1, 1);
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return _NumberBlock::GetLiveBlocks().size() == 2; }, 200), 0);
    play->RunPasses(5);
    EXPECT_EQ(ShownScore(), "20");
    EXPECT_EQ(_BlockStatistic::GetRow(1)->GetItem()->IsShown(), 0);

    // A press on the first 2 released where it was pushes it right.
    play.MousePush(_Block::GetBoardBlock(5, 1), 0, 0);
    ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 200), 0);
    EXPECT_EQ(Overlay(), "LEVEL|01|COMPLETE");
    EXPECT_EQ(Play().level_show->GetTop(), 30);
    EXPECT_EQ(ShownScore(), "40");
    EXPECT_EQ(Play()._timer->GetText(), "0:00");
    EXPECT_EQ(_Block::GetLevel(), 2) << "already the next level";
    EXPECT_EQ(_Block::GetBoardActive(), 0);
    for (const Picture* button : Buttons())
        EXPECT_EQ(button->IsShown(), 0);
    // Drawn on the next pass: the box in the middle of the screen.
    play->RunPasses(1);
    SaveFrameFor(*play, "complete-" + std::to_string(GetParam().width));
    EXPECT_NE(MiddlePixel(*play, Play().level_container), 0u);

    // About 5000 ms later the next level loads, once.
    int loads = 0;
    int wasLoading = 0;
    const auto countLoads = [&] {
        if (_Block::IsLevelLoading() == 1 && wasLoading == 0)
            ++loads;
        wasLoading = _Block::IsLevelLoading();
    };
    const int passes = play.RunUntil([&] {
        countLoads();
        return loads == 1;
    });
    EXPECT_NEAR(passes, kPausePasses, 3);
    play.RunUntil([&] {
        countLoads();
        return false;
    }, kPausePasses + 50);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(_Block::GetLevel(), 2);
    EXPECT_EQ(_Block::GetGameRunning(), 1);
    EXPECT_EQ(Play()._level_counter->GetCaption(), "02");
    EXPECT_EQ(LivesText(), "X 3");
    EXPECT_EQ(ShownScore(), "40") << "the running score carried to the next level";
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "the clock's tick alone";
}

TEST_P(EditorFrameModeTest, TimeOutsWithLivesLeftThenWithNone)
{
    PlaySetup setup = ModeSetup();
    setup.levels[1] = Level{{"1.2", "III"}, "down", 0, 2};
    PlayGame play(setup);
    play.NewGame();

    // Time over with three lives: one taken, the same level again.
    ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 300), 0);
    EXPECT_EQ(Overlay(), "TIME| |OVER...");
    play->RunPasses(1);
    SaveFrameFor(*play, "time-over-" + std::to_string(GetParam().width));
    EXPECT_EQ(Play().level_show->GetLeft(), 75);
    EXPECT_EQ(Play().level_show_load->GetLeft(), 180);
    EXPECT_EQ(_Block::GetLives(), 2);
    const int passes = play.RunUntil([] { return _Block::IsLevelLoading() == 1; });
    EXPECT_NEAR(passes, kPausePasses, 3);
    ASSERT_GE(play.WaitForLevel(), 0);
    EXPECT_EQ(_Block::GetLevel(), 1);
    EXPECT_EQ(LivesText(), "X 2");
    EXPECT_EQ(Play()._timer->GetText(), "0:02");

    // The last lives go on retries; then the clock runs out with none.
    for (int lives = 2; lives > 0; --lives) {
        play.ClickOn(Play().picture_button_retry);
        ASSERT_EQ(BoxMessage(), "Retry level?");
        play.ClickOn(Play()._message_box->GetYes());
        ASSERT_GE(play.WaitForLevel(), 0);
        EXPECT_EQ(_Block::GetLives(), lives - 1);
    }
    EXPECT_EQ(LivesText(), "X 0");
    EXPECT_EQ(Play().picture_button_retry->GetInactiveFile(),
              XMLFile::ExpandPath("$CurrentDir\\$Picture") + "end_unactive.bmp");
    ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 300), 0);
    EXPECT_EQ(Overlay(), "GAME| |OVER...");
    play->RunPasses(1);
    SaveFrameFor(*play, "game-over-" + std::to_string(GetParam().width));
    EXPECT_EQ(_Block::GetLives(), 0);
    ASSERT_GE(play.RunUntil([&] { return play.game().Screen() != _EditorFrame::kName; }, kPausePasses + 10), 0);
    EXPECT_EQ(play.game().Screen(), "_HighScoreFrame") << "a score of 0 does not place";
    EXPECT_EQ(_EditorFrame::GetSavedRank(), -1);
    EXPECT_EQ(_Block::GetLevel(), 1);
}

TEST_P(EditorFrameModeTest, NoGivesBackTheFocusAndTheTimersYesRestartsOrEnds)
{
    PlaySetup setup = ModeSetup();
    setup.levels[1] = kTwoPairs;
    PlayGame play(setup);
    play.NewGame();
    play.Select(2, 1);
    ASSERT_TRUE(_Block::IsOnBoard(Frame::GetFocusFrame()));
    const _Block* selected = _Block::GetBoardBlock(2, 1);
    const std::string before = Play()._timer->GetText();

    // Retry: the pointer on the button gives it the focus, the click asks
    // the question and the game waits.
    Picture* retry = Play().picture_button_retry;
    play.PointAt(retry);
    play->RunPasses(2);
    ASSERT_EQ(Frame::GetFocusFrame(), retry);
    play->PressLeft();
    play->RunPasses(1);
    play->ReleaseLeft();
    play->RunPasses(1);
    play.PointAway();
    play->RunPasses(2);
    EXPECT_EQ(BoxMessage(), "Retry level?");
    EXPECT_EQ(_EditorFrame::GetGameState(), 1);
    EXPECT_EQ(Frame::GetFocusFrame(), Play()._message_box->GetYes());
    EXPECT_EQ(Frame::GetTimersPaused(), 1);
    EXPECT_EQ(selected->IsShown(), 0) << "the board hidden";
    for (const Picture* button : Buttons()) {
        EXPECT_EQ(button->IsShown(), 0);
        EXPECT_EQ(button->GetTabStop(), 0);
    }
    play->RunPasses(200);
    EXPECT_EQ(Play()._timer->GetText(), before) << "time stands still";

    // No: everything as it was, the focus on the button again.
    play.ClickOn(Play()._message_box->GetNo());
    EXPECT_EQ(BoxMessage(), "");
    EXPECT_EQ(_EditorFrame::GetGameState(), 0);
    EXPECT_EQ(Frame::GetFocusFrame(), retry);
    EXPECT_EQ(Frame::GetTimersPaused(), 0);
    EXPECT_EQ(selected->IsShown(), 1);
    for (const Picture* button : Buttons()) {
        EXPECT_EQ(button->IsShown(), 1);
        EXPECT_EQ(button->GetTabStop(), 1);
    }
    EXPECT_EQ(_Block::GetLives(), 3);
    play->RunPasses(80);
    EXPECT_NE(Play()._timer->GetText(), before) << "the clock runs again";

    // The key twin on the focused button: Enter opens the question and does
    // not answer it; Enter on Yes restarts with a life less.
    ASSERT_EQ(Frame::GetFocusFrame(), retry);
    play.game().Keys({kEnter});
    EXPECT_EQ(BoxMessage(), "Retry level?");
    play->RunPasses(5);
    EXPECT_EQ(BoxMessage(), "Retry level?") << "the same stroke did not answer";
    play.game().Keys({kEnter});
    ASSERT_GE(play.WaitForLevel(), 0);
    EXPECT_EQ(_Block::GetLives(), 2);
    EXPECT_EQ(_Block::GetLevel(), 1);
    EXPECT_EQ(_EditorFrame::GetGameState(), 0);

    // With no life left the retry button ends the game.
    _Block::SetLives(0);
    play.ClickOn(Play().picture_button_retry);
    EXPECT_EQ(BoxMessage(), "End level?");
    play.ClickOn(Play()._message_box->GetYes());
    EXPECT_EQ(play.game().Screen(), "_HighScoreFrame");
    EXPECT_EQ(_Block::GetLevel(), 1);
    EXPECT_EQ(_EditorFrame::GetGameState(), 0);
}

// ---------------------------------------------------------------- at 800 x 600

TEST(EditorFrameTest, TheLastLevelSolvedLeadsToTheNameEntryOrTheTable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, unsigned>> table;
        const char* screen;
        int rank;
    };
    const Case cases[] = {
        {"the score places",
         {{"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700}, {"E", 600}, {"F", 10}, {"G", 9}, {"H", 8}, {"I", 7}, {"J", 6}},
         "_UserFrame",
         5},
        {"it does not",
         {{"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700}, {"E", 600}, {"F", 500}, {"G", 400}, {"H", 300}, {"I", 200},
          {"J", 100}},
         "_HighScoreFrame",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySetup setup;
        setup.settings = {{"GameLoadKey", GetLevelKey(60)}};
        setup.levels[60] = kOnePair;
        setup.highScores = HighScores(c.table);
        PlayGame play(setup);
        play.LoadLastGroup();
        EXPECT_EQ(_Block::GetLevel(), 60);
        EXPECT_EQ(Play()._level_counter->GetCaption(), "60");
        EXPECT_EQ(ShownScore(), "0") << "a loaded group starts a new game";

        play.Push(kRight);
        ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 200), 0);
        EXPECT_EQ(Overlay(), "GAME|COMPLETE !!!| ");
        EXPECT_EQ(_Block::GetLevel(), 60);
        const int passes = play.RunUntil([&] { return play.game().Screen() != _EditorFrame::kName; });
        EXPECT_NEAR(passes, kPausePasses, 3);
        EXPECT_EQ(play.game().Screen(), c.screen);
        EXPECT_EQ(_EditorFrame::GetSavedRank(), c.rank);
        EXPECT_EQ(_Block::GetLevel(), 1);
        EXPECT_EQ(Play().game_container, nullptr) << "the screen torn down";

        // The program ends on the name entry: the table stays whole, the
        // final score at its rank with no name yet.
        const std::string dir = play->DataDir();
        EXPECT_EQ(play->Quit(), 0);
        std::vector<std::pair<std::string, unsigned>> expected = c.table;
        if (c.rank >= 0) {
            expected.insert(expected.begin() + c.rank, {"", 20u});
            expected.resize(10);
        }
        // Record 10 holds the running game: the name pushed out of the
        // table, the final score.
        expected.emplace_back(c.rank >= 0 ? c.table[9].first : "", 20u);
        EXPECT_EQ(FileTable(dir), expected);
    }
}

TEST(EditorFrameTest, ThePauseKeyHoldsTheGameUntilOk)
{
    PlaySetup setup;
    setup.levels[1] = kTwoPairs;
    PlayGame play(setup);
    play.NewGame();
    play.Select(3, 1);
    Frame* focus = Frame::GetFocusFrame();
    ASSERT_TRUE(_Block::IsOnBoard(focus));
    play->RunPasses(90);
    const std::string before = Play()._timer->GetText();

    play.game().Keys({kPause});
    EXPECT_EQ(BoxMessage(), "P A U S E");
    EXPECT_EQ(Play()._message_box->GetMode(), _MessageBox::kOk);
    EXPECT_EQ(Frame::GetFocusFrame(), Play()._message_box->GetOk());
    EXPECT_EQ(focus->IsShown(), 0);
    for (const Picture* button : Buttons())
        EXPECT_EQ(button->IsShown(), 0);
    play->RunPasses(300);
    EXPECT_EQ(Play()._timer->GetText(), before);

    play.game().Keys({kEnter});
    EXPECT_EQ(BoxMessage(), "");
    EXPECT_EQ(Play()._message_box->GetMode(), _MessageBox::kYesNo) << "the questions find their mode";
    EXPECT_EQ(Frame::GetFocusFrame(), focus);
    EXPECT_EQ(focus->IsShown(), 1);
    EXPECT_EQ(_EditorFrame::GetGameState(), 0);
    play->RunPasses(80);
    EXPECT_NE(Play()._timer->GetText(), before);

    // Pause on a focused button: the pause box from its key twin.
    play.PointAt(Play().picture_button_load);
    play->RunPasses(2);
    play.PointAway();
    ASSERT_EQ(Frame::GetFocusFrame(), Play().picture_button_load);
    play.game().Keys({kPause});
    EXPECT_EQ(BoxMessage(), "P A U S E");
    play.game().Keys({kEnter});
    EXPECT_EQ(Frame::GetFocusFrame(), Play().picture_button_load);
}

// The pause box opened while a large level loads: the load ends behind it
// and the buttons wait for its OK.
TEST(EditorFrameTest, ThePauseDuringALoadKeepsTheButtonsHiddenUntilOk)
{
    PlaySetup setup;
    Level wide;
    wide.rows = {std::string(25, '.'), "1" + std::string(23, '.') + "1", std::string(25, 'I')};
    setup.levels[1] = wide;
    PlayGame play(setup);
    play.game().Keys({kEnter});
    play->RunPasses(1);
    ASSERT_EQ(_Block::IsLevelLoading(), 1);
    ASSERT_TRUE(_Block::IsOnBoard(Frame::GetFocusFrame())) << "the first block of the load";
    play.game().Keys({kPause});
    ASSERT_EQ(BoxMessage(), "P A U S E");
    ASSERT_EQ(_Block::IsLevelLoading(), 1) << "still loading";
    ASSERT_GE(play.RunUntil([] { return _Block::IsLevelLoading() == 0; }, 100), 0);
    play->RunPasses(3);
    for (const Picture* button : Buttons())
        EXPECT_EQ(button->IsShown(), 0);
    EXPECT_EQ(BoxMessage(), "P A U S E");

    play.game().Keys({kEnter});
    EXPECT_EQ(BoxMessage(), "");
    for (const Picture* button : Buttons())
        EXPECT_EQ(button->IsShown(), 1);
    EXPECT_EQ(_Block::GetBoardBlock(0, 1)->GetEnabled(), 1);
}

TEST(EditorFrameTest, OkOnACorruptedLevelReturnsToTheMainMenu)
{
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "a wrong integrity value" : "no level file");
        PlaySetup setup;
        if (withFile)
            setup.levels[1] = Level{{"1.1", "III"}, "down", 2, 0, 7};
        PlayGame play(setup);
        if (!withFile)
            std::filesystem::remove(play->DataDir() + "/levels/Level_1.xml");
        play.game().Keys({kEnter});
        ASSERT_GE(play.RunUntil([] { return !BoxMessage().empty(); }, 100), 0);
        EXPECT_EQ(BoxMessage(), "Level corrupted !!!");
        EXPECT_EQ(Overlay(), "") << "the box alone";
        play->RunPasses(1);
        EXPECT_EQ(Frame::GetFocusFrame(), Play()._message_box->GetOk());
        for (const Picture* button : Buttons())
            EXPECT_EQ(button->IsShown(), 0);
        _Block::SetLives(1);

        play.game().Keys({kEnter});
        EXPECT_EQ(play.game().Screen(), "_MainFrame");
        EXPECT_EQ(_Block::GetLevel(), 1);
        EXPECT_EQ(_Block::GetLives(), 3);
        EXPECT_EQ(_EditorFrame::GetNewGame(), 1);
        EXPECT_EQ(_EditorFrame::GetGameState(), 0);
        EXPECT_EQ(_Block::GetBoardBlock(0, 0), nullptr);
        EXPECT_EQ(Frame::GetTimersPaused(), 0);
    }
}

TEST(EditorFrameTest, TheProgressCodeIsWrittenOnTheFirstEntryIntoAGroup)
{
    PlaySetup setup;
    setup.levels[9] = kOnePair;
    setup.levels[10] = kOnePair;
    setup.levels[11] = kOnePair;
    PlayGame play(setup);
    _Block::SetLevel(9);
    play.NewGame();
    EXPECT_EQ(play.game().Setting("GameLoadKey"), "none");

    // Level 9 solved: level 10 stores the code of its group at once.
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return _Block::GetLevel() == 10 && _Block::IsLevelLoading() == 1; }), 0);
    EXPECT_EQ(play.game().Setting("GameLoadKey"), GetLevelKey(10));
    EXPECT_EQ(GetGameLoadKey(), GetLevelKey(10));

    // Entering level 10 again writes nothing (the file, changed behind the
    // game's back, keeps what it holds); neither does level 11.
    const std::string settings = play->DataDir() + "/settings.xml";
    testsupport::WriteText(settings, std::regex_replace(ReadText(settings), std::regex(GetLevelKey(10)), "none"));
    ASSERT_GE(play.WaitForLevel(), 0);
    play.ClickOn(Play().picture_button_retry);
    play.ClickOn(Play()._message_box->GetYes());
    ASSERT_GE(play.WaitForLevel(), 0);
    EXPECT_EQ(_Block::GetLevel(), 10);
    EXPECT_EQ(_Block::GetLives(), 2);
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return _Block::GetLevel() == 11 && _Block::GetGameRunning() == 1; }), 0);
    EXPECT_EQ(play.game().Setting("GameLoadKey"), "none");
    EXPECT_EQ(GetGameLoadKey(), GetLevelKey(10));
}

TEST(EditorFrameTest, TheProgressCodeIsSavedWhenTheSettingsFileIsMissingOrUnreadable)
{
    struct Case {
        const char* name;
        const char* contents; // null: no file; "/": a folder
        // Or this in its place, which the start must not wait on.
        void (*make)(const std::string&) = nullptr;
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"garbled", "<Settings><GameLoad ID=\"_GameLoadInfo\" GameLoadKey=\"none\"></Settings>"},
        {"a folder", "/"},
        {"a pipe", nullptr, &testsupport::MakePipe},
        {"a socket", nullptr, &testsupport::MakeSocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScopedDeadline deadline(120);
        PlaySetup setup;
        setup.levels[9] = kOnePair;
        setup.levels[10] = kOnePair;
        setup.prepare = [&c](const std::string& dir) {
            const std::string file = dir + "/settings.xml";
            std::filesystem::remove(file);
            if (c.contents && std::string(c.contents) == "/")
                std::filesystem::create_directory(file);
            else if (c.contents)
                testsupport::WriteText(file, c.contents);
            else if (c.make)
                c.make(file);
        };
        PlayGame play(setup);
        EXPECT_EQ(GetLeftKey(), 0) << "no keys were read";
        _Block::SetLevel(9);
        play.NewGame();
        // Without keys the pair is pushed with the mouse.
        play.MousePush(_Block::GetBoardBlock(0, 0), 20, 0);
        ASSERT_GE(play.RunUntil([] { return _Block::GetLevel() == 10 && _Block::GetGameRunning() == 1; }), 0);
        EXPECT_EQ(Object::IsSectionUnsaved("_GameLoadInfo"), 0);
        EXPECT_EQ(play.game().Setting("GameLoadKey"), GetLevelKey(10));
        const std::string dir = play->DataDir();
        EXPECT_EQ(std::filesystem::exists(dir + "/settings.xml.unreadable"), c.contents || c.make);

        // The next start reads the file made from the shipped one: the group
        // reached and the shipped keys.
        ASSERT_EQ(play->Restart(), std::nullopt);
        EXPECT_EQ(GetAccessibleLevel(GetGameLoadKey()), 10u);
        EXPECT_EQ(GetLeftKey(), 203);
        EXPECT_EQ(play->Quit(), 0);
        EXPECT_TRUE(play->Boxes().empty());
    }
}

// A pipe (no writer) or a socket in place of a level file reads at once as
// a file that is not there.
TEST(EditorFrameTest, APipeOrASocketInPlaceOfTheLevelFileIsACorruptedLevel)
{
    for (void (*make)(const std::string&) : {&testsupport::MakePipe, &testsupport::MakeSocket}) {
        SCOPED_TRACE(make == &testsupport::MakePipe ? "a pipe" : "a socket");
        const testsupport::ScopedDeadline deadline(120);
        PlaySetup setup;
        setup.prepare = [make](const std::string& dir) {
            std::filesystem::remove(dir + "/levels/Level_1.xml");
            make(dir + "/levels/Level_1.xml");
        };
        PlayGame play(setup);
        play.game().Keys({kEnter});
        ASSERT_GE(play.RunUntil([] { return !BoxMessage().empty(); }, 100), 0);
        EXPECT_EQ(BoxMessage(), "Level corrupted !!!");
        play->RunPasses(1);
        play.game().Keys({kEnter});
        EXPECT_EQ(play.game().Screen(), "_MainFrame");
        EXPECT_EQ(platform::KindOf(play->DataDir() + "/levels/Level_1.xml"), platform::PathKind::Special)
            << "a level file is never written";
    }
}

TEST(EditorFrameTest, TheButtonsLeaveForTheirScreens)
{
    struct Case {
        const char* name;
        Picture* EditorFrameState::*button;
        const char* question;
        const char* screen;
        int newGame;
    };
    const Case cases[] = {
        {"load", &EditorFrameState::picture_button_load, "Load other level?", "_LoadFrame", 0},
        {"main menu", &EditorFrameState::picture_button_main, "Return to main menu?", "_MainFrame", 1},
        {"exit", &EditorFrameState::picture_button_exit, "Return to operation system?", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySetup setup;
        setup.levels[1] = kTwoPairs;
        PlayGame play(setup);
        play.NewGame();
        _Block::SetLives(1);
        play.ClickOn(Play().*c.button);
        ASSERT_EQ(BoxMessage(), c.question);
        play.ClickOn(Play()._message_box->GetYes());
        if (!c.screen) {
            play->RunPasses(3);
            EXPECT_EQ(play->ExitCode(), 0);
            continue;
        }
        EXPECT_EQ(play.game().Screen(), c.screen);
        EXPECT_EQ(_Block::GetLevel(), 1);
        EXPECT_EQ(_Block::GetLives(), 3);
        EXPECT_EQ(_EditorFrame::GetNewGame(), c.newGame);
        EXPECT_EQ(Play().game_container, nullptr);
        EXPECT_EQ(_Block::GetBoardBlock(0, 0), nullptr);

        // And back into a new game that asks and pauses as the first.
        if (c.newGame == 1) {
            play.NewGame();
            EXPECT_EQ(LivesText(), "X 3");
            EXPECT_EQ(ShownScore(), "0");
            play.ClickOn(Play().picture_button_main);
            EXPECT_EQ(_EditorFrame::GetGameState(), 1);
            EXPECT_EQ(Frame::GetTimersPaused(), 1);
        }
    }
}

// Leaving the screen with a board on it (the return to a full screen left
// with Alt+Tab hides the current screen): the blocks go while the board
// area still holds them.
bool parentKept = false;
void NoteParent(void* block)
{
    parentKept = static_cast<Frame*>(block)->GetParent() != nullptr;
}

TEST(EditorFrameTest, HidingThePlayScreenDeletesTheBoardBeforeItsArea)
{
    PlaySetup setup;
    setup.levels[1] = kTwoPairs;
    PlayGame play(setup);
    play.NewGame();
    _Block* block = _Block::GetBoardBlock(0, 1);
    ASSERT_EQ(block->GetParent(), Play().game_container);
    block->SetEvent(kEventDestroy, EventInfo(&NoteParent, block));
    parentKept = false;
    Sheet::HideCurrent();
    EXPECT_TRUE(parentKept);
    EXPECT_EQ(Play().game_container, nullptr);
    EXPECT_EQ(_Block::GetBoardBlock(0, 1), nullptr);
}

// The pause's timer rebuilds the screen from inside the timer dispatch,
// while a block it deletes may still have a timer later in the list (a
// push during the pause). Run under AddressSanitizer: nothing may fire for
// a block that is gone.
TEST(EditorFrameTest, ThePauseEndsWhileABlockOfTheOldBoardStillMoves)
{
    PlaySetup setup;
    setup.levels[1] = Level{{"3.3..", "T...."}, "stop"};
    setup.levels[2] = Level{{"1...1", "IIIII"}};
    PlayGame play(setup);
    play.NewGame();
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([] { return !Overlay().empty(); }, 200), 0);
    play.Select(0, 1);
    play->RunPasses(kPausePasses - 40);
    play->PressKey(kSelect);
    play->RunPasses(1);
    play->PressKey(kRight);
    const int passes = play.RunUntil([] { return _Block::GetLevel() == 2 && _Block::IsLevelLoading() == 1; }, 100);
    play->ReleaseKey(kRight);
    play->ReleaseKey(kSelect);
    ASSERT_GE(passes, 0);
    ASSERT_GE(play.WaitForLevel(), 0);
    play->RunPasses(50);
    EXPECT_EQ(_Block::GetLevel(), 2);
    EXPECT_EQ(_NumberBlock::GetLiveBlocks().size(), 2u) << "the next level's board";
    EXPECT_EQ(_Block::GetGameRunning(), 1);
}

// A retry while a pair vanishes: the pair of the level played again is
// heard as soon as it starts to vanish, as the first one was.
TEST(EditorFrameTest, APairVanishingWhenTheLevelIsRetriedLeavesTheNextPairItsSound)
{
    // Installed before the game starts, removed after it ended.
    struct RecordedSound {
        RecordedSound() { platform::SetAudio(&audio); }
        ~RecordedSound() { platform::SetAudio(nullptr); }
        // How often the file started to play; what plays runs to its end,
        // so that the next request starts it again.
        int Starts(const std::string& file)
        {
            int n = 0;
            for (std::size_t i = 0; i < audio.voices.size(); ++i)
                if (audio.voices[i].path.ends_with(file)) {
                    n += audio.voices[i].starts;
                    audio.EndClip(static_cast<platform::VoiceId>(i + 1));
                }
            return n;
        }
        platform::RecordingAudio audio;
    } sound;
    PlaySetup setup;
    setup.levels[1] = Level{{"1.1", "III"}};
    PlayGame play(setup);
    play.NewGame();
    const auto vanishing = [] {
        const auto& blocks = _NumberBlock::GetLiveBlocks();
        return !blocks.empty() && blocks[0]->GetMarked() == 1;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = sound.Starts("block_delete.wav");
        play.Select(0, 0);
        play->PressKey(kSelect);
        play->RunPasses(1);
        play->TapKey(kRight);
        ASSERT_GE(play.RunUntil(vanishing, 100), 0);
        play->ReleaseKey(kSelect);
        play->RunPasses(4);
        EXPECT_EQ(sound.Starts("block_delete.wav") - before, 1) << "heard as the pair starts to vanish";

        play.ClickOn(Play().picture_button_retry);
        ASSERT_EQ(BoxMessage(), "Retry level?");
        play.ClickOn(Play()._message_box->GetYes());
        ASSERT_GE(play.WaitForLevel(), 0);
    }
}

// The arrow keys walk the selection over walls: on a wall no block shows
// the selected look, and the next block reached shows it again.
TEST(EditorFrameTest, TheSelectionOnAWallFramesNoBlock)
{
    PlaySetup setup;
    setup.levels[1] = Level{{"1#2", "#.#", "3.4"}, "stop"};
    PlayGame play(setup);
    play.NewGame();
    ASSERT_EQ(_Block::GetSelectedX(), 0u);
    ASSERT_EQ(_Block::GetSelectedY(), 0u);
    struct Stroke {
        int key;
        unsigned x, y;
        bool wall;
    };
    const Stroke strokes[] = {{kRight, 1, 0, true}, {kRight, 2, 0, false}, {kDown, 2, 1, true},
                              {kDown, 2, 2, false}, {kLeft, 1, 2, false},  {kUp, 1, 1, false},
                              {kLeft, 0, 1, true},  {kUp, 0, 0, false}};
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        play.game().Keys({s.key});
        play->RunPasses(2);
        ASSERT_EQ(_Block::GetSelectedX(), s.x);
        ASSERT_EQ(_Block::GetSelectedY(), s.y);
        ASSERT_EQ(_Block::GetBoardBlock(s.x, s.y) == nullptr, s.wall);
        for (unsigned x = 0; x < 3; ++x)
            for (unsigned y = 0; y < 3; ++y) {
                const _Block* block = _Block::GetBoardBlock(x, y);
                if (!block)
                    continue;
                SCOPED_TRACE("block at " + std::to_string(x) + "," + std::to_string(y));
                const bool framed = x == s.x && y == s.y;
                EXPECT_EQ(block->GetSelected(), framed ? 1 : 0);
                EXPECT_EQ(block->GetFile() == block->GetInactiveFile(), !framed);
            }
    }
}

} // namespace
