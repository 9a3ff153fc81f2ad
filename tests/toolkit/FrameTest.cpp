// The frame record: defaults, events, showing, the update lock and the
// property text.
#include "app/ProcessReset.hpp"
#include "FrameFixtures.hpp"

#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using frametest::TestFrame;

// Brackets each test with ResetProcess, so that frame state held in statics does not carry over,
// and supplies an 800 by 600 root for the frames under test. Frames declared in a test body are
// destroyed before TearDown runs, so they leave the tree while the desktop is still alive.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 800, 600);
    }
    void TearDown() override
    {
        // The desktop goes before the reset, so its destructor still finds the process state it
        // was created in.
        desktop.reset();
        ResetProcess();
    }
    std::unique_ptr<TestFrame> desktop;
};

// Ids in the order they were raised. The fixture does not empty this, so a test clears it right
// before the call it measures.
std::vector<int> raised;

// Reads the int at the moment of the call, so the variable behind the pointer has to be alive
// whenever the event can be raised.
void Record(void* argument)
{
    raised.push_back(*static_cast<int*>(argument));
}

TEST_F(FrameTest, Defaults)
{
    // A plain Frame rather than a TestFrame, because TestFrame inserts itself under a parent and
    // the values below are those left by the base constructor alone.
    Frame frame(ObjectInfo("\\plain", "\\Frame*", "\\test", "Frame"));
    EXPECT_EQ(frame.GetEnabled(), 1);
    EXPECT_EQ(frame.GetVisible(), 1);
    EXPECT_EQ(frame.IsShown(), 1);
    EXPECT_EQ(frame.GetSelected(), 0);
    EXPECT_EQ(frame.GetTabStop(), 0);
    EXPECT_EQ(frame.GetFixedStepTimers(), 1);
    EXPECT_EQ(frame.GetKeepDC(), 1);
    EXPECT_EQ(frame.GetChanged(), 1);
    EXPECT_EQ(frame.GetFirstDraw(), 1);
    EXPECT_EQ(frame.GetComposed(), 1);
    EXPECT_EQ(frame.GetInsideClip(), 1);
    EXPECT_EQ(frame.GetClipWhole(), 1);
    EXPECT_EQ(frame.IsUpdating(), 0);
    EXPECT_EQ(frame.GetRecreate(), 1);
    EXPECT_EQ(frame.GetDC(), nullptr);
    EXPECT_EQ(frame.GetParent(), nullptr);
    EXPECT_FALSE(Frame::IsInTree(&frame)) << "the constructor does not enter the tree";
    ASSERT_NE(frame.GetFont(), nullptr);
    EXPECT_EQ(frame.GetFont()->GetFace(), "Default");
    EXPECT_EQ(frame.GetFont()->GetSize(), 40);
    EXPECT_EQ(frame.GetFont()->GetText(), "");
}

TEST_F(FrameTest, EventOperationsRaiseTheirIds)
{
    TestFrame frame("frame", desktop.get(), 0, 0, 1, 10, 10);
    // One int per slot, each holding its own index, so the value that arrives in raised tells
    // which slot the operation looked up.
    int ids[CollectionEvent::kCount];
    for (int id = 0; id < CollectionEvent::kCount; ++id) {
        ids[id] = id;
        frame.SetEvent(id, EventInfo(Record, &ids[id]));
    }
    // Pairs each member function with the slot it must raise. Slot 20 also gets a callback above,
    // but no operation in this list raises it.
    const std::vector<std::pair<void (Frame::*)(), int>> operations = {
        {&Frame::OnEvent0, 0},      {&Frame::OnEvent12, 12},    {&Frame::OnChange, 16},    {&Frame::OnSetFocus, 10},
        {&Frame::OnKillFocus, 11},  {&Frame::OnHide, 13},       {&Frame::OnShow, 14},      {&Frame::OnMouseClick, 3},
        {&Frame::OnEvent4, 4},      {&Frame::OnMouseDown, 1},   {&Frame::OnMouseUp, 2},    {&Frame::OnMouseFocus, 5},
        {&Frame::OnMouseMove, 6},   {&Frame::OnMouseWheel, 9},  {&Frame::OnEvent7, 7},     {&Frame::OnEvent8, 8},
        {&Frame::OnEvent22, 22},    {&Frame::OnEvent21, 21},    {&Frame::OnTimer, 18},     {&Frame::OnHint, 19},
        {&Frame::OnMouseLeave, 17}, {&Frame::OnResize, 15},     {&Frame::OnDestroy, 23},
    };
    for (const auto& [operation, id] : operations) {
        raised.clear();
        (frame.*operation)();
        // Comparing the whole vector also catches an operation that raises its event twice or
        // raises a second one along the way.
        EXPECT_EQ(raised, std::vector<int>{id}) << "event " << id;
    }

    // A new callback replaces the old; an empty one raises nothing.
    int other = 99;
    frame.SetEvent(kEventMouseClick, EventInfo(Record, &other));
    raised.clear();
    frame.OnMouseClick();
    EXPECT_EQ(raised, std::vector<int>{99});
    frame.SetEvent(kEventMouseClick, EventInfo());
    raised.clear();
    frame.OnMouseClick();
    EXPECT_TRUE(raised.empty());
}

