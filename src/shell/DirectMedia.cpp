// The sound manager.
#include "shell/DirectMedia.hpp"

#include "platform/Audio.hpp"

#include <array>

namespace {

DirectMedia::EntryMap entries;
std::array<int, 2> channelVolumes{};
// Set while Play, AddEntry or ReleaseAll change the entries.
bool changing = false;

class ChangeGuard {
public:
    ChangeGuard() { changing = true; }
    ~ChangeGuard() { changing = false; }
    ChangeGuard(const ChangeGuard&) = delete;
    ChangeGuard& operator=(const ChangeGuard&) = delete;
};

SoundEntry* Insert(int channel, const std::string& file, int newInstance, int state,
                   std::unique_ptr<MediaPlayer> player)
{
    auto entry = std::make_unique<SoundEntry>();
    entry->channel = channel;
    entry->newInstance = newInstance;
    entry->state = state;
    entry->player = std::move(player);
    return entries.emplace(file, std::move(entry))->second.get();
}

} // namespace

int DirectMedia::Init()
{
    platform::GetAudio();
    return 0;
}

void DirectMedia::Play(int channel, const std::string& file, int newInstance, int /*unused*/)
{
    if (GetSoundStatus() != 1 || changing)
        return;
    ChangeGuard guard;
    if (newInstance == 0) {
        for (auto [it, end] = entries.equal_range(file); it != end; ++it) {
            SoundEntry& entry = *it->second;
            if (entry.newInstance != 0)
                continue;
            if (entry.state != SoundEntry::kChannelOff)
                entry.state = SoundEntry::kReplay;
            return;
        }
    }
    auto player = std::make_unique<MediaPlayer>();
    if (player->Init() != 0)
        return;
    MediaPlayer& playing = *player;
    Insert(channel, file, newInstance, SoundEntry::kPlaying, std::move(player));
    playing.OpenAndPlay(file);
    playing.SetVolume(GetVolume(channel));
}

SoundEntry* DirectMedia::AddEntry(int channel, const std::string& file, int newInstance, int state,
                                  std::unique_ptr<MediaPlayer> player)
{
    if (!player || changing)
        return nullptr;
    ChangeGuard guard;
    return Insert(channel, file, newInstance, state, std::move(player));
}

void DirectMedia::Update()
{
    if (changing)
        return;
    ChangeGuard guard;
    for (auto it = entries.begin(); it != entries.end();) {
        SoundEntry& entry = *it->second;
        if (entry.newInstance != 0) {
            // A player of its own is done once its sound has ended.
            if (entry.player->TakeEnded()) {
                entry.player->CloseClip();
                it = entries.erase(it);
                continue;
            }
        } else if (entry.state == SoundEntry::kReplay) {
            entry.player->HandleGraphEvent();
            entry.state = SoundEntry::kPlaying;
        }
        ++it;
    }
}

void DirectMedia::EnableChannel(int channel, int on)
{
    if (changing)
        return;
    for (auto& [file, entry] : entries) {
        if (entry->channel != channel)
            continue;
        if (on == 1) {
            entry->state = SoundEntry::kPlaying;
        } else {
            entry->state = SoundEntry::kChannelOff;
            entry->player->TogglePause();
        }
    }
}

void DirectMedia::SetVolume(int channel, int volume)
{
    if (changing)
        return;
    if (channel >= 0 && channel < static_cast<int>(channelVolumes.size()))
        channelVolumes[static_cast<std::size_t>(channel)] = volume;
    for (auto& [file, entry] : entries)
        if (entry->channel == channel)
            entry->player->SetVolume(volume);
}

int DirectMedia::GetVolume(int channel)
{
    if (channel < 0 || channel >= static_cast<int>(channelVolumes.size()))
        return 0;
    return channelVolumes[static_cast<std::size_t>(channel)];
}

void DirectMedia::ReleaseAll()
{
    if (changing)
        return;
    ChangeGuard guard;
    while (!entries.empty()) {
        auto node = entries.extract(entries.begin());
        if (node.mapped()->player)
            node.mapped()->player->CloseClip();
    }
}

const DirectMedia::EntryMap& DirectMedia::GetEntries()
{
    return entries;
}
