// The high-score table without a panel: the rank of a score, making room in
// the table, and the high-score file (the written form, escaped names, a
// missing, partial or unreadable file, a failed write).
#include "app/ProcessReset.hpp"
#include "game/_BlockStatistic.hpp"

#include "shell/XMLFile.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::pair<std::string, unsigned>>;

// Drives the high-score table of _BlockStatistic through loads, edits, inserts and saves, with the
// file in a temporary folder owned by the fixture. SetUp resets the process state and registers
// the paths, so that the table is read from and written to File(). SetTable loads and then
// overwrites records, GetTable copies them out for comparison, and SetScore sets the running score
// to be ranked. The records are static state: a load creates them and ResetState drops them, so
// the round-trip tests reset between save and load to compare what the file gave.
class HighScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir.Path(), 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$HighScores", "/", 1));
    }
    void TearDown() override { ResetProcess(); }

    std::string File(const std::string& name = "highscore.xml") const { return dir.File(name); }

    // The eleven records as loaded from no file, then given these values in
    // order (record 0 first).
    static void SetTable(const Table& table)
    {
        // The load also replaces what an earlier case left behind. The cases with an empty table
        // rely on this, since the loop below then writes nothing.
        _BlockStatistic::LoadHighScores();
        for (std::size_t i = 0; i < table.size(); ++i) {
            GamerRecord* record = _BlockStatistic::GetGamer(static_cast<int>(i));
            // A failed ASSERT leaves this helper alone, not the calling test, which then goes on
            // with a partly filled table.
            ASSERT_NE(record, nullptr);
            record->SetName(table[i].first);
            record->SetScore(table[i].second);
        }
    }
    static Table GetTable()
    {
        Table table;
        for (int i = 0; i < _BlockStatistic::kRecords; ++i) {
            const GamerRecord* record = _BlockStatistic::GetGamer(i);
            table.emplace_back(record ? record->GetName() : "<none>", record ? record->GetScore() : 0u);
        }
        return table;
    }
    static Table EmptyTable() { return Table(_BlockStatistic::kRecords, {"", 0u}); }
    // Takes a number of blocks, not points: a block counts ten, so 100 blocks tie with a record of
    // 1000. The reset comes first because AddScore adds to the running score.
    static void SetScore(unsigned blocks)
    {
        _BlockStatistic::ResetScore();
        _BlockStatistic::AddScore(blocks);
    }

    testsupport::TempDir dir;
};

