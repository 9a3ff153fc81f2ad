// Colours a rendered text (white glyphs on black): mode 0 gives pure-white
// ink the font's caption colour and black the background colour; mode 1
// shows the font's fill picture inside the ink and the background colour
// around it.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"
#include "toolkit/FontInfo.hpp"

#include <memory>

class FontFilter : public Object {
public:
    explicit FontFilter(ObjectInfo info);
    ~FontFilter() override;

    // A new surface of the glyphs' size; null for a mode other than 0 or 1,
    // no glyphs, or when it cannot be made. All black for a null font.
    std::unique_ptr<DirectDrawSurface> GetFontFilter(int mode, FontInfo* font, DirectDrawSurface* glyphs);
    // Deletes the scratch surface.
    void Release();

private:
    // The glyphs over the font's background colour, into the scratch surface.
    HRESULT PaintBackground(FontInfo* font, DirectDrawSurface* glyphs);
    // Tiles the font's fill picture over the surface.
    static void PaintFill(FontInfo* font, DirectDrawSurface* surface);

    std::unique_ptr<DirectDrawSurface> scratch_;
};
