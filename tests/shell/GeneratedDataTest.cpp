// The generated data tree (build/game): every sound effect is a WAV file
// that a plain RIFF reader decodes, with the length the game's players need.
#include "platform/Files.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t frames = 0;
    int peak = 0;
};

unsigned Le(const std::string& b, std::size_t at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Walks the RIFF chunks; false when the file is not a complete WAVE file.
bool ReadWav(const std::string& bytes, Wav& wav)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
        Le(bytes, 4, 4) + 8 != bytes.size())
        return false;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size())
            return false;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Le(bytes, body, 2));
            wav.channels = static_cast<int>(Le(bytes, body + 2, 2));
            wav.rate = static_cast<int>(Le(bytes, body + 4, 4));
            wav.bits = static_cast<int>(Le(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat && wav.channels > 0 && wav.bits == 16) {
            wav.frames = size / (2 * static_cast<std::size_t>(wav.channels));
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const int v = static_cast<std::int16_t>(Le(bytes, body + i, 2));
                wav.peak = std::max(wav.peak, v < 0 ? -v : v);
            }
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    return haveFormat && haveData;
}

TEST(GeneratedDataTest, EverySoundDecodesWithItsLength)
{
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    // Shared players drop a replay while the clip still plays: the focus
    // click must be short and the block pop over before the vanish's second
    // play 650 ms later; a teleport lasts about 0.86 s.
    const Case cases[] = {
        {"item_focus.wav", 0.04, 0.06},      {"block_delete.wav", 0.2, 0.6}, {"level_complete.wav", 1.0, 2.0},
        {"bomb_detonation.wav", 0.5, 1.0},   {"teleport.wav", 0.6, 0.86},
    };
    for (const Case& c : cases) {
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(std::string(QT_GAME_DATA_DIR) + "/sound/" + c.name, bytes)) << c.name;
        Wav wav;
        ASSERT_TRUE(ReadWav(bytes, wav)) << c.name;
        EXPECT_EQ(wav.format, 1) << c.name;  // PCM
        EXPECT_EQ(wav.channels, 1) << c.name;
        EXPECT_EQ(wav.bits, 16) << c.name;
        ASSERT_GT(wav.rate, 0) << c.name;
        const double seconds = static_cast<double>(wav.frames) / wav.rate;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        // Audible, with headroom below full scale.
        EXPECT_GT(wav.peak, 8000) << c.name;
        EXPECT_LT(wav.peak, 32767) << c.name;
    }
}

} // namespace
