// The program as a whole: start-up, passes, re-initialisation, failed starts
// and the pause, run in-process through the harness.
#include "app/Startup.hpp"
#include "platform/Files.hpp"
#include "platform/ImageDecode.hpp"
#include "platform/Input.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Settings.hpp"
#include "support/GameHarness.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

std::string ReadText(const std::string& path)
{
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

// Replaces the whole file. Binary mode keeps the bytes as given, and the temporary stream closes
// at the end of the statement, so a start or a read that follows sees the complete text.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Rewrites one attribute of the shipped settings file.
void SetSetting(const std::string& dataDir, const std::string& key, const std::string& value)
{
    const std::string path = dataDir + "/settings.xml";
    // The key goes into the pattern as it is and is not anchored, so it must hold no regex
    // characters and must not be the tail of another attribute's name. For size_x and 1024,
    // whatever stands between the quotes after size_x= becomes 1024. A missing attribute leaves
    // the text as it was.
    const std::regex attribute(key + "=\"[^\"]*\"");
    WriteText(path, std::regex_replace(ReadText(path), attribute, key + "=\"" + value + "\""));
}

HarnessOptions WithSetting(const std::string& key, const std::string& value)
{
    HarnessOptions options;
    // Key and value are captured by copy because the harness calls this after WithSetting has
    // returned and its parameters are gone.
    options.prepare = [key, value](const std::string& dir) { SetSetting(dir, key, value); };
    return options;
}

TEST(StartupTest, StartShowsTheTexturedDesktopAndQuitsWithZero)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(3);
    ASSERT_TRUE(game.Running());
    ASSERT_NE(game.BackBuffer(), nullptr);
    EXPECT_EQ(game.BackBuffer()->Width(), 800);
    EXPECT_EQ(game.BackBuffer()->Height(), 600);

    // The desktop is background texture 1, tiled from the top-left corner
    // (checked beside the main menu's logo, list and link label).
    platform::PixelBuffer texture;
    // Decoded into the back buffer's own pixel format, so that the raw pixel values below can be
    // compared without conversion.
    ASSERT_TRUE(platform::DecodeImage(ReadText(game.DataDir() + "/textures/1.jpg"), game.BackBuffer()->Format(),
                                      texture));
    int checked = 0;
    for (int y = 0; y < 600; y += 37) {
        for (int x = 0; x < 800; x += 41) {
            // Leaves out the columns from 240 to 629 over the full height, and everything left of
            // 630 from row 510 down, where the menu covers the desktop.
            if ((x >= 240 && x < 630) || (x < 630 && y >= 510))
                continue;
            // The remainder wraps the point back into one tile: with a texture 256 wide, x = 697
            // would be compared with texture column 185.
            ASSERT_EQ(game.BackBuffer()->GetPixel(x, y), texture.GetPixel(x % texture.Width(), y % texture.Height()))
                << "at " << x << "," << y;
            ++checked;
        }
    }
    // Guards against a loop that skips nearly everything. Six columns on the left with 14 rows and
    // four on the right with 17 rows make 84 + 68 = 152 points.
    EXPECT_GT(checked, 150);
    EXPECT_TRUE(game.Boxes().empty());
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, PassesKeepThePaceOfThirteenMilliseconds)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    const double before = game.Clock().NowMs();
    game.RunPasses(10);
    // The difference of two readings leaves out whatever time the start itself took on the
    // harness's clock.
    EXPECT_DOUBLE_EQ(game.Clock().NowMs() - before, 10 * GameHarness::kPassMs);
}

