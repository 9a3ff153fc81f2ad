// Radio buttons on the game's check pictures, clicked and keyed through the
// dispatch: one choice per group, other groups untouched, event 16 on every
// choice, SetChecked alone, and a deleted button gone from its group.
#include "GameWidgetFixture.hpp"
#include "toolkit/RadioButton.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace widgettest;

constexpr int kPicture = 32; // the radio pictures are 32 x 32
constexpr int kSpace = 57;

// Event handler that gets its counter as an untyped pointer. The pointer must be to an int that
// still exists whenever the event is raised.
void Count(void* counter)
{
    ++*static_cast<int*>(counter);
}

class RadioButtonTest : public ::testing::Test, public GameWidgetFixture {
protected:
    void SetUp() override
    {
        // A skip in SetUp leaves out the test body, but GoogleTest still calls TearDown, so
        // CloseGame also runs after a failed OpenGame.
        if (!OpenGame(Mode::Window32))
            GTEST_SKIP() << "no generated data in " << kGameData;
    }
    void TearDown() override
    {
        // The buttons go first: they were built on the desktop frame and their events point into
        // the changes array.
        buttons.clear();
        CloseGame();
    }

    // Buttons of the groups given, one under the other, each counting its
    // changes.
    void Build(std::initializer_list<int> groups)
    {
        int i = 0;
        for (int group : groups) {
            buttons.push_back(std::make_unique<RadioButton>(
                ObjectInfo("\\\\test::radio", "\\\\RadioButton*", "\\\\void Create(...)", "RadioButton"),
                desktop.get(), 100, Y(i), 50, "CHOICE " + std::to_string(i), group, 0));
            // The event is set on the button's list item, not on the button. Each button counts in
            // the slot of its own index, so one Build can take at most the 8 groups that changes
            // has room for.
            buttons.back()->GetItem()->SetEvent(kEventChange, EventInfo(Count, &changes[static_cast<std::size_t>(i)]));
            ++i;
        }
        Pass();
    }
    static int Y(int i) { return 100 + 60 * i; }
    // The point is 10 right of and 20 below the button's corner, inside its 32 x 32 picture:
    // button 2 is clicked at (110, 240). It is worked out from the index alone and does not follow
    // a button that has been moved.
    void ClickButton(int i) { Click(110, Y(i) + 20); }
    // Which buttons are checked, as "1 0 0".
    std::string Checked() const
    {
        // Every entry must still hold a button, since each one is dereferenced. The test that
        // deletes a button therefore asks the remaining ones directly.
        std::string out;
        for (const auto& button : buttons)
            out += std::string(out.empty() ? "" : " ") + (button->GetChecked() ? "1" : "0");
        return out;
    }
    std::string Changes() const
    {
        std::string out;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            out += std::string(out.empty() ? "" : " ") + std::to_string(changes[i]);
        return out;
    }

    std::vector<std::unique_ptr<RadioButton>> buttons;
    std::array<int, 8> changes{};
};

TEST_F(RadioButtonTest, ANewButtonIsUncheckedWithItsPictureLeftOfTheCaption)
{
    Build({1});
    const RadioButton& button = *buttons[0];
    const ListItem& item = *button.GetItem();
    EXPECT_EQ(button.GetChecked(), 0);
    EXPECT_EQ(button.GetGroup(), 1);
    EXPECT_EQ(item.GetUnactivePicture(), kGameData + "/radiobutton/unactive0.bmp");
    EXPECT_EQ(item.GetCaptionAlign(), 2);
    EXPECT_EQ(item.GetStateSurfaces(), 0);
    EXPECT_EQ(item.GetCaptions()[0].caption->GetLeft(), kPicture);
    // The caption begins where the picture ends, so the button is exactly as wide as the two
    // together.
    EXPECT_EQ(button.GetWidth(), kPicture + item.GetCaptions()[0].caption->GetWidth());
    // The picture lies at the item's origin, so its centre (16, 16) has the same coordinates in
    // the item and in the picture's own surface.
    EXPECT_EQ(item.GetDC()->GetPixel(kPicture / 2, kPicture / 2),
              item.GetUnactiveImage()->GetSurface()->GetPixel(kPicture / 2, kPicture / 2));
}

TEST_F(RadioButtonTest, AClickLeavesOneButtonCheckedInItsGroup)
{
    Build({1, 1, 1, 2, 2});
    buttons[3]->SetChecked(1);
    // SetChecked alone leaves the others of the group as they are.
    buttons[0]->SetChecked(1);
    // Two buttons of group 1 are now checked at once. The first click below has to clear both of
    // them, not just the last one chosen.
    buttons[1]->SetChecked(1);
    ASSERT_EQ(Checked(), "1 1 0 1 0");
    EXPECT_EQ(Changes(), "0 0 0 0 0") << "SetChecked raises no event";

    struct Step {
        const char* what;
        int click;
        const char* checked;
        const char* changes;
    };
    // The steps build on each other. Only the clicked button counts a change, not those it
    // unchecks: the first click clears buttons 0 and 1, yet their counters stay 0. A click on the
    // checked button leaves it checked and still counts, so its counter goes from 1 to 2.
    const Step steps[] = {
        {"an unchecked button", 2, "0 0 1 1 0", "0 0 1 0 0"},
        {"the checked button again", 2, "0 0 1 1 0", "0 0 2 0 0"},
        {"another group", 4, "0 0 1 0 1", "0 0 2 0 1"},
        {"back in the first group", 0, "1 0 0 0 1", "1 0 2 0 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ClickButton(s.click);
        EXPECT_EQ(Checked(), s.checked);
        EXPECT_EQ(Changes(), s.changes);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ListItem& item = *buttons[i]->GetItem();
            const std::string want = buttons[i]->GetChecked() ? buttons[i]->CheckedPicture()
                                                              : buttons[i]->UncheckedPicture();
            EXPECT_EQ(item.GetUnactivePicture(), want) << i;
            // (A button never checked has no active picture yet.)
            if (!item.GetActivePicture().empty()) {
                EXPECT_EQ(item.GetActivePicture(), want) << i;
            }
            EXPECT_EQ(item.GetUnactiveImage()->GetPicture(), want) << i;
            // This holds for other groups too. After the first click button 3 is still checked but
            // its item is not selected, so the selection must not be read as the checked state.
            if (static_cast<int>(i) != s.click) {
                EXPECT_EQ(item.GetSelected(), 0) << i;
            }
        }
        // The clicked item is selected; the others of its group are not.
        EXPECT_EQ(buttons[static_cast<std::size_t>(s.click)]->GetItem()->GetSelected(), 1);
    }
}

