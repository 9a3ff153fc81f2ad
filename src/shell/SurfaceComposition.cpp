// Compositions that draw only where something changed.
#include "shell/SurfaceComposition.hpp"

#include <algorithm>
#include <unordered_map>

namespace {

// The side of a grid cell: changes are drawn again in whole cells.
constexpr int kCell = 8;
// Above this share of the target, the whole target is drawn in one go.
constexpr long kWholePercent = 60;

// One switch shared by all compositions: while it is set, DrawChanges returns false, so each
// caller draws its whole plan.
bool everythingDrawn = false;

platform::PixelRect Landing(const SurfaceComposition::Piece& piece)
{
    return {piece.x, piece.y, piece.from.w, piece.from.h};
}

// Leaves out the stamp, which MarkChanges compares by itself to narrow a change of pixels to the
// noted parts. The key counts only for keyed pieces.
bool SamePlace(const SurfaceComposition::Piece& a, const SurfaceComposition::Piece& b)
{
    return a.pixels == b.pixels && a.from.x == b.from.x && a.from.y == b.from.y && a.from.w == b.from.w &&
           a.from.h == b.from.h && a.x == b.x && a.y == b.y && a.keyed == b.keyed && (!a.keyed || a.key == b.key);
}

// Right and bottom edges are exclusive, so rectangles that only touch do not meet: x 0 to 8 and x
// 8 to 16 give left 8, right 8 and false, with out left untouched.
bool Intersect(const platform::PixelRect& a, const platform::PixelRect& b, platform::PixelRect& out)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top)
        return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

} // namespace

void SurfaceComposition::SetDrawEverything(bool everything)
{
    everythingDrawn = everything;
}

bool SurfaceComposition::DrawsEverything()
{
    return everythingDrawn;
}

// ---------------------------------------------------------------- the plan

void SurfaceComposition::Plan(platform::PixelBuffer& target)
{
    // Only the plan starts anew; the record stays, since DrawChanges compares against it. The base
    // is unknown until OnFill, a successful OnBackground or KeepBackground, and until then nothing
    // can be drawn in parts or recorded.
    target_ = &target;
    base_ = Base::Fill;
    baseKnown_ = false;
    fill_ = 0;
    pieces_.clear();
}

void SurfaceComposition::OnFill(std::uint32_t fill)
{
    base_ = Base::Fill;
    baseKnown_ = true;
    fill_ = fill;
}

bool SurfaceComposition::OnBackground(const platform::PixelBuffer& picture, bool keyed)
{
    base_ = Base::Background;
    baseKnown_ = target_ && !background_.Empty() && background_.Width() == target_->Width() &&
           background_.Height() == target_->Height() && background_.Format() == target_->Format() &&
           backgroundPictureStamp_ == picture.Stamp() &&
           backgroundPictureKeyed_ == keyed && (!keyed || backgroundPictureKey_ == picture.ColorKey());
    // On false the base is left unknown; KeepBackground makes it known once the caller has drawn
    // the picture into the target.
    return baseKnown_;
}

bool SurfaceComposition::Add(std::uint64_t owner, const platform::PixelBuffer& source, const platform::PixelRect& from,
                             int x, int y, bool keyed)
{
    // Draw relies on these checks: with both rectangles wholly inside their buffers, any part cut
    // from a piece is inside them too.
    if (!target_ || source.Empty() || source.Format() != target_->Format() ||
        !platform::Inside(from, source.Width(), source.Height()) ||
        !platform::Inside({x, y, from.w, from.h}, target_->Width(), target_->Height()))
        return false;
    // The source is kept by address, so it must outlive the drawing of the plan. Once recorded,
    // the address is only compared, not followed.
    pieces_.push_back({owner, &source, source.Stamp(), from, x, y, keyed, keyed ? source.ColorKey() : 0});
    return true;
}

// Copies the whole target, so it must be called after the base is drawn and before any piece is,
// or the pieces would become part of the background.
void SurfaceComposition::KeepBackground(const platform::PixelBuffer& picture, bool keyed)
{
    if (!target_ || target_->Empty())
        return;
    if (background_.Width() != target_->Width() || background_.Height() != target_->Height() ||
        background_.Format() != target_->Format()) {
        if (!background_.Allocate(target_->Width(), target_->Height(), target_->Format())) {
            // An empty background makes later OnBackground calls return false, so a failed
            // allocation costs full drawings, not wrong pixels.
            background_ = platform::PixelBuffer();
            return;
        }
    }
    platform::Blit(background_, 0, 0, *target_, {0, 0, target_->Width(), target_->Height()}, false);
    backgroundPictureStamp_ = picture.Stamp();
    backgroundPictureKeyed_ = keyed;
    backgroundPictureKey_ = picture.ColorKey();
    base_ = Base::Background;
    baseKnown_ = true;
}

// ---------------------------------------------------------------- the record

void SurfaceComposition::Recorded()
{
    // Without a known base the next plan would have nothing to compare its own base with, so no
    // record is kept.
    if (!target_ || !baseKnown_) {
        Forget();
        return;
    }
    recordedStamp_ = target_->Stamp();
    recordedBase_ = base_;
    recordedFill_ = fill_;
    recordedBackground_ = background_.Stamp();
    // The plan becomes the record without copying the pieces; the next composition has to start
    // with Plan and add its pieces again.
    recorded_.swap(pieces_);
    pieces_.clear();
}

