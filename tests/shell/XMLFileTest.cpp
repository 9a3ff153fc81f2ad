// The XML store: path aliases, reads by ID, the cached read, writes.
#include "platform/Files.hpp"
#include "shell/XMLFile.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

// Puts a whole list into one string of "name=value" pairs, in list order with one space between,
// so a single comparison checks names, values, order and count. A null list gives "null" and a
// list without entries gives "", so the two cannot be confused.
std::string Dump(const AttributeList* list)
{
    if (!list)
        return "null";
    std::string text;
    for (std::size_t i = 0; i < list->Count(); ++i)
        text += (i ? " " : "") + list->At(i)->GetName() + "=" + list->At(i)->GetValue();
    return text;
}

// Writes the alias table in its stored order, each entry as "alias=path:type;", so {"$A", "\a\",
// 1} becomes "$A=\a\:1;". Order is part of the result because, of two entries with one name, the
// earlier one is used. An empty table gives "".
std::string AliasTable()
{
    std::string text;
    for (std::size_t i = 0; i < XMLFile::PathInfoCount(); ++i) {
        const XPathInfo* info = XMLFile::PathInfoAt(i);
        text += info->GetAlias() + "=" + info->GetPath() + ":" + std::to_string(info->GetType()) + ";";
    }
    return text;
}

// The store's aliases and cached document are reached through static functions, so they outlive a
// test object. The fixture shuts the store down on both sides of a test, to keep one test's
// aliases or document from answering in the next.
class XMLFileTest : public ::testing::Test {
protected:
    void SetUp() override { XMLFile::Shutdown(); }
    void TearDown() override
    {
        // This runs before the members are destroyed, so the store lets go of its document while
        // dir is still there.
        XMLFile::Shutdown();
        XMLFile::ResetCache();
    }
    testsupport::TempDir dir;
};

