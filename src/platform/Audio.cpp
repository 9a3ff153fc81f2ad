// SDL_mixer's audio back end, the back end slot and the recording back end.
#include "platform/Audio.hpp"

#include "platform/Files.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

namespace platform {

namespace {

// One decoded file; null chunk when no device can play it.
struct Clip {
    // Owned by the clip and freed with it, which happens when the last voice sharing the clip lets
    // go.
    Mix_Chunk* chunk = nullptr;
    ~Clip()
    {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

class MixerAudio final : public AudioBackend {
public:
    MixerAudio()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        // Noted apart from the device, so that the destructor also shuts the subsystem down when
        // opening the device fails.
        subsystem_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            return;
        device_ = true;
        // Sized by the number of channels the mixer reports, not by the 16 asked for.
        owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(16)), 0);
    }

    ~MixerAudio() override
    {
        // The order matters: sound stops, then the voices drop their clips, which frees the chunks
        // while the mixer is still open, and only then do the device and the subsystem close.
        if (device_)
            Mix_HaltChannel(-1);
        voices_.clear();
        clips_.clear();
        if (device_)
            Mix_CloseAudio();
        if (subsystem_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId OpenVoice(const std::string& gamePath) override
    {
        const std::string path = NativePath(gamePath);
        // The cache holds weak pointers, so it finds a clip only while some voice keeps it alive.
        // A failed open leaves an empty entry behind, which the next CloseVoice sweeps out.
        std::shared_ptr<Clip> clip = clips_[path].lock();
        if (!clip) {
            if (device_) {
                // Read as every data file is, so that no kind of file at
                // the path can make the read wait.
                std::string bytes;
                if (!ReadWholeFile(gamePath, bytes) || bytes.size() > INT_MAX)
                    return 0;
                // The final 1 makes the loader close the memory reader. The bytes are needed only
                // during this call, since the chunk holds its own decoded samples.
                Mix_Chunk* chunk =
                    Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
                if (!chunk)
                    return 0;
                clip = std::make_shared<Clip>();
                clip->chunk = chunk;
            } else {
                // Without a device nothing is decoded, but a file that does not exist still gives
                // no voice.
                if (!FileExists(gamePath))
                    return 0;
                clip = std::make_shared<Clip>();
            }
            clips_[path] = clip;
        }
        const VoiceId id = nextId_++;
        voices_[id].clip = std::move(clip);
        return id;
    }

    void CloseVoice(VoiceId id) override
    {
        auto it = voices_.find(id);
        if (it == voices_.end())
            return;
        // Halts the sound and gives the channel back before the voice is erased; otherwise the
        // channel would stay marked as held with no voice left to free it.
        Release(it->second);
        voices_.erase(it);
        // Forget clips no voice uses any more.
        std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });
    }

    bool Run(VoiceId id) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        // Brings the voice up to date first, so a clip that ran out since the last call is
        // counted. A running voice at its end still answers true and stays silent until Stop or
        // Rewind.
        Refresh(*voice);
        switch (voice->mode) {
        case Mode::Running:
            return true;
        case Mode::Paused:
            voice->mode = Mode::Running;
            if (voice->channel >= 0) {
                Mix_Resume(voice->channel);
                return true;
            }
            // A paused voice without a channel either stood at its end, where it stays, or was
            // rewound or never started, and then plays from the start.
            return voice->atEnd || StartFromBeginning(*voice);
        case Mode::Stopped:
            voice->mode = Mode::Running;
            return StartFromBeginning(*voice);
        }
        return false;
    }

