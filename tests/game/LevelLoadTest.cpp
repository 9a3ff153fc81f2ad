// The level reader: one column per pass with the loading bar, the board's
// place on the screen, every kind of cell, walls, the closing sections with
// what they keep, the integrity test, corrupted headers, and a load started
// inside a timer callback.
#include "LevelFixture.hpp"

#include "toolkit/TimerInfo.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace boardtest;

class LevelLoadTest : public LevelFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseLevels(); }

    static unsigned BlocksInColumn(unsigned x)
    {
        unsigned n = 0;
        for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
            n += At(x, y) != nullptr;
        return n;
    }
    static int Pending()
    {
        return _Block::GetCheck(_Block::kCheckGravitation) + _Block::GetCheck(_Block::kCheckNumber) +
               _Block::GetCheck(_Block::kCheckStatistic);
    }
    // The end of a good load: the game runs, no box, the block enabled.
    static void ExpectStarted(const _Block* block)
    {
        EXPECT_EQ(_Block::GetGameRunning(), 1);
        EXPECT_EQ(BoxMessage(), "");
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetEnabled(), 1) << "the board enabled with the buttons";
    }
};

TEST_F(LevelLoadTest, ATenByTenLevelLoadsAColumnAPassCentredOnTheScreen)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    _Block::SetPause(1);

    // The first call: the header and column 0; the bar moves by the step of
    // the previous board (25 columns: 4).
    StartLoad(1);
    EXPECT_EQ(_Block::GetPause(), 0) << "a load ends the pause";
    EXPECT_EQ(Frame::GetTimersPaused(), 0);
    EXPECT_EQ(_Block::IsLevelLoading(), 1);
    EXPECT_EQ(_Block::GetColumnCount(), 10u);
    EXPECT_EQ(_Block::GetRowCount(), 10u);
    EXPECT_EQ(_Block::GetOriginX(), 205);
    EXPECT_EQ(_Block::GetOriginY(), 5);
    EXPECT_EQ(BlocksInColumn(0), 10u);
    EXPECT_EQ(BlocksInColumn(1), 0u);
    EXPECT_EQ(bar->GetValue(), 4u);

    const _Block* first = At(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLeft(), 205);
    EXPECT_EQ(first->GetTop(), 5);
    EXPECT_EQ(first->GetZOrder(), 145);
    EXPECT_EQ(first->GetTabStop(), 1);
    EXPECT_EQ(At(0, 1)->GetTabStop(), 0);
    EXPECT_EQ(At(0, 9)->GetTop(), 9 * kCell + 5);
    EXPECT_EQ(At(0, 9)->GetZOrder(), 100);
    EXPECT_EQ(_Block::GetSelectedX(), 0u);
    EXPECT_EQ(_Block::GetSelectedY(), 0u);

    // Then one column a pass, 10 each, nothing else.
    for (unsigned x = 1; x < 10; ++x) {
        SCOPED_TRACE(x);
        Step();
        EXPECT_EQ(BlocksInColumn(x), 10u);
        EXPECT_EQ(x + 1 < 10 ? BlocksInColumn(x + 1) : 0u, 0u);
        EXPECT_EQ(bar->GetValue(), 4u + 10u * x);
        EXPECT_EQ(_Block::GetGameRunning(), 0);
    }
    EXPECT_EQ(At(9, 0)->GetLeft(), 9 * kCell + 205);

    // The pass after the last column closes the load; the bar is left.
    Step();
    EXPECT_EQ(_Block::IsLevelLoading(), 0);
    ExpectStarted(At(0, 0));
    EXPECT_EQ(bar->GetValue(), 94u);
    EXPECT_EQ(_Block::GetTimerHour(), 0);
    EXPECT_EQ(_Block::GetTimerMinute(), 1);
    EXPECT_EQ(_Block::GetTimerSecond(), 30);
    EXPECT_EQ(_Block::GetGravitation(), _Block::kDown);
    EXPECT_EQ(Rows()[9], "11.......2");
    EXPECT_EQ(Rows()[8], ".........2");

    // Every block came disabled and was enabled at the end, with the key
    // callback of the board.
    for (unsigned x = 0; x < 10; ++x)
        for (unsigned y = 0; y < 10; ++y)
            EXPECT_EQ(At(x, y)->GetEnabled(), 1);
    Frame::SetFocusFrame(At(0, 0));
    At(0, 0)->Select(1);
    Stroke(kRightKey);
    EXPECT_EQ(_Block::GetSelectedX(), 1u);

    // The same level again moves by its own step.
    bar->SetValue(0);
    StartLoad(1);
    std::vector<unsigned> values{bar->GetValue()};
    while (_Block::IsLevelLoading() == 1) {
        Step();
        values.push_back(bar->GetValue());
    }
    EXPECT_EQ(values, (std::vector<unsigned>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
}

TEST_F(LevelLoadTest, ABoardTooLargeForTheScreenKeepsTheOrigin)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    LoadWhole(1);
    LoadWhole(25);
    EXPECT_EQ(_Block::GetColumnCount(), 25u);
    EXPECT_EQ(_Block::GetOriginX(), 205);
    EXPECT_EQ(_Block::GetOriginY(), 5);
    const _Block* last = At(24, 24);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLeft(), 24 * kCell + 205);
    EXPECT_EQ(last->GetZOrder(), 424);
    EXPECT_EQ(_Block::GetSelectedX(), 0u) << "the first block's load selects cell (0, 0)";
    EXPECT_EQ(last->GetTabStop(), 1);
}

