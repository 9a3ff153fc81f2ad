// Containers read back pixel by pixel: children composed in z-order with
// the scroll offsets, the arrow buttons the content needs, scrolling by an
// arrow in steps of 16 pixels, the order of the per-pass rebuild, a failing
// container among others, showing, resizing and a content that shrinks;
// rebuilds drawn where something changed give what rebuilds drawn whole
// give.
#include "app/ProcessReset.hpp"
#include "WidgetFixture.hpp"

#include "FrameFixtures.hpp"
#include "shell/SurfaceComposition.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace widgettest;
using frametest::TestBox;

// The name is the part that differs between containers; Make passes it on, and LoggingContainer
// uses its tag for it.
ObjectInfo Record(const std::string& name)
{
    return ObjectInfo("\\test::" + name, "\\Container*", "\\test", "Container");
}

// Holds a 64 x 48 desktop with no parent, into which the panels of the tests are composed. Each
// TEST_P body runs twice, once per display mode, so pixel checks must hold for both surface
// formats.
class ContainerTest : public ::testing::TestWithParam<Mode>, public WidgetFixture {
protected:
    void SetUp() override
    {
        // The widgets come first: a container makes its surface in its constructor and throws when
        // there is no display.
        OpenWidgets(GetParam());
        desktop = std::make_unique<Container>(
            ObjectInfo("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container"), nullptr, 0, 0,
            0, 64, 48);
    }
    void TearDown() override
    {
        // The desktop goes while the display is still open. Left to the destructor of the test
        // object, it would outlive CloseWidgets. Panels are locals of the test body, so they are
        // gone before this point and never hold a dead parent pointer.
        desktop.reset();
        CloseWidgets();
    }
    // A container under the desktop with a background colour.
    std::unique_ptr<Container> Make(const std::string& name, int x, int y, int z, int w, int h, COLORREF background)
    {
        // The caller owns the panel; the desktop is handed over as a plain pointer and must
        // outlive it.
        auto container = std::make_unique<Container>(Record(name), desktop.get(), x, y, z, w, h);
        // The background is stored in the surface's own pixel form, so the COLORREF goes through
        // the sprite's conversion first.
        container->SetBackgroundColor(container->GetSprite()->ConvertGDIColor(background));
        // The colour was set after the constructor had run, so the panel is marked for the next
        // RecalculateAll to draw it.
        container->SetChanged(1);
        return container;
    }
    // Coordinates are those of the container's own surface. To find the same point on the desktop,
    // the panel's position has to be added.
    static COLORREF At(const Container& c, int x, int y) { return c.GetSprite()->GetPixel(x, y); }
    // Which arrow buttons exist and are shown, as "LRUD" letters.
    static std::string Arrows(const Container& c)
    {
        std::string shown;
        // Index 0 to 3 is left, right, up, down. A button may be null (not made) or made but
        // hidden, and both leave its letter out. Letters come in index order, so right and down
        // together read "RD".
        for (int i = 0; i < 4; ++i) {
            const ScrollButton* button = c.GetScrollButtons()->GetButton(i);
            if (button && button->IsShown() == 1)
                shown += "LRUD"[i];
        }
        return shown;
    }
    std::unique_ptr<Container> desktop;
};

// Columns 10 pixels wide and 30 high side by side from x 0, red and green
// in turn.
std::vector<std::unique_ptr<TestBox>> Columns(Frame* parent, int count)
{
    // The caller owns the boxes, while the parent knows them only as frames. With 14 columns the
    // last one starts at 130, so the content is 140 wide.
    std::vector<std::unique_ptr<TestBox>> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back(std::make_unique<TestBox>("column", parent, i * 10, 0, 1, 10, 30, i % 2 ? kGreen : kRed));
    return columns;
}

