// The name a cached picture is kept under: the file name and a second text
// that the cache always leaves empty.
#pragma once

#include <string>

struct ResourceName {
    std::string file;
    std::string second;
};
