// Pictures: the file shown and its size, the active and inactive files with
// selection and the item sound, update batches, image lists, position
// changes, and what the blocks of the board rely on when they derive.
#include "WidgetFixture.hpp"

#include "FrameFixtures.hpp"
#include "shell/Mouse.hpp"
#include "toolkit/ImageList.hpp"
#include "toolkit/Picture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;

ObjectInfo Record(const char* name)
{
    return ObjectInfo(std::string("\\test::") + name, "\\Picture*", "\\test", "Picture");
}

class PictureTest : public ::testing::TestWithParam<Mode>, public WidgetFixture {
protected:
    void SetUp() override
    {
        OpenWidgets(GetParam());
        parent = std::make_unique<frametest::TestFrame>("parent", nullptr, 0, 0, 0, 64, 48);
        red = WritePicture("red.bmp", 6, 4, kRed);
        green = WritePicture("green.bmp", 5, 3, kGreen);
        blue = WritePicture("blue.bmp", 7, 2, kBlue);
    }
    void TearDown() override
    {
        parent.reset();
        CloseWidgets();
    }
    // The colour the picture's surface shows.
    static COLORREF Shown(const Picture& picture) { return picture.GetDC()->GetPixel(1, 1); }

    std::unique_ptr<frametest::TestFrame> parent;
    std::string red, green, blue;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, PictureTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(PictureTest, ShowsItsFileSizedToIt)
{
    Mouse::SetCursorShape(2);
    Picture picture(Record("logo"), parent.get(), 3, 4, 7, red);
    EXPECT_EQ(picture.GetWidth(), 6);
    EXPECT_EQ(picture.GetHeight(), 4);
    EXPECT_EQ(picture.GetDC()->GetWidth(), 6);
    EXPECT_EQ(Shown(picture), kRed);
    EXPECT_EQ(picture.GetImage()->GetSurface()->IsVisible(), 0) << "seen only through the frame surface";
    EXPECT_EQ(picture.GetAbsX(), 3);
    EXPECT_EQ(parent->GetContentWidth(), 9) << "the parent's content grew to the picture";
    EXPECT_EQ(parent->GetChanged(), 1);
    EXPECT_EQ(Mouse::GetCursorShape(), 0) << "a new picture resets the pointer to the arrow";
    EXPECT_EQ(picture.GetMouseIn(), 0);
    EXPECT_EQ(picture.GetMouseKnown(), 1);
    EXPECT_EQ(picture.GetSelected(), 0);
    EXPECT_EQ(picture.GetFile(), red);

    // A picture that cannot be loaded raises an error.
    EXPECT_THROW(Picture(Record("missing"), parent.get(), 0, 0, 1, (dir_ / "none.bmp").string()), Exception);
}

TEST_P(PictureTest, WithoutDrawingNothingIsLoadedOrCopied)
{
    Frame::SetDrawing(0);
    Picture picture(Record("headless"), parent.get(), 3, 4, 7, red);
    picture.SetFile(green);
    picture.SetActiveFile(blue);
    picture.SetSelected(1);
    // Not even a file that cannot be loaded is looked at.
    picture.SetFile((dir_ / "none.bmp").string());
    EXPECT_EQ(picture.GetFile(), (dir_ / "none.bmp").string());
    EXPECT_EQ(picture.GetActiveFile(), blue);
    EXPECT_EQ(picture.GetImage(), nullptr);
    EXPECT_EQ(picture.GetDC(), nullptr);
    EXPECT_EQ(parent->GetChanged(), 1);

    Frame::SetDrawing(1);
    picture.SetFile(green);
    EXPECT_EQ(Shown(picture), kGreen) << "drawn again with the next change";
}

// One step of a hover sequence.
enum class Act { Hover, Leave, SetActive, SetInactive, Select, Deselect };

TEST_P(PictureTest, ActiveAndInactivePicturesFollowSelection)
{
    struct Step {
        Act act;
        const std::string* file; // for SetActive and SetInactive
        COLORREF shown;
        int plays;   // item sound requests in this step
        int changes; // event 16 in this step
    };
    struct Scenario {
        const char* what;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        {"both files",
         {{Act::SetInactive, &green, kGreen, 0, 1},
          {Act::SetActive, &blue, kGreen, 0, 0},
          {Act::Hover, nullptr, kBlue, 1, 1},
          {Act::Hover, nullptr, kBlue, 0, 0},
          {Act::Hover, nullptr, kBlue, 0, 0},
          {Act::Leave, nullptr, kGreen, 0, 1},
          {Act::Leave, nullptr, kGreen, 0, 0},
          {Act::Hover, nullptr, kBlue, 1, 1}}},
        {"only an inactive file",
         {{Act::SetInactive, &green, kGreen, 0, 1},
          {Act::Hover, nullptr, kGreen, 1, 0},
          {Act::Leave, nullptr, kGreen, 0, 0}}},
        {"the active file is the one shown",
         {{Act::SetActive, &red, kRed, 0, 0}, {Act::Hover, nullptr, kRed, 1, 0}, {Act::Leave, nullptr, kRed, 0, 0}}},
        {"selection by call plays every time",
         {{Act::SetActive, &blue, kRed, 0, 0},
          {Act::Select, nullptr, kBlue, 1, 1},
          {Act::Select, nullptr, kBlue, 1, 0},
          {Act::Deselect, nullptr, kBlue, 0, 0},
          {Act::SetInactive, &green, kGreen, 0, 1},
          {Act::SetActive, &red, kGreen, 0, 0}}},
    };
    for (const Scenario& scenario : scenarios) {
        Picture picture(Record("button"), parent.get(), 0, 0, 1, red);
        int changes = 0;
        picture.SetEvent(kEventChange, EventInfo(Count, &changes));
        TakeFocusPlays();
        int step = 0;
        for (const Step& s : scenario.steps) {
            changes = 0;
            switch (s.act) {
            case Act::Hover:
                picture.OnMouseFocus();
                break;
            case Act::Leave:
                picture.OnMouseLeave();
                break;
            case Act::SetActive:
                picture.SetActiveFile(*s.file);
                break;
            case Act::SetInactive:
                picture.SetInactiveFile(*s.file);
                break;
            case Act::Select:
                picture.Select(1);
                break;
            case Act::Deselect:
                picture.Select(0);
                break;
            }
            EXPECT_EQ(Shown(picture), s.shown) << scenario.what << ", step " << step;
            EXPECT_EQ(TakeFocusPlays(), s.plays) << scenario.what << ", step " << step;
            EXPECT_EQ(changes, s.changes) << scenario.what << ", step " << step;
            ++step;
        }
    }
}

TEST_P(PictureTest, ItemSoundOnlyWhenWanted)
{
    struct Case {
        int focusSound, enabled, soundOn, plays;
    };
    const Case cases[] = {{1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        Picture picture(Record("button"), parent.get(), 0, 0, 1, red);
        picture.SetFocusSound(c.focusSound);
        picture.SetEnabled(c.enabled);
        SetSoundStatus(c.soundOn);
        TakeFocusPlays();
        picture.OnMouseFocus();
        SetSoundStatus(1);
        EXPECT_EQ(TakeFocusPlays(), c.plays)
            << "focus sound " << c.focusSound << ", enabled " << c.enabled << ", sound " << c.soundOn;
    }
    ASSERT_FALSE(audio.voices.empty());
    EXPECT_EQ(audio.voices.front().path, FocusSound());
}

TEST_P(PictureTest, HoverCursor)
{
    Picture plain(Record("plain"), parent.get(), 0, 0, 1, red);
    plain.SetCursor(3);
    Picture button(Record("button"), parent.get(), 10, 0, 1, red);
    button.SetActiveFile(blue);
    for (int pass = 0; pass < 3; ++pass) {
        Mouse::SetCursorShape(0);
        button.OnMouseFocus();
        EXPECT_EQ(Mouse::GetCursorShape(), 2) << "pass " << pass;
        Mouse::SetCursorShape(0);
        plain.OnMouseFocus();
        EXPECT_EQ(Mouse::GetCursorShape(), 3) << "pass " << pass;
    }
    int focus = 0;
    button.SetEvent(kEventMouseFocus, EventInfo(Count, &focus));
    button.OnMouseLeave();
    EXPECT_EQ(Mouse::GetCursorShape(), 0);
    button.OnMouseFocus();
    button.OnMouseFocus();
    EXPECT_EQ(focus, 1) << "event 5 on first entry only";
}

TEST_P(PictureTest, SameFileAndUpdateBatches)
{
    struct Case {
        const char* what;
        int batch; // -1: none, else the BeginUpdate argument
        COLORREF shownInside, shownAfter;
    };
    const Case cases[] = {
        {"outside a batch: at once", -1, kGreen, kGreen},
        {"batch opened with 0: redrawn, still the old picture", 0, kRed, kRed},
        {"batch opened with 1: the new picture at the end", 1, kRed, kGreen},
    };
    for (const Case& c : cases) {
        Picture picture(Record("picture"), parent.get(), 0, 0, 1, red);
        int changes = 0;
        picture.SetEvent(kEventChange, EventInfo(Count, &changes));
        parent->SetChanged(0);
        picture.SetFile(red);
        EXPECT_EQ(changes, 0) << "the same file: " << c.what;
        EXPECT_EQ(parent->GetChanged(), 0) << "the same file is not redrawn: " << c.what;

        if (c.batch >= 0)
            picture.BeginUpdate(c.batch);
        picture.SetFile(green);
        EXPECT_EQ(changes, 1) << "event 16 at the call: " << c.what;
        EXPECT_EQ(Shown(picture), c.shownInside) << c.what;
        parent->SetChanged(0);
        picture.EndUpdate();
        EXPECT_EQ(Shown(picture), c.shownAfter) << c.what;
        EXPECT_EQ(parent->GetChanged(), c.batch >= 0 ? 1 : 0) << "redrawn once at the end: " << c.what;
        EXPECT_EQ(picture.IsUpdating(), 0);
        EXPECT_EQ(picture.GetRecreate(), 0);
    }

    // A cancelled batch draws nothing.
    Picture picture(Record("picture"), parent.get(), 0, 0, 1, red);
    picture.BeginUpdate(1);
    picture.SetFile(blue);
    picture.CancelUpdate();
    EXPECT_EQ(Shown(picture), kRed);
    EXPECT_EQ(picture.GetFile(), blue);
}

TEST_P(PictureTest, ImageListLendsItsImages)
{
    ImageList list(ObjectInfo("\\test::list", "\\ImageList*", "\\test", "ImageList"), 0, 0, 0);
    ASSERT_EQ(list.Add(green), 1);
    ASSERT_EQ(list.Add(blue), 1);
    auto holders = [](const std::string& file) { return Resource::GetSurface(file, 0, 0, 0).use_count() - 1; };
    const long redHolders = holders(red);

    {
        Picture picture(Record("bomb"), parent.get(), 0, 0, 1, red);
        EXPECT_EQ(holders(red), redHolders + 1) << "the picture's own image";
        // The picture made its image itself: lending it a list lets it go.
        picture.SetImageList(&list);
        EXPECT_EQ(picture.GetImage(), nullptr);
        EXPECT_EQ(holders(red), redHolders) << "its own image is deleted, not forgotten";

        picture.BeginUpdate(1);
        picture.SetFile(blue);
        picture.EndUpdate();
        EXPECT_EQ(picture.GetImage(), list.Find(blue)) << "shared, not loaded";
        EXPECT_EQ(Shown(picture), kBlue);
        EXPECT_EQ(picture.GetWidth(), 7);

        // Without the list again: the list's image is only forgotten, and
        // a redraw without an image keeps the picture shown.
        picture.SetImageList(nullptr);
        EXPECT_EQ(picture.GetImage(), nullptr);
        picture.Update();
        EXPECT_EQ(Shown(picture), kBlue);
        picture.SetFile(green);
        EXPECT_NE(picture.GetImage(), list.Find(green)) << "loaded by the picture itself";
        EXPECT_EQ(Shown(picture), kGreen);

        // A file the list does not hold is an error.
        picture.SetImageList(&list);
        picture.BeginUpdate(1);
        picture.SetFile(red);
        Exception::ClearErrors();
        EXPECT_THROW(picture.EndUpdate(), Exception);
        ASSERT_EQ(Exception::QueuedErrors().size(), 1u);
        EXPECT_NE(Exception::QueuedErrors()[0].info.find("\\Picture::image"), std::string::npos);
        EXPECT_NE(Exception::QueuedErrors()[0].info.find("Ptr is null!!!"), std::string::npos);
        picture.SetImageList(nullptr);
    }
    // The list's images outlive the picture.
    EXPECT_EQ(list.Find(blue)->GetPicture(), blue);
}

TEST_P(PictureTest, PositionAndZOrder)
{
    struct Case {
        const char* what;
        int autoRecalculate, batch;
        int absX, absY;
    };
    const Case cases[] = {
        {"recalculated", 1, 0, 20, 30},
        {"automatic recalculation off", 0, 0, 2, 3},
        {"inside a batch", 1, 1, 2, 3},
    };
    for (const Case& c : cases) {
        Picture picture(Record("picture"), parent.get(), 2, 3, 1, red);
        picture.SetAutoRecalculate(c.autoRecalculate);
        if (c.batch)
            picture.BeginUpdate(0);
        parent->SetChanged(0);
        picture.SetLeft(20);
        picture.SetTop(30);
        EXPECT_EQ(picture.GetLeft(), 20) << c.what;
        EXPECT_EQ(picture.GetAbsX(), c.absX) << c.what;
        EXPECT_EQ(picture.GetAbsY(), c.absY) << c.what;
        EXPECT_EQ(parent->GetChanged(), 1) << c.what;
        picture.CancelUpdate();
    }

    Picture low(Record("low"), parent.get(), 0, 0, 1, red);
    Picture high(Record("high"), parent.get(), 0, 0, 2, green);
    low.SetZOrder(3);
    const auto children = parent->GetNode()->Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.back()->GetValue(), &low) << "re-keyed above the other";
}

// A block-like picture: its own update, selection and update lock, as the
// board's blocks have them.
class TestBlock : public Picture {
public:
    TestBlock(Frame* parent, const std::string& file) : Picture(Record("block"), parent, 0, 0, 1, file) {}
    void Update() override { ++updates; }
    void Select(int) override { ++selects; }
    int BeginUpdate(int) override
    {
        blockLock = 1;
        return 1;
    }
    int EndUpdate() override
    {
        if (blockLock == 1)
            Update();
        blockLock = 0;
        return 1;
    }
    int IsUpdating() override { return blockLock; }
    void CopyDCToParent() override
    {
        ++copies;
        Picture::CopyDCToParent();
    }
    void OnChange() override { ++ownChanges; }

