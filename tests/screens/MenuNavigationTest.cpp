// Moving between the menu screens with the keys: every item, button and
// Enter twin leads where it should, the screens come back built afresh, and
// on a tour of every menu screen the desktop repaints on its timer with the
// background the settings choose.
#include "screens/MenuFrame.hpp"
#include "screens/ScreenFixture.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace screentest;

struct Walk {
    const char* name;
    std::initializer_list<int> keys;
    const char* screen;
};

TEST(MenuNavigationTest, KeysLeadToTheNamedScreens)
{
    const Walk walks[] = {
        {"load game", {kDown, kEnter}, "_LoadFrame"},
        {"options", {kDown, kDown, kEnter}, "_OptionsFrame"},
        {"help", {kDown, kDown, kDown, kDown, kEnter}, "_HelpFrame1"},
        {"keypad enter", {kDown, kDown, kPadEnter}, "_OptionsFrame"},
        {"up wraps to exit", {kUp, kUp, kUp, kUp, kEnter}, "_OptionsFrame"},
        {"controller", {kDown, kDown, kEnter, kEnter}, "_ControllerFrame"},
        {"audio", {kDown, kDown, kEnter, kDown, kEnter}, "_AudioFrame"},
        {"display", {kDown, kDown, kEnter, kDown, kDown, kEnter}, "_DisplayFrame"},
        {"game", {kDown, kDown, kEnter, kUp, kUp, kEnter}, "_GameFrame"},
        {"options up wraps to back", {kDown, kDown, kEnter, kUp, kEnter}, "_MainFrame"},
        {"options down wraps", {kDown, kDown, kEnter, kUp, kDown, kEnter}, "_ControllerFrame"},
        {"audio back", {kDown, kDown, kEnter, kDown, kEnter, kUp, kEnter}, "_OptionsFrame"},
        {"display back", {kDown, kDown, kEnter, kDown, kDown, kEnter, kUp, kEnter}, "_OptionsFrame"},
        {"controller back", {kDown, kDown, kEnter, kEnter, kUp, kEnter}, "_OptionsFrame"},
        // The game screen opens on radio 1; Tab walks the radios to APPLY and
        // BACK, whose Enter twin returns.
        {"game back",
         {kDown, kDown, kEnter, kUp, kUp, kEnter, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab,
          kEnter},
         "_OptionsFrame"},
        {"help walk", {kDown, kDown, kDown, kDown, kEnter, kEnter, kEnter, kEnter}, "_HelpFrame4"},
        {"help back to the menu", {kDown, kDown, kDown, kDown, kEnter, kEnter, kEnter, kEnter, kEnter}, "_MainFrame"},
        {"load back", {kDown, kEnter, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter}, "_MainFrame"},
        {"high scores", {kDown, kDown, kDown, kEnter}, "_HighScoreFrame"},
        {"high scores back", {kDown, kDown, kDown, kEnter, kEnter}, "_MainFrame"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        Game game;
        EXPECT_EQ(game.Screen(), "_MainFrame");
        game.Keys(walk.keys);
        EXPECT_EQ(game.Screen(), walk.screen);
        EXPECT_TRUE(game->Boxes().empty());
    }
}

// A tour of every menu screen in one run: the keys that lead from the
// previous stop to each.
const Walk kTour[] = {
    {"main menu", {}, "_MainFrame"},
    {"options", {kDown, kDown, kEnter}, "_OptionsFrame"},
    {"audio", {kDown, kEnter}, "_AudioFrame"},
    {"display", {kUp, kEnter, kDown, kDown, kEnter}, "_DisplayFrame"},
    {"controller", {kUp, kEnter, kEnter}, "_ControllerFrame"},
    {"game", {kUp, kEnter, kUp, kUp, kEnter}, "_GameFrame"},
    {"load", {kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter, kUp, kEnter, kDown, kEnter},
     "_LoadFrame"},
    {"help 1", {kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter, kDown, kDown, kDown, kDown, kEnter}, "_HelpFrame1"},
    {"help 2", {kEnter}, "_HelpFrame2"},
    {"help 3", {kEnter}, "_HelpFrame3"},
    {"help 4", {kEnter}, "_HelpFrame4"},
    {"high scores", {kEnter, kDown, kDown, kDown, kEnter}, "_HighScoreFrame"},
};

// Whether the desktop's background moves over some passes, read along the
// left edge, where no screen puts a widget.
bool BackgroundMoves(Game& game)
{
    const auto column = [&game] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 540; y += 3)
            pixels.push_back(game->PixelAt(1, y));
        return pixels;
    };
    const std::vector<std::uint32_t> before = column();
    game->RunPasses(8);
    return column() != before;
}

TEST(MenuNavigationTest, EveryMenuScreenRepaintsTheDesktopOnItsTimer)
{
    Game game;
    Frame* desktop = Frame::GetRoot();
    ASSERT_NE(desktop, nullptr);
    for (const Walk& stop : kTour) {
        SCOPED_TRACE(stop.name);
        game.Keys(stop.keys);
        ASSERT_EQ(game.Screen(), stop.screen);
        game->RunPasses(4); // past the 40 ms of the timer on real time
        EXPECT_EQ(Frame::GetRoot(), desktop);
        EXPECT_EQ(desktop->GetRepaintRequest(), 1);
        EXPECT_EQ(desktop->GetFixedStepTimers(), 0);
        EXPECT_GE(Frame::GetTimerCount(), 1);
        EXPECT_TRUE(BackgroundMoves(game)) << "the background scrolls";
    }

    const unsigned now = desktop->GetRepaintCount();
    RepaintOnTimer(nullptr);
    EXPECT_EQ(desktop->GetRepaintCount(), now) << "no frame, nothing marked";
    desktop->SetChanged(0);
    RepaintOnTimer(desktop);
    EXPECT_EQ(desktop->GetRepaintCount(), now + 1);
    EXPECT_EQ(desktop->GetChanged(), 1);
}

TEST(MenuNavigationTest, TheBackgroundSettingTexturesEveryScreen)
{
    Game game(WithSettings({{"Background", "3"}}));
    for (const Walk& stop : kTour) {
        SCOPED_TRACE(stop.name);
        game.Keys(stop.keys);
        ASSERT_EQ(game.Screen(), stop.screen);
        const std::string texture = Frame::GetRoot()->GetTexture();
        ASSERT_GE(texture.size(), 5u);
        EXPECT_EQ(texture.substr(texture.size() - 5), "3.jpg");
    }
}

} // namespace
