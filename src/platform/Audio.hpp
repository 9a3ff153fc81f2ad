// Sound clips.
//
// Offers: an audio back end slot. A back end opens voices: one voice per
// player of a sound file, playing the file's clip, which is decoded once per
// file and shared by every voice of that file; a voice sounds on a mixer
// channel of its own while it plays. Voices run, pause, stop, rewind to the
// start, report each time a play reached the end of the clip once, and take
// a volume in hundredths of a decibel (-10000 to 0). The default back end is
// SDL_mixer's; without an audio device it runs silently (every play ends as
// soon as it starts). A recording back end for tests.
// Does not offer: music streams, video, positions other than the start.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

using VoiceId = int; // 0: no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A stopped voice at the start of the file's clip (a game path); 0 when
    // the file cannot be opened.
    virtual VoiceId OpenVoice(const std::string& gamePath) = 0;
    virtual void CloseVoice(VoiceId voice) = 0;
    // Plays from where the voice stands: the start when it is stopped, on
    // from the pause when paused. A running voice carries on.
    virtual bool Run(VoiceId voice) = 0;
    virtual bool Pause(VoiceId voice) = 0;
    // Stops and goes back to the start.
    virtual bool Stop(VoiceId voice) = 0;
    // Back to the start; a running voice plays again from there.
    virtual bool Rewind(VoiceId voice) = 0;
    // True once for every time a play reached the end of the clip.
    virtual bool TakeEnd(VoiceId voice) = 0;
    virtual bool SetVolume(VoiceId voice, int hundredthsDb) = 0;
    // Decoded clips held at the moment.
    virtual int ClipCount() const = 0;
    // True when nothing can be heard (no audio device).
    virtual bool IsSilent() const = 0;
};

// The installed back end, else SDL_mixer's (opened on first use).
AudioBackend& GetAudio();
// Installs a back end (not owned); null restores SDL_mixer's.
void SetAudio(AudioBackend* backend);
// Closes SDL_mixer's back end and its device, if it was opened.
void CloseAudio();

// Hundredths of a decibel (clamped to -10000 to 0) as a mixer volume from 0
// to 128, by the decibel law: 128 * 10^(v / 2000), rounded.
int MixerVolume(int hundredthsDb);

// Keeps every voice it opens (never reuses an id) and lets the test decide
// when a clip ends.
class RecordingAudio final : public AudioBackend {
public:
    enum class Mode { Stopped, Running, Paused };
    struct Voice {
        std::string path;
        bool open = true;
        Mode mode = Mode::Stopped;
        bool atEnd = false;
        int pendingEnds = 0;
        int volume = 0;
        int starts = 0; // plays begun at the start of the clip
    };

    VoiceId OpenVoice(const std::string& gamePath) override;
    void CloseVoice(VoiceId voice) override;
    bool Run(VoiceId voice) override;
    bool Pause(VoiceId voice) override;
    bool Stop(VoiceId voice) override;
    bool Rewind(VoiceId voice) override;
    bool TakeEnd(VoiceId voice) override;
    bool SetVolume(VoiceId voice, int hundredthsDb) override;
    int ClipCount() const override;
    bool IsSilent() const override { return true; }

    // The clip of a running voice plays to its end.
    void EndClip(VoiceId voice);
    // Running and not at the end of the clip.
    bool IsSounding(VoiceId voice) const;
    const Voice& Get(VoiceId voice) const { return voices.at(static_cast<std::size_t>(voice - 1)); }

    std::vector<Voice> voices;
    // Paths that cannot be opened.
    std::vector<std::string> missing;

private:
    Voice* Find(VoiceId voice);
};

} // namespace platform
