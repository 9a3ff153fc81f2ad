// XML documents: loading, lookup by ID, attributes, tags, saving.
#include "platform/XmlDocument.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::XmlDocument;

// Takes XmlDocument from parsing through lookup and editing to saving, in memory and on disk. Most
// tests load this text, and their expectations depend on its element order, its repeated IDs and
// its exact white space, so a change here reaches several of them. Each test builds its own
// documents, so edits in one never show in another. Results are compared as one-line strings from
// Describe or as whole saved texts.
const char* const kDoc = R"(<?xml version="1.0"?>
<!-- kept on save -->
<Root>
	<A ID="first" x="1" y="2"/>
	<B><C ID="dup" where="nested"/></B>
	<D ID="dup" where="later"/>
	<E ID="it's" q="&amp;&lt;&quot;" tab="a&#9;b" lit="a	b"/>
	<F id="lower" ID2="no"/>
	<G ID="" e="empty"/>
	<A ID="first" x="second"/>
	<XPathInfo n="1"><XPathInfo n="2"/></XPathInfo>
	<B><XPathInfo n="3"/></B>
</Root>
)";

// Joins the name and the attributes in the order Attributes() gives them, so one comparison covers
// names, values and order. The first A becomes "A ID=first x=1 y=2".
std::string Describe(const XmlDocument::Element& element)
{
    // A failed lookup becomes text that no element can produce, because a name cannot contain '<'.
    if (!element)
        return "<none>";
    std::string text = element.Name();
    for (const platform::XmlAttribute& attribute : element.Attributes())
        text += " " + attribute.name + "=" + attribute.value;
    return text;
}

TEST(XmlDocumentTest, LoadsOnlyWellFormedText)
{
    struct Case {
        const char* text;
        bool loads;
    };
    const Case cases[] = {
        {"<a/>", true},
        {"<?xml version=\"1.0\"?><a b=\"1\"></a>", true},
        {"", false},
        {"   \n", false},
        {"<a><b></a>", false},
        {"<a b=\"1></a>", false},
        {"<a b=1/>", false},
        {"plain text", false},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        EXPECT_EQ(document.LoadText(c.text), c.loads) << c.text;
        EXPECT_EQ(document.IsLoaded(), c.loads) << c.text;
        if (!c.loads) {
            // A lookup after a failed load must still be possible and find nothing. The empty ID
            // is a real key, as the G element in kDoc shows, so it is not refused merely for being
            // empty.
            EXPECT_FALSE(document.FindById(""));
        }
    }
}

TEST(XmlDocumentTest, FindsTheFirstElementInDocumentOrderWithThatId)
{
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(kDoc));
    struct Case {
        const char* id;
        const char* expected;
    };
    // IDs are matched as plain text. Pasted into an XPath expression between single quotes, the
    // apostrophe in "it's" would end the string early, and the last ID would select the first A
    // instead of nothing.
    const Case cases[] = {
        {"first", "A ID=first x=1 y=2"},
        {"dup", "C ID=dup where=nested"}, // a nested element comes before a later sibling
        {"it's", "E ID=it's q=&<\" tab=a\tb lit=a b"}, // literal white space reads as blanks
        {"", "G ID= e=empty"},
        {"lower", "<none>"}, // only the attribute named exactly ID counts
        {"no", "<none>"},
        {"FIRST", "<none>"},
        {"missing", "<none>"},
        {"'] | //*[@ID='first", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(document.FindById(c.id)), c.expected) << c.id;
}

TEST(XmlDocumentTest, ListsElementsOfATagInDocumentOrder)
{
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(kDoc));
    std::string found;
    // Covers a tag nested in itself and one under another parent: the outer element comes before
    // the inner one, and n=3 follows both.
    for (const XmlDocument::Element& element : document.ElementsByTag("XPathInfo"))
        found += Describe(element) + ";";
    EXPECT_EQ(found, "XPathInfo n=1;XPathInfo n=2;XPathInfo n=3;");
    EXPECT_TRUE(document.ElementsByTag("xpathinfo").empty());

    // Filled beforehand so that a failed FindAttribute can be seen to leave the caller's string
    // alone; it is reset before the second call for the same reason.
    std::string value = "unchanged";
    const XmlDocument::Element a = document.FindById("first");
    EXPECT_TRUE(a.FindAttribute("y", value));
    EXPECT_EQ(value, "2");
    value = "unchanged";
    EXPECT_FALSE(a.FindAttribute("Y", value));
    EXPECT_EQ(value, "unchanged");
}