TEST_F(XMLFileTest, ExpandPathJoinsResolvedPiecesWithoutSeparators)
{
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", "/cur", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Textures", "\\textures\\", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Empty", "", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Dup", "first", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Dup", "second", 1));
    // A null entry is dropped, whereas both entries named $Dup are kept: six calls leave five
    // entries.
    XMLFile::AddPathInfo(nullptr);
    EXPECT_EQ(XMLFile::PathInfoCount(), 5u);

    struct Case {
        const char* path;
        const char* expanded;
    };
    // The path is cut at backslashes, each piece is looked up as a whole name, and the results are
    // joined with nothing between. So "$CurrentDir\name.jpg" becomes "/cur" + "name.jpg" =
    // "/curname.jpg", and a backslash in a result comes from an alias's own path. "$Textures1.jpg"
    // is not taken as $Textures with a tail, the letter case must match, and a forward slash does
    // not separate: "$CurrentDir/$Textures" is one piece that no alias has as its name.
    const Case cases[] = {
        {"", ""},
        {"$CurrentDir\\$Textures", "/cur\\textures\\"},
        {"\\$CurrentDir\\$Textures", "/cur\\textures\\"},
        {"$CurrentDir\\\\$Textures", "/cur\\textures\\"},
        {"$CurrentDir\\$Textures\\", "/cur\\textures\\"},
        {"\\\\", ""},
        {"$CurrentDir\\name.jpg", "/curname.jpg"},
        {"a\\b\\c", "abc"},
        {"$Textures1.jpg", "$Textures1.jpg"},
        {"$Empty\\x", "$Emptyx"},
        {"$Dup", "first"},
        {"$currentdir\\$Textures", "$currentdir\\textures\\"},
        {"$CurrentDir/$Textures", "$CurrentDir/$Textures"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLFile::ExpandPath(c.path), c.expanded) << c.path;
    EXPECT_EQ(XMLFile::ResolveAlias(""), "");
    // An alias whose path is empty gives back its own name, just as an unknown name does, so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(XMLFile::ResolveAlias("$Empty"), "$Empty");

    XMLFile::ClearPathInfo();
    // With no aliases left the names stay as they are, but the separators between them are still
    // dropped.
    EXPECT_EQ(XMLFile::ExpandPath("$CurrentDir\\$Textures"), "$CurrentDir$Textures");
}

TEST_F(XMLFileTest, LoadPathInfoBuildsTheAliasTable)
{
    // The file is named without a folder below and the current directory itself becomes an entry,
    // so the change of directory must come before cwd is built.
    testsupport::ScopedCurrentDir inside(dir.Path());
    const std::string cwd = "$CurrentDir=" + platform::CurrentDirectory() + ":1;";
    const char* const missingFile = nullptr;
    struct Case {
        const char* name;
        const char* text; // null: no file
        int result;
        std::string table;
    };
    // The rows tell three kinds of trouble apart. An unknown type word gives 0 and an empty table,
    // without even $CurrentDir. An element lacking an attribute ends the reading there but keeps
    // what came before and gives 1, so in "missing path" the sound $C is not taken. A file that is
    // absent or does not parse gives 0 and leaves $CurrentDir alone. The "good" row shows the type
    // numbers 1 to 4, and that nested elements count and attribute order does not.
    const std::vector<Case> cases = {
        {"good",
         "<Env><XPathInfo alias=\"$A\" path=\"\\a\\\" path_type=\"pt_file\"/>"
         "<Group><XPathInfo alias=\"$B\" path=\"b\" path_type=\"pt_register\"/></Group>"
         "<XPathInfo alias=\"$C\" path=\"\" path_type=\"pt_memory\"/>"
         "<XPathInfo path_type=\"pt_clipboard\" path=\"d\" alias=\"$D\" extra=\"1\"/></Env>",
         1, cwd + "$A=\\a\\:1;$B=b:2;$C=:3;$D=d:4;"},
        {"no aliases", "<Env><Other alias=\"$A\" path=\"a\" path_type=\"pt_file\"/></Env>", 1, cwd},
        {"unknown type",
         "<Env><XPathInfo alias=\"$A\" path=\"a\" path_type=\"pt_file\"/>"
         "<XPathInfo alias=\"$B\" path=\"b\" path_type=\"pt_disk\"/>"
         "<XPathInfo alias=\"$C\" path=\"c\" path_type=\"pt_file\"/></Env>",
         0, ""},
        {"type in upper case", "<Env><XPathInfo alias=\"$A\" path=\"a\" path_type=\"PT_FILE\"/></Env>", 0, ""},
        {"missing path",
         "<Env><XPathInfo alias=\"$A\" path=\"a\" path_type=\"pt_file\"/>"
         "<XPathInfo alias=\"$B\" path_type=\"pt_file\"/>"
         "<XPathInfo alias=\"$C\" path=\"c\" path_type=\"pt_file\"/></Env>",
         1, cwd + "$A=a:1;"},
        {"missing type before an unknown one",
         "<Env><XPathInfo alias=\"$A\" path=\"a\"/><XPathInfo alias=\"$B\" path=\"b\" path_type=\"x\"/></Env>", 1,
         cwd},
        {"duplicates",
         "<Env><XPathInfo alias=\"$CurrentDir\" path=\"/elsewhere\" path_type=\"pt_file\"/>"
         "<XPathInfo alias=\"$A\" path=\"one\" path_type=\"pt_file\"/>"
         "<XPathInfo alias=\"$A\" path=\"two\" path_type=\"pt_file\"/></Env>",
         1, cwd + "$CurrentDir=/elsewhere:1;$A=one:1;$A=two:1;"},
        {"not well-formed", "<Env><XPathInfo alias=\"$A\" path=\"a\" path_type=\"pt_file\"></Env>", 0, cwd},
        {"empty file", "", 0, cwd},
        {"missing file", missingFile, 0, cwd},
    };
    for (const Case& c : cases) {
        // The row without a text needs the file of the row before it gone.
        std::filesystem::remove("environment.xml");
        if (c.text)
            WriteText("environment.xml", c.text);
        // An entry from before the load: no expected table holds $Stale, so every row also checks
        // that loading starts from a cleared table, even when it fails.
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Stale", "x", 1));
        EXPECT_EQ(XMLFile::LoadPathInfo("environment.xml"), c.result) << c.name;
        EXPECT_EQ(AliasTable(), c.table) << c.name;
    }
    // The first of duplicated names wins, so $CurrentDir cannot be overridden.
    for (const Case& c : cases)
        if (std::string(c.name) == "duplicates")
            WriteText("environment.xml", c.text);
    // The last row had no file, so the duplicates are written and loaded again before names are
    // expanded.
    ASSERT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
    // The working directory comes out rather than "/elsewhere", and "one" rather than "two".
    EXPECT_EQ(XMLFile::ExpandPath("$CurrentDir\\$A"), platform::CurrentDirectory() + "one");
}

TEST_F(XMLFileTest, CurrentDirIsTakenWhole)
{
    std::string deep = dir.Path();
    // Each round adds 29 characters until the path has at least 400. The folder is made in each
    // round because create_directory makes one level at a time, and the length is spread over many
    // levels because a single name may not be that long.
    while (deep.size() < 400) {
        deep += "/a-rather-long-directory-name";
        std::filesystem::create_directory(deep);
    }
    testsupport::ScopedCurrentDir inside(deep);
    WriteText("environment.xml", "<Env/>");
    ASSERT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
    // The expected value comes from the standard library and not from platform::CurrentDirectory,
    // so a path cut short in there would show.
    EXPECT_EQ(XMLFile::ResolveAlias("$CurrentDir"), std::filesystem::current_path().string());
    EXPECT_GT(XMLFile::ResolveAlias("$CurrentDir").size(), 400u);
}

// The store that most tests start from. "dup" stands twice, first inside a group, so the first in
// document order is also the deeper one; "bare" has nothing but its ID; "it's" has a quote in its
// ID and escaped characters in its value. Tabs and the last line break belong to the text, which
// some tests compare byte for byte.
const char* const kStore = R"(<?xml version="1.0"?>
<Root>
	<Item ID="a" k="1" m="two words"/>
	<Item ID="bare"/>
	<Group><Item ID="dup" which="first"/></Group>
	<Item ID="dup" which="second"/>
	<Item ID="it's" v="&amp;&lt;&quot;'"/>
</Root>
)";

