// The statistics panel on a board: its rows after a level is set up and
// refreshed, the counts drawn from the pictures as blocks vanish, the
// level-complete test, and the high-score file written when the panel goes.
#include "BoardFixture.hpp"

#include "game/_BlockStatistic.hpp"
#include "shell/DirectDraw.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace boardtest;

// Puts the statistics panel on top of a board. The panel's lists, rows and records are reached
// through static functions and exist only while a panel does; the score is static too but outlives
// it. Open must come before MakePanel, since the panel needs the desktop and the redirected
// high-score path.
class BlockStatisticTest : public BoardFixture, public ::testing::Test {
protected:
    void TearDown() override
    {
        // The panel goes first: it was built under the desktop, and its destructor still writes
        // the high-score file.
        panel.reset();
        CloseBoard();
    }

    // The board, with "$HighScores" in the scratch directory (the aliases
    // are joined to "$CurrentDir", the game data).
    bool Open(const std::vector<std::string>& rows, int gravity = _Block::kNone)
    {
        if (!OpenBoard(rows, gravity))
            return false;
        // Copies of the entries, because ClearPathInfo below empties the table that PathInfoAt
        // points into.
        std::vector<XPathInfo> table;
        for (std::size_t i = 0; i < XMLFile::PathInfoCount(); ++i)
            table.push_back(*XMLFile::PathInfoAt(i));
        // Relies on the first entry being the current directory. The entries are added again in
        // their old order, so this stays true.
        const std::string current = table.front().GetPath();
        XMLFile::ClearPathInfo();
        for (const XPathInfo& entry : table) {
            std::string path = entry.GetPath();
            if (entry.GetAlias() == "$HighScores")
                path = "/" + std::filesystem::relative(scores.Path(), current).string() + "/";
            XMLFile::AddPathInfo(std::make_unique<XPathInfo>(entry.GetAlias(), path, entry.GetType()));
        }
        // The joined path contains steps upward, so both sides are normalised before comparing.
        // The weak form is needed because the file may not exist yet.
        EXPECT_EQ(std::filesystem::weakly_canonical(_BlockStatistic::GetHighScoreFile()),
                  std::filesystem::weakly_canonical(scores.File("highscore.xml")));
        return true;
    }

    // The panel as the play screen builds it, under the desktop.
    void MakePanel()
    {
        // The left edge 15 and the width 785 come back in the layout checks of the first test.
        panel = std::make_unique<_BlockStatistic>(
            ObjectInfo("\\\\_EditorFrame::_statistic", "\\\\_BlockStatistic*", "\\\\void Create(...)",
                       "_BlockStatistic"),
            desktop.get(), 15, 0, 10000, 785, 150);
    }

    // Usable only while a shown panel exists; without one GetRow returns null.
    static ListItem* Item(int i) { return _BlockStatistic::GetRow(i)->GetItem(); }

