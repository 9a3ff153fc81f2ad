// The frame tree: order of children, re-keying, removal with its detached
// subtrees, absolute positions with scroll offsets, clipping against the
// parent's window, content extent and the point tests.
#include "app/ProcessReset.hpp"
#include "FrameFixtures.hpp"

#include "shell/Exception.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using frametest::TestFrame;
using frametest::WalkOrder;

// Gives each test a fresh tree whose root is the desktop. The tree, its root and the focus, hover
// and pressed frames are reached through static members of Frame, so both ends of a test reset the
// process. A test may destroy the desktop itself, as TearDown accepts an empty pointer.
class FrameTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 800, 600);
    }
    void TearDown() override
    {
        desktop.reset();
        ResetProcess();
    }
    std::unique_ptr<TestFrame> desktop;
};

TEST_F(FrameTreeTest, ChildrenInAscendingZOrderTiesInInsertionOrder)
{
    TestFrame a("a", desktop.get(), 0, 0, 5, 10, 10);
    TestFrame b("b", desktop.get(), 0, 0, 1, 10, 10);
    TestFrame c("c", desktop.get(), 0, 0, 5, 10, 10);
    TestFrame d("d", desktop.get(), 0, 0, 3, 10, 10);
    TestFrame e("e", desktop.get(), 0, 0, 1, 10, 10);
    // Z-order is compared among siblings only: with key 0 this frame still comes after its parent,
    // whose key is 5.
    TestFrame a1("a1", &a, 0, 0, 0, 5, 5);
    EXPECT_EQ(Frame::GetRoot(), desktop.get());
    EXPECT_EQ(a.GetParent(), desktop.get());
    // The walk lists a parent before its children and finishes a subtree before the next sibling,
    // so a1 stands between a and c.
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop b e d a a1 c");

    // The z-order alone does not re-key; ReinsertFrame puts the frame after
    // the others of its new key.
    b.SetZOrder(5);
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop b e d a a1 c");
    Frame::ReinsertFrame(&b, desktop.get());
    // The frame now ties with a and c at 5 and lands behind both, although it was created before
    // c.
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop e d a a1 c b");
    // Re-keying under another parent moves the node there.
    d.SetZOrder(-1);
    Frame::ReinsertFrame(&d, &a);
    EXPECT_EQ(d.GetParent(), &a);
    // Key -1 sorts before the 0 of a1, so d becomes the first child of its new parent.
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop e a d a1 c b");

    // Each insertion takes the next tab order; no tab stop.
    EXPECT_EQ(b.GetTabOrder(), a.GetTabOrder() + 1);
    // The counter runs across parents: a1 sits under a, yet follows e, which sits under the
    // desktop. The check on b before this one also shows that ReinsertFrame keeps the tab order a
    // frame already has.
    EXPECT_EQ(a1.GetTabOrder(), e.GetTabOrder() + 1);
    EXPECT_EQ(a1.GetTabStop(), 0);
}