TEST_F(XMLFileTest, ReadGivesTheFirstElementWithTheId)
{
    WriteText(dir.File("store.xml"), kStore);
    WriteText(dir.File("broken.xml"), "<Root><Item ID=\"a\" k=\"1\"></Root>");
    WriteText(dir.File("empty.xml"), "");
    struct Case {
        const char* file;
        const char* id;
        const char* expected;
    };
    // IDs are matched with their letter case, and values come back unescaped. An unknown ID, a
    // missing file, an empty one and one that does not parse all give a null list, so a caller
    // cannot tell these apart.
    const Case cases[] = {
        {"store.xml", "a", "ID=a k=1 m=two words"},
        {"store.xml", "bare", "ID=bare"}, // an element found by its ID always holds that attribute
        {"store.xml", "dup", "ID=dup which=first"},
        {"store.xml", "it's", "ID=it's v=&<\"'"},
        {"store.xml", "A", "null"},
        {"store.xml", "missing", "null"},
        {"missing.xml", "a", "null"},
        {"broken.xml", "a", "null"},
        {"empty.xml", "a", "null"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File(c.file);
        EXPECT_EQ(Dump(XMLFile::Read(file, c.id).get()), c.expected) << c.file << " " << c.id;
        EXPECT_EQ(Dump(XMLFile::ReadCached(file, c.id).get()), c.expected) << c.file << " " << c.id;
        // A held document answers for whatever file is named next, so no row may leave one behind
        // for the row after it.
        XMLFile::ResetCache();
    }
    // Game paths with backslashes are read too.
    EXPECT_EQ(Dump(XMLFile::Read(dir.Path() + "\\store.xml", "a").get()), "ID=a k=1 m=two words");
}

TEST_F(XMLFileTest, ReadCachedKeepsItsDocumentUntilReleased)
{
    const std::string a = dir.File("a.xml");
    const std::string b = dir.File("b.xml");
    // The number in the text tells which load an answer came from: a gets a new number at each
    // step and b has 100. The elements x and y carry different attributes, so a second lookup in
    // the same document can be told from a repeated first one.
    auto version = [](int n) { return "<R><E ID=\"x\" v=\"" + std::to_string(n) + "\"/><E ID=\"y\" w=\"" + std::to_string(n) + "\"/></R>"; };
    auto cachedValue = [](const std::string& file, const std::string& id) {
        return Dump(XMLFile::ReadCached(file, id).get());
    };
    WriteText(a, version(1));
    WriteText(b, version(100));

    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=1");
    WriteText(a, version(2));
    EXPECT_EQ(cachedValue(a, "y"), "ID=y w=1");   // still the loaded document
    EXPECT_EQ(cachedValue(b, "x"), "ID=x v=1");   // whatever file is named
    XMLFile::ResetCache();
    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=2");   // loaded afresh after a reset

    EXPECT_EQ(cachedValue(a, "none"), "null");   // a failed lookup releases it
    WriteText(a, version(3));
    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=3");

    XMLFile::Read(b, "x");                       // so does a plain read
    WriteText(a, version(4));
    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=4");

    WriteText(dir.File("environment.xml"), "<Env/>");
    XMLFile::LoadPathInfo(dir.File("environment.xml"));   // and loading the aliases
    WriteText(a, version(5));
    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=5");

    XMLFile::Shutdown();                         // and shutting down
    WriteText(a, version(6));
    EXPECT_EQ(cachedValue(a, "x"), "ID=x v=6");
}

TEST_F(XMLFileTest, WriteChangesOnlyTheSelectedElementsExistingAttributes)
{
    const std::string file = dir.File("store.xml");
    using Pairs = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        const char* id;
        bool nullList;
        Pairs values;
        int result;
        std::vector<std::pair<const char*, const char*>> reads; // id, expected Read after the write
    };
    // Every list names ID as well, because an attribute the list leaves out is written empty, as m
    // is in the first row; without it the element would lose the ID it is found by. An attribute
    // the element lacks, such as z, is not added. A null list is a success that changes no value.
    // Markup characters in a value must come back from the file as they went in.
    const std::vector<Case> cases = {
        {"sets listed values, empties the rest, adds nothing",
         "a",
         false,
         {{"ID", "a"}, {"k", "a&b<c\"d'e"}, {"z", "new"}},
         1,
         {{"a", "ID=a k=a&b<c\"d'e m="}, {"dup", "ID=dup which=first"}}},
        {"first of two elements with one ID",
         "dup",
         false,
         {{"ID", "dup"}, {"which", "changed"}},
         1,
         {{"dup", "ID=dup which=changed"}, {"a", "ID=a k=1 m=two words"}}},
        {"null list changes nothing", "a", true, {}, 1, {{"a", "ID=a k=1 m=two words"}}},
        {"an ID with an apostrophe", "it's", false, {{"ID", "it's"}, {"v", "x"}}, 1, {{"it's", "ID=it's v=x"}}},
    };
    for (const Case& c : cases) {
        // Each row starts from the full store, so the changes of one row do not show in the next.
        WriteText(file, kStore);
        AttributeList list;
        for (const auto& [name, value] : c.values)
            list.Add(std::make_unique<Attribute>(name, value));
        EXPECT_EQ(XMLFile::Write(file, c.id, c.nullList ? nullptr : &list), c.result) << c.name;
        for (const auto& [id, expected] : c.reads)
            EXPECT_EQ(Dump(XMLFile::Read(file, id).get()), expected) << c.name << " " << id;
        // The save leaves no helper file beside the store.
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml") << c.name;
    }
}

