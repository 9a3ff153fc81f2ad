// Pictures: the image, its file and the active and inactive files, the
// update batch, selection with the item sound, and the hover events.
#include "toolkit/Picture.hpp"

#include "shell/DirectMedia.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/WidgetHint.hpp"

#include <new>

namespace {

// Shows one image file in a frame and swaps it as the pointer enters and leaves. Hover calls go
// through SetSelected to SetActiveFile or SetInactiveFile, then SetFile, which marks the image for
// re-creation and runs Update. Update rebuilds through ReCreateObject and copies the image to the
// frame surface. All of these read the stored selected flag and file names, so each setter stores
// its value before it calls on.
const char* const kReCreate = "\\void Picture::ReCreateObject()";

} // namespace

Picture::Picture(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string file)
    : Frame(std::move(info)), file_(std::move(file))
{
    SetUpWidget(parent, x, y, zorder);
    InsertFrame(this, parent);
    Picture::Update();
    Picture::OnMouseLeave();
}

// The destroy event goes out first, while the image and the place in the tree still exist for its
// handler.
Picture::~Picture()
{
    RaiseEvent(kEventDestroy);
    DropImage();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

void Picture::NotifyChanged()
{
    if (notify_)
        notify_->SetChanged(1);
}

void Picture::DropImage()
{
    // image_ may point into owned_ or at an image of the list. Only the first kind is deleted
    // here; a list image is merely forgotten.
    owned_.reset();
    image_ = nullptr;
}

// ---------------------------------------------------------------- building

void Picture::Update()
{
    if (IsDrawing() == 1) {
        if (lock_.Recreate() == 1)
            ReCreateObject();
        CopyDCToParent();
    }
    if (autoRecalculate_ == 1)
        Recalculate(0, this);
    NotifyChanged();
}

void Picture::ReCreateObject()
{
    // The old image goes before the new one is made, so a failed rebuild leaves image_ null rather
    // than pointing at a deleted image.
    DropImage();
    const ObjectInfo own = GetInfo();
    const ObjectInfo record(own.Name() + "\\Picture::image", own.Type() + "\\Image*", own.Function() + kReCreate,
                            "Image");
    if (!imageList_) {
        // A failed allocation leaves owned_ empty and falls through to the null check below, which
        // also catches a file the list does not have.
        try {
            owned_ = std::make_unique<Image>(record, left_, top_, zOrder_, file_);
        } catch (const std::bad_alloc&) {
        }
        image_ = owned_.get();
    } else {
        image_ = imageList_->Find(file_);
    }
    if (!image_)
        ThrowError("\\Picture::image", "\\Image*", kReCreate, "Ptr is null!!!");

    FollowSize(image_->GetWidth(), image_->GetHeight());
    // Cleared last: an exception on the way here leaves the flag set, so the next drawing Update
    // tries again.
    lock_.ClearRecreate();
}

void Picture::CopyDCToParent()
{
    if (image_)
        SetOnlyDC(image_->GetSurface());
}

// ---------------------------------------------------------------- files

void Picture::SetFile(std::string file)
{
    if (file == file_)
        return;
    file_ = std::move(file);
    // Inside an open update only file_ changes here, and drawing is left to EndUpdate.
    if (lock_.IsUpdating() == 0) {
        lock_.MarkRecreate();
        Picture::Update();
    }
    // Stays the last statement, because a handler may delete the picture. The callers
    // SetActiveFile, SetInactiveFile and SetSelected likewise touch no member after this returns.
    RaiseEvent(kEventChange);
}

void Picture::SetActiveFile(std::string file)
{
    activeFile_ = std::move(file);
    if (selected_ == 1)
        SetFile(activeFile_);
}

void Picture::SetInactiveFile(std::string file)
{
    inactiveFile_ = std::move(file);
    if (selected_ == 0)
        SetFile(inactiveFile_);
}

void Picture::SetImageList(ImageList* list)
{
    DropImage();
    // The list is borrowed: the picture keeps a plain pointer and does not delete it.
    imageList_ = list;
}

// ---------------------------------------------------------------- selection

void Picture::SetSelected(int selected)
{
    // The flag has to be stored first, since SetActiveFile and SetInactiveFile compare it before
    // they show their file.
    Frame::SetSelected(selected);
    if (selected == 1) {
        if (focusSound_ == 1 && enabled_ == 1 && GetSoundStatus() == 1)
            DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + "item_focus.wav", 0, 1);
        // The file is passed by value, so storing it back into the same member is harmless; the
        // call matters for the SetFile behind it. With no active file set, the current picture
        // stays.
        if (!activeFile_.empty())
            SetActiveFile(activeFile_);
    } else if (selected == 0) {
        if (!inactiveFile_.empty())
            SetInactiveFile(inactiveFile_);
    }
}

void Picture::Select(int selected)
{
    SetSelected(selected);
}

// ---------------------------------------------------------------- place

void Picture::SetLeft(int left)
{
    left_ = left;
    if (lock_.IsUpdating() == 0 && autoRecalculate_ == 1)
        Recalculate(1, this);
    NotifyChanged();
    OnPlaced();
}

void Picture::SetTop(int top)
{
    top_ = top;
    if (lock_.IsUpdating() == 0 && autoRecalculate_ == 1)
        Recalculate(2, this);
    NotifyChanged();
    OnPlaced();
}

void Picture::SetZOrder(int zorder)
{
    // Stored before ReinsertFrame, which is given no z-order and can only take it from the
    // picture.
    zOrder_ = zorder;
    ReinsertFrame(this, notify_);
    NotifyChanged();
    OnPlaced();
}

// ---------------------------------------------------------------- hover

void Picture::OnMouseFocus()
{
    Mouse::SetCursorShape(activeFile_.empty() ? cursor_ : 2);
    if (mouseIn_ == 0 || mouseKnown_ == 0) {
        // The change of picture raises event 16, whose handler may delete
        // the picture.
        const Watch self(this);
        Picture::SetSelected(1);
        if (!self.Alive())
            return;
        NoteMouseIn(*this);
        RaiseEvent(kEventMouseFocus);
    }
}

void Picture::OnMouseLeave()
{
    // The test for a pointer not yet known lets the constructor's call through, although the
    // pointer has never been inside.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        Mouse::SetCursorShape(0);
        const Watch self(this);
        Picture::SetSelected(0);
        if (!self.Alive())
            return;
        NoteMouseOut(*this);
        RaiseEvent(kEventMouseLeave);
    }
}

void Picture::OnHint()
{
    ShowWidgetHint(*this, "Picture");
    RaiseEvent(kEventHint);
}