void SurfaceComposition::Forget()
{
    recordedStamp_ = 0;
    recorded_.clear();
    pieces_.clear();
}

bool SurfaceComposition::Lost() const
{
    if (!target_ || target_->LossPending())
        return true;
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.pixels->LossPending(); });
}

bool SurfaceComposition::DrawChanges()
{
    // The stamp comparison covers both a missing record, whose stamp is 0, and a target drawn into
    // since. The plan is left as it is, so the caller can draw it and call Recorded.
    if (everythingDrawn || !target_ || target_->Empty() || recordedStamp_ != target_->Stamp() || Lost())
        return false;
    if (!baseKnown_)
        return false;
    MarkChanges();
    if (markedCells_ > 0) {
        std::vector<platform::PixelRect> rects;
        // On a 640 by 480 target, 2880 marked cells are exactly 60 percent and still drawn in
        // parts; 2881 cause one drawing of the whole. Cells cut by the target's edge count in
        // full.
        if (markedCells_ * kCell * kCell * 100 > kWholePercent * target_->Width() * target_->Height())
            rects.push_back({0, 0, target_->Width(), target_->Height()});
        else
            rects = MarkedRects();
        // Taken before the first Draw, so that the rectangles are noted as the change from this
        // stamp on; a composition that uses this target as a source can then redraw just those.
        const std::uint64_t since = target_->Stamp();
        for (const platform::PixelRect& area : rects)
            Draw(area);
        target_->NoteChanged(since, std::move(rects));
    }
    // Comes after the drawing and the note, so the record holds the target's latest stamp. It also
    // runs when nothing was marked, because the plan must still replace the record.
    Recorded();
    return true;
}

// ---------------------------------------------------------------- changes

void SurfaceComposition::Mark(const platform::PixelRect& rect)
{
    platform::PixelRect r;
    if (!Intersect(rect, {0, 0, target_->Width(), target_->Height()}, r))
        return;
    const int left = r.x / kCell;
    // The last pixel decides the last cell: x 6 with width 4 ends at pixel 9 and marks columns 0
    // and 1, while x 8 with width 8 ends at 15 and marks column 1 alone.
    const int right = (r.x + r.w - 1) / kCell;
    const int bottom = (r.y + r.h - 1) / kCell;
    for (int row = r.y / kCell; row <= bottom; ++row) {
        std::uint8_t* cells = marked_.data() + static_cast<std::size_t>(row) * columns_;
        for (int column = left; column <= right; ++column) {
            // Counts a cell only the first time, so overlapping marks do not push the total
            // towards a whole drawing.
            markedCells_ += cells[column] == 0;
            cells[column] = 1;
        }
        firstMarked_[row] = std::min(firstMarked_[row], left);
        lastMarked_[row] = std::max(lastMarked_[row], right);
    }
}

void SurfaceComposition::MarkChanges()
{
    // Rounded up, so a width of 100 gives 13 columns, the last one covering only 4 pixels.
    columns_ = (target_->Width() + kCell - 1) / kCell;
    rows_ = (target_->Height() + kCell - 1) / kCell;
    marked_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    // These start values let min and max in Mark work from the first cell on, and make MarkedRects
    // skip a row without marks.
    firstMarked_.assign(rows_, columns_);
    lastMarked_.assign(rows_, -1);
    markedCells_ = 0;
    const bool sameBase = base_ == recordedBase_ &&
                          (base_ == Base::Fill ? fill_ == recordedFill_ : background_.Stamp() == recordedBackground_);
    // The base may show anywhere between the pieces, so a different one marks the whole target and
    // the pieces need no comparison.
    if (!sameBase) {
        Mark({0, 0, target_->Width(), target_->Height()});
        return;
    }

    // A piece of the record and of the plan drawn for the same owner.
    const auto compare = [&](const Piece& was, const Piece& is) {
        if (SamePlace(was, is)) {
            if (was.stamp == is.stamp)
                return;
            // Null means the changes since that stamp are not known in detail; the piece is then
            // marked whole below.
            if (const std::vector<platform::PixelRect>* changed = is.pixels->ChangedSince(was.stamp)) {
                for (const platform::PixelRect& r : *changed) {
                    platform::PixelRect part;
                    // Noted rectangles are in source coordinates. With from.x 16 and the piece at
                    // x 100, a change at source x 20 is marked at target x 104; changes outside
                    // from do not show and are dropped.
                    if (Intersect(r, is.from, part))
                        Mark({part.x - is.from.x + is.x, part.y - is.from.y + is.y, part.w, part.h});
                }
                return;
            }
        }
        // Both places are needed: the old one to uncover what lay under the piece, the new one to
        // show it.
        Mark(Landing(was));
        Mark(Landing(is));
    };

    // Mostly the same owners in the same order.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < recorded_.size() && j < pieces_.size() && recorded_[i].owner == pieces_[j].owner)
        compare(recorded_[i++], pieces_[j++]);
    if (i == recorded_.size() && j == pieces_.size())
        return;

    // The rest by owner. A piece now drawn before one it was drawn after is
    // marked where it was and is: the order of the two differs only there.
    std::unordered_map<std::uint64_t, std::size_t> was;
    was.reserve(recorded_.size() - i);
    // For an owner with several pieces only the first index is kept; its other recorded pieces
    // stay unmatched and are marked by the last loop.
    for (std::size_t k = i; k < recorded_.size(); ++k)
        was.emplace(recorded_[k].owner, k);
    std::vector<bool> matched(recorded_.size(), false);
    std::size_t latest = i;
    for (; j < pieces_.size(); ++j) {
        const auto found = was.find(pieces_[j].owner);
        if (found == was.end() || matched[found->second]) {
            Mark(Landing(pieces_[j]));
            continue;
        }
        const std::size_t k = found->second;
        matched[k] = true;
        // With A, B, C recorded and B, A, C planned, B sets latest to 1, A at index 0 is behind it
        // and is marked, and C at 2 is compared as usual.
        if (k < latest) {
            Mark(Landing(recorded_[k]));
            Mark(Landing(pieces_[j]));
            continue;
        }
        latest = k;
        compare(recorded_[k], pieces_[j]);
    }
    // What is left unmatched is gone from the plan, so its old place must be drawn without it.
    for (std::size_t k = i; k < recorded_.size(); ++k)
        if (!matched[k])
            Mark(Landing(recorded_[k]));
}

