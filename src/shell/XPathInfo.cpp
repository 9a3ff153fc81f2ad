// One path alias.
#include "shell/XPathInfo.hpp"

// Moves both strings into the entry; the type is stored unchecked.
XPathInfo::XPathInfo(std::string alias, std::string path, int type)
    : alias_(std::move(alias))
    , path_(std::move(path))
    , type_(type)
{
}
