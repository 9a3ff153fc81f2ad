// The settings-section loaders and savers of Object. Each section is the
// element of the settings file whose "ID" is the section's name; its keys are
// that element's attributes. A loader changes nothing when its element is
// missing; a saver writes only attributes the element already has.
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"

#include <cstdint>
#include <functional>

namespace {

std::string SettingsFile()
{
    return XMLFile::ExpandPath("$CurrentDir\\$Environment");
}

std::unique_ptr<AttributeList> ReadSection(const std::string& section)
{
    return XMLFile::Read(SettingsFile(), section);
}

int NumberOf(const AttributeList& list, const std::string& key)
{
    return StrToInt(list.FindValue(key));
}

void SetNumber(AttributeList& list, const std::string& key, std::int32_t value)
{
    list.SetValue(key, IntToStr(value));
}

// Reads the configured display mode from the list; a size the display
// cannot show becomes the nearest one it can.
void SetModeFrom(const AttributeList& list)
{
    const std::int32_t depth = NumberOf(list, "size_z");
    const std::int32_t height = NumberOf(list, "size_y");
    const std::int32_t width = NumberOf(list, "size_x");
    const DisplayMode mode = DirectDraw::ShowableMode(
        {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(depth)});
    DirectDraw::SetMode(mode.width, mode.height, mode.bitsPerPixel);
}

int SaveSection(const std::string& section, const std::function<void(AttributeList&)>& fill,
                const std::function<void(const AttributeList&)>& afterWrite = nullptr)
{
    std::unique_ptr<AttributeList> list = ReadSection(section);
    if (!list || !Object::GetSystem())
        return 0;
    fill(*list);
    const int result = XMLFile::Write(SettingsFile(), section, list.get());
    if (result && afterWrite && Object::GetSystem())
        afterWrite(*list);
    return result;
}

} // namespace

int Object::LoadScreenModeInfo(std::string)
{
    std::unique_ptr<AttributeList> list = ReadSection("_ScreenModeInfo");
    if (!list || !GetSystem())
        return 0;
    SetModeFrom(*list);
    SetFullScreen(NumberOf(*list, "fullscreen"));
    return 1;
}

int Object::SaveScreenModeInfo()
{
    return SaveSection(
        "_ScreenModeInfo",
        [](AttributeList& list) {
            SetNumber(list, "size_x", static_cast<std::int32_t>(DirectDraw::GetModeWidth()));
            SetNumber(list, "size_y", static_cast<std::int32_t>(DirectDraw::GetModeHeight()));
            SetNumber(list, "size_z", static_cast<std::int32_t>(DirectDraw::GetModeDepth()));
            SetNumber(list, "fullscreen", GetFullScreen());
        },
        SetModeFrom);
}

int Object::LoadAudioModeInfo(std::string)
{
    std::unique_ptr<AttributeList> list = ReadSection("_AudioModeInfo");
    if (!list)
        return 0;
    SetMusicStatus(NumberOf(*list, "MusicStatus"));
    SetSoundStatus(NumberOf(*list, "SoundStatus"));
    SetMusicVolume(NumberOf(*list, "MusicVolume"));
    SetSoundVolume(NumberOf(*list, "SoundVolume"));
    return 1;
}

int Object::SaveAudioModeInfo()
{
    return SaveSection("_AudioModeInfo", [](AttributeList& list) {
        SetNumber(list, "MusicStatus", GetMusicStatus());
        SetNumber(list, "SoundStatus", GetSoundStatus());
        SetNumber(list, "MusicVolume", GetMusicVolume());
        SetNumber(list, "SoundVolume", GetSoundVolume());
    });
}

int Object::LoadControllerInfo(std::string)
{
    std::unique_ptr<AttributeList> list = ReadSection("_ControllerInfo");
    if (!list)
        return 0;
    SetLeftKey(NumberOf(*list, "LeftKey"));
    SetRightKey(NumberOf(*list, "RightKey"));
    SetUpKey(NumberOf(*list, "UpKey"));
    SetDownKey(NumberOf(*list, "DownKey"));
    SetFireKey(NumberOf(*list, "FireKey"));
    return 1;
}

int Object::SaveControllerInfo()
{
    return SaveSection("_ControllerInfo", [](AttributeList& list) {
        SetNumber(list, "LeftKey", GetLeftKey());
        SetNumber(list, "RightKey", GetRightKey());
        SetNumber(list, "UpKey", GetUpKey());
        SetNumber(list, "DownKey", GetDownKey());
        SetNumber(list, "FireKey", GetFireKey());
    });
}

int Object::LoadGameInfo(std::string)
{
    std::unique_ptr<AttributeList> list = ReadSection("_GameInfo");
    if (!list)
        return 0;
    SetBackground(NumberOf(*list, "Background"));
    SetMoveBlocks(NumberOf(*list, "MoveBlocks"));
    SetGravityBlocks(NumberOf(*list, "GravityBlocks"));
    return 1;
}

int Object::SaveGameInfo()
{
    return SaveSection("_GameInfo", [](AttributeList& list) {
        SetNumber(list, "Background", GetBackground());
        SetNumber(list, "MoveBlocks", GetMoveBlocks());
        SetNumber(list, "GravityBlocks", GetGravityBlocks());
    });
}

int Object::LoadGameLoadInfo(std::string)
{
    std::unique_ptr<AttributeList> list = ReadSection("_GameLoadInfo");
    if (!list)
        return 0;
    SetGameLoadKey(list->FindValue("GameLoadKey"));
    return 1;
}

int Object::SaveGameLoadInfo()
{
    return SaveSection("_GameLoadInfo", [](AttributeList& list) { list.SetValue("GameLoadKey", GetGameLoadKey()); });
}

int Object::ResetXMLCache()
{
    XMLFile::ResetCache();
    return 1;
}