TEST_F(FrameTreeTest, DeletingAParentFirstDetachesItsChildren)
{
    auto parent = std::make_unique<TestFrame>("parent", desktop.get(), 0, 0, 1, 100, 100);
    auto a = std::make_unique<TestFrame>("a", parent.get(), 0, 0, 1, 10, 10);
    auto b = std::make_unique<TestFrame>("b", parent.get(), 0, 0, 2, 10, 10);
    auto a1 = std::make_unique<TestFrame>("a1", a.get(), 0, 0, 1, 5, 5);
    TestFrame sibling("sibling", desktop.get(), 0, 0, 2, 10, 10);
    // Gives b a notify frame other than its parent, to tell clearing a pointer to the deleted
    // frame from clearing every notify pointer.
    b->SetNotifyFrame(&sibling);

    parent.reset();
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop sibling");
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetNotifyFrame(), nullptr) << "the notify frame was the deleted parent";
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(b->GetNotifyFrame(), &sibling) << "another notify frame stays";
    EXPECT_EQ(a1->GetParent(), a.get()) << "grandchildren keep their living parent";
    EXPECT_FALSE(Frame::IsInTree(a.get()));
    EXPECT_FALSE(Frame::IsInTree(a1.get()));
    // The detached branch stays linked within itself. Only its connection to the root is gone,
    // which is why IsInTree is false for both frames.
    EXPECT_EQ(WalkOrder(a.get()), "a a1");

    // A frame inserted under a frame outside the tree gets no parent and
    // stays outside.
    TestFrame late("late", a.get(), 0, 0, 1, 5, 5);
    EXPECT_EQ(late.GetParent(), nullptr);
    EXPECT_FALSE(Frame::IsInTree(&late));

    // Positions of detached frames stop at themselves.
    a1->SetLeft(7);
    Frame::Recalculate(0, a1.get());
    EXPECT_EQ(a1->GetAbsX(), 7);

    // Deleting the detached frames afterwards, in any order, is clean.
    a.reset();
    // Deleting a parent outside the tree releases its children just as it does inside, so a1 holds
    // no pointer to the deleted frame.
    EXPECT_EQ(a1->GetParent(), nullptr);
    b.reset();
    a1.reset();
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop sibling");
}

TEST_F(FrameTreeTest, DeletingTheRootLeavesAnEmptyTree)
{
    auto child = std::make_unique<TestFrame>("child", desktop.get(), 0, 0, 1, 10, 10);
    // The child outlives the root here, so its parent pointer has to be cleared by the root's
    // removal and not by its own destructor.
    desktop.reset();
    EXPECT_EQ(Frame::GetRoot(), nullptr);
    EXPECT_EQ(Frame::GetCurrentNode(), nullptr);
    EXPECT_EQ(child->GetParent(), nullptr);
    child.reset();
    // A new tree starts with the next frame.
    desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 800, 600);
    // The replacement is stored in the fixture's pointer, so TearDown destroys it like the first
    // desktop.
    EXPECT_EQ(Frame::GetRoot(), desktop.get());
}

TEST_F(FrameTreeTest, AFrameLeftInTheTreeByItsWidgetIsTakenOutWhenDestroyed)
{
    // A frame whose own destructor does not leave the tree.
    struct Careless : Frame {
        explicit Careless(Frame* parent) : Frame(ObjectInfo("\\careless", "\\Frame*", "\\test", "Frame"))
        {
            // The Frame constructor does not enter the tree, so the frame has to insert itself. No
            // destructor here undoes that, which leaves the removal to the one in Frame.
            InsertFrame(this, parent);
        }
    };
    auto careless = std::make_unique<Careless>(desktop.get());
    TestFrame child("child", careless.get(), 0, 0, 0, 1, 1);
    careless.reset();
    EXPECT_EQ(WalkOrder(desktop.get()), "desktop");
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(FrameTreeTest, DestroyedFramesClearFocusHoverAndPressed)
{
    struct Case {
        bool focus, hover, pressed;
    };
    // The first three cases put the dying frame in one slot and a surviving frame in the other
    // two. A removal that cleared all three slots without comparing them would pass the last case
    // but fail these.
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        TestFrame other("other", desktop.get(), 0, 0, 1, 10, 10);
        auto frame = std::make_unique<TestFrame>("frame", desktop.get(), 0, 0, 1, 10, 10);
        Frame::SetFocusFrame(c.focus ? frame.get() : &other);
        Frame::SetHoverFrame(c.hover ? frame.get() : &other);
        Frame::SetPressedFrame(c.pressed ? frame.get() : &other);
        frame.reset();
        EXPECT_EQ(Frame::GetFocusFrame(), c.focus ? nullptr : &other);
        EXPECT_EQ(Frame::GetHoverFrame(), c.hover ? nullptr : &other);
        EXPECT_EQ(Frame::GetPressedFrame(), c.pressed ? nullptr : &other);
        // Empties the slots before the surviving frame goes out of scope, so the next case starts
        // without a pointer from this one.
        Frame::SetFocusFrame(nullptr);
        Frame::SetHoverFrame(nullptr);
        Frame::SetPressedFrame(nullptr);
    }
}

