// Pixel buffers: colour mapping, fills, keyed and refused blits, rows
// rotated in place, in both formats; the stamp and the note of a change.
#include "platform/PixelBuffer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using platform::BlitStatus;
using platform::PixelBuffer;
using platform::PixelFormat;

const PixelFormat kFormats[] = {PixelFormat::RGB565, PixelFormat::XRGB8888};

std::string Name(PixelFormat f)
{
    return f == PixelFormat::RGB565 ? "RGB565" : "XRGB8888";
}

// Returning a value rules out ASSERT, so a failed allocation is reported here and the test goes on
// with whatever Allocate left in the buffer.
PixelBuffer Make(int w, int h, PixelFormat f)
{
    PixelBuffer b;
    EXPECT_TRUE(b.Allocate(w, h, f));
    return b;
}

// The rows of a buffer as text, one digit per pixel (pixel values 0 to 9).
std::string Picture(const PixelBuffer& b)
{
    // Each row ends in a bar: four pixels 1 1 2 3 in a single row give "1123|". Values above 9
    // would turn into other characters, so wider ranges are compared pixel by pixel instead.
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x)
            s += static_cast<char>('0' + b.GetPixel(x, y));
        s += '|';
    }
    return s;
}

TEST(PixelBufferTest, MapsColoursInBothFormats)
{
    struct Case {
        PixelFormat format;
        std::uint8_t r, g, b;
        std::uint32_t pixel;
        // The way back is not exact in RGB565: red and blue lose their low three bits and green
        // its low two. 255 becomes 31 in five bits and returns as 31 * 8 = 248, or 0xF8; green
        // returns as 63 * 4 = 252, or 0xFC.
        std::uint8_t rBack, gBack, bBack;
    };
    const Case cases[] = {
        {PixelFormat::RGB565, 255, 255, 255, 0xFFFF, 0xF8, 0xFC, 0xF8},
        {PixelFormat::RGB565, 255, 0, 0, 0xF800, 0xF8, 0, 0},
        {PixelFormat::RGB565, 0, 255, 0, 0x07E0, 0, 0xFC, 0},
        {PixelFormat::RGB565, 0, 0, 255, 0x001F, 0, 0, 0xF8},
        {PixelFormat::RGB565, 7, 3, 7, 0x0000, 0, 0, 0}, // below one step: black
        {PixelFormat::XRGB8888, 0x12, 0x34, 0x56, 0x00123456, 0x12, 0x34, 0x56},
        {PixelFormat::XRGB8888, 255, 255, 255, 0x00FFFFFF, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.format) + " " + std::to_string(c.pixel));
        EXPECT_EQ(platform::MapRGB(c.format, c.r, c.g, c.b), c.pixel);
        // None of the expected channels is 1, so a channel that UnmapRGB failed to write would be
        // noticed.
        std::uint8_t r = 1, g = 1, b = 1;
        platform::UnmapRGB(c.format, c.pixel, r, g, b);
        EXPECT_EQ(r, c.rBack);
        EXPECT_EQ(g, c.gBack);
        EXPECT_EQ(b, c.bBack);
    }
    EXPECT_EQ(platform::BitsPerPixel(PixelFormat::RGB565), 16);
    EXPECT_EQ(platform::BitsPerPixel(PixelFormat::XRGB8888), 32);
}

TEST(PixelBufferTest, KeepsPixelValuesToTheFormatsBits)
{
    struct Case {
        PixelFormat format;
        std::uint32_t written;
        std::uint32_t read;
    };
    // The excess high bits are dropped, not rejected: RGB565 keeps the low 16, XRGB8888 the low
    // 24. The value read back therefore compares equal to one made by MapRGB.
    const Case cases[] = {
        {PixelFormat::RGB565, 0x12345678, 0x5678},
        {PixelFormat::XRGB8888, 0xFF345678, 0x00345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.format));
        PixelBuffer b = Make(3, 2, c.format);
        EXPECT_EQ(b.GetPixel(2, 1), 0u) << "new buffers are cleared";
        b.Fill(c.written);
        EXPECT_EQ(b.GetPixel(0, 0), c.read);
        EXPECT_EQ(b.GetPixel(2, 1), c.read);
        b.SetPixel(1, 1, c.written);
        EXPECT_EQ(b.GetPixel(1, 1), c.read);
        b.SetPixel(3, 0, 5); // outside: ignored
        // The buffer is filled with a nonzero value by now, so 0 means that the read was refused.
        // A read that ran on into the next row would return the fill.
        EXPECT_EQ(b.GetPixel(3, 0), 0u);
        EXPECT_EQ(b.GetPixel(-1, 0), 0u);
    }
}

