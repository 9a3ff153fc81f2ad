// The settings file's place and its text as shipped.
#include "shell/SettingsFile.hpp"

#include "shell/XMLFile.hpp"

std::string SettingsFilePath()
{
    // Expanded anew on each call; no path is kept here.
    return XMLFile::ExpandPath("$CurrentDir\\$Environment");
}

const std::string& ShippedSettingsText()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. The ID values and attribute names must match the section names and key tables in
    // SettingsSections.cpp exactly, as a save adds no missing attribute.
    static const std::string kText =
        "<?xml version=\"1.0\"?>\n"
        "<Settings>\n"
        "\t<ScreenMode ID=\"_ScreenModeInfo\" size_x=\"800\" size_y=\"600\" size_z=\"16\" fullscreen=\"0\"/>\n"
        "\t<AudioMode ID=\"_AudioModeInfo\" MusicStatus=\"1\" SoundStatus=\"1\" MusicVolume=\"-1000\" "
        "SoundVolume=\"-1000\"/>\n"
        "\t<Controller ID=\"_ControllerInfo\" LeftKey=\"203\" RightKey=\"205\" UpKey=\"200\" DownKey=\"208\" "
        "FireKey=\"57\"/>\n"
        "\t<Game ID=\"_GameInfo\" Background=\"1\" MoveBlocks=\"2\" GravityBlocks=\"2\"/>\n"
        "\t<GameLoad ID=\"_GameLoadInfo\" GameLoadKey=\"none\"/>\n"
        "</Settings>\n";
    return kText;
}
