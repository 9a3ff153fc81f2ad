// The audio, display, controller and game settings screens: what their
// items and buttons store in the settings and write to the settings file.
#include "screens/MenuFrame.hpp"
#include "screens/ScreenFixture.hpp"
#include "screens/_ControllerFrame.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace screentest;

// These key lists lead from the opening menu to one settings screen each: two downs and Enter open
// the options, and the remaining keys pick the entry there. The controller entry is current at
// first, audio is one below, display two below, and the game entry is reached by going up twice,
// wrapping past the top. Tests strike a list first and then check the screen name, because after a
// wrong turn the following keys would act on some other screen.
const std::initializer_list<int> kToAudio = {kDown, kDown, kEnter, kDown, kEnter};
const std::initializer_list<int> kToDisplay = {kDown, kDown, kEnter, kDown, kDown, kEnter};
const std::initializer_list<int> kToController = {kDown, kDown, kEnter, kEnter};
const std::initializer_list<int> kToGame = {kDown, kDown, kEnter, kUp, kUp, kEnter};

// One run of the volume bar. The stored text goes into the settings before the start; the saved
// text is compared with the file and, as a number, with the running volume.
struct VolumeCase {
    const char* stored;
    std::vector<int> steps; // struck on SOUND VOLUME, then APPLY
    const char* saved;
};

TEST(AudioFrameTest, VolumeStepsOfAThousandWithinTheBar)
{
    // The bar stands at the volume plus 10000 and accepts 0 to 10000. A step that would leave that
    // range is dropped whole, not shortened: from -2500 the bar is at 7500, goes to 8500 and 9500,
    // and the third step to 10500 is refused, so -500 is saved. A stored -10001 would put the bar
    // at -1, so it stays at 0 and one step right gives 1000, saved as -9000.
    const VolumeCase cases[] = {
        {"-1000", {kRight}, "0"},
        {"-2500", {kRight, kRight, kRight}, "-500"}, // 10500 is refused
        {"-2500", {kLeft, kLeft, kLeft}, "-5500"},
        {"-9500", {kLeft, kLeft}, "-9500"},          // below 0 is refused
        {"5", {}, "-10000"},                         // refused at the start: the bar stays at 0
        {"-10001", {kRight}, "-9000"},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.stored);
        Game game(WithSettings({{"SoundVolume", c.stored}}));
        game.Keys(kToAudio);
        ASSERT_EQ(game.Screen(), "_AudioFrame");
        // The screen opens on SOUND, so one down reaches SOUND VOLUME and the down after the steps
        // reaches APPLY. A row without steps just applies what the bar took over from the
        // settings.
        game.Keys({kDown});
        for (int key : c.steps)
            game.Keys({key});
        game.Keys({kDown, kEnter});
        EXPECT_EQ(game.Setting("SoundVolume"), c.saved);
        EXPECT_EQ(GetSoundVolume(), std::stoi(c.saved));
        // The row never touches the music volume, so APPLY must write it back unchanged and not
        // mix it up with the sound volume.
        EXPECT_EQ(game.Setting("MusicVolume"), "-1000");
        EXPECT_EQ(game.Screen(), "_AudioFrame");
    }
}

TEST(AudioFrameTest, ArrowsMoveTheBarOnlyOnTheVolumeItem)
{
    Game game;
    game.Keys(kToAudio);
    // Had the arrows acted on the bar, the first would have moved it from 9000 to 10000 and APPLY
    // would have saved 0 instead of -1000.
    game.Keys({kRight, kRight, kDown, kDown, kEnter}); // on SOUND, then APPLY
    EXPECT_EQ(game.Setting("SoundVolume"), "-1000");
    EXPECT_EQ(game.Setting("SoundStatus"), "1");
}

