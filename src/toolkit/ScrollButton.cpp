// Arrow buttons: graphics, pressing and the hover events.
#include "toolkit/ScrollButton.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/Mouse.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/WidgetHint.hpp"

#include <new>

namespace {

// Builds one arrow button and reacts to the pointer. ReCreateObject makes the tiled background and
// loads the arrow, CalculateScroller places the arrow, and CopyDCToParent then copies both into
// the frame surface, so it has to follow every rebuild. Entering and leaving go through Select to
// Press, which changes the selected flag and the z-order together. The flags mouseIn_ and
// mouseKnown_, set by NoteMouseIn and NoteMouseOut, keep repeated hover events from pressing
// again.
const char* const kReCreate = "\\void ScrollButton::ReCreateObject()";

} // namespace

ScrollButton::ScrollButton(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height,
                           int direction)
    : Frame(std::move(info)), direction_(direction)
{
    SetUpWidget(parent, x, y, zorder, width, height);
    InsertFrame(this, parent);
    if (lock_.IsUpdating() == 0) {
        ReCreateObject();
        CopyDCToParent();
        Recalculate(0, this);
        if (notify_)
            notify_->SetChanged(1);
    }
    // With the pointer state still unknown this runs Press(0): a button given z-order 10 rests at
    // 9, and hovering lifts it to 10.
    ScrollButton::OnMouseLeave();
}

