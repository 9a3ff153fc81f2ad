// The generated data tree (build/game) as the game reads it: the alias
// table of environment.xml names every folder with the right separators,
// the settings file has every key the savers rewrite, the high scores read
// back and written again by the game's own writer come out the same, every
// picture loads through the game's picture loader at 16 and 32 bits per
// pixel without losing a visible pixel to the black colour key, and every
// sound effect is a WAV file that a plain RIFF reader and the sound layer
// decode, with the length its player needs.
#include "DisplayFixture.hpp"
#include "platform/Audio.hpp"
#include "platform/Files.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

const std::string kData = QT_GAME_DATA_DIR;

// The generated files of the given extensions, as the manifest lists them.
std::vector<std::string> Generated(const std::vector<std::string>& extensions)
{
    std::string manifest;
    EXPECT_TRUE(platform::ReadWholeFile(kData + "/manifest.txt", manifest));
    std::vector<std::string> files;
    std::istringstream lines(manifest);
    std::string kind, path;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        if (!(fields >> kind >> path) || kind != "file")
            continue;
        for (const std::string& ext : extensions)
            if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
                files.push_back(path);
    }
    return files;
}

// Pictures the game tiles with black keyed out: a black pixel is a hole.
bool Tiled(const std::string& path)
{
    return path.rfind("textures/", 0) == 0 || path == "pictures/def_texture.jpg" ||
           path.find("_gradient.bmp") != std::string::npos || path.find("_fill.bmp") != std::string::npos;
}

TEST(GeneratedPictureTest, EveryPictureLoadsWithoutLosingPixelsToTheKey)
{
    const std::vector<std::string> pictures = Generated({".bmp", ".jpg", ".eng"});
    ASSERT_GT(pictures.size(), 270u);
    // Black (key) pixels of each picture, in each display format.
    std::map<std::string, long> keyed[2];
    const displaytest::Mode modes[2] = {displaytest::Mode::Window32, displaytest::Mode::FullScreen16};
    for (int m = 0; m < 2; ++m) {
        displaytest::DisplayFixture display;
        display.Open(modes[m]);
        for (const std::string& path : pictures) {
            DirectDrawSurface* surface = nullptr;
            ASSERT_EQ(DirectDraw::CreateSurfaceFromFile(&surface, kData + "/" + path, 0), DD_OK) << path;
            ASSERT_NE(surface, nullptr) << path;
            EXPECT_GT(surface->GetWidth(), 0) << path;
            EXPECT_GT(surface->GetHeight(), 0) << path;
            long black = 0;
            for (int y = 0; y < surface->GetHeight(); ++y)
                for (int x = 0; x < surface->GetWidth(); ++x)
                    black += surface->GetPixel(x, y) == 0 ? 1 : 0;
            keyed[m][path] = black;
            delete surface;
        }
        display.Close();
    }
    for (const std::string& path : pictures) {
        if (Tiled(path)) {
            EXPECT_EQ(keyed[0][path], 0) << path << " has black holes";
        }
        EXPECT_EQ(keyed[1][path], keyed[0][path]) << path << " loses visible pixels at 16 bits per pixel";
    }
}

TEST(GeneratedDataTest, EverySoundOpensInTheSoundLayer)
{
    platform::SetAudio(nullptr);
    platform::AudioBackend& audio = platform::GetAudio();
    ASSERT_FALSE(audio.IsSilent()) << "SDL_mixer did not open the dummy device";
    for (const std::string& path : Generated({".wav"})) {
        const platform::VoiceId voice = audio.OpenVoice(kData + "/" + path);
        EXPECT_NE(voice, 0) << path;
        audio.CloseVoice(voice);
    }
    platform::CloseAudio();
}

class GeneratedXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        inside_ = std::make_unique<testsupport::ScopedCurrentDir>(kData);
        ASSERT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
    }
    void TearDown() override
    {
        XMLFile::Shutdown();
        inside_.reset();
    }

private:
    std::unique_ptr<testsupport::ScopedCurrentDir> inside_;
};

// Where the shipped copy of a file the player changes lies: the alias's path
// under the defaults folder (the data folder's copy is the player's).
std::string Shipped(const std::string& alias)
{
    return std::string(QT_GAME_DEFAULTS_DIR) + XMLFile::ResolveAlias(alias);
}