TEST_F(HighScoreTableTest, AScoreRanksAboveTheFirstRecordItBeats)
{
    struct Case {
        const char* name;
        Table table;
        unsigned blocks;
        int rank;
    };
    const Table ten = {{"a", 1000}, {"b", 900}, {"c", 800}, {"d", 700}, {"e", 600},
                       {"f", 500},  {"g", 400}, {"h", 300}, {"i", 200}, {"j", 100}};
    // A rank is the index of the first record with a lower score, so a tie goes below: 70 blocks
    // make 700, which equals record 3 and gives rank 4. Only records 0 to 9 are ranked. With 10
    // blocks the score is 100, which would beat the 0 in record 10, yet the result is -1. In the
    // last case 3000000000 would be negative as a signed int and 10 points would wrongly rank
    // first.
    const Case cases[] = {
        {"above the best", ten, 101, 0},
        {"equal to the best ranks below it", ten, 100, 1},
        {"between two records", ten, 95, 1},
        {"equal to record 3, above record 4", ten, 70, 4},
        {"above only the last", ten, 11, 9},
        {"equal to the last: below the table", ten, 10, -1},
        {"below the table", ten, 5, -1},
        {"an empty table: 0 does not enter", {}, 0, -1},
        {"an empty table: any score above 0 is first", {}, 1, 0},
        {"scores compare unsigned", {{"big", 3000000000u}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTable(c.table);
        SetScore(c.blocks);
        EXPECT_EQ(_BlockStatistic::GetScoreRank(), c.rank);
    }

    // Without records (none loaded) nothing ranks.
    _BlockStatistic::ResetState();
    // Against loaded empty records this score would rank 0, so the -1 below comes from the records
    // being absent.
    SetScore(1);
    EXPECT_EQ(_BlockStatistic::GetScoreRank(), -1);
}

TEST_F(HighScoreTableTest, InsertingMovesTheRecordsFromThePlaceOneDown)
{
    Table before;
    // Scores run from 1000 for r0 down to 0 for r10, so names and scores both show where a record
    // went.
    for (int i = 0; i <= 10; ++i)
        before.emplace_back("r" + std::to_string(i), static_cast<unsigned>(1000 - 100 * i));
    // Builds the expected table from the untouched copy. For shifted(4), places 5 to 10 take r4 to
    // r9, place 4 keeps r4, and r10 drops out.
    const auto shifted = [&before](int pos) {
        Table after = before;
        for (int i = 10; i > pos; --i)
            after[static_cast<std::size_t>(i)] = before[static_cast<std::size_t>(i - 1)];
        return after;
    };
    struct Case {
        int pos;
        Table after;
    };
    // Place 10 has nothing below it to move into, and 11 and -1 lie outside the table, so all
    // three leave it unchanged. -1 is also what GetScoreRank gives for a score that does not rank.
    const Case cases[] = {
        {0, shifted(0)}, {4, shifted(4)}, {9, shifted(9)}, {10, before}, {11, before}, {-1, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        SetTable(before);
        _BlockStatistic::InsertGamer(c.pos);
        EXPECT_EQ(GetTable(), c.after);
    }
    // Spelled out for the two ends: at 9 only record 9 moves (into 10); at
    // 0 all ten move, and the place keeps its values until it is written.
    SetTable(before);
    _BlockStatistic::InsertGamer(9);
    EXPECT_EQ(_BlockStatistic::GetGamer(10)->GetName(), "r9");
    EXPECT_EQ(_BlockStatistic::GetGamer(9)->GetName(), "r9");
    EXPECT_EQ(_BlockStatistic::GetGamer(8)->GetName(), "r8");
    SetTable(before);
    _BlockStatistic::InsertGamer(0);
    EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetName(), "r0");
    EXPECT_EQ(_BlockStatistic::GetGamer(1)->GetName(), "r0");
    EXPECT_EQ(_BlockStatistic::GetGamer(10)->GetName(), "r9");
}

TEST_F(HighScoreTableTest, TheFileIsWrittenInTheWritersForm)
{
    Table table = EmptyTable();
    table[0] = {"Tessa", 3000};
    // The ampersand, quotes and less-than sign all have to be escaped inside an XML attribute.
    table[1] = {"Ann & \"Bo\" <3", 2500};
    table[9] = {"Rookie", 10};
    // One more than the largest signed 32-bit value, so the score must be written as unsigned.
    table[10] = {"", 2147483648u};
    SetTable(table);
    EXPECT_EQ(_BlockStatistic::SaveHighScores(), 1);
    EXPECT_EQ(testsupport::ReadText(File()),
              testsupport::ReadText(std::string(QT_TEST_DATA_DIR) + "/highscore/written.xml"));
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "highscore.xml") << "no temporary file is left";
}

TEST_F(HighScoreTableTest, NamesAndScoresReadBackUnchanged)
{
    Table table = EmptyTable();
    table[0] = {"\"", 4000000000u};
    table[1] = {"<", 1};
    table[2] = {"&", 2};
    table[3] = {"a \"b\" <c> & d", 3};
    // A name that already looks escaped must come back as typed. Writing its ampersands unescaped
    // would read back as "& A".
    table[4] = {"&amp; &#65;", 4};
    table[5] = {"it's ]]>", 5};
    table[10] = {"running", 2147483647u};
    SetTable(table);
    _BlockStatistic::SaveHighScores();
    // Drops the records in memory, so the table compared below can only come from the file.
    _BlockStatistic::ResetState();
    _BlockStatistic::LoadHighScores();
    EXPECT_EQ(GetTable(), table);
}

TEST_F(HighScoreTableTest, EveryRecordExistsAfterALoad)
{
    struct Case {
        const char* name;
        const char* text; // null: no file
        Table table;
    };
    // Record 2 has no score attribute and gets 0. In record 7 the text " 12ab" gives 12: the
    // leading space is skipped and reading stops at the first letter. In record 9 "-1" wraps round
    // to 4294967295. Record 5 has empty attributes and stays an empty record.
    Table partial = EmptyTable();
    partial[2] = {"Named", 0};
    partial[7] = {"", 12};
    partial[9] = {"Neg", 4294967295u};
    const Case cases[] = {
        {"no file", nullptr, EmptyTable()},
        {"a table of other elements", "<Root><Other ID=\"Gamer_0x\" /></Root>", EmptyTable()},
        {"some records, some attributes",
         "<?xml version=\"1.0\" ?><Root>\n"
         "<Gamer_2Info ID=\"Gamer_2\" Gamer_Name=\"Named\" />\n"
         "<Gamer_5Info ID=\"Gamer_5\" Gamer_Name=\"\" Gamer_Score=\"\" />\n"
         "<Gamer_7Info ID=\"Gamer_7\" Gamer_Score=\" 12ab\" />\n"
         "<Gamer_9Info ID=\"Gamer_9\" Gamer_Name=\"Neg\" Gamer_Score=\"-1\" />\n"
         "</Root>",
         partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing removes the file between cases, so the case without a file has to come first.
        if (c.text)
            testsupport::WriteText(File(), c.text);
        _BlockStatistic::ResetState();
        _BlockStatistic::LoadHighScores();
        EXPECT_EQ(GetTable(), c.table);
        EXPECT_EQ(testsupport::Exists(File()), c.text != nullptr) << "a load writes nothing";
    }
    // Valid indexes run from 0 to 10; just outside either end the result is null.
    EXPECT_EQ(_BlockStatistic::GetGamer(-1), nullptr);
    EXPECT_EQ(_BlockStatistic::GetGamer(11), nullptr);
}

TEST_F(HighScoreTableTest, ALoadReadsTheTableWhateverTheStoreHoldsLoaded)
{
    Table table = EmptyTable();
    table[0] = {"Mine", 10};
    SetTable(table);
    _BlockStatistic::SaveHighScores();
    // Another file kept loaded by a cached read (a level, say), with an
    // element of the same ID.
    testsupport::WriteText(File("other.xml"),
                           "<Root><X ID=\"Gamer_0\" Gamer_Name=\"Other\" Gamer_Score=\"5\" /></Root>");
    ASSERT_NE(XMLFile::ReadCached(File("other.xml"), "Gamer_0"), nullptr);
    _BlockStatistic::ResetState();
    _BlockStatistic::LoadHighScores();
    // Had the load taken Gamer_0 from the other file, record 0 would be "Other" with 5.
    EXPECT_EQ(GetTable(), table);
}

TEST_F(HighScoreTableTest, AnUnreadableFileIsKeptAsideBeforeTheNextSave)
{
    // Three kinds of damage: no markup at all, a quote that ends the attribute too early, and a
    // file cut off inside an attribute name.
    const std::string garbled[] = {
        "not a table at all",
        // A double quote in a name, written as it is.
        "<?xml version=\"1.0\" ?><Root>\n\t<Gamer_0>\n\t<Gamer_0Info ID=\"Gamer_0\" Gamer_Name=\"say \"hi\"\" "
        "Gamer_Score=\"50\" />\n\t</Gamer_0>\n</Root>",
        "<?xml version=\"1.0\" ?><Root>\n\t<Gamer_0>\n\t<Gamer_0Info ID=\"Gamer_0\" Gamer_Na",
    };
    std::vector<std::string> kept;
    for (const std::string& text : garbled) {
        SCOPED_TRACE(text);
        testsupport::WriteText(File(), text);
        _BlockStatistic::LoadHighScores();
        // Even an unreadable file leaves eleven empty records, which is why GetGamer(0) can be
        // used below without a null check.
        EXPECT_EQ(GetTable(), EmptyTable());

        _BlockStatistic::GetGamer(0)->SetName("New");
        _BlockStatistic::GetGamer(0)->SetScore(70);
        _BlockStatistic::SaveHighScores();
        kept.push_back(text);
        // Each kept file under a name of its own, none replaced.
        EXPECT_EQ(testsupport::ReadText(File("highscore.xml.unreadable")), kept[0]);
        // The first file set aside has no number, so counting starts at 1: after the third pass
        // the names end in .unreadable, .unreadable.1 and .unreadable.2.
        for (std::size_t n = 1; n < kept.size(); ++n)
            EXPECT_EQ(testsupport::ReadText(File("highscore.xml.unreadable." + std::to_string(n))), kept[n]);

        _BlockStatistic::ResetState();
        _BlockStatistic::LoadHighScores();
        EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetName(), "New") << "the new table is whole";
        EXPECT_EQ(_BlockStatistic::GetGamer(0)->GetScore(), 70u);
    }
    EXPECT_EQ(testsupport::ListDir(dir.Path()),
              "highscore.xml highscore.xml.unreadable highscore.xml.unreadable.1 highscore.xml.unreadable.2");

    // A readable table is simply replaced.
    _BlockStatistic::GetGamer(0)->SetScore(80);
    // The last load read a good table, so this save sets nothing aside and the listing stays the
    // same.
    _BlockStatistic::SaveHighScores();
    EXPECT_EQ(testsupport::ListDir(dir.Path()),
              "highscore.xml highscore.xml.unreadable highscore.xml.unreadable.1 highscore.xml.unreadable.2");
}

TEST_F(HighScoreTableTest, AFolderAPipeOrASocketAtTheFileIsSetAsideAndTheTableWrittenAnew)
{
    // Opening a pipe for reading can block until a writer appears, so a load that tried it would
    // hang; the deadline bounds the wait.
    const testsupport::ScopedDeadline deadline(60);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        // Null for the pipe and the socket, which skips the folder checks at the end of the loop.
        const char* held; // what a folder holds
    };
    const Case cases[] = {
        {"an empty folder", [](const std::string& path) { std::filesystem::create_directory(path); }, ""},
        {"a folder holding a file",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             testsupport::WriteText(path + "/kept.txt", "kept");
         },
         "kept.txt"},
        {"a pipe", &testsupport::MakePipe, nullptr},
        {"a socket", &testsupport::MakeSocket, nullptr},
    };
    Table table = EmptyTable();
    table[0] = {"New", 70};
    table[10] = {"", 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are cleared for each case. A leftover .unreadable entry would push the next
        // one to a numbered name and break the listing check.
        std::filesystem::remove_all(File());
        std::filesystem::remove_all(File("highscore.xml.unreadable"));
        c.make(File());
        // Read as a file that is not there.
        _BlockStatistic::LoadHighScores();
        EXPECT_EQ(GetTable(), EmptyTable());

        // SetTable loads once more while the odd entry is still in place; the save is what has to
        // move it away.
        SetTable(table);
        EXPECT_EQ(_BlockStatistic::SaveHighScores(), 1);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "highscore.xml highscore.xml.unreadable");
        EXPECT_TRUE(std::filesystem::is_regular_file(File()));
        EXPECT_FALSE(std::filesystem::is_regular_file(File("highscore.xml.unreadable"))) << "the thing itself, aside";
        if (c.held) {
            ASSERT_TRUE(std::filesystem::is_directory(File("highscore.xml.unreadable")));
            EXPECT_EQ(testsupport::ListDir(File("highscore.xml.unreadable")), c.held);
        }
        _BlockStatistic::ResetState();
        _BlockStatistic::LoadHighScores();
        EXPECT_EQ(GetTable(), table);
    }
}

TEST_F(HighScoreTableTest, AFailedWriteLeavesTheOldTableWhole)
{
    Table table = EmptyTable();
    table[0] = {"Kept", 500};
    SetTable(table);
    _BlockStatistic::SaveHighScores();
    const std::string before = testsupport::ReadText(File());

    _BlockStatistic::GetGamer(0)->SetName("Lost");
    {
        // The limit is smaller than the table's text, so the write fails part way. The inner scope
        // lifts it again before the checks that follow.
        const testsupport::ScopedFileSizeLimit full(16);
        EXPECT_EQ(_BlockStatistic::SaveHighScores(), 0) << "a save that wrote nothing says so";
    }
    // The old text survives because a failed write never reaches the real file; the name "Lost"
    // existed in memory only.
    EXPECT_EQ(testsupport::ReadText(File()), before);
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "highscore.xml") << "no temporary file is left";

    // Without records there is nothing to write: the file stays as it is.
    _BlockStatistic::ResetState();
    _BlockStatistic::SaveHighScores();
    EXPECT_EQ(testsupport::ReadText(File()), before);
}

} // namespace
