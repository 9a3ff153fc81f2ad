// The sound manager against the recording audio back end: shared and
// new-instance plays, replay requests, new instances released when they end,
// channels, volumes and release.
#include "shell/DirectMedia.hpp"

#include "platform/Audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::string kFocus = "sound\\item_focus.wav";
const std::string kBomb = "sound\\bomb_detonation.wav";
using Mode = platform::RecordingAudio::Mode;

class DirectMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetAudio(&audio);
        SetSoundStatus(1);
        DirectMedia::SetVolume(0, 0);
        DirectMedia::SetVolume(1, 0);
        ASSERT_EQ(DirectMedia::Init(), 0);
    }
    void TearDown() override
    {
        DirectMedia::ReleaseAll();
        DirectMedia::SetVolume(1, 0);
        platform::SetAudio(nullptr);
        SetSoundStatus(1);
    }

    static std::size_t Count(const std::string& file) { return DirectMedia::GetEntries().count(file); }
    static SoundEntry& First(const std::string& file) { return *DirectMedia::GetEntries().find(file)->second; }
    const platform::RecordingAudio::Voice& VoiceOf(const std::string& file)
    {
        return audio.Get(First(file).player->GetVoice());
    }

    platform::RecordingAudio audio;
};

TEST_F(DirectMediaTest, NothingIsMadeWhileSoundIsOff)
{
    SetSoundStatus(0);
    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Play(1, kBomb, 1);
    EXPECT_TRUE(DirectMedia::GetEntries().empty());
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(DirectMediaTest, ASharedSoundHasOneEntryAndASecondPlayOnlyAsksForAReplay)
{
    DirectMedia::Play(1, kFocus, 0);
    ASSERT_EQ(Count(kFocus), 1u);
    SoundEntry& entry = First(kFocus);
    EXPECT_EQ(entry.channel, 1);
    EXPECT_EQ(entry.newInstance, 0);
    EXPECT_EQ(entry.state, SoundEntry::kPlaying);
    EXPECT_EQ(entry.player->GetState(), MediaPlayer::kRunning);
    EXPECT_EQ(entry.player->GetFileName(), kFocus);
    EXPECT_TRUE(audio.IsSounding(entry.player->GetVoice()));

    DirectMedia::Play(1, kFocus, 0, 7);
    EXPECT_EQ(Count(kFocus), 1u);
    EXPECT_EQ(entry.state, SoundEntry::kReplay);
    EXPECT_EQ(audio.voices.size(), 1u);
}

TEST_F(DirectMediaTest, AReplayTakesEffectOnlyOnceThePreviousPlayHasEnded)
{
    struct Step {
        const char* what;
        bool endBefore; // the clip reaches its end before this pass
        bool play;      // the sound is played again in this pass
        int starts;     // plays from the start after the pass's Update
        int state;
        bool sounding;
    };
    const Step steps[] = {
        {"replayed while playing", false, true, 1, SoundEntry::kPlaying, true},
        {"a pass without a request", false, false, 1, SoundEntry::kPlaying, true},
        {"ended, nothing asked", true, false, 1, SoundEntry::kPlaying, false},
        {"replayed after the end", false, true, 2, SoundEntry::kPlaying, true},
        {"ended and replayed in one pass", true, true, 3, SoundEntry::kPlaying, true},
        {"the request is not kept", false, false, 3, SoundEntry::kPlaying, true},
    };
    DirectMedia::Play(1, kFocus, 0);
    const platform::VoiceId voice = First(kFocus).player->GetVoice();
    for (const Step& step : steps) {
        if (step.endBefore)
            audio.EndClip(voice);
        if (step.play)
            DirectMedia::Play(1, kFocus, 0);
        DirectMedia::Update();
        EXPECT_EQ(audio.Get(voice).starts, step.starts) << step.what;
        EXPECT_EQ(First(kFocus).state, step.state) << step.what;
        EXPECT_EQ(audio.IsSounding(voice), step.sounding) << step.what;
    }
    EXPECT_EQ(Count(kFocus), 1u);
}

TEST_F(DirectMediaTest, EveryNewInstanceAddsAnEntrySharingOneClip)
{
    for (int bomb = 0; bomb < 3; ++bomb)
        DirectMedia::Play(1, kBomb, 1);
    EXPECT_EQ(Count(kBomb), 3u);
    EXPECT_EQ(audio.voices.size(), 3u);
    EXPECT_EQ(audio.ClipCount(), 1) << "the clip is decoded once for all of them";
    for (const auto& [file, entry] : DirectMedia::GetEntries())
        EXPECT_TRUE(audio.IsSounding(entry->player->GetVoice()));

    // New instances are never replayed by Update, even when asked.
    First(kBomb).state = SoundEntry::kReplay;
    DirectMedia::Update();
    EXPECT_EQ(audio.Get(First(kBomb).player->GetVoice()).starts, 1);
}

TEST_F(DirectMediaTest, ANewInstanceIsReleasedOnceItsSoundHasEnded)
{
    // Many plays over a long game keep only the players that still sound.
    for (int play = 0; play < 200; ++play) {
        DirectMedia::Play(1, kBomb, 1);
        audio.EndClip(static_cast<platform::VoiceId>(audio.voices.size()));
        DirectMedia::Update();
    }
    EXPECT_EQ(Count(kBomb), 0u);
    for (const auto& voice : audio.voices)
        EXPECT_FALSE(voice.open);

    // One still sounding and one paused with its channel stay; the shared
    // player stays after its end too.
    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Play(1, kBomb, 1);
    DirectMedia::Play(0, kBomb, 1);
    const auto sounding = static_cast<platform::VoiceId>(audio.voices.size() - 1);
    const auto paused = static_cast<platform::VoiceId>(audio.voices.size());
    DirectMedia::EnableChannel(0, 1);
    DirectMedia::EnableChannel(0, 0);
    audio.EndClip(First(kFocus).player->GetVoice());
    DirectMedia::Update();
    EXPECT_EQ(Count(kFocus), 1u);
    EXPECT_EQ(Count(kBomb), 2u);
    EXPECT_TRUE(audio.Get(sounding).open);
    EXPECT_TRUE(audio.Get(paused).open);

    // Ended, each goes at the next update.
    audio.EndClip(sounding);
    DirectMedia::Update();
    EXPECT_EQ(Count(kBomb), 1u);
    EXPECT_FALSE(audio.Get(sounding).open);
    DirectMedia::EnableChannel(0, 0);
    DirectMedia::EnableChannel(0, 1);
    audio.EndClip(paused);
    DirectMedia::Update();
    EXPECT_EQ(Count(kBomb), 0u);
    EXPECT_EQ(Count(kFocus), 1u);

    // A new instance whose file cannot be opened never sounds: it goes too.
    audio.missing.push_back(kBomb);
    DirectMedia::Play(1, kBomb, 1);
    EXPECT_EQ(Count(kBomb), 1u);
    DirectMedia::Update();
    EXPECT_EQ(Count(kBomb), 0u);
}

TEST_F(DirectMediaTest, VolumesApplyToTheChannelsPlayersAndToLaterSounds)
{
    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Play(0, kBomb, 1);
    EXPECT_EQ(VoiceOf(kFocus).volume, 0);

    DirectMedia::SetVolume(1, -2000);
    EXPECT_EQ(DirectMedia::GetVolume(1), -2000);
    EXPECT_EQ(VoiceOf(kFocus).volume, -2000);
    EXPECT_EQ(First(kFocus).player->GetVolume(), -2000);
    EXPECT_EQ(VoiceOf(kBomb).volume, 0) << "another channel";

    const std::string later = "sound\\teleport.wav";
    DirectMedia::Play(1, later, 1);
    EXPECT_EQ(VoiceOf(later).volume, -2000);
    EXPECT_EQ(DirectMedia::GetVolume(5), 0);
    DirectMedia::SetVolume(5, -100); // no such channel: nothing to remember, no player touched
    EXPECT_EQ(DirectMedia::GetVolume(5), 0);
}

TEST_F(DirectMediaTest, SwitchingTheChannelOffPausesAndOnResumes)
{
    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Play(0, kBomb, 1);
    const platform::VoiceId voice = First(kFocus).player->GetVoice();

    // Off as the audio screen does it: on, then off.
    DirectMedia::EnableChannel(1, 1);
    DirectMedia::EnableChannel(1, 0);
    EXPECT_EQ(First(kFocus).state, SoundEntry::kChannelOff);
    EXPECT_EQ(audio.Get(voice).mode, Mode::Paused);
    EXPECT_EQ(First(kFocus).player->GetState(), MediaPlayer::kPaused);
    EXPECT_TRUE(audio.IsSounding(First(kBomb).player->GetVoice())) << "channel 0 is left alone";

    // A play while off is not turned into a replay.
    DirectMedia::Play(1, kFocus, 0);
    EXPECT_EQ(First(kFocus).state, SoundEntry::kChannelOff);

    // On again: off, then on. The clip goes on from where it stopped.
    DirectMedia::EnableChannel(1, 0);
    DirectMedia::EnableChannel(1, 1);
    EXPECT_EQ(First(kFocus).state, SoundEntry::kPlaying);
    EXPECT_EQ(audio.Get(voice).mode, Mode::Running);
    EXPECT_EQ(audio.Get(voice).starts, 1);
    EXPECT_TRUE(audio.IsSounding(voice));
}

TEST_F(DirectMediaTest, AFileThatCannotBeOpenedLeavesASilentEntry)
{
    audio.missing.push_back(kFocus);
    DirectMedia::Play(1, kFocus, 0);
    ASSERT_EQ(Count(kFocus), 1u);
    MediaPlayer& player = *First(kFocus).player;
    EXPECT_EQ(player.HasClip(), 0);
    EXPECT_EQ(player.GetState(), MediaPlayer::kNoClip);

    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Update();
    DirectMedia::SetVolume(1, -500);
    DirectMedia::EnableChannel(1, 0);
    EXPECT_EQ(Count(kFocus), 1u);
    EXPECT_EQ(player.GetVolume(), -10000) << "no clip: nothing stored";
    EXPECT_EQ(player.GetState(), MediaPlayer::kNoClip);
}

TEST_F(DirectMediaTest, ReleaseAllClosesEveryPlayer)
{
    DirectMedia::Play(1, kFocus, 0);
    DirectMedia::Play(1, kBomb, 1);
    DirectMedia::Play(1, kBomb, 1);
    EXPECT_EQ(DirectMedia::AddEntry(1, kFocus, 0, SoundEntry::kPlaying, nullptr), nullptr);
    SoundEntry* added = DirectMedia::AddEntry(0, "music.wav", 0, SoundEntry::kReplay, std::make_unique<MediaPlayer>());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->state, SoundEntry::kReplay);
    EXPECT_EQ(DirectMedia::GetEntries().size(), 4u);

    DirectMedia::Update(); // the added entry has no clip: nothing to replay
    DirectMedia::ReleaseAll();
    EXPECT_TRUE(DirectMedia::GetEntries().empty());
    EXPECT_EQ(audio.ClipCount(), 0);
    for (const auto& voice : audio.voices)
        EXPECT_FALSE(voice.open);

    // Afterwards a shared sound starts afresh.
    DirectMedia::Play(1, kFocus, 0);
    EXPECT_EQ(Count(kFocus), 1u);
    EXPECT_EQ(audio.voices.size(), 4u);
}

} // namespace

