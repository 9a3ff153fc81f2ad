// Progress bars: percentage, fill length and drawing.
#include "toolkit/ProgressBar.hpp"

#include "shell/DirectDraw.hpp"
#include "toolkit/WidgetHint.hpp"

#include <cstdlib>
#include <limits>
#include <string>

// Turns a value into a whole percentage, that into a pixel length, and draws it as a filled
// rectangle inside a border. Setters end in Update, which has ReCreateObject make a surface and
// Paint fill it, copies the result to the frame and then drops the surface. The bar surface
// therefore lives only for the length of one update. Painting asks FillLength, which asks Percent,
// so each repaint also refreshes the hint text.
ProgressBar::ProgressBar(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height)
    : Frame(std::move(info))
{
    SetUpWidget(parent, x, y, zorder, width, height);
    InsertFrame(this, parent);
    if (lock_.IsUpdating() == 0)
        ProgressBar::Update();
    ProgressBar::OnMouseLeave();
}

ProgressBar::~ProgressBar()
{
    // Raised before anything is torn down, so the handler still finds the bar in the tree.
    RaiseEvent(kEventDestroy);
    bar_.reset();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

// ---------------------------------------------------------------- settings

void ProgressBar::Changed()
{
    // Shared end of the look setters: inside an open update the new setting is only stored, and
    // EndUpdate draws it.
    if (lock_.IsUpdating() == 0)
        ProgressBar::Update();
}

void ProgressBar::SetBorderColour(int colour)
{
    // Compared in the unsigned type of the field, so a negative int matches the colour it was
    // stored as.
    if (static_cast<COLORREF>(colour) == borderColour_)
        return;
    borderColour_ = static_cast<COLORREF>(colour);
    Changed();
}

void ProgressBar::SetFillColour(int colour)
{
    if (static_cast<std::uint32_t>(colour) == fillColour_)
        return;
    fillColour_ = static_cast<std::uint32_t>(colour);
    Changed();
}

void ProgressBar::SetOrientation(int orientation)
{
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    Changed();
}

void ProgressBar::SetDirection(int direction)
{
    if (direction == direction_)
        return;
    direction_ = direction;
    Changed();
}

void ProgressBar::SetValue(unsigned value)
{
    // Both ends of the range are accepted. An equal value is not filtered out, so setting the same
    // value again still redraws.
    if (value < min_ || value > max_)
        return;
    value_ = value;
    ProgressBar::Update();
}

// ---------------------------------------------------------------- geometry

double ProgressBar::Percent()
{
    // The division drops the fraction: 1 of 3 gives 33. Lowering the maximum to 50 under a value
    // of 80 gives 160, as nothing limits the result to 100.
    const std::uint32_t span = max_ - min_;
    // In 64 bits: value x 100 does not wrap for large values.
    const std::uint64_t p = span == 0 ? 0 : static_cast<std::uint64_t>(value_) * 100u / span;
    SetHintText(std::to_string(p) + "%");
    return static_cast<double>(p);
}

int ProgressBar::FillLength()
{
    // Two pixels are kept free at each end, so a horizontal bar 104 wide has a base of 100, and 50
    // percent of it is a length of 50. An orientation other than 0 or 1 gives 0.
    int base = orientation_ == 0 ? width_ - 4 : orientation_ == 1 ? height_ - 4 : 0;
    // A bar too small for its border fills nothing.
    if (base < 0)
        base = 0;
    const double length = base * 0.01 * Percent();
    // A value left above a lowered maximum gives more than the bar holds.
    return length >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(length);
}

// ---------------------------------------------------------------- drawing

void ProgressBar::Update()
{
    if (IsDrawing() == 1) {
        if (lock_.Recreate() == 1)
            ReCreateObject();
        CopyDCToParent();
    }
    Recalculate(0, this);
    // The pixels have been copied to the frame by now, so GetBarSurface returns null after an
    // update.
    bar_.reset();
    if (notify_)
        notify_->SetChanged(1);
}

void ProgressBar::ReCreateObject()
{
    bar_.reset();
    DirectDrawSurface* surface = nullptr;
    if (Failed(DirectDraw::CreateSurface(&surface, width_, height_, 1)) || !surface)
        ThrowError("\\ProgressBar::bar", "\\DirectDrawSurface*", "\\void ProgressBar::ReCreateObject()",
                   "Not CreateSurface(...)");
    // Ownership is taken at once, so an exception in the steps below still frees the surface.
    bar_.reset(surface);
    surface->SetX(left_);
    surface->SetY(top_);
    surface->SetZOrder(zOrder_);
    if (shown_ == 1)
        surface->SetVisible(1);

    // The size is read back from the surface, and OnResize runs only for a measure that really
    // differs. Paint comes last because it works from these final sizes.
    const int oldWidth = width_;
    width_ = surface->GetWidth();
    Recalculate(3, this);
    if (width_ != oldWidth)
        OnResize();
    const int oldHeight = height_;
    height_ = surface->GetHeight();
    Recalculate(4, this);
    if (height_ != oldHeight)
        OnResize();
    Paint();
}

void ProgressBar::FillRect(int left, int top, int width, int height)
{
    // Short fills end here: with a length of 2, Paint passes 2 - 3 = -1 as the width and nothing
    // is drawn.
    if (width <= 0 || height <= 0)
        return;
    DirectDrawSurface* fill = nullptr;
    // Without a fill surface the bar simply shows its border, whereas a missing bar surface is an
    // error in ReCreateObject.
    if (Failed(DirectDraw::CreateSurface(&fill, width, height, 1)) || !fill)
        return;
    const std::unique_ptr<DirectDrawSurface> owned(fill);
    fill->Clear(fillColour_);
    DirectDraw::BltSurface(left, top, bar_.get(), fill, nullptr);
}

void ProgressBar::Paint()
{
    if (!bar_)
        return;
    const int w = width_;
    const int h = height_;
    const int l = FillLength();
    bar_->Clear(0);
    bar_->DrawBorder(borderColour_, 1, 1, 1, 1);
    // With width 104 and length 50, filling from the left covers columns 3 to 49, and filling from
    // the right starts at 104 - 50 - 1 = 53 and covers 48 columns, up to 100. The vertical cases
    // do the same with rows.
    if (orientation_ == 0 && direction_ == 0)
        FillRect(3, 2, l - 3, h - 4);
    else if (orientation_ == 0 && direction_ == 1)
        FillRect(w - l - 1, 2, std::abs(l - 2), h - 4);
    else if (orientation_ == 1 && direction_ == 0)
        FillRect(2, 3, w - 4, l - 3);
    else if (orientation_ == 1 && direction_ == 1)
        FillRect(2, h - l - 1, w - 4, std::abs(l - 2));
}

void ProgressBar::CopyDCToParent()
{
    CreateDC();
    if (bar_)
        SetDC(bar_.get(), 0, 0);
}

// ---------------------------------------------------------------- events

void ProgressBar::Select(int selected)
{
    SetSelected(selected);
}

void ProgressBar::OnMouseFocus()
{
    // Only the note of the pointer entering is limited to the first call; the event below is
    // raised on every call, unlike in Picture.
    if (mouseIn_ == 0 || mouseKnown_ == 0) {
        NoteMouseIn(*this);
    }
    RaiseEvent(kEventMouseFocus);
}

void ProgressBar::OnMouseLeave()
{
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        NoteMouseOut(*this);
    }
    RaiseEvent(kEventMouseLeave);
}

void ProgressBar::OnHint()
{
    ShowWidgetHint(*this, "ProgressBar");
    RaiseEvent(kEventHint);
}
