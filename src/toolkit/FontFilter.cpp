// Colouring rendered texts.
#include "toolkit/FontFilter.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/Resource.hpp"
#include "toolkit/FontCache.hpp"

namespace {

std::unique_ptr<DirectDrawSurface> NewSurface(int width, int height)
{
    DirectDrawSurface* raw = nullptr;
    // The raw pointer is owned by the caller from here on, hence the wrapping on success.
    if (Failed(DirectDraw::CreateSurface(&raw, width, height, 0)))
        return nullptr;
    return std::unique_ptr<DirectDrawSurface>(raw);
}

SurfaceRect Whole(const DirectDrawSurface& surface)
{
    return {0, 0, surface.GetWidth(), surface.GetHeight()};
}

// The ink value of the font's cached item.
COLORREF InkOf(const FontInfo& font)
{
    const FontItem* item = FontCache::Find(font.GetKey());
    // A font that is not cached has no measured ink value, so the default stands in.
    return item ? item->GetLastPixel() : FontItem::kDefaultInk;
}

} // namespace

FontFilter::FontFilter(ObjectInfo info)
    : Object(std::move(info))
{
}

FontFilter::~FontFilter()
{
    Release();
}

void FontFilter::Release()
{
    scratch_.reset();
}

HRESULT FontFilter::PaintBackground(FontInfo* font, DirectDrawSurface* glyphs)
{
    scratch_->Clear(static_cast<std::uint32_t>(font->GetBackgroundColor()));
    // Black pixels of the glyphs are skipped in the copy, so the background colour just laid down
    // shows around the ink. The key stays set on the caller's surface.
    glyphs->SetColorKey(0);
    const SurfaceRect whole = Whole(*glyphs);
    return DirectDraw::CopySurface(scratch_.get(), glyphs, &whole);
}

void FontFilter::PaintFill(FontInfo* font, DirectDrawSurface* surface)
{
    // The picture stays in the picture cache; it is never drawn on its own.
    const std::shared_ptr<DirectDrawSurface> picture = Resource::GetSurface(font->GetFillPicture(), 0, 0, 0);
    // Without a picture the surface keeps what the caller put there, which is black in mode 1.
    if (!picture)
        return;
    picture->SetX(0);
    picture->SetY(0);
    picture->SetZOrder(0);
    picture->SetVisible(0);
    DirectDraw::TileSurface(surface, picture.get(), 0);
}

// Works by cutting holes: the result is first filled with what the ink should show, then the
// scratch surface, holding glyphs on the background colour, is copied over it with the ink colour
// as the transparent key. Background pixels cover the fill, while ink pixels let it through.
std::unique_ptr<DirectDrawSurface> FontFilter::GetFontFilter(int mode, FontInfo* font, DirectDrawSurface* glyphs)
{
    if ((mode != 0 && mode != 1) || !glyphs)
        return nullptr;
    std::unique_ptr<DirectDrawSurface> result = NewSurface(glyphs->GetWidth(), glyphs->GetHeight());
    if (!result)
        return nullptr;
    // Checked before the painting steps, which use the font without a test of their own.
    if (!font)
        return result;
    scratch_ = NewSurface(glyphs->GetWidth(), glyphs->GetHeight());
    if (!scratch_ || Failed(PaintBackground(font, glyphs))) {
        Release();
        return result;
    }
    const SurfaceRect whole = Whole(*scratch_);
    if (mode == 0) {
        result->Clear(static_cast<std::uint32_t>(font->GetCaptionColor()));
        // A white ink pixel is skipped and the caption colour stays; ink pixels of another shade
        // are copied as they are.
        scratch_->SetColorKey(0x00FFFFFF);
    } else {
        result->Clear(0);
        PaintFill(font, result.get());
        // Keyed on the ink value of the cached item rather than on fixed white, so the picture
        // shows through the ink that font really has.
        scratch_->SetColorKey(InkOf(*font));
    }
    DirectDraw::CopySurface(result.get(), scratch_.get(), &whole);
    Release();
    return result;
}