TEST(PixelBufferTest, RefusesSizesBelowOne)
{
    PixelBuffer b;
    EXPECT_FALSE(b.Allocate(0, 5, PixelFormat::RGB565));
    EXPECT_FALSE(b.Allocate(5, -1, PixelFormat::RGB565));
    // Both sides are positive here and it is the total that is refused: 2^40 pixels of 4 bytes
    // each, a product that does not fit in 32 bits.
    EXPECT_FALSE(b.Allocate(1 << 20, 1 << 20, PixelFormat::XRGB8888));
    EXPECT_TRUE(b.Empty());
}

TEST(PixelBufferTest, BlitsWithAndWithoutKeyAndRefusesRectanglesOutside)
{
    // Source 3 x 2: 1 2 3 / 4 0 6; key 0.
    struct Case {
        // x and y place the copy in the destination, while rect selects the pixels of the source.
        const char* what;
        int x, y;
        platform::PixelRect rect;
        bool key;
        BlitStatus status;
        const char* picture; // destination 4 x 3, filled with 9
    };
    // A blit is done whole or not at all: a rectangle that sticks out on any side is refused, not
    // clipped, and the nines stay. With the key, the 0 in the source's second row is skipped and 4
    // 0 6 lands as "9496"; without it the 0 is copied. The part {1, 1, 2, 1} is the pair 0 6,
    // which placed at column 2 gives "9906".
    const Case cases[] = {
        {"whole, no key", 0, 0, {0, 0, 3, 2}, false, BlitStatus::Ok, "1239|4069|9999|"},
        {"whole, keyed hole", 1, 1, {0, 0, 3, 2}, true, BlitStatus::Ok, "9999|9123|9496|"},
        {"part of the source", 2, 0, {1, 1, 2, 1}, false, BlitStatus::Ok, "9906|9999|9999|"},
        {"touching the far edges", 1, 1, {0, 0, 3, 2}, false, BlitStatus::Ok, "9999|9123|9406|"},
        {"past the right edge", 2, 0, {0, 0, 3, 2}, false, BlitStatus::OutOfBounds, "9999|9999|9999|"},
        {"past the bottom edge", 0, 2, {0, 0, 3, 2}, false, BlitStatus::OutOfBounds, "9999|9999|9999|"},
        {"left of the destination", -1, 0, {0, 0, 3, 2}, false, BlitStatus::OutOfBounds, "9999|9999|9999|"},
        {"outside the source", 0, 0, {1, 0, 3, 2}, false, BlitStatus::OutOfBounds, "9999|9999|9999|"},
        {"empty rectangle", 0, 0, {0, 0, 0, 2}, false, BlitStatus::OutOfBounds, "9999|9999|9999|"},
    };
    for (PixelFormat f : kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(f) + ": " + c.what);
            PixelBuffer src = Make(3, 2, f);
            const std::uint32_t values[] = {1, 2, 3, 4, 0, 6};
            for (int i = 0; i < 6; ++i)
                src.SetPixel(i % 3, i / 3, values[i]);
            // The key is set for the cases without keying as well, which shows that the argument
            // to Blit decides and not the mere presence of a key.
            src.SetColorKey(0);
            PixelBuffer dst = Make(4, 3, f);
            dst.Fill(9);
            EXPECT_EQ(platform::Blit(dst, c.x, c.y, src, c.rect, c.key), c.status);
            EXPECT_EQ(Picture(dst), c.picture);
        }
    }
}

TEST(PixelBufferTest, KeyedBlitOverWideRowsSkipsEveryKeyPixel)
{
    // Wide enough for the vectorised loop and its remainder.
    for (PixelFormat f : kFormats) {
        SCOPED_TRACE(Name(f));
        PixelBuffer src = Make(37, 3, f);
        // The key pixels fall on every third column and shift by one with each row, so they meet
        // different positions in a vector. The other values run from 100 to 136 and cannot be
        // mistaken for the key 5 or the background 7. A width of 37 is odd, so groups of 2, 4, 8
        // or 16 pixels leave a remainder.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 37; ++x)
                src.SetPixel(x, y, (x + y) % 3 == 0 ? 5 : static_cast<std::uint32_t>(x + 100));
        src.SetColorKey(5);
        PixelBuffer dst = Make(40, 4, f);
        dst.Fill(7);
        ASSERT_EQ(platform::Blit(dst, 2, 1, src, {0, 0, 37, 3}, true), BlitStatus::Ok);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(dst.GetPixel(x + 2, y + 1), (x + y) % 3 == 0 ? 7u : static_cast<std::uint32_t>(x + 100))
                    << x << "," << y;
        // The copy covers columns 2 to 38. Columns 1 and 39 are its direct neighbours and would
        // show a vector write that ran over either end.
        EXPECT_EQ(dst.GetPixel(1, 1), 7u);
        EXPECT_EQ(dst.GetPixel(39, 1), 7u);
    }
}