COLORREF ColumnColour(int contentX)
{
    // Takes a content position, that is the window position plus the scroll offset. For example
    // 115 / 10 = 11 is odd, so green; 120 / 10 = 12 is even, so red.
    return contentX / 10 % 2 ? kGreen : kRed;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ContainerTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(ContainerTest, ChildrenComposedInZOrderWithTheScrollOffsets)
{
    auto panel = Make("panel", 4, 4, 1, 40, 30, kBlue);
    // Top covers (0, 0) to (19, 19) and under (10, 10) to (29, 29), so they share a 10 x 10
    // corner. Top is made first but has the higher z-order, so red at (15, 15) shows that z-order
    // decides and not the order of creation.
    TestBox top("top", panel.get(), 0, 0, 3, 20, 20, kRed);
    TestBox under("under", panel.get(), 10, 10, 2, 20, 20, kGreen);
    // Starts at x 45, past the panel's width of 40, so no part of it can be seen.
    TestBox outside("outside", panel.get(), 45, 0, 4, 10, 10, kWhite);
    Container::RecalculateAll();

    struct Probe {
        int x, y;
        COLORREF color;
        const char* what;
    };
    const Probe unscrolled[] = {
        {5, 5, kRed, "top"},          {25, 25, kGreen, "under alone"}, {15, 15, kRed, "top over under"},
        {35, 5, kBlue, "background"}, {39, 29, kBlue, "corner"},
    };
    for (const Probe& p : unscrolled)
        EXPECT_EQ(At(*panel, p.x, p.y), p.color) << p.what;
    EXPECT_EQ(outside.GetInsideClip(), 0);
    EXPECT_EQ(outside.GetDC()->IsVisible(), 0) << "a child outside the window stays hidden";
    // The panel was rebuilt before the desktop in the same pass.
    EXPECT_EQ(At(*desktop, 4 + 5, 4 + 5), kRed);
    // Desktop points are the panel's position (4, 4) plus the point inside the panel.
    EXPECT_EQ(At(*desktop, 4 + 25, 4 + 25), kGreen);
    EXPECT_EQ(panel->GetSprite()->IsVisible(), 0) << "seen only through the desktop";

    // Scrolled by (6, 8) through the limiters.
    ScrollButtons* scroll = panel->GetScrollButtons();
    // Axis 0 is horizontal and 1 vertical. The maximum of 100 leaves room for the whole step, so
    // one step on each axis gives exactly (6, 8).
    for (int axis = 0; axis < 2; ++axis) {
        scroll->GetLimiter(axis)->SetMax(100);
        scroll->GetLimiter(axis)->SetStep(axis == 0 ? 6 : 8);
    }
    // These calls move the limiters; ApplyScroll then brings the container's offsets in line, and
    // the pass after it draws the children at their new places.
    ScrollButtons::ScrollRight(scroll);
    ScrollButtons::ScrollDown(scroll);
    panel->ApplyScroll();
    Container::RecalculateAll();
    EXPECT_EQ(panel->GetScrollX(), 6);
    EXPECT_EQ(panel->GetScrollY(), 8);
    // Top lies partly above and left of the window: its part inside is drawn
    // where it lies, (0, 0) to (13, 11); under is shifted to (4, 2).
    const Probe scrolled[] = {
        {5, 5, kRed, "top, cut at the edge"},
        {13, 11, kRed, "top's last pixel"},
        {16, 10, kGreen, "under beside top"},
        {10, 14, kGreen, "under below top"},
        {21, 20, kGreen, "under, shifted"},
        {25, 23, kBlue, "background where under was"},
    };
    // Under now spans (4, 2) to (23, 21), so (25, 23), green before the scroll, must be blue
    // again. Remains of the earlier drawing would show up here.
    for (const Probe& p : scrolled)
        EXPECT_EQ(At(*panel, p.x, p.y), p.color) << p.what;
    EXPECT_EQ(At(*desktop, 4 + 21, 4 + 20), kGreen);
}

TEST_P(ContainerTest, ChildrenCrossingTheWindowShowTheirPartInsideWhereItLies)
{
    // 16 x 16 children in 7 columns and 4 rows reach past the right and the
    // bottom edge of a 100 x 60 window; four colours in a checker.
    const COLORREF colours[] = {kRed, kGreen, kWhite, kGrey};
    // The expected colour at a content position. The content is 112 x 64; beyond it the background
    // shows. Inside, column parity adds 1 and row parity adds 2, so the child at (16, 16) gets
    // index 3, grey.
    const auto colourAt = [&colours](int contentX, int contentY) {
        if (contentX >= 7 * 16 || contentY >= 4 * 16)
            return kBlue;
        return colours[contentX / 16 % 2 + 2 * (contentY / 16 % 2)];
    };
    struct Offset {
        int x, y;
        const char* what;
    };
    const Offset offsets[] = {
        {0, 0, "unscrolled: the last column and row cut"},
        {0, 16, "one arrow step down"},
        {8, 8, "half a child right and down: the first column and row cut too"},
    };
    for (const Offset& o : offsets) {
        SCOPED_TRACE(o.what);
        // Larger than the 64 x 48 desktop, which does no harm because the pixels are read from the
        // panel's own surface.
        auto panel = Make("panel", 0, 0, 1, 100, 60, kBlue);
        std::vector<std::unique_ptr<TestBox>> children;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 7; ++column)
                children.push_back(std::make_unique<TestBox>("child", panel.get(), column * 16, row * 16, 1, 16, 16,
                                                             colourAt(column * 16, row * 16)));
        ScrollButtons* scroll = panel->GetScrollButtons();
        // The content reaches only 12 pixels beyond the right edge (112 - 100) and 4 beyond the
        // bottom (64 - 60). The limits are raised by hand so that an offset of 16 is not capped.
        scroll->GetLimiter(0)->SetMax(100);
        // The step is the wanted offset itself, so one scroll call per axis reaches it; a step of
        // 0 leaves the axis where it is.
        scroll->GetLimiter(0)->SetStep(o.x);
        scroll->GetLimiter(1)->SetMax(100);
        scroll->GetLimiter(1)->SetStep(o.y);
        ScrollButtons::ScrollRight(scroll);
        ScrollButtons::ScrollDown(scroll);
        panel->ApplyScroll();
        Container::RecalculateAll();
        // Checked before the pixels, since with a wrong offset the expected colours would be wrong
        // too.
        ASSERT_EQ(panel->GetScrollX(), o.x);
        ASSERT_EQ(panel->GetScrollY(), o.y);
        // Compares all 6000 pixels with the model. The assertion ends the test at the first wrong
        // one instead of reporting thousands.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(At(*panel, x, y), colourAt(x + o.x, y + o.y)) << "pixel " << x << "," << y;
    }
}