TEST(AudioFrameTest, SoundSwitchSavedByApplyKeptUnsavedByBack)
{
    {
        Game game;
        game.Keys(kToAudio);
        game.Keys({kEnter, kDown, kDown, kEnter}); // OFF, APPLY
        EXPECT_EQ(game.Setting("SoundStatus"), "0");
        EXPECT_EQ(GetSoundStatus(), 0);
    }
    {
        // The stored 2 counts as on, since the first Enter switches to OFF. It also works as a
        // marker: the switch itself yields 0 or 1, so a 2 still in the file proves that nothing
        // was written, while the running status already follows the switch.
        Game game(WithSettings({{"SoundStatus", "2"}}));
        game.Keys(kToAudio);
        game.Keys({kEnter, kEnter, kEnter, kUp, kEnter}); // OFF, ON, OFF, BACK
        EXPECT_EQ(game.Screen(), "_OptionsFrame");
        EXPECT_EQ(GetSoundStatus(), 0);
        EXPECT_EQ(game.Setting("SoundStatus"), "2");
    }
}

// True when every point of a grid over the presented picture shows the frame
// pixel it is scaled from (or one beside it), the whole frame fitted into the
// output with its proportions kept.
::testing::AssertionResult ShowsTheWholeFrame(const platform::PixelBuffer& frame)
{
    platform::PixelBuffer shown;
    if (!DirectDraw::GetDirectDraw()->ReadPresented(shown))
        return ::testing::AssertionFailure() << "nothing presented";
    // The smaller of the two ratios makes the whole frame fit, and what is left over is split
    // evenly between both sides. An 800 x 600 frame in a 1000 x 600 output gets min(1.25, 1) = 1,
    // so left is 100 and top is 0.
    const double scale = std::min(double(shown.Width()) / frame.Width(), double(shown.Height()) / frame.Height());
    const int left = static_cast<int>((shown.Width() - frame.Width() * scale) / 2);
    const int top = static_cast<int>((shown.Height() - frame.Height() * scale) / 2);
    // The frame and the presented picture may have different pixel formats, so raw pixel values
    // cannot be compared; both are unpacked into red, green and blue first.
    const auto rgb = [](platform::PixelFormat format, std::uint32_t pixel) {
        std::uint8_t r, g, b;
        platform::UnmapRGB(format, pixel, r, g, b);
        return std::array<int, 3>{r, g, b};
    };
    // The tolerance of 8 for each channel allows for the precision a colour loses in a 16-bit
    // format, where five bits hold red and blue in steps of 8.
    const auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 8)
                return false;
        return true;
    };
    // The grid has 11 x 11 points and includes the far edges. At step 10 the product equals the
    // width or height itself, so it is held to the last pixel: 799 for a width of 800.
    for (int gy = 0; gy <= 10; ++gy) {
        for (int gx = 0; gx <= 10; ++gx) {
            const int fx = std::min(frame.Width() - 1, gx * frame.Width() / 10);
            const int fy = std::min(frame.Height() - 1, gy * frame.Height() / 10);
            // Adding 0.5 aims at the middle of the scaled pixel, which keeps rounding away from
            // its borders. At scale 1.28, frame column 799 gives 799.5 * 1.28 = 1023.36, thus
            // output column 1023, still inside a width of 1024.
            const int sx = left + static_cast<int>((fx + 0.5) * scale);
            const int sy = top + static_cast<int>((fy + 0.5) * scale);
            const std::array<int, 3> seen = rgb(shown.Format(), shown.GetPixel(sx, sy));
            bool found = false;
            // Scaling may pick a neighbouring pixel, so a match anywhere in the 3 x 3 block around
            // the point is enough. At the frame's edges the clamp repeats the border pixel instead
            // of reading outside.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int x = std::clamp(fx + dx, 0, frame.Width() - 1);
                    const int y = std::clamp(fy + dy, 0, frame.Height() - 1);
                    found = near(seen, rgb(frame.Format(), frame.GetPixel(x, y)));
                }
            if (!found)
                return ::testing::AssertionFailure() << "frame " << fx << "," << fy << " not at " << sx << "," << sy
                                                     << " of " << shown.Width() << "x" << shown.Height();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DisplayFrameTest, ApplyRestartsIntoTheScreenInTheChosenModeBothWays)
{
    struct Step {
        const char* what;
        const char* fullscreen;
        platform::PixelFormat format;
        int shownWidth; // the presented output: the dummy desktop in full screen
    };
    const Step steps[] = {
        {"into full screen", "1", platform::PixelFormat::RGB565, 1024},
        {"back into a window", "0", platform::PixelFormat::XRGB8888, 800},
    };
    // Both steps run in the same game, so the second one starts from the full screen mode the
    // first one left and proves the way back.
    Game game;
    game.Keys(kToDisplay);
    ASSERT_EQ(game.Screen(), "_DisplayFrame");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The same keys serve both steps because the restart returns to this screen with FULL
        // SCREEN MODE current again.
        game.Keys({kEnter, kDown, kDown, kEnter}); // FULL SCREEN MODE toggled, APPLY
        // These passes let the restart that APPLY asked for take place before anything is checked.
        game->RunPasses(2);
        EXPECT_EQ(game.Setting("fullscreen"), step.fullscreen);
        EXPECT_EQ(GetFullScreen(), std::stoi(step.fullscreen));
        EXPECT_EQ(game.Screen(), "_DisplayFrame");

        // It stays up: no further restart reads the settings again.
        const int moveBlocks = GetMoveBlocks();
        // The value is 1 or 2, so 3 minus it is always the other one. The file now disagrees with
        // the running program, and a further restart that read it would show up as a changed
        // value. The running value is fetched anew in each step because the previous step left its
        // own change in the file.
        SetSetting(game->DataDir(), "MoveBlocks", std::to_string(3 - moveBlocks));
        for (int pass = 0; pass < 20; ++pass) {
            game->RunPasses(1);
            ASSERT_EQ(GetReInit(), 0) << "pass " << pass;
        }
        EXPECT_EQ(GetMoveBlocks(), moveBlocks);

        ASSERT_NE(game->BackBuffer(), nullptr);
        // The program draws at 800 x 600 in both modes; only the pixel format changes. The scaling
        // to the wider desktop happens when the picture is presented, which is why the back buffer
        // and the presented picture are measured separately.
        EXPECT_EQ(game->BackBuffer()->Format(), step.format);
        EXPECT_EQ(game->BackBuffer()->Width(), 800);
        EXPECT_EQ(game->BackBuffer()->Height(), 600);
        platform::PixelBuffer shown;
        ASSERT_TRUE(DirectDraw::GetDirectDraw()->ReadPresented(shown));
        EXPECT_EQ(shown.Width(), step.shownWidth);
        EXPECT_TRUE(ShowsTheWholeFrame(*game->BackBuffer()));
        EXPECT_TRUE(game->Running());
        EXPECT_TRUE(game->Boxes().empty());
    }
}

