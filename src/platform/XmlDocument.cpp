// XML documents over pugixml.
#include "platform/XmlDocument.hpp"

#include "platform/Files.hpp"

#include <pugixml.hpp>

namespace platform {

namespace {

// Keeps comments, processing instructions, the declaration and the doctype
// so that a saved file loses nothing but formatting.
constexpr unsigned kParseOptions = pugi::parse_full;

// Lets pugixml save into memory: each chunk it hands over is appended to the caller's string. The
// string is held by reference and must outlive the writer.
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out)
        : out_(out)
    {
    }
    void write(const void* data, std::size_t size) override
    {
        out_.append(static_cast<const char*>(data), size);
    }

private:
    std::string& out_;
};

// Calls visit on every element below root in document order, without
// recursion (a deep document must not exhaust the stack). Stops early when
// visit returns true; returns that element.
template <typename Visit>
pugi::xml_node WalkElements(pugi::xml_node root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element && visit(node))
            return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // A node without children is done, so climb until some ancestor has a next sibling. In
        // <a><b><c/></b><d/></a>, the walk leaves c, climbs to b and goes on to d. Reaching root
        // again means that everything was visited.
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return pugi::xml_node();
}

} // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument()
    : impl_(std::make_unique<Impl>())
{
}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::LoadFile(std::string_view gamePath)
{
    std::string bytes;
    if (!ReadWholeFile(gamePath, bytes)) {
        // LoadText is not reached on this path, so the previous document has to be dropped here.
        impl_->doc.reset();
        loaded_ = false;
        fileName_.clear();
        return false;
    }
    if (!LoadText(bytes))
        return false;
    // Set last, because LoadText clears the name.
    fileName_.assign(gamePath);
    return true;
}

bool XmlDocument::LoadText(std::string_view text)
{
    fileName_.clear();
    // load_buffer parses a copy, so the text may go away after the call. A text without any
    // element counts as a failed parse.
    const pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size(), kParseOptions);
    loaded_ = static_cast<bool>(result);
    // A failed parse can leave the nodes read before the error in the document; the reset drops
    // them.
    if (!loaded_)
        impl_->doc.reset();
    return loaded_;
}

XmlDocument::Element XmlDocument::FindById(std::string_view id) const
{
    if (!loaded_)
        return Element();
    const pugi::xml_node found = WalkElements(impl_->doc, [id](pugi::xml_node node) {
        const pugi::xml_attribute attr = node.attribute("ID");
        // The test of attr matters for an empty id: a missing attribute also reads as "", and
        // would otherwise match.
        return attr && std::string_view(attr.value()) == id;
    });
    // When nothing matched, the node is null and so the returned element tests false.
    return Element(found.internal_object());
}

std::vector<XmlDocument::Element> XmlDocument::ElementsByTag(std::string_view tag) const
{
    std::vector<Element> elements;
    if (!loaded_)
        return elements;
    WalkElements(impl_->doc, [&](pugi::xml_node node) {
        if (std::string_view(node.name()) == tag)
            elements.push_back(Element(node.internal_object()));
        // Never stops the walk, so every match is collected.
        return false;
    });
    return elements;
}

std::string XmlDocument::SaveToString() const
{
    std::string text;
    if (!loaded_)
        return text;
    StringWriter writer(text);
    // The output is UTF-8 whatever encoding was loaded, and pugixml adds an XML declaration if the
    // document has none.
    impl_->doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return text;
}

bool XmlDocument::SaveFile(std::string_view gamePath) const
{
    // Refusing here keeps an unloaded document from replacing the target with an empty file.
    if (!loaded_)
        return false;
    return WriteFileAtomic(gamePath, SaveToString());
}

std::string XmlDocument::Element::Name() const
{
    return node_ ? std::string(pugi::xml_node(node_).name()) : std::string();
}

std::vector<XmlAttribute> XmlDocument::Element::Attributes() const
{
    std::vector<XmlAttribute> list;
    if (!node_)
        return list;
    for (const pugi::xml_attribute attr : pugi::xml_node(node_).attributes())
        list.push_back(XmlAttribute{attr.name(), attr.value()});
    return list;
}

bool XmlDocument::Element::FindAttribute(std::string_view name, std::string& value) const
{
    // On both false returns value keeps what the caller had in it.
    if (!node_)
        return false;
    for (const pugi::xml_attribute attr : pugi::xml_node(node_).attributes()) {
        if (std::string_view(attr.name()) == name) {
            value = attr.value();
            return true;
        }
    }
    return false;
}

bool XmlDocument::Element::SetAttributeValue(std::size_t index, std::string_view value)
{
    if (!node_)
        return false;
    std::size_t i = 0;
    for (pugi::xml_attribute attr : pugi::xml_node(node_).attributes()) {
        // Index 2 is compared with 0, 1 and then 2, so the third attribute is changed. An empty
        // view may carry a null data pointer, so a literal "" is passed instead.
        if (i++ == index)
            return value.empty() ? attr.set_value("") : attr.set_value(value.data(), value.size());
    }
    return false;
}

} // namespace platform
