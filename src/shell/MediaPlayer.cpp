// A clip's player.
#include "shell/MediaPlayer.hpp"

#include "shell/Settings.hpp"

MediaPlayer::~MediaPlayer()
{
    if (voice_ != 0)
        CloseClip();
}

int MediaPlayer::Init()
{
    if (voice_ != 0)
        CloseClip();
    fileName_.clear();
    audioOnly_ = 1;
    fullScreen_ = 0;
    rate_ = 1.0;
    return 0;
}

int MediaPlayer::OpenAndPlay(const std::string& file)
{
    // The first name sticks until Init clears it, so a later call with another file reopens the
    // stored clip.
    if (fileName_.empty())
        fileName_ = file;
    if (voice_ != 0)
        CloseClip();
    state_ = kStopped;
    // Only the field is set; the new voice gets its volume from a SetVolume call after the
    // opening.
    volume_ = -10000;
    if (const int result = OpenClip(fileName_); result != 0) {
        // OpenClip may fail with the voice already open, when Run is refused; this closes it and
        // sets kNoClip.
        CloseClip();
        return result;
    }
    return 0;
}

int MediaPlayer::OpenClip(const std::string& file)
{
    platform::AudioBackend& audio = platform::GetAudio();
    voice_ = audio.OpenVoice(file);
    if (voice_ == 0)
        return -1;
    audioOnly_ = 1;
    fullScreen_ = GetFullScreen();
    rate_ = 1.0;
    if (!audio.Run(voice_))
        return -1;
    state_ = kRunning;
    return 0;
}

void MediaPlayer::CloseClip()
{
    // Stopping has to come before CloseInterfaces, which closes the voice and forgets its id.
    if (voice_ != 0)
        platform::GetAudio().Stop(voice_);
    state_ = kStopped;
    audioOnly_ = 1;
    CloseInterfaces();
    state_ = kNoClip;
}

void MediaPlayer::CloseInterfaces()
{
    if (voice_ != 0)
        platform::GetAudio().CloseVoice(voice_);
    // Zero marks that there is no clip, so closing a second time reaches no voice.
    voice_ = 0;
}

// Does nothing unless an end was reported. Rewind is tried first, and only when it is refused is
// the clip stopped and run again.
int MediaPlayer::HandleGraphEvent()
{
    if (voice_ == 0)
        return 0;
    platform::AudioBackend& audio = platform::GetAudio();
    // Every end reported so far is taken, then the clip is rewound once.
    // Taking ends again after the rewind would never stop where a clip ends
    // as soon as it starts (no audio device).
    if (TakeEnded() && !audio.Rewind(voice_) && audio.Stop(voice_))
        audio.Run(voice_);
    return 0;
}

bool MediaPlayer::TakeEnded()
{
    // This lets DirectMedia::Update drop a new-instance entry whose file could not be opened.
    if (voice_ == 0)
        return true;
    platform::AudioBackend& audio = platform::GetAudio();
    bool ended = false;
    // Takes all waiting ends, so several of them count as one.
    while (audio.TakeEnd(voice_))
        ended = true;
    return ended;
}

void MediaPlayer::TogglePause()
{
    if (voice_ == 0)
        return;
    platform::AudioBackend& audio = platform::GetAudio();
    // The state changes only when the back end agrees, so after a refusal the next call tries the
    // same step again.
    if (state_ != kPaused && state_ != kStopped) {
        if (audio.Pause(voice_))
            state_ = kPaused;
    } else if (audio.Run(voice_)) {
        state_ = kRunning;
    }
}

int MediaPlayer::SetVolume(int volume)
{
    if (voice_ == 0)
        return 0;
    // Stored before the back end answers, so GetVolume returns it even after a -1.
    volume_ = volume;
    return platform::GetAudio().SetVolume(voice_, volume) ? 0 : -1;
}
