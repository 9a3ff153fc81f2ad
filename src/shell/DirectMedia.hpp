// The sound manager: one entry per playing sound, keyed by file name, each
// with its own player. A shared sound has one entry per file and is played
// again on request once its previous play has ended; a new-instance sound
// gets an entry for every play, so copies can sound at once, which lives
// until that play has ended. Channel 0 is
// music, channel 1 the sound effects. A part of the system object; the
// entries and the channel volumes are process-wide.
#pragma once

#include "shell/MediaPlayer.hpp"
#include "shell/Settings.hpp"
#include "shell/SoundEntry.hpp"

#include <map>
#include <memory>
#include <string>

class DirectMedia : public virtual MediaPlayer, public virtual ScreenSettings {
public:
    using EntryMap = std::multimap<std::string, std::unique_ptr<SoundEntry>>;

    DirectMedia() = default;
    ~DirectMedia() override = default;

    // Opens the audio back end (a missing device leaves it silent); 0.
    static int Init();
    // Plays the file on the channel when the sound setting is on. The fourth
    // value is not read.
    static void Play(int channel, const std::string& file, int newInstance, int unused = 0);
    // A new entry under the file name owning the player; null for a null player.
    static SoundEntry* AddEntry(int channel, const std::string& file, int newInstance, int state,
                                std::unique_ptr<MediaPlayer> player);
    // Once per pass: carries out the replay requests of shared sounds, and
    // releases every new-instance entry whose sound has ended (or that has
    // no clip). A shared entry stays until ReleaseAll.
    static void Update();
    // On 1: every entry of the channel may be replayed. Otherwise: every
    // entry is switched off and its player's pause toggled.
    static void EnableChannel(int channel, int on);
    // Remembers the channel's volume (hundredths of a decibel) and applies
    // it to every player of the channel.
    static void SetVolume(int channel, int volume);
    // The volume last set for the channel (0 until set, and for channels
    // other than 0 and 1).
    static int GetVolume(int channel);
    // Closes and deletes every entry.
    static void ReleaseAll();
    // Every player released and both volumes back to 0, as at the start of a
    // process.
    static void ResetSoundState();

    static const EntryMap& GetEntries();
};