TEST(PixelBufferTest, BlitWithinOneBufferCopiesAsFromASeparateSource)
{
    PixelBuffer b = Make(4, 1, PixelFormat::RGB565);
    for (int x = 0; x < 4; ++x)
        b.SetPixel(x, 0, static_cast<std::uint32_t>(x + 1));
    // Source and destination overlap by two pixels. Copying from left to right one pixel at a time
    // would read pixels already overwritten and give "1111|", so the copy has to behave as if the
    // source had been saved first.
    ASSERT_EQ(platform::Blit(b, 1, 0, b, {0, 0, 3, 1}, false), BlitStatus::Ok);
    EXPECT_EQ(Picture(b), "1123|");
}

TEST(PixelBufferTest, RefusesMixedFormats)
{
    PixelBuffer a = Make(2, 2, PixelFormat::RGB565);
    PixelBuffer b = Make(2, 2, PixelFormat::XRGB8888);
    EXPECT_EQ(platform::Blit(a, 0, 0, b, {0, 0, 2, 2}, false), BlitStatus::WrongFormat);
}

TEST(PixelBufferTest, LostBuffersDrawNothingUntilRestored)
{
    PixelBuffer src = Make(2, 1, PixelFormat::XRGB8888);
    src.Fill(3);
    PixelBuffer dst = Make(2, 1, PixelFormat::XRGB8888);

    dst.MarkLost();
    EXPECT_EQ(platform::Blit(dst, 0, 0, src, {0, 0, 2, 1}, false), BlitStatus::Lost);
    // The destination was cleared when allocated and has to stay that way, because a blit into a
    // lost buffer writes nothing.
    EXPECT_EQ(Picture(dst), "00|");
    dst.Restore();
    EXPECT_EQ(platform::Blit(dst, 0, 0, src, {0, 0, 1, 1}, false), BlitStatus::Ok);
    EXPECT_EQ(Picture(dst), "30|");

    // This arms a loss that strikes during the next blit, so the buffer is not lost yet. Here it
    // is the source that goes, and that stops the blit just as a lost destination does.
    src.LoseAtNextBlit();
    EXPECT_FALSE(src.IsLost());
    EXPECT_EQ(platform::Blit(dst, 1, 0, src, {0, 0, 1, 1}, false), BlitStatus::Lost);
    EXPECT_TRUE(src.IsLost());
    EXPECT_EQ(Picture(dst), "30|");
}

TEST(PixelBufferTest, StretchCopyScalesByNearestNeighbour)
{
    PixelBuffer src = Make(2, 1, PixelFormat::RGB565);
    src.SetPixel(0, 0, 1);
    src.SetPixel(1, 0, 2);
    PixelBuffer dst = Make(5, 2, PixelFormat::RGB565);
    // The target rectangle is 4 wide in a buffer of 5, so each source pixel is doubled and the
    // last column keeps its 0. The single source row fills both target rows.
    ASSERT_TRUE(platform::StretchCopy(dst, {0, 0, 4, 2}, src));
    EXPECT_EQ(Picture(dst), "11220|11220|");
    // Columns 2 to 5 would be needed, but the last one is 4: the rectangle is refused, not cut
    // down.
    EXPECT_FALSE(platform::StretchCopy(dst, {2, 0, 4, 2}, src));
}

TEST(PixelBufferTest, RowsRotateDownInPlace)
{
    for (PixelFormat f : kFormats) {
        SCOPED_TRACE(Name(f));
        PixelBuffer b = Make(2, 4, f);
        // The values run down the columns, giving the rows 15, 26, 37 and 48, so each row can be
        // recognised after it moves.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                b.SetPixel(x, y, static_cast<std::uint32_t>(1 + y + 4 * x));
        // The row pushed out at the bottom comes back at the top. One step and then three make up
        // the full height of 4, which restores the first picture.
        ASSERT_TRUE(platform::RotateRowsDown(b, 1));
        EXPECT_EQ(Picture(b), "48|15|26|37|");
        ASSERT_TRUE(platform::RotateRowsDown(b, 3));
        EXPECT_EQ(Picture(b), "15|26|37|48|");
        // Only 1 to height - 1 rows are accepted. Zero and the full height would change nothing,
        // yet they are reported as false, and the picture stays as it was.
        for (int rows : {0, 4, -1})
            EXPECT_FALSE(platform::RotateRowsDown(b, rows)) << rows;
        EXPECT_EQ(Picture(b), "15|26|37|48|");
    }
    PixelBuffer empty;
    EXPECT_FALSE(platform::RotateRowsDown(empty, 1));
}