TEST_F(LevelLoadTest, EveryKindOfCellWithItsAttributesAndPictures)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    LoadWhole(2);
    ASSERT_EQ(KindRows(), (std::vector<std::string>{"I7TB", "I.DD"}));

    struct Case {
        unsigned x, y;
        const char* record;
        const char* inactive;
        const char* active;
    };
    const Case cases[] = {
        {0, 0, "\\\\_EditorFrame::_ironblock", "skin1_iron_block_0.bmp", "skin1_iron_block_0_active.bmp"},
        {0, 1, "\\\\_EditorFrame::_ironblock", "skin1_iron_block_2.bmp", "skin1_iron_block_2_active.bmp"},
        {1, 0, "\\\\_EditorFrame::_numberblock", "skin1_sprite_block_7.bmp", "skin1_sprite_block_7_active.bmp"},
        {1, 1, "\\\\_EditorFrame::_flyblock", "skin1_fly_block.bmp", "skin1_fly_block_active.bmp"},
        {2, 0, "\\\\_EditorFrame::_teleblock", "skin1_tele_block1.bmp", "skin1_tele_block1_active.bmp"},
        {2, 1, "\\\\_EditorFrame::_teleblock", "skin1_tele_block1a.bmp", "skin1_tele_block1a_active.bmp"},
        {3, 0, "\\\\_EditorFrame::_bombblock", "skin1_bomb_block.bmp", "skin1_bomb_block_active.bmp"},
        {3, 1, "\\\\_EditorFrame::_teleblock", "skin1_tele_block2a.bmp", "skin1_tele_block2a_active.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inactive);
        const _Block* block = At(c.x, c.y);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetInfo().Name(), c.record);
        EXPECT_EQ(block->GetInactiveFile(), Sprite(c.inactive));
        EXPECT_EQ(block->GetActiveFile(), Sprite(c.active));
        // The first block took the focus with its tab stop.
        EXPECT_EQ(block->GetFile(), Sprite(c.x + c.y == 0 ? c.active : c.inactive));
        EXPECT_EQ(block->GetParent(), board);
    }
    EXPECT_EQ(At(0, 0)->GetInfo().Function(), "\\\\void _Block::LoadLevel(...)");
    EXPECT_EQ(At(1, 0)->GetInfo().Function(), "\\\\void Create(...)");
    EXPECT_EQ(NumberAt(1, 0)->GetNumber(), 7);

    auto* source = KindAt<_TeleBlock>(2, 0);
    auto* destination = KindAt<_TeleBlock>(2, 1);
    auto* other = KindAt<_TeleBlock>(3, 1);
    EXPECT_EQ(source->GetTeleType(), _TeleBlock::kSource);
    EXPECT_EQ(source->GetTeleNumber(), 1);
    EXPECT_EQ(destination->GetTeleType(), _TeleBlock::kDestination);
    EXPECT_EQ(destination->GetTeleNumber(), 2);
    EXPECT_EQ(other->GetTeleType(), _TeleBlock::kDestination) << "any other type is a destination";
    EXPECT_EQ(other->GetTeleNumber(), 4);
    EXPECT_EQ(source->GetDestination(), destination);

    // The fuse started with the bomb: 2.5 s, burning in real time.
    auto* bomb = KindAt<_BombBlock>(3, 0);
    EXPECT_EQ(bomb->GetBar()->GetMax(), 250u);
    const unsigned before = bomb->GetBar()->GetValue();
    Steps(20);
    EXPECT_LT(bomb->GetBar()->GetValue(), before);

    EXPECT_EQ(_Block::GetGravitation(), _Block::kNone);
    EXPECT_EQ(_Block::GetTimerMinute(), 2);
}

