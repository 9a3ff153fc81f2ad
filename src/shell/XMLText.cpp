// XML text writer and element reader.
#include "shell/XMLText.hpp"

#include "platform/Files.hpp"
#include "shell/AttributeList.hpp"
#include "shell/XMLFile.hpp"

#include <memory>

namespace {

std::string targetFile;
bool begun = false;
std::string textBuffer;
std::string readFile;
std::unique_ptr<AttributeList> currentList;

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
    textBuffer = header;
    targetFile = file;
    begun = !file.empty();
    return begun ? 1 : 0;
}

void XMLOpenElement(const std::string& tag, const std::string& id)
{
    textBuffer += "\n\t<" + tag + ">";
    textBuffer += "\n\t<" + tag + "Info ID=\"";
    AppendEscaped(textBuffer, id);
    textBuffer += "\" ";
}

void XMLAddAttribute(const std::string& name, const std::string& value)
{
    textBuffer += name + "=\"";
    AppendEscaped(textBuffer, value);
    textBuffer += "\" ";
}

void XMLEndAttributes()
{
    textBuffer += "/>";
}

void XMLCloseElement(const std::string& tag)
{
    textBuffer += "\n\t</" + tag + ">";
}

int XMLFinishFile(const std::string& closing)
{
    if (!begun)
        return 0;
    begun = false;
    return platform::WriteFileAtomic(targetFile, textBuffer + "\n" + closing) ? 1 : 0;
}

int XMLSetReadFile(const std::string& file)
{
    readFile = file;
    return 1;
}

void XMLSelectNode(const std::string& id)
{
    currentList.reset();
    currentList = XMLFile::Read(readFile, id);
}

void XMLSelectNodeCached(const std::string& id)
{
    currentList.reset();
    currentList = XMLFile::ReadCached(readFile, id);
}

std::string XMLGetValue(const std::string& name)
{
    return currentList ? currentList->FindValue(name) : std::string();
}

void XMLEndRead(const std::string&)
{
    currentList.reset();
}
