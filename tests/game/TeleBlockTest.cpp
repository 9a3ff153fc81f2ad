// Teleport blocks: the pairing, the teleport of a resting number block with
// its animation, sound and exchange, the cases that send nothing, a source
// that moves, where the selection ends, an abandoned exchange, and the place
// of the teleport test in the game step.
#include "KindsFixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;

// Opens small boards written as rows of text and checks how a teleport source sends the number
// block resting on it to the cell above its destination. A send marks both teleports and holds the
// number block and the empty cell, runs an animation, then exchanges the two. Number sets the
// pairs and has to run before the steps that depend on them. The live teleports stand in a static
// list, so a loop over cases closes its board before it opens the next, and TearDown closes a
// board that a skipped or failed case leaves open.
class TeleBlockTest : public KindsFixture, public ::testing::Test {
protected:
    void TearDown() override { CloseBoard(); }

    // The teleports in list order get these pair numbers; then relinked.
    static void Number(const std::vector<int>& numbers)
    {
        const auto& teleports = _TeleBlock::GetLiveBlocks();
        // Stops at the shorter of the two lists: spare numbers are ignored, and teleports beyond
        // the numbers keep the ones they had.
        for (std::size_t i = 0; i < numbers.size() && i < teleports.size(); ++i)
            teleports[i]->SetTeleNumber(numbers[i]);
        // Linking waits until the last number is set, because the destination of a source may
        // stand later in the list.
        _TeleBlock::LinkDestinations();
    }
};

// A source numbered n links to a destination numbered n + 1, and the last one in the list wins:
// with 1, 2, 2 on "TDD" the source in column 0 gets column 2, not column 1. Two sources may share
// a destination, and a destination itself has no link, hence its -1.
TEST_F(TeleBlockTest, SourcesLinkToTheLastDestinationOneAbove)
{
    struct Case {
        const char* name;
        std::string row;
        std::vector<int> numbers;
        std::vector<int> linked; // per teleport: the column of its destination, -1 for none
    };
    const Case cases[] = {
        {"the destination built last", "TDD", {1, 2, 2}, {2, -1, -1}},
        {"only one two above", "TD", {1, 3}, {-1, -1}},
        {"one below", "TD", {2, 1}, {-1, -1}},
        {"two sources share one", "TTD", {4, 4, 5}, {2, 2, -1}},
        {"each pair its own", "TDTD", {1, 2, 3, 4}, {1, -1, 3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenKinds({c.row}, _Block::kNone))
            GTEST_SKIP() << "no generated game data";
        Number(c.numbers);
        std::vector<int> linked;
        for (const _TeleBlock* teleport : _TeleBlock::GetLiveBlocks()) {
            const _TeleBlock* destination = teleport->GetDestination();
            linked.push_back(destination ? static_cast<int>(destination->GetCell().GetX()) : -1);
        }
        EXPECT_EQ(linked, c.linked);
        CloseBoard();
    }
}

// Follows one send from the mark to the exchange. The loop calls Dispatch and Tick separately, so
// that each timer tick can be seen before the next game step changes the board.
TEST_F(TeleBlockTest, ARestingNumberBlockIsSentAboveTheDestination)
{
    if (!OpenKinds({"5.", "TD", "SS"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    auto* source = KindAt<_TeleBlock>(0, 1);
    auto* destination = KindAt<_TeleBlock>(1, 1);
    _NumberBlock* number = NumberAt(0, 0);
    _Block* empty = At(1, 0);
    ASSERT_EQ(source->GetDestination(), destination);

    Step();
    for (const _TeleBlock* teleport : {source, destination}) {
        EXPECT_EQ(teleport->GetMarked(), 1);
        EXPECT_EQ(teleport->GetMoveDistance(), 32.0);
    }
    // Both blocks are held from the first step, before a frame of the animation is shown: the
    // number block is no longer idle, and nothing else can enter the empty cell.
    EXPECT_EQ(number->GetIdle(), 0);
    EXPECT_EQ(empty->GetEnterable(), 0) << "taken at once";

    // One tick every second pass, the same frame on both blocks.
    std::vector<std::string> frames;
    int ticks = 0;
    for (int pass = 0; pass < 200 && source->GetMarked() == 1; ++pass) {
        const double before = source->GetMoveDistance();
        Dispatch();
        // A tick shows as a change of the distance. The cleared mark is tested as well, so that
        // the tick that ends the animation is counted even if the distance stays the same.
        if (source->GetMoveDistance() != before || source->GetMarked() == 0) {
            ++ticks;
            EXPECT_EQ(pass % 2, 1);
            EXPECT_EQ(destination->GetMoveDistance(), source->GetMoveDistance());
            if (source->GetMarked() == 1) {
                frames.push_back(number->GetFile());
                EXPECT_EQ(empty->GetFile(), number->GetFile());
                EXPECT_EQ(number->GetEnabled(), 0);
                EXPECT_EQ(empty->GetEnabled(), 0);
            }
        }
        // No game step follows the tick that ends the animation, so the checks below see the board
        // just as the exchange left it, with the gravitation and number checks still set to 1.
        if (source->GetMarked() == 1)
            _Block::Tick();
    }
    std::vector<std::string> expected;
    // The frames run backwards, from 32 to 1, one for each tick. The 33rd tick shows no frame but
    // ends the animation, which explains the count below. At two passes a tick that is 66 passes,
    // well inside the limit of 200.
    for (int n = 32; n >= 1; --n)
        expected.push_back(Sprite("electro1__" + std::to_string(n) + ".bmp"));
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(ticks, 33);
    EXPECT_EQ(Plays("teleport.wav"), 1) << "one sound although two timers tick";
    EXPECT_EQ(_TeleBlock::GetSoundMark(), 0);

    // The two blocks changed places.
    EXPECT_EQ(KindRows(), (std::vector<std::string>{".5", "TD", "SS"}));
    EXPECT_EQ(At(1, 0), number);
    EXPECT_EQ(At(0, 0), empty);
    // Cells are 32 pixels wide, so column 1 starts at 32. Position and drawing order have to
    // follow the block to its new cell, along with its place on the board.
    EXPECT_EQ(number->GetLeft(), 32);
    EXPECT_EQ(number->GetTop(), 0);
    EXPECT_EQ(number->GetZOrder(), CellIndex(1, 0).GetZOrder());
    EXPECT_EQ(number->GetFile(), NumberSprite(5, ".bmp"));
    EXPECT_EQ(number->GetEnabled(), 1);
    EXPECT_EQ(number->GetIdle(), 1);
    EXPECT_EQ(empty->GetLeft(), 0);
    EXPECT_EQ(empty->GetIdle(), 1);
    EXPECT_EQ(empty->GetEnterable(), 1);
    for (const _TeleBlock* teleport : {source, destination}) {
        EXPECT_EQ(teleport->GetMarked(), 0);
        EXPECT_EQ(teleport->GetIdle(), 1);
    }
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckGravitation), 1);
    EXPECT_EQ(_Block::GetCheck(_Block::kCheckNumber), 1);
    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{".5", "TD", "SS"})) << "sent only once";
    EXPECT_EQ(Plays("teleport.wav"), 1);
    ExpectConsistent();
}

