// The message box: where its labels stand around the message's centre, its
// two modes, showing and hiding with the tab stops, a message wider than the
// parent, and a new message while the box is shown.
#include "game/_MessageBox.hpp"
#include "toolkit/GameWidgetFixture.hpp"
#include "toolkit/Label.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace widgettest;

// Builds a message box on the fixture's 800 x 600 desktop and checks the labels it makes. Open has
// to succeed before a test touches the box; when it returns false the test skips. SetMessage is
// the step that builds the labels for the current mode, hidden, and Show then turns them on or
// off. A label pointer therefore belongs to one message, and the tests fetch it again after each
// SetMessage.
class MessageBoxTest : public GameWidgetFixture, public ::testing::Test {
protected:
    void TearDown() override
    {
        // The box goes before the game closes, while the desktop it was given as parent still
        // stands. After a skip the pointer is null and the reset does nothing.
        box.reset();
        CloseGame();
    }

    bool Open()
    {
        if (!OpenGame(Mode::Window32))
            return false;
        box = std::make_unique<_MessageBox>(
            ObjectInfo("\\\\test::_message_box", "\\\\_MessageBox*", "\\\\test", "_MessageBox"), desktop.get(),
            "message", _MessageBox::kYesNo);
        return true;
    }

    std::unique_ptr<_MessageBox> box;
};

TEST_F(MessageBoxTest, TheAnswersStand25PixelsEitherSideOfTheMessagesCentre)
{
    if (!Open())
        GTEST_SKIP() << "no generated game data";
    // The texts run from a whole sentence down to two letters because the places of both answers
    // depend on the message's width.
    for (const char* text : {"Return to operation system?", "Load other level?", "No?", "Wi"}) {
        SCOPED_TRACE(text);
        box->SetMessage(text);
        const Label* message = box->GetMessageLabel();
        const Label* yes = box->GetYes();
        const Label* no = box->GetNo();
        ASSERT_NE(message, nullptr);
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(box->GetOk(), nullptr);
        const int mw = message->GetWidth();
        const int mh = message->GetHeight();
        EXPECT_EQ(message->GetLeft(), (800 - mw) / 2);
        EXPECT_EQ(message->GetTop(), (600 - mh) / 2);
        // Whole-number halves: a message 101 wide starts at 349 and has its centre at 399.
        const int centre = message->GetLeft() + mw / 2;
        // With a Yes 40 wide, a message of 200 leaves 100 - 25 = 75, so Yes ends 25 before the
        // centre. A message of 60 leaves only 5, so Yes starts at the message's left edge. At
        // exact equality both formulas give the same pixel.
        if (mw / 2 - 25 > yes->GetWidth()) {
            EXPECT_EQ(yes->GetLeft() + yes->GetWidth(), centre - 25);
        } else {
            EXPECT_EQ(yes->GetLeft(), message->GetLeft()) << "a short message: Yes at its left edge";
        }
        // The larger value keeps No at least its own width from the message's left edge: for a No
        // 30 wide, a message of 60 gives 55 and a message of 4 gives 30, not 27.
        EXPECT_EQ(no->GetLeft(), message->GetLeft() + std::max(mw / 2 + 25, no->GetWidth()));
        EXPECT_EQ(yes->GetTop(), message->GetTop() + mh + 20);
        EXPECT_EQ(no->GetTop(), yes->GetTop());
        EXPECT_EQ(message->GetZOrder(), desktop->GetZOrder() + 100000);
        // Selection and focus are on Yes as soon as the message is set, before Show is called.
        EXPECT_EQ(yes->GetSelected(), 1);
        EXPECT_EQ(Frame::GetFocusFrame(), yes);
        EXPECT_EQ(message->GetEnabled(), 0);
        EXPECT_EQ(yes->GetEnabled(), 1);
        for (const Label* label : {message, yes, no})
            EXPECT_EQ(label->IsShown(), 0) << "built hidden";
    }
}

