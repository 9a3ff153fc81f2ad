// XML text writer and element reader.
#include "shell/XMLText.hpp"

#include "platform/Files.hpp"
#include "shell/AttributeList.hpp"
#include "shell/XMLFile.hpp"

#include <memory>

namespace {

// The text being written with the file it goes to, and the element being
// read with its file.
struct XMLTextState {
    // The target is only remembered here; nothing touches the disk until XMLFinishFile.
    std::string targetFile;
    // Set by XMLBeginFile for a non-empty name and cleared by XMLFinishFile, so finishing twice
    // returns 0 without writing again.
    bool begun = false;
    std::string textBuffer;
    std::string readFile;
    std::unique_ptr<AttributeList> currentList;
};
XMLTextState text;

// Appends to out instead of replacing in place, so the ampersand of an entity just written is not
// escaped again: a<b & c becomes a&lt;b &amp; c. The double quote must be escaped because values
// are written between double quotes.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

int XMLBeginFile(const std::string& file, const std::string& header)
{
    text.textBuffer = header;
    text.targetFile = file;
    text.begun = !file.empty();
    return text.begun ? 1 : 0;
}

// Leaves both the outer tag and the Info element open: attributes can follow until
// XMLEndAttributes closes the inner one, and XMLCloseElement needs the same tag to close the outer
// one.
void XMLOpenElement(const std::string& tag, const std::string& id)
{
    text.textBuffer += "\n\t<" + tag + ">";
    text.textBuffer += "\n\t<" + tag + "Info ID=\"";
    AppendEscaped(text.textBuffer, id);
    text.textBuffer += "\" ";
}

void XMLAddAttribute(const std::string& name, const std::string& value)
{
    text.textBuffer += name + "=\"";
    AppendEscaped(text.textBuffer, value);
    text.textBuffer += "\" ";
}

void XMLEndAttributes()
{
    text.textBuffer += "/>";
}

void XMLCloseElement(const std::string& tag)
{
    text.textBuffer += "\n\t</" + tag + ">";
}

int XMLFinishFile(const std::string& closing)
{
    if (!text.begun)
        return 0;
    // Cleared before the write, so a failed write also ends this text and a new attempt starts at
    // XMLBeginFile.
    text.begun = false;
    return platform::WriteFileAtomic(text.targetFile, text.textBuffer + "\n" + closing) ? 1 : 0;
}

int XMLSetReadFile(const std::string& file)
{
    text.readFile = file;
    return 1;
}

void XMLSelectNode(const std::string& id)
{
    // Dropped before the lookup, so values of the previous element cannot remain if the read
    // throws.
    text.currentList.reset();
    text.currentList = XMLFile::Read(text.readFile, id);
}

void XMLSelectNodeCached(const std::string& id)
{
    text.currentList.reset();
    text.currentList = XMLFile::ReadCached(text.readFile, id);
}

std::string XMLGetValue(const std::string& name)
{
    return text.currentList ? text.currentList->FindValue(name) : std::string();
}

void XMLEndRead(const std::string&)
{
    text.currentList.reset();
}

void ResetXMLText()
{
    text = XMLTextState{};
}
