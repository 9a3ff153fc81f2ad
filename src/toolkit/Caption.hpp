// A rendered line of text: a text, the owner's font, two colours, a place
// and the coloured surface the owner copies into its own frame surface. The
// surface is registered like every surface but kept hidden.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"
#include "toolkit/FontInfo.hpp"
#include "toolkit/UpdateLock.hpp"

#include <memory>
#include <string>

class Caption : public Object {
public:
    // The font is not owned. Renders at once.
    Caption(ObjectInfo info, FontInfo* font, int left, int top, int zorder, std::string text);
    ~Caption() override;

    // The element "Caption" with the text, colours, place, size and z-order.
    int SaveProperties() override;
    // Reads them back directly (the colours do not reach the font); rebuilds
    // only when the caption was already dirty.
    int LoadProperties() override;
    // Rebuilds when dirty.
    void Update() override;

    FontInfo* GetFontInfo() const { return font_; }
    std::string GetCaption() const { return text_; }
    // The coloured text; null when there is none.
    DirectDrawSurface* GetSurface() const { return textSurface_.get(); }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetLeft() const { return left_; }
    int GetTop() const { return top_; }
    int GetZOrder() const { return zorder_; }
    int GetBackgroundColor() const { return backgroundColor_; }
    int GetCaptionColor() const { return captionColor_; }
    int IsDirty() const { return updateLock_.Recreate(); }
    int IsUpdating() const { return updateLock_.IsUpdating(); }

    // Take effect at the next rebuild.
    void SetLeft(int left);
    void SetTop(int top);
    // A different text re-renders unless an update is open; the same text
    // changes nothing.
    void SetCaption(std::string text);
    // A different value is pushed into the font together with the other
    // colour, and re-renders unless an update is open; the value the caption
    // already holds does nothing, whatever the font holds.
    void SetBackgroundColor(int color);
    void SetCaptionColor(int color);

    // An update batch: setters inside it do not re-render; 1 also marks the
    // caption dirty. The end re-renders once when dirty; returns 1.
    void BeginUpdate(int recreate);
    int EndUpdate();

    void ReCreateObject();
    // Deletes the glyph and text surfaces.
    void ReleaseFont();

private:
    void NullFont(const char* function) const;

    std::unique_ptr<DirectDrawSurface> glyphSurface_;
    std::unique_ptr<DirectDrawSurface> textSurface_;
    FontInfo* font_;
    std::string text_;
    int backgroundColor_ = 0;
    int captionColor_ = 0xFFFFFF;
    int left_;
    int top_;
    int height_ = 0;
    int width_ = 0;
    int zorder_;
    int changed_ = 1;
    UpdateLock updateLock_;
};
