// XML documents held in memory.
//
// Offers: loading a file (through the game's backslash paths) or a text,
// finding the first element in document order whose "ID" attribute equals a
// text (compared directly, so any byte of the text is safe), every element
// of a tag name in document order, an element's attributes in document
// order, changing the value of an attribute an element already has, and
// saving to a text or to a file through a temporary file and a rename.
// Comments, processing instructions and the declaration are kept on save.
// Does not offer: XPath, adding or removing nodes, validation, namespaces.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace platform {

struct XmlAttribute {
    std::string name;
    std::string value;
};

class XmlDocument {
public:
    // One element of a document; valid while its document is loaded and
    // unchanged in shape. A default-constructed element is "not found".
    class Element {
    public:
        Element() = default;
        explicit operator bool() const { return node_ != nullptr; }

        std::string Name() const;
        std::vector<XmlAttribute> Attributes() const;
        // The value of the first attribute of exactly that name; false when
        // the element has none.
        bool FindAttribute(std::string_view name, std::string& value) const;
        // Gives attribute number index (document order) a new value; false
        // when there is no such attribute.
        bool SetAttributeValue(std::size_t index, std::string_view value);

    private:
        friend class XmlDocument;
        explicit Element(pugi::xml_node_struct* node)
            : node_(node)
        {
        }
        pugi::xml_node_struct* node_ = nullptr;
    };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the document with the file's contents. False, leaving the
    // document empty, when the file is missing, unreadable or not
    // well-formed.
    bool LoadFile(std::string_view gamePath);
    bool LoadText(std::string_view text);
    bool IsLoaded() const { return loaded_; }
    // The path given to the LoadFile that loaded the document; empty
    // otherwise.
    const std::string& FileName() const { return fileName_; }

    Element FindById(std::string_view id) const;
    std::vector<Element> ElementsByTag(std::string_view tag) const;

    // The whole document as text ("\n" line ends, tab indentation).
    std::string SaveToString() const;
    // Writes SaveToString() through platform::WriteFileAtomic: on failure
    // the target is left as it was.
    bool SaveFile(std::string_view gamePath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool loaded_ = false;
    std::string fileName_;
};

} // namespace platform
