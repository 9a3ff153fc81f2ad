// The XML store and the path aliases.
#include "shell/XMLFile.hpp"

#include "platform/Files.hpp"
#include "platform/XmlDocument.hpp"

#include <string_view>
#include <vector>

namespace {

// The cached document, the name of what it holds, and the alias table.
struct XMLStore {
    std::unique_ptr<platform::XmlDocument> sharedDocument;
    std::string cachedName;
    std::vector<std::unique_ptr<XPathInfo>> aliasTable;
};
XMLStore store;

void ReleaseShared()
{
    store.sharedDocument.reset();
}

bool LoadShared(const std::string& file)
{
    ReleaseShared();
    auto document = std::make_unique<platform::XmlDocument>();
    if (!document->LoadFile(file))
        return false;
    store.sharedDocument = std::move(document);
    return true;
}

// Null for an element without attributes.
std::unique_ptr<AttributeList> ListOf(const platform::XmlDocument::Element& element)
{
    const std::vector<platform::XmlAttribute> attributes = element.Attributes();
    if (attributes.empty())
        return nullptr;
    auto list = std::make_unique<AttributeList>();
    for (const platform::XmlAttribute& attribute : attributes)
        list->Add(std::make_unique<Attribute>(attribute.name, attribute.value));
    return list;
}

// The element of that ID in the file, loaded into the document; empty when
// the file cannot be loaded or holds no such element.
platform::XmlDocument::Element LoadElement(platform::XmlDocument& document, const std::string& file,
                                           const std::string& id)
{
    if (!document.LoadFile(file))
        return {};
    return document.FindById(id);
}

// Each attribute of the element takes the list's value for its name ("" when
// the list lacks it); a null list changes nothing.
void SetValues(platform::XmlDocument::Element& element, const AttributeList* list)
{
    if (!list)
        return;
    const std::vector<platform::XmlAttribute> attributes = element.Attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (!element.SetAttributeValue(i, list->FindValue(attributes[i].name)))
            break;
}

int TypeOf(const std::string& pathType)
{
    if (pathType == "pt_file")
        return 1;
    if (pathType == "pt_register")
        return 2;
    if (pathType == "pt_memory")
        return 3;
    if (pathType == "pt_clipboard")
        return 4;
    return 0;
}

} // namespace

std::unique_ptr<AttributeList> XMLFile::Read(const std::string& file, const std::string& id)
{
    if (!(store.cachedName == file && store.sharedDocument)) {
        store.cachedName = file;
        if (!LoadShared(file))
            return nullptr;
    }
    std::unique_ptr<AttributeList> list;
    if (const platform::XmlDocument::Element element = store.sharedDocument->FindById(id))
        list = ListOf(element);
    ReleaseShared();
    return list;
}

std::unique_ptr<AttributeList> XMLFile::ReadCached(const std::string& file, const std::string& id)
{
    if (store.sharedDocument && store.sharedDocument->FileName() != store.cachedName)
        ReleaseShared();
    if (!store.sharedDocument) {
        if (!LoadShared(file))
            return nullptr;
        store.cachedName = store.sharedDocument->FileName();
    }
    const platform::XmlDocument::Element element = store.sharedDocument->FindById(id);
    if (!element) {
        ReleaseShared();
        return nullptr;
    }
    return ListOf(element);
}

int XMLFile::Write(const std::string& file, const std::string& id, const AttributeList* list)
{
    platform::XmlDocument document;
    platform::XmlDocument::Element element = LoadElement(document, file, id);
    if (!element)
        return 0;
    SetValues(element, list);
    return document.SaveFile(file) ? 1 : 0;
}

int XMLFile::Update(const std::string& file, const std::string& id, const std::function<bool(AttributeList&)>& change,
                    const std::function<void(const AttributeList&)>& written)
{
    // What a Read of the file leaves behind: its name cached, no document.
    store.cachedName = file;
    ReleaseShared();
    platform::XmlDocument document;
    platform::XmlDocument::Element element = LoadElement(document, file, id);
    if (!element)
        return 0;
    const std::unique_ptr<AttributeList> list = ListOf(element);
    if (!list || !change(*list))
        return 0;
    SetValues(element, list.get());
    if (!document.SaveFile(file))
        return 0;
    if (written)
        written(*list);
    return 1;
}

