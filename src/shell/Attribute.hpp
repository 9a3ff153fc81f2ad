// One name and value pair of an XML element.
#pragma once

#include <string>

class Attribute {
public:
    Attribute(std::string name, std::string value);

    std::string GetName() const { return name_; }
    std::string GetValue() const { return value_; }

private:
    friend class AttributeList;
    std::string name_;
    std::string value_;
};