TEST(DisplayFrameTest, TwoTogglesAndBackChangeNothing)
{
    Game game;
    game.Keys(kToDisplay);
    // The two Enters cancel each other out, and going up from the first item wraps to BACK.
    game.Keys({kEnter, kEnter, kUp, kEnter});
    EXPECT_EQ(game.Screen(), "_OptionsFrame");
    EXPECT_EQ(game.Setting("fullscreen"), "0");
    EXPECT_EQ(GetFullScreen(), 0);
}

TEST(DisplayFrameTest, StepsWrapAroundTheModeList)
{
    Game game;
    game.Keys(kToDisplay);
    game.Keys({kDown});

    // Nothing to step to: the configured mode stays.
    DirectDraw::ClearModes();
    const auto width = DirectDraw::GetModeWidth();
    game.Keys({kRight, kLeft});
    EXPECT_EQ(DirectDraw::GetModeWidth(), width);

    // The display's modes as the filter lets them through (the dummy video
    // driver has none of its own in the range).
    DirectDraw::EnumerateModes({{800, 600, 16}, {960, 720, 16}, {1024, 768, 16}});
    // The steps below need a list of known length, so the test stops here if the filter dropped
    // one of the three modes.
    ASSERT_EQ(DirectDraw::GetModeCount(), 3);
    // The expected ends are read from the list itself, so the test does not depend on how the list
    // is sorted. EndMode goes past the last entry and PreviousMode steps back onto it. Both modes
    // are copied, as the current entry moves on, and the second FirstMode puts it back to the
    // start for the keys.
    DirectDraw::FirstMode();
    const DisplayMode first = *DirectDraw::GetCurrentMode();
    DirectDraw::EndMode();
    DirectDraw::PreviousMode();
    const DisplayMode last = *DirectDraw::GetCurrentMode();
    DirectDraw::FirstMode();
    // Left from the first mode must land on the last, and right from there must return to the
    // first.
    game.Keys({kLeft});
    EXPECT_EQ(DirectDraw::GetModeWidth(), last.width);
    EXPECT_EQ(DirectDraw::GetModeHeight(), last.height);
    game.Keys({kRight});
    EXPECT_EQ(DirectDraw::GetModeWidth(), first.width);
    EXPECT_EQ(DirectDraw::GetModeHeight(), first.height);
    game.Keys({kDown, kEnter}); // APPLY saves the stepped mode
    EXPECT_EQ(game.Setting("size_x"), std::to_string(first.width));
    EXPECT_EQ(game.Setting("size_y"), std::to_string(first.height));
}

