// Every level on a board of its own: what counts as the same layout, and no
// two levels of a group of ten (1 to 10, 11 to 20 ... 51 to 60) on one.
#include "LevelCases.hpp"
#include "LevelLayout.hpp"

namespace {

using namespace leveltest;

// Two wells in one block of iron, and the same board turned upside down and
// grown a cellar with a lift.
const std::vector<std::string> kTwoWells = {
    "J................J", //
    "J42.......13...21J", //
    "JKKKK2KKKKKK3KKKKJ", //
    "JKKKK1KKKKKK2KKKKJ", //
    "JKKKK4KKKKKK1KKKKJ", //
    "JIIIIIIIIIIIIIIIIJ",
};
const std::vector<std::string> kUnderTheWells = {
    "JIIIIIIIIIIIIIIIIJ", //
    "JKKKK1KKKKKK4KKKKJ", //
    "JKKKK2KKKKKK1KKKKJ", //
    "JKKKK4KKKKKK3KKKKJ", //
    "J4.21..2.34..1..2J", //
    "J................J",
};
const std::vector<std::string> kWellsAndCellar = {
    "J................J", //
    "J1...........414.J", //
    "JKKKK2KKaKKK2KKKKJ", //
    "JKKKK4KKKKKK4KKKKJ", //
    "JKKKK1KKKKKK1KKKKJ", //
    "JIIIIIIIIIIIIIIIIJ", //
    "JKKKKKK.2..2.KKKKJ", //
    "JKKKKKKKKKKKAKKKKJ", //
    "JIIIIIIIIIIIIIIIIJ",
};
// The same, narrower by the frame on the left: the first board fits on it
// in no turn, and nine tenths of it do.
const std::vector<std::string> kWellsAndCellarNarrower = {
    "................J", //
    "1...........414.J", //
    "KKKK2KKaKKK2KKKKJ", //
    "KKKK4KKKKKK4KKKKJ", //
    "KKKK1KKKKKK1KKKKJ", //
    "IIIIIIIIIIIIIIIIJ", //
    "KKKKKK.2..2.KKKKJ", //
    "KKKKKKKKKKKAKKKKJ", //
    "IIIIIIIIIIIIIIIIJ",
};
// A shelf with a bomb, and the same room with one plate more below it.
const std::vector<std::string> kShelf = {
    "J........J", //
    "J1......2J", //
    "JIIII*IIIJ", //
    "J....I...J", //
    "J..1...2.J", //
    "JIIIIIIIIJ",
};
const std::vector<std::string> kShelfAndPlate = {
    "J........J", //
    "J2..1....J", //
    "JIIII*IIIJ", //
    "J....I...J", //
    "J..2.I.1.J", //
    "JIIIIIIIIJ",
};
// A carousel: a shelf over a well and a lift, in iron as well.
const std::vector<std::string> kCarousel = {
    "J..........J", //
    "J12..234314J", //
    "JKKK.KKaKKKJ", //
    "JKKK.KKKKKKJ", //
    "JKKK.KKKKKKJ", //
    "JKKKAKKKKKKJ",
};
const std::vector<std::string> kOpenRoom = {
    "J.......J", //
    "J..1.2..J", //
    "J..2.1..J", //
    "JIIIIIIIJ",
};

TEST(LevelLayoutTest, BoardsTurnedMirroredGrownOrWithAPlateMoreShareTheirLayout)
{
    struct Case {
        const char* what;
        const std::vector<std::string>& a;
        const std::vector<std::string>& b;
        bool shared;
    };
    const Case cases[] = {
        {"the same board", kTwoWells, kTwoWells, true},
        {"turned upside down", kTwoWells, kUnderTheWells, true},
        {"grown a cellar", kTwoWells, kWellsAndCellar, true},
        {"grown a cellar, upside down", kUnderTheWells, kWellsAndCellar, true},
        {"grown a cellar, without a frame column", kTwoWells, kWellsAndCellarNarrower, true},
        {"a plate more", kShelf, kShelfAndPlate, true},
        {"other shelves and wells", kTwoWells, kCarousel, false},
        {"another room", kShelf, kCarousel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double likeness = Likeness(LayoutOf(c.a), LayoutOf(c.b));
        EXPECT_EQ(likeness >= kSharedLayout, c.shared) << likeness;
        EXPECT_EQ(Likeness(LayoutOf(c.b), LayoutOf(c.a)), likeness);
    }
    EXPECT_FALSE(HasInnerLayout(LayoutOf(kOpenRoom)));
    EXPECT_TRUE(HasInnerLayout(LayoutOf(kShelf)));
}

TEST(LevelLayoutTest, NoTwoLevelsOfAGroupShareALayout)
{
    const std::vector<LevelCase>& levels = AllLevels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const LevelCase& a = levels[i];
            const LevelCase& b = levels[j];
            if (!a.error.empty() || !b.error.empty() || (a.number - 1) / 10 != (b.number - 1) / 10)
                continue;
            const Layout layoutA = LayoutOf(a.level.rows);
            const Layout layoutB = LayoutOf(b.level.rows);
            if (!HasInnerLayout(layoutA) || !HasInnerLayout(layoutB))
                continue;
            EXPECT_LT(Likeness(layoutA, layoutB), kSharedLayout)
                << "levels " << a.number << " and " << b.number << " share a layout";
        }
}

} // namespace