namespace {

// Without any audio device every clip ends as soon as it starts; replaying a
// shared sound must still take one pass, not loop, and new instances do not
// pile up.
TEST(DirectMediaSilentTest, ReplayWithoutAnAudioDeviceReturns)
{
    const std::string dir = testing::TempDir() + "qt-silent-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string wav = dir + "/blip.wav";
    {
        // A valid 16-bit mono WAV of a few silent samples.
        std::ofstream out(wav, std::ios::binary);
        const char header[] = "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\x08\0\0\0";
        out.write(header, sizeof header - 1);
        out.write("\0\0\0\0\0\0\0\0", 8);
    }
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    platform::CloseAudio();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::SetAudio(nullptr);
    ASSERT_TRUE(platform::GetAudio().IsSilent());

    SetSoundStatus(1);
    DirectMedia::Play(1, wav, 0);
    DirectMedia::Update();
    for (int pass = 0; pass < 3; ++pass) {
        DirectMedia::Play(1, wav, 0);
        DirectMedia::Update();
    }
    EXPECT_EQ(DirectMedia::GetEntries().count(wav), 1u);
    // New instances end as they start and go at the next update.
    for (int pass = 0; pass < 20; ++pass) {
        DirectMedia::Play(1, wav, 1);
        DirectMedia::Update();
    }
    EXPECT_EQ(DirectMedia::GetEntries().count(wav), 1u) << "only the shared player";

    DirectMedia::ReleaseAll();
    platform::CloseAudio();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir);
}

} // namespace
