// Menu entries: the rebuild of pictures and caption lines, their placement,
// the two looks with their snapshots, selection with the item sound and the
// pointer events.
#include "toolkit/ListItem.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/WidgetHint.hpp"

#include <algorithm>
#include <new>

namespace {

// These texts go into the error reports. kRebuild is also appended to the function text of each
// image and caption that a rebuild makes.
const char* const kRebuild = "\\void ListItem::ReCreateObject()";
const char* const kCopy = "void ListItem::CopyDCToParent()";

std::string PicturePath(const char* file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Picture") + file;
}

} // namespace

// The caption becomes the first line even when it is empty, so a new item has one caption record.
// The item enters the tree first and is then built and drawn. OnMouseLeave comes last because it
// deselects the item, which needs the captions in place; a handler set after construction does not
// hear this first leave event.
ListItem::ListItem(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption,
                   std::string unactivePicture, std::string activePicture, int captionColor)
    : Frame(std::move(info))
    , lines_{std::move(caption)}
    , activePicture_(std::move(activePicture))
    , unactivePicture_(std::move(unactivePicture))
    , captionColor_(captionColor)
    , captionPicture_(PicturePath(kYellowGradient))
    , linkedFrame_(parent)
{
    SetUpWidget(parent, x, y, zorder);
    updateLock_ = UpdateLock{};
    InsertFrame(this, parent);
    ReCreateObject();
    CopyDCToParent();
    Recalculate(0, this);
    MarkNotifyChanged();
    OnMouseLeave();
}