TEST_F(LevelLoadTest, TeleportPicturesAndPairsFollowThePairNumber)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    LoadWhole(3);
    // Rows 0 to 7 hold the pair numbers 1 to 7 and 0.
    const char* const suffixes[] = {"1", "1a", "2", "2a", "3", "3a", "", ""};
    for (unsigned y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        const auto* tele = KindAt<_TeleBlock>(0, y);
        ASSERT_NE(tele, nullptr);
        EXPECT_EQ(tele->GetInactiveFile(), Sprite(std::string("skin1_tele_block") + suffixes[y] + ".bmp"));
        EXPECT_EQ(tele->GetActiveFile(), Sprite(std::string("skin1_tele_block") + suffixes[y] + "_active.bmp"));
    }
    // A source k goes to the destination k + 1.
    EXPECT_EQ(KindAt<_TeleBlock>(0, 0)->GetDestination(), KindAt<_TeleBlock>(0, 1));
    EXPECT_EQ(KindAt<_TeleBlock>(0, 2)->GetDestination(), KindAt<_TeleBlock>(0, 3));
    EXPECT_EQ(KindAt<_TeleBlock>(0, 4)->GetDestination(), KindAt<_TeleBlock>(0, 5));
    EXPECT_EQ(KindAt<_TeleBlock>(0, 6)->GetDestination(), nullptr) << "no destination 8";
    EXPECT_EQ(KindAt<_TeleBlock>(0, 7)->GetDestination(), nullptr) << "destination 1 is no destination";
}

TEST_F(LevelLoadTest, MisspelledAbsentAndPathLikeCellsAreWalls)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    LoadWhole(4);
    // Misspelled and empty kinds, a missing element, and a Number or Type
    // with "..", "/" or "\" (a picture name from outside the sprite folder).
    EXPECT_EQ(Rows(), (std::vector<std::string>{"###", "###", "##3"}));
    EXPECT_EQ(At(2, 2)->GetTabStop(), 1) << "the first block of the level, after a column of walls";
    EXPECT_EQ(_IronBlock::GetLiveBlocks().size(), 0u);
    ExpectStarted(At(2, 2));
}

