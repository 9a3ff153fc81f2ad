// Number text, the XML text writer and the element reader.
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

// Checks number text and XML text through free functions: integers go to decimal text and back,
// and XML is written element by element, then read back by ID. The writer expects begin, then
// open, attributes, end of attributes and close for an element, then finish, which puts the text
// on disk. The reader needs a file set and an element selected before it can give a value. The
// reader's state outlives a single call, so the XML tests share a fixture that resets it after a
// test.
TEST(NumberTextTest, IntToStrWritesPlainDecimal)
{
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1024, "1024"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntToStr(c.value), c.text);
        EXPECT_EQ(LongToStr(c.value), c.text);
    }
}

// Bad input is no error here: the result is the digits read so far, or 0 without digits. One sign
// may stand directly before the first digit, so "- 7" and "+-7" both give 0.
TEST(NumberTextTest, StrToIntReadsLeadingDecimalAndWraps)
{
    struct Case {
        // A std::string rather than a char pointer, so that the row with an embedded NUL keeps its
        // three bytes and shows that reading stops at the NUL.
        std::string text;
        std::int32_t value;
    };
    // Values out of range keep their low 32 bits, read as signed: 4294967297 is 2^32 + 1 and gives
    // 1, 2147483648 is 2^31 and gives the minimum. The byte A0 and the 5 are separate literals
    // because the hex escape would otherwise swallow the 5.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"- 7", 0},
        {"+-7", 0},
        {"--7", 0},
        {"-", 0},
        {"abc", 0},
        {" 12ab", 12},
        {" 1024px", 1024},
        {"12 34", 12},
        {"007", 7},
        {" \t\n\v\f\r-42", -42},
        {"\xA0" "5", 0}, // only the six ASCII white-space bytes are skipped
        {std::string("5\0" "9", 3), 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999999999999", 1661992959},
        {"-99999999999999999999", -1661992959},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(StrToLong(c.text), c.value) << '"' << c.text << '"';
    }
}

class XMLTextTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the reader is told to let go of its file
    // while the temporary directory still exists.
    void TearDown() override
    {
        XMLEndRead("");
        XMLSetReadFile("");
        XMLFile::Shutdown();
        XMLFile::ResetCache();
    }
    testsupport::TempDir dir;
};

TEST_F(XMLTextTest, WriterBuildsTheWholeFileAtFinish)
{
    const std::string file = dir.File("scores.xml");
    const std::string header = "<?xml version=\"1.0\" ?><Root>";
    ASSERT_EQ(XMLBeginFile(file, header), 1);
    XMLOpenElement("Gamer_0", "Gamer_0");
    XMLAddAttribute("Gamer_Name", "Ann");
    XMLAddAttribute("Gamer_Score", IntToStr(-5));
    XMLEndAttributes();
    XMLCloseElement("Gamer_0");
    EXPECT_FALSE(testsupport::Exists(file)); // nothing reaches the file before the finish
    ASSERT_EQ(XMLFinishFile("</Root>"), 1);
    // The attributes sit on an inner element whose name ends in Info, with ID first and the rest
    // in the order they were added. Both levels get a single tab, and no line break follows the
    // closing text.
    EXPECT_EQ(ReadText(file), "<?xml version=\"1.0\" ?><Root>\n"
                              "\t<Gamer_0>\n"
                              "\t<Gamer_0Info ID=\"Gamer_0\" Gamer_Name=\"Ann\" Gamer_Score=\"-5\" />\n"
                              "\t</Gamer_0>\n"
                              "</Root>");

    // A file without elements: the header, a line break and the closing text.
    ASSERT_EQ(XMLBeginFile(file, header), 1);
    // The second file goes to the same path, so this also shows that a finish replaces the earlier
    // content and carries over no elements.
    ASSERT_EQ(XMLFinishFile("</Root>"), 1);
    EXPECT_EQ(ReadText(file), header + "\n</Root>");
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "scores.xml");
}

