// The settings-section loaders and savers of Object. Each section is the
// element of the settings file whose "ID" is the section's name; its keys are
// that element's attributes. A loader reads the whole section into a
// temporary record, checks it, and only then takes it over, and changes
// nothing when the element is missing; a saver fills and writes the element's
// existing attributes in one trip through the atomic writer, after making
// the file anew from the shipped one when it is missing or does not load
// (an unreadable one is kept under another name). When a save fails, or the
// element lacks one of the section's keys (which is not added; the others
// are written), the saver returns 0 and the section's loader reads the
// values that were to be saved for the rest of the run.
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/SettingsFile.hpp"
#include "shell/XMLFile.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// One key of a section: its attribute, the text to save from memory and the
// setter that takes a value read into memory.
struct Key {
    const char* name;
    std::string (*current)();
    void (*take)(const std::string& text);
};

template <int (*Get)(), void (*Set)(int)>
constexpr Key NumberKey(const char* name)
{
    return {name, [] { return IntToStr(Get()); }, [](const std::string& text) { Set(StrToInt(text)); }};
}

std::string ModeWidthText() { return IntToStr(static_cast<std::int32_t>(DirectDraw::GetModeWidth())); }
std::string ModeHeightText() { return IntToStr(static_cast<std::int32_t>(DirectDraw::GetModeHeight())); }
std::string ModeDepthText() { return IntToStr(static_cast<std::int32_t>(DirectDraw::GetModeDepth())); }

// The keys of each section, in the order the savers write them. The screen
// mode's three sizes are taken together (LoadScreenModeInfo), not one by one.
const std::vector<Key> kScreenModeKeys = {
    {"size_x", &ModeWidthText, nullptr},
    {"size_y", &ModeHeightText, nullptr},
    {"size_z", &ModeDepthText, nullptr},
    NumberKey<&GetFullScreen, &SetFullScreen>("fullscreen"),
};
const std::vector<Key> kAudioKeys = {
    NumberKey<&GetMusicStatus, &SetMusicStatus>("MusicStatus"),
    NumberKey<&GetSoundStatus, &SetSoundStatus>("SoundStatus"),
    NumberKey<&GetMusicVolume, &SetMusicVolume>("MusicVolume"),
    NumberKey<&GetSoundVolume, &SetSoundVolume>("SoundVolume"),
};
const std::vector<Key> kControllerKeys = {
    NumberKey<&GetLeftKey, &SetLeftKey>("LeftKey"), NumberKey<&GetRightKey, &SetRightKey>("RightKey"),
    NumberKey<&GetUpKey, &SetUpKey>("UpKey"),       NumberKey<&GetDownKey, &SetDownKey>("DownKey"),
    NumberKey<&GetFireKey, &SetFireKey>("FireKey"),
};
const std::vector<Key> kGameKeys = {
    NumberKey<&GetBackground, &SetBackground>("Background"),
    NumberKey<&GetMoveBlocks, &SetMoveBlocks>("MoveBlocks"),
    NumberKey<&GetGravityBlocks, &SetGravityBlocks>("GravityBlocks"),
};
const std::vector<Key> kGameLoadKeys = {
    {"GameLoadKey", [] { return GetGameLoadKey(); }, [](const std::string& text) { SetGameLoadKey(text); }},
};

using Values = std::vector<std::pair<std::string, std::string>>;

// The values of each section whose last save failed, as they were to be
// saved.
struct UnsavedSections {
    std::map<std::string, Values> sections;
};
UnsavedSections unsaved;

// The section as the file holds it, or as its failed save left it.
std::unique_ptr<AttributeList> ReadSection(const std::string& section)
{
    const auto found = unsaved.sections.find(section);
    if (found == unsaved.sections.end())
        return XMLFile::Read(SettingsFilePath(), section);
    auto list = std::make_unique<AttributeList>();
    for (const auto& [name, value] : found->second)
        list->Add(std::make_unique<Attribute>(name, value));
    return list;
}

// A section read, before it takes effect: one text per key.
std::vector<std::string> Parse(const AttributeList& list, const std::vector<Key>& keys)
{
    std::vector<std::string> texts;
    for (const Key& key : keys)
        texts.push_back(list.FindValue(key.name));
    return texts;
}

