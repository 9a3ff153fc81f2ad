// The alias table of environment.xml.
#include "Folders.hpp"

// Builds the table on the first call and returns that same table by const reference afterwards.
// Each path is a slash plus a folder constant; only $Fonts also drops its last character, so
// "fonts/" becomes "/fonts".
const std::vector<PathAlias>& PathAliases()
{
    static const std::vector<PathAlias> kAliases = {
        {"$Environment", "/" + folders::kSettingsFile},
        {"$Levels", "/" + folders::kLevels},
        {"$HighScores", "/" + folders::kScores},
        {"$Picture", "/" + folders::kPicture},
        {"$Sprite", "/" + folders::kSprite},
        {"$Skins", "/" + folders::kSkins},
        {"$Textures", "/" + folders::kTextures},
        {"$ListItem", "/" + folders::kListItem},
        {"$RadioButton", "/" + folders::kRadioButton},
        {"$ScrollButton", "/" + folders::kScrollButton},
        {"$Edit", "/" + folders::kEdit},
        {"$Fonts", "/" + folders::kFonts.substr(0, folders::kFonts.size() - 1)},
        {"$Sound", "/" + folders::kSound},
    };
    return kAliases;
}