    // True only for two existing surfaces of the same size with equal pixels. Two null pointers
    // count as different, so a missing picture cannot pass as a match.
    static bool SamePixels(const DirectDrawSurface* a, const DirectDrawSurface* b)
    {
        if (!a || !b || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
            return false;
        for (int y = 0; y < a->GetHeight(); ++y)
            for (int x = 0; x < a->GetWidth(); ++x)
                if (a->GetPixel(x, y) != b->GetPixel(x, y))
                    return false;
        return true;
    }

    // Declared before the panel and so destroyed after it, which keeps the directory in place for
    // the file the panel writes.
    testsupport::TempDir scores;
    std::unique_ptr<_BlockStatistic> panel;
};

// Before the level is counted the rows are hidden and read "- 0". RefreshAll then counts the live
// blocks, writes "-" and the number without a space, and prepares one picture for each count the
// row can still show.
TEST_F(BlockStatisticTest, TheRowsShowTheCountsOfTheLevel)
{
    // 0, 1: one each; 2: three; 3: four; 4 to 9: none. Nothing touches.
    if (!Open({"0123", "3232", "S3S."}))
        GTEST_SKIP() << "no generated game data";
    MakePanel();
    ASSERT_NE(_BlockStatistic::GetList(0), nullptr);
    ASSERT_NE(_BlockStatistic::GetList(1), nullptr);
    for (int i = 0; i < _BlockStatistic::kRows; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(_BlockStatistic::GetRow(i), nullptr);
        ListItem* item = Item(i);
        ASSERT_NE(item, nullptr);
        // Digits 0 to 4 stand in the first list, 5 to 9 in the second.
        EXPECT_EQ(item->GetParent(), _BlockStatistic::GetList(i < 5 ? 0 : 1)->GetContainer());
        EXPECT_EQ(item->IsShown(), 0) << "hidden until the level is counted";
        EXPECT_EQ(item->GetEnabled(), 0);
        EXPECT_EQ(item->GetCaptionLine(0), "- 0");
        EXPECT_EQ(item->GetUnactivePicture(), NumberSprite(i, ".bmp"));
    }
    EXPECT_EQ(_BlockStatistic::GetList(0)->GetContainer()->GetTop(), 0);
    EXPECT_EQ(_BlockStatistic::GetList(1)->GetContainer()->GetTop(), 50);
    EXPECT_EQ(_BlockStatistic::GetList(1)->GetContainer()->GetLeft(), 15);
    EXPECT_EQ(_BlockStatistic::GetList(0)->GetWidth(), 785);

    _BlockStatistic::RefreshAll();
    const unsigned counts[10] = {1, 1, 3, 4, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < _BlockStatistic::kRows; ++i) {
        SCOPED_TRACE(i);
        const _BlockStatisticCache* row = _BlockStatistic::GetRow(i);
        ListItem* item = Item(i);
        EXPECT_EQ(item->IsShown(), counts[i] != 0 ? 1 : 0);
        EXPECT_EQ(item->GetCaptionLine(0), "-" + std::to_string(counts[i]));
        EXPECT_EQ(item->GetCaptionLineCount(), 1u);
        ASSERT_EQ(row->GetCount(), counts[i]);
        EXPECT_EQ(row->GetLine(counts[i]), nullptr);
        for (unsigned k = 0; k < counts[i]; ++k) {
            ASSERT_NE(row->GetLine(k), nullptr);
            EXPECT_EQ(row->GetLine(k)->IsVisible(), 0) << "kept off the screen";
        }
        // Skipped for an empty row, where counts[i] - 1 would wrap round to a huge unsigned index.
        if (counts[i] != 0) {
            EXPECT_TRUE(SamePixels(row->GetLine(counts[i] - 1), item->GetDC()))
                << "the picture of the count is what the item draws";
        }
    }
    // Every shown row is drawn into its line, beside the one before.
    Container::RecalculateAll();
    for (int i = 0; i < _BlockStatistic::kRows; ++i) {
        if (counts[i] == 0)
            continue;
        SCOPED_TRACE(i);
        const ListItem* item = Item(i);
        const DirectDrawSurface* line = _BlockStatistic::GetList(i < 5 ? 0 : 1)->GetContainer()->GetDC();
        const int x = kCell / 2;
        const int y = item->GetHeight() / 2;
        // The sample must not be blank, or the comparison after it could succeed with nothing
        // drawn at all.
        EXPECT_NE(item->GetDC()->GetPixel(x, y), 0u) << "the number's picture";
        EXPECT_EQ(line->GetPixel(item->GetLeft() + x, item->GetTop() + y), item->GetDC()->GetPixel(x, y));
    }

    // All six pairs must differ. Otherwise the match with the item's picture above would not show
    // that the right count was chosen.
    const _BlockStatisticCache* threes = _BlockStatistic::GetRow(3);
    for (unsigned a = 0; a < 4; ++a)
        for (unsigned b = a + 1; b < 4; ++b)
            EXPECT_FALSE(SamePixels(threes->GetLine(a), threes->GetLine(b))) << a << " " << b;

    // A second count draws the pictures afresh.
    _BlockStatistic::RefreshAll();
    EXPECT_EQ(threes->GetCount(), 4u);
    EXPECT_EQ(threes->GetLine(4), nullptr);
    EXPECT_TRUE(SamePixels(threes->GetLine(3), Item(3)->GetDC()));
}

// The pairs 44 and 55 touch and vanish, the third 4 and the 6 stay. Each block that goes adds 10
// to the score, so 40 after the pairs and 60 at the end.
TEST_F(BlockStatisticTest, VanishingBlocksShowTheirCountPictureUntilTheLevelIsSolved)
{
    if (!Open({"44.4", "55.6"}))
        GTEST_SKIP() << "no generated game data";
    MakePanel();
    _BlockStatistic::RefreshAll();
    ASSERT_EQ(_BlockStatistic::GetRow(4)->GetCount(), 3u);
    ASSERT_EQ(Item(5)->IsShown(), 1);

    // The two pairs vanish: one 4 and the 6 are left.
    for (int i = 0; i < 200 && _NumberBlock::GetLiveBlocks().size() > 2; ++i)
        Step();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"...4", "...6"}));
    EXPECT_EQ(Item(5)->IsShown(), 0) << "none left";
    EXPECT_EQ(Item(4)->IsShown(), 1);
    EXPECT_EQ(Item(4)->GetCaptionLine(0), "-1");
    EXPECT_EQ(Item(4)->IsUpdating(), 1) << "the item does not draw itself over the picture";
    EXPECT_TRUE(SamePixels(Item(4)->GetDC(), _BlockStatistic::GetRow(4)->GetLine(0)));
    EXPECT_EQ(Item(6)->GetCaptionLine(0), "-1");
    EXPECT_EQ(Overlay(), "") << "not solved";
    EXPECT_EQ(_Block::GetGameRunning(), 1);
    EXPECT_EQ(ShownScore(), 40);

    // The last two are replaced in one step: solved once.
    NumberAt(3, 0)->SetFinished(1);
    NumberAt(3, 1)->SetFinished(1);
    _Block::SetCheck(_Block::kCheckNumber, 1);
    Steps(20);
    EXPECT_EQ(Overlay(), "LEVEL|01|COMPLETE");
    EXPECT_EQ(_Block::GetLevel(), 2) << "solved once";
    EXPECT_EQ(Item(4)->IsShown(), 0);
    EXPECT_EQ(Item(6)->IsShown(), 0);
    EXPECT_EQ(_BlockStatistic::GetScore(), 60u);
}

