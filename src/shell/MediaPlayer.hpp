// One sound clip's player over the platform's audio back end: opens the
// file, plays it, rewinds it when it has ended, pauses and resumes it, and
// sets its volume.
#pragma once

#include "platform/Audio.hpp"

#include <string>

class MediaPlayer {
public:
    enum State { kNoClip = 0, kStopped = 1, kRunning = 2, kPaused = 3 };

    MediaPlayer() = default;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;
    // Closes a clip that is still open.
    virtual ~MediaPlayer();

    // Clears the file name, the flags and the clip; 0.
    int Init();
    int Play(const std::string& file) { return OpenAndPlay(file); }
    // Stores the file name when there is none yet, closes an open clip and
    // opens and runs the clip of the stored name. 0, or -1 when it cannot be
    // opened or run (the player then has no clip).
    int OpenAndPlay(const std::string& file);
    int OpenClip(const std::string& file);
    void CloseClip();
    void CloseInterfaces();
    // Rewinds the clip to its start for every end it reached; 0.
    int HandleGraphEvent();
    // Takes the ends the clip reached: whether it played to its end since
    // the last call. A player without a clip has nothing left to play: true.
    bool TakeEnded();
    // Pauses a running player, runs a paused or stopped one.
    void TogglePause();
    // Without a clip 0 and nothing stored; else stores and applies it: 0,
    // or -1 when the back end refuses.
    int SetVolume(int volume);

    const std::string& GetFileName() const { return fileName_; }
    int GetState() const { return state_; }
    int GetVolume() const { return volume_; }
    int IsAudioOnly() const { return audioOnly_; }
    int HasClip() const { return voice_ != 0 ? 1 : 0; }
    platform::VoiceId GetVoice() const { return voice_; }

private:
    std::string fileName_;
    int audioOnly_ = 1;
    int fullScreen_ = 0;
    int volume_ = 0;
    int state_ = kNoClip;
    double rate_ = 1.0;
    platform::VoiceId voice_ = 0;
};