TEST_F(FrameTest, EventTableIgnoresIdsOutOfRange)
{
    CollectionEvent table;
    int argument = 1;
    // The ids are one below the first slot, one past the last and far outside. The loop after this
    // proves that none of them was wrapped or clamped into a valid slot.
    for (const int id : {-1, 24, 1000})
        table.Set(id, EventInfo(Record, &argument));
    for (int id = 0; id < CollectionEvent::kCount; ++id)
        EXPECT_EQ(table.Get(id).GetFunction(), nullptr) << id;
    // Reading out of range yields an empty EventInfo, so a caller can test the function pointer
    // without checking the id first.
    EXPECT_EQ(table.Get(24).GetFunction(), nullptr);
    EXPECT_EQ(table.Get(-1).GetArgument(), nullptr);

    table.Set(23, EventInfo(Record, &argument));
    EXPECT_EQ(table.Get(23).GetArgument(), &argument);
    table.Reset();
    EXPECT_EQ(table.Get(23).GetFunction(), nullptr);
}

TEST_F(FrameTest, ShowStoresTheFlagAndRaisesHideOrShow)
{
    TestFrame frame("frame", desktop.get(), 0, 0, 1, 10, 10);
    int hide = 13;
    int show = 14;
    frame.SetEvent(kEventHide, EventInfo(Record, &hide));
    frame.SetEvent(kEventShow, EventInfo(Record, &show));
    struct Step {
        int value, shown, event;
    };
    // The second 0 raises hide again, so the event follows the call and not a change of state. The
    // 2 is stored as it is, not reduced to 1, and counts as showing.
    const Step steps[] = {{0, 0, 13}, {0, 0, 13}, {1, 1, 14}, {2, 2, 14}};
    for (const Step& step : steps) {
        raised.clear();
        frame.Show(step.value);
        EXPECT_EQ(frame.IsShown(), step.shown) << step.value;
        EXPECT_EQ(raised, std::vector<int>{step.event}) << step.value;
    }

    // Visibility changes only while the frame is shown.
    frame.SetShown(0);
    frame.SetVisible(0);
    EXPECT_EQ(frame.GetVisible(), 1);
    frame.SetShown(1);
    frame.SetVisible(0);
    EXPECT_EQ(frame.GetVisible(), 0);
}

TEST_F(FrameTest, UpdateLockIsAFlag)
{
    TestFrame frame("frame", desktop.get(), 0, 0, 1, 10, 10);
    // A new frame starts with the recreate flag at 1. Ending an update that was not begun clears
    // it, which gives the steps below a known start of 0.
    frame.EndUpdate();
    EXPECT_EQ(frame.GetRecreate(), 0);
    struct Step {
        const char* what;
        int begin; // -1: end, -2: cancel, else begin with the value
        int lock, recreate;
    };
    // The steps run in order on one frame. Beginning with 1 sets the recreate flag, 2 does not,
    // and 0 leaves a flag that is already set. Two begins followed by one end give lock 0, so
    // begins are not counted and an inner end releases the outer lock too.
    const Step steps[] = {
        {"begin 2", 2, 1, 0},          {"end", -1, 0, 0},         {"begin 1", 1, 1, 1},
        {"begin again", 0, 1, 1},      {"one end clears", -1, 0, 0}, {"begin 1", 1, 1, 1},
        {"cancel clears too", -2, 0, 0},
    };
    for (const Step& step : steps) {
        if (step.begin == -1)
            EXPECT_EQ(frame.EndUpdate(), 1) << step.what;
        else if (step.begin == -2)
            EXPECT_EQ(frame.CancelUpdate(), 1) << step.what;
        else
            frame.BeginUpdate(step.begin);
        EXPECT_EQ(frame.IsUpdating(), step.lock) << step.what;
        EXPECT_EQ(frame.GetRecreate(), step.recreate) << step.what;
    }
}

