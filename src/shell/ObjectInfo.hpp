// The creation record every Object keeps: Name, Type, Function and Class.
#pragma once

#include <string>

class ObjectInfo {
public:
    ObjectInfo() = default;
    ObjectInfo(std::string name, std::string type, std::string function, std::string className);
    ObjectInfo(const ObjectInfo&) = default;
    ObjectInfo& operator=(const ObjectInfo&) = default;
    virtual ~ObjectInfo() = default;

    // The field named exactly by the key ("Name", "Type", "Function",
    // "Class"); the empty text for any other key.
    std::string Get(const std::string& key) const;

    const std::string& Name() const { return name_; }
    const std::string& Type() const { return type_; }
    const std::string& Function() const { return function_; }
    const std::string& Class() const { return class_; }

private:
    std::string name_;
    std::string type_;
    std::string function_;
    std::string class_;
};
