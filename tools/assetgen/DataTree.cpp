// The in-memory tree of generated files.
#include "DataTree.hpp"

#include <stdexcept>

void DataTree::Add(std::string path, std::string bytes, bool onlyWhenMissing)
{
    // A path already in the tree throws before anything is stored.
    if (Find(path))
        throw std::runtime_error("generated twice: " + path);
    files_.push_back(DataFile{std::move(path), std::move(bytes), onlyWhenMissing});
}

// The pointer leads into files_, so a later Add, which may reallocate the vector, can leave it
// dangling.
const DataFile* DataTree::Find(const std::string& path) const
{
    for (const DataFile& f : files_)
        if (f.path == path)
            return &f;
    return nullptr;
}
