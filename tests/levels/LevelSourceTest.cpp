// The level source format, the level file written from it, the integrity
// value and the solution format.
#include "levels/LevelSource.hpp"
#include "levels/Solution.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// A 5 by 3 map with two bombs: the one at column 1 of the top row comes first and takes fuse 20,
// the one at column 0 of the bottom row takes 35. The blank line ends the map, and the comment
// after it must still be accepted.
const std::string kSource = "# a comment\n"
                            "name Sample\n"
                            "gravity left\n"
                            "time 1:02:03\n"
                            "fuse 20 35\n"
                            "map\n"
                            "#*..A\n"
                            "1Ja.1\n"
                            "*IK..\n"
                            "\n"
                            "# after the map\n";

// The default number 7 is what the level file tests look for in names such as Level_7_0_0_. A text
// that fails to parse marks the test as failed but does not stop it, because gtest's ASSERT macros
// cannot be used in a function that returns a value.
levels::Level Parse(const std::string& text, int number = 7)
{
    levels::Level level;
    std::string error;
    EXPECT_TRUE(levels::ParseLevel(text, number, level, error)) << error;
    return level;
}

// Counts matches that do not overlap. The pattern is compiled into a named local because the
// iterators keep a pointer to it while they walk the text.
int Count(const std::string& text, const std::string& pattern)
{
    const std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST(LevelSourceTest, ASourceReadsIntoItsLevel)
{
    const levels::Level level = Parse(kSource);
    EXPECT_EQ(level.name, "Sample");
    EXPECT_EQ(level.gravity, "left");
    EXPECT_EQ(level.GravityCode(), 0);
    // 1:02:03 is 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
    EXPECT_EQ(level.TimeLimitSeconds(), 3723);
    EXPECT_EQ(level.Columns(), 5u);
    EXPECT_EQ(level.Rows(), 3u);
    EXPECT_EQ(level.fuses, (std::vector<unsigned>{20, 35}));
    // The arguments are column, then row, both from 0. Bombs are numbered row by row from the top,
    // the same order in which the fuses are listed, and a cell without a bomb gives -1.
    EXPECT_EQ(level.BombIndex(1, 0), 0);
    EXPECT_EQ(level.BombIndex(0, 2), 1);
    EXPECT_EQ(level.BombIndex(0, 0), -1);
    // One fuse stands for every bomb.
    EXPECT_EQ(Parse("gravity down\ntime 0:30\nfuse 40\nmap\n*.*\n").fuses, (std::vector<unsigned>{40, 40}));
}

TEST(LevelSourceTest, WhatIsNotALevelSaysWhereAndWhy)
{
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"time 1:00\nmap\n1.1\n", "no gravity line"},
        {"gravity down\nmap\n1.1\n", "no time line"},
        {"gravity down\ntime 1:00\n", "no map"},
        {"gravity sideways\ntime 1:00\nmap\n1.1\n", "1: gravity is one of"},
        {"gravity down\ntime 1:60\nmap\n1.1\n", "2: time is M:SS"},
        {"gravity down\ntime 1:00\nmap\n1.1\n1..1\n", "5: every row of the map must be as long"},
        {"gravity down\ntime 1:00\nmap\n1x1\n", "4: 'x' is not a map symbol"},
        {"gravity down\ntime 1:00\nmap\n*.*\n", "one fuse for all bombs, or one per bomb"},
        {"gravity down\ntime 1:00\nfuse 10 20 30\nmap\n*.*\n", "(2 bombs, 3 fuses)"},
        {"gravity down\ntime 1:00\nmap\n1.1\n\ngravity up\n", "6: nothing but comments may follow the map"},
        {"gravity down\ntime 1:00\nspeed 3\nmap\n1.1\n", "3: unknown line"},
        {"name a -- b\ngravity down\ntime 1:00\nmap\n1.1\n", "1: a name holds no"},
        {"gravity down\ntime 1:00\nmap\n" + std::string(26, '.') + "\n", "at most 25 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        levels::Level level;
        std::string error;
        EXPECT_FALSE(levels::ParseLevel(c.text, 1, level, error));
        // Only a part of the message is compared, so its wording around that part may change.
        // Level and error are new for each case, so no earlier message can match.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LevelSourceTest, TheLevelFileHoldsEveryCellInTheReadersOrder)
{
    const std::string xml = levels::LevelXml(Parse(kSource));
    EXPECT_NE(xml.find("<Header ID=\"Header_Level_7\" Block_Type=\"_Info\" MAX_BLOCK_X=\"5\" MAX_BLOCK_Y=\"3\"/>"),
              std::string::npos);
    // 5 columns times 3 rows give 15 cells; the empty ones are written too, as _FlyBlock.
    EXPECT_EQ(Count(xml, "<Cell ID=\"Level_7_[0-9]+_[0-9]+_\""), 15);
    // Column by column, each from the top row down.
    EXPECT_LT(xml.find("Level_7_0_2_"), xml.find("Level_7_1_0_"));
    // Cells are named column_row, so 1_0 is the bomb in the top row and 0_2 the one in the bottom
    // row. The ID and the element are searched for as one string, which also fixes that Block_Type
    // follows the ID directly and in what order the attributes come.
    const struct {
        const char* cell;
        const char* element;
    } cells[] = {
        {"0_0", "Block_Type=\"_Wall\"/>"},
        {"1_0", "Block_Type=\"_BombBlock\" Bomb_Timer=\"20\"/>"},
        {"0_2", "Block_Type=\"_BombBlock\" Bomb_Timer=\"35\"/>"},
        {"2_0", "Block_Type=\"_FlyBlock\"/>"},
        {"0_1", "Block_Type=\"_NumberBlock\" Number=\"1\"/>"},
        {"1_1", "Block_Type=\"_IronBlock\" Type=\"1\"/>"},
        {"2_2", "Block_Type=\"_IronBlock\" Type=\"2\"/>"},
        {"4_0", "Block_Type=\"_TeleBlock\" Tele_Type=\"source\" Tele_Number=\"1\"/>"},
        {"2_1", "Block_Type=\"_TeleBlock\" Tele_Type=\"destination\" Tele_Number=\"2\"/>"},
    };
    for (const auto& c : cells)
        EXPECT_NE(xml.find(std::string("ID=\"Level_7_") + c.cell + "_\" " + c.element), std::string::npos) << c.cell;
    // The time goes out as three separate numbers without leading zeros, 02 becoming 2.
    EXPECT_NE(xml.find("Block_Type=\"_Timer\" Timer_Hour=\"1\" Timer_Minute=\"2\" Timer_Second=\"3\"/>"),
              std::string::npos);
    EXPECT_NE(xml.find("Block_Type=\"_Gravitation\" Gravitation_Side=\"left\"/>"), std::string::npos);
    EXPECT_NE(xml.find("Block_Type=\"_ControlSum\" CHECK_SUM=\"" + std::to_string(levels::Checksum(Parse(kSource))) +
                       "\"/>"),
              std::string::npos);
}

TEST(LevelSourceTest, TheChecksumFollowsEveryPartOfTheContent)
{
    // 2166136261 is the starting value of 32-bit FNV-1a, before any byte is mixed in; the next
    // line adds one round, an exclusive or followed by a multiplication.
    EXPECT_EQ(levels::Fnv1a(""), 2166136261u);
    EXPECT_EQ(levels::Fnv1a("a"), 0xe40c292cu);
    const levels::Level base = Parse(kSource);
    const std::int32_t checksum = levels::Checksum(base);
    EXPECT_NE(checksum, 0);
    EXPECT_EQ(levels::Checksum(Parse(kSource)), checksum) << "the same content, the same value";

    levels::Level renamed = base;
    renamed.name = "Other";
    EXPECT_EQ(levels::Checksum(renamed), checksum) << "the title is no part of the level";
    // Six copies, each with a single change, so a field the checksum leaves out shows up under its
    // own index. The map is changed twice, an empty cell filled and a wall removed.
    std::vector<levels::Level> changes(6, base);
    changes[0].number = 8;
    changes[1].rows[1][3] = '2';
    changes[2].seconds = 4;
    changes[3].gravity = "right";
    changes[4].fuses[1] = 36;
    changes[5].rows[0][0] = '.';
    for (std::size_t i = 0; i < changes.size(); ++i)
        EXPECT_NE(levels::Checksum(changes[i]), checksum) << "change " << i;
}

TEST(LevelSourceTest, SolutionsReadAndWriteOneStepALine)
{
    levels::Solution solution;
    std::string error;
    ASSERT_TRUE(levels::ParseSolution("# shortest\n3 4 right\n\nwait 120 # a bomb\n10 0 up\n0 9 down\n1 1 left\n",
                                      solution, error))
        << error;
    // The fields are kind, column, row, direction and passes. Directions count left 0, right 1, up
    // 2, down 3; a push leaves passes at 0 and a wait leaves the cell and direction at 0.
    const std::vector<levels::Step> steps = {{levels::Step::kPush, 3, 4, 1, 0},
                                             {levels::Step::kWait, 0, 0, 0, 120},
                                             {levels::Step::kPush, 10, 0, 2, 0},
                                             {levels::Step::kPush, 0, 9, 3, 0},
                                             {levels::Step::kPush, 1, 1, 0, 0}};
    EXPECT_EQ(solution.steps, steps);
    // Five steps but four pushes: a wait does not count as one.
    EXPECT_EQ(solution.Pushes(), 4u);
    // Comments and blank lines of the text read are not kept. The lines given here are written at
    // the top instead, each behind a "# ".
    EXPECT_EQ(levels::SolutionText(solution, {"two", "lines"}),
              "# two\n# lines\n3 4 right\nwait 120\n10 0 up\n0 9 down\n1 1 left\n");

    // Each bad line stands second, after a good one, so the error has to start with "2: " and not
    // merely contain it.
    for (const char* bad : {"3 4 sideways\n", "3 right\n", "wait\n", "-1 2 left\n", "wait soon\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(levels::ParseSolution(std::string("1 1 left\n") + bad, solution, error));
        EXPECT_EQ(error.rfind("2: ", 0), 0u) << error;
    }
}

TEST(LevelSourceTest, SourcesAreFoundByTheirNumber)
{
    EXPECT_EQ(levels::NumberOfPath("levels/12.level"), 12);
    EXPECT_EQ(levels::NumberOfPath("/a/b/7.solution"), 7);
    // 0 means the path names no level. A leading zero is refused as well, so a level has just one
    // file name.
    for (const char* path : {"levels/Level_1.xml", "levels/07.level", "levels/.level", "README.md"})
        EXPECT_EQ(levels::NumberOfPath(path), 0) << path;
}

} // namespace