// Each case breaks one condition of a send: the cell above the destination is taken or does not
// exist, no destination has the right number, or what rests on the source is not a number block.
// The last case shows that a pair does not work backwards, from destination to source.
TEST_F(TeleBlockTest, NothingIsSentWithoutAFreeCellOrANumberBlockAtRest)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int gravity;
        // In list order, as Number takes them. With 1 and 3 the source finds no destination 2.
        // With 7, 1, 2 the upper teleport has no partner, while the pair below it is linked as
        // usual.
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"a number block above the destination", {"53", "TD", "SS"}, _Block::kDown, {1, 2}},
        {"an iron block above the destination", {"5I", "TD", "SS"}, _Block::kDown, {1, 2}},
        {"a wall above the destination", {"5#", "TD", "SS"}, _Block::kDown, {1, 2}},
        {"the destination in the top row", {"5D", "T."}, _Block::kNone, {1, 2}},
        {"no destination one above", {"5.", "TD", "SS"}, _Block::kDown, {1, 3}},
        {"a bomb on the source", {"B.", "TD", "SS"}, _Block::kDown, {1, 2}},
        {"a teleport block on the source", {"T.", "TD", "SS"}, _Block::kDown, {7, 1, 2}},
        {"a number block on the destination", {".5", "TD", "SS"}, _Block::kDown, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenKinds(c.rows, c.gravity))
            GTEST_SKIP() << "no generated game data";
        Number(c.numbers);
        // A whole send takes about 66 steps, so one that started early would be over by now and
        // its marks cleared. The rows and the sound count below would still give it away.
        Steps(100);
        for (const _TeleBlock* teleport : _TeleBlock::GetLiveBlocks())
            EXPECT_EQ(teleport->GetMarked(), 0);
        EXPECT_EQ(KindRows(), c.rows);
        EXPECT_EQ(Plays("teleport.wav"), 0);
        CloseBoard();
    }
}