int LoadSection(const std::string& section, const std::vector<Key>& keys)
{
    const std::unique_ptr<AttributeList> list = ReadSection(section);
    if (!list)
        return 0;
    const std::vector<std::string> texts = Parse(*list, keys);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].take(texts[i]);
    return 1;
}

// The display mode the section's sizes ask for, checked: a size the display
// cannot show becomes the nearest one it can.
DisplayMode CheckedMode(const AttributeList& list)
{
    const auto size = [&list](const char* key) { return static_cast<std::uint32_t>(StrToInt(list.FindValue(key))); };
    const std::uint32_t depth = size("size_z");
    const std::uint32_t height = size("size_y");
    const std::uint32_t width = size("size_x");
    return DirectDraw::ShowableMode({width, height, depth});
}

void TakeMode(const DisplayMode& mode)
{
    DirectDraw::SetMode(mode.width, mode.height, mode.bitsPerPixel);
}

// Fills the element's existing attributes from memory and writes them in
// one trip; written runs after the file was saved. A save that failed, or
// found one of the keys missing from the element, returns 0 and keeps the
// values it was to save for the section's loader.
int SaveSection(const std::string& section, const std::vector<Key>& keys,
                const std::function<void(const AttributeList&)>& written = nullptr)
{
    const std::string file = SettingsFilePath();
    // A file that is missing or does not load has no section to write into.
    if (Object::GetSystem())
        XMLFile::RemakeIfUnreadable(file, ShippedSettingsText());
    Values values;
    for (const Key& key : keys)
        values.emplace_back(key.name, key.current());
    bool everyKey = true;
    const int saved = XMLFile::Update(
        file, section,
        [&values, &everyKey](AttributeList& list) {
            if (!Object::GetSystem())
                return false;
            for (const auto& [name, value] : values)
                everyKey = list.SetValue(name, value) && everyKey;
            return true;
        },
        [&written](const AttributeList& list) {
            if (written && Object::GetSystem())
                written(list);
        });
    if (saved && everyKey) {
        unsaved.sections.erase(section);
        return 1;
    }
    unsaved.sections[section] = std::move(values);
    return 0;
}

} // namespace

int Object::LoadScreenModeInfo(std::string)
{
    const std::unique_ptr<AttributeList> list = ReadSection("_ScreenModeInfo");
    if (!list || !GetSystem())
        return 0;
    // All read and checked before anything is taken over.
    const DisplayMode mode = CheckedMode(*list);
    const int fullScreen = StrToInt(list->FindValue("fullscreen"));
    TakeMode(mode);
    SetFullScreen(fullScreen);
    return 1;
}

int Object::SaveScreenModeInfo()
{
    // The sizes written become the configured mode again.
    return SaveSection("_ScreenModeInfo", kScreenModeKeys,
                       [](const AttributeList& list) { TakeMode(CheckedMode(list)); });
}

int Object::LoadAudioModeInfo(std::string)
{
    return LoadSection("_AudioModeInfo", kAudioKeys);
}

int Object::SaveAudioModeInfo()
{
    return SaveSection("_AudioModeInfo", kAudioKeys);
}

int Object::LoadControllerInfo(std::string)
{
    return LoadSection("_ControllerInfo", kControllerKeys);
}

int Object::SaveControllerInfo()
{
    return SaveSection("_ControllerInfo", kControllerKeys);
}

int Object::LoadGameInfo(std::string)
{
    return LoadSection("_GameInfo", kGameKeys);
}

int Object::SaveGameInfo()
{
    return SaveSection("_GameInfo", kGameKeys);
}

int Object::LoadGameLoadInfo(std::string)
{
    return LoadSection("_GameLoadInfo", kGameLoadKeys);
}

int Object::SaveGameLoadInfo()
{
    return SaveSection("_GameLoadInfo", kGameLoadKeys);
}

int Object::IsSectionUnsaved(const std::string& section)
{
    return unsaved.sections.count(section) ? 1 : 0;
}

void Object::ForgetUnsavedSections()
{
    unsaved = UnsavedSections{};
}

int Object::ResetXMLCache()
{
    XMLFile::ResetCache();
    return 1;
}
