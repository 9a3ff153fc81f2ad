// One path alias: a name such as "$Textures", the path it stands for, and
// the kind of place it names (1 file, 2 register, 3 memory, 4 clipboard;
// stored only).
#pragma once

#include <string>

class XPathInfo {
public:
    XPathInfo(std::string alias, std::string path, int type);
    virtual ~XPathInfo() = default;

    const std::string& GetAlias() const { return alias_; }
    const std::string& GetPath() const { return path_; }
    int GetType() const { return type_; }

private:
    std::string alias_;
    std::string path_;
    int type_;
};
