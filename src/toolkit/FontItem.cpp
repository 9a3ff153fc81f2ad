// Glyph sheets: loading, cutting cells, measuring, rendering and measuring
// texts.
#include "toolkit/FontItem.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Resource.hpp"
#include "shell/XMLFile.hpp"

#include <string>

namespace {

// Characters drawn below the top of the line, and by how many pixels.
constexpr unsigned char kLowByFour[] = {'(', ')', ',', '/', ';', '@', '[', '\\', ']',
                                        '_', 'g', 'j', 'p', 'q', 'y', '{', '|', '}'};
// MeasureGlyphs uses these characters as indices into offsets_; one that is in neither table keeps
// offset 0.
constexpr unsigned char kLowByTwo[] = {'$', ':'};

bool Printable(int character)
{
    return character >= FontItem::kFirstChar && character <= FontItem::kLastChar;
}

} // namespace

FontItem::FontItem(FontInfo* font)
    : font_(font)
{
}

FontItem::~FontItem() = default;

void FontItem::Load()
{
    if (!font_)
        return;
    // GetFileName takes the style from the font itself, so the loop switches the bound font
    // through all styles. The old style must be back before MeasureGlyphs, which measures the
    // sheet of the font's current style.
    const int style = font_->GetStyle();
    const std::string folder = XMLFile::ExpandPath("$CurrentDir\\$Fonts") + "\\";
    for (int s = 0; s < kStyleCount; ++s) {
        font_->SetStyle(s);
        sheets_[static_cast<std::size_t>(s)] = Resource::GetSurface(folder + font_->GetFileName(), 0, 0, 0);
        // The sheets serve only as sources for copies, so they are kept hidden.
        if (sheets_[static_cast<std::size_t>(s)])
            sheets_[static_cast<std::size_t>(s)]->SetVisible(0);
    }
    font_->SetStyle(style);
    MeasureGlyphs();
}

void FontItem::Reload()
{
    if (font_)
        Load();
}

DirectDrawSurface* FontItem::GetSheet(int style) const
{
    if (style < 0 || style >= kStyleCount)
        return nullptr;
    return sheets_[static_cast<std::size_t>(style)].get();
}

void FontItem::MeasureGlyphs()
{
    offsets_.fill(0);
    if (!font_)
        return;
    const int size = font_->GetSize();
    for (unsigned char c : kLowByFour)
        offsets_[c] = 4;
    for (unsigned char c : kLowByTwo)
        offsets_[c] = 2;
    for (int c = kFirstChar + 1; c <= kLastChar; ++c) {
        const std::unique_ptr<DirectDrawSurface> cell = GetGlyphCell(c);
        if (!cell) {
            // A printable character without a cell still takes up room in the line: 41 pixels at
            // size 40.
            widths_[static_cast<std::size_t>(c)] = size + 1;
            continue;
        }
        const int w = cell->GetWidth();
        const int h = cell->GetHeight();
        bool found = false;
        // Columns are searched from the right, so the first lit pixel found is the right edge of
        // the glyph. The last column is skipped because CutCell leaves it black.
        for (int x = w - 2; x >= 0 && !found; --x) {
            for (int y = 0; y <= h - 3; ++y) {
                const COLORREF pixel = cell->GetPixel(x, y);
                if (pixel != 0) {
                    ink_ = pixel;
                    // The width covers columns 0 to x and one blank column as spacing. With ink
                    // ending at x = 17 it is 19: CutCell then copies columns 0 to 17 and leaves
                    // column 18 black.
                    widths_[static_cast<std::size_t>(c)] = x + 2;
                    found = true;
                    break;
                }
            }
        }
    }
    // The space has no ink to measure, so the loop starts after it and it gets a fixed width, 21
    // at size 40.
    widths_[kFirstChar] = size / 2 + 1;
}

std::unique_ptr<DirectDrawSurface> FontItem::CutCell(DirectDrawSurface* sheet, int x, int y, int width, int height)
{
    DirectDrawSurface* raw = nullptr;
    if (Failed(DirectDraw::CreateSurface(&raw, width, height, 0)))
        return nullptr;
    // Owned from here on, so the surface is freed when the copy below fails.
    std::unique_ptr<DirectDrawSurface> cell(raw);
    const SurfaceRect rect{x, y, x + width - 1, y + height - 1};
    if (Failed(DirectDraw::CopySurface(cell.get(), sheet, &rect)))
        return nullptr;
    return cell;
}

std::unique_ptr<DirectDrawSurface> FontItem::GlyphOfWidth(int character, int width) const
{
    if (!font_ || !Printable(character))
        return nullptr;
    DirectDrawSurface* sheet = GetSheet(font_->GetStyle());
    if (!sheet)
        return nullptr;
    const int size = font_->GetSize();
    return CutCell(sheet, 0, Keyboard::CharToIndex(character) * size, width, size);
}

std::unique_ptr<DirectDrawSurface> FontItem::GetGlyphCell(int character) const
{
    return font_ ? GlyphOfWidth(character, font_->GetSize()) : nullptr;
}

std::unique_ptr<DirectDrawSurface> FontItem::GetGlyphSurface(int character) const
{
    // Tested before widths_ is indexed, since an int argument can lie outside its 256 entries.
    if (!Printable(character))
        return nullptr;
    return GlyphOfWidth(character, widths_[static_cast<std::size_t>(character)]);
}

int FontItem::TextWidth() const
{
    if (!font_)
        return 0;
    int width = 0;
    // The bytes are read as unsigned char because a plain char above 127 can be negative and would
    // index before the array.
    for (unsigned char c : font_->GetText())
        width += widths_[c];
    return width;
}

int FontItem::IndexAtX(int x, int& index) const
{
    const std::string text = font_ ? font_->GetText() : std::string();
    int sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int w = widths_[static_cast<unsigned char>(text[i])];
        // Up to and including its middle, a character belongs to the boundary on its left; an odd
        // width rounds that half up. With widths 10 and 7, x = 5 gives index 0, x = 6 to 14 gives
        // index 1 at position 10, and x = 15 gives index 2 at position 17.
        if (x <= sum + w - w / 2) {
            index = static_cast<int>(i);
            return sum;
        }
        sum += w;
    }
    index = static_cast<int>(text.size());
    return sum;
}

std::unique_ptr<DirectDrawSurface> FontItem::RenderText() const
{
    if (!font_)
        return nullptr;
    DirectDrawSurface* raw = nullptr;
    // The line height is the size plus 4, which leaves room for a full cell lowered by the largest
    // offset: 4 + 40 = 44 rows at size 40.
    if (Failed(DirectDraw::CreateSurface(&raw, TextWidth(), font_->GetLineHeight(), 0)))
        return nullptr;
    std::unique_ptr<DirectDrawSurface> text(raw);
    int pen = 0;
    for (unsigned char c : font_->GetText()) {
        if (const std::unique_ptr<DirectDrawSurface> glyph = GetGlyphSurface(c)) {
            if (Failed(DirectDraw::BltSurface(pen, offsets_[c], text.get(), glyph.get(), nullptr)))
                return nullptr;
        }
        // A character without a glyph keeps its place, as TextWidth counts it.
        pen += widths_[c];
    }
    return text;
}
