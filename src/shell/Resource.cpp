// The picture cache.
#include "shell/Resource.hpp"

namespace {

// Removed pictures leave an empty slot. Never destroyed: the pictures stay
// as they are at the end of the process.
std::vector<std::unique_ptr<ResourceItem>>& Cache()
{
    static auto& cache = *new std::vector<std::unique_ptr<ResourceItem>>();
    return cache;
}

ResourceItem* FindItem(const std::string& file)
{
    // Slots emptied by Remove hold null and must be skipped before the name is read.
    for (const auto& item : Cache())
        if (item && item->GetName() == file)
            return item.get();
    return nullptr;
}

} // namespace

Resource::~Resource()
{
    // The cache belongs to the process, not to this object: destroying any Resource empties it for
    // all users.
    ReleaseAll();
}

std::shared_ptr<DirectDrawSurface> Resource::Find(const std::string& file, int index, int tileWidth, int tileHeight)
{
    ResourceItem* item = FindItem(file);
    return item ? item->GetSurface(index, tileWidth, tileHeight) : nullptr;
}

std::shared_ptr<DirectDrawSurface> Resource::GetSurface(const std::string& file, int index, int tileWidth,
                                                        int tileHeight)
{
    // A cached picture keeps the tiles of its first load, so a different tile size in a later call
    // has no effect.
    if (FindItem(file))
        return Find(file, index, tileWidth, tileHeight);
    auto item = std::make_unique<ResourceItem>(ResourceName{file, ""});
    std::shared_ptr<DirectDrawSurface> surface = item->GetSurface(index, tileWidth, tileHeight);
    // An index outside the tiles also gives null here, so the freshly loaded item is dropped and
    // the next call reads the file again.
    if (surface)
        Cache().push_back(std::move(item));
    return surface;
}

void Resource::Remove(const std::string& file)
{
    // Resetting in place leaves the vector's length alone, so the loop can go on to further
    // matches.
    for (auto& item : Cache())
        if (item && item->GetName() == file)
            item.reset();
}

void Resource::ReleaseAll()
{
    Cache().clear();
}

int Resource::GetCount()
{
    // The vector's size would also count the slots that Remove emptied.
    int count = 0;
    for (const auto& item : Cache())
        if (item)
            ++count;
    return count;
}