// The selection stays with its cell unless the select key is down, in which case it follows the
// number block to column 1. The focus frame and the active block must agree with the selected cell
// either way.
TEST_F(TeleBlockTest, TheSelectionGoesAlongWhileTheSelectKeyIsHeld)
{
    struct Case {
        const char* name;
        bool held;
        unsigned selectedX;
    };
    const Case cases[] = {{"select key held", true, 1}, {"select key up", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!OpenKinds({"5.", "TD", "SS"}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        _NumberBlock* number = NumberAt(0, 0);
        SelectBlock(0, 0);
        if (c.held)
            platform::PushKey(kCtrl, true);
        Settle();
        ASSERT_EQ(At(1, 0), number);
        EXPECT_EQ(_Block::GetSelectedX(), c.selectedX);
        EXPECT_EQ(_Block::GetSelectedY(), 0u);
        // With the key held this is the number block in its new cell, otherwise the empty cell
        // that has come to column 0 in exchange and now wears the active sprite.
        const _Block* selected = At(c.selectedX, 0);
        EXPECT_EQ(Frame::GetFocusFrame(), selected);
        EXPECT_EQ(_Block::GetActiveBlock(), selected);
        if (!c.held) {
            EXPECT_EQ(selected->GetFile(), Sprite("skin1_fly_block_active.bmp"));
        }
        // The key goes up before the next case, which expects it released from the start.
        platform::PushKey(kCtrl, false);
        CloseBoard();
    }
}

TEST_F(TeleBlockTest, TheTeleportTestFollowsTheOtherPassesOfTheStep)
{
    // A bomb or an iron block above the destination that is replaced in a
    // step frees the cell for the teleport test of the same step.
    for (const char* above : {"B", "I"}) {
        SCOPED_TRACE(above);
        if (!OpenKinds({std::string("5") + above, "TD", "SS"}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        Step();
        // The step before this found the cell above the destination taken. Now one Tick has to do
        // both things, replace the finished block and mark the source; a teleport test placed
        // before the replacement would leave the mark at 0.
        At(1, 0)->SetFinished(1);
        _Block::Tick();
        EXPECT_EQ(At(1, 0)->GetType(), _Block::kFly);
        EXPECT_EQ(KindAt<_TeleBlock>(0, 1)->GetMarked(), 1);
        CloseBoard();
    }

    // A block that lands on a source next to an equal one vanishes: the
    // match pass comes first.
    if (!OpenKinds({"5..", ".5.", "TSD", "SSS"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    // The upper 5 falls from row 0 to row 1, onto the source and beside the other 5. If the
    // teleport test came before the match pass, it would be sent to column 2 and the pair would
    // not vanish.
    Number({1, 2});
    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"...", "...", "TSD", "SSS"}));
    EXPECT_EQ(ShownScore(), 20);
    EXPECT_EQ(Plays("teleport.wav"), 0);
}

TEST_F(TeleBlockTest, ATeleportInProgressHoldsItsBlocks)
{
    // Two sources of one destination: the first in list order sends, the
    // second finds the cell above the destination taken.
    if (!OpenKinds({"56..", "TTD.", "SSSS"}, _Block::kDown))
        GTEST_SKIP() << "no generated game data";
    auto* destination = KindAt<_TeleBlock>(2, 1);
    Step();
    EXPECT_EQ(KindAt<_TeleBlock>(0, 1)->GetMarked(), 1);
    EXPECT_EQ(KindAt<_TeleBlock>(1, 1)->GetMarked(), 0);
    EXPECT_EQ(NumberAt(1, 0)->GetIdle(), 1);

    // The teleport blocks take no move while their animation runs.
    Steps(4);
    // The cell to the right of the destination is empty, so it is the running animation that
    // refuses the move. The distance of 30 is the starting 32 less two ticks in four steps, and
    // the refused move must leave it alone.
    destination->SetMoveState(_Block::kPushed);
    EXPECT_EQ(destination->StartMove(_Block::kRight), 0);
    EXPECT_EQ(destination->GetMoveDistance(), 30.0);

    Settle();
    // The 5 has gone from column 0 to column 2. The 6 still rests on the second source but cannot
    // follow, since the 5 now fills the cell above the shared destination.
    EXPECT_EQ(KindRows(), (std::vector<std::string>{".65.", "TTD.", "SSSS"}));
    EXPECT_EQ(Plays("teleport.wav"), 1);
    for (unsigned x = 0; x < 4; ++x)
        EXPECT_EQ(At(x, 0)->GetEnterable(), At(x, 0)->GetType() == _Block::kFly ? 1 : 0);
    ExpectConsistent();

    // Once it rests again it moves as before.
    destination->SetMoveState(_Block::kPushed);
    // The same call as during the animation now succeeds, which shows that the refusal did not
    // come from the surroundings.
    EXPECT_EQ(destination->StartMove(_Block::kRight), 1);
}

// Without gravity the 2 rests in the air at column 1, so the source can be pushed in beneath it
// from column 0.
TEST_F(TeleBlockTest, ASourceSendsOnlyOnceItRests)
{
    // Pushed right under a resting number block: no send while it moves.
    if (!OpenKinds({".2..", "T.D."}, _Block::kNone))
        GTEST_SKIP() << "no generated game data";
    auto* source = KindAt<_TeleBlock>(0, 1);
    _NumberBlock* number = NumberAt(1, 0);
    Step();
    SelectBlock(0, 1);
    platform::PushKey(kCtrl, true);
    platform::PushKey(kRightKey, true);
    Steps(2);
    platform::PushKey(kCtrl, false);
    platform::PushKey(kRightKey, false);
    // The source belongs to its new cell as soon as the move starts, while its left edge is still
    // on the way from 0 to 32. A test that looked at cells alone would send the 2 too early.
    ASSERT_EQ(At(1, 1), source);
    const _Block* left = At(0, 1);
    // Looks at the mark only while the source is short of pixel 32 and not idle, because once it
    // rests a send may begin.
    while (source->GetIdle() != 1 && source->GetLeft() < 32) {
        EXPECT_EQ(source->GetMarked(), 0) << "at " << source->GetLeft();
        EXPECT_EQ(number->GetIdle(), 1);
        Step();
    }
    StepsUntilIdle(source);
    EXPECT_EQ(source->GetLeft(), 32);
    EXPECT_EQ(left->GetIdle(), 1) << "the cell it left is free again";
    EXPECT_EQ(left->GetEnterable(), 1);

    Settle();
    EXPECT_EQ(KindRows(), (std::vector<std::string>{"..2.", ".TD."}));
    EXPECT_EQ(Plays("teleport.wav"), 1);
    ExpectConsistent();
}

TEST_F(TeleBlockTest, AnAbandonedExchangeGivesItsBlocksBack)
{
    // Half way through the animation the number block above the source is
    // made idle, or replaced by an empty cell: the exchange is abandoned.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "the number block replaced" : "the number block made idle");
        if (!OpenKinds({"5.", "TD", "SS"}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        auto* source = KindAt<_TeleBlock>(0, 1);
        _Block* empty = At(1, 0);
        _Block::SetSelectedCell(1, 1); // away from both
        Steps(5);
        ASSERT_EQ(source->GetMarked(), 1);
        ASSERT_EQ(empty->GetIdle(), 0);
        if (replaced)
            Build(0, 0, '.');
        else
            NumberAt(0, 0)->SetIdle(1);
        // Read after the change, because Build puts a different block in the cell; from here on
        // this is whichever block has to be given back.
        _Block* above = At(0, 0);
        for (int pass = 0; pass < 200 && source->GetMarked() == 1; ++pass) {
            Dispatch();
            // No step runs after the exchange is given up. With the number block still on the
            // source and the destination's cell free again, a step could start a new send before
            // the checks below.
            if (source->GetMarked() == 1)
                _Block::Tick();
        }
        ASSERT_EQ(source->GetMarked(), 0);

        EXPECT_EQ(At(0, 0), above) << "nothing exchanged";
        EXPECT_EQ(At(1, 0), empty);
        EXPECT_EQ(above->GetIdle(), 1);
        EXPECT_EQ(above->GetEnabled(), 1);
        if (!replaced) {
            EXPECT_EQ(above->GetFile(), NumberSprite(5, ".bmp"));
        }
        EXPECT_EQ(empty->GetIdle(), 1);
        EXPECT_EQ(empty->GetEnterable(), 1);
        EXPECT_EQ(empty->GetEnabled(), 1);
        // The plain sprite rather than the active one, because the selection was moved to (1, 1)
        // before the send.
        EXPECT_EQ(empty->GetFile(), Sprite("skin1_fly_block.bmp"));

        // The cell above the destination is free: a number block resting on
        // the source is sent there.
        Settle();
        EXPECT_EQ(KindRows(), (std::vector<std::string>{replaced ? ".." : ".5", "TD", "SS"}));
        ExpectConsistent();
        CloseBoard();
    }
}

} // namespace
