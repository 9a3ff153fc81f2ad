// The integrity values: the game's table and every generated level file
// agree with the sources, and the real game refuses a level file whose
// CHECK_SUM was changed by hand.
#include "LevelCases.hpp"

#include "game/LevelChecksums.hpp"
#include "game/PlayFixture.hpp"

#include <regex>

namespace {

using namespace leveltest;
using namespace playtest;

// The first block of the board (walls hold none).
const _Block* FirstBlock()
{
    // Goes column by column, so the result is the block with the lowest y in the lowest x that
    // holds one, not the first in reading order.
    for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
        for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
            if (const _Block* block = _Block::GetBoardBlock(x, y))
                return block;
    return nullptr;
}

TEST(LevelIntegrityTest, TheGamesTableAndTheGeneratedFilesMatchTheSources)
{
    // With 61 entries a level number from 1 to 60 serves as its own index, and entry 0 stands for
    // no level.
    std::vector<bool> hasSource(61, false);
    for (const LevelCase& c : AllLevels()) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(c.error, "");
        // An assertion, not an expectation: the number is used as an index just below, and 61
        // would lie past the end of hasSource.
        ASSERT_LE(c.number, 60);
        hasSource[static_cast<std::size_t>(c.number)] = true;
        const std::int32_t checksum = levels::Checksum(c.level);
        // 0 is kept for the table entry without a level, so no real level may sum to it.
        EXPECT_NE(checksum, 0);
        EXPECT_EQ(kLevelChecksums[c.number], checksum) << "the game's table is older than the source";
        const std::string file = ReadText(std::string(QT_GAME_DATA_DIR) + "/levels/Level_" + std::to_string(c.number) + ".xml");
        EXPECT_EQ(file, levels::LevelXml(c.level)) << "the generated level file is older than the source";
        // Equality with LevelXml alone would not show that the attribute holds this checksum,
        // written in decimal.
        EXPECT_NE(file.find("CHECK_SUM=\"" + std::to_string(checksum) + "\""), std::string::npos);
    }
    // Every level of the game has its source; the entry without a level is 0.
    for (int n = 1; n <= 60; ++n)
        EXPECT_TRUE(hasSource[static_cast<std::size_t>(n)]) << "level " << n << " has no source";
    EXPECT_FALSE(hasSource[0]);
    EXPECT_EQ(kLevelChecksums[0], 0);
}

TEST(LevelIntegrityTest, ALevelFileWhoseChecksumWasChangedByHandIsCorrupted)
{
    ASSERT_NE(FindLevel(1), nullptr);
    // The unedited run is the control: it ties the message and the disabled board to the changed
    // checksum.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "CHECK_SUM changed by hand" : "as generated");
        PlayGame play(PlaySetup{});
        if (edited) {
            const std::string path = play->DataDir() + "/levels/Level_1.xml";
            const std::string text = ReadText(path);
            const std::regex checksum("CHECK_SUM=\"(-?[0-9]+)\"");
            std::smatch match;
            ASSERT_TRUE(std::regex_search(text, match, checksum));
            // A checksum of 41 becomes 42. The wide type keeps the step from overflowing when the
            // checksum is the largest 32-bit value.
            const long long changed = std::stoll(match[1]) + 1;
            testsupport::WriteText(path, std::regex_replace(text, checksum, "CHECK_SUM=\"" + std::to_string(changed) + "\""));
        }
        play.game().Keys({kEnter});
        ASSERT_EQ(play.game().Screen(), _EditorFrame::kName);
        ASSERT_GE(play.RunUntil([] { return _Block::IsLevelLoading() == 0 && _Block::GetGameRunning() == 1; }, 200), 0);
        play->RunPasses(5);
        // FirstBlock gives null on a board without blocks, and both branches below dereference it.
        ASSERT_NE(FirstBlock(), nullptr);
        if (edited) {
            EXPECT_EQ(BoxMessage(), "Level corrupted !!!");
            EXPECT_EQ(FirstBlock()->GetEnabled(), 0) << "the board stays disabled";
        } else {
            EXPECT_EQ(BoxMessage(), "");
            EXPECT_EQ(FirstBlock()->GetEnabled(), 1);
        }
    }
}

} // namespace