namespace {

// The path of the first alias named exactly piece; the piece itself when
// there is none or its path is empty.
std::string_view Resolved(std::string_view piece)
{
    for (const auto& entry : store.aliasTable)
        if (entry->GetAlias() == piece)
            return entry->GetPath().empty() ? piece : std::string_view(entry->GetPath());
    return piece;
}

} // namespace

std::string XMLFile::ExpandPath(const std::string& path)
{
    // Every piece before a backslash, and the last one when it is not
    // empty; the game builds file names this way many times a pass.
    std::string result;
    const std::string_view text(path);
    std::size_t start = 0;
    for (std::size_t end = text.find('\\'); end != std::string_view::npos; end = text.find('\\', start)) {
        result += Resolved(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        result += Resolved(text.substr(start));
    return result;
}

std::string XMLFile::ResolveAlias(const std::string& piece)
{
    return std::string(Resolved(piece));
}

int XMLFile::LoadPathInfo(const std::string& file)
{
    ClearPathInfo();
    AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", platform::CurrentDirectory(), 1));

    if (!LoadShared(file)) {
        ReleaseShared();
        return 0;
    }
    int result = 1;
    for (const platform::XmlDocument::Element& element : store.sharedDocument->ElementsByTag("XPathInfo")) {
        std::string alias;
        std::string path;
        std::string pathType;
        if (!element.FindAttribute("alias", alias) || !element.FindAttribute("path", path) ||
            !element.FindAttribute("path_type", pathType))
            break;
        const int type = TypeOf(pathType);
        if (type == 0) {
            ClearPathInfo();
            result = 0;
            break;
        }
        AddPathInfo(std::make_unique<XPathInfo>(alias, path, type));
    }
    ReleaseShared();
    return result;
}

void XMLFile::AddPathInfo(std::unique_ptr<XPathInfo> info)
{
    if (info)
        store.aliasTable.push_back(std::move(info));
}

void XMLFile::ClearPathInfo()
{
    store.aliasTable.clear();
}

std::size_t XMLFile::PathInfoCount()
{
    return store.aliasTable.size();
}

const XPathInfo* XMLFile::PathInfoAt(std::size_t index)
{
    return index < store.aliasTable.size() ? store.aliasTable[index].get() : nullptr;
}

namespace {

bool Loads(const std::string& file)
{
    return platform::XmlDocument().LoadFile(file);
}

bool SetAside(const std::string& file)
{
    return !platform::RenameAside(file, ".unreadable").empty();
}

} // namespace

int XMLFile::SetAsideIfUnreadable(const std::string& file)
{
    switch (platform::KindOf(file)) {
    case platform::PathKind::None:
        return 1;
    case platform::PathKind::File:
    case platform::PathKind::Folder:
    case platform::PathKind::Special:
        break;
    default:
        // A link (or what cannot be looked at) only when it leads to a file.
        if (!platform::FileExists(file))
            return 1;
    }
    return Loads(file) || SetAside(file) ? 1 : 0;
}

int XMLFile::RemakeIfUnreadable(const std::string& file, const std::string& text)
{
    switch (platform::KindOf(file)) {
    case platform::PathKind::None:
        break;
    case platform::PathKind::File:
    case platform::PathKind::Folder:
    case platform::PathKind::Special:
        if (Loads(file))
            return 1;
        if (platform::IsReadOnly(file) || !SetAside(file))
            return 0;
        break;
    default:
        return Loads(file) ? 1 : 0;
    }
    return platform::WriteFileAtomic(file, text) ? 1 : 0;
}

void XMLFile::ResetCache()
{
    store.cachedName.clear();
}

void XMLFile::Shutdown()
{
    ReleaseShared();
    ClearPathInfo();
}

void XMLFile::ResetStore()
{
    store = XMLStore{};
}
