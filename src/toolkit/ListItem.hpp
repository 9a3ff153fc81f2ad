// One menu entry: caption lines in the frame's bitmap font beside an
// optional picture, filled with the red gradient while selected and the
// yellow one otherwise, with the item sound on selection. With state
// surfaces on, the drawn item is kept as a snapshot per selection state and
// later drawings in that state only copy it.
//
// Caption alignment: 4 puts the lines in equal columns right of the
// picture, each middle-left; 3 centres them between the picture's width and
// the item's right edge and draws no picture; 0 to 2 centre the first line
// vertically directly right of the picture; 1 also edges the picture.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "toolkit/Aligner.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Image.hpp"

#include <memory>
#include <string>
#include <vector>

class ListItem : public Frame {
public:
    static constexpr const char* kFocusSound = "item_focus.wav";
    static constexpr const char* kRedGradient = "red_gradient.bmp";
    static constexpr const char* kYellowGradient = "yellow_gradient.bmp";

    // Caption-line edits of SetCaptionLines.
    static constexpr int kAppendLine = 0;
    static constexpr int kReplaceLine = 1;
    static constexpr int kRemoveLine = 2;

    struct CaptionRecord {
        std::unique_ptr<Caption> caption;
        ListItem* owner = nullptr;
    };

    // Enters the tree under the parent (also its notify frame), builds and
    // draws the item and ends deselected.
    ListItem(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption,
             std::string unactivePicture, std::string activePicture, int captionColor);
    ~ListItem() override;

    // Rebuilds while the recreate flag is set, draws, recalculates and marks
    // the notify frame changed.
    void Update() override;

    // On first entry: event 5, then selected; the hand cursor while enabled.
    void OnMouseFocus() override;
    // While selected: redraws as Update does; then event 18.
    void OnTimer() override;
    void OnHint() override;
    // When inside (or never seen): deselected, event 17.
    void OnMouseLeave() override;
    // Selecting plays the item sound (enabled, sound on) and takes the
    // keyboard focus; deselecting only changes the look.
    void Select(int selected) override;
    void CopyDCToParent() override;
    // Deletes the surface and both snapshots.
    void DeleteDC() override;

    int BeginUpdate(int recreate) override { return updateLock_.Begin(recreate); }
    int EndUpdate() override { return updateLock_.End([this] { Update(); }); }
    int CancelUpdate() override { return updateLock_.Cancel(); }
    int IsUpdating() override { return updateLock_.IsUpdating(); }

    // Appends, replaces every line equal to old, or removes every line equal
    // to text; then redraws unless an update is open.
    void SetCaptionLines(const std::string& text, int mode, const std::string& old);
    // "" for an index outside the lines.
    std::string GetCaptionLine(int index) const;
    std::size_t GetCaptionLineCount() const { return lines_.size(); }
    // Takes effect at the next rebuild.
    void SetCaptionAlign(int align) { captionAlign_ = align; }
    int GetCaptionAlign() const { return captionAlign_; }
    // A different value is stored and the item updated unless an update is
    // open.
    void SetActivePicture(std::string file);
    void SetUnactivePicture(std::string file);
    void SetCaptionPicture(std::string file);
    std::string GetActivePicture() const { return activePicture_; }
    std::string GetUnactivePicture() const { return unactivePicture_; }
    std::string GetCaptionPicture() const { return captionPicture_; }
    void SetSelectable(int selectable) { selectable_ = selectable; }
    void SetStateSurfaces(int on) { stateSurfaces_ = on; }
    int GetStateSurfaces() const { return stateSurfaces_; }
    Frame* GetLinkedFrame() const { return linkedFrame_; }
    // Width (height) := value, Update, then OnResize.
    void SetWidthAndUpdate(int width);
    void SetHeightAndUpdate(int height);

    void ReCreateObject();
    // Places the captions by the alignment.
    void CalculateCaption();
    // Shows the unactive picture and gives every caption the caption colour.
    void UnActiveStatus();
    void UseRedGradient();
    void UseYellowGradient();

    Image* GetUnactiveImage() const { return unactiveImage_.get(); }
    Image* GetActiveImage() const { return activeImage_.get(); }
    const std::vector<CaptionRecord>& GetCaptions() const { return captions_; }
    DirectDrawSurface* GetSelectedSnapshot() const { return selectedSnapshot_.get(); }
    DirectDrawSurface* GetUnselectedSnapshot() const { return unselectedSnapshot_.get(); }
    int GetPictureWidth() const { return pictureWidth_; }

private:
    // What a rebuild made: images, captions, aligner and snapshots.
    void DeleteRebuilt();
    std::unique_ptr<Image> MakeImage(const std::string& nameSuffix, const std::string& picture);
    void UseGradient(const char* picture);
    void TakeSnapshot();
    void MarkNotifyChanged();

    std::unique_ptr<Image> unactiveImage_;
    std::unique_ptr<Image> activeImage_;
    std::vector<CaptionRecord> captions_;
    std::unique_ptr<DirectDrawSurface> selectedSnapshot_;
    std::unique_ptr<DirectDrawSurface> unselectedSnapshot_;
    std::vector<std::string> lines_;
    std::unique_ptr<Aligner> aligner_;
    int captionAlign_ = 0;
    int selectable_ = 1;
    std::string activePicture_;
    std::string unactivePicture_;
    int captionColor_;
    std::string captionPicture_;
    int stateSurfaces_ = 1;
    Frame* linkedFrame_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
