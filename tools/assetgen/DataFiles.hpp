// The XML data files: environment.xml with the path aliases, the default
// settings and high-score files (written only where the player has none),
// and the level files taken from the level sources.
#pragma once

#include "DataTree.hpp"

#include <string>

void MakeEnvironment(DataTree& tree);
void MakeSettings(DataTree& tree);
void MakeHighScores(DataTree& tree);
// Every level source levels/<n>.level as the game's Level_<n>.xml.
void MakeLevels(DataTree& tree, const std::string& sourceDir);
