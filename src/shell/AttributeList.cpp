// The attributes of one XML element.
#include "shell/AttributeList.hpp"

// Keeps an element's attributes in the order they were added and finds them by a linear search for
// the exact name. Add refuses null pointers, so the searches dereference entries unchecked.
std::string AttributeList::FindValue(const std::string& name) const
{
    for (const auto& item : items_)
        if (item->name_ == name)
            return item->value_;
    return std::string();
}

bool AttributeList::SetValue(const std::string& name, std::string value)
{
    for (const auto& item : items_) {
        if (item->name_ == name) {
            item->value_ = std::move(value);
            return true;
        }
    }
    return false;
}

void AttributeList::Add(std::unique_ptr<Attribute> attribute)
{
    if (attribute)
        items_.push_back(std::move(attribute));
}

void AttributeList::DeleteAll()
{
    items_.clear();
    // Clearing alone keeps the vector's capacity; this asks for that memory back too.
    items_.shrink_to_fit();
}

void AttributeList::Free()
{
    DeleteAll();
}

const Attribute* AttributeList::At(std::size_t index) const
{
    return index < items_.size() ? items_[index].get() : nullptr;
}
