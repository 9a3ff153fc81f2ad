// EXIT GAME on the main menu: the question in its own box, not answered by
// the stroke that asked it; No brings the menu back, Yes ends the program.
#include "screens/ScreenFixture.hpp"
#include "screens/MenuFrame.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

namespace {

using namespace screentest;

// The shown label with the caption; null when there is none.
Label* ShownLabel(const std::string& caption)
{
    Label* found = nullptr;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        auto* label = dynamic_cast<Label*>(frame);
        if (label && label->IsShown() == 1 && label->GetCaption() == caption)
            found = label;
        return frame->IsShown() == 1;
    });
    return found;
}

ListItem* ShownItem(const std::string& caption)
{
    ListItem* found = nullptr;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        auto* item = dynamic_cast<ListItem*>(frame);
        if (item && item->IsShown() == 1 && item->GetCaptionLine(0) == caption)
            found = item;
        return frame->IsShown() == 1;
    });
    return found;
}

TEST(MainMenuExitTest, TheQuestionIsAskedAndAnswered)
{
    Game game;
    ASSERT_NE(ShownItem("EXIT GAME"), nullptr);
    game.Keys({kUp, kEnter});
    ASSERT_NE(ShownLabel("Return to operation system?"), nullptr);
    Label* yes = ShownLabel("Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), yes);
    EXPECT_EQ(ShownItem("EXIT GAME"), nullptr) << "the menu hidden";
    EXPECT_EQ(ShownLabel(menu::kWebSite), nullptr) << "the link hidden";

    // The stroke that chose EXIT GAME did not answer.
    game->RunPasses(5);
    EXPECT_TRUE(game->Running());
    EXPECT_NE(ShownLabel("Return to operation system?"), nullptr);

    // No: the menu again, EXIT GAME current and focused.
    Label* no = ShownLabel("No");
    ASSERT_NE(no, nullptr);
    game.ClickAt(no->GetAbsX() + no->GetWidth() / 2, no->GetAbsY() + no->GetHeight() / 2);
    EXPECT_EQ(ShownLabel("Return to operation system?"), nullptr);
    ListItem* exit = ShownItem("EXIT GAME");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), exit);
    EXPECT_EQ(exit->GetSelected(), 1);
    EXPECT_EQ(game.Screen(), "_MainFrame");

    // Yes by Enter: the program ends with exit code 0.
    game.Keys({kEnter});
    ASSERT_NE(ShownLabel("Return to operation system?"), nullptr);
    game.Keys({kEnter});
    game->RunPasses(3);
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(game->ExitCode(), 0);
    EXPECT_TRUE(game->Boxes().empty());
}

} // namespace