// The two 8s touch and vanish, which leaves no number block. Level 60 is the last: it shows the
// closing text and is not counted up any further.
TEST_F(BlockStatisticTest, TheLastBlockReplacedSolvesTheLevelOnce)
{
    struct Case {
        const char* name;
        int level;
        int sound;
        const char* overlay;
        int levelAfter;
    };
    const Case cases[] = {
        {"the first level", 1, 1, "LEVEL|01|COMPLETE", 2},
        {"the level before the last", 59, 1, "LEVEL|59|COMPLETE", 60},
        {"the last level", 60, 1, "GAME|COMPLETE !!!| ", 60},
        {"with the sound off", 5, 0, "LEVEL|05|COMPLETE", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Open({"8.", "8S"}, _Block::kDown))
            GTEST_SKIP() << "no generated game data";
        _Block::SetLevel(c.level);
        SetSoundStatus(c.sound);
        const std::string sound = XMLFile::ExpandPath("$CurrentDir\\$Sound") + "level_complete.wav";
        // The pass on which the overlay first appears, or -1 while the level is unsolved.
        int solvedAt = -1;
        // The loop does not stop at the overlay. The remaining passes would bring out a second
        // solving, as a higher level number.
        for (int pass = 0; pass < 300; ++pass) {
            Step();
            if (solvedAt < 0 && !Overlay().empty())
                solvedAt = pass;
            // The sound entry must not exist before the level is solved, so it cannot have been
            // loaded in advance.
            if (solvedAt < 0) {
                EXPECT_EQ(DirectMedia::GetEntries().count(sound), 0u) << pass;
            }
        }
        ASSERT_GE(solvedAt, 0);
        EXPECT_EQ(Overlay(), c.overlay);
        EXPECT_TRUE(_NumberBlock::GetLiveBlocks().empty());
        EXPECT_EQ(_Block::GetGameRunning(), 0);
        EXPECT_EQ(_Block::GetLevel(), c.levelAfter);
        EXPECT_EQ(DirectMedia::GetEntries().count(sound), c.sound == 1 ? 1u : 0u);
        EXPECT_EQ(ShownScore(), 20);
        CloseBoard();
    }
}

