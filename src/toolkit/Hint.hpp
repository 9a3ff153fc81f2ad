// The tooltip box: a caption in the hint face (Verdana 20) on a yellow
// ground with a one-pixel border, placed near the pointer, kept on the
// drawing area and drawn above the static surfaces. It is no frame; the
// current hint and its owner are kept by Frame.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/FontInfo.hpp"
#include "toolkit/UpdateLock.hpp"

#include <memory>
#include <string>

class Hint : public Object {
public:
    static constexpr COLORREF kBorderColor = 0x630C;
    static constexpr int kBackgroundColor = 0xFFFF0F;
    static constexpr int kCaptionColor = 100;

    // The font is the showing widget's own: the box sets its face, size and
    // style. Builds the box at once.
    Hint(ObjectInfo info, FontInfo* font, int x, int y, int zorder, std::string text);
    ~Hint() override;

    // Rebuilds when dirty.
    void Update() override;
    void ReCreateObject();
    void BeginUpdate(int recreate);
    int EndUpdate();

    std::string GetText() const { return text_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetZOrder() const { return zorder_; }
    Caption* GetCaption() const { return caption_.get(); }
    // Added to the pointer position where a hint is placed.
    static int GetOffsetX() { return 0; }
    static int GetOffsetY() { return 0; }

    // Clips the box's surface to the drawing area.
    void ClipToScreen(DirectDrawSurface* surface) const;

private:
    std::unique_ptr<Caption> caption_;
    FontInfo* font_;
    COLORREF borderColor_ = kBorderColor;
    std::string text_;
    int x_;
    int y_;
    int height_ = 0;
    int width_ = 0;
    int zorder_;
    UpdateLock updateLock_;
};