TEST_F(FrameTreeTest, AbsolutePositionsFollowScrollOffsetsExceptForArrowButtons)
{
    struct Case {
        const char* what;
        const char* cls;
        int scrollX, scrollY;
        int absX, absY;
    };
    // The position is the parent's position plus the child's own offset minus the parent's scroll.
    // With scroll 30 and 10 that gives 100 + 40 - 30 = 110 and 50 + 20 - 10 = 60. A negative
    // scroll moves the child the other way, and the ScrollButton class leaves the scroll out.
    const Case cases[] = {
        {"no scroll", "TestFrame", 0, 0, 140, 70},
        {"scrolled", "TestFrame", 30, 10, 110, 60},
        {"scrolled the other way", "TestFrame", -5, -6, 145, 76},
        {"arrow button stays", "ScrollButton", 30, 10, 140, 70},
    };
    for (const Case& c : cases) {
        TestFrame panel("panel", desktop.get(), 100, 50, 1, 200, 100);
        TestFrame child("child", &panel, 40, 20, 2, 50, 30, c.cls);
        panel.SetScrollX(c.scrollX);
        panel.SetScrollY(c.scrollY);
        Frame::Recalculate(0, &child);
        EXPECT_EQ(child.GetAbsX(), c.absX) << c.what;
        EXPECT_EQ(child.GetAbsY(), c.absY) << c.what;
        // The panel's own scroll offsets do not move the panel.
        Frame::Recalculate(8, &panel);
        EXPECT_EQ(panel.GetAbsX(), 100) << c.what;
    }
}