// Record 10 takes the running score when the panel is destroyed, and the other records are written
// back unchanged. This holds for a hidden panel too, which has records but no lists or rows.
TEST_F(BlockStatisticTest, DeletingThePanelWritesTheTableWithTheRunningScore)
{
    if (!Open({"1"}))
        GTEST_SKIP() << "no generated game data";
    testsupport::WriteText(scores.File("highscore.xml"),
                           "<?xml version=\"1.0\" ?><Root>\n"
                           "<Gamer_0Info ID=\"Gamer_0\" Gamer_Name=\"Best\" Gamer_Score=\"900\" />\n"
                           "<Gamer_10Info ID=\"Gamer_10\" Gamer_Name=\"\" Gamer_Score=\"30\" />\n"
                           "</Root>");
    struct Case {
        const char* name;
        int showPanel;
    };
    // The order matters: the first case reads the 30 from the file above, the second the 70 that
    // the first case's panel wrote.
    for (const Case c : {Case{"the play screen's panel", 1}, Case{"the name entry's hidden panel", 0}}) {
        SCOPED_TRACE(c.name);
        _BlockStatistic::SetShowPanel(c.showPanel);
        MakePanel();
        // The flag is read while the panel is built, so it can be set back at once.
        _BlockStatistic::SetShowPanel(1);
        EXPECT_EQ(_BlockStatistic::GetList(0) != nullptr, c.showPanel == 1);
        EXPECT_EQ(_BlockStatistic::GetRow(9) != nullptr, c.showPanel == 1);
        ASSERT_NE(_BlockStatistic::GetGamer(0), nullptr);
        EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetName(), "Best");
        EXPECT_EQ(_BlockStatistic::GetGamer(10)->GetScore(), c.showPanel == 1 ? 30u : 70u);

        // The score is static, so it starts from zero here before 7 is added, which is shown as
        // 70.
        _BlockStatistic::ResetScore();
        _BlockStatistic::AddScore(7);
        EXPECT_EQ(ShownScore(), 70) << "the play screen shows the total";
        panel.reset();
        EXPECT_EQ(_BlockStatistic::GetList(0), nullptr);
        EXPECT_EQ(_BlockStatistic::GetRow(0), nullptr);
        for (int i = 0; i < _BlockStatistic::kRecords; ++i)
            EXPECT_EQ(_BlockStatistic::GetGamer(i), nullptr);
        EXPECT_EQ(_BlockStatistic::GetScore(), 70u) << "the score outlives the panel";

        // Reads the file back without any panel, so the values checked come from the disk and not
        // from records left in memory.
        _BlockStatistic::LoadHighScores();
        EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetName(), "Best");
        EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetScore(), 900u);
        EXPECT_EQ(_BlockStatistic::GetGamer(10)->GetScore(), 70u);
        _BlockStatistic::ResetState();
    }
}

} // namespace
