// The generated files, held in memory until they are written: a relative
// path (with slashes) and the bytes of each.
#pragma once

#include <string>
#include <vector>

struct DataFile {
    std::string path;
    std::string bytes;
    bool onlyWhenMissing = false;  // the player's own files: settings, high scores
};

class DataTree {
public:
    void Add(std::string path, std::string bytes, bool onlyWhenMissing = false);
    const std::vector<DataFile>& Files() const { return files_; }
    const DataFile* Find(const std::string& path) const;

private:
    std::vector<DataFile> files_;
};
