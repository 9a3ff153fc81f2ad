// The atomic writer: what it does to a plain file, a symbolic link and a
// read-only file, that it leaves no temporary file behind, even when it
// fails, and which temporary files of writes cut short are removed; what
// reads and writes do with a pipe, a socket or a device at the path.
#include "platform/Files.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(FilesTest, APlainFileIsReplacedAndKeepsItsMode)
{
    TempDir dir;
    const std::string file = dir.File("settings.xml");
    WriteText(file, "old");
    ::chmod(file.c_str(), 0640);
    EXPECT_TRUE(platform::WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ModeOf(file), 0640u);
    // A backslash path names the same file.
    EXPECT_TRUE(platform::WriteFileAtomic(dir.Path() + "\\settings.xml", "newer"));
    EXPECT_EQ(ReadText(file), "newer");
    EXPECT_EQ(ListDir(dir.Path()), "settings.xml");
}

TEST(FilesTest, ALinkIsWrittenThroughToItsTarget)
{
    struct Case {
        const char* what;
        const char* link; // where the link points, relative to the folder of links
    };
    const Case cases[] = {
        {"relative", "../real/settings.xml"},
        {"absolute", nullptr},
        {"a link to a link", "chain.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir.File("real"));
        fs::create_directories(dir.File("game"));
        const std::string target = dir.File("real/settings.xml");
        WriteText(target, "old");
        fs::create_symlink("../real/settings.xml", dir.File("game/chain.xml"));
        const std::string link = dir.File("game/settings.xml");
        fs::create_symlink(c.link ? std::string(c.link) : target, link);

        EXPECT_TRUE(platform::WriteFileAtomic(link, "new"));
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(ReadText(target), "new");
        EXPECT_EQ(ReadText(link), "new");
        EXPECT_EQ(ListDir(dir.File("real")), "settings.xml");
        EXPECT_EQ(ListDir(dir.File("game")), "chain.xml settings.xml");
    }
}

TEST(FilesTest, ALinkWithoutATargetCreatesItAndALoopOfLinksFails)
{
    TempDir dir;
    const std::string link = dir.File("settings.xml");
    fs::create_symlink("stored.xml", link);
    EXPECT_TRUE(platform::WriteFileAtomic(link, "new"));
    EXPECT_EQ(ReadText(dir.File("stored.xml")), "new");
    EXPECT_TRUE(fs::is_symlink(link));

    fs::create_symlink("b.xml", dir.File("a.xml"));
    fs::create_symlink("a.xml", dir.File("b.xml"));
    EXPECT_FALSE(platform::WriteFileAtomic(dir.File("a.xml"), "new"));
    EXPECT_EQ(ListDir(dir.Path()), "a.xml b.xml settings.xml stored.xml");
}

TEST(FilesTest, AReadOnlyFileIsLeftAlone)
{
    TempDir dir;
    const std::string file = dir.File("settings.xml");
    WriteText(file, "old");
    ::chmod(file.c_str(), 0444);
    // Refused even where the user could write it anyway (as root can).
    EXPECT_FALSE(platform::WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(ModeOf(file), 0444u);
    // Also through a link.
    fs::create_symlink("settings.xml", dir.File("link.xml"));
    EXPECT_FALSE(platform::WriteFileAtomic(dir.File("link.xml"), "new"));
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(ListDir(dir.Path()), "link.xml settings.xml");
    ::chmod(file.c_str(), 0644);
}

TEST(FilesTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    struct Case {
        const char* what;
        const char* target;
        unsigned long fileSizeLimit; // 0: none
    };
    const Case cases[] = {
        {"disk full", "settings.xml", 8},
        {"the target is a folder", "folder", 0},
        {"no such folder", "missing/settings.xml", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteText(dir.File("settings.xml"), "old");
        fs::create_directory(dir.File("folder"));
        {
            std::unique_ptr<testsupport::ScopedFileSizeLimit> full;
            if (c.fileSizeLimit)
                full = std::make_unique<testsupport::ScopedFileSizeLimit>(c.fileSizeLimit);
            EXPECT_FALSE(platform::WriteFileAtomic(dir.File(c.target), "new and longer than the limit"));
        }
        EXPECT_EQ(ReadText(dir.File("settings.xml")), "old");
        EXPECT_EQ(ListDir(dir.Path()), "folder settings.xml");
        EXPECT_EQ(ListDir(dir.File("folder")), "");
    }
}

// Nothing but a regular file is read, and nothing at the path is waited on:
// a pipe without a writer, a socket, a device that never ends. Such a thing
// is renamed as it is, and a write puts a file in its place.
TEST(FilesTest, APipeASocketOrADeviceIsNeverReadNorWaitedOn)
{
    const testsupport::ScopedDeadline deadline(30);
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;
        void (*make)(const std::string&);
    };
    const Case cases[] = {
        {"a pipe", dir.File("settings.xml"), &testsupport::MakePipe},
        {"a socket", dir.File("settings.xml"), &testsupport::MakeSocket},
        {"an endless device", "/dev/zero", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.make)
            c.make(c.path);
        std::string bytes = "kept";
        EXPECT_FALSE(platform::ReadWholeFile(c.path, bytes));
        EXPECT_EQ(bytes, "kept");
        EXPECT_EQ(platform::KindOf(c.path), platform::PathKind::Special);
        EXPECT_FALSE(platform::FileExists(c.path));
        if (!c.make)
            continue;

        EXPECT_EQ(platform::RenameAside(c.path, ".unreadable"), c.path + ".unreadable");
        EXPECT_EQ(platform::KindOf(c.path + ".unreadable"), platform::PathKind::Special);
        c.make(c.path);
        EXPECT_TRUE(platform::WriteFileAtomic(c.path, "new"));
        EXPECT_TRUE(platform::ReadWholeFile(c.path, bytes));
        EXPECT_EQ(bytes, "new");
        EXPECT_EQ(ListDir(dir.Path()), "settings.xml settings.xml.unreadable");
        fs::remove(c.path);
        fs::remove(c.path + ".unreadable");
    }
}

TEST(FilesTest, OnlyTheWritersOwnTemporaryFilesOfTheTargetAreRemoved)
{
    enum Kind { File, Folder, Link };
    struct Entry {
        const char* name;
        Kind kind;
        bool removed;
    };
    const Entry entries[] = {
        {"settings.xml.tmp-aB3dE9", File, true},
        {"settings.xml.tmp-000000", File, true},
        {"settings.xml.tmp-ABCDE", File, false},
        {"settings.xml.tmp-ABCDEFG", File, false},
        {"settings.xml.tmp-AB.DEF", File, false},
        {"settings.xml.tmp-", File, false},
        {"settings.xml.bak", File, false},
        {"xsettings.xml.tmp-ABCDEF", File, false},
        {"other.xml.tmp-ABCDEF", File, false},
        {"settings.xml.tmp-Folder", Folder, false},
        {"settings.xml.tmp-Linked", Link, false},
    };
    // The target a plain file, missing, or a link to a file in another
    // folder: the writer's files are beside that file, and older ones may
    // be beside the link.
    for (const char* target : {"file", "missing", "link"}) {
        SCOPED_TRACE(target);
        TempDir dir;
        fs::create_directories(dir.File("game"));
        fs::create_directories(dir.File("real"));
        WriteText(dir.File("outside.xml"), "not the game's");
        const std::string folder = std::string(target) == "link" ? dir.File("real") : dir.File("game");
        if (std::string(target) == "file")
            WriteText(dir.File("game/settings.xml"), "kept");
        if (std::string(target) == "link") {
            WriteText(dir.File("real/settings.xml"), "kept");
            fs::create_symlink("../real/settings.xml", dir.File("game/settings.xml"));
            WriteText(dir.File("game/settings.xml.tmp-Beside"), "left beside the link");
        }
        std::vector<std::string> kept;
        for (const Entry& e : entries) {
            const std::string path = folder + "/" + e.name;
            if (e.kind == File)
                WriteText(path, "x");
            else if (e.kind == Folder)
                fs::create_directory(path);
            else
                fs::create_symlink(dir.File("outside.xml"), path);
            if (!e.removed)
                kept.push_back(e.name);
        }
        if (std::string(target) != "missing")
            kept.push_back("settings.xml");
        std::sort(kept.begin(), kept.end());
        std::string listed;
        for (const std::string& name : kept)
            listed += (listed.empty() ? "" : " ") + name;

        platform::RemoveStaleTemporaries(dir.Path() + "\\game\\settings.xml");
        EXPECT_EQ(ListDir(folder), listed);
        EXPECT_EQ(ReadText(dir.File("outside.xml")), "not the game's");
        // Beside a link, only the link stays.
        EXPECT_EQ(ListDir(dir.File("game")), std::string(target) == "link" ? "settings.xml" : listed);
    }
}

} // namespace
