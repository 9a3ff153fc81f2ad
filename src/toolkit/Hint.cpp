// Building the tooltip box and keeping it on the drawing area.
#include "toolkit/Hint.hpp"

#include "shell/Settings.hpp"

#include <new>

// Builds a small text box at once from a caption, moves it back onto the drawing area if it runs
// over the right or bottom edge, and then sets up the caption's surface. The size is known only
// after the caption is built, so placement follows building and clipping follows placement. Later
// changes go through the update lock, and Update rebuilds only when the lock's recreate flag is
// set.
Hint::Hint(ObjectInfo info, FontInfo* font, int x, int y, int zorder, std::string text)
    : Object(std::move(info))
    , font_(font)
    , text_(std::move(text))
    , x_(x)
    , y_(y)
    , zorder_(zorder)
{
    ReCreateObject();
}

Hint::~Hint() = default;

void Hint::ReCreateObject()
{
    caption_.reset();
    // The spaces on both sides keep the text off the border.
    const std::string shown = " " + text_ + " ";
    try {
        caption_ = std::make_unique<Caption>(ObjectInfo("\\\\Hint::text", "\\\\Hint*",
                                                        "\\\\void Hint::ReCreateObject(...)", "Caption"),
                                             font_, 0, 0, 0, shown);
    } catch (const std::bad_alloc&) {
        ThrowError("\\Hint::text", "\\Caption*", "\\void Hint::ReCreateObject()", "Ptr is null!!!");
    }
    // Face, size, colours and text change together inside one update of the caption, and the box
    // is measured only after it ends.
    caption_->BeginUpdate(1);
    if (FontInfo* font = caption_->GetFontInfo()) {
        font->SetFace("Verdana");
        font->SetSize(20);
        font->SetStyle(0);
    }
    caption_->SetBackgroundColor(kBackgroundColor);
    caption_->SetCaptionColor(kCaptionColor);
    caption_->SetCaption(shown);
    caption_->EndUpdate();

    width_ = caption_->GetWidth();
    height_ = caption_->GetHeight();
    const int areaWidth = GetWindowAreaWidth();
    const int areaHeight = GetWindowAreaHeight();
    // Shifts the box left just enough to fit: at x 750 with width 100 on an 800 wide area it moves
    // to 700. A box wider than the area starts at 0. The moved position is stored, so a later
    // rebuild starts from it.
    if (x_ + width_ > areaWidth)
        x_ = areaWidth - width_ < 0 ? 0 : areaWidth - width_;
    if (y_ + height_ > areaHeight)
        y_ = areaHeight - height_ < 0 ? 0 : areaHeight - height_;

    if (DirectDrawSurface* surface = caption_->GetSurface()) {
        surface->SetX(x_);
        surface->SetY(y_);
        surface->SetZOrder(zorder_);
        surface->SetVisible(1);
        surface->SetDynamic();
        ClipToScreen(surface);
        surface->DrawBorder(borderColor_, 1, 1, 1, 1);
    }
    // Cleared last, so an error raised while building leaves a pending rebuild pending.
    updateLock_.ClearRecreate();
}

void Hint::ClipToScreen(DirectDrawSurface* surface) const
{
    if (!surface)
        return;
    const int areaWidth = GetWindowAreaWidth();
    const int areaHeight = GetWindowAreaHeight();
    const bool wider = x_ + width_ > areaWidth;
    const bool taller = y_ + height_ > areaHeight;
    // After the shift in ReCreateObject a box that fits always ends here; only one larger than the
    // area is cut, for example 900 wide at x 0 on an 800 wide area to 800.
    if (!wider && !taller) {
        surface->UpdateClipFlag(1);
        return;
    }
    surface->SetClipX(x_);
    surface->SetClipY(y_);
    surface->SetClipWidth(wider ? areaWidth - x_ : width_);
    surface->SetClipHeight(taller ? areaHeight - y_ : height_);
}

void Hint::Update()
{
    if (updateLock_.Recreate() == 1) {
        caption_.reset();
        ReCreateObject();
    }
}

void Hint::BeginUpdate(int recreate)
{
    updateLock_.Begin(recreate);
}

int Hint::EndUpdate()
{
    return updateLock_.End([this] { Update(); });
}
