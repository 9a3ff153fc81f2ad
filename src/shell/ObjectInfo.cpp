// Creation records.
#include "shell/ObjectInfo.hpp"

ObjectInfo::ObjectInfo(std::string name, std::string type, std::string function, std::string className)
    : name_(std::move(name))
    , type_(std::move(type))
    , function_(std::move(function))
    , class_(std::move(className))
{
}

std::string ObjectInfo::Get(const std::string& key) const
{
    // The comparison is case-sensitive, so "name" falls through to the last return. A caller
    // cannot tell an unknown key from a field that is itself empty.
    if (key == "Name")
        return name_;
    if (key == "Type")
        return type_;
    if (key == "Function")
        return function_;
    if (key == "Class")
        return class_;
    return std::string();
}
