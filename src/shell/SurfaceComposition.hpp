// What a surface was last composed of, so that the next composition draws
// only where something changed.
//
// A composition draws a base into its target (a fill, or a background kept
// from an earlier drawing of the same target) and copies pieces of other
// pixel buffers over it in order, each from a source rectangle to a place
// inside the target, with or without the source's colour key. The record
// keeps, for every piece, whose it is, the stamp of its pixels, where it
// went and how, and the target's stamp after the drawing. A new plan is
// compared with it: where pieces came, went, moved, changed their pixels or
// their order, the base is drawn again and every piece over it, cut to those
// places; nothing else is touched, so the target holds what a drawing of
// the whole plan would give. A source whose change was noted
// (PixelBuffer::NoteChanged) counts as changed only where it was noted. A
// target drawn into by anything else since, or a lost buffer, is not drawn
// in parts: the caller draws the whole plan itself, then records it.
//
// Every composition can be made to draw everything, the old way, as the
// reference the tests compare the pixels with (SetDrawEverything).
#pragma once

#include "platform/PixelBuffer.hpp"

#include <cstdint>
#include <vector>

class SurfaceComposition {
public:
    struct Piece {
        // Who the piece is drawn for, the same from one composition to the
        // next.
        std::uint64_t owner = 0;
        const platform::PixelBuffer* pixels = nullptr;
        std::uint64_t stamp = 0;
        // Inside the source; lands at (x, y), wholly inside the target.
        platform::PixelRect from;
        int x = 0;
        int y = 0;
        bool keyed = false;
        std::uint32_t key = 0;
    };

    // A new plan for the target, without pieces.
    void Plan(platform::PixelBuffer& target);
    // The next piece: the part of the source to (x, y), as platform::Blit
    // copies it. False, adding nothing, when that blit would draw nothing
    // (a rectangle outside a buffer, another format).
    bool Add(std::uint64_t owner, const platform::PixelBuffer& source, const platform::PixelRect& from, int x, int y,
             bool keyed);
    // The base: a fill with the pixel value.
    void OnFill(std::uint32_t fill);
    // The base: the background kept for this picture (keyed or not); false
    // when none is kept for it as it is now, or for the target's size: the
    // caller then draws everything, keeping the background on the way.
    bool OnBackground(const platform::PixelBuffer& picture, bool keyed);
    // Draws the plan where it differs from the record and records it; false,
    // drawing nothing, when it cannot: no record, the target drawn into
    // since, a lost buffer, or every composition draws everything.
    bool DrawChanges();
    // The caller drew the whole plan: it becomes the record. (A plan with a
    // lost buffer, which a drawing may leave out, is to be forgotten.)
    void Recorded();
    void Forget();
    // The target of the plan holds its base now, drawn from the picture:
    // kept for plans on that background.
    void KeepBackground(const platform::PixelBuffer& picture, bool keyed);
    bool HasBackground() const { return !background_.Empty(); }
    // The target or a piece is lost, or will be at its next blit.
    bool Lost() const;

    static void SetDrawEverything(bool everything);
    static bool DrawsEverything();

private:
    enum class Base { Fill, Background };

    // Where the plan differs from the record, on a grid of cells.
    void Mark(const platform::PixelRect& rect);
    void MarkChanges();
    std::vector<platform::PixelRect> MarkedRects() const;
    void Draw(const platform::PixelRect& area);

    // The plan.
    platform::PixelBuffer* target_ = nullptr;
    Base base_ = Base::Fill;
    bool baseKnown_ = false;
    std::uint32_t fill_ = 0;
    std::vector<Piece> pieces_;

    // The record.
    // The target's stamp after the drawing (0: no record; no buffer has it).
    std::uint64_t recordedStamp_ = 0;
    Base recordedBase_ = Base::Fill;
    std::uint32_t recordedFill_ = 0;
    std::uint64_t recordedBackground_ = 0;
    std::vector<Piece> recorded_;

    // The kept background and the picture it was drawn on, known by its
    // stamp.
    platform::PixelBuffer background_;
    std::uint64_t backgroundPictureStamp_ = 0;
    bool backgroundPictureKeyed_ = false;
    std::uint32_t backgroundPictureKey_ = 0;

    // The grid, and the first and the last marked column of each row
    // (first > last: none).
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marked_;
    std::vector<int> firstMarked_;
    std::vector<int> lastMarked_;
    long markedCells_ = 0;
};
