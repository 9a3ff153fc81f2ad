// A frame showing one line of text, sized to it: a normal look while the
// pointer is away and an active look while the label is selected (pointer
// over it or keyboard focus), each with its colours or a fill picture.
// Becoming selected plays the item sound. The text is a Caption copied into
// the frame's own surface.
#pragma once

#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"

#include <memory>
#include <string>

class Label : public Frame {
public:
    static constexpr int kActiveBackgroundColor = 0x7D00;
    static constexpr int kActiveCaptionColor = 0xAFC8;
    static constexpr int kCaptionColor = 0xFFFFFF;
    static constexpr const char* kFocusSound = "item_focus.wav";

    // Enters the tree under the parent (also its notify frame), builds and
    // copies the caption and shows the normal look.
    Label(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption);
    ~Label() override;

    // Property text: the element "Label" with the text and the four colours,
    // holding the frame's and the caption's elements.
    int SaveProperties() override;
    // Reads them back; the new text shows after the next rebuild.
    int LoadProperties() override;
    // Rebuilds the caption when the recreate flag is set, copies it into the
    // frame surface and marks the notify frame changed.
    void Update() override;

    void OnMouseFocus() override;
    void OnMouseLeave() override;
    void OnHint() override;
    void Select(int selected) override { SetSelected(selected); }
    void CopyDCToParent() override;

    int BeginUpdate(int recreate) override { return updateLock_.Begin(recreate); }
    int EndUpdate() override { return updateLock_.End([this] { Update(); }); }
    int CancelUpdate() override { return updateLock_.Cancel(); }
    int IsUpdating() override { return updateLock_.IsUpdating(); }

    // A different text is shown and raises OnChange; the same text does
    // nothing.
    void SetCaption(std::string text);
    std::string GetCaption() const { return caption_; }
    void SetActiveBackgroundColor(int color);
    int GetActiveBackgroundColor() const { return activeBackgroundColor_; }
    int GetActiveCaptionColor() const { return activeCaptionColor_; }
    int GetBackgroundColor() const { return backgroundColor_; }
    void SetCaptionColor(int color);
    int GetCaptionColor() const { return captionColor_; }
    void SetActiveFillPicture(std::string file);
    std::string GetActiveFillPicture() const { return activeFillPicture_; }
    void SetFillPicture(std::string file);
    std::string GetFillPicture() const { return fillPicture_; }
    // 0: becoming selected plays nothing.
    void SetFocusSound(int on) { focusSound_ = on; }
    // Selects (1) or deselects: the item sound, then the look of the state.
    void SetSelected(int selected);

    Caption* GetCaptionObject() const { return captionObject_.get(); }
    void ReCreateObject();

private:
    // The caption object takes the colours of the current look.
    void ApplyLookColors();

    std::unique_ptr<Caption> captionObject_;
    std::string caption_;
    int activeBackgroundColor_ = kActiveBackgroundColor;
    int activeCaptionColor_ = kActiveCaptionColor;
    int backgroundColor_ = 0;
    int captionColor_ = kCaptionColor;
    std::string activeFillPicture_;
    std::string fillPicture_;
    int focusSound_ = 1;
};
