// Pixel surfaces in memory and the blits every picture of the game is drawn
// with.
//
// Offers: a buffer of 16-bit RGB565 or 32-bit XRGB8888 pixels; fills, pixel
// reads and writes, blits with and without a source colour key (a rectangle
// that reaches outside either buffer is refused, never clipped), a
// nearest-neighbour stretch, rows rotated in place, conversion between RGB
// and pixel values, a stamp that tells whether the pixels changed and a note
// of where they last changed, and a lost-buffer simulation for the restore
// paths of the code above.
// Does not offer: alpha blending, palettes, other pixel formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

enum class PixelFormat { RGB565, XRGB8888 };

int BytesPerPixel(PixelFormat format);
// 16 or 32 (XRGB8888 counts as 32, not as its 24 colour bits).
int BitsPerPixel(PixelFormat format);
// The bits a pixel value of the format holds (0xFFFF, 0x00FFFFFF).
std::uint32_t PixelMask(PixelFormat format);
// The pixel value of an RGB colour; RGB565 drops the low bits.
std::uint32_t MapRGB(PixelFormat format, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// The RGB colour of a pixel value; RGB565 leaves the low bits 0.
void UnmapRGB(PixelFormat format, std::uint32_t pixel, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Whether the rectangle has pixels and lies wholly inside a width x height
// buffer, as the fills and blits below require of their rectangles.
bool Inside(const PixelRect& rect, int width, int height);

enum class BlitStatus {
    Ok,
    OutOfBounds, // a rectangle reaches outside a buffer or is empty; nothing drawn
    Lost,        // a buffer is lost; nothing drawn
    WrongFormat, // the two buffers differ in format; nothing drawn
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    // Both buffers get new stamps.
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    // Makes a buffer of width x height pixels, all 0; false (and the buffer
    // left empty) for a size below 1 or too large to allocate.
    bool Allocate(int width, int height, PixelFormat format);

    bool Empty() const { return !pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes from one row to the next.
    int Pitch() const { return pitch_; }
    PixelFormat Format() const { return format_; }

    // Writable rows: taking one counts as a change of the pixels.
    std::byte* Row(int y)
    {
        Touch();
        return pixels_.get() + static_cast<std::ptrdiff_t>(y) * pitch_;
    }
    const std::byte* Row(int y) const { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * pitch_; }

    // A number that changes whenever the pixels may have changed (every
    // write, fill, blit into the buffer, writable row, allocation or move)
    // and that no other buffer ever has: equal stamps, equal pixels.
    std::uint64_t Stamp() const { return stamp_; }
    // Notes that the pixels changed only inside the rectangles since the
    // stamp `since` (to the stamp the buffer has now).
    void NoteChanged(std::uint64_t since, std::vector<PixelRect> rects);
    // The rectangles noted for a change from exactly that stamp to the
    // buffer's present one; null when no such change was noted.
    const std::vector<PixelRect>* ChangedSince(std::uint64_t stamp) const;

    // Pixel values are kept to the format's bits (PixelMask).
    void Fill(std::uint32_t pixel);
    void FillRect(const PixelRect& rect, std::uint32_t pixel); // rect must lie inside
    // 0 outside the buffer.
    std::uint32_t GetPixel(int x, int y) const;
    // Ignored outside the buffer.
    void SetPixel(int x, int y, std::uint32_t pixel);

    // The source colour key: pixels of this value are skipped by a keyed blit.
    void SetColorKey(std::uint32_t pixel);
    std::uint32_t ColorKey() const { return colorKey_; }

    // Lost-buffer simulation: a buffer is never lost on its own. MarkLost
    // loses it now; LoseAtNextBlit loses it the moment the next blit that
    // involves it starts, so that blit reports Lost. Restore ends the loss
    // (the pixels are kept).
    bool IsLost() const { return lost_; }
    // Lost now or at the next blit.
    bool LossPending() const { return lost_ || loseAtNextBlit_; }
    void Restore() { lost_ = false; }
    void MarkLost() { lost_ = true; }
    void LoseAtNextBlit() { loseAtNextBlit_ = true; }

private:
    friend BlitStatus Blit(PixelBuffer&, int, int, const PixelBuffer&, const PixelRect&, bool);
    bool TakeLoss() const;
    void Touch();

    std::unique_ptr<std::byte[]> pixels_;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    PixelFormat format_ = PixelFormat::XRGB8888;
    std::uint32_t colorKey_ = 0;
    mutable bool lost_ = false;
    mutable bool loseAtNextBlit_ = false;
    std::uint64_t stamp_ = NewStamp();
    std::uint64_t changedSince_ = 0;
    std::uint64_t changedTo_ = 0;
    std::vector<PixelRect> changedRects_;

    static std::uint64_t NewStamp();
};

// Copies the source rectangle of src to (x, y) of dst. With useKey, source
// pixels equal to src's colour key leave dst unchanged. dst and src may be
// the same buffer.
BlitStatus Blit(PixelBuffer& dst, int x, int y, const PixelBuffer& src, const PixelRect& srcRect, bool useKey);

// Moves the last rows of the buffer to its top and the other rows down below
// them, in place. False (nothing moved) for an empty buffer or a count
// outside 1 to the height - 1.
bool RotateRowsDown(PixelBuffer& buffer, int rows);

// Covers the rectangle of dst (which must lie inside it) with the whole of
// src, scaled by nearest neighbour. False when the rectangle does not fit or
// the formats differ.
bool StretchCopy(PixelBuffer& dst, const PixelRect& dstRect, const PixelBuffer& src);

} // namespace platform