TEST_F(RadioButtonTest, EnterWhileTheItemHasTheFocusActsLikeAClick)
{
    Build({1, 1});
    buttons[0]->SetChecked(1);
    buttons[1]->SetTabStop(1);
    // This has to come after SetChecked(1), which gives the focus to button 0's item.
    Frame::SetFocusFrame(buttons[1]->GetItem());
    Pass();
    ASSERT_EQ(Frame::GetFocusFrame(), buttons[1]->GetItem());
    struct Step {
        int key;
        const char* checked;
        const char* changes;
    };
    // Space and Down change nothing, and Down leaves the focus where it is, since the Enter after
    // it still reaches button 1. Keypad Enter on the checked button counts again, as a second
    // click would.
    const Step steps[] = {
        {kSpace, "1 0", "0 0"},
        {kDown, "1 0", "0 0"},
        {kEnter, "0 1", "0 1"},
        {kPadEnter, "0 1", "0 2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        Stroke(s.key);
        EXPECT_EQ(Checked(), s.checked);
        EXPECT_EQ(Changes(), s.changes);
    }
}

TEST_F(RadioButtonTest, SetCheckedChangesOnlyOnAChangeOfState)
{
    Build({1});
    RadioButton& button = *buttons[0];
    TakeSoundPasses();
    // Sounds from building the button are taken out here, so that each EndSoundPass below reports
    // on its own step.
    EndSoundPass();
    struct Step {
        int value;
        int checked;
        bool sound;
    };
    // Only 0 and 1 are taken: 2 leaves a checked button checked and an unchecked one unchecked.
    // The sound belongs to becoming checked; unchecking and repeated values are silent.
    const Step steps[] = {{1, 1, true}, {1, 1, false}, {2, 1, false}, {0, 0, false}, {0, 0, false}, {2, 0, false},
                          {1, 1, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        button.SetChecked(s.value);
        EXPECT_EQ(button.GetChecked(), s.checked);
        EXPECT_EQ(button.GetItem()->GetSelected(), s.checked);
        EXPECT_EQ(EndSoundPass(), s.sound);
    }
    // Checking also gave the item the focus.
    EXPECT_EQ(Frame::GetFocusFrame(), button.GetItem());
    // Unchecking by group clears the item's selection along with the checked state.
    RadioButton::UncheckGroup(1);
    EXPECT_EQ(button.GetChecked(), 0);
    EXPECT_EQ(button.GetItem()->GetSelected(), 0);
}

TEST_F(RadioButtonTest, ADeletedButtonLeavesItsGroup)
{
    Build({3, 3, 3});
    buttons[1]->SetChecked(1);
    // The slot stays in the vector as a null pointer, so buttons 0 and 2 keep their indices and
    // their click positions.
    buttons[1].reset();
    // A click goes through the whole group to uncheck the others, so a deleted button still listed
    // there would be used after its end.
    ClickButton(2);
    EXPECT_EQ(buttons[2]->GetChecked(), 1);
    RadioButton::UncheckGroup(3);
    EXPECT_EQ(buttons[0]->GetChecked(), 0);
    EXPECT_EQ(buttons[2]->GetChecked(), 0);

    // A button whose picture is missing is never built and is not left in
    // its group.
    Exception::ClearErrors();
    // C++ does not run the destructor of an object whose constructor throws, so leaving the group
    // cannot depend on it. The click and the UncheckGroup below go through group 3 again to show
    // that nothing was left behind.
    EXPECT_THROW(RadioButton(ObjectInfo("\\test::radio", "\\RadioButton*", "\\test", "RadioButton"),
                             desktop.get(), 100, 500, 50, "NONE", 3, 99),
                 Exception);
    EXPECT_FALSE(Exception::QueuedErrors().empty());
    Exception::ClearErrors();
    ClickButton(2);
    EXPECT_EQ(buttons[2]->GetChecked(), 1);
    RadioButton::UncheckGroup(3);

    // A button moved sideways keeps working at its new place.
    buttons[0]->SetLeft(300);
    Pass();
    // This click goes to the old place, x = 110. UncheckGroup had cleared the button before, so it
    // stays unchecked if the old place is really given up.
    ClickButton(0);
    EXPECT_EQ(buttons[0]->GetChecked(), 0);
    // The new left edge 300 plus the usual 10.
    Click(310, Y(0) + 20);
    EXPECT_EQ(buttons[0]->GetChecked(), 1);
}

} // namespace
