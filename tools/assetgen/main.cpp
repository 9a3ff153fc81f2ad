// assetgen: writes the game's whole data tree (pictures, sprites, animation
// frames, glyph sheets, sounds, XML files), checks it and records how it was
// made in manifest.txt. The build runs it twice: once to write and check the
// tree, once with --verify to prove a second run makes the same bytes.
//
// The player's own files (settings, high scores) are written into the tree
// only where there are none; --defaults names a second folder that always
// holds them as shipped, for the tests to start from.
//
//   assetgen --out DIR --defaults DIR --levels SRC --sans TTF --bold TTF --mono-bold TTF --dseg7 TTF
//            [--verify]
#include "ArtKit.hpp"
#include "Checks.hpp"
#include "DataFiles.hpp"
#include "DataTree.hpp"
#include "Folders.hpp"
#include "FontFace.hpp"
#include "Manifest.hpp"
#include "Sounds.hpp"

#include "platform/Files.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void MakeDirs(const std::string& path)
{
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0755);
}

DataTree Generate(const std::map<std::string, std::string>& args)
{
    const FontFace sans(args.at("--sans")), bold(args.at("--bold")), mono(args.at("--mono-bold")),
        dseg(args.at("--dseg7"));
    DataTree tree;
    ArtKit kit{sans, bold, mono, dseg, tree, {}, {}};
    MakeFontSheets(kit);
    MakeFills(kit);
    MakeBlocks(kit);
    MakeAnimations(kit);
    MakePlayScreen(kit);
    MakeMenus(kit);
    MakeTextures(kit);
    MakeWidgets(kit);
    MakeHelpPages(kit);
    MakeSounds(tree);
    MakeEnvironment(tree);
    MakeSettings(tree);
    MakeHighScores(tree);
    MakeLevels(tree, args.at("--levels"));
    return tree;
}

// A generated file, through a temporary file renamed over the target. No
// flush to disk: the manifest, written last, marks a finished tree.
bool WriteGenerated(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Writes the file when its bytes differ from what is there.
bool WriteChanged(const std::string& path, const std::string& bytes, bool atomic)
{
    std::string old;
    if (platform::ReadWholeFile(path, old) && old == bytes)
        return true;
    MakeDirs(path.substr(0, path.rfind('/')));
    if (atomic ? platform::WriteFileAtomic(path, bytes) : WriteGenerated(path, bytes))
        return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
}

// Writes what changed; the player's own files only where there are none, and
// as shipped into the defaults folder.
bool Write(const DataTree& tree, const std::string& out, const std::string& defaults)
{
    for (const DataFile& f : tree.Files()) {
        if (f.onlyWhenMissing && !WriteChanged(defaults + "/" + f.path, f.bytes, false))
            return false;
        const std::string path = out + "/" + f.path;
        if (f.onlyWhenMissing && platform::FileExists(path))
            continue;
        if (!WriteChanged(path, f.bytes, f.onlyWhenMissing))
            return false;
    }
    return true;
}

// Removes the level files whose source is gone.
void RemoveStaleLevels(const DataTree& tree, const std::string& out)
{
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(out + "/" + folders::kLevels, failed)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Level_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 &&
            !tree.Find(folders::kLevels + name))
            std::filesystem::remove(entry.path(), failed);
    }
}

int Report(const char* what, const std::vector<std::string>& problems)
{
    for (const std::string& p : problems)
        std::fprintf(stderr, "assetgen: %s\n", p.c_str());
    std::fprintf(stderr, "assetgen: %zu %s\n", problems.size(), what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--verify")
            verify = true;
        else if (i + 1 < argc)
            args[key] = argv[++i];
    }
    for (const char* key : {"--out", "--defaults", "--levels", "--sans", "--bold", "--mono-bold", "--dseg7"})
        if (!args.count(key)) {
            std::fprintf(stderr, "assetgen: %s is missing\n", key);
            return 2;
        }
    const std::string out = args["--out"];
    const std::string manifestPath = out + "/manifest.txt";
    try {
        const DataTree tree = Generate(args);
        if (verify) {
            std::string manifest;
            if (!platform::ReadWholeFile(manifestPath, manifest)) {
                std::fprintf(stderr, "assetgen: no manifest at %s\n", manifestPath.c_str());
                return 1;
            }
            const std::vector<std::string> differences = CompareWithManifest(tree, manifest);
            if (!differences.empty()) {
                ::unlink(manifestPath.c_str());
                return Report("files differ between two runs", differences);
            }
            return 0;
        }
        // No manifest while the tree is unfinished, so a failed run is redone.
        ::unlink(manifestPath.c_str());
        MakeDirs(out);
        MakeDirs(out + "/" + folders::kLevels);
        if (!Write(tree, out, args["--defaults"]))
            return 1;
        RemoveStaleLevels(tree, out);
        const std::vector<std::string> problems = CheckTree(out, tree);
        if (!problems.empty())
            return Report("problems in the generated data", problems);
        const std::vector<ManifestSource> sources = {
            {"sans", args["--sans"]}, {"bold", args["--bold"]}, {"mono-bold", args["--mono-bold"]}, {"dseg7", args["--dseg7"]}};
        if (!platform::WriteFileAtomic(manifestPath, ManifestText(tree, sources))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", manifestPath.c_str());
            return 1;
        }
        std::printf("assetgen: %zu files in %s\n", tree.Files().size(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