TEST_P(ContainerTest, ArrowsAppearWhereTheContentReachesBeyond)
{
    struct Case {
        int mode, extraWidth, extraHeight;
        const char* arrows;
    };
    // The table shows what the modes allow: 0 vertical arrows, 1 horizontal ones, 2 both and 3
    // none. Left and up cannot appear, because each panel is still at offset 0.
    const Case cases[] = {
        {2, 0, 0, ""},   {1, 100, 0, "R"}, {2, 100, 0, "R"}, {0, 100, 0, ""},   {3, 100, 0, ""},
        {0, 0, 50, "D"}, {1, 0, 50, ""},   {2, 0, 50, "D"},  {2, 100, 50, "RD"}, {3, 100, 50, ""},
    };
    for (const Case& c : cases) {
        auto panel = Make("panel", 0, 0, 1, 40, 30, kBlue);
        panel->SetScrollMode(c.mode);
        TestBox content("content", panel.get(), 0, 0, 1, 40 + c.extraWidth, 30 + c.extraHeight, kRed);
        Container::RecalculateAll();
        EXPECT_EQ(Arrows(*panel), c.arrows)
            << "mode " << c.mode << ", " << c.extraWidth << " wider, " << c.extraHeight << " taller";
        for (int i = 0; i < 4; ++i) {
            // Arrows() cannot tell a hidden button from one that was not made, so the missing
            // letters are checked again for a null pointer.
            if (std::string(c.arrows).find("LRUD"[i]) == std::string::npos) {
                EXPECT_EQ(panel->GetScrollButtons()->GetButton(i), nullptr) << "buttons are made only when needed";
            }
        }
    }
}

TEST_P(ContainerTest, ArrowButtonStripAlongTheEdge)
{
    auto panel = Make("panel", 0, 0, 7, 300, 200, kBlue);
    panel->SetScrollMode(1);
    TestBox near("near", panel.get(), 0, 0, 1, 20, 20, kRed);
    // Ends at 400, which is 100 beyond the panel's width of 300; that difference is the horizontal
    // limit checked below.
    TestBox far("far", panel.get(), 380, 0, 1, 20, 20, kRed);
    Container::RecalculateAll();
    const ScrollButton* right = panel->GetScrollButtons()->GetButton(1);
    ASSERT_NE(right, nullptr);
    // The strip is 17 wide and lies against the right edge: 300 - 17 = 283. It is as high as the
    // panel.
    EXPECT_EQ(right->GetLeft(), 283);
    EXPECT_EQ(right->GetTop(), 0);
    EXPECT_EQ(right->GetWidth(), 17);
    EXPECT_EQ(right->GetHeight(), 200);
    EXPECT_EQ(right->GetZOrder(), 7 + 100000 - 1) << "at rest, one below its own z-order";
    EXPECT_EQ(panel->GetScrollButtons()->GetLimiter(0)->GetMax(), 100u);
    EXPECT_EQ(panel->GetScrollButtons()->GetLimiter(0)->GetStep(), 16);
    // The arrow, centred at (4, 95) in the strip, over the grid background.
    EXPECT_EQ(At(*panel, 283 + 4 + 1, 95 + 1), kArrow[1]);
    EXPECT_EQ(At(*panel, 283 + 1, 1), kGrey);
    // The last column before the strip still shows the panel, which proves where the strip begins.
    EXPECT_EQ(At(*panel, 282, 1), kBlue);

    // Scrolled, the strip stays where it is; the left arrow comes on the
    // next rebuild.
    panel->GetScrollButtons()->GetLimiter(0)->SetStep(40);
    // ApplyScroll is not called here, and the offset is still 40 after the pass. Near has then
    // moved to x -40, so only the background is left where the left arrow will come.
    ScrollButtons::ScrollRight(panel->GetScrollButtons());
    Container::RecalculateAll();
    EXPECT_EQ(panel->GetScrollX(), 40);
    EXPECT_EQ(At(*panel, 4 + 1, 95 + 1), kBlue);
    Container::RecalculateAll();
    EXPECT_EQ(At(*panel, 283 + 4 + 1, 95 + 1), kArrow[1]);
    EXPECT_EQ(At(*panel, 4 + 1, 95 + 1), kArrow[0]) << "the left arrow came";
}

