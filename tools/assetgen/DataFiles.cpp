// environment.xml, settings.xml, the default high scores and the levels.
#include "DataFiles.hpp"

#include "Folders.hpp"

#include "levels/LevelSource.hpp"
#include "shell/SettingsFile.hpp"

#include <stdexcept>

void MakeEnvironment(DataTree& tree)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<Environment>\n";
    for (const PathAlias& a : PathAliases())
        xml += "\t<XPathInfo alias=\"" + a.alias + "\" path=\"" + a.path + "\" path_type=\"pt_file\"/>\n";
    xml += "</Environment>\n";
    tree.Add("environment.xml", xml);
}

void MakeSettings(DataTree& tree)
{
    // The game makes the same file when a save finds none it can read.
    tree.Add(folders::kSettingsFile, ShippedSettingsText(), true);
}

void MakeHighScores(DataTree& tree)
{
    // The game's own writer form: header, one three-line record per entry,
    // a line feed and the closing tag. Record 10 holds the running game.
    struct Record {
        const char* name;
        int score;
    };
    const Record records[11] = {{"Tessa", 3000}, {"Quorv", 2500}, {"Gravity", 2000}, {"Spark", 1600},
                                {"Ironside", 1200}, {"Fuse", 900}, {"Pebble", 600}, {"Tinker", 400},
                                {"Novice", 200}, {"Rookie", 100}, {"", 0}};
    std::string xml = "<?xml version=\"1.0\" ?><Root>";
    for (int i = 0; i <= 10; ++i) {
        const std::string tag = "Gamer_" + std::to_string(i);
        xml += "\n\t<" + tag + ">";
        xml += "\n\t<" + tag + "Info ID=\"" + tag + "\" Gamer_Name=\"" + records[i].name + "\" Gamer_Score=\"" +
               std::to_string(records[i].score) + "\" />";
        xml += "\n\t</" + tag + ">";
    }
    xml += "\n</Root>";
    tree.Add(folders::kScores + "highscore.xml", xml, true);
}

void MakeLevels(DataTree& tree, const std::string& sourceDir)
{
    for (const levels::SourceFile& source : levels::FindSources(sourceDir)) {
        levels::Level level;
        std::string error;
        if (!levels::LoadLevel(source.path, source.number, level, error))
            throw std::runtime_error(error);
        tree.Add(folders::kLevels + "Level_" + std::to_string(source.number) + ".xml", levels::LevelXml(level));
    }
}