TEST_F(FrameTreeTest, RecalculateModes)
{
    // Modes 0 to 4 grow the ancestors' extent and position the frame; 8 only
    // positions; 5, 6, 7 and others change nothing.
    struct Case {
        int mode;
        int contentWidth, contentHeight, absX, absY;
    };
    // The child's far corner is 90 + 30 = 120 by 70 + 40 = 110, and its position is 10 + 90 = 100
    // by 10 + 70 = 80. The zeros for mode 8 show that the extent starts at 0, not at the panel's
    // size.
    const Case cases[] = {{0, 120, 110, 100, 80}, {1, 120, 110, 100, 80}, {2, 120, 110, 100, 80},
                          {3, 120, 110, 100, 80}, {4, 120, 110, 100, 80}, {8, 0, 0, 100, 80},
                          {5, 0, 0, 0, 0},        {6, 0, 0, 0, 0},        {7, 0, 0, 0, 0},
                          {9, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        // Both frames are rebuilt for each mode, because an extent grown by an earlier mode would
        // still be there for the next.
        TestFrame panel("panel", desktop.get(), 10, 10, 1, 100, 80);
        TestFrame child("child", &panel, 90, 70, 2, 30, 40);
        Frame::Recalculate(c.mode, &child);
        EXPECT_EQ(panel.GetContentWidth(), c.contentWidth) << "mode " << c.mode;
        EXPECT_EQ(panel.GetContentHeight(), c.contentHeight) << "mode " << c.mode;
        EXPECT_EQ(child.GetAbsX(), c.absX) << "mode " << c.mode;
        EXPECT_EQ(child.GetAbsY(), c.absY) << "mode " << c.mode;
    }
}

TEST_F(FrameTreeTest, ClippingAgainstTheParentWindow)
{
    // The parent's window is 100 x 80 at its scroll offsets.
    struct Case {
        const char* what;
        const char* cls;
        int scrollX, scrollY;
        int left, top, width, height;
        int clipX, clipY, clipW, clipH;
        int inside, visible;
    };
    // Clip x and y count from the child's own corner. The clip width is the smaller right edge
    // minus the larger left edge and is not held at zero: a child from -30 to -10 against a window
    // from 0 to 100 gives -10 - 0 = -10. Inside needs both sizes above zero, so merely touching an
    // edge counts as outside.
    const Case cases[] = {
        {"wholly inside", "TestFrame", 0, 0, 10, 10, 20, 20, 0, 0, 20, 20, 1, 1},
        {"partly right", "TestFrame", 0, 0, 90, 0, 20, 20, 0, 0, 10, 20, 1, 1},
        {"partly above", "TestFrame", 0, 0, 5, -15, 20, 20, 0, 15, 20, 5, 1, 1},
        {"wholly left", "TestFrame", 0, 0, -30, 10, 20, 20, 30, 0, -10, 20, 0, 0},
        {"wholly above", "TestFrame", 0, 0, 10, -25, 20, 20, 0, 25, 20, -5, 0, 0},
        {"touches the right edge", "TestFrame", 0, 0, 100, 10, 20, 20, 0, 0, 0, 20, 0, 0},
        {"touches the bottom edge", "TestFrame", 0, 0, 10, 80, 20, 20, 0, 0, 20, 0, 0, 0},
        {"larger on all sides", "TestFrame", 5, 5, -10, -10, 200, 200, 15, 15, 100, 80, 1, 1},
        {"scrolled out", "TestFrame", 50, 0, 10, 10, 20, 20, 40, 0, -20, 20, 0, 0},
        {"scrolled into view", "TestFrame", 100, 0, 150, 10, 20, 20, 0, 0, 20, 20, 1, 1},
        {"a container keeps its visible flag", "Container", 0, 0, -30, 10, 20, 20, 30, 0, -10, 20, 0, 1},
    };
    for (const Case& c : cases) {
        TestFrame panel("panel", desktop.get(), 0, 0, 1, 100, 80);
        panel.SetScrollX(c.scrollX);
        panel.SetScrollY(c.scrollY);
        TestFrame child("child", &panel, c.left, c.top, 2, c.width, c.height, c.cls);
        EXPECT_EQ(Frame::CalculateClip(&panel, &child, 0), c.inside) << c.what;
        EXPECT_EQ(child.GetClipX(), c.clipX) << c.what;
        EXPECT_EQ(child.GetClipY(), c.clipY) << c.what;
        EXPECT_EQ(child.GetClipWidth(), c.clipW) << c.what;
        EXPECT_EQ(child.GetClipHeight(), c.clipH) << c.what;
        EXPECT_EQ(child.GetInsideClip(), c.inside) << c.what;
        EXPECT_EQ(child.GetVisible(), c.visible) << c.what;
        // The recalculation clips the same way.
        child.SetVisibleFromTree(1);
        // Visible was set back to 1 first, so in the rows that expect 0 this call has to clear it
        // again by itself.
        Frame::Recalculate(0, &child);
        EXPECT_EQ(child.GetClipWidth(), c.clipW) << c.what;
        EXPECT_EQ(child.GetVisible(), c.visible) << c.what;
    }

    // An arrow button is not clipped at all.
    TestFrame panel("panel", desktop.get(), 0, 0, 1, 100, 80);
    TestFrame arrow("arrow", &panel, -50, 0, 2, 17, 80, "ScrollButton");
    // The button lies wholly left of the window, yet keeps its default inside and visible flags.
    // The return value 0 therefore does not mean outside here, as it does in the table above.
    EXPECT_EQ(Frame::CalculateClip(&panel, &arrow, 0), 0);
    EXPECT_EQ(arrow.GetClipWidth(), 0);
    EXPECT_EQ(arrow.GetInsideClip(), 1);
    EXPECT_EQ(arrow.GetVisible(), 1);
}

TEST_F(FrameTreeTest, InFrameCountsItsEdgesInRectDoesNot)
{
    TestFrame frame("frame", desktop.get(), 10, 20, 1, 100, 50);
    // Creating a frame does not fill in its absolute position, which the point test needs, so it
    // is computed first. Mode 8 does this without touching the parent's extent.
    Frame::Recalculate(8, &frame);
    struct Case {
        int x, y, inFrame, inRect;
    };
    // The frame spans 10 to 110 and 20 to 70. InFrame accepts 110 and 70 themselves, while InRect
    // stops at 109 and 69, so two adjacent frames can both claim a point on their shared edge.
    const Case cases[] = {
        {10, 20, 1, 1},  {109, 69, 1, 1}, {110, 30, 1, 0}, {50, 70, 1, 0}, {110, 70, 1, 0},
        {9, 30, 0, 0},   {50, 19, 0, 0},  {111, 30, 0, 0}, {50, 71, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop->InFrame(c.x, c.y, &frame), c.inFrame) << c.x << "," << c.y;
        EXPECT_EQ(Frame::InRect(c.x, c.y, 10, 20, 100, 50), c.inRect) << c.x << "," << c.y;
    }

    // Partly clipped: only the visible part answers.
    TestFrame panel("panel", desktop.get(), 0, 0, 1, 100, 80);
    TestFrame child("child", &panel, 90, 0, 2, 20, 20);
    Frame::Recalculate(0, &child);
    EXPECT_EQ(child.GetClipWhole(), 0);
    // The child reaches to 110 but the panel ends at 100. The inclusive edge moves to the clipped
    // border, so 100 is a hit and 101 is not.
    EXPECT_EQ(desktop->InFrame(100, 5, &child), 1);
    EXPECT_EQ(desktop->InFrame(101, 5, &child), 0);

    EXPECT_THROW(desktop->InFrame(0, 0, nullptr), Exception);
    // Stops the test if nothing was queued, since calling back() on an empty container is
    // undefined. The error is both thrown and queued.
    ASSERT_FALSE(Exception::QueuedErrors().empty());
    EXPECT_NE(Exception::QueuedErrors().back().info.find("Ptr is null!!!"), std::string::npos);
}

TEST_F(FrameTreeTest, ContentExtentGrowsWithChildrenAndShrinksOnlyOnRequest)
{
    TestFrame panel("panel", desktop.get(), 0, 0, 1, 100, 80);
    TestFrame wide("wide", &panel, 50, 10, 2, 100, 10);
    TestFrame tall("tall", &panel, 0, 40, 3, 10, 60);
    Frame::Recalculate(0, &wide);
    Frame::Recalculate(0, &tall);
    // Each direction takes its own maximum: 50 + 100 = 150 comes from the wide child and 40 + 60 =
    // 100 from the tall one.
    EXPECT_EQ(panel.GetContentWidth(), 150);
    EXPECT_EQ(panel.GetContentHeight(), 100);

    // Moving a child back in does not shrink the extent.
    wide.SetLeft(0);
    Frame::Recalculate(0, &wide);
    EXPECT_EQ(panel.GetContentWidth(), 150);

    // The content extent is recomputed from the children, at least the size;
    // a shrink whose far end lies within the view is recorded.
    panel.SetScrollX(50);
    Frame::CalculateScrollExtent(&panel);
    // The width is now the larger of the panel's 100 and the wide child's 0 + 100, down from 150.
    EXPECT_EQ(panel.GetContentWidth(), 100);
    EXPECT_EQ(panel.GetContentHeight(), 100);
    // The step is the new width minus the old, 100 - 150 = -50. It is recorded because the new end
    // at 100 lies within the view, which runs from 50 to 150.
    EXPECT_EQ(panel.GetScrollStepX(), -50);
    EXPECT_EQ(panel.GetScrollStepY(), 0) << "the far end lies beyond the view";

    // A child beyond the view: no change recorded.
    wide.SetLeft(150);
    Frame::CalculateScrollExtent(&panel);
    // The child now ends at 150 + 100 = 250, past the view's end at 150. The step becomes 0
    // although the width changed, so the -50 from the previous call does not linger.
    EXPECT_EQ(panel.GetContentWidth(), 250);
    EXPECT_EQ(panel.GetScrollStepX(), 0);
}

} // namespace
