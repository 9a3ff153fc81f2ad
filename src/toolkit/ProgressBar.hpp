// A value between a minimum and a maximum shown as a filled bar inside a
// one-pixel border, horizontal or vertical, filling from the left or top or
// from the opposite end. The bar keeps its percentage as its hint text.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "toolkit/Frame.hpp"

#include <cstdint>
#include <memory>

class ProgressBar : public Frame {
public:
    static constexpr std::uint32_t kDefaultColour = 0xffff0f;

    // Horizontal, filled from the left, range 0 to 100, value 0; drawn at once.
    ProgressBar(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height);
    ~ProgressBar() override;

    // Redraws while the re-create flag is 1, copies the drawn bar into the
    // frame surface (both only while frames draw) and marks the parent
    // changed.
    void Update() override;
    void OnMouseFocus() override;
    void OnMouseLeave() override;
    // The hint box (the percentage) while the pointer is inside, then
    // event 19.
    void OnHint() override;
    // Stores the selected flag only.
    void Select(int selected) override;
    // The drawn bar, while it exists, into the frame surface.
    void CopyDCToParent() override;
    int BeginUpdate(int recreate) override { return lock_.Begin(recreate); }
    int EndUpdate() override { return lock_.End([this] { ProgressBar::Update(); }); }
    int CancelUpdate() override { return lock_.Cancel(); }
    int IsUpdating() override { return lock_.IsUpdating(); }

    // Each redraws on a change unless an update is open. The border colour is
    // a colour (COLORREF), the fill colour a pixel value of the display.
    void SetBorderColour(int colour);
    void SetFillColour(int colour);
    // 0 horizontal, 1 vertical.
    void SetOrientation(int orientation);
    // 0 from the left or top, 1 from the opposite end.
    void SetDirection(int direction);
    // The value is not adjusted and nothing is redrawn.
    void SetMax(unsigned max) { max_ = max; }
    unsigned GetMax() const { return max_; }
    unsigned GetMin() const { return min_; }
    // A value within the range redraws, also inside an update; one outside
    // changes nothing.
    void SetValue(unsigned value);
    unsigned GetValue() const { return value_; }
    int GetOrientation() const { return orientation_; }
    int GetDirection() const { return direction_; }

    // Value x 100 / range, whole; 0 for an empty range. Sets the hint text.
    double Percent();
    // The filled length along the bar in pixels.
    int FillLength();
    void SetHintShow(int show) { Frame::SetHintShow(show); }
    void SetHintText(std::string text) { Frame::SetHint(std::move(text)); }

    // A new bar surface of the frame's size, then Paint.
    void ReCreateObject();
    // Border and fill into the bar surface.
    void Paint();
    DirectDrawSurface* GetBarSurface() const { return bar_.get(); }

private:
    void FillRect(int left, int top, int width, int height);
    void Changed();

    std::unique_ptr<DirectDrawSurface> bar_;
    int orientation_ = 0;
    int direction_ = 0;
    std::uint32_t fillColour_ = kDefaultColour;
    COLORREF borderColour_ = kDefaultColour;
    unsigned min_ = 0;
    unsigned max_ = 100;
    unsigned value_ = 0;
    UpdateLock lock_;
};