TEST_P(ContainerTest, RestingOnAnArrowScrollsBy16PixelsAPass)
{
    auto panel = Make("panel", 0, 0, 1, 40, 30, kBlue);
    panel->SetScrollMode(1);
    // 14 columns make 140 pixels of content in a 40 pixel window, so the offset can grow to 100.
    const auto columns = Columns(panel.get(), 14);
    Container::RecalculateAll();
    ASSERT_EQ(Arrows(*panel), "R");

    // Each pass the dispatch raises the hover event of the button under the
    // pointer, then the drawing step rebuilds.
    struct Pass {
        int offset;
        const char* arrows;
    };
    // The offset grows by 16 a pass until 96 + 16 = 112 is capped at 100. Arrows follow one pass
    // late: left comes in the pass after the first move, and right goes in the pass after the
    // limit is reached.
    const Pass passes[] = {{16, "R"},  {32, "LR"}, {48, "LR"}, {64, "LR"}, {80, "LR"},
                           {96, "LR"}, {100, "LR"}, {100, "L"}, {100, "L"}};
    int pass = 0;
    for (const Pass& p : passes) {
        // Fetched again in each pass, because a rebuild may have made or hidden the button. Once
        // it is hidden no hover is raised, and the offset stays at 100.
        ScrollButton* hovered = panel->GetScrollButtons()->GetButton(1);
        if (hovered && hovered->IsShown() == 1)
            hovered->OnMouseFocus();
        Container::RecalculateAll();
        EXPECT_EQ(panel->GetScrollX(), p.offset) << "pass " << pass;
        EXPECT_EQ(Arrows(*panel), p.arrows) << "pass " << pass;
        // The strips cover x 0 to 16 and 23 to 39, so x 20 shows content whichever arrows are
        // there. In the first pass it is content 36, column 3, green.
        EXPECT_EQ(At(*panel, 20, 15), ColumnColour(20 + p.offset)) << "pass " << pass;
        ++pass;
    }
    // Hidden, the right strip shows the content again.
    EXPECT_EQ(At(*panel, 35, 1), ColumnColour(135));
    EXPECT_EQ(At(*panel, 1, 1), kGrey);
}

// Logs its rebuilds.
class LoggingContainer : public Container {
public:
    // While the Container constructor runs, a virtual call reaches Container's own CopyDCToParent
    // and not the override below. So construction logs nothing, and the log and tag are not
    // touched before they are set.
    LoggingContainer(const std::string& tag, Frame* parent, int z, std::string* log)
        : Container(Record(tag), parent, 0, 0, z, 8, 8), tag_(tag), log_(log)
    {
    }
    void CopyDCToParent() override
    {
        // The tag is written before the base does its work, so the log gives the order in which
        // rebuilds start, even if one of them throws.
        if (log_)
            *log_ += tag_;
        Container::CopyDCToParent();
    }

private:
    std::string tag_;
    // Not owned, may be null, and must outlive the container.
    std::string* log_;
};

TEST_P(ContainerTest, RebuiltFromTheHighestZOrderToTheLowest)
{
    // Declared before the containers so that it is destroyed after them; they write to it through
    // a pointer.
    std::string log;
    std::vector<std::unique_ptr<LoggingContainer>> containers;
    const struct {
        const char* tag;
        int z;
    } made[] = {{"a", 5}, {"b", 0}, {"c", 5}, {"d", 10}, {"e", -3}};
    for (const auto& m : made)
        containers.push_back(std::make_unique<LoggingContainer>(m.tag, desktop.get(), m.z, &log));
    EXPECT_EQ(log, "") << "a constructor rebuilds through its own operation";
    // The desktop counts as one, since it is a registered container as well.
    EXPECT_EQ(Container::GetRegisteredCount(), 1u + 5u);
    Container::RecalculateAll();
    EXPECT_EQ(log, "dcabe") << "equal z-orders: the later first";

    // Only the container goes; its slot in the vector stays, now empty. The registry must drop its
    // entry too, or the next pass would call a destroyed object.
    containers[3].reset(); // d
    log.clear();
    Container::RecalculateAll();
    EXPECT_EQ(log, "cabe");
    EXPECT_EQ(Container::GetRegisteredCount(), 1u + 4u);
}

