// Placing an item inside a box by the nine modes.
#include "toolkit/Aligner.hpp"

#include <gtest/gtest.h>

namespace {

Aligner Make(int bl, int bt, int br, int bb, int il, int it, int ir, int ib)
{
    return Aligner(ObjectInfo("\\test::aligner", "\\Aligner*", "\\test", "Aligner"), bl, bt, br, bb, il, it, ir, ib);
}

TEST(AlignerTest, NineModes)
{
    // Box (5, 2) to (16, 13), 11 x 11; item 4 x 2 placed anywhere: free 7 x 9.
    struct Case {
        int mode, x, y;
    };
    const Case cases[] = {
        {0, 5, 2},      // top left
        {1, 5, 11},     // bottom left
        {2, 12, 2},     // top right
        {3, 12, 11},    // bottom right
        {4, 5, 6},      // middle left: 9 / 2 = 4
        {5, 12, 6},     // middle right
        {6, 8, 2},      // top centre: 7 / 2 = 3
        {7, 8, 11},     // bottom centre
        {8, 8, 6},      // centre
    };
    for (const Case& c : cases) {
        Aligner aligner = Make(5, 2, 16, 13, 20, 30, 24, 32);
        EXPECT_EQ(aligner.GetMode(), 8) << "the default";
        aligner.SetMode(c.mode);
        aligner.Calculate();
        EXPECT_EQ(aligner.GetX(), c.x) << "mode " << c.mode;
        EXPECT_EQ(aligner.GetY(), c.y) << "mode " << c.mode;
    }
}

TEST(AlignerTest, EdgeCases)
{
    struct Case {
        const char* what;
        int box[4], item[4];
        int mode, x, y;
    };
    const Case cases[] = {
        {"an arrow centred in a button strip", {0, 0, 17, 200}, {0, 0, 9, 9}, 8, 4, 95},
        {"bottom right", {0, 0, 10, 10}, {0, 0, 3, 3}, 3, 7, 7},
        {"middle left", {0, 0, 10, 10}, {0, 0, 3, 3}, 4, 0, 3},
    };
    for (const Case& c : cases) {
        Aligner aligner = Make(c.box[0], c.box[1], c.box[2], c.box[3], c.item[0], c.item[1], c.item[2], c.item[3]);
        aligner.SetMode(c.mode);
        aligner.Calculate();
        EXPECT_EQ(aligner.GetX(), c.x) << c.what;
        EXPECT_EQ(aligner.GetY(), c.y) << c.what;
    }

    // An item larger than the box goes to the box's edge in every mode.
    for (int mode = 0; mode <= 8; ++mode) {
        Aligner aligner = Make(0, 0, 100, 20, 0, 0, 101, 30);
        aligner.SetMode(mode);
        aligner.Calculate();
        EXPECT_EQ(aligner.GetX(), 0) << "mode " << mode;
        EXPECT_EQ(aligner.GetY(), 0) << "mode " << mode;
    }

    // A mode outside 0..8 keeps the results of the last calculation.
    for (int mode : {9, -1}) {
        Aligner aligner = Make(0, 0, 10, 10, 0, 0, 4, 2);
        aligner.Calculate();
        aligner.SetMode(mode);
        aligner.Calculate();
        EXPECT_EQ(aligner.GetX(), 3) << "mode " << mode;
        EXPECT_EQ(aligner.GetY(), 4) << "mode " << mode;
    }
}

} // namespace