ScrollButton::~ScrollButton()
{
    // Raised first, while the graphics still exist for a handler to use.
    RaiseEvent(kEventDestroy);
    ReleaseObjects();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

std::string ScrollButton::GetImageFile() const
{
    static const char* const kFiles[4] = {"ScrollLeft.bmp", "ScrollRight.bmp", "ScrollUp.bmp", "ScrollDown.bmp"};
    if (direction_ < 0 || direction_ > 3)
        return "";
    return XMLFile::ExpandPath("$CurrentDir\\$ScrollButton") + kFiles[direction_];
}

void ScrollButton::ReleaseObjects()
{
    DeleteDC();
    scroller_.reset();
    scrollbutton_.reset();
    scrolleraligner_.reset();
}

void ScrollButton::ReCreateObject()
{
    // This drops the frame surface too, so the caller must run CopyDCToParent afterwards.
    ReleaseObjects();

    DirectDrawSurface* surface = nullptr;
    if (Failed(DirectDraw::CreateSystemMemorySurface(&surface, width_, height_, 1)) || !surface)
        ThrowError("\\ScrollButton::scrollbutton", "\\DirectDrawSurface*", kReCreate, "Not CreateSurface(...)");
    // Owned from here on, so an error thrown further down still frees the surface.
    scrollbutton_.reset(surface);
    surface->SetX(left_);
    surface->SetY(top_);
    surface->SetZOrder(zOrder_);
    if (shown_ == 1)
        surface->SetVisible(1);
    if (transparent_ == 1 && Failed(surface->SetColorKey(colorKey_)))
        ThrowError("\\ScrollButton::this", "\\ScrollButton*", kReCreate, "Not SetColorKey(...)!!!");

    // The size is read back from the surface. OnResize runs once for each dimension that differs,
    // so not at all when the surface has the size asked for.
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

    surface->Clear(0);

    const ObjectInfo own = GetInfo();
    // The texture picture is needed only for the tiling and goes at the end of the block. Running
    // out of memory here leaves a plain border instead; other errors reach the caller.
    try {
        Image background(ObjectInfo(own.Name() + "\\ScrollButton::_source_image", own.Type() + "\\Image*",
                                    own.Function() + kReCreate, "Image"),
                         left_, top_, zOrder_, XMLFile::ExpandPath("$CurrentDir\\$Textures") + "grid_texture.bmp");
        DirectDraw::TileSurface(surface, background.GetSurface(), 0);
        background.SetVisible(0);
    } catch (const std::bad_alloc&) {
        surface->DrawBorder(borderColor_, 1, 1, 1, 1);
    }

    try {
        scroller_ = std::make_unique<Image>(ObjectInfo(own.Name() + "\\ScrollButton::scroller", own.Type() + "\\Image*",
                                                       own.Function() + kReCreate, "Image"),
                                            left_, top_, zOrder_, GetImageFile());
    } catch (const std::bad_alloc&) {
        ThrowError("\\ScrollButton::scroller", "\\Image*", kReCreate, "Ptr is null!!!");
    }
    scroller_->SetTransparent(1);
    // Comes last because the alignment needs the loaded arrow's width and height.
    CalculateScroller();
}

void ScrollButton::CalculateScroller()
{
    const ObjectInfo own = GetInfo();
    const int pictureWidth = scroller_ ? scroller_->GetWidth() : 0;
    const int pictureHeight = scroller_ ? scroller_->GetHeight() : 0;
    try {
        // The area starts at 0, 0 and not at left_, top_, so the arrow's place comes out relative
        // to the button, as SetDC needs it in CopyDCToParent.
        scrolleraligner_ = std::make_unique<Aligner>(
            ObjectInfo(own.Name() + "\\ScrollButton::scrolleraligner", own.Type() + "\\Aligner*",
                       own.Function() + "\\void ScrollButton::CalculateScroller()", "Aligner"),
            0, 0, width_, height_, 0, 0, pictureWidth, pictureHeight);
    } catch (const std::bad_alloc&) {
        ThrowError("\\ScrollButton::scrolleraligner", "\\Aligner*", "\\void ScrollButton::CalculateScroller()",
                   "Ptr is null!!!");
    }
    scrolleraligner_->SetMode(alignerMode_);
    scrolleraligner_->Calculate();
    if (scroller_) {
        scroller_->SetLeft(scrolleraligner_->GetX());
        scroller_->SetTop(scrolleraligner_->GetY());
    }
}

void ScrollButton::CopyDCToParent()
{
    CreateDC();
    if (scrollbutton_)
        SetDC(scrollbutton_.get(), 0, 0);
    if (scroller_)
        SetDC(scroller_->GetSurface(), scroller_->GetLeft(), scroller_->GetTop());
}

void ScrollButton::Update()
{
    // EndUpdate calls this with the flag still set and clears it afterwards. The flag starts at 1,
    // so the first batch rebuilds even after BeginUpdate(0), unless CancelUpdate came before.
    if (lock_.Recreate() == 1)
        ReCreateObject();
    CopyDCToParent();
    Recalculate(0, this);
    if (notify_)
        notify_->SetChanged(1);
}

void ScrollButton::Press(int pressed)
{
    SetSelected(pressed);
    if (notify_)
        notify_->SetChanged(1);
    // Each call moves the z-order, even when the state stays the same: two Press(1) in a row raise
    // it by two. The hover handlers therefore call it only on a change.
    zOrder_ += pressed == 1 ? 1 : -1;
    // The tree keeps the z-order a node had when it was added, so the new value counts only after
    // reinsertion.
    ReinsertFrame(this, notify_);
    if (notify_)
        notify_->SetChanged(1);
}

void ScrollButton::Select(int selected)
{
    Press(selected);
}

void ScrollButton::OnMouseFocus()
{
    // Later passes with the pointer inside skip this block; otherwise the button would climb one
    // z-order per pass.
    if (mouseIn_ == 0 || mouseKnown_ == 0) {
        if (direction_ >= 0 && direction_ <= 3)
            Mouse::SetCursorShape(2);
        Select(1);
        NoteMouseIn(*this);
    }
    RaiseEvent(kEventMouseFocus);
}

void ScrollButton::OnMouseLeave()
{
    // A button already known to be left is not lowered a second time.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        Mouse::SetCursorShape(0);
        Select(0);
        NoteMouseOut(*this);
    }
    RaiseEvent(kEventMouseLeave);
}

void ScrollButton::OnHint()
{
    ShowWidgetHint(*this, "ScrollButton");
    RaiseEvent(kEventHint);
}

