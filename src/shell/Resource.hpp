// The picture cache: pictures loaded from files once and kept as surfaces,
// shared with everyone who asks for the same file name.
#pragma once

#include "shell/ResourceItem.hpp"

#include <memory>
#include <string>
#include <vector>

class Resource : public ResourceItem {
public:
    Resource() = default;
    // Releases every cached picture.
    ~Resource() override;

    // The cached picture's tile, loading the file when it is not cached; a
    // picture joins the cache only when it gave a surface. Null when the file
    // cannot be loaded or the index lies outside its tiles.
    static std::shared_ptr<DirectDrawSurface> GetSurface(const std::string& file, int index, int tileWidth,
                                                         int tileHeight);
    // The tile of the first cached picture of exactly that file name; null
    // when none is cached.
    static std::shared_ptr<DirectDrawSurface> Find(const std::string& file, int index, int tileWidth, int tileHeight);
    // Drops every cached picture of exactly that file name. A surface that
    // someone still holds lives on until its last holder lets it go.
    static void Remove(const std::string& file);
    static void ReleaseAll();
    // The number of pictures cached now.
    static int GetCount();
};