TEST_F(XMLTextTest, EscapedNamesAndIdsReadBackUnchanged)
{
    const std::string file = dir.File("scores.xml");
    // The name "&amp;" catches a missing or doubled step: written without escaping it would read
    // back as "&".
    const std::vector<std::string> names = {"A&B", "<tag>", "say \"hi\"", "it's", "&amp;", "plain"};
    XMLBeginFile(file, "<Root>");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The elements share one tag name, so the lookups below can tell them apart by ID alone.
        // The IDs hold the same special characters as the names, which tests escaping in the
        // search too.
        XMLOpenElement("Gamer", "id " + names[i]);
        XMLAddAttribute("Gamer_Name", names[i]);
        XMLEndAttributes();
        XMLCloseElement("Gamer");
    }
    ASSERT_EQ(XMLFinishFile("</Root>"), 1);

    XMLSetReadFile(file);
    for (const std::string& name : names) {
        XMLSelectNode("id " + name);
        EXPECT_EQ(XMLGetValue("Gamer_Name"), name);
        EXPECT_EQ(XMLGetValue("ID"), "id " + name);
    }
    // The same IDs are looked up again through the cached selection, which must agree with the
    // plain one.
    Object::ResetXMLCache();
    for (const std::string& name : names) {
        XMLSelectNodeCached("id " + name);
        EXPECT_EQ(XMLGetValue("Gamer_Name"), name);
    }
    XMLEndRead("");
}

TEST_F(XMLTextTest, GetValueIsEmptyWithoutASelectedElement)
{
    const std::string file = dir.File("data.xml");
    WriteText(file, "<R><E ID=\"x\" v=\"1\"/></R>");
    EXPECT_EQ(XMLGetValue("v"), "");
    XMLSetReadFile(file);
    XMLSelectNode("x");
    EXPECT_EQ(XMLGetValue("v"), "1");
    EXPECT_EQ(XMLGetValue("w"), "");
    // A failed selection must also drop the earlier one; otherwise v would still read "1" from
    // element x.
    XMLSelectNode("missing");
    EXPECT_EQ(XMLGetValue("v"), "");
    XMLSelectNodeCached("x");
    EXPECT_EQ(XMLGetValue("v"), "1");
    XMLEndRead("ignored");
    EXPECT_EQ(XMLGetValue("v"), "");
    // The ID x exists in the file read before, so a value here would mean that old data had
    // survived the change to a missing file.
    XMLSetReadFile(dir.File("missing.xml"));
    XMLSelectNode("x");
    EXPECT_EQ(XMLGetValue("v"), "");
}

TEST_F(XMLTextTest, FinishReportsAFileItCouldNotWriteAndKeepsTheOldOne)
{
    const std::string file = dir.File("scores.xml");
    const std::string old = "<Root>\n</Root>";
    WriteText(file, old);

    XMLBeginFile(file, "<Root>");
    XMLOpenElement("Gamer_0", "Gamer_0");
    XMLAddAttribute("Gamer_Name", "a name long enough to pass the limit");
    XMLEndAttributes();
    XMLCloseElement("Gamer_0");
    {
        // The old text is 14 bytes and the new one is longer still, so a limit of 8 makes the
        // write fail. The inner block lifts the limit before the checks below, since it applies to
        // the whole process.
        testsupport::ScopedFileSizeLimit full(8);
        EXPECT_EQ(XMLFinishFile("</Root>"), 0);
    }
    EXPECT_EQ(ReadText(file), old);
    // A single name in the listing shows that the failed write left no partial or temporary file
    // behind.
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "scores.xml");

    // Begin accepts a path in a directory that does not exist; the failure shows at the finish. An
    // empty path, below, is refused at begin.
    EXPECT_EQ(XMLBeginFile(dir.File("no-such-dir/scores.xml"), "<Root>"), 1);
    EXPECT_EQ(XMLFinishFile("</Root>"), 0);
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "scores.xml");

    EXPECT_EQ(XMLBeginFile("", "<Root>"), 0);
    EXPECT_EQ(XMLFinishFile("</Root>"), 0);
    // A finish needs its own begin.
    ASSERT_EQ(XMLBeginFile(file, "<Root>"), 1);
    EXPECT_EQ(XMLFinishFile("</Root>"), 1);
    // The closing text differs from the first finish so that a second write would show in the file
    // check below.
    EXPECT_EQ(XMLFinishFile("</Other>"), 0);
    EXPECT_EQ(ReadText(file), "<Root>\n</Root>");
}

} // namespace