TEST(PixelBufferTest, EveryWriteAndNoReadChangesTheStamp)
{
    const struct {
        const char* what;
        // Each action gets the buffer whose stamp is checked and a second one of the same size and
        // format, used as the other side of a blit or move.
        std::function<void(PixelBuffer&, PixelBuffer&)> act; // (buffer, other)
        bool changes;
    } cases[] = {
        {"fill", [](PixelBuffer& b, PixelBuffer&) { b.Fill(3); }, true},
        {"fill of a part", [](PixelBuffer& b, PixelBuffer&) { b.FillRect({1, 1, 2, 2}, 3); }, true},
        {"one pixel", [](PixelBuffer& b, PixelBuffer&) { b.SetPixel(0, 0, 3); }, true},
        {"a blit into it", [](PixelBuffer& b, PixelBuffer& o) { platform::Blit(b, 0, 0, o, {0, 0, 2, 2}, false); },
         true},
        {"rows rotated", [](PixelBuffer& b, PixelBuffer&) { platform::RotateRowsDown(b, 1); }, true},
        {"a writable row", [](PixelBuffer& b, PixelBuffer&) { b.Row(1); }, true},
        {"allocated again", [](PixelBuffer& b, PixelBuffer&) { b.Allocate(4, 4, b.Format()); }, true},
        {"moved into", [](PixelBuffer& b, PixelBuffer& o) { b = std::move(o); }, true},
        {"moved from", [](PixelBuffer& b, PixelBuffer& o) { o = std::move(b); }, true},
        {"reads",
         [](PixelBuffer& b, PixelBuffer&) {
             // The const overload of Row counts as a read. The one on a non-const buffer hands out
             // writable memory and changes the stamp at once, even if nothing is written, as the
             // case of the writable row shows. Use as_const when only reading.
             EXPECT_NE(std::as_const(b).Row(1), nullptr);
             EXPECT_EQ(b.GetPixel(1, 1), 0u);
         },
         false},
        {"a blit from it", [](PixelBuffer& b, PixelBuffer& o) { platform::Blit(o, 0, 0, b, {0, 0, 2, 2}, false); },
         false},
        {"a refused blit", [](PixelBuffer& b, PixelBuffer& o) { platform::Blit(b, 3, 3, o, {0, 0, 2, 2}, false); },
         false},
        {"a colour key", [](PixelBuffer& b, PixelBuffer&) { b.SetColorKey(3); }, false},
    };
    for (PixelFormat f : kFormats)
        for (const auto& c : cases) {
            SCOPED_TRACE(Name(f) + ": " + c.what);
            PixelBuffer b = Make(4, 4, f);
            PixelBuffer other = Make(4, 4, f);
            const std::uint64_t before = b.Stamp();
            // The two buffers have the same size, format and contents, so the stamp identifies a
            // buffer's state and not its picture.
            EXPECT_NE(before, other.Stamp()) << "no two buffers share a stamp";
            c.act(b, other);
            // The stamp is read again after the action even where the buffer was moved from,
            // because giving up its pixels is a change too.
            EXPECT_EQ(b.Stamp() != before, c.changes);
        }
}

TEST(PixelBufferTest, AChangeNotedHoldsFromItsStampToTheNextWrite)
{
    PixelBuffer b = Make(8, 8, PixelFormat::XRGB8888);
    // The stamp has to be taken before drawing, since it names the state that the noted rectangles
    // start from.
    const std::uint64_t before = b.Stamp();
    EXPECT_EQ(b.ChangedSince(before), nullptr) << "nothing noted";
    b.FillRect({2, 2, 3, 3}, 7);
    // The note comes after the write it describes. Noted first, it would be ended by that very
    // write, as the last check shows.
    b.NoteChanged(before, {{2, 2, 3, 3}});
    const std::vector<platform::PixelRect>* noted = b.ChangedSince(before);
    ASSERT_NE(noted, nullptr);
    ASSERT_EQ(noted->size(), 1u);
    EXPECT_EQ((*noted)[0].w, 3);
    // Null means that no note covers the stamp, so the caller cannot limit its work to known
    // rectangles. A stamp merely close to the noted one does not count.
    EXPECT_EQ(b.ChangedSince(before + 1), nullptr) << "only from the stamp it was noted from";
    // This pixel lies outside the noted rectangle. Keeping the note would hide the new change from
    // anyone who still holds the old stamp.
    b.SetPixel(0, 0, 1);
    EXPECT_EQ(b.ChangedSince(before), nullptr) << "a later write ends it";
}

} // namespace
