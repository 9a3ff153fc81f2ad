// The font cache: one FontItem per font key (face, size, language) for the
// whole run. Every render and measurement goes through it; each binds the
// cached item to the caller's FontInfo first, so all users of a key share
// its measured tables but draw their own text in their own style.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "toolkit/FontInfo.hpp"
#include "toolkit/FontItem.hpp"

#include <memory>
#include <string>

class FontCache {
public:
    // The font's text rendered white on black, loading the font on a miss;
    // null when nothing could be rendered.
    static std::unique_ptr<DirectDrawSurface> Get(FontInfo* font);
    // Renders with the cached item of the font's key into out; 0 (out
    // untouched) when the key is not cached or the font is null.
    static int RenderText(FontInfo* font, std::unique_ptr<DirectDrawSurface>& out);
    // The width of the font's text; 0 when the key is not cached.
    static int TextWidth(FontInfo* font);
    // The character boundary nearest to x (FontItem::IndexAtX); 0 with the
    // index untouched when the key is not cached.
    static int IndexAtX(FontInfo* font, int x, int& index);
    static FontItem* Find(const std::string& key);
    // A new item bound to the font, loaded and cached under its key; nothing
    // for a null font or a key already cached.
    static void Create(FontInfo* font);
    static void ReleaseAll();
    static std::size_t GetCount();

private:
    // The cached item of the font's key, bound to the font; null when none.
    static FontItem* Bind(FontInfo* font);
};
