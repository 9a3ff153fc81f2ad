// One name and value pair of an XML element.
#include "shell/Attribute.hpp"

Attribute::Attribute(std::string name, std::string value)
    : name_(std::move(name))
    , value_(std::move(value))
{
}