TEST(ControllerFrameTest, KeyNames)
{
    // An empty name marks a code that cannot be shown and therefore cannot be captured for an
    // action. That covers 0 as well as Enter, the keypad's Enter, Escape and F1.
    const std::pair<int, const char*> names[] = {
        {0, ""},    {0xCB, "ARROW LEFT"}, {0xCD, "ARROW RIGHT"}, {0xC8, "ARROW UP"}, {0xD0, "ARROW DOWN"},
        {0x39, "SPACE"}, {kA, "a"},     {kEnter, ""},          {kPadEnter, ""},   {kEscape, ""},
        {kF1, ""},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(_ControllerFrame::KeyName(code), name) << code;
}

// One walk through a key capture, with the LEFT key expected in the file and the screen expected
// at the end.
struct CaptureCase {
    const char* name;
    std::vector<int> keys; // on the controller screen, LEFT current
    const char* leftKey;   // saved, "" when nothing was saved
    const char* screen;
};

TEST(ControllerFrameTest, CaptureTakesOnlyAFreeNamedKey)
{
    // Five downs pass RIGHT, UP, DOWN and SELECT BLOCK and stop on APPLY. They move through the
    // list only when no capture is open, since an open capture receives the keys itself.
    const std::vector<int> apply = {kDown, kDown, kDown, kDown, kDown, kEnter};
    // The first list is taken by value, so the shared keys are appended to a copy and the rows do
    // not affect each other.
    auto then = [](std::vector<int> keys, const std::vector<int>& more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // Enter on an item opens the capture, which stays open until a key arrives that has a name and
    // belongs to no other action. In the second row kRight and kSpace are taken, and Enter, Escape
    // and F1 have no name, so kA is the first to be accepted and its code 30 is saved.
    const CaptureCase cases[] = {
        {"a letter", then({kEnter, kA}, apply), "30", "_ControllerFrame"},
        {"used, enter and unnamed keys refused", then({kEnter, kRight, kEnter, kEscape, kF1, kSpace, kA}, apply),
         "30", "_ControllerFrame"},
        {"its own old key", then({kEnter, kLeft}, apply), "203", "_ControllerFrame"},
        // Down is the DOWN action's key and Enter is refused: the capture
        // goes on and APPLY cannot be reached.
        {"apply unreachable while capturing", {kEnter, kDown, kDown, kDown, kDown, kDown, kEnter}, "203",
         "_ControllerFrame"},
        {"back drops the change", {kEnter, kA, kUp, kEnter}, "203", "_OptionsFrame"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.Keys(kToController);
        ASSERT_EQ(game.Screen(), "_ControllerFrame");
        for (int key : c.keys)
            game.Keys({key});
        EXPECT_EQ(game.Setting("LeftKey"), c.leftKey);
        EXPECT_EQ(game.Setting("RightKey"), "205");
        EXPECT_EQ(game.Screen(), c.screen);
        // A captured key is only pending until APPLY. This differs from the sound switch, which
        // acts at once: after BACK the running program must still use 203.
        if (std::string(c.screen) == "_OptionsFrame") {
            EXPECT_EQ(GetLeftKey(), 203);
        }
    }
}

// The menu item whose first caption line is the text; null when none.
ListItem* ItemCaptioned(const std::string& caption)
{
    ListItem* found = nullptr;
    // The callback returns true for every frame and overwrites the result, so with equal captions
    // the last one visited is returned. Frames that are not list items fail the cast and are
    // passed over.
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        if (auto* item = dynamic_cast<ListItem*>(frame); item && item->GetCaptionLine(0) == caption)
            found = item;
        return true;
    });
    return found;
}

void ClickItem(Game& game, const std::string& caption)
{
    const ListItem* item = ItemCaptioned(caption);
    // A failed assertion here leaves only this helper, not the calling test, but it keeps the null
    // pointer from being used in the next line.
    ASSERT_NE(item, nullptr) << caption;
    game.ClickAt(item->GetAbsX() + item->GetWidth() / 2, item->GetAbsY() + item->GetHeight() / 2);
}

std::string ValueOf(const std::string& caption)
{
    const ListItem* item = ItemCaptioned(caption);
    // The second caption line holds the item's value. A missing item yields a text of its own, so
    // the comparison in the test fails readably instead of crashing.
    return item ? item->GetCaptionLine(1) : "(no item)";
}

TEST(ControllerFrameTest, ACaptureByClickBelongsToTheItemAndCanAlwaysBeEnded)
{
    struct Case {
        const char* name;
        const char* upKey;    // stored; 0 has no name, so hovering UP does nothing
        std::vector<int> keys; // struck before the key that ends the capture
    };
    const Case cases[] = {
        {"no key for UP", "0", {}},
        {"no key for UP, Tab before the key", "0", {kTab}},
        {"UP's own key, the pointer gone from the item", "200", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(WithSettings({{"UpKey", c.upKey}}));
        game.Keys(kToController);
        ASSERT_EQ(game.Screen(), "_ControllerFrame");
        ClickItem(game, "UP"); // the pointer goes off the widgets after the click
        // Three dots stand in place of the key while a capture is open. The keyboard's current
        // item is still LEFT, so this shows that the click opened the capture on UP and not on the
        // current item.
        EXPECT_EQ(ValueOf("UP"), "...");
        EXPECT_EQ(ValueOf("LEFT"), "ARROW LEFT") << "the current item keeps its key";
        for (int key : c.keys)
            game.Keys({key});
        game.Keys({kA});
        EXPECT_EQ(ValueOf("UP"), "a");
        EXPECT_EQ(ValueOf("LEFT"), "ARROW LEFT");
        // Once the capture has ended, all seven items must be enabled, or the clicks that follow
        // would not be answered.
        for (const char* caption : {"LEFT", "RIGHT", "UP", "DOWN", "SELECT BLOCK", "APPLY", "BACK"})
            EXPECT_EQ(ItemCaptioned(caption)->GetEnabled(), 1) << caption;
        ClickItem(game, "APPLY");
        EXPECT_EQ(game.Setting("UpKey"), "30");
        EXPECT_EQ(game.Setting("LeftKey"), "203");
        // The list goes on from the item that was captured.
        ClickItem(game, "UP");
        // By now kA is UP's own key, so the capture accepts it again and ends. Down then moves
        // from UP to DOWN, and Enter opens a capture there; had the list stayed at LEFT, Down
        // would have reached RIGHT.
        game.Keys({kA, kDown, kEnter});
        EXPECT_EQ(ValueOf("DOWN"), "...");
    }
}

// One visit to the game screen: the clicks are made first, then the keys are struck, and either
// list may be empty.
struct GameCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> keys;
    const char* background;
    const char* moveBlocks;
    const char* screen;
};

TEST(GameFrameTest, ChoicesReachTheFileOnlyThroughApply)
{
    const std::pair<int, int> thumbnail4 = {83, 300};
    const std::pair<int, int> applyButton = {345, 550};
    const std::pair<int, int> backButton = {80, 550};
    // APPLY lies ten Tabs from the first radio button. The third row splits them into 2 and 8
    // around its Enter, the fourth into 6 and 4, where the sixth stop is the slow choice that
    // saves MoveBlocks as 1.
    const GameCase cases[] = {
        {"thumbnail then apply", {thumbnail4, applyButton}, {}, "4", "2", "_GameFrame"},
        {"thumbnail then back", {thumbnail4, backButton}, {}, "1", "2", "_OptionsFrame"},
        // Tab from radio 1: radio 3, Enter; on to APPLY, Enter.
        {"radio 3 by keys", {}, {kTab, kTab, kEnter, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter}, "3",
         "2", "_GameFrame"},
        {"slow by keys", {}, {kTab, kTab, kTab, kTab, kTab, kTab, kEnter, kTab, kTab, kTab, kTab, kEnter}, "1", "1",
         "_GameFrame"},
    };
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.Keys(kToGame);
        ASSERT_EQ(game.Screen(), "_GameFrame");
        for (const auto& [x, y] : c.clicks)
            game.ClickAt(x, y);
        for (int key : c.keys)
            game.Keys({key});
        EXPECT_EQ(game.Setting("Background"), c.background);
        EXPECT_EQ(game.Setting("MoveBlocks"), c.moveBlocks);
        EXPECT_EQ(game.Setting("GravityBlocks"), "2");
        EXPECT_EQ(game.Screen(), c.screen);
        const std::string texture = Frame::GetRoot()->GetTexture();
        // The last five characters of the texture name are one digit and the extension, such as
        // 4.jpg. APPLY keeps the chosen picture on show, while leaving by BACK must bring back
        // picture 1.
        const std::string shown = std::string(c.screen) == "_OptionsFrame" ? "1" : c.background;
        EXPECT_EQ(texture.substr(texture.size() - 5), shown + std::string(".jpg"));
    }
}