TEST_F(LevelLoadTest, TheGravityWordsAndTheirPictures)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    MakeGravityVector();
    struct Case {
        int level;
        int gravity;
        const char* picture;
    };
    const Case cases[] = {
        {11, _Block::kLeft, "gr_left.bmp"}, {12, _Block::kRight, "gr_right.bmp"}, {13, _Block::kUp, "gr_up.bmp"},
        {14, _Block::kDown, "gr_down.bmp"}, {15, _Block::kNone, "gr_none.bmp"},
        // "Down": gravity down, the picture as it was.
        {16, _Block::kDown, "gr_none.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        _Block::SetGravitation(_Block::kLeft);
        LoadWhole(c.level);
        EXPECT_EQ(_Block::GetGravitation(), c.gravity);
        EXPECT_EQ(gravityVector->GetFile(), PicturePath(c.picture));
        EXPECT_EQ(gravityVector->IsShown(), 1);
    }
}

TEST_F(LevelLoadTest, MissingSectionsKeepWhatThePreviousLevelSet)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    LoadWhole(6);
    EXPECT_EQ(_Block::GetTimerHour(), 1);
    EXPECT_EQ(_Block::GetGravitation(), _Block::kUp);
    const int originX = _Block::GetOriginX();
    const int originY = _Block::GetOriginY();
    EXPECT_EQ(originX, (900 - 3 * 49) / 2);
    EXPECT_EQ(originY, (500 - 2 * 49) / 2);

    // No header, an empty hour and no second, gravity of another kind, no
    // control section (which passes).
    LoadWhole(7);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"...", "..."}));
    EXPECT_EQ(_Block::GetOriginX(), originX);
    EXPECT_EQ(_Block::GetOriginY(), originY);
    EXPECT_EQ(_Block::GetTimerHour(), 1);
    EXPECT_EQ(_Block::GetTimerMinute(), 5);
    EXPECT_EQ(_Block::GetTimerSecond(), 3);
    EXPECT_EQ(_Block::GetGravitation(), _Block::kUp);
    ExpectStarted(At(0, 0));
}

TEST_F(LevelLoadTest, TheIntegrityValueAgainstTheGamesTable)
{
    struct Case {
        const char* name;
        int level;
        int expected;
        bool passes;
    };
    const Case cases[] = {
        {"CHECK_SUM 0", 6, 99, true},
        {"no control section", 7, 99, true},
        {"a control section of another kind", 22, 99, true},
        {"matching", 21, -12345, true},
        {"not matching", 21, 12345, false},
        {"above level 60", 61, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenLevels())
            GTEST_SKIP() << "no generated game data";
        if (c.level == 7)
            LoadWhole(6);
        _Block::SetExpectedChecksum(c.level, c.expected);
        LoadWhole(c.level);
        EXPECT_EQ(BoxMessage(), c.passes ? "" : _Block::kLevelCorrupted);
        EXPECT_EQ(_Block::GetGameRunning(), 1) << "the clock was started";
        EXPECT_EQ(At(0, 0)->GetEnabled(), c.passes ? 1 : 0);
        if (!c.passes) {
            // The box in its OK mode holds the game: the board hidden, time
            // standing still.
            EXPECT_EQ(Play()._message_box->GetMode(), _MessageBox::kOk);
            EXPECT_EQ(Frame::GetFocusFrame(), Play()._message_box->GetOk());
            EXPECT_EQ(_EditorFrame::GetGameState(), 1);
            EXPECT_EQ(Frame::GetTimersPaused(), 1);
            EXPECT_EQ(At(0, 0)->IsShown(), 0);
        }
        CloseLevels();
    }
}

TEST_F(LevelLoadTest, AHeaderOutOfRangeIsACorruptedLevelWithNothingOnTheBoard)
{
    struct Case {
        const char* name;
        int level;
        bool loadedBefore;
    };
    const Case cases[] = {
        {"no header on the first level", 7, false},
        {"0 columns", 31, true},
        {"26 columns", 32, true},
        {"-3 rows", 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenLevels())
            GTEST_SKIP() << "no generated game data";
        if (c.loadedBefore)
            LoadWhole(6);
        const unsigned columns = _Block::GetColumnCount();
        // As the play screen's build does before it starts a load.
        _Block::SetGameRunning(0);
        StartLoad(c.level);
        EXPECT_EQ(_Block::IsLevelLoading(), 0);
        EXPECT_EQ(BoxMessage(), _Block::kLevelCorrupted);
        EXPECT_TRUE(GridEmpty());
        EXPECT_EQ(_Block::GetColumnCount(), columns);
        EXPECT_EQ(_Block::GetGameRunning(), 0) << "no rule runs behind the box";
        EXPECT_NE(_Block::GetTimerMinute(), 9) << "the closing sections are not read";

        // The step does nothing more; a good level loads afterwards.
        Steps(3);
        EXPECT_EQ(_Block::GetGameRunning(), 0);
        EXPECT_TRUE(GridEmpty());
        LoadWhole(6);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"...", "..."}));
        CloseLevels();
    }
}