TEST(XmlDocumentTest, ChangedValuesSurviveASaveAndKeepComments)
{
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(kDoc));
    // The element refers into the document, so values set through it appear in the later
    // SaveToString.
    XmlDocument::Element a = document.FindById("first");
    // The tab and the line break must be saved as character references, because a parser turns
    // them into blanks when they stand literally in an attribute value.
    const std::string tricky = "a&b<c\"d'e>f\tg\nh";
    // Indexes start at 0 with ID, so 1 is x, 2 is y and 3 is one past the end, which is refused.
    EXPECT_TRUE(a.SetAttributeValue(1, tricky));
    EXPECT_TRUE(a.SetAttributeValue(2, ""));
    EXPECT_FALSE(a.SetAttributeValue(3, "no such attribute"));

    const std::string saved = document.SaveToString();
    EXPECT_NE(saved.find("<!-- kept on save -->"), std::string::npos);
    // The test values hold no carriage return, so one found here could only come from the writer's
    // line ends.
    EXPECT_EQ(saved.find('\r'), std::string::npos);

    XmlDocument again;
    ASSERT_TRUE(again.LoadText(saved));
    EXPECT_EQ(Describe(again.FindById("first")), "A ID=first x=" + tricky + " y=");
    EXPECT_EQ(Describe(again.FindById("dup")), "C ID=dup where=nested");
    // Loading and saving again must change nothing, or a file would drift with each save.
    EXPECT_EQ(again.SaveToString(), saved);
}

TEST(XmlDocumentTest, FilesAreReadThroughGamePathsAndSavedWhole)
{
    testsupport::TempDir dir;
    testsupport::WriteText(dir.File("data.xml"), kDoc);
    // The file was written under dir.File's path, while this one joins the name with a backslash;
    // FileName must still give back the spelling passed in.
    const std::string gamePath = dir.Path() + "\\data.xml";

    XmlDocument document;
    ASSERT_TRUE(document.LoadFile(gamePath));
    EXPECT_EQ(document.FileName(), gamePath);
    document.FindById("first").SetAttributeValue(1, "9");
    ASSERT_TRUE(document.SaveFile(gamePath));
    EXPECT_EQ(testsupport::ReadText(dir.File("data.xml")), document.SaveToString());
    // No helper file may remain beside the saved one.
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "data.xml");

    // After a failed load the document has no file name, and saving it is refused without creating
    // a file.
    XmlDocument missing;
    EXPECT_FALSE(missing.LoadFile(dir.File("none.xml")));
    EXPECT_EQ(missing.FileName(), "");
    EXPECT_FALSE(missing.SaveFile(dir.File("none.xml")));
    EXPECT_FALSE(testsupport::Exists(dir.File("none.xml")));
    // This document is loaded, so the failure comes from the folder: SaveFile does not create
    // missing ones.
    EXPECT_FALSE(document.SaveFile(dir.File("no-such-dir/data.xml")));
}

TEST(XmlDocumentTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    testsupport::TempDir dir;
    testsupport::WriteText(dir.File("data.xml"), kDoc);
    XmlDocument document;
    ASSERT_TRUE(document.LoadFile(dir.File("data.xml")));
    document.FindById("first").SetAttributeValue(1, "changed");
    {
        // The limit is smaller than the document, so the write cannot finish. The braces lift it
        // before the folder is checked below.
        testsupport::ScopedFileSizeLimit full(64);
        EXPECT_FALSE(document.SaveFile(dir.File("data.xml")));
    }
    EXPECT_EQ(testsupport::ReadText(dir.File("data.xml")), kDoc);
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "data.xml");
}

} // namespace
