// The checks that fail the build: every file of the inventory is there
// with its size, pictures keep their transparent black apart from their
// colours, the glyph sheets obey the sheet rules and hold the game's texts
// within their places, the sounds are what the players expect, and the XML
// files have every entry the game looks for.
#pragma once

#include "DataTree.hpp"

#include <string>
#include <vector>

// Checks the written tree in dir (decoded from disk) and the generated
// defaults in tree; returns the problems found, empty when all is well.
std::vector<std::string> CheckTree(const std::string& dir, const DataTree& tree);
