// The manifest written beside the data: how it was made (the fonts it was
// rendered from) and the size and hash of every generated file. A second
// run of the generator compares its own output with it, so output that is
// not the same from run to run fails the build.
#pragma once

#include "DataTree.hpp"

#include <string>
#include <vector>

struct ManifestSource {
    std::string role;
    std::string path;
};

std::uint64_t Fnv1a(const std::string& bytes);
std::string ManifestText(const DataTree& tree, const std::vector<ManifestSource>& sources);
// The files whose size or hash differ from the manifest, or that one side lacks.
std::vector<std::string> CompareWithManifest(const DataTree& tree, const std::string& manifest);
