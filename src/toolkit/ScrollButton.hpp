// One arrow button of a container: a tiled background with the arrow of
// its direction centred on it. While the pointer rests on it, its hover
// event calls its scroll callback on every pass; hovering raises it one
// z-order step, leaving lowers it again.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "toolkit/Aligner.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Image.hpp"

#include <memory>
#include <string>

class ScrollButton : public Frame {
public:
    // Direction: 0 left, 1 right, 2 up, 3 down. Builds the button at once
    // and leaves it released, one z-order below the one given.
    ScrollButton(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height, int direction);
    // Raises OnDestroy, releases the graphics, takes its hint away and
    // leaves the tree.
    ~ScrollButton() override;

    // Rebuilds the graphics while the re-create flag is 1, copies them into
    // the frame surface and marks the container changed.
    void Update() override;
    // First entry: hand cursor and pressed; every call then raises event 5.
    void OnMouseFocus() override;
    // Released and the arrow cursor when the pointer was inside (or never
    // seen); event 17 in every case.
    void OnMouseLeave() override;
    // The hint box while the pointer is inside, then event 19.
    void OnHint() override;
    // Press.
    void Select(int selected) override;
    // The background, then the arrow at its place, into the frame surface.
    void CopyDCToParent() override;
    int BeginUpdate(int recreate) override { return lock_.Begin(recreate); }
    int EndUpdate() override { return lock_.End([this] { Update(); }); }
    int CancelUpdate() override { return lock_.Cancel(); }
    int IsUpdating() override { return lock_.IsUpdating(); }

    void ReCreateObject();
    // Centres the arrow picture on the button.
    void CalculateScroller();
    // The arrow picture of the direction; "" for a direction outside 0..3.
    std::string GetImageFile() const;
    void ReleaseObjects();
    // Selected flag := pressed; one z-order up when pressed, one down when
    // not, re-keyed under the container.
    void Press(int pressed);

    int GetDirection() const { return direction_; }
    void SetScrolled(int scrolled) { scrolled_ = scrolled; }
    int GetScrolled() const { return scrolled_; }
    Image* GetScroller() const { return scroller_.get(); }
    DirectDrawSurface* GetButtonSurface() const { return scrollbutton_.get(); }

private:
    std::unique_ptr<Image> scroller_;
    std::unique_ptr<DirectDrawSurface> scrollbutton_;
    std::unique_ptr<Aligner> scrolleraligner_;
    int alignerMode_ = Aligner::kCentre;
    int direction_;
    COLORREF borderColor_ = 0;
    COLORREF colorKey_ = 0;
    int scrolled_ = 0;
    UpdateLock lock_;
};
