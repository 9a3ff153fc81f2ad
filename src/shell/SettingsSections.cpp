// The settings-section loaders and savers of Object. Each section is the
// element of the settings file whose "ID" is the section's name; its keys are
// that element's attributes. A loader changes nothing when its element is
// missing; a saver writes only attributes the element already has. When a
// save fails, the section's loader reads the values that were to be saved
// for the rest of the run: the file still holds older ones.
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The values of each section whose last save failed.
std::map<std::string, Values> unsavedSections;

std::string SettingsFile()
{
    return XMLFile::ExpandPath("$CurrentDir\\$Environment");
}

std::unique_ptr<AttributeList> ReadSection(const std::string& section)
{
    const auto unsaved = unsavedSections.find(section);
    if (unsaved == unsavedSections.end())
        return XMLFile::Read(SettingsFile(), section);
    auto list = std::make_unique<AttributeList>();
    for (const auto& [name, value] : unsaved->second)
        list->Add(std::make_unique<Attribute>(name, value));
    return list;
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

int SaveSection(const std::string& section, std::initializer_list<const char*> keys,
                const std::function<void(AttributeList&)>& fill,
                const std::function<void(const AttributeList&)>& afterWrite = nullptr)
{
    int result = 0;
    std::unique_ptr<AttributeList> list = XMLFile::Read(SettingsFile(), section);
    if (list && Object::GetSystem()) {
        fill(*list);
        result = XMLFile::Write(SettingsFile(), section, list.get());
        if (result && afterWrite && Object::GetSystem())
            afterWrite(*list);
    }
    if (result) {
        unsavedSections.erase(section);
        return result;
    }
    AttributeList memory;
    for (const char* key : keys)
        memory.Add(std::make_unique<Attribute>(key, ""));
    fill(memory);
    Values& values = unsavedSections[section];
    values.clear();
    for (std::size_t i = 0; i < memory.Count(); ++i)
        values.emplace_back(memory.At(i)->GetName(), memory.At(i)->GetValue());
    return 0;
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
        "_ScreenModeInfo", {"size_x", "size_y", "size_z", "fullscreen"},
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
    return SaveSection("_AudioModeInfo", {"MusicStatus", "SoundStatus", "MusicVolume", "SoundVolume"},
                       [](AttributeList& list) {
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
    return SaveSection("_ControllerInfo", {"LeftKey", "RightKey", "UpKey", "DownKey", "FireKey"},
                       [](AttributeList& list) {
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
    return SaveSection("_GameInfo", {"Background", "MoveBlocks", "GravityBlocks"}, [](AttributeList& list) {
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
    return SaveSection("_GameLoadInfo", {"GameLoadKey"},
                       [](AttributeList& list) { list.SetValue("GameLoadKey", GetGameLoadKey()); });
}

int Object::IsSectionUnsaved(const std::string& section)
{
    return unsavedSections.count(section) ? 1 : 0;
}

void Object::ForgetUnsavedSections()
{
    unsavedSections.clear();
}

int Object::ResetXMLCache()
{
    XMLFile::ResetCache();
    return 1;
}