    bool Pause(VoiceId id) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        // Has to come before the mode changes, as Refresh skips paused voices. If the clip runs
        // out just after this call, the voice keeps its channel and the end is counted once it
        // runs again.
        Refresh(*voice);
        if (voice->channel >= 0)
            Mix_Pause(voice->channel);
        voice->mode = Mode::Paused;
        return true;
    }

    bool Stop(VoiceId id) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        // Release forgets the channel, so an end already reached must be counted before it. Ends
        // counted so far survive the stop and can still be taken.
        Refresh(*voice);
        Release(*voice);
        voice->mode = Mode::Stopped;
        voice->atEnd = false;
        return true;
    }

    bool Rewind(VoiceId id) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        Refresh(*voice);
        Release(*voice);
        voice->atEnd = false;
        // Only a running voice sounds again at once. A paused or stopped one keeps its mode and
        // starts from the beginning at the next Run.
        if (voice->mode == Mode::Running)
            return StartFromBeginning(*voice);
        return true;
    }

    bool TakeEnd(VoiceId id) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        // Ends are found by polling, here and in the other calls that refresh. Each call takes
        // one, so two plays that ended need two calls.
        Refresh(*voice);
        if (voice->pendingEnds == 0)
            return false;
        --voice->pendingEnds;
        return true;
    }

    bool SetVolume(VoiceId id, int hundredthsDb) override
    {
        Voice* voice = Find(id);
        if (!voice)
            return false;
        // Kept as given, for later plays too; MixerVolume clamps it when it is applied.
        voice->volume = hundredthsDb;
        if (voice->channel >= 0)
            Mix_Volume(voice->channel, MixerVolume(hundredthsDb));
        return true;
    }

    int ClipCount() const override
    {
        return static_cast<int>(std::count_if(clips_.begin(), clips_.end(),
                                               [](const auto& entry) { return !entry.second.expired(); }));
    }

    bool IsSilent() const override { return !device_; }

private:
    enum class Mode { Stopped, Running, Paused };

    struct Voice {
        std::shared_ptr<Clip> clip;
        Mode mode = Mode::Stopped;
        int channel = -1; // the mixer channel while the clip sounds
        bool atEnd = false;
        int pendingEnds = 0;
        int volume = 0;
    };

    Voice* Find(VoiceId id)
    {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    // A channel whose clip has finished goes back to the pool and the voice
    // stands at the end of its clip.
    void Refresh(Voice& voice)
    {
        // A paused voice keeps its channel, so that Run can resume it in place.
        if (voice.channel < 0 || voice.mode == Mode::Paused || Mix_Playing(voice.channel))
            return;
        owners_[static_cast<std::size_t>(voice.channel)] = 0;
        voice.channel = -1;
        voice.atEnd = true;
        ++voice.pendingEnds;
    }

    void Release(Voice& voice)
    {
        if (voice.channel < 0)
            return;
        Mix_HaltChannel(voice.channel);
        owners_[static_cast<std::size_t>(voice.channel)] = 0;
        voice.channel = -1;
    }

    int FreeChannel()
    {
        // Finished voices first hand back their channels, so the pool grows only when all are
        // really held.
        for (auto& [id, voice] : voices_)
            Refresh(voice);
        for (std::size_t channel = 0; channel < owners_.size(); ++channel)
            if (owners_[channel] == 0)
                return static_cast<int>(channel);
        const int channel = static_cast<int>(owners_.size());
        // With all 16 channels held this asks for 24 and returns channel 16, the first new one. If
        // the mixer grants no more, the result is -1.
        owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(channel + 8)), 0);
        return channel < static_cast<int>(owners_.size()) ? channel : -1;
    }

    // The voice must hold no channel on entry, or that channel would stay marked as held. Fails
    // when no channel is free or the mixer refuses the play.
    bool StartFromBeginning(Voice& voice)
    {
        voice.atEnd = false;
        if (!voice.clip->chunk) {
            // Nothing to hear: the play is over at once.
            voice.atEnd = true;
            // Counted as a finished play, so code waiting for the end of a sound also gets on
            // without a device.
            ++voice.pendingEnds;
            return true;
        }
        const int channel = FreeChannel();
        if (channel < 0)
            return false;
        // Set before the play starts, because the channel may still have the volume of the voice
        // that used it last.
        Mix_Volume(channel, MixerVolume(voice.volume));
        if (Mix_PlayChannel(channel, voice.clip->chunk, 0) != channel)
            return false;
        owners_[static_cast<std::size_t>(channel)] = 1;
        voice.channel = channel;
        return true;
    }

    bool subsystem_ = false;
    bool device_ = false;
    VoiceId nextId_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, std::weak_ptr<Clip>> clips_;
    std::vector<int> owners_; // 1 while a voice holds the channel
};

