// The settings file: where it is, and what it holds as shipped.
#pragma once

#include <string>

// The file the "$Environment" alias names.
std::string SettingsFilePath();

// The settings file as shipped: every section with every key, since a save
// rewrites only the attributes that are already there. The data generator
// writes it for a new player; a save that finds no readable settings file
// makes one from it.
const std::string& ShippedSettingsText();
