// The picture cache: one decode per file name, tiles, removal while a
// surface is still held, failed loads.
#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace displaytest;
using testsupport::Rgb;

// Exact in both formats: red steps of 8, green of 4, blue of 64.
Rgb Pattern(int x, int y)
{
    // Red counts the columns inside a block of 32, green the rows, and blue the block. For example
    // (33, 34) gives 1 * 8 = 8, 34 * 4 = 136 and 1 * 64 = 64. The pattern repeats after 128
    // columns and 64 rows, so in a 128 x 64 picture no two pixels are alike and a tile cut at the
    // wrong place shows up.
    return {static_cast<std::uint8_t>((x % 32) * 8), static_cast<std::uint8_t>((y % 64) * 4),
            static_cast<std::uint8_t>((x / 32 % 4) * 64)};
}

// A COLORREF keeps red in the lowest byte, then green, then blue, so the colour of (33, 34)
// becomes 0x408808.
COLORREF PatternColor(int x, int y)
{
    const Rgb c = Pattern(x, y);
    return static_cast<COLORREF>(c.r) | static_cast<COLORREF>(c.g) << 8 | static_cast<COLORREF>(c.b) << 16;
}

std::string SolidBmp(int w, int h, Rgb colour)
{
    return testsupport::BmpBytes(w, h, [colour](int, int) { return colour; });
}

// Each test runs twice, once on a 16 bit full screen display and once on a 32 bit window, with a
// temporary folder for its pictures.
class ResourceTest : public ::testing::TestWithParam<Mode>, public DisplayFixture {
protected:
    void SetUp() override
    {
        Open(GetParam());
        dir_ = testsupport::FreshTempDir("resource");
    }
    void TearDown() override
    {
        // The cache lets go of its surfaces while the display is still open; Close comes after.
        Resource::ReleaseAll();
        Close();
    }

    // Returns the path to ask the cache for. Writing the same name again replaces the file, which
    // the tests use to tell a cached picture from a fresh decode.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        return testsupport::WriteFile(dir_ / name, bytes);
    }

    std::filesystem::path dir_;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, ResourceTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(ResourceTest, TheSameFileGivesTheSameSurfaceDecodedOnce)
{
    const std::string file = Write("a.bmp", SolidBmp(4, 4, {0xF8, 0, 0}));
    const auto first = Resource::GetSurface(file, 0, 0, 0);
    ASSERT_TRUE(first);
    // A changed file is not read again while it is cached.
    Write("a.bmp", SolidBmp(4, 4, {0, 0, 0xF8}));
    const auto second = Resource::GetSurface(file, 0, 0, 0);
    EXPECT_EQ(second.get(), first.get());
    // The file is blue by now, so red shows that the cached picture was used.
    EXPECT_EQ(second->GetPixel(1, 1), kRed);
    EXPECT_EQ(Resource::GetCount(), 1);
    EXPECT_EQ(Resource::Find(file, 0, 0, 0).get(), first.get());
}

TEST_P(ResourceTest, NamesAreComparedExactly)
{
    const std::string file = Write("Pic.bmp", SolidBmp(2, 2, {0xF8, 0, 0}));
    // The "/./" and "//" spellings lead to the same file as the first name, yet each is an entry
    // of its own: the cache compares the text of the name and does not tidy paths.
    const std::string names[] = {file, dir_.string() + "/pic.bmp", dir_.string() + "/./Pic.bmp",
                                 dir_.string() + "//Pic.bmp"};
    Write("pic.bmp", SolidBmp(2, 2, {0xF8, 0, 0}));
    std::vector<DirectDrawSurface*> surfaces;
    for (const std::string& name : names) {
        const auto s = Resource::GetSurface(name, 0, 0, 0);
        ASSERT_TRUE(s) << name;
        for (DirectDrawSurface* other : surfaces)
            EXPECT_NE(s.get(), other) << name;
        // The plain pointer stays good after s goes out of scope because the cache holds the
        // surface too. Without that, a freed address could be handed out again and look like a
        // match.
        surfaces.push_back(s.get());
    }
    EXPECT_EQ(Resource::GetCount(), 4);
    EXPECT_EQ(Resource::Find(dir_.string() + "/PIC.bmp", 0, 0, 0), nullptr);
}

