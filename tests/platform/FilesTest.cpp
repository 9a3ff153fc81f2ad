// The atomic writer: what it does to a plain file, a symbolic link and a
// read-only file, and that it leaves no temporary file behind.
#include "platform/Files.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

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

} // namespace
