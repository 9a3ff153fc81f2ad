// Picture decoding by content, at the picture's own size.
#include "platform/ImageDecode.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using platform::PixelBuffer;
using platform::PixelFormat;

// A file that cannot be opened yields an empty string and no error, so a caller that needs the
// picture checks for that. Binary mode keeps the bytes as they are on platforms that translate
// line ends.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(QT_TEST_DATA_DIR) + "/pictures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ImageDecodeTest, DecodesABmpExactlyInBothFormats)
{
    // Red grows with x and green with y, up to 200 each, so they fit a byte. The steps are large
    // enough to stay distinct in RGB565 too, so each pixel has its own colour and flipped rows or
    // swapped channels cannot pass.
    const std::string bmp = testsupport::BmpBytes(5, 3, [](int x, int y) {
        return testsupport::Rgb{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 200};
    });
    for (PixelFormat f : {PixelFormat::RGB565, PixelFormat::XRGB8888}) {
        PixelBuffer out;
        ASSERT_TRUE(platform::DecodeImage(bmp, f, out));
        EXPECT_EQ(out.Format(), f);
        EXPECT_EQ(out.Width(), 5);
        EXPECT_EQ(out.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(out.GetPixel(x, y), platform::MapRGB(f, static_cast<std::uint8_t>(x * 50),
                                                               static_cast<std::uint8_t>(y * 100), 200))
                    << x << "," << y;
    }
}

TEST(ImageDecodeTest, DecodesAJpegAtItsOwnSize)
{
    const std::string jpeg = ReadFixture("halves_24x16.jpg");
    ASSERT_FALSE(jpeg.empty());
    PixelBuffer out;
    ASSERT_TRUE(platform::DecodeImage(jpeg, PixelFormat::XRGB8888, out));
    EXPECT_EQ(out.Width(), 24);
    EXPECT_EQ(out.Height(), 16);
    // Red left half, blue right half, within what compression changes.
    std::uint8_t r, g, b;
    // The halves meet at column 12. Columns 3 and 20 are well away from it, where compression
    // mixes the two colours least.
    platform::UnmapRGB(PixelFormat::XRGB8888, out.GetPixel(3, 8), r, g, b);
    EXPECT_NEAR(r, 200, 24);
    EXPECT_NEAR(b, 40, 24);
    platform::UnmapRGB(PixelFormat::XRGB8888, out.GetPixel(20, 8), r, g, b);
    EXPECT_NEAR(r, 40, 24);
    EXPECT_NEAR(b, 200, 24);
    // The unused top byte must be zero, as in pixels made by MapRGB, or comparing whole pixel
    // values would fail.
    EXPECT_EQ(out.GetPixel(20, 8) >> 24, 0u);
}

TEST(ImageDecodeTest, RefusesWhatIsNoBmpOrJpeg)
{
    const std::string bmp = testsupport::BmpBytes(4, 4, [](int, int) { return testsupport::Rgb{1, 2, 3}; });
    const std::string cases[] = {
        "",
        "not a picture at all",
        bmp.substr(0, 20),                                  // header cut short
        "\x89PNG\r\n\x1a\n" + std::string(64, '\0'),        // another picture format
        ReadFixture("halves_24x16.jpg").substr(0, 4),       // a JPEG's first bytes only
    };
    for (const std::string& bytes : cases) {
        // A new buffer for each case means that anything a failed decode left in it would show.
        PixelBuffer out;
        EXPECT_FALSE(platform::DecodeImage(bytes, PixelFormat::RGB565, out)) << bytes.size() << " bytes";
        EXPECT_TRUE(out.Empty());
    }
}

} // namespace