TEST_P(ResourceTest, RemoveDropsThePictureButNotASurfaceStillHeld)
{
    const std::string file = Write("held.bmp", SolidBmp(8, 8, {0xF8, 0, 0}));
    std::shared_ptr<DirectDrawSurface> held = Resource::GetSurface(file, 0, 0, 0);
    ASSERT_TRUE(held);
    held->SetZOrder(1);
    // Counted after the load, so this number includes the held surface.
    const std::size_t registered = DirectDrawSurface::GetRegisteredCount();

    Resource::Remove(file);
    Resource::Remove("not cached"); // changes nothing
    EXPECT_EQ(Resource::GetCount(), 0);
    EXPECT_EQ(Resource::Find(file, 0, 0, 0), nullptr);
    // Still whole, still registered, still drawn.
    EXPECT_EQ(held->GetPixel(7, 7), kRed);
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered);
    DirectDrawSurface::SetRedrawFlag(1);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(3, 3), kRed);

    // The next request decodes the file again into a new surface.
    Write("held.bmp", SolidBmp(8, 8, {0, 0, 0xF8}));
    auto again = Resource::GetSurface(file, 0, 0, 0);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), held.get());
    EXPECT_EQ(again->GetPixel(0, 0), kBlue);
    EXPECT_EQ(held->GetPixel(0, 0), kRed);

    // The last holder letting go frees the surface and takes it off the
    // registry.
    held.reset();
    // The second load added one surface and this release took one away, so the count is back at
    // its earlier value.
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered);
    Resource::ReleaseAll();
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered) << "'again' is still held here";
    again.reset();
    // Both the cache and the last holder have now let go, which leaves one surface fewer than when
    // "held" was counted.
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered - 1);
}

TEST_P(ResourceTest, ASurfaceHeldPastTheDisplayLosesOnlyItsPixels)
{
    const std::string file = Write("late.bmp", SolidBmp(4, 4, {0xF8, 0, 0}));
    std::shared_ptr<DirectDrawSurface> held = Resource::GetSurface(file, 0, 0, 0);
    ASSERT_TRUE(held);
    // Empties the cache first, so the test is the only owner left when the display closes.
    Resource::ReleaseAll();
    Close(); // deletes every registered surface but the shared one
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), 0u);
    // The object outlives its platform surface: the pointer reads null and a pixel reads 0.
    EXPECT_EQ(held->GetSurface(), nullptr);
    EXPECT_EQ(held->GetPixel(0, 0), 0u);
    held.reset(); // freed here, once
}

TEST_P(ResourceTest, AWholePictureHasOneTile)
{
    const std::string file = Write("whole.bmp", SolidBmp(6, 6, {0xF8, 0, 0}));
    // Index 1 of an uncut picture: null, and nothing is cached.
    EXPECT_EQ(Resource::GetSurface(file, 1, 0, 0), nullptr);
    EXPECT_EQ(Resource::GetCount(), 0);
    ASSERT_TRUE(Resource::GetSurface(file, 0, 0, 0));
    EXPECT_EQ(Resource::GetSurface(file, 1, 0, 0), nullptr) << "later too";
    // A negative index is refused like one past the end, and neither disturbs the cached entry.
    EXPECT_EQ(Resource::GetSurface(file, -1, 0, 0), nullptr);
    EXPECT_EQ(Resource::GetCount(), 1);
}