TEST_F(XMLFileTest, AWriteThatCannotCompleteLeavesTheFileByteForByte)
{
    const std::string file = dir.File("store.xml");
    const std::string broken = "<Root><Item ID=\"a\" k=\"1\"></Root>";
    AttributeList list;
    list.Add(std::make_unique<Attribute>("k", "9"));
    struct Case {
        const char* name;
        const char* original; // null: no file
        const char* id;
        bool diskFull;
    };
    const Case cases[] = {
        {"unknown ID", kStore, "missing", false},
        {"ID in other letter case", kStore, "A", false},
        {"not well-formed", broken.c_str(), "a", false},
        {"missing file", nullptr, "a", false},
        {"disk full", kStore, "a", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (c.original)
            WriteText(file, c.original);
        // Neither of the two results a write gives, so the check below cannot pass on the starting
        // value.
        int result = -1;
        {
            // The limit holds just for this block: it must be lifted before the file is read back
            // and before the next row writes its store. The pointer stays null in rows that need
            // no limit. Sixteen bytes is less than the store's text, so the save cannot complete.
            std::unique_ptr<testsupport::ScopedFileSizeLimit> full;
            if (c.diskFull)
                full = std::make_unique<testsupport::ScopedFileSizeLimit>(16);
            result = XMLFile::Write(file, c.id, &list);
        }
        EXPECT_EQ(result, 0) << c.name;
        // With no file to begin with, the failed write must not create one: the text reads
        // "<missing>" and the folder stays empty.
        EXPECT_EQ(ReadText(file), c.original ? c.original : "<missing>") << c.name;
        EXPECT_EQ(testsupport::ListDir(dir.Path()), c.original ? "store.xml" : "") << c.name;
    }
}

TEST_F(XMLFileTest, UpdateChangesWhatTheFileHoldsAndSavesItInOneTrip)
{
    const std::string file = dir.File("store.xml");
    WriteText(file, kStore);
    std::string seen;
    std::string saved;
    // The function gets the attributes as the file holds them and edits them in place; returning
    // true asks for the save. Setting z does nothing, since SetValue changes an existing attribute
    // and does not add one.
    const auto change = [&seen](AttributeList& list) {
        seen = Dump(&list);
        list.SetValue("k", "9");
        list.SetValue("z", "not added");
        return true;
    };
    // The last argument runs after the save and gets the list as saved, so k is already 9 in it.
    EXPECT_EQ(XMLFile::Update(file, "a", change, [&saved](const AttributeList& list) { saved = Dump(&list); }), 1);
    EXPECT_EQ(seen, "ID=a k=1 m=two words");
    EXPECT_EQ(saved, "ID=a k=9 m=two words");
    EXPECT_EQ(Dump(XMLFile::Read(file, "a").get()), "ID=a k=9 m=two words");
    EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml");

    // Nothing is written, and the written step does not run, when the change
    // declines, the ID is unknown or the save cannot complete.
    struct Case {
        const char* name;
        const char* id;
        bool declines;
        bool diskFull;
    };
    const Case cases[] = {
        {"declined", "a", true, false},
        {"unknown ID", "missing", false, false},
        {"disk full", "a", false, true},
    };
    for (const Case& c : cases) {
        WriteText(file, kStore);
        bool written = false;
        int result = -1;
        {
            std::unique_ptr<testsupport::ScopedFileSizeLimit> full;
            if (c.diskFull)
                full = std::make_unique<testsupport::ScopedFileSizeLimit>(16);
            result = XMLFile::Update(
                file, c.id,
                [&c](AttributeList& list) {
                    // The value is changed even in the row that declines, to show that an edit
                    // made before returning false does not reach the file.
                    list.SetValue("k", "9");
                    return !c.declines;
                },
                [&written](const AttributeList&) { written = true; });
        }
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(ReadText(file), kStore) << c.name;
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml") << c.name;
    }
}

// A file's text, "<folder>" or "<missing>".
std::string Contents(const std::string& path)
{
    // The folder check comes first so that a folder is not read as text. Links are followed, so a
    // link shows the text of its target, and a link to nothing shows "<missing>".
    return std::filesystem::is_directory(path) ? "<folder>" : ReadText(path);
}

TEST_F(XMLFileTest, RemakeReplacesOnlyAMissingOrUnreadableFileAndKeepsTheUnreadableOne)
{
    // The fresh text has k as 0 and the readable one has 1, so the content shows whether the file
    // was replaced.
    const std::string fresh = "<Root><Item ID=\"a\" k=\"0\"/></Root>";
    const std::string readable = "<Root><Item ID=\"a\" k=\"1\"/></Root>";
    const std::string garbled = "<Root><Item ID=\"a\" k=\"1\"></Root>";
    // Twenty characters end right after the k, inside the Item tag, as when a save stopped
    // halfway.
    const std::string cutShort = readable.substr(0, 20);
    enum Kind { Missing, File, Folder, ReadOnlyFile, LinkToFile, DanglingLink };
    struct Case {
        const char* name;
        Kind kind;
        std::string original;
        int result;
        const char* listed;
        std::string after;
        std::string aside;
    };
    const std::string none = "<missing>";
    // A result of 1 means that a readable file is in place afterwards, whether it was made now or
    // was there already; 0 means that nothing was touched. The unreadable file is kept under its
    // name plus ".unreadable", with its old content. For the link to a garbled file, the "after"
    // text is that of kept.xml, read through the link.
    const Case cases[] = {
        {"missing", Missing, "", 1, "store.xml", fresh, none},
        {"garbled", File, garbled, 1, "store.xml store.xml.unreadable", fresh, garbled},
        {"cut short", File, cutShort, 1, "store.xml store.xml.unreadable", fresh, cutShort},
        {"empty", File, "", 1, "store.xml store.xml.unreadable", fresh, ""},
        {"a folder", Folder, "", 1, "store.xml store.xml.unreadable", fresh, "<folder>"},
        {"readable", File, readable, 1, "store.xml", readable, none},
        // Left as they are, so the write that follows fails as before.
        {"read-only and garbled", ReadOnlyFile, garbled, 0, "store.xml", garbled, none},
        {"a link to a garbled file", LinkToFile, garbled, 0, "kept.xml store.xml", garbled, none},
        {"a link to nothing", DanglingLink, "", 0, "store.xml", none, none},
    };
    const std::string file = dir.File("store.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows leave folders, links and files set aside, so the whole directory is removed and
        // made again, not just the store.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        if (c.kind == File || c.kind == ReadOnlyFile)
            WriteText(file, c.original);
        // The permission is taken away after the text is written, since the text could not be
        // written the other way round.
        if (c.kind == ReadOnlyFile)
            std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        if (c.kind == Folder)
            std::filesystem::create_directory(file);
        if (c.kind == LinkToFile)
            WriteText(dir.File("kept.xml"), c.original);
        // The link targets are relative and so resolve inside the test directory, where
        // "nowhere.xml" is never made.
        if (c.kind == LinkToFile || c.kind == DanglingLink)
            std::filesystem::create_symlink(c.kind == LinkToFile ? "kept.xml" : "nowhere.xml", file);

        EXPECT_EQ(XMLFile::RemakeIfUnreadable(file, fresh), c.result);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), c.listed);
        EXPECT_EQ(Contents(file), c.after);
        EXPECT_EQ(Contents(file + ".unreadable"), c.aside);
    }
}

