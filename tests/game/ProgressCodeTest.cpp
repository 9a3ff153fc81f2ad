// The progress code's translations in both directions.
#include "game/ProgressCode.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Takes the codes of levels 10, 20 and so on to 60 through GetLevelKey and back through
// GetAccessibleLevel. Each direction has its own answer for input outside that set: the text
// "none" for a level, 0 for a text.
TEST(ProgressCodeTest, GroupStartsAndBackAgain)
{
    std::set<std::string> codes;
    for (int level : {10, 20, 30, 40, 50, 60}) {
        const std::string code = GetLevelKey(level);
        EXPECT_EQ(code.size(), 5u) << level;
        for (char c : code)
            EXPECT_TRUE(c >= 'A' && c <= 'Z') << level;
        EXPECT_EQ(GetAccessibleLevel(code), static_cast<unsigned>(level));
        codes.insert(code);
    }
    // The set drops duplicates, so six entries mean that no two levels share a code.
    EXPECT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes.count("none"), 0u);
}

TEST(ProgressCodeTest, EveryOtherLevelIsNone)
{
    for (int level : {0, 1, 9, 11, 15, 59, 61, 70, -10, 100})
        EXPECT_EQ(GetLevelKey(level), "none") << level;
}

TEST(ProgressCodeTest, OnlyTheExactTextsCount)
{
    std::string lower = GetLevelKey(30);
    // Changes just the third letter, so a comparison that ignores case would fail here.
    lower[2] = static_cast<char>(lower[2] - 'A' + 'a');
    const std::string cases[] = {"none", "", "NONE", lower, GetLevelKey(30) + " ", " " + GetLevelKey(30),
                                 GetLevelKey(30).substr(0, 4), "garbage"};
    for (const std::string& code : cases)
        EXPECT_EQ(GetAccessibleLevel(code), 0u) << '"' << code << '"';
}

} // namespace