TEST_P(ResourceTest, APictureCutIntoTilesRowByRow)
{
    const std::string file = Write("sheet.bmp", testsupport::BmpBytes(128, 64, Pattern));
    const auto first = Resource::GetSurface(file, 0, 32, 32);
    ASSERT_TRUE(first);
    // 128 / 32 = 4 columns by 64 / 32 = 2 rows makes 8 tiles, so 7 is the last valid index and 8
    // gives null.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Resource::GetSurface(file, i, 32, 32)) << i;
    EXPECT_EQ(Resource::GetSurface(file, 8, 32, 32), nullptr);
    EXPECT_EQ(Resource::GetSurface(file, 0, 32, 32).get(), first.get());

    // Tile 5: the picture's columns 32 to 63 of rows 32 to 63.
    const auto tile = Resource::GetSurface(file, 5, 32, 32);
    // Tiles are counted from 0 along each row. With 4 to a row, index 5 is column 5 % 4 = 1 of row
    // 5 / 4 = 1, so its top-left pixel is 32,32 in the picture.
    ASSERT_EQ(tile->GetWidth(), 32);
    ASSERT_EQ(tile->GetHeight(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(tile->GetPixel(x, y), PatternColor(32 + x, 32 + y)) << x << "," << y;
}

TEST_P(ResourceTest, FailedLoadsLeaveNothingBehindAndAreTriedAgain)
{
    // The baseline: a load that fails halfway must not leave surfaces on the registry.
    const std::size_t registered = DirectDrawSurface::GetRegisteredCount();
    struct Case {
        const char* what;
        std::string file;
        int tileW, tileH;
    };
    // The files are written while the table is built. The first has a fitting height, 64, but 100
    // columns do not divide by 32. The last names a file that does not exist yet.
    const Case cases[] = {
        {"not a whole number of tiles", Write("100x64.bmp", testsupport::BmpBytes(100, 64, Pattern)), 32, 32},
        {"a tile height of 0", Write("zero.bmp", testsupport::BmpBytes(64, 64, Pattern)), 32, 0},
        {"undecodable", Write("text.bmp", "not a picture"), 0, 0},
        {"missing", (dir_ / "missing.bmp").string(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resource::GetSurface(c.file, 0, c.tileW, c.tileH), nullptr) << c.what;
        EXPECT_EQ(Resource::GetCount(), 0) << c.what;
        EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered) << c.what;
    }
    // A failure is not remembered, so the same name loads as soon as the file exists.
    Write("missing.bmp", SolidBmp(2, 2, {0xF8, 0, 0}));
    EXPECT_TRUE(Resource::GetSurface((dir_ / "missing.bmp").string(), 0, 0, 0)) << "now it is there";
}

} // namespace

namespace {

// Every picture the data generator writes must decode, at its own size.
TEST(GameDataPicturesTest, EveryGeneratedPictureLoads)
{
    const std::filesystem::path root(QT_GAME_DATA_DIR);
    // Without the generated data the test is skipped, not failed.
    if (!std::filesystem::exists(root))
        GTEST_SKIP() << "no generated data at " << root;
    // Used here as a plain object, so it has to be opened and closed by hand.
    displaytest::DisplayFixture display;
    display.Open(displaytest::Mode::Window32);
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The comparison is case sensitive: a file ending in ".BMP" would be passed over.
        const std::string ext = entry.path().extension().string();
        if (ext != ".bmp" && ext != ".jpg")
            continue;
        const auto surface = Resource::GetSurface(entry.path().string(), 0, 0, 0);
        EXPECT_TRUE(surface) << entry.path();
        if (surface) {
            EXPECT_GT(surface->GetWidth(), 0);
            EXPECT_GT(surface->GetHeight(), 0);
        }
        ++pictures;
    }
    // A folder without pictures fails, as the loop would otherwise have checked nothing.
    EXPECT_GT(pictures, 0);
    // The cache still holds the loaded pictures at this point, so it is emptied before the display
    // closes.
    Resource::ReleaseAll();
    display.Close();
}

} // namespace