TEST(GameFrameTest, MissingChoicesAreSavedAsTheyWere)
{
    // A 0 matches none of the offered choices, so nothing is selected. APPLY must then write the 0
    // back and not put a default in its place.
    Game game(WithSettings({{"MoveBlocks", "0"}, {"GravityBlocks", "0"}, {"Background", "0"}}));
    game.Keys(kToGame);
    for (int i = 0; i < 10; ++i)
        game.Keys({kTab});
    game.Keys({kEnter});
    EXPECT_EQ(game.Setting("Background"), "0");
    EXPECT_EQ(game.Setting("MoveBlocks"), "0");
    EXPECT_EQ(game.Setting("GravityBlocks"), "0");
}

// The strongly red pixels the frame shows.
int RedPixels(testsupport::GameHarness& game, const Frame& frame)
{
    int red = 0;
    for (int y = frame.GetAbsY(); y < frame.GetAbsY() + frame.GetHeight(); ++y)
        for (int x = frame.GetAbsX(); x < frame.GetAbsX() + frame.GetWidth(); ++x) {
            const std::uint32_t p = game.PixelAt(x, y);
            // A pixel is counted when red is above 180 and both green and blue are below 110, so
            // white or grey text does not count.
            if ((p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 110 && (p & 0xFF) < 110)
                ++red;
        }
    return red;
}

// One change whose save fails, in one of two ways. With a read-only file the old value stays in
// the file; with a key lacking, the changed value is written and the failure is still reported. In
// both cases the running program uses the new value.
struct FailedSaveCase {
    const char* screen;
    std::initializer_list<int> to;
    std::vector<int> keys;                 // the change and APPLY
    std::vector<std::pair<int, int>> clicks; // or by the mouse
    const char* key;                       // in the settings file
    const char* inFile;
    std::function<int()> applied;
    int value;
    // A key the section lacks (a hand-edited file: the keys that are there
    // are saved, none added); without one the file is read-only.
    const char* lacking = nullptr;
};

TEST(SettingsScreensTest, AFailedSaveSaysSoAndKeepsTheValuesForThisRun)
{
    // The first four rows leave the file read-only, so the two values differ: SoundStatus stays 1
    // in the file while the program runs with 0. The last four lack one key other than the changed
    // one, so file and program agree, as with 30 and kA, which are the same code.
    const FailedSaveCase cases[] = {
        {"_AudioFrame", kToAudio, {kEnter, kDown, kDown, kEnter}, {}, "SoundStatus", "1", GetSoundStatus, 0},
        {"_ControllerFrame", kToController, {kEnter, kA, kDown, kDown, kDown, kDown, kDown, kEnter}, {}, "LeftKey",
         "203", GetLeftKey, kA},
        {"_GameFrame", kToGame, {}, {{83, 300}, {345, 550}}, "Background", "1", GetBackground, 4},
        // APPLY restarts the program into the screen, in the chosen mode.
        {"_DisplayFrame", kToDisplay, {kEnter, kDown, kDown, kEnter}, {}, "fullscreen", "0", GetFullScreen, 1},
        {"_AudioFrame", kToAudio, {kEnter, kDown, kDown, kEnter}, {}, "SoundStatus", "0", GetSoundStatus, 0,
         "MusicVolume"},
        {"_ControllerFrame", kToController, {kEnter, kA, kDown, kDown, kDown, kDown, kDown, kEnter}, {}, "LeftKey",
         "30", GetLeftKey, kA, "FireKey"},
        {"_GameFrame", kToGame, {}, {{83, 300}, {345, 550}}, "Background", "4", GetBackground, 4, "GravityBlocks"},
        {"_DisplayFrame", kToDisplay, {kEnter, kDown, kDown, kEnter}, {}, "fullscreen", "1", GetFullScreen, 1,
         "size_z"},
    };
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.lacking ? std::string(" without ") + c.lacking : " read-only"));
        testsupport::HarnessOptions options;
        options.prepare = [&c](const std::string& dir) {
            const std::string path = dir + "/settings.xml";
            if (!c.lacking) {
                ::chmod(path.c_str(), 0444);
                return;
            }
            // The text is read completely before the output stream opens, because opening it
            // empties the file. The stream is a temporary that closes at the end of its statement,
            // so the check below reads the finished file.
            const std::string text = ReadText(path);
            // The leading space makes the pattern match a whole attribute name, and the value ends
            // at the next quote. For MusicVolume, the space, the name and the quoted value all go.
            // If the text came out unchanged, the row would test nothing, hence the assertion.
            std::ofstream(path, std::ios::binary)
                << std::regex_replace(text, std::regex(std::string(" ") + c.lacking + "=\"[^\"]*\""), "");
            ASSERT_NE(ReadText(path), text);
        };
        Game game(options);
        game.Keys(c.to);
        ASSERT_EQ(game.Screen(), c.screen);
        for (int key : c.keys)
            game.Keys({key});
        for (const auto& [x, y] : c.clicks)
            game.ClickAt(x, y);
        // The display row restarts the program on APPLY, so some passes are needed before the
        // screen and its message can be judged.
        game->RunPasses(5);

        EXPECT_EQ(game.Screen(), c.screen);
        EXPECT_EQ(FindLabel("Help: Settings saved."), nullptr);
        const Label* failed = FindLabel(menu::kSaveFailedText);
        ASSERT_NE(failed, nullptr);
        EXPECT_GT(RedPixels(*game, *failed), 100) << "a red line";
        EXPECT_EQ(game.Setting(c.key), c.inFile);
        if (c.lacking) {
            // Saving must not add the missing key on its own.
            EXPECT_EQ(ReadText(game->DataDir() + "/settings.xml").find(std::string(" ") + c.lacking + "="),
                      std::string::npos);
        }
        EXPECT_EQ(c.applied(), c.value);

        // A restart keeps them, whatever the file holds.
        SetReInit(1);
        game->RunPasses(2);
        EXPECT_EQ(c.applied(), c.value);
        EXPECT_EQ(game.Setting(c.key), c.inFile);
    }
}

} // namespace