ListItem::~ListItem()
{
    // Runs while images, captions and lines still exist. Called from the destructor, it cannot
    // reach an override in a class derived from this one.
    OnDestroy();
    DeleteRebuilt();
    lines_.clear();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

void ListItem::MarkNotifyChanged()
{
    if (Frame* notify = GetNotifyFrame())
        notify->SetChanged(1);
}

// ---------------------------------------------------------------- lines and setters

void ListItem::SetCaptionLines(const std::string& text, int mode, const std::string& old)
{
    switch (mode) {
    case kAppendLine:
        lines_.push_back(text);
        break;
    case kReplaceLine:
        std::replace(lines_.begin(), lines_.end(), old, text);
        break;
    case kRemoveLine:
        lines_.erase(std::remove(lines_.begin(), lines_.end(), text), lines_.end());
        break;
    default:
        break;
    }
    // An unknown mode changes no line but still gets here and redraws. While an update is open the
    // new lines only wait in lines_; EndUpdate passes Update on as the step to run.
    if (updateLock_.IsUpdating() != 1)
        Update();
}

std::string ListItem::GetCaptionLine(int index) const
{
    // A negative index turns into a huge unsigned one: -1 becomes 4294967295, which fails the size
    // test and gives the empty string.
    const auto at = static_cast<std::size_t>(static_cast<unsigned>(index));
    return at < lines_.size() ? lines_[at] : std::string();
}

void ListItem::SetActivePicture(std::string file)
{
    // An unchanged name ends here, which spares a rebuild and a redraw.
    if (file == activePicture_)
        return;
    activePicture_ = std::move(file);
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void ListItem::SetUnactivePicture(std::string file)
{
    if (file == unactivePicture_)
        return;
    unactivePicture_ = std::move(file);
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void ListItem::SetCaptionPicture(std::string file)
{
    if (file == captionPicture_)
        return;
    captionPicture_ = std::move(file);
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void ListItem::SetWidthAndUpdate(int width)
{
    // The value is a lower limit when Update rebuilds, because ReCreateObject raises width_ to
    // what picture and captions need: 50 becomes 84 with a 24 wide picture and a 60 wide caption.
    // OnResize runs after that, so it sees the final width.
    width_ = width;
    Update();
    OnResize();
}

void ListItem::SetHeightAndUpdate(int height)
{
    height_ = height;
    Update();
    OnResize();
}

// ---------------------------------------------------------------- update lock

void ListItem::Update()
{
    // Changed lines, picture names and alignment reach the screen only through the rebuild.
    // Without it, CopyDCToParent draws the existing images and captions, or just copies the
    // snapshot of the current state.
    if (updateLock_.Recreate() == 1)
        ReCreateObject();
    CopyDCToParent();
    Recalculate(0, this);
    MarkNotifyChanged();
}

// ---------------------------------------------------------------- rebuilding

void ListItem::DeleteRebuilt()
{
    // The snapshots have to go together with the parts they were drawn from; a kept one would make
    // CopyDCToParent show the old look after a rebuild.
    unactiveImage_.reset();
    activeImage_.reset();
    captions_.clear();
    aligner_.reset();
    selectedSnapshot_.reset();
    unselectedSnapshot_.reset();
}

std::unique_ptr<Image> ListItem::MakeImage(const std::string& nameSuffix, const std::string& picture)
{
    // The image's name, type and function texts extend the item's own, so an error record names
    // the item it belongs to.
    const ObjectInfo own = GetInfo();
    try {
        return std::make_unique<Image>(ObjectInfo(own.Name() + nameSuffix, own.Type() + "\\Image",
                                                  own.Function() + kRebuild, "Image"),
                                       left_, top_, zOrder_, picture);
    } catch (const std::bad_alloc&) {
        // ThrowError has to leave by an exception: no value is returned after it.
        ThrowError(nameSuffix, "\\Image*", kRebuild, "Ptr is null!!!");
    }
}

void ListItem::ReCreateObject()
{
    // Everything old goes first, so a picture name that has become empty leaves no image behind.
    DeleteRebuilt();
    if (!unactivePicture_.empty())
        unactiveImage_ = MakeImage("\\ListItem::unactive", unactivePicture_);
    if (!activePicture_.empty())
        activeImage_ = MakeImage("\\ListItem::active", activePicture_);

    FontInfo* font = GetFont();
    // The font is required even for an item without lines, because its line height enters the
    // item's height below.
    if (!font)
        ThrowError("\\ListItem::font", "\\FontInfo*", kRebuild, "Ptr is null!!!");
    const ObjectInfo own = GetInfo();
    for (const std::string& line : lines_) {
        // A face not used before is loaded here rather than refused.
        if (!FontCache::Find(font->GetKey()))
            FontCache::Create(font);
        if (!FontCache::Find(font->GetKey()))
            ThrowError("\\ListItem::_font_item", "\\FontItem*", kRebuild, "Ptr is null!!!");
        // Set before the caption is constructed, so that the caption is built from a font that
        // already has its fill picture.
        if (!captionPicture_.empty())
            font->SetFillPicture(captionPicture_);
        CaptionRecord record;
        try {
            // The caption lies one level above the pictures. The place given here is provisional:
            // CalculateCaption replaces it with one relative to the item.
            record.caption = std::make_unique<Caption>(ObjectInfo(own.Name() + "\\ListItem::label",
                                                                  own.Type() + "\\Caption", own.Function() + kRebuild,
                                                                  "Label"),
                                                       font, left_, top_, zOrder_ + 1, line);
        } catch (const std::bad_alloc&) {
            ThrowError("\\ListItem::label", "\\Caption*", kRebuild, "Ptr is null!!!");
        }
        record.caption->SetBackgroundColor(0);
        // UseGradient recolours only the captions whose owner is this item.
        record.owner = this;
        captions_.push_back(std::move(record));
    }

    // Both images count, whichever is visible, so swapping them does not move the captions.
    // Pictures of 20x16 and 24x12 give 24x16.
    pictureWidth_ = 0;
    pictureHeight_ = 0;
    for (const Image* image : {unactiveImage_.get(), activeImage_.get()}) {
        if (image) {
            pictureWidth_ = std::max(pictureWidth_, image->GetWidth());
            pictureHeight_ = std::max(pictureHeight_, image->GetHeight());
        }
    }
    // Caption widths are added up because the lines can stand side by side: a 24 wide picture with
    // captions of 60 and 40 needs 124. Without a picture the sum stays 0, and the width is
    // whatever the item was given.
    int neededWidth = 0;
    if (unactiveImage_ || activeImage_) {
        neededWidth = pictureWidth_;
        for (const CaptionRecord& record : captions_)
            neededWidth += record.caption->GetWidth();
    }
    const int neededHeight = std::max(pictureHeight_, font->GetLineHeight());
    // The size only grows in a rebuild; removing a line or taking a smaller picture does not
    // shrink the item.
    width_ = std::max(width_, neededWidth);
    height_ = std::max(height_, neededHeight);

    // Has to follow the size calculation, since it reads width_, height_ and pictureWidth_.
    if (!captions_.empty())
        CalculateCaption();
    for (CaptionRecord& record : captions_)
        record.caption->SetCaptionColor(captionColor_);
    UnActiveStatus();

    // The snapshots were dropped above, so the gradient of the current state is applied again and
    // the item is drawn anew. When selectable_ is not 1, drawing is left to the caller, which
    // follows up with CopyDCToParent.
    if (selectable_ == 1) {
        if (selected_ != 1) {
            SetSelected(0);
            if (!unselectedSnapshot_)
                UseYellowGradient();
            CopyDCToParent();
            MarkNotifyChanged();
        } else {
            // Takes the full way of a selection: red gradient, item sound under its usual
            // conditions and the focus.
            Select(1);
        }
    }
}

void ListItem::CalculateCaption()
{
    const char* const function = "\\void ListItem::CalculateCaption()";
    const int p = pictureWidth_;
    const int h = height_;
    const int n = static_cast<int>(captions_.size());
    // Also keeps the division by n below from dividing by zero.
    if (n == 0)
        return;
    // For alignments 0 to 2 the box is just as wide as the first caption, so a single line starts
    // directly at the picture's right edge. For 3 and 4 it reaches to the item's right edge.
    const int w = captionAlign_ == 3 || captionAlign_ == 4 ? width_ : captions_.front().caption->GetWidth() + p;
    // With width 224, picture width 24 and two lines the step is 100, and in alignment 4 the
    // columns are 24 to 124 and 124 to 224. A remainder of the division stays free at the right.
    const int step = (w - p) / n;
    const ObjectInfo own = GetInfo();
    for (int i = 0; i < n; ++i) {
        Caption& caption = *captions_[static_cast<std::size_t>(i)].caption;
        // Each caption gets a new aligner; the last one stays until the next rebuild or the item's
        // end.
        aligner_.reset();
        const bool columns = captionAlign_ == 4;
        try {
            aligner_ = std::make_unique<Aligner>(ObjectInfo(own.Name() + "\\ScrollButton::labelaligner",
                                                            own.Type() + "\\Aligner*", own.Function() + function,
                                                            "Aligner"),
                                                 columns ? p + i * step : p, 0, p + (i + 1) * step, h, 0, 0,
                                                 caption.GetWidth(), caption.GetHeight());
        } catch (const std::bad_alloc&) {
            ThrowError("\\ListItem::labelaligner", "\\Aligner*", function, "Ptr is null!!!");
        }
        aligner_->SetMode(columns ? 4 : 8);
        aligner_->Calculate();
        // The result is relative to the item's own surface, which is how CopyDCToParent uses it.
        caption.SetLeft(aligner_->GetX());
        caption.SetTop(aligner_->GetY());
    }
}

void ListItem::UnActiveStatus()
{
    // The edge takes its colour from the picture's own pixel at (1, 1). A missing image or surface
    // is skipped.
    const auto edge = [](Image* image, int bottom) {
        if (DirectDrawSurface* surface = image ? image->GetSurface() : nullptr)
            surface->DrawBorder(surface->GetPixel(1, 1), 1, 0, 1, bottom);
    };
    // Any other alignment leaves the visibility of the images and the caption colours as they
    // were.
    if (captionAlign_ >= 0 && captionAlign_ <= 4) {
        if (unactiveImage_)
            unactiveImage_->SetVisible(1);
        if (activeImage_)
            activeImage_->SetVisible(0);
        for (CaptionRecord& record : captions_)
            record.caption->SetCaptionColor(captionColor_);
        if (captionAlign_ == 1)
            edge(unactiveImage_.get(), 0);
    }
    // Tested apart from the alignment, so a disabled item shows its unactive picture with an edge
    // under every alignment.
    if (enabled_ == 0) {
        if (unactiveImage_)
            unactiveImage_->SetVisible(1);
        edge(unactiveImage_.get(), 1);
    }
}

// ---------------------------------------------------------------- drawing

void ListItem::CopyDCToParent()
{
    // An item without pictures is 0 wide until it is given a width: nothing
    // to draw yet.
    if (width_ <= 0 || height_ <= 0) {
        // This drops the snapshots as well, so the item is composed anew once it has a size.
        DeleteDC();
        return;
    }
    CreateDC();
    ClearDC(0);
    // The choice follows selected_, so the selection has to be set before this is called.
    DirectDrawSurface* const kept = selected_ == 1 ? selectedSnapshot_.get() : unselectedSnapshot_.get();
    // An existing snapshot replaces the whole composition below. It is used for any nonzero
    // setting, but a new one is taken only when the setting is exactly 1.
    if (stateSurfaces_ != 0 && kept) {
        SetDC(kept, kept->GetX(), kept->GetY());
        return;
    }
    if (captionAlign_ != 3) {
        for (Image* image : {activeImage_.get(), unactiveImage_.get()})
            if (image && image->GetVisible() == 1)
                SetDC(image->GetSurface(), 0, 0);
    } else {
        // The picture only reserves its width here; its own surface would
        // otherwise show at the item's place taken as screen coordinates.
        for (Image* image : {activeImage_.get(), unactiveImage_.get()})
            if (DirectDrawSurface* surface = image ? image->GetSurface() : nullptr)
                surface->SetVisible(0);
    }
    // Drawn after the pictures so that the text lies on top of them.
    for (CaptionRecord& record : captions_)
        SetDC(record.caption->GetSurface(), record.caption->GetLeft(), record.caption->GetTop());
    // The surface is complete only at this point; a snapshot taken earlier would lack the
    // captions.
    if (stateSurfaces_ == 1 && GetDC())
        TakeSnapshot();
}

void ListItem::TakeSnapshot()
{
    const bool selected = selected_ == 1;
    std::unique_ptr<DirectDrawSurface>& snapshot = selected ? selectedSnapshot_ : unselectedSnapshot_;
    const char* const name = selected ? "\\ListItem::_dc_selected" : "\\ListItem::_dc_unselected";
    snapshot.reset();
    DirectDrawSurface* raw = nullptr;
    // The snapshot has the size of the surface just drawn. On failure the slot stays empty, as the
    // previous snapshot has already been released.
    if (Failed(DirectDraw::CreateSurface(&raw, GetDC()->GetWidth(), GetDC()->GetHeight(), 0)) || !raw)
        ThrowError(name, "\\DirectDrawSurface*", kCopy, "Not CreateSurface(...)");
    // Ownership is taken before the copy, so the surface is not lost when the error below leaves
    // the function.
    snapshot.reset(raw);
    const HRESULT copied = DirectDraw::BltSurface(0, 0, raw, GetDC(), nullptr);
    // Hidden before the result is checked: the snapshot is only a source for copies and must not
    // appear on screen by itself, even after a failed copy.
    raw->SetVisible(0);
    if (Failed(copied))
        ThrowError(name, "\\DirectDrawSurface*", kCopy,
                   selected ? "Not valid Blt(_dc_selected,Frame::GetDC(),...)"
                            : "Not valid Blt(_dc_unselected,Frame::GetDC(),...)");
}

void ListItem::DeleteDC()
{
    // The snapshots are copies of this surface; without them the next CopyDCToParent draws images
    // and captions again.
    Frame::DeleteDC();
    selectedSnapshot_.reset();
    unselectedSnapshot_.reset();
}

void ListItem::UseGradient(const char* picture)
{
    const std::string file = PicturePath(picture);
    for (CaptionRecord& record : captions_) {
        if (record.owner != this)
            continue;
        // The font's fill picture is changed inside the caption's own update bracket, and
        // EndUpdate closes it before the item is drawn.
        record.caption->BeginUpdate(1);
        record.caption->GetFontInfo()->SetFillPicture(file);
        record.caption->EndUpdate();
    }
    // Shows the new gradient only if the current state has no snapshot, since an existing one
    // would be copied instead. The callers in this class therefore test the snapshot first.
    CopyDCToParent();
    MarkNotifyChanged();
}

void ListItem::UseRedGradient()
{
    UseGradient(kRedGradient);
}

void ListItem::UseYellowGradient()
{
    UseGradient(kYellowGradient);
}

// ---------------------------------------------------------------- selection and pointer

void ListItem::Select(int selected)
{
    // Comes first because the drawing below chooses its snapshot by this flag.
    SetSelected(selected);
    if (selected == 1) {
        // With state surfaces on, the gradient is loaded once per state: UseRedGradient draws the
        // item and thereby takes the snapshot, which later selections reuse until a rebuild or
        // DeleteDC drops it.
        if (!selectedSnapshot_)
            UseRedGradient();
        if (enabled_ == 1 && GetSoundStatus() == 1)
            DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + kFocusSound, 0, 1);
        // The previous holder is deselected before the focus moves on, so two items do not both
        // look selected. Select(0) leaves the focus alone, so this does not run in circles.
        Frame* focus = GetFocusFrame();
        if (focus && focus != this && focus->GetSelected() == 1)
            focus->Select(0);
        SetFocusFrame(this);
    } else if (selected == 0) {
        if (!unselectedSnapshot_)
            UseYellowGradient();
    }
    // After a gradient call this normally just copies the fresh snapshot. A value other than 0 or
    // 1 gets only the flag and this redraw.
    CopyDCToParent();
    MarkNotifyChanged();
}

void ListItem::OnMouseFocus()
{
    // Set on each call, not just on entry, so the shape follows a change of the enabled state
    // while the pointer rests here.
    Mouse::SetCursorShape(enabled_ == 1 ? 2 : 0);
    if (mouseIn_ == 0 || mouseKnown_ == 0) {
        // The handlers see the item before it is selected; one may delete it.
        const Watch self(this);
        RaiseEvent(kEventMouseFocus);
        if (!self.Alive())
            return;
        Select(1);
        NoteMouseIn(*this);
    }
}

void ListItem::OnMouseLeave()
{
    // A pointer never noted counts as leaving too, which is what lets the constructor use this to
    // reach the deselected look.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        Mouse::SetCursorShape(0);
        Select(0);
        // Unlike on entry, the item is deselected before its handler runs. The handler may delete
        // the item, so the pointer state is noted only if it survived.
        const Watch self(this);
        RaiseEvent(kEventMouseLeave);
        if (!self.Alive())
            return;
        NoteMouseOut(*this);
    }
}

void ListItem::OnHint()
{
    ShowWidgetHint(*this, "ListItem");
    RaiseEvent(kEventHint);
}

void ListItem::OnTimer()
{
    if (selected_ == 1) {
        if (updateLock_.Recreate() == 1)
            ReCreateObject();
        CopyDCToParent();
        Recalculate(0, this);
        MarkNotifyChanged();
    }
    // Raised last, so no member is touched after the handler has run.
    RaiseEvent(kEventTimer);
}