TEST_F(LevelLoadTest, NoRuleRunsWhileALevelLoadsAndNothingWhileTheBoardIsInactive)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    StartLoad(1);
    // An end-of-level overlay's pause: the step does not read on.
    _Block::SetBoardActive(0);
    Steps(3);
    EXPECT_EQ(BlocksInColumn(1), 0u);
    _Block::SetBoardActive(1);

    // The requests that Init posted wait until the clock starts; the
    // overlay goes on the first step after that.
    PlantOverlay();
    const int passes = FinishLoad();
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(Pending(), 3);
    EXPECT_EQ(NumberAt(0, 9)->GetMarked(), 0);
    EXPECT_EQ(Overlay(), "LOADING...");
    Step();
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(NumberAt(0, 9)->GetMarked(), 1) << "the pair of 1s matched";
    EXPECT_EQ(Overlay(), "");
}

// The restart after an end-of-level overlay starts the next load inside
// the overlay timer's callback: the delete-all of the timers waits for the
// end of the timer dispatch and keeps the fuse a bomb of column 0 starts.
TEST_F(LevelLoadTest, ALoadStartedInATimerCallbackKeepsTheFusesOfItsFirstColumn)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    _Block::SetLevel(5);
    board->SetFixedStepTimers(0);
    board->InsertTimer(board, 50, 1, TimerInfo::kAnimation, 1);
    board->SetEvent(kEventTimer, EventInfo(
                                     [](void* container) {
                                         Frame::DeleteAllTimers();
                                         _Block::LoadLevel(static_cast<Container*>(container), nullptr, 0);
                                     },
                                     board));
    for (int i = 0; i < 10 && !KindAt<_BombBlock>(0, 1); ++i)
        Step();
    auto* bomb = KindAt<_BombBlock>(0, 1);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 1) << "the overlay's timer went, the fuse stayed";
    const unsigned full = bomb->GetBar()->GetValue();
    EXPECT_EQ(full, 200u);
    FinishLoad();
    Steps(20);
    EXPECT_LT(bomb->GetBar()->GetValue(), full) << "the fuse burns";
}

TEST_F(LevelLoadTest, TheLevelsTimeLimitRunsOnTheClockToTimeOver)
{
    if (!OpenLevels())
        GTEST_SKIP() << "no generated game data";
    MakeClock();
    _Block::SetLives(2);
    LoadWhole(8);
    EXPECT_EQ(levelClock->GetText(), "0:02");
    EXPECT_EQ(levelClock->IsInactive(), 0);

    // 1000 ms of real time a second: the 77th pass of 13 ms. The pass on
    // which the clock reaches zero ends the level.
    Steps(76);
    EXPECT_EQ(levelClock->GetText(), "0:02");
    Step();
    EXPECT_EQ(levelClock->GetText(), "0:01");
    Steps(76);
    EXPECT_EQ(Overlay(), "");
    Step();
    EXPECT_EQ(levelClock->GetText(), "0:00");
    EXPECT_EQ(Overlay(), "TIME| |OVER...");
    EXPECT_EQ(_Block::GetBoardActive(), 0) << "the overlay's pause";
    EXPECT_EQ(_Block::GetLives(), 1);
    EXPECT_EQ(_Block::GetGameRunning(), 0);
}

} // namespace