TEST_F(MessageBoxTest, TheOkModeCentresItsOneAnswer)
{
    if (!Open())
        GTEST_SKIP() << "no generated game data";
    box->SetMode(_MessageBox::kOk);
    EXPECT_NE(box->GetYes(), nullptr) << "the mode waits for the next message";
    box->SetMessage("P A U S E");
    EXPECT_EQ(box->GetYes(), nullptr);
    EXPECT_EQ(box->GetNo(), nullptr);
    const Label* ok = box->GetOk();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetCaption(), "OK");
    EXPECT_EQ(ok->GetLeft(), (800 - ok->GetWidth()) / 2);
    // The row comes from the height of OK, not of the message: with both 20 high it is 290 + 20 +
    // 20 = 330, the row Yes would have.
    EXPECT_EQ(ok->GetTop(), (600 - ok->GetHeight()) / 2 + box->GetMessageLabel()->GetHeight() + 20);

    // Any other mode shows the message alone.
    box->SetMode(7);
    box->SetMessage("alone");
    EXPECT_NE(box->GetMessageLabel(), nullptr);
    EXPECT_EQ(box->GetOk(), nullptr);
    EXPECT_EQ(box->GetYes(), nullptr);
}

TEST_F(MessageBoxTest, ShowingPutsTheAnswersIntoTheTabOrderAndANewMessageComesHidden)
{
    if (!Open())
        GTEST_SKIP() << "no generated game data";
    box->SetMessage("Retry level?");
    box->Show(1);
    for (const Label* label : {box->GetMessageLabel(), box->GetYes(), box->GetNo()})
        EXPECT_EQ(label->IsShown(), 1);
    EXPECT_EQ(box->GetYes()->GetTabStop(), 1);
    EXPECT_EQ(box->GetNo()->GetTabStop(), 1);
    EXPECT_EQ(Frame::GetFocusFrame(), box->GetYes());
    EXPECT_EQ(desktop->GetChanged(), 1) << "the labels are drawn into the parent";

    box->Show(0);
    EXPECT_EQ(box->GetMessageLabel()->IsShown(), 0);
    EXPECT_EQ(box->GetYes()->GetTabStop(), 0);
    EXPECT_EQ(box->GetNo()->GetTabStop(), 0);

    box->Show(1);
    // Setting a message on a shown box hides it again, so a caller has to call Show(1) after every
    // new message.
    box->SetMessage("End level?");
    EXPECT_EQ(box->GetMessageLabel()->GetCaption(), "End level?");
    EXPECT_EQ(box->GetMessageLabel()->IsShown(), 0);
    EXPECT_EQ(box->GetYes()->IsShown(), 0);
}

TEST_F(MessageBoxTest, AMessageWiderThanTheParentStartsAtItsLeftEdge)
{
    if (!Open())
        GTEST_SKIP() << "no generated game data";
    box->SetMessage("A message far too long to stand on a screen eight hundred wide");
    // Guards the case itself: only above 800 does centring give a negative left edge, such as -50
    // for a width of 900, which has to become 0.
    ASSERT_GT(box->GetMessageLabel()->GetWidth(), 800);
    EXPECT_EQ(box->GetMessageLabel()->GetLeft(), 0);
}

TEST_F(MessageBoxTest, WithoutAParentNothingIsBuilt)
{
    if (!Open())
        GTEST_SKIP() << "no generated game data";
    // With a null parent SetMessage makes no labels, so Show has nothing to act on and the getters
    // return null.
    _MessageBox orphan(ObjectInfo("\\\\test::orphan", "\\\\_MessageBox*", "\\\\test", "_MessageBox"), nullptr,
                       "message", _MessageBox::kYesNo);
    orphan.SetMessage("Retry level?");
    orphan.Show(1);
    EXPECT_EQ(orphan.GetMessageLabel(), nullptr);
    EXPECT_EQ(orphan.GetYes(), nullptr);
    EXPECT_EQ(orphan.GetOk(), nullptr);
}

} // namespace
