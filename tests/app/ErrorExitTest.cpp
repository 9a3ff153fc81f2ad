// An error that no toolkit walk catches, raised while the play screen is up
// (while a level loads, or in play): the box with the queued record, the
// exit code -1, the player's files as they were, and the end of the process
// right after, with 255, as the program itself ends.
#include "game/PlayFixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

using namespace playtest;
using testsupport::GameHarness;

struct ErrorCase {
    const char* name;
    PlaySetup setup;
    // Run on the data copy after the levels are written.
    std::function<void(const std::string& dataDir)> spoil;
    // Where the error is raised: 0 while the first level loads, 1 when the
    // select key is held in play.
    int inPlay;
    // What the box names.
    const char* named;
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

void Remove(const std::string& file)
{
    std::filesystem::remove(file);
}

std::vector<ErrorCase> Cases()
{
    const Level threes{{"3.3", "III"}};
    PlaySetup plain;
    plain.levels[1] = threes;
    return {
        {"MissingSpriteAtNewGame", plain,
         [](const std::string& dir) { Remove(dir + "/sprites/skin1_fly_block.bmp"); }, 0, "skin1_fly_block.bmp"},
        // In the last column: the load has read two columns when it is met.
        {"LevelNamesASpriteThatDoesNotExist", plain,
         [](const std::string& dir) {
             const std::string path = dir + "/levels/Level_1.xml";
             const std::string cell = "ID=\"Level_1_2_0_\" Block_Type=\"_NumberBlock\" Number=\"";
             std::string text = ReadText(path);
             const std::size_t at = text.find(cell);
             ASSERT_NE(at, std::string::npos);
             text.replace(at + cell.size(), 1, "99999999999");
             testsupport::WriteText(path, text);
         },
         0, "skin1_sprite_block_"},
        {"MissingSpriteThatOnlyPlayNeeds", plain,
         [](const std::string& dir) { Remove(dir + "/sprites/skin1_sprite_block_3_selected.bmp"); }, 1,
         "skin1_sprite_block_3_selected.bmp"},
    };
}

class ErrorExitTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    static testsupport::HarnessOptions OptionsFor(const ErrorCase& c)
    {
        testsupport::HarnessOptions options = Options(c.setup);
        options.prepare = [write = options.prepare, spoil = c.spoil](const std::string& dir) {
            write(dir);
            spoil(dir);
        };
        return options;
    }

    // NEW GAME, then passes until the program ends (at most the limit).
    static void RunIntoTheError(Game& game, const ErrorCase& c)
    {
        game.Keys({kEnter});
        if (c.inPlay) {
            for (int i = 0; i < 1000 && game->Running() && _Block::GetGameRunning() != 1; ++i)
                game->RunPasses(1);
            game->PressKey(kSelect);
        }
        game->RunPasses(500);
    }
};

// Every player file as its bytes, and the names beside them.
std::string PlayerFiles(const std::string& dir)
{
    return testsupport::ListDir(dir) + "|" + testsupport::ListDir(dir + "/scores") + "|" +
           ReadText(dir + "/settings.xml") + "|" + ReadText(dir + "/scores/highscore.xml");
}

TEST_P(ErrorExitTest, TheBoxThenMinusOneAndThePlayerFilesUntouched)
{
    const ErrorCase& c = GetParam();
    Game game(OptionsFor(c));
    const std::string before = PlayerFiles(game->DataDir());
    RunIntoTheError(game, c);

    EXPECT_FALSE(game->Running());
    EXPECT_EQ(game->ExitCode(), -1);
    // No shutdown: the play screen and its statistics panel are still there.
    EXPECT_EQ(game.Screen(), _EditorFrame::kName);
    EXPECT_NE(_BlockStatistic::GetList(0), nullptr);
    ASSERT_EQ(game->Boxes().size(), 1u);
    EXPECT_EQ(game->Boxes()[0].caption, "Message");
    EXPECT_NE(game->Boxes()[0].text.find("Error info:"), std::string::npos) << game->Boxes()[0].text;
    EXPECT_NE(game->Boxes()[0].text.find(c.named), std::string::npos) << game->Boxes()[0].text;
    EXPECT_EQ(PlayerFiles(game->DataDir()), before);
}

// In a process of its own, ended as the program ends: whatever the error
// left alive meets the end of the process, which must come at once (a
// process that hangs there is stopped by the alarm) and without a fault or
// a leak under the sanitizers.
TEST_P(ErrorExitTest, TheProcessThenEndsAtOnceWith255)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ErrorCase& c = GetParam();
    auto body = [&c] {
        Game game(OptionsFor(c));
        RunIntoTheError(game, c);
        if (game->ExitCode() != -1) {
            std::fprintf(stderr, "the run did not end with -1\n");
            std::_Exit(3);
        }
        ::alarm(10);
        game->ExitAsTheProgram();
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(255), "");
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorExitTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

} // namespace