AudioBackend* installed = nullptr;
// Made on first use; never destroyed but by CloseAudio, so the end of the
// process leaves the device open as it is.
MixerAudio* mixer = nullptr;

} // namespace

AudioBackend& GetAudio()
{
    // An installed back end wins, and SDL_mixer's is not opened for it.
    if (installed)
        return *installed;
    if (!mixer)
        mixer = new MixerAudio();
    return *mixer;
}

void SetAudio(AudioBackend* backend)
{
    installed = backend;
}

void CloseAudio()
{
    // References from GetAudio to this back end and its voice ids end here. A later GetAudio opens
    // a new one, whose ids start at 1 again.
    delete mixer;
    mixer = nullptr;
}

int MixerVolume(int hundredthsDb)
{
    const int clamped = std::clamp(hundredthsDb, -10000, 0);
    // Dividing by 2000 turns hundredths of a decibel into a power of ten for amplitude: 0 gives
    // 128, -600 gives 64, -2000 gives 13 and -10000 rounds to 0.
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, clamped / 2000.0)));
}

RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice)
{
    if (voice < 1 || voice > static_cast<int>(voices.size()))
        return nullptr;
    // Ids are positions plus one. The pointer goes into the vector, so it holds only until the
    // next OpenVoice.
    Voice& found = voices[static_cast<std::size_t>(voice - 1)];
    return found.open ? &found : nullptr;
}

VoiceId RecordingAudio::OpenVoice(const std::string& gamePath)
{
    if (std::find(missing.begin(), missing.end(), gamePath) != missing.end())
        return 0;
    voices.push_back({});
    voices.back().path = gamePath;
    return static_cast<VoiceId>(voices.size());
}

void RecordingAudio::CloseVoice(VoiceId voice)
{
    if (Voice* found = Find(voice))
        found->open = false;
}

bool RecordingAudio::Run(VoiceId voice)
{
    Voice* found = Find(voice);
    if (!found)
        return false;
    // Going on from a pause is not counted as a new start.
    if (found->mode == Mode::Stopped)
        ++found->starts;
    found->mode = Mode::Running;
    return true;
}

bool RecordingAudio::Pause(VoiceId voice)
{
    Voice* found = Find(voice);
    if (!found)
        return false;
    found->mode = Mode::Paused;
    return true;
}

bool RecordingAudio::Stop(VoiceId voice)
{
    Voice* found = Find(voice);
    if (!found)
        return false;
    found->mode = Mode::Stopped;
    found->atEnd = false;
    return true;
}

bool RecordingAudio::Rewind(VoiceId voice)
{
    Voice* found = Find(voice);
    if (!found)
        return false;
    found->atEnd = false;
    // Rewinding a running voice begins a new play, so it counts as a start.
    if (found->mode == Mode::Running)
        ++found->starts;
    return true;
}

bool RecordingAudio::TakeEnd(VoiceId voice)
{
    Voice* found = Find(voice);
    if (!found || found->pendingEnds == 0)
        return false;
    --found->pendingEnds;
    return true;
}

bool RecordingAudio::SetVolume(VoiceId voice, int hundredthsDb)
{
    Voice* found = Find(voice);
    if (!found)
        return false;
    found->volume = hundredthsDb;
    return true;
}

int RecordingAudio::ClipCount() const
{
    // Counts different paths among open voices, as voices of one file share a clip: two on one
    // file and one on another make 2.
    std::set<std::string> paths;
    for (const Voice& voice : voices)
        if (voice.open)
            paths.insert(voice.path);
    return static_cast<int>(paths.size());
}

void RecordingAudio::EndClip(VoiceId voice)
{
    Voice* found = Find(voice);
    // A play ends once: further calls do nothing until Stop or Rewind clears the end mark.
    if (!found || found->mode != Mode::Running || found->atEnd)
        return;
    found->atEnd = true;
    ++found->pendingEnds;
}

bool RecordingAudio::IsSounding(VoiceId voice) const
{
    // Makes the same range and open checks as Find, which is not const and so cannot be called
    // here.
    if (voice < 1 || voice > static_cast<int>(voices.size()))
        return false;
    const Voice& found = voices[static_cast<std::size_t>(voice - 1)];
    return found.open && found.mode == Mode::Running && !found.atEnd;
}

} // namespace platform
