// The attributes of one XML element, in document order, as the XML store
// reads and writes them.
#pragma once

#include "shell/Attribute.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class AttributeList {
public:
    AttributeList() = default;
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;
    ~AttributeList() = default;

    // The value of the first attribute of exactly that name; "" when there
    // is none.
    std::string FindValue(const std::string& name) const;
    // Gives the first attribute of exactly that name the new value; adds
    // nothing when there is none, and returns false.
    bool SetValue(const std::string& name, std::string value);
    // Appends the attribute; a null pointer is ignored.
    void Add(std::unique_ptr<Attribute> attribute);
    void DeleteAll();
    // Deletes every attribute and leaves the list empty.
    void Free();

    std::size_t Count() const { return items_.size(); }
    // Attribute number index in document order; null past the end.
    const Attribute* At(std::size_t index) const;

private:
    std::vector<std::unique_ptr<Attribute>> items_;
};