std::vector<platform::PixelRect> SurfaceComposition::MarkedRects() const
{
    // Runs of marked cells, row by row; a run that spans the same columns
    // as one in the row above makes that rectangle taller.
    std::vector<platform::PixelRect> rects;
    // Indexes into rects of the rectangles that reach down to the row above, from left to right;
    // next gathers those of the current row.
    std::vector<std::size_t> open;
    std::vector<std::size_t> next;
    for (int row = 0; row < rows_; ++row) {
        const std::uint8_t* cells = marked_.data() + static_cast<std::size_t>(row) * columns_;
        next.clear();
        std::size_t o = 0;
        const int end = lastMarked_[row] + 1;
        for (int column = firstMarked_[row]; column < end;) {
            if (!cells[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < end && cells[column])
                ++column;
            const int x = first * kCell;
            const int w = column * kCell - x;
            // Runs and open rectangles both go from left to right, so o never has to step back
            // within a row.
            while (o < open.size() && rects[open[o]].x < x)
                ++o;
            // Columns 2 to 4 marked in two rows give x 16 and width 24, and the height grows from
            // 8 to 16. A run with another start or width begins a new rectangle.
            if (o < open.size() && rects[open[o]].x == x && rects[open[o]].w == w) {
                rects[open[o]].h += kCell;
                next.push_back(open[o]);
                ++o;
            } else {
                next.push_back(rects.size());
                rects.push_back({x, row * kCell, w, kCell});
            }
        }
        // A row without runs leaves open empty, so no rectangle grows across a gap.
        open.swap(next);
    }
    for (platform::PixelRect& r : rects) {
        // Whole cells can reach past the target: at width 100 a run in column 12 starts at 96 and
        // is cut from 8 to 4.
        r.w = std::min(r.w, target_->Width() - r.x);
        r.h = std::min(r.h, target_->Height() - r.y);
    }
    return rects;
}

void SurfaceComposition::Draw(const platform::PixelRect& area)
{
    // The first piece over the area, when it covers all of it and its keyed
    // pixels would show the fill they hold themselves, is the base.
    auto first = std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
        platform::PixelRect part;
        return Intersect(Landing(piece), area, part);
    });
    bool plain = false;
    if (first != pieces_.end()) {
        const platform::PixelRect landing = Landing(*first);
        // The fill is masked to the bits of the target's format before it is compared with the
        // key, so bits that are not part of a pixel cannot make equal colours differ.
        plain = landing.x <= area.x && landing.y <= area.y && landing.x + landing.w >= area.x + area.w &&
                landing.y + landing.h >= area.y + area.h &&
                (!first->keyed || (base_ == Base::Fill && first->key == (fill_ & platform::PixelMask(target_->Format()))));
    }
    if (!plain) {
        if (base_ == Base::Fill)
            target_->FillRect(area, fill_);
        else
            platform::Blit(*target_, area.x, area.y, background_, area, false);
    }
    // Pieces before first do not touch the area; the later ones keep the plan's order, since each
    // may cover the one before.
    for (auto piece = first; piece != pieces_.end(); ++piece) {
        platform::PixelRect part;
        if (!Intersect(Landing(*piece), area, part))
            continue;
        // The source moves by as much as the part was cut: a piece at x 32 with from.x 10, cut to
        // start at 40, is read from 18. A plain first piece is copied without its key, which
        // writes the fill along with the picture in one pass.
        platform::Blit(*target_, part.x, part.y, *piece->pixels,
                       {piece->from.x + part.x - piece->x, piece->from.y + part.y - piece->y, part.w, part.h},
                       piece->keyed && !(plain && piece == first));
    }
}