    int updates = 0, selects = 0, copies = 0, ownChanges = 0, blockLock = 0;
};

TEST_P(PictureTest, DerivedClassesKeepThePicturesOwnOperations)
{
    TestBlock block(parent.get(), red);
    EXPECT_EQ(Shown(block), kRed);
    int changes = 0;
    block.SetEvent(kEventChange, EventInfo(Count, &changes));

    // SetFile runs Picture::Update, which copies through the virtual table.
    block.SetFile(green);
    EXPECT_EQ(Shown(block), kGreen);
    EXPECT_EQ(block.updates, 0);
    EXPECT_EQ(block.copies, 1);
    EXPECT_EQ(changes, 1) << "event 16 through the picture's own operation";
    EXPECT_EQ(block.ownChanges, 0);

    // The qualified batch acts on the picture's lock and ends in
    // Picture::Update, not the block's.
    block.Picture::BeginUpdate(1);
    EXPECT_EQ(block.Picture::IsUpdating(), 1);
    EXPECT_EQ(block.IsUpdating(), 0);
    block.SetFile(blue);
    EXPECT_EQ(Shown(block), kGreen);
    block.Picture::EndUpdate();
    EXPECT_EQ(Shown(block), kBlue);
    EXPECT_EQ(block.updates, 0);
    EXPECT_EQ(block.Picture::IsUpdating(), 0);

    // The block's own lock does not hold the picture back.
    block.BeginUpdate(1);
    block.SetFile(red);
    EXPECT_EQ(Shown(block), kRed);
    block.EndUpdate();
    EXPECT_EQ(block.updates, 1);

    // Picture::Select shows the active and inactive files; hovering uses the
    // picture's selection, not the block's.
    block.SetActiveFile(blue);
    block.SetInactiveFile(green);
    block.Picture::Select(1);
    EXPECT_EQ(Shown(block), kBlue);
    block.Picture::Select(0);
    EXPECT_EQ(Shown(block), kGreen);
    block.OnMouseFocus();
    EXPECT_EQ(Shown(block), kBlue);
    block.OnMouseLeave();
    EXPECT_EQ(block.selects, 0);

    // A direct Picture::Update rebuilds only when asked.
    block.Picture::BeginUpdate(0);
    block.SetFile(red);
    block.Picture::Update();
    EXPECT_EQ(Shown(block), kGreen) << "no re-create flag: copied again, not rebuilt";
    block.Picture::CancelUpdate();
}

} // namespace
