// Writing and comparing the manifest.
#include "Manifest.hpp"

#include "platform/Files.hpp"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

// Writes the generated tree as lines of path, size and hash, and later reads such lines back to
// find what changed. ManifestText and CompareWithManifest depend on the same field order and the
// same Hex form, so a change to one needs the other.
std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 could be sign-extended and alter the upper bits of
        // the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

namespace {

std::string Hex(std::uint64_t v)
{
    // Sixteen hex digits and the terminating zero.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

} // namespace

std::string ManifestText(const DataTree& tree, const std::vector<ManifestSource>& sources)
{
    std::string text = "# Game data made by tools/assetgen from the sources below; every line\n"
                       "# \"file\" gives a generated file's size and FNV-1a 64 hash.\n";
    for (const ManifestSource& s : sources) {
        std::string bytes;
        platform::ReadWholeFile(s.path, bytes);
        text += "source " + s.role + " " + s.path + " " + std::to_string(bytes.size()) + " " + Hex(Fnv1a(bytes)) + "\n";
    }
    for (const DataFile& f : tree.Files())
        text += "file " + f.path + " " + std::to_string(f.bytes.size()) + " " + Hex(Fnv1a(f.bytes)) +
                (f.onlyWhenMissing ? " default" : "") + "\n";
    return text;
}

std::vector<std::string> CompareWithManifest(const DataTree& tree, const std::string& manifest)
{
    std::map<std::string, std::string> recorded;
    std::istringstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        // Comment and source lines are passed over, so only generated files are compared.
        if (line.rfind("file ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(5));
        std::string path, size, hash;
        // Fields split at blanks, so a path must not contain one. A trailing "default" is left
        // unread.
        fields >> path >> size >> hash;
        recorded[path] = size + " " + hash;
    }
    std::vector<std::string> differences;
    for (const DataFile& f : tree.Files()) {
        const auto it = recorded.find(f.path);
        if (it == recorded.end())
            differences.push_back(f.path + ": not in the manifest");
        else if (it->second != std::to_string(f.bytes.size()) + " " + Hex(Fnv1a(f.bytes)))
            differences.push_back(f.path + ": differs from the first run");
        // Matched entries are removed, so whatever remains after the loop has no counterpart in
        // this tree.
        if (it != recorded.end())
            recorded.erase(it);
    }
    for (const auto& [path, value] : recorded)
        differences.push_back(path + ": made by the first run only");
    return differences;
}