TEST_F(GeneratedXmlTest, EveryAliasLeadsToTheFilesTheGameOpens)
{
    struct Case {
        const char* path;  // as the game builds it
    };
    const Case cases[] = {
        {"$CurrentDir\\$Environment"},
        {"$CurrentDir\\$HighScores"},  // + "highscore.xml" below
        {"$CurrentDir\\$Picture"},
        {"$CurrentDir\\$Sprite"},
        {"$CurrentDir\\$Skins"},
        {"$CurrentDir\\$Textures"},
        {"$CurrentDir\\$ListItem"},
        {"$CurrentDir\\$RadioButton"},
        {"$CurrentDir\\$ScrollButton"},
        {"$CurrentDir\\$Edit"},
        {"$CurrentDir\\$Sound"},
    };
    const char* const files[] = {"",          "highscore.xml", "title.bmp",        "skin1_fly_block.bmp",
                                 "back1.bmp", "1.jpg",         "active.bmp",       "active0.bmp",
                                 "ScrollUp.bmp", "cursor.bmp", "item_focus.wav"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = XMLFile::ExpandPath(cases[i].path) + files[i];
        EXPECT_TRUE(platform::FileExists(name)) << name;
    }
    // The font loader puts a backslash of its own between folder and sheet.
    const std::string sheet = XMLFile::ExpandPath("$CurrentDir\\$Fonts") + "\\" + "Default_40u.eng";
    EXPECT_TRUE(platform::FileExists(sheet)) << sheet;
    EXPECT_TRUE(testsupport::Exists(XMLFile::ExpandPath("$CurrentDir\\$Levels")));
}

TEST_F(GeneratedXmlTest, SettingsFileHoldsEveryKeyOfEverySection)
{
    struct Section {
        const char* id;
        std::vector<const char*> keys;
    };
    const Section sections[] = {
        {"_ScreenModeInfo", {"size_x", "size_y", "size_z", "fullscreen"}},
        {"_AudioModeInfo", {"MusicStatus", "SoundStatus", "MusicVolume", "SoundVolume"}},
        {"_ControllerInfo", {"LeftKey", "RightKey", "UpKey", "DownKey", "FireKey"}},
        {"_GameInfo", {"Background", "MoveBlocks", "GravityBlocks"}},
        {"_GameLoadInfo", {"GameLoadKey"}},
    };
    const std::string file = Shipped("$Environment");
    for (const Section& s : sections) {
        const std::unique_ptr<AttributeList> list = XMLFile::Read(file, s.id);
        ASSERT_NE(list, nullptr) << s.id;
        for (const char* key : s.keys) {
            bool present = false;
            for (std::size_t i = 0; i < list->Count(); ++i)
                present = present || list->At(i)->GetName() == key;
            EXPECT_TRUE(present) << s.id << " " << key;
            EXPECT_FALSE(list->FindValue(key).empty()) << s.id << " " << key;
        }
    }
}

TEST_F(GeneratedXmlTest, DefaultHighScoresAreWhatTheGamesWriterWrites)
{
    const std::string file = Shipped("$HighScores") + "highscore.xml";
    std::vector<std::pair<std::string, std::string>> records;
    XMLFile::ResetCache();
    XMLSetReadFile(file);
    for (int i = 0; i <= 10; ++i) {
        XMLSelectNodeCached("Gamer_" + std::to_string(i));
        records.emplace_back(XMLGetValue("Gamer_Name"), XMLGetValue("Gamer_Score"));
    }
    XMLEndRead("");
    XMLFile::ResetCache();
    // Ranked best first (record 10 is the running game's).
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_GE(std::stoi(records[i - 1].second), std::stoi(records[i].second)) << i;

    testsupport::TempDir dir;
    ASSERT_EQ(XMLBeginFile(dir.File("highscore.xml"), "<?xml version=\"1.0\" ?><Root>"), 1);
    for (int i = 0; i <= 10; ++i) {
        const std::string tag = "Gamer_" + std::to_string(i);
        XMLOpenElement(tag, tag);
        XMLAddAttribute("Gamer_Name", records[static_cast<std::size_t>(i)].first);
        XMLAddAttribute("Gamer_Score", records[static_cast<std::size_t>(i)].second);
        XMLEndAttributes();
        XMLCloseElement(tag);
    }
    ASSERT_EQ(XMLFinishFile("</Root>"), 1);
    EXPECT_EQ(testsupport::ReadText(file), testsupport::ReadText(dir.File("highscore.xml")));
}

} // namespace
