// The process-wide font cache.
#include "toolkit/FontCache.hpp"

#include <map>

namespace {

// Never destroyed: the fonts stay as they are at the end of the process.
std::map<std::string, std::unique_ptr<FontItem>>& Cache()
{
    // A reference to a heap object made on the first call, so no destructor runs for the map at
    // exit.
    static auto& cache = *new std::map<std::string, std::unique_ptr<FontItem>>();
    return cache;
}

} // namespace

FontItem* FontCache::Find(const std::string& key)
{
    const auto found = Cache().find(key);
    return found == Cache().end() ? nullptr : found->second.get();
}

FontItem* FontCache::Bind(FontInfo* font)
{
    if (!font)
        return nullptr;
    FontItem* item = Find(font->GetKey());
    // The item is shared by all fonts with this key and may still be bound to another one, so it
    // is bound anew before each use.
    if (item)
        item->Bind(font);
    return item;
}

std::unique_ptr<DirectDrawSurface> FontCache::Get(FontInfo* font)
{
    std::unique_ptr<DirectDrawSurface> surface;
    if (RenderText(font, surface))
        return surface;
    // Reached only when the key is not cached. If the second attempt finds no item either, surface
    // is still null.
    Create(font);
    RenderText(font, surface);
    return surface;
}

int FontCache::RenderText(FontInfo* font, std::unique_ptr<DirectDrawSurface>& out)
{
    FontItem* item = Bind(font);
    if (!item)
        return 0;
    out = item->RenderText();
    // Reports that an item was found, not that it drew something: out may be null here.
    return 1;
}

int FontCache::TextWidth(FontInfo* font)
{
    FontItem* item = Bind(font);
    return item ? item->TextWidth() : 0;
}

int FontCache::IndexAtX(FontInfo* font, int x, int& index)
{
    FontItem* item = Bind(font);
    return item ? item->IndexAtX(x, index) : 0;
}

void FontCache::Create(FontInfo* font)
{
    if (!font || Find(font->GetKey()))
        return;
    auto item = std::make_unique<FontItem>(font);
    // Loaded before it enters the map, so an exception from Load leaves no half-made item cached.
    item->Load();
    Cache().emplace(font->GetKey(), std::move(item));
}

void FontCache::ReleaseAll()
{
    // Destroys the items, so pointers obtained from Find are invalid afterwards; the next Get
    // loads its font again.
    Cache().clear();
}

std::size_t FontCache::GetCount()
{
    return Cache().size();
}
