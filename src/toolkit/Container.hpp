// The frame that owns a surface of its own and composes its children into
// it: the desktop, the board and its overlays, the lists. Every container is
// in one registry ordered by z-order; once per pass RecalculateAll rebuilds
// them from the highest z-order to the lowest. A container whose children
// reach beyond its size shows arrow buttons on the edges toward which it can
// scroll and draws its children shifted by its scroll offsets.
#pragma once

#include "toolkit/Frame.hpp"
#include "toolkit/ScrollButtons.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class Container : public Frame {
public:
    using Registry = std::multimap<int, Container*>;

    // Scroll modes: 0 vertical only, 1 horizontal only, 2 both, 3 (or any
    // other value) none.
    static constexpr int kScrollVertical = 0;
    static constexpr int kScrollHorizontal = 1;
    static constexpr int kScrollBoth = 2;
    static constexpr int kScrollNone = 3;
    // Width (height) of an arrow button's strip, and how far above the
    // container's z-order its buttons sit.
    static constexpr int kArrowSize = 17;
    static constexpr int kArrowZOffset = 100000;

    // Allocation enters the memory in the registry under a provisional key,
    // which the constructor replaces; deallocation removes it again.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // A null parent makes the desktop. Builds the surface and composes once.
    Container(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height);
    // Deletes the arrow buttons and the scroll state and leaves the tree; the
    // children are not deleted. Raises no event.
    ~Container() override;

    // Rebuilds every registered container, from the highest z-order to the
    // lowest (equal z-orders: the latest entered first). An error in one
    // container leaves the others drawing; an error record identical to one
    // already queued is not queued again.
    static void RecalculateAll();
    static std::size_t GetRegisteredCount();

    // The surface follows Width and Height, then CopyDCToParent and the
    // position.
    void Update() override;
    // Scroll check, then, when changed (or never drawn), clears with the
    // background colour and composes the children.
    void CopyDCToParent() override;
    void OnMouseFocus() override;
    void OnMouseLeave() override;
    // The hint box while the pointer is inside, then event 19; nothing in
    // the container starts its hint timer.
    void OnHint() override;
    // Stores the selected flag only.
    void Select(int selected) override;
    int BeginUpdate(int recreate) override { return lock_.Begin(recreate); }
    int EndUpdate() override { return lock_.End([this] { Container::Update(); }); }
    int CancelUpdate() override { return lock_.Cancel(); }
    int IsUpdating() override { return lock_.IsUpdating(); }

    // Move the frame and its surface; the parent is marked changed.
    void SetLeft(int left);
    void SetTop(int top);
    // Delete the arrow buttons, recompute the content extent when the
    // scroll-extent flag is 1, then update unless an update is open.
    void SetWidth(int width);
    void SetHeight(int height);
    DirectDrawSurface* GetSprite() const { return GetDC(); }
    // A change shows or hides the surface too and raises OnShow or OnHide.
    void Show(int shown);
    void SetScrollMode(int mode) { scrollMode_ = mode; }
    int GetScrollMode() const { return scrollMode_; }
    // A pixel value of the display's format; no redraw.
    void SetBackgroundColor(std::uint32_t pixel) { backgroundColor_ = pixel; }
    std::uint32_t GetBackgroundColor() const { return backgroundColor_; }
    // Clears with the background colour and draws a one-pixel border in the
    // border colour.
    void DrawBorder();
    // The content extent from the children, when the scroll-extent flag is 1.
    void RefreshExtent();
    ScrollButtons* GetScrollButtons() const { return scrollbuttons_.get(); }

    void ReCreateObject();
    // Creates, shows and hides the arrow buttons by what can scroll, and
    // applies a scroll an arrow button asked for.
    void CalculateScrolling();
    // The limiters' values become the scroll offsets; the whole container is
    // recomposed at its next rebuild.
    void ApplyScroll();

private:
    static Registry& GetRegistry();
    static bool IsRegistered(const Container* container);
    static void Unregister(const void* memory);
    void ScrollEdge(int edge);

    std::unique_ptr<ScrollButtons> scrollbuttons_;
    std::uint32_t backgroundColor_ = 0;
    int scrollMode_ = kScrollNone;
    int scrollStepH_ = 16;
    int scrollStepV_ = 16;
    UpdateLock lock_;
};
