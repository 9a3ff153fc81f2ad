// The sound manager.
#include "shell/DirectMedia.hpp"

#include "platform/Audio.hpp"

#include <array>

namespace {

// The sound players by file, the two channel volumes, and the guard of the
// entries.
struct SoundState {
    DirectMedia::EntryMap entries;
    std::array<int, 2> channelVolumes{};
    // Set while Play, AddEntry or ReleaseAll change the entries.
    bool changing = false;
};
// Never destroyed: the players stay as they are at the end of the process.
SoundState& media = *new SoundState();

// Marks the entries as being changed for the length of a scope. Calls that come in meanwhile see
// the flag and return early, so the map is not altered under a running loop. The destructor clears
// the flag on every way out, early returns included.
class ChangeGuard {
public:
    ChangeGuard() { media.changing = true; }
    ~ChangeGuard() { media.changing = false; }
    // A copy would clear the flag at its own end while the first guard is still in use.
    ChangeGuard(const ChangeGuard&) = delete;
    ChangeGuard& operator=(const ChangeGuard&) = delete;
};

// The caller must hold a ChangeGuard. The returned pointer stays valid while the map grows,
// because the map owns each entry through a unique_ptr; it dies with the entry.
SoundEntry* Insert(int channel, const std::string& file, int newInstance, int state,
                   std::unique_ptr<MediaPlayer> player)
{
    auto entry = std::make_unique<SoundEntry>();
    entry->channel = channel;
    entry->newInstance = newInstance;
    entry->state = state;
    entry->player = std::move(player);
    return media.entries.emplace(file, std::move(entry))->second.get();
}

} // namespace

int DirectMedia::Init()
{
    platform::GetAudio();
    return 0;
}

void DirectMedia::Play(int channel, const std::string& file, int newInstance, int /*unused*/)
{
    if (GetSoundStatus() != 1 || media.changing)
        return;
    ChangeGuard guard;
    if (newInstance == 0) {
        // New-instance entries share the key with the shared one and are skipped here. Finding the
        // shared entry only marks it for replay, and Update does the rewinding. An entry of a
        // switched-off channel gets no mark, but it still ends the call, so no second shared entry
        // appears.
        for (auto [it, end] = media.entries.equal_range(file); it != end; ++it) {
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
    // Taken before the move below empties the pointer; the player itself stays where it is.
    MediaPlayer& playing = *player;
    // The entry exists even when the file then fails to open. A new-instance entry of that kind
    // goes at the next Update, since a player without a clip counts as ended.
    Insert(channel, file, newInstance, SoundEntry::kPlaying, std::move(player));
    playing.OpenAndPlay(file);
    // This must follow OpenAndPlay, because SetVolume does nothing while the player has no clip.
    playing.SetVolume(GetVolume(channel));
}

SoundEntry* DirectMedia::AddEntry(int channel, const std::string& file, int newInstance, int state,
                                  std::unique_ptr<MediaPlayer> player)
{
    // Update and SetVolume use the player of an entry unchecked, so a null one must not get in.
    if (!player || media.changing)
        return nullptr;
    ChangeGuard guard;
    return Insert(channel, file, newInstance, state, std::move(player));
}

void DirectMedia::Update()
{
    if (media.changing)
        return;
    ChangeGuard guard;
    // The loop head has no increment: erase already returns the next entry, and the other paths
    // step at the bottom.
    for (auto it = media.entries.begin(); it != media.entries.end();) {
        SoundEntry& entry = *it->second;
        if (entry.newInstance != 0) {
            // A player of its own is done once its sound has ended.
            if (entry.player->TakeEnded()) {
                entry.player->CloseClip();
                it = media.entries.erase(it);
                continue;
            }
        } else if (entry.state == SoundEntry::kReplay) {
            // This rewinds only if the sound has ended. The request is spent either way, so one
            // made in mid-sound does not restart it.
            entry.player->HandleGraphEvent();
            entry.state = SoundEntry::kPlaying;
        }
        ++it;
    }
}

void DirectMedia::EnableChannel(int channel, int on)
{
    if (media.changing)
        return;
    // Only fields of the entries change here, not the map, so the flag is checked but no guard is
    // taken.
    for (auto& [file, entry] : media.entries) {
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
    if (media.changing)
        return;
    // Any other channel number has no remembered volume, yet entries carrying it are still set
    // below.
    if (channel >= 0 && channel < static_cast<int>(media.channelVolumes.size()))
        media.channelVolumes[static_cast<std::size_t>(channel)] = volume;
    for (auto& [file, entry] : media.entries)
        if (entry->channel == channel)
            entry->player->SetVolume(volume);
}

int DirectMedia::GetVolume(int channel)
{
    if (channel < 0 || channel >= static_cast<int>(media.channelVolumes.size()))
        return 0;
    return media.channelVolumes[static_cast<std::size_t>(channel)];
}

void DirectMedia::ReleaseAll()
{
    if (media.changing)
        return;
    ChangeGuard guard;
    while (!media.entries.empty()) {
        // The entry leaves the map before its player closes and is deleted at the end of each
        // turn.
        auto node = media.entries.extract(media.entries.begin());
        if (node.mapped()->player)
            node.mapped()->player->CloseClip();
    }
}

void DirectMedia::ResetSoundState()
{
    ReleaseAll();
    media = SoundState{};
}

const DirectMedia::EntryMap& DirectMedia::GetEntries()
{
    return media.entries;
}
