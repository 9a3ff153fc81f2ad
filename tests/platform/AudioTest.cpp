// The decibel law and SDL_mixer's back end, opened on the dummy audio driver
// with a clip written by the test, and a pipe in place of a clip.
#include "platform/Audio.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

TEST(MixerVolume, FollowsTheDecibelLaw)
{
    struct Case {
        int hundredthsDb;
        int volume;
    };
    // Input is in hundredths of a decibel and full volume is 128. The result is 128 * 10^(h /
    // 2000), rounded: -600 gives 64.2 and so 64, -2000 gives 12.8 and so 13, -5000 gives 0.4 and
    // so 0. Anything above 0 dB stays at 128.
    const Case cases[] = {
        {0, 128}, {-600, 64}, {-2000, 13}, {-4000, 1}, {-5000, 0}, {-10000, 0}, {500, 128}, {-20000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MixerVolume(c.hundredthsDb), c.volume) << c.hundredthsDb;
}

// A mono 16-bit clip of a 440 Hz tone.
void WriteWav(const std::filesystem::path& path, int milliseconds)
{
    const std::uint32_t rate = 22050;
    // Multiplied before dividing, so no fraction is lost early: 40 ms give 22050 * 40 / 1000 = 882
    // samples.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    // RIFF numbers are little-endian, so they are put out byte by byte, lowest first.
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 8 + 16 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // one channel of 16 bits and must change with it.
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(bytes));
}

// Waits for the mixer to finish the clip (the dummy driver plays in real
// time); false if it has not after a generous while.
bool WaitForEnd(platform::AudioBackend& audio, platform::VoiceId voice)
{
    // 1000 tries 10 ms apart, about ten seconds at least. TakeEnd uses up the end it reports, so a
    // caller sees true once for each end.
    for (int i = 0; i < 1000; ++i) {
        if (audio.TakeEnd(voice))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(MixerAudio, PlaysAGeneratedClipOnTheDummyDriver)
{
    // The process id keeps test processes that run side by side out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qt-audio-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path wav = dir / "tone.wav";
    WriteWav(wav, 40);

    // With no back end set, GetAudio opens the mixer's own.
    platform::SetAudio(nullptr);
    platform::AudioBackend& audio = platform::GetAudio();
    ASSERT_FALSE(audio.IsSilent()) << "SDL_mixer did not open the dummy device";

    // 0 is the id that stands for no voice, here because the file is missing.
    EXPECT_EQ(audio.OpenVoice((dir / "missing.wav").string()), 0);
    const platform::VoiceId first = audio.OpenVoice(wav.string());
    const platform::VoiceId second = audio.OpenVoice(wav.string());
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.ClipCount(), 1) << "both voices share one decoded clip";

    EXPECT_TRUE(audio.SetVolume(first, -2000));
    EXPECT_TRUE(audio.Run(first));
    EXPECT_TRUE(audio.Run(second));
    ASSERT_TRUE(WaitForEnd(audio, first));
    EXPECT_FALSE(audio.TakeEnd(first)) << "one end, reported once";
    ASSERT_TRUE(WaitForEnd(audio, second));

    // Rewound after its end, a running voice plays the clip again.
    EXPECT_TRUE(audio.Rewind(first));
    ASSERT_TRUE(WaitForEnd(audio, first));

    // A paused voice does not reach the end until it runs again.
    EXPECT_TRUE(audio.Rewind(first));
    EXPECT_TRUE(audio.Pause(first));
    // Longer than the 40 ms clip, so a voice that went on playing would have reached its end by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(audio.TakeEnd(first));
    EXPECT_TRUE(audio.Run(first));
    ASSERT_TRUE(WaitForEnd(audio, first));

    audio.CloseVoice(first);
    // The second voice still uses the clip, so closing the first must not free it.
    EXPECT_EQ(audio.ClipCount(), 1);
    audio.CloseVoice(second);
    EXPECT_EQ(audio.ClipCount(), 0) << "the clip goes with its last voice";
    // The id of a closed voice is refused, not acted on.
    EXPECT_FALSE(audio.Run(first));

    platform::CloseAudio();
    std::filesystem::remove_all(dir);
}

TEST(MixerAudio, ManyVoicesSoundAtOnce)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qt-audio-many-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path wav = dir / "tone.wav";
    WriteWav(wav, 200);

    platform::SetAudio(nullptr);
    platform::AudioBackend& audio = platform::GetAudio();
    std::vector<platform::VoiceId> voices;
    // 40 is well above the 8 channels SDL_mixer starts with, so the back end has to provide more
    // for every voice to run.
    for (int i = 0; i < 40; ++i) {
        voices.push_back(audio.OpenVoice(wav.string()));
        EXPECT_TRUE(audio.Run(voices.back())) << i;
    }
    EXPECT_EQ(audio.ClipCount(), 1);
    // The voices end at about the same time but are asked one after another, so an end has to be
    // kept until it is taken.
    for (platform::VoiceId voice : voices)
        EXPECT_TRUE(WaitForEnd(audio, voice));
    for (platform::VoiceId voice : voices)
        audio.CloseVoice(voice);
    platform::CloseAudio();
    std::filesystem::remove_all(dir);
}

TEST(MixerAudio, APipeAtAClipsPathOpensNoVoiceAtOnce)
{
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // The deadline is there for such a hang, and being declared first it also covers the removal
    // of the directory.
    const testsupport::ScopedDeadline deadline(30);
    testsupport::TempDir dir;
    testsupport::MakePipe(dir.File("tone.wav"));
    platform::SetAudio(nullptr);
    platform::AudioBackend& audio = platform::GetAudio();
    ASSERT_FALSE(audio.IsSilent()) << "SDL_mixer did not open the dummy device";
    EXPECT_EQ(audio.OpenVoice(dir.File("tone.wav")), 0);
    platform::CloseAudio();
}

} // namespace
