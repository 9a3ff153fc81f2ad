// Pixel buffers and their blits: tight loops over rows, memcpy where no key.
#include "platform/PixelBuffer.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Large enough for any picture of the game, small enough that a width and a
// height from bad data cannot overflow the size computation.
constexpr int kMaxSide = 16384;

// The first row pixel by pixel, the others copied from it.
template <class T>
void FillRows(std::byte* first, int pitch, int w, int h, T value)
{
    // Needs at least one row, which FillRect ensures through Inside. Only w pixels of each row are
    // written, so whatever lies beside the rectangle within the pitch stays untouched.
    T* row = reinterpret_cast<T*>(first);
    for (int x = 0; x < w; ++x)
        row[x] = value;
    for (int y = 1; y < h; ++y)
        std::memcpy(first + static_cast<std::ptrdiff_t>(y) * pitch, first, static_cast<std::size_t>(w) * sizeof(T));
}

// One row of a keyed copy: source pixels equal to the key are skipped.
// Eight (16-bit) or four (32-bit) pixels at a time where SSE2 is there.
void KeyedRow16(std::uint16_t* __restrict d, const std::uint16_t* __restrict s, int w, std::uint16_t key)
{
    // The rows must not overlap, as __restrict promises; Blit keeps to this by copying the source
    // out first when both buffers are the same.
    int x = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    // Whole groups of eight only: with w = 21 this loop handles pixels 0 to 15 and the plain loop
    // below the last 5. Loads and stores are the unaligned kind because a rectangle may start at
    // any x.
    for (; x + 8 <= w; x += 8) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        // Each lane becomes all ones where the source equals the key. Those lanes keep the
        // destination pixel and the others take the source, so skipped pixels are read and written
        // back unchanged.
        const __m128i hole = _mm_cmpeq_epi16(src, k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_or_si128(_mm_and_si128(hole, dst), _mm_andnot_si128(hole, src)));
    }
#endif
    for (; x < w; ++x)
        if (s[x] != key)
            d[x] = s[x];
}

void KeyedRow32(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int w, std::uint32_t key)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; x + 4 <= w; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        // Compares all 32 bits, including the top byte that PixelMask clears from the key; a
        // source pixel counts as a hole only if its top byte is zero too.
        const __m128i hole = _mm_cmpeq_epi32(src, k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_or_si128(_mm_and_si128(hole, dst), _mm_andnot_si128(hole, src)));
    }
#endif
    for (; x < w; ++x)
        if (s[x] != key)
            d[x] = s[x];
}

// The row function is a template argument, so the compiler can inline it instead of calling
// through a pointer for every row.
template <class T, void (*KeyedRow)(T* __restrict, const T* __restrict, int, T)>
void CopyRowsKeyed(std::byte* dst, int dstPitch, const std::byte* src, int srcPitch, int w, int h, T key)
{
    for (int y = 0; y < h; ++y)
        KeyedRow(reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch),
                 reinterpret_cast<const T*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch), w, key);
}

void CopyRows(std::byte* dst, int dstPitch, const std::byte* src, int srcPitch, std::size_t rowBytes, int h)
{
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, src + static_cast<std::ptrdiff_t>(y) * srcPitch,
                    rowBytes);
}

} // namespace

bool Inside(const PixelRect& r, int width, int height)
{
    // Subtracting the size from the limit avoids overflow in x + w for huge coordinates. With
    // width 640 and w 100, x may be 0 to 540. Empty rectangles are refused.
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x <= width - r.w && r.y <= height - r.h;
}

int BytesPerPixel(PixelFormat format)
{
    return format == PixelFormat::RGB565 ? 2 : 4;
}

int BitsPerPixel(PixelFormat format)
{
    return format == PixelFormat::RGB565 ? 16 : 32;
}

// The bits that carry colour: all 16 for RGB565, the low 24 otherwise. Fills, SetPixel and the
// colour key pass through it so that their values compare equal.
std::uint32_t PixelMask(PixelFormat format)
{
    return format == PixelFormat::RGB565 ? 0xFFFFu : 0x00FFFFFFu;
}

