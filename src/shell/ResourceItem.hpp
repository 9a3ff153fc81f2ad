// One cached picture: its name, the surfaces it was cut into (the whole
// picture as the one tile when it was not cut) and how often it was loaded.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/ResourceName.hpp"

#include <memory>
#include <string>
#include <vector>

class ResourceItem {
public:
    ResourceItem() = default;
    explicit ResourceItem(ResourceName name);
    ResourceItem(const ResourceItem&) = delete;
    ResourceItem& operator=(const ResourceItem&) = delete;
    virtual ~ResourceItem();

    // The tile at the index, loading the picture first when the item holds
    // nothing yet (a tile size below 1 x 1 keeps it whole); null when the
    // picture cannot be loaded or cut, or the index lies outside the tiles.
    // The surfaces are shared: a holder keeps its surface alive after the
    // item lets it go.
    std::shared_ptr<DirectDrawSurface> GetSurface(int index, int tileWidth, int tileHeight);
    // Cuts the picture into tiles of w x h, row by row, appending them; the
    // first tile, or null when a tile cannot be made or the picture is not a
    // whole number of tiles.
    std::shared_ptr<DirectDrawSurface> SplitTiles(DirectDrawSurface* picture, int w, int h);
    void ReleaseTiles();

    const std::string& GetName() const { return name_.file; }
    int GetLoadCount() const { return loadCount_; }
    int GetTileCount() const { return static_cast<int>(tiles_.size()); }

private:
    std::shared_ptr<DirectDrawSurface> TileAt(int index) const;

    ResourceName name_;
    std::vector<std::shared_ptr<DirectDrawSurface>> tiles_;
    int loadCount_ = 0;
};