TEST_P(ContainerTest, OneFailingContainerDoesNotStopTheOthers)
{
    // Two arrow pictures are missing: every pass, the containers that need
    // them fail to make their arrow buttons.
    std::filesystem::remove(dir_ / "scrollbutton" / "ScrollDown.bmp");
    std::filesystem::remove(dir_ / "scrollbutton" / "ScrollRight.bmp");
    // The z-orders 30, 20 and 10 matter: a pass goes from high to low, so both failing containers
    // have their turn before plain and the desktop.
    auto tall = Make("tall", 0, 0, 30, 20, 20, kBlue);
    tall->SetScrollMode(0);
    // Lies below the 20 pixel window, so mode 0 needs a down arrow, whose picture is gone. The
    // wide panel needs the right arrow in the same way.
    TestBox tallContent("tall content", tall.get(), 0, 30, 1, 10, 10, kRed);
    auto wide = Make("wide", 0, 0, 20, 20, 20, kBlue);
    wide->SetScrollMode(1);
    TestBox wideContent("wide content", wide.get(), 30, 0, 1, 10, 10, kRed);
    auto plain = Make("plain", 24, 0, 10, 20, 20, kBlue);
    const std::string files[] = {WritePicture("green.bmp", 10, 10, kGreen), WritePicture("white.bmp", 10, 10, kWhite),
                                 WritePicture("red.bmp", 10, 10, kRed)};
    Picture picture(ObjectInfo("\\test::picture", "\\Picture*", "\\test", "Picture"), plain.get(), 0, 0, 1,
                    files[2]);

    // A different colour for each pass: a picture left over from the pass before would not match.
    const COLORREF colours[] = {kGreen, kWhite, kRed};
    for (int pass = 0; pass < 3; ++pass) {
        picture.SetFile(files[pass]);
        Container::RecalculateAll();
        EXPECT_EQ(At(*plain, 5, 5), colours[pass]) << "a container below the failing ones still draws";
        EXPECT_EQ(At(*desktop, 24 + 5, 5), colours[pass]) << "and so does the desktop";
    }
    // One record per distinct error, however many passes repeated it.
    const auto& errors = Exception::QueuedErrors();
    // Three passes with two failures each raise six errors, but only two records are queued. Tall
    // has the higher z-order, so its down arrow comes first.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].function.find("ScrollDown.bmp"), std::string::npos);
    EXPECT_NE(errors[1].function.find("ScrollRight.bmp"), std::string::npos);
    EXPECT_EQ(tall->GetScrollButtons()->GetButton(3), nullptr);

    // A missing texture fails the copy of the first child of every
    // composition; the walk goes on with the next child.
    Exception::ClearErrors();
    auto textured = Make("textured", 0, 24, 5, 20, 20, kBlue);
    textured->SetTexture((dir_ / "missing.bmp").string());
    TestBox first("first", textured.get(), 0, 0, 1, 5, 5, kRed);
    TestBox second("second", textured.get(), 10, 0, 2, 5, 5, kGreen);
    for (int pass = 0; pass < 3; ++pass) {
        // Marked in each pass so that it is composed, and its texture tried, three times; the
        // error must still be queued once.
        textured->SetChanged(1);
        Container::RecalculateAll();
        EXPECT_EQ(At(*textured, 12, 2), kGreen);
    }
    EXPECT_EQ(Exception::QueuedErrors().size(), 3u) << "the two arrow errors and the texture's, once each";

    // Once shown (the queue emptied), the error is queued again.
    Exception::ClearErrors();
    // Only the two arrow errors return, as those buttons are tried in each pass. The textured
    // panel is not marked as changed here, so its error does not come back.
    Container::RecalculateAll();
    Container::RecalculateAll();
    EXPECT_EQ(Exception::QueuedErrors().size(), 2u);
}