TEST(StartupTest, ReinitialisationRereadsTheSettingsAndKeepsTheWindow)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(2);
    void* window = GetWindowHandle();

    // The file is changed behind the running program. Nothing in memory follows until the flag set
    // below makes a pass read the settings again.
    SetSetting(game.DataDir(), "size_x", "1024");
    SetSetting(game.DataDir(), "size_y", "768");
    SetSetting(game.DataDir(), "MoveBlocks", "1");
    SetMoveBlocks(7); // changed in memory, not saved: the file's value wins
    SetDisplayChanged(1);
    SetReInit(1);
    game.RunPasses(2);

    ASSERT_TRUE(game.Running());
    EXPECT_EQ(GetWindowHandle(), window);
    // The request must be cleared once it is carried out, otherwise each later pass would find it
    // still set.
    EXPECT_EQ(GetReInit(), 0);
    EXPECT_EQ(GetMoveBlocks(), 1);
    EXPECT_EQ(GetScreenWidth(), 1024);
    ASSERT_NE(game.BackBuffer(), nullptr);
    EXPECT_EQ(game.BackBuffer()->Width(), 1024);
    EXPECT_EQ(game.BackBuffer()->Height(), 768);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, MissingAliasTableEndsTheStartWithoutABoxButSaysWhereItLooked)
{
    struct Case {
        const char* what;
        const char* contents; // null: no file
        const char* said;
    };
    // The second text is also contained in the first, so only the first case insists on the words
    // "cannot read".
    const Case cases[] = {
        {"started elsewhere", nullptr, "cannot read environment.xml in "},
        {"an unknown path type", "<Env><XPathInfo alias=\"$Picture\" path=\"/p/\" path_type=\"PT_FILE\"/></Env>",
         "environment.xml in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessOptions options;
        options.prepare = [&c](const std::string& dir) {
            // Removed in both cases, then written anew only when the case has contents; a null
            // pointer leaves the data copy without the table.
            std::filesystem::remove(dir + "/environment.xml");
            if (c.contents)
                WriteText(dir + "/environment.xml", c.contents);
        };
        GameHarness game(options);
        ::testing::internal::CaptureStderr();
        // Start gives the exit code when the program ends during start-up and an empty optional
        // when it is up, so 1 here means a failed start.
        EXPECT_EQ(game.Start(), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(game.Boxes().empty());
        EXPECT_EQ(GetWindowHandle(), nullptr);
        // The directory must follow the case's text directly. It is asked for while the harness is
        // still alive, before its destruction can change anything.
        EXPECT_NE(said.find(std::string(c.said) + platform::CurrentDirectory()), std::string::npos) << said;
    }
}

TEST(StartupTest, TheStartRemovesTemporaryFilesThatSavesCutShortLeftBehind)
{
    HarnessOptions options;
    options.prepare = [](const std::string& dir) {
        // The first three names have a six-character ending after a file the game saves. The last
        // three each miss in one way: an ending of five characters, no ".tmp-" part, or a base
        // file that is not one of the saved ones.
        for (const char* name : {"settings.xml.tmp-Ab12Cd", "settings.xml.tmp-000000", "scores/highscore.xml.tmp-zZ9yY8",
                                 "settings.xml.tmp-short", "settings.xml.kept", "scores/other.xml.tmp-Ab12Cd"})
            WriteText(dir + "/" + name, "x");
    };
    GameHarness game(options);
    ASSERT_EQ(game.Start(), std::nullopt);
    const std::string dir = game.DataDir();
    for (const char* name : {"settings.xml.tmp-Ab12Cd", "settings.xml.tmp-000000", "scores/highscore.xml.tmp-zZ9yY8"})
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << name;
    // Besides the near misses, the real settings and score files must survive the clean-up.
    for (const char* name : {"settings.xml", "settings.xml.tmp-short", "settings.xml.kept",
                             "scores/other.xml.tmp-Ab12Cd", "scores/highscore.xml"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, ASizeTheDisplayCannotShowStartsInTheNearestListedMode)
{
    // The dummy display lists 1024 x 768 only.
    const char* const sizes[] = {"", "0", "-600", "16000", "99999999999"};
    // Five sizes for two attributes make ten starts. Only one attribute is spoilt each time, so a
    // single bad dimension must be enough to move both to the listed mode. The last size does not
    // fit in 32 bits.
    for (const char* size : sizes) {
        for (const char* key : {"size_x", "size_y"}) {
            SCOPED_TRACE(std::string(key) + "=\"" + size + "\"");
            HarnessOptions options;
            options.prepare = [key, size](const std::string& dir) {
                if (*size) {
                    SetSetting(dir, key, size);
                    return;
                }
                // The attribute missing.
                const std::string path = dir + "/settings.xml";
                // SetSetting can only change a value, so the attribute is cut out here. The
                // leading space goes with it, which keeps the tag well formed and stops the
                // pattern from matching inside a longer name.
                const std::regex attribute(std::string(" ") + key + "=\"[^\"]*\"");
                WriteText(path, std::regex_replace(ReadText(path), attribute, ""));
            };
            GameHarness game(options);
            ASSERT_EQ(game.Start(), std::nullopt);
            game.RunPasses(2);
            ASSERT_NE(game.BackBuffer(), nullptr);
            EXPECT_EQ(game.BackBuffer()->Width(), 1024);
            EXPECT_EQ(game.BackBuffer()->Height(), 768);
            EXPECT_EQ(game.CurrentScreen(), "_MainFrame");
            EXPECT_TRUE(game.Boxes().empty());
        }
    }
}

TEST(StartupTest, AFullScreenStartShowsTheMainMenuAndStaysUp)
{
    GameHarness game(WithSetting("fullscreen", "1"));
    ASSERT_EQ(game.Start(), std::nullopt);
    // A restart would read the settings file again.
    SetSetting(game.DataDir(), "MoveBlocks", "1");
    // Checked after every pass rather than once at the end, so a failure names the pass in which a
    // restart was requested.
    for (int pass = 0; pass < 20; ++pass) {
        game.RunPasses(1);
        ASSERT_EQ(GetReInit(), 0) << "pass " << pass;
    }
    // The flag alone is not enough, since a request can be made and carried out within one pass.
    // The file now says 1, so a value still at 2 proves that the settings were not read again.
    EXPECT_EQ(GetMoveBlocks(), 2) << "no re-initialisation";
    EXPECT_EQ(game.CurrentScreen(), "_MainFrame");
    EXPECT_EQ(GetFullScreen(), 1);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, EachFailedStepShowsItsBoxAndEndsWithOne)
{
    struct Case {
        StartupStep step;
        const char* text;
    };
    const Case cases[] = {
        {StartupStep::SystemCheck, "Current DirectX version unsupported. View for this program software requirements."},
        {StartupStep::Display, "Error Initializing DirectDraw"},
        {StartupStep::Input, "Error Initializing DirectInput"},
        {StartupStep::Media, "Error Initializing DirectMedia"},
        {StartupStep::Desktop, "Error Initializing Desktop"},
        {StartupStep::FpsContainer, "Error Initializing fps_container"},
        {StartupStep::FpsLabel, "Error Initializing fps label"},
    };
    for (const Case& c : cases) {
        GameHarness game;
        // Has to be set before Start, which runs the steps; each case gets a fresh harness, so one
        // failure is tested at a time.
        FailStartupStepForTesting(c.step);
        EXPECT_EQ(game.Start(), 1) << c.text;
        // Fatal, unlike the check before it, because the lines below index the first box.
        ASSERT_EQ(game.Boxes().size(), 1u) << c.text;
        EXPECT_EQ(game.Boxes()[0].caption, "Quorvan Tessaline ver. 0.2.5");
        EXPECT_EQ(game.Boxes()[0].text, c.text);
        EXPECT_EQ(game.Boxes()[0].icon, platform::BoxIcon::Stop);
        // What was made is released again.
        EXPECT_FALSE(DirectDraw::IsInitialized()) << c.text;
        // Read while the harness is still alive, so the release is the failed start's own work and
        // not that of the harness's destructor.
        EXPECT_EQ(GetDesktop(), nullptr) << c.text;
    }
}

TEST(StartupTest, AnUnknownFullScreenValueRunsWindowed)
{
    GameHarness game(WithSetting("fullscreen", "5"));
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(2);
    ASSERT_TRUE(DirectDraw::IsInitialized());
    ASSERT_NE(game.BackBuffer(), nullptr);
    // A full-screen start draws in RGB565, so the 32-bit format is the sign that the value 5 was
    // taken as windowed.
    EXPECT_EQ(game.BackBuffer()->Format(), platform::PixelFormat::XRGB8888);
}

TEST(StartupTest, FullScreenDrawsSixteenBitFrames)
{
    GameHarness game(WithSetting("fullscreen", "1"));
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(2);
    ASSERT_NE(game.BackBuffer(), nullptr);
    EXPECT_EQ(game.BackBuffer()->Format(), platform::PixelFormat::RGB565);
    EXPECT_EQ(GetScreenDepth(), 16);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, MinimisingPausesAndTheRestoreReinitialises)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(2);
    void* window = GetWindowHandle();

    // The message only waits in a queue; the state changes in the pass that follows.
    platform::PushWindowMessage({platform::WindowMessageKind::Minimised, 0, 0});
    game.RunPasses(1);
    EXPECT_EQ(GetPaused(), 1);
    EXPECT_EQ(GetMinimized(), 1);
    // Paused passes keep the pace and do nothing else.
    const double before = game.Clock().NowMs();
    // The clock must go on by the same step per pass, so a paused program still waits between
    // passes instead of spinning.
    game.RunPasses(5);
    EXPECT_DOUBLE_EQ(game.Clock().NowMs() - before, 5 * GameHarness::kPassMs);

    platform::PushWindowMessage({platform::WindowMessageKind::Restored, 0, 0});
    game.RunPasses(1);
    EXPECT_EQ(GetPaused(), 0);
    EXPECT_EQ(GetMinimized(), 0);
    EXPECT_EQ(GetReInit(), 0); // carried out in the same pass
    // The display is set up again, but on the same window.
    EXPECT_EQ(GetWindowHandle(), window);
    EXPECT_TRUE(DirectDraw::IsInitialized());
    EXPECT_EQ(game.Quit(), 0);
}

// A restore that no minimise announced (a window manager that did not
// minimise, the end of a maximise): the screen that was current is built
// again, never none.
TEST(StartupTest, ARestoreWithoutAMinimiseBuildsTheCurrentScreenAgain)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(2);
    // The second round restores a screen that was itself rebuilt by a restore, so state lost in
    // the first rebuild shows up here.
    for (int restore = 0; restore < 2; ++restore) {
        SCOPED_TRACE(restore);
        platform::PushWindowMessage({platform::WindowMessageKind::Restored, 0, 0});
        game.RunPasses(2);
        EXPECT_EQ(game.CurrentScreen(), "_MainFrame");
        int items = 0;
        Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
            // The cast gives null for other kinds of frame, so each frame adds 0 or 1. Returning
            // true keeps the walk going whatever the frame is.
            items += dynamic_cast<ListItem*>(frame) && frame->IsShown() == 1;
            return true;
        });
        // None would mean that no menu was built, and twelve that the old one was still shown
        // beside the new.
        EXPECT_EQ(items, 6) << "the main menu's items";
    }
    EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, CloseRequestEndsTheProgramWithZero)
{
    GameHarness game;
    ASSERT_EQ(game.Start(), std::nullopt);
    game.RunPasses(1);
    platform::PushWindowMessage({platform::WindowMessageKind::Close, 0, 0});
    // Quit is not called here: the close message alone has to end the run, and the display must be
    // released by then.
    game.RunPasses(3);
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_FALSE(DirectDraw::IsInitialized());
}

} // namespace