class FramePropertiesTest : public FrameTest {
protected:
    // The XML reader and its cache are shut down while the base fixture is still intact. The base
    // TearDown must be called by hand, since an override replaces it and the desktop and process
    // reset would otherwise be skipped.
    void TearDown() override
    {
        XMLEndRead("");
        XMLSetReadFile("");
        XMLFile::Shutdown();
        XMLFile::ResetCache();
        FrameTest::TearDown();
    }
    testsupport::TempDir dir;
};

TEST_F(FramePropertiesTest, SavedPropertiesReadBackWithEscapedText)
{
    const std::string file = dir.File("frame.xml");
    // The numbers are left, top, z-order, width and height, as the saved attributes below confirm.
    // The negative top checks that the sign survives the text form.
    TestFrame saved("saved", desktop.get(), 12, -3, 7, 40, 30);
    saved.SetCursor(2);
    saved.SetEnabled(0);
    saved.SetHint("a < b & \"c\"");
    saved.SetHintShow(1);
    saved.SetSelected(1);
    saved.SetTabOrder(9);
    saved.SetTransparent(1);
    saved.SetVisibleFromTree(0);

    ASSERT_EQ(XMLBeginFile(file, "<?xml version=\"1.0\" ?><Root>"), 1);
    EXPECT_EQ(saved.SaveProperties(), 1);
    ASSERT_EQ(XMLFinishFile("</Root>"), 1);
    const std::string text = testsupport::ReadText(file);
    // One unbroken search string pins the attribute order and spacing as well as the values: ID
    // first, then the names alphabetically without regard to case.
    EXPECT_NE(text.find("<FrameInfo ID=\"\\test::saved_Frame_inherit\" cursor=\"2\" enabled=\"0\" Height=\"30\" "
                        "hint=\"a &lt; b &amp; &quot;c&quot;\" hintshow=\"1\" Left=\"12\" selected=\"1\" "
                        "taborder=\"9\" tabstop=\"0\" Top=\"-3\" transparent=\"1\" visible=\"0\" Width=\"40\" "
                        "zorder=\"7\" />"),
              std::string::npos)
        << text;

    // A frame of the same name reads every field back.
    TestFrame loaded("saved", desktop.get(), 0, 0, 0, 0, 0);
    XMLSetReadFile(file);
    // This frame was built with zeros for position, size and z-order, so 12, -3, 40, 30 and 7 can
    // only come from the file. Sharing the name gives it the same ID to look up.
    EXPECT_EQ(loaded.LoadProperties(), 1);
    EXPECT_EQ(loaded.GetCursor(), 2);
    EXPECT_EQ(loaded.GetEnabled(), 0);
    EXPECT_EQ(loaded.GetHint(), "a < b & \"c\"");
    EXPECT_EQ(loaded.GetHintShow(), 1);
    EXPECT_EQ(loaded.GetLeft(), 12);
    EXPECT_EQ(loaded.GetTop(), -3);
    EXPECT_EQ(loaded.GetWidth(), 40);
    EXPECT_EQ(loaded.GetHeight(), 30);
    EXPECT_EQ(loaded.GetSelected(), 1);
    EXPECT_EQ(loaded.GetTabOrder(), 9u);
    EXPECT_EQ(loaded.GetTransparent(), 1);
    EXPECT_EQ(loaded.GetVisible(), 0);
    EXPECT_EQ(loaded.GetZOrder(), 7);
}

TEST_F(FramePropertiesTest, LoadingValidatesTheCursorAndReadsMissingValuesAsZero)
{
    const std::string file = dir.File("frame.xml");
    testsupport::WriteText(file, "<?xml version=\"1.0\" ?><Root><Frame>"
                                 "<FrameInfo ID=\"\\test::odd_Frame_inherit\" cursor=\"11\" Left=\"5\" />"
                                 "</Frame></Root>");
    // Starts with nonzero geometry and a hint, so the zeros and the empty text expected below show
    // that loading overwrites fields whose attributes are absent.
    TestFrame frame("odd", desktop.get(), 1, 1, 1, 10, 10);
    frame.SetHint("old");
    XMLSetReadFile(file);
    frame.LoadProperties();
    // The cursor value 11 is not accepted and becomes 0, while Left from the same element is still
    // applied.
    EXPECT_EQ(frame.GetCursor(), 0);
    EXPECT_EQ(frame.GetLeft(), 5);
    EXPECT_EQ(frame.GetWidth(), 0);
    // Enabled is 1 on a new frame, so a record that omits the attribute disables the frame instead
    // of keeping its default.
    EXPECT_EQ(frame.GetEnabled(), 0);
    EXPECT_EQ(frame.GetHint(), "");
}

} // namespace