TEST_P(ContainerTest, ShowingAndHiding)
{
    auto panel = Make("panel", 0, 0, 1, 20, 20, kBlue);
    int shows = 0;
    int hides = 0;
    panel->SetEvent(kEventShow, EventInfo(Count, &shows));
    panel->SetEvent(kEventHide, EventInfo(Count, &hides));
    struct Step {
        int shown;
        int surfaceVisible, shows, hides;
    };
    // The event counts are running totals. Showing what is shown or hiding what is hidden raises
    // nothing, so only the second and the fourth step add to them.
    const Step steps[] = {{1, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    for (const Step& s : steps) {
        // Each step starts with a visible surface, except the repeated hide, which starts with a
        // hidden one.
        panel->GetSprite()->SetVisible(1);
        if (s.shown == 0 && hides > 0)
            panel->GetSprite()->SetVisible(0);
        // Cleared so that the flag read after Show can come only from Show. It must be set when
        // the shown state flips and stay 0 when it does not.
        panel->SetChanged(0);
        const int before = panel->IsShown();
        panel->Show(s.shown);
        EXPECT_EQ(panel->GetSprite()->IsVisible(), s.surfaceVisible) << "show " << s.shown;
        EXPECT_EQ(shows, s.shows) << "show " << s.shown;
        EXPECT_EQ(hides, s.hides) << "show " << s.shown;
        EXPECT_EQ(panel->GetChanged(), before != s.shown ? 1 : 0) << "show " << s.shown;
    }
}

TEST_P(ContainerTest, TextureGoesDownBeforeTheFirstChildOnly)
{
    const std::string texture = WritePicture("texture.bmp", 4, 4, kWhite);
    auto panel = Make("panel", 0, 0, 1, 20, 20, kBlue);
    // The picture is only 4 x 4, yet (10, 10) must be white: the texture fills the panel and does
    // not stop at its own size.
    panel->SetTexture(texture);
    TestBox child("child", panel.get(), 0, 0, 1, 5, 5, kRed);
    Container::RecalculateAll();
    EXPECT_EQ(At(*panel, 2, 2), kRed);
    EXPECT_EQ(At(*panel, 10, 10), kWhite);

    // With its only child hidden the panel copies nothing. The texture goes down with the first
    // copied child, so it is left out as well.
    child.SetShown(0);
    panel->SetChanged(1);
    Container::RecalculateAll();
    EXPECT_EQ(At(*panel, 2, 2), kBlue) << "no child copied: only the background";
    EXPECT_EQ(At(*panel, 10, 10), kBlue);

    panel->SetBorderColor(kGreen);
    // Draws on the surface at once, without a pass. The frame is one pixel wide: (0, 7) and (19,
    // 19) lie on it, (1, 1) is already inside.
    panel->DrawBorder();
    EXPECT_EQ(At(*panel, 0, 7), kGreen);
    EXPECT_EQ(At(*panel, 19, 19), kGreen);
    EXPECT_EQ(At(*panel, 1, 1), kBlue);
}

TEST_P(ContainerTest, ResizingRemakesTheArrowsAndKeepsThePosition)
{
    auto panel = Make("panel", 0, 0, 1, 40, 30, kBlue);
    panel->SetScrollMode(1);
    TestBox content("content", panel.get(), 0, 0, 1, 140, 30, kRed);
    Container::RecalculateAll();
    // Two hovers of 16 pixels give the offset 32, away from both ends, so both arrows are there
    // before the resize.
    for (int i = 0; i < 2; ++i) {
        panel->GetScrollButtons()->GetButton(1)->OnMouseFocus();
        Container::RecalculateAll();
    }
    ASSERT_EQ(panel->GetScrollX(), 32);
    ASSERT_EQ(Arrows(*panel), "LR");

    // Outside an update the change takes effect at once, with no pass. The right strip moves to 60
    // - 17 = 43 and the limit falls from 100 to 140 - 60 = 80; the offset 32 still fits and is
    // kept.
    panel->SetWidth(60);
    EXPECT_EQ(panel->GetSprite()->GetWidth(), 60);
    EXPECT_EQ(Arrows(*panel), "LR") << "made again at once by the update";
    EXPECT_EQ(panel->GetScrollButtons()->GetButton(1)->GetLeft(), 43);
    EXPECT_EQ(panel->GetScrollButtons()->GetLimiter(0)->GetValue(), 32);
    EXPECT_EQ(panel->GetScrollButtons()->GetLimiter(0)->GetMax(), 80u);
    EXPECT_EQ(panel->GetScrollX(), 32);

    // Inside an update the arrows wait for the next rebuild.
    panel->BeginUpdate(0);
    // Within the update the old arrows are dropped and no new ones made until the pass, which puts
    // the right strip at 50 - 17 = 33.
    panel->SetWidth(50);
    EXPECT_EQ(Arrows(*panel), "");
    Container::RecalculateAll();
    EXPECT_EQ(Arrows(*panel), "LR");
    EXPECT_EQ(panel->GetScrollButtons()->GetButton(1)->GetLeft(), 33);
    panel->EndUpdate();
    EXPECT_EQ(panel->GetSprite()->GetWidth(), 50);
}

TEST_P(ContainerTest, ShrunkContentScrollsBackByItsChangeOnce)
{
    auto panel = Make("panel", 0, 0, 1, 40, 30, kBlue);
    panel->SetScrollMode(1);
    panel->SetScrollExtentFlag(1);
    auto columns = Columns(panel.get(), 14);
    Container::RecalculateAll();
    // Six hovers reach 96, and the seventh is capped at 100. The eighth pass lets the right arrow
    // disappear, and the null and visibility test covers rounds without it.
    for (int i = 0; i < 8; ++i) {
        if (ScrollButton* right = panel->GetScrollButtons()->GetButton(1); right && right->IsShown())
            right->OnMouseFocus();
        Container::RecalculateAll();
    }
    ASSERT_EQ(panel->GetScrollX(), 100) << "the content's end in view";

    // The content loses 20 pixels at its end: the view moves back by 20, not
    // by 20 steps.
    columns.resize(12);
    // The width stays the same, but the call gives the container an update; the content width of
    // 120 is checked before any pass.
    panel->SetWidth(40);
    EXPECT_EQ(panel->GetContentWidth(), 120);
    Container::RecalculateAll();
    // The limit is now 120 - 40 = 80, exactly the 20 pixels the content lost.
    EXPECT_EQ(panel->GetScrollX(), 80);
    EXPECT_EQ(Arrows(*panel), "L");
    EXPECT_EQ(At(*panel, 35, 15), ColumnColour(115)) << "the content's end at the container's edge";
    // The correction must be used up by the first pass; applied again it would move the view to
    // 60.
    Container::RecalculateAll();
    EXPECT_EQ(panel->GetScrollX(), 80) << "and it stays there";
}

// A textured desktop holding a panel of boxes (b over a, b with a keyed
// hole) and an inner container with a box of its own.
struct Composed {
    // The order of the members is the order of ownership. They are destroyed from last to first,
    // so e goes before inner, and the boxes and inner go before the panel that is their parent.
    std::unique_ptr<Container> panel;
    std::unique_ptr<TestBox> a, b, c;
    std::unique_ptr<Container> inner;
    std::unique_ptr<TestBox> e;
};

// The pixels of a surface, row after row.
std::vector<std::byte> Pixels(const DirectDrawSurface& surface)
{
    // Copies the rows with any padding, pitch times height bytes from row 0. It has to be a copy,
    // because the later full redraw writes into the same surface. The cast keeps the product out
    // of int arithmetic.
    const platform::PixelBuffer& pixels = *surface.GetSurface();
    const std::byte* first = pixels.Row(0);
    return std::vector<std::byte>(first, first + static_cast<std::ptrdiff_t>(pixels.Pitch()) * pixels.Height());
}

long ChangedArea(const DirectDrawSurface& surface, std::uint64_t since)
{
    // A null result means the buffer cannot list the changes since that stamp, reported as -1 to
    // keep it apart from 0, nothing changed. Rectangles are simply added up, so overlapping ones
    // would count twice.
    const std::vector<platform::PixelRect>* rects = surface.GetSurface()->ChangedSince(since);
    if (!rects)
        return -1;
    long area = 0;
    for (const platform::PixelRect& r : *rects)
        area += static_cast<long>(r.w) * r.h;
    return area;
}

TEST_P(ContainerTest, RebuildsDrawnWhereChangedGiveTheWholeRebuild)
{
    const std::string texture = testsupport::WriteFile(
        dir_ / "pattern.bmp", testsupport::BmpBytes(8, 8, [](int x, int y) {
            // Red depends on x and green on y, so the 64 pixels of the pattern all differ and a
            // texture drawn at a wrong offset shows. Pixel (3, 2) is (100, 60, 90).
            return testsupport::Rgb{static_cast<std::uint8_t>(40 + 20 * x), static_cast<std::uint8_t>(30 * y), 90};
        }));
    const auto build = [&](Composed& s) {
        desktop->SetTexture(texture);
        desktop->SetChanged(1);
        s.panel = Make("panel", 4, 4, 1, 40, 30, kBlue);
        s.a = std::make_unique<TestBox>("a", s.panel.get(), 2, 2, 1, 10, 10, kRed);
        s.b = std::make_unique<TestBox>("b", s.panel.get(), 8, 8, 2, 12, 12, kGreen);
        // The hole lies at (11, 11) to (14, 14) in the panel. Box a ends at (11, 11), so one pixel
        // of the hole shows a and the others show the background; a partial redraw has to restore
        // both.
        s.b->PunchHole(3, 3, 4, 4);
        s.c = std::make_unique<TestBox>("c", s.panel.get(), 30, 20, 3, 6, 6, kWhite);
        s.inner = std::make_unique<Container>(Record("inner"), s.panel.get(), 18, 2, 4, 16, 12);
        s.e = std::make_unique<TestBox>("e", s.inner.get(), 2, 2, 1, 6, 6, kRed);
        // Inner is made without Make, so it has to be marked here.
        s.inner->SetChanged(1);
    };
    const auto moved = [](TestBox& box, int left, int top) {
        // The position is set first, then Recalculate is run on the box so that the pass works
        // with its new place.
        box.SetLeft(left);
        box.SetTop(top);
        Frame::Recalculate(0, &box);
    };
    const struct {
        const char* what;
        std::function<void(Composed&)> change;
        bool part; // the desktop drawn only in part (or not at all)
    } cases[] = {
        {"nothing", [](Composed& s) { s.panel->SetChanged(1); }, true},
        {"a box moves", [&](Composed& s) { moved(*s.c, 24, 14); s.panel->SetChanged(1); }, true},
        {"a box's colour", [](Composed& s) { s.a->SetColor(kWhite); s.panel->SetChanged(1); }, true},
        {"a box hidden", [](Composed& s) { s.b->SetShown(0); s.panel->SetChanged(1); }, true},
        {"a box on top of the other",
         [](Composed& s) {
             // The new z-order is followed by ReinsertFrame to give the box its place among its
             // siblings again. With 5, a now lies above b (2), c (3) and inner (4).
             s.a->SetZOrder(5);
             Frame::ReinsertFrame(s.a.get(), s.panel.get());
             s.panel->SetChanged(1);
         },
         true},
        {"a box gone", [](Composed& s) { s.c.reset(); s.panel->SetChanged(1); }, true},
        {"a box more",
         [](Composed& s) {
             // The new box is built before the assignment destroys the old c, so the pass sees one
             // box arrive and another leave.
             s.c = std::make_unique<TestBox>("d", s.panel.get(), 14, 16, 6, 5, 5, kGreen);
             s.panel->SetChanged(1);
         },
         true},
        {"a box in the inner container", [](Composed& s) { s.e->SetColor(kGreen); s.inner->SetChanged(1); }, true},
        {"the panel drawn into", [](Composed& s) { s.panel->GetSprite()->Clear(0); s.panel->SetChanged(1); }, false},
        {"the panel's background",
         [](Composed& s) {
             // Affects the whole panel, so no limit on the drawn area is asked for; only the
             // pixels are compared.
             s.panel->SetBackgroundColor(s.panel->GetSprite()->ConvertGDIColor(kGreen));
             s.panel->SetChanged(1);
         },
         false},
        {"the panel scrolled",
         [](Composed& s) {
             ScrollButtons* scroll = s.panel->GetScrollButtons();
             scroll->GetLimiter(0)->SetMax(100);
             scroll->GetLimiter(0)->SetStep(6);
             ScrollButtons::ScrollRight(scroll);
             s.panel->ApplyScroll();
         },
         false},
        {"the desktop's texture scrolls", [](Composed&) { Frame::GetRoot()->MarkChanged(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Composed scene;
        build(scene);
        // Two passes let the scene settle, so that what is drawn after the stamp below comes from
        // the change alone.
        Container::RecalculateAll();
        Container::RecalculateAll();
        const std::uint64_t before = desktop->GetSprite()->GetSurface()->Stamp();
        c.change(scene);
        Container::RecalculateAll();
        // Both surfaces and the changed area are taken before the full redraw, which would
        // overwrite the first and enlarge the second.
        const std::vector<std::byte> panel = Pixels(*scene.panel->GetSprite());
        const std::vector<std::byte> shown = Pixels(*desktop->GetSprite());
        const long changed = ChangedArea(*desktop->GetSprite(), before);
        if (c.part) {
            // An unchanged stamp means the desktop was not drawn at all, which is fine. Otherwise
            // the area must be known and below half the surface, 64 * 48 / 2 = 1536 pixels; -1
            // fails.
            const bool untouched = desktop->GetSprite()->GetSurface()->Stamp() == before;
            EXPECT_TRUE(untouched || (changed >= 0 && changed < 64 * 48 / 2)) << "drawn: " << changed;
        }

        SurfaceComposition::SetDrawEverything(true);
        // The three containers are all marked, since the switch alone does not make an unchanged
        // container compose itself again.
        for (Container* container : {scene.inner.get(), scene.panel.get(), desktop.get()})
            container->SetChanged(1);
        Container::RecalculateAll();
        // The switch is shared by the whole process and has to be off again, or the next case
        // would compare two full redraws.
        SurfaceComposition::SetDrawEverything(false);
        EXPECT_TRUE(panel == Pixels(*scene.panel->GetSprite())) << "the panel";
        EXPECT_TRUE(shown == Pixels(*desktop->GetSprite())) << "the desktop";
    }
}

TEST(ContainerRegistryTest, AFailedConstructionLeavesNoEntry)
{
    // This test has no fixture, so state left by earlier tests is cleared first; an open display
    // would let the constructor succeed.
    ResetProcess();
    const std::size_t before = Container::GetRegisteredCount();
    // No display: the surface cannot be made.
    EXPECT_THROW(std::make_unique<Container>(Record("nowhere"), nullptr, 0, 0, 0, 10, 10), Exception);
    // An entry left behind would point to an object that was never finished, and the next pass
    // would call it. For the same reason a failed container without a parent must not stay as the
    // root.
    EXPECT_EQ(Container::GetRegisteredCount(), before);
    EXPECT_EQ(Frame::GetRoot(), nullptr);
    ResetProcess();
}

} // namespace
