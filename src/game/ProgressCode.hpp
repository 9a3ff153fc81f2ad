// The progress code: the text kept in the settings that says which group of
// ten levels the player has reached, and the two translations between that
// text and the first level of a group (10, 20, ... 60; 0 for none).
#pragma once

#include <string>

// The first level of the highest group reached: 10 to 60 for one of the six
// group codes, 0 for "none" and for any other text (compared byte for byte).
unsigned GetAccessibleLevel(std::string code);
// The code of the group that starts at the level; "none" for a level that
// starts no group.
std::string GetLevelKey(int level);