TEST_F(XMLFileTest, APipeOrASocketIsReadAndSetAsideAsAnUnreadableFileWithoutWaiting)
{
    // Opening a pipe for reading normally waits for a writer, and none comes here. The deadline
    // ends the test if a call does wait.
    const testsupport::ScopedDeadline deadline(30);
    const std::string fresh = "<Root><Item ID=\"a\" k=\"0\"/></Root>";
    struct Case {
        const char* name;
        void (*make)(const std::string&);
    };
    const Case cases[] = {{"a pipe", &testsupport::MakePipe}, {"a socket", &testsupport::MakeSocket}};
    const std::string file = dir.File("store.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        c.make(file);
        EXPECT_EQ(Dump(XMLFile::Read(file, "a").get()), "null");
        EXPECT_EQ(Dump(XMLFile::ReadCached(file, "a").get()), "null");
        // A null list succeeds on a readable store that has the ID, so the 0 here comes from the
        // file not being readable.
        EXPECT_EQ(XMLFile::Write(file, "a", nullptr), 0);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml");

        EXPECT_EQ(XMLFile::RemakeIfUnreadable(file, fresh), 1);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml store.xml.unreadable");
        EXPECT_EQ(ReadText(file), fresh);
        // The pipe or socket itself was moved aside; it was not replaced by a plain file with its
        // content.
        EXPECT_EQ(platform::KindOf(file + ".unreadable"), platform::PathKind::Special);

        // Both names must be free again: the store's for the new pipe or socket, and the other so
        // that the listing below shows this call's work alone.
        std::filesystem::remove(file + ".unreadable");
        std::filesystem::remove(file);
        c.make(file);
        // Setting aside writes nothing in its place, unlike the remake above, so only the moved
        // entry is listed.
        EXPECT_EQ(XMLFile::SetAsideIfUnreadable(file), 1);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), "store.xml.unreadable");
    }
}

