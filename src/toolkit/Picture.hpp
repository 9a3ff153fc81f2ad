// A frame that shows one picture file, sized to it. It can switch between
// an active file, shown while selected (the pointer is over it), and an
// inactive file, shown while not, and plays the item sound when it becomes
// selected. The blocks of the board derive from it: Picture::Update,
// Picture::BeginUpdate, Picture::EndUpdate and Picture::Select stay
// reachable as qualified calls and act on the picture's own lock and
// re-create flag, whatever a derived class overrides.
#pragma once

#include "toolkit/Frame.hpp"
#include "toolkit/Image.hpp"
#include "toolkit/ImageList.hpp"

#include <memory>
#include <string>

class Picture : public Frame {
public:
    // Enters the tree under the parent, shows the file and ends deselected
    // with the arrow cursor (its own OnMouseLeave).
    Picture(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string file);
    // Raises OnDestroy, deletes its own image, takes its hint away and
    // leaves the tree.
    ~Picture() override;

    // Rebuilds the image when the re-create flag is set and copies it into
    // the frame surface (virtually), both only while frames draw;
    // recalculates and marks the parent changed.
    void Update() override;
    // The hand cursor while an active file is set (else the frame's own) on
    // every call; on first entry selects, starts the hint delay when the
    // hint is shown, and raises event 5.
    void OnMouseFocus() override;
    // When inside (or never seen): arrow cursor, deselected, event 17.
    void OnMouseLeave() override;
    // The hint box while the pointer is inside, then event 19.
    void OnHint() override;
    // SetSelected.
    void Select(int selected) override;
    // The image into the frame surface; without an image the surface keeps
    // what it shows.
    void CopyDCToParent() override;
    int BeginUpdate(int recreate) override { return lock_.Begin(recreate); }
    int EndUpdate() override { return lock_.End([this] { Picture::Update(); }); }
    int CancelUpdate() override { return lock_.Cancel(); }
    int IsUpdating() override { return lock_.IsUpdating(); }

    // The image of the file: loaded, or taken from the image list.
    void ReCreateObject();

    // An unchanged file does nothing. Outside an update: rebuilds at once.
    // Raises event 16 also inside an update.
    void SetFile(std::string file);
    std::string GetFile() const { return file_; }
    // Stored; shown at once while the state matches.
    void SetActiveFile(std::string file);
    std::string GetActiveFile() const { return activeFile_; }
    void SetInactiveFile(std::string file);
    std::string GetInactiveFile() const { return inactiveFile_; }
    // Selected: the item sound (focus sound on, enabled, sound on) and the
    // active file; deselected: the inactive file.
    void SetSelected(int selected);
    // The next rebuild takes its image from the list (null: loads the file).
    // The image shown now is let go; deleted when the picture made it.
    void SetImageList(ImageList* list);
    ImageList* GetImageList() const { return imageList_; }
    Image* GetImage() const { return image_; }
    void SetAutoRecalculate(int on) { autoRecalculate_ = on; }
    int GetAutoRecalculate() const { return autoRecalculate_; }
    void SetFocusSound(int on) { focusSound_ = on; }
    int GetFocusSound() const { return focusSound_; }
    // Each followed by OnPlaced.
    void SetLeft(int left);
    void SetTop(int top);
    // Re-keyed under the parent.
    void SetZOrder(int zorder);
    int GetZOrder() const { return zOrder_; }
    int GetRecreate() const { return lock_.Recreate(); }

    int GetCursor() const { return Frame::GetCursor(); }
    int GetEnabled() const { return Frame::GetEnabled(); }
    int GetSelected() const { return Frame::GetSelected(); }
    int GetHintShow() const { return Frame::GetHintShow(); }
    void SetTabOrder(unsigned order) { Frame::SetTabOrder(order); }

protected:
    // After the left, top or z-order changed; for what a derived picture
    // keeps in step with its place.
    virtual void OnPlaced() {}

private:
    void NotifyChanged();
    void DropImage();

    // The image shown; owned_ holds it when the picture loaded it itself.
    Image* image_ = nullptr;
    std::unique_ptr<Image> owned_;
    ImageList* imageList_ = nullptr;
    std::string file_;
    std::string activeFile_;
    std::string inactiveFile_;
    int autoRecalculate_ = 1;
    int focusSound_ = 1;
    UpdateLock lock_;
};
