// One cached picture and its tiles.
#include "shell/ResourceItem.hpp"

#include "shell/DirectDraw.hpp"

ResourceItem::ResourceItem(ResourceName name)
    : name_(std::move(name))
{
}

ResourceItem::~ResourceItem()
{
    ReleaseTiles();
}

std::shared_ptr<DirectDrawSurface> ResourceItem::TileAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(tiles_.size()))
        return nullptr;
    return tiles_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DirectDrawSurface> ResourceItem::GetSurface(int index, int tileWidth, int tileHeight)
{
    // Once tiles exist the size arguments are ignored; only the first load decides how the picture
    // is cut.
    if (!tiles_.empty())
        return TileAt(index);
    DirectDrawSurface* picture = nullptr;
    if (Failed(DirectDraw::CreateSurfaceFromFile(&picture, name_.file, 0)) || !picture)
        return nullptr;
    // Both sizes must be below 1 to keep the picture whole. With 0 x 32 the call goes to
    // SplitTiles, which refuses it.
    if (tileWidth < 1 && tileHeight < 1) {
        // Here the picture itself becomes tile 0, so it is not deleted as in the other branch,
        // where the tiles are copies.
        tiles_.push_back(DirectDrawSurface::Share(picture));
    } else {
        const std::shared_ptr<DirectDrawSurface> first = SplitTiles(picture, tileWidth, tileHeight);
        delete picture;
        if (!first)
            return nullptr;
    }
    // Counts loads, not successful lookups: it rises even when the index then turns out to lie
    // outside the tiles.
    ++loadCount_;
    return TileAt(index);
}

std::shared_ptr<DirectDrawSurface> ResourceItem::SplitTiles(DirectDrawSurface* picture, int w, int h)
{
    if (!picture || picture->GetHeight() < 1)
        return tiles_.empty() ? nullptr : tiles_.front();
    if (w < 1 || h < 1)
        return nullptr; // a row or column of tiles would never end
    // Tiles are numbered left to right, then down: a 64 x 32 picture cut into 32 x 16 gives four,
    // and index 2 starts at x 0, y 16.
    for (int y = 0; y < picture->GetHeight(); y += h) {
        for (int x = 0; x < picture->GetWidth(); x += w) {
            DirectDrawSurface* tile = nullptr;
            if (Failed(DirectDraw::CreateSurface(&tile, w, h, 0)))
                return nullptr;
            // The region is not clipped to the picture: at width 70 and w 32 the third column asks
            // for x 64 to 96.
            const SurfaceRect region{x, y, x + w, y + h};
            if (Failed(DirectDraw::CopySurface(tile, picture, &region))) {
                // The tile has no shared owner yet, so it must be deleted by hand.
                delete tile;
                return nullptr;
            }
            tiles_.push_back(DirectDrawSurface::Share(tile));
        }
    }
    return tiles_.empty() ? nullptr : tiles_.front();
}

void ResourceItem::ReleaseTiles()
{
    // With no tiles left, the next GetSurface loads the file again and may cut it to another size.
    tiles_.clear();
}