// RGB565 drops the low bits of each channel: (255, 128, 8) gives 31, 32 and 1, packed as 0xFC01.
std::uint32_t MapRGB(PixelFormat format, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (format == PixelFormat::RGB565)
        return (static_cast<std::uint32_t>(r >> 3) << 11) | (static_cast<std::uint32_t>(g >> 2) << 5) |
               static_cast<std::uint32_t>(b >> 3);
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// The dropped bits come back as zero, so in RGB565 a red of 255 returns as 248 after a round trip
// through MapRGB.
void UnmapRGB(PixelFormat format, std::uint32_t pixel, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    if (format == PixelFormat::RGB565) {
        r = static_cast<std::uint8_t>(((pixel >> 11) & 0x1F) << 3);
        g = static_cast<std::uint8_t>(((pixel >> 5) & 0x3F) << 2);
        b = static_cast<std::uint8_t>((pixel & 0x1F) << 3);
        return;
    }
    r = static_cast<std::uint8_t>(pixel >> 16);
    g = static_cast<std::uint8_t>(pixel >> 8);
    b = static_cast<std::uint8_t>(pixel);
}

std::uint64_t PixelBuffer::NewStamp()
{
    // One counter for every buffer, so no two buffers share a stamp.
    static std::uint64_t last = 0;
    return ++last;
}

void PixelBuffer::Touch()
{
    stamp_ = NewStamp();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : pixels_(std::move(other.pixels_))
    , width_(other.width_)
    , height_(other.height_)
    , pitch_(other.pitch_)
    , format_(other.format_)
    , colorKey_(other.colorKey_)
    , lost_(other.lost_)
    , loseAtNextBlit_(other.loseAtNextBlit_)
{
    // The memory has moved away, so the old owner's size must become zero with it; its new stamp
    // tells holders of the old one that its contents changed.
    other.width_ = other.height_ = other.pitch_ = 0;
    other.Touch();
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    // Without this test, self-assignment would zero the buffer's own size.
    if (this != &other) {
        pixels_ = std::move(other.pixels_);
        width_ = other.width_;
        height_ = other.height_;
        pitch_ = other.pitch_;
        format_ = other.format_;
        colorKey_ = other.colorKey_;
        lost_ = other.lost_;
        loseAtNextBlit_ = other.loseAtNextBlit_;
        other.width_ = other.height_ = other.pitch_ = 0;
        other.Touch();
    }
    // The change list is not taken over from the other buffer; the fresh stamp also makes any list
    // noted here earlier stop matching in ChangedSince.
    Touch();
    return *this;
}

// Call it after the drawing is done: the list is tied to the stamp of this moment, and the next
// Touch makes it void.
void PixelBuffer::NoteChanged(std::uint64_t since, std::vector<PixelRect> rects)
{
    changedSince_ = since;
    changedTo_ = stamp_;
    changedRects_ = std::move(rects);
}

const std::vector<PixelRect>* PixelBuffer::ChangedSince(std::uint64_t stamp) const
{
    // Answers only for the exact span noted. If the list was noted since 7 and the stamp is now 9,
    // asking for 7 gives the rectangles and asking for 8 gives null. Null means that no list fits,
    // not that nothing changed. The pointer refers to the member, which the next NoteChanged
    // replaces.
    if (changedTo_ != stamp_ || changedSince_ != stamp || changedSince_ == changedTo_)
        return nullptr;
    return &changedRects_;
}

bool PixelBuffer::Allocate(int width, int height, PixelFormat format)
{
    // The old picture is dropped before the size is checked, so a failed call leaves an empty
    // buffer with the new format and a new stamp.
    Touch();
    pixels_.reset();
    width_ = height_ = pitch_ = 0;
    format_ = format;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    const int pitch = width * BytesPerPixel(format);
    // The trailing parentheses zero the memory, so a new buffer starts at pixel value 0. At the
    // largest side a row takes 65536 bytes, and the size is multiplied as size_t.
    std::byte* memory = new (std::nothrow) std::byte[static_cast<std::size_t>(pitch) * height]();
    if (!memory)
        return false;
    pixels_.reset(memory);
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    return true;
}

void PixelBuffer::Fill(std::uint32_t pixel)
{
    if (!Empty())
        FillRect({0, 0, width_, height_}, pixel);
}

void PixelBuffer::FillRect(const PixelRect& rect, std::uint32_t pixel)
{
    // Nothing is clipped: a rectangle that reaches even one pixel outside draws nothing.
    if (Empty() || !Inside(rect, width_, height_))
        return;
    std::byte* first = Row(rect.y) + static_cast<std::ptrdiff_t>(rect.x) * BytesPerPixel(format_);
    if (format_ == PixelFormat::RGB565)
        FillRows<std::uint16_t>(first, pitch_, rect.w, rect.h, static_cast<std::uint16_t>(pixel));
    else
        FillRows<std::uint32_t>(first, pitch_, rect.w, rect.h, pixel & PixelMask(format_));
}

// Outside the buffer the result is 0, which is also a valid pixel value, so callers cannot tell
// the two apart. Four-byte pixels are returned unmasked.
std::uint32_t PixelBuffer::GetPixel(int x, int y) const
{
    if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    if (format_ == PixelFormat::RGB565)
        return reinterpret_cast<const std::uint16_t*>(Row(y))[x];
    return reinterpret_cast<const std::uint32_t*>(Row(y))[x];
}

void PixelBuffer::SetPixel(int x, int y, std::uint32_t pixel)
{
    if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    if (format_ == PixelFormat::RGB565)
        reinterpret_cast<std::uint16_t*>(Row(y))[x] = static_cast<std::uint16_t>(pixel);
    else
        reinterpret_cast<std::uint32_t*>(Row(y))[x] = pixel & PixelMask(format_);
}

void PixelBuffer::SetColorKey(std::uint32_t pixel)
{
    // Masked by the format in force now; Allocate may change the format later but leaves the
    // stored key as it is.
    colorKey_ = pixel & PixelMask(format_);
}

// Turns a loss that was scheduled for the next blit into the lost state, which later calls go on
// reporting while it is set.
bool PixelBuffer::TakeLoss() const
{
    if (loseAtNextBlit_) {
        loseAtNextBlit_ = false;
        lost_ = true;
    }
    return lost_;
}

BlitStatus Blit(PixelBuffer& dst, int x, int y, const PixelBuffer& src, const PixelRect& srcRect, bool useKey)
{
    // Both buffers are asked before either answer is tested; a short-circuit would leave the
    // source's scheduled loss waiting for a later blit.
    const bool dstLost = dst.TakeLoss();
    const bool srcLost = src.TakeLoss();
    if (dstLost || srcLost)
        return BlitStatus::Lost;
    // The rectangle must fit whole in both buffers, else nothing is copied. Bounds are tested
    // before the format, so a call wrong in both ways reports OutOfBounds.
    if (dst.Empty() || src.Empty() || !Inside(srcRect, src.Width(), src.Height()) ||
        !Inside({x, y, srcRect.w, srcRect.h}, dst.Width(), dst.Height()))
        return BlitStatus::OutOfBounds;
    if (dst.Format() != src.Format())
        return BlitStatus::WrongFormat;

    const int bpp = BytesPerPixel(src.Format());
    const std::byte* from = src.Row(srcRect.y) + static_cast<std::ptrdiff_t>(srcRect.x) * bpp;
    int fromPitch = src.Pitch();
    std::vector<std::byte> copy;
    if (&dst == &src) {
        // Blitting within one buffer: take the source out first so that
        // overlapping rectangles copy as if the source were separate.
        const std::size_t rowBytes = static_cast<std::size_t>(srcRect.w) * bpp;
        copy.resize(rowBytes * srcRect.h);
        CopyRows(copy.data(), static_cast<int>(rowBytes), from, fromPitch, rowBytes, srcRect.h);
        from = copy.data();
        // The copy is packed without gaps, so its pitch is the rectangle's row size and no longer
        // the buffer's.
        fromPitch = static_cast<int>(rowBytes);
    }
    std::byte* to = dst.Row(y) + static_cast<std::ptrdiff_t>(x) * bpp;
    // The key that applies is the source's; the destination's own key plays no part.
    if (!useKey)
        CopyRows(to, dst.Pitch(), from, fromPitch, static_cast<std::size_t>(srcRect.w) * bpp, srcRect.h);
    else if (src.Format() == PixelFormat::RGB565)
        CopyRowsKeyed<std::uint16_t, KeyedRow16>(to, dst.Pitch(), from, fromPitch, srcRect.w, srcRect.h,
                                                 static_cast<std::uint16_t>(src.ColorKey()));
    else
        CopyRowsKeyed<std::uint32_t, KeyedRow32>(to, dst.Pitch(), from, fromPitch, srcRect.w, srcRect.h,
                                                 src.ColorKey());
    return BlitStatus::Ok;
}

bool RotateRowsDown(PixelBuffer& buffer, int rows)
{
    if (buffer.Empty() || rows < 1 || rows >= buffer.Height())
        return false;
    std::byte* const first = buffer.Row(0);
    // The last rows move to the top and the rest slide down: with height 5 and rows 2 the order
    // becomes 3, 4, 0, 1, 2. Rotating one byte range works because Allocate leaves no padding
    // between rows, and Row(Height()) serves as its end.
    std::rotate(first, buffer.Row(buffer.Height() - rows), buffer.Row(buffer.Height()));
    return true;
}

bool StretchCopy(PixelBuffer& dst, const PixelRect& dstRect, const PixelBuffer& src)
{
    if (dst.Empty() || src.Empty() || dst.Format() != src.Format() || &dst == &src ||
        !Inside(dstRect, dst.Width(), dst.Height()))
        return false;
    // Equal sizes need no sampling and take the faster row copy; a lost buffer then makes the call
    // return false.
    if (dstRect.w == src.Width() && dstRect.h == src.Height())
        return Blit(dst, dstRect.x, dstRect.y, src, {0, 0, src.Width(), src.Height()}, false) == BlitStatus::Ok;
    for (int y = 0; y < dstRect.h; ++y) {
        // Picks the nearest source row at or before the scaled position: 4 rows stretched to 8
        // read 0, 0, 1, 1, 2, 2, 3, 3. As y stays below the target height, the result stays below
        // the source height; columns work alike.
        const int sy = static_cast<int>(static_cast<long long>(y) * src.Height() / dstRect.h);
        for (int x = 0; x < dstRect.w; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * src.Width() / dstRect.w);
            dst.SetPixel(dstRect.x + x, dstRect.y + y, src.GetPixel(sx, sy));
        }
    }
    return true;
}

} // namespace platform
