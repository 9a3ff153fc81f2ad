// Moving between the menu screens with the keys: every item, button and
// Enter twin leads where it should, and the screens come back built afresh.
#include "screens/MenuFrame.hpp"
#include "screens/ScreenFixture.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Frame.hpp"

#include <gtest/gtest.h>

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

TEST(MenuNavigationTest, EveryMenuScreenRepaintsTheDesktopOnItsTimer)
{
    Game game;
    Frame* desktop = Frame::GetRoot();
    ASSERT_NE(desktop, nullptr);
    game->RunPasses(4); // past the 40 ms of the timer on real time
    EXPECT_EQ(desktop->GetRepaintRequest(), 1);
    EXPECT_EQ(desktop->GetFixedStepTimers(), 0);
    EXPECT_EQ(Frame::GetTimerCount(), 1);

    RepaintOnTimer(nullptr);
    const unsigned now = desktop->GetRepaintCount();
    RepaintOnTimer(desktop);
    EXPECT_EQ(desktop->GetRepaintCount(), now + 1);
}

TEST(MenuNavigationTest, TheBackgroundSettingTexturesEveryScreen)
{
    Game game(WithSettings({{"Background", "3"}}));
    game.Keys({kDown, kDown, kEnter});
    ASSERT_EQ(game.Screen(), "_OptionsFrame");
    const std::string texture = Frame::GetRoot()->GetTexture();
    EXPECT_EQ(texture.substr(texture.size() - 5), "3.jpg");
}

} // namespace