TEST_F(XMLFileTest, SetAsideTakesWhateverDoesNotLoadOutOfTheWayButALinkToNoFile)
{
    const std::string readable = "<Root><Item ID=\"a\" k=\"1\"/></Root>";
    const std::string garbled = "<Root><Item ID=\"a\" k=\"1\"></Root>";
    enum Kind { Missing, File, EmptyFolder, FullFolder, LinkToGarbled, LinkToFolder, DanglingLink };
    struct Case {
        const char* name;
        Kind kind;
        const char* listed;
    };
    // Every row expects the result 1, also those in which nothing is moved, so the result does not
    // tell whether something was set aside; the listing does. A folder goes aside even when it
    // holds files, but a link to a folder stays.
    const Case cases[] = {
        {"missing", Missing, ""},
        {"readable", File, "store.xml"},
        {"an empty folder", EmptyFolder, "store.xml.unreadable"},
        {"a folder holding a file", FullFolder, "store.xml.unreadable"},
        // The link itself goes aside; what it led to stays.
        {"a link to a garbled file", LinkToGarbled, "kept store.xml.unreadable"},
        // Left for the write to go through, or to fail on.
        {"a link to a folder", LinkToFolder, "kept store.xml"},
        {"a link to nothing", DanglingLink, "store.xml"},
    };
    const std::string file = dir.File("store.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        if (c.kind == File)
            WriteText(file, readable);
        if (c.kind == EmptyFolder || c.kind == FullFolder)
            std::filesystem::create_directory(file);
        if (c.kind == FullFolder)
            WriteText(file + "/inside.xml", readable);
        if (c.kind == LinkToGarbled)
            WriteText(dir.File("kept"), garbled);
        if (c.kind == LinkToFolder)
            std::filesystem::create_directory(dir.File("kept"));
        if (c.kind == LinkToGarbled || c.kind == LinkToFolder || c.kind == DanglingLink)
            std::filesystem::create_symlink(c.kind == DanglingLink ? "nowhere.xml" : "kept", file);

        EXPECT_EQ(XMLFile::SetAsideIfUnreadable(file), 1);
        EXPECT_EQ(testsupport::ListDir(dir.Path()), c.listed);
        if (c.kind == FullFolder) {
            // The folder was moved with its content.
            EXPECT_EQ(ReadText(dir.File("store.xml.unreadable/inside.xml")), readable);
        }
    }
}

TEST(AttributeListTest, FindAndSetTouchOnlyTheFirstExactName)
{
    AttributeList list;
    list.Add(std::make_unique<Attribute>("a", "1"));
    list.Add(std::make_unique<Attribute>("a", "2"));
    list.Add(std::make_unique<Attribute>("b", "3"));
    // A null attribute is not stored. Dump calls through every entry, so a stored one would break
    // it.
    list.Add(nullptr);
    list.SetValue("a", "x");
    // Neither a name in other letter case nor an unknown one changes or adds anything.
    list.SetValue("A", "y");
    list.SetValue("c", "z");
    EXPECT_EQ(Dump(&list), "a=x a=2 b=3");
    EXPECT_EQ(list.FindValue("a"), "x");
    // An absent name gives "", the same as an attribute whose value is empty, so this call cannot
    // show whether a name is there.
    EXPECT_EQ(list.FindValue("B"), "");
    EXPECT_EQ(list.FindValue("c"), "");
    // The list can still be asked after it is freed; it then answers as an empty one.
    list.Free();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.FindValue("a"), "");
}

} // namespace
