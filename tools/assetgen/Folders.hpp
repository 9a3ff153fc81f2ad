// Where the data tree keeps each kind of file, and the path aliases of
// environment.xml that name those places. The game joins "$CurrentDir" (no
// trailing separator) and an alias path without a separator, so every
// folder path carries its own leading and trailing slash; "$Fonts" has no
// trailing one because the font loader adds a "\" itself.
#pragma once

#include <string>
#include <vector>

namespace folders {

inline const std::string kLevels = "levels/";
inline const std::string kScores = "scores/";
inline const std::string kPicture = "pictures/";
inline const std::string kSprite = "sprites/";
inline const std::string kSkins = "skins/";
inline const std::string kTextures = "textures/";
inline const std::string kListItem = "listitem/";
inline const std::string kRadioButton = "radiobutton/";
inline const std::string kScrollButton = "scrollbutton/";
inline const std::string kEdit = "edit/";
inline const std::string kFonts = "fonts/";
inline const std::string kSound = "sound/";
inline const std::string kSettingsFile = "settings.xml";

} // namespace folders

struct PathAlias {
    std::string alias;
    std::string path;  // as environment.xml states it
};

// Every alias the game uses, in the order environment.xml lists them.
const std::vector<PathAlias>& PathAliases();
