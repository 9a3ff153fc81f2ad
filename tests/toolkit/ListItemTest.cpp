// Menu entries on the game's font and pictures: the caption alignments and
// the caption-line edits, the picture drawn or only reserved, the red and
// yellow looks with their snapshots, the item sound, update batches and a
// face loaded on first use.
#include "GameWidgetFixture.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace widgettest;

constexpr int kPicture = 24; // the list item pictures are 24 x 24
constexpr int kLine = 44;    // the Default 40 font's line height

class ListItemTest : public ::testing::TestWithParam<Mode>, public GameWidgetFixture {
protected:
    void SetUp() override
    {
        if (!OpenGame(GetParam()))
            GTEST_SKIP() << "no generated data in " << kGameData;
    }
    void TearDown() override { CloseGame(); }

    static std::string ItemPicture(const char* name) { return XMLFile::ExpandPath("$CurrentDir\\$ListItem") + name; }
    static std::string Gradient(const char* name) { return XMLFile::ExpandPath("$CurrentDir\\$Picture") + name; }

    std::unique_ptr<ListItem> Make(const std::string& caption, bool pictures = true, int x = 50, int y = 60)
    {
        return std::make_unique<ListItem>(ObjectInfo("\\test::item", "\\ListItem*", "\\test", "Item"), desktop.get(),
                                          x, y, 20, caption, pictures ? ItemPicture("unactive.bmp") : "",
                                          pictures ? ItemPicture("active.bmp") : "", 0xFFFF00);
    }
    static int Width(const std::string& text)
    {
        FontInfo font(text);
        FontCache::Create(&font);
        return FontCache::TextWidth(&font);
    }
    // Whether the item's surface shows the line drawn with the fill picture
    // at the line's place: every pixel of a reference caption.
    static bool ShowsLine(const ListItem& item, std::size_t line, const std::string& fill)
    {
        const Caption& caption = *item.GetCaptions().at(line).caption;
        FontInfo font;
        font.SetFillPicture(fill);
        const Caption reference(ObjectInfo("\\test::reference", "\\Caption*", "\\test", "Caption"), &font, 0, 0, 0,
                                caption.GetCaption());
        reference.GetSurface();
        const DirectDrawSurface* want = reference.GetSurface();
        bool inked = false;
        for (int y = 0; y < want->GetHeight(); ++y)
            for (int x = 0; x < want->GetWidth(); ++x) {
                const COLORREF pixel = want->GetPixel(x, y);
                inked = inked || pixel != 0;
                if (item.GetDC()->GetPixel(caption.GetLeft() + x, caption.GetTop() + y) != pixel)
                    return false;
            }
        return inked;
    }
    // Whether the item's surface shows the picture at its top-left corner.
    static bool ShowsPicture(const ListItem& item, const Image& image)
    {
        const DirectDrawSurface* picture = image.GetSurface();
        for (int y = 0; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetWidth(); ++x)
                if (item.GetDC()->GetPixel(x, y) != picture->GetPixel(x, y))
                    return false;
        return true;
    }
};

INSTANTIATE_TEST_SUITE_P(BothFormats, ListItemTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(ListItemTest, CaptionAlignmentsPlaceTheLines)
{
    struct Case {
        const char* what;
        int align;
        std::vector<std::string> lines;
        bool pictures;
        int width, height; // given after construction; 0: none
        int itemWidth, itemHeight;
        std::vector<int> xs;
        int y;
    };
    const int wSound = Width("SOUND");
    const int wOn = Width("ON");
    const int wNew = Width("NEW GAME");
    const int wBack = Width("BACK");
    const int wA = Width("LEVELS");
    const int step = (400 - kPicture) / 2;
    const Case cases[] = {
        {"4: label and value in two columns", 4, {"SOUND", "ON"}, true, 400, 60, 400, 60,
         {kPicture, kPicture + step}, 8},
        {"3: centred right of the picture", 3, {"NEW GAME"}, true, 400, 60, 400, 60,
         {kPicture + (400 - kPicture - wNew) / 2}, 8},
        {"3 without a picture: centred in the item", 3, {"BACK"}, false, 300, 0, 300, kLine, {(300 - wBack) / 2}, 0},
        {"2: directly right of the picture", 2, {"LEVELS"}, true, 0, 60, kPicture + wA, 60, {kPicture}, 8},
        {"0: two lines, the first right of the picture", 0, {"SOUND", "ON"}, true, 0, 0, kPicture + wSound + wOn,
         kLine, {kPicture, kPicture + std::max(0, 2 * (wSound / 2) - wOn) / 2}, 0},
        {"no picture and no width given: nothing drawn yet", 0, {"BACK"}, false, 0, 0, 0, kLine, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Make(c.lines[0], c.pictures);
        item->SetCaptionAlign(c.align);
        for (std::size_t i = 1; i < c.lines.size(); ++i)
            item->SetCaptionLines(c.lines[i], ListItem::kAppendLine, "");
        if (c.width)
            item->SetWidthAndUpdate(c.width);
        if (c.height)
            item->SetHeightAndUpdate(c.height);
        item->Update();
        EXPECT_EQ(item->GetWidth(), c.itemWidth);
        EXPECT_EQ(item->GetHeight(), c.itemHeight);
        EXPECT_EQ(item->GetPictureWidth(), c.pictures ? kPicture : 0);
        ASSERT_EQ(item->GetCaptions().size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(item->GetCaptions()[i].caption->GetLeft(), c.xs[i]) << i;
            EXPECT_EQ(item->GetCaptions()[i].caption->GetTop(), c.y) << i;
            // (Several lines of the centring alignments overlap.)
            if (item->GetDC() && (c.align == 4 || c.lines.size() == 1)) {
                EXPECT_TRUE(ShowsLine(*item, i, Gradient(ListItem::kYellowGradient))) << i;
            }
        }
    }
}

TEST_P(ListItemTest, ThePictureIsDrawnIntoTheItemOrWithAlignment3OnlyReservesItsWidth)
{
    for (int align : {0, 1, 2, 4, 3}) {
        SCOPED_TRACE(align);
        auto item = Make("OPTIONS", true, 40, 300);
        item->SetCaptionAlign(align);
        item->SetWidthAndUpdate(500);
        const Image& unactive = *item->GetUnactiveImage();
        // Its own surface is never left showing at the item's place.
        EXPECT_EQ(unactive.GetSurface()->IsVisible(), 0);
        EXPECT_EQ(item->GetActiveImage()->GetVisible(), 0);
        EXPECT_EQ(ShowsPicture(*item, unactive), align != 3);
        if (align == 3) {
            EXPECT_EQ(item->GetDC()->GetPixel(kPicture / 2, kPicture / 2), 0u);
            EXPECT_GE(item->GetCaptions()[0].caption->GetLeft(), kPicture);
        }
    }
    // Nothing of the picture reaches the screen outside the items.
    DirectDraw::DrawAll();
    EXPECT_EQ(Back(40 + kPicture / 2, 300 + kPicture / 2), 0u);
}

TEST_P(ListItemTest, CaptionLineEdits)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines; // after the caption
        const char* text;
        int mode;
        const char* old;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"append", {}, "ON", ListItem::kAppendLine, "", {"SOUND", "ON"}},
        {"append an empty line", {}, "", ListItem::kAppendLine, "", {"SOUND", ""}},
        {"replace the value", {"OFF"}, "ON", ListItem::kReplaceLine, "OFF", {"SOUND", "ON"}},
        {"replace every equal line", {"X", "Y", "X"}, "Z", ListItem::kReplaceLine, "X", {"SOUND", "Z", "Y", "Z"}},
        {"replace a text no line has", {"OFF"}, "ON", ListItem::kReplaceLine, "MAYBE", {"SOUND", "OFF"}},
        {"remove two equal adjacent lines", {"X", "X", "Y"}, "X", ListItem::kRemoveLine, "", {"SOUND", "Y"}},
        {"remove the caption", {"ON"}, "SOUND", ListItem::kRemoveLine, "", {"ON"}},
        {"another mode", {"ON"}, "OFF", 3, "ON", {"SOUND", "ON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Make("SOUND");
        item->SetCaptionAlign(4);
        for (const std::string& line : c.lines)
            item->SetCaptionLines(line, ListItem::kAppendLine, "");
        item->SetWidthAndUpdate(400);
        desktop->SetChanged(0);
        item->SetCaptionLines(c.text, c.mode, c.old);
        // Redrawn even when nothing changed.
        EXPECT_EQ(desktop->GetChanged(), 1);
        ASSERT_EQ(item->GetCaptionLineCount(), c.want.size());
        ASSERT_EQ(item->GetCaptions().size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(item->GetCaptionLine(static_cast<int>(i)), c.want[i]) << i;
            EXPECT_EQ(item->GetCaptions()[i].caption->GetCaption(), c.want[i]) << i;
        }
        EXPECT_EQ(item->GetCaptionLine(-1), "");
        EXPECT_EQ(item->GetCaptionLine(static_cast<int>(c.want.size())), "");
    }
}

TEST_P(ListItemTest, SelectedRedUnselectedYellowDrawnFromSnapshots)
{
    auto item = Make("HELP");
    item->SetCaptionAlign(3);
    item->SetWidthAndUpdate(300);
    const std::string red = Gradient(ListItem::kRedGradient);
    const std::string yellow = Gradient(ListItem::kYellowGradient);
    EXPECT_EQ(item->GetSelected(), 0);
    EXPECT_TRUE(ShowsLine(*item, 0, yellow));
    EXPECT_NE(item->GetUnselectedSnapshot(), nullptr);
    EXPECT_EQ(item->GetSelectedSnapshot(), nullptr);

    item->Select(1);
    EXPECT_EQ(item->GetSelected(), 1);
    EXPECT_EQ(Frame::GetFocusFrame(), item.get());
    EXPECT_TRUE(ShowsLine(*item, 0, red));
    ASSERT_NE(item->GetSelectedSnapshot(), nullptr);
    EXPECT_EQ(item->GetSelectedSnapshot()->IsVisible(), 0);

    // Both states kept: the looks come back from the snapshots alone.
    item->Select(0);
    EXPECT_TRUE(ShowsLine(*item, 0, yellow));
    EXPECT_EQ(item->GetCaptions()[0].caption->GetFontInfo()->GetFillPicture(), red) << "no yellow fill applied";
    item->Select(1);
    EXPECT_TRUE(ShowsLine(*item, 0, red));

    // Without state surfaces every drawing composes anew.
    item->SetStateSurfaces(0);
    item->DeleteDC();
    EXPECT_EQ(item->GetSelectedSnapshot(), nullptr);
    item->Select(0);
    EXPECT_TRUE(ShowsLine(*item, 0, yellow));
    EXPECT_EQ(item->GetUnselectedSnapshot(), nullptr);

    // Not selectable: a rebuild keeps the caption picture.
    const std::string green = Gradient("green_gradient.bmp");
    auto plain = Make("LINK");
    plain->SetSelectable(0);
    plain->SetCaptionPicture(green);
    EXPECT_EQ(plain->GetCaptionPicture(), green);
    EXPECT_TRUE(ShowsLine(*plain, 0, green));
}

TEST_P(ListItemTest, EverySelectionPlaysTheItemSoundWhileEnabledAndSoundIsOn)
{
    auto item = Make("HELP");
    EXPECT_FALSE(EndSoundPass()) << "built deselected: no sound";
    struct Step {
        const char* what;
        int select;
        int enabled;
        int sound;
        bool plays;
    };
    const Step steps[] = {
        {"select", 1, 1, 1, true},           {"select again", 1, 1, 1, true},
        {"deselect", 0, 1, 1, false},        {"disabled", 1, 0, 1, false},
        {"sound off", 1, 1, 0, false},       {"enabled and on again", 1, 1, 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        item->SetEnabled(s.enabled);
        SetSoundStatus(s.sound);
        item->Select(s.select);
        EXPECT_EQ(EndSoundPass(), s.plays);
    }
    EXPECT_EQ(audio.voices.at(0).path, kGameData + "/sound/item_focus.wav");
}

TEST_P(ListItemTest, UpdateBatchesAndPictureSetters)
{
    auto item = Make("HELP");
    desktop->SetChanged(0);
    // A fresh item rebuilds on every update.
    item->SetUnactivePicture(ItemPicture("active.bmp"));
    EXPECT_EQ(item->GetUnactiveImage()->GetPicture(), ItemPicture("active.bmp"));
    EXPECT_EQ(desktop->GetChanged(), 1);
    // The same value does nothing.
    desktop->SetChanged(0);
    item->SetUnactivePicture(ItemPicture("active.bmp"));
    EXPECT_EQ(desktop->GetChanged(), 0);

    // One rebuild for the batch, then only redraws.
    item->BeginUpdate(1);
    item->SetUnactivePicture(ItemPicture("unactive.bmp"));
    item->SetCaptionLines("ON", ListItem::kAppendLine, "");
    EXPECT_EQ(item->GetCaptions().size(), 1u);
    EXPECT_EQ(item->EndUpdate(), 1);
    EXPECT_EQ(item->GetUnactiveImage()->GetPicture(), ItemPicture("unactive.bmp"));
    EXPECT_EQ(item->GetCaptions().size(), 2u);
    item->SetUnactivePicture(ItemPicture("active.bmp"));
    EXPECT_EQ(item->GetUnactivePicture(), ItemPicture("active.bmp"));
    EXPECT_EQ(item->GetUnactiveImage()->GetPicture(), ItemPicture("unactive.bmp"));
    // A cancelled batch draws nothing.
    item->BeginUpdate(1);
    desktop->SetChanged(0);
    item->CancelUpdate();
    EXPECT_EQ(desktop->GetChanged(), 0);
}

TEST_P(ListItemTest, AFaceNotYetCachedIsLoadedWhenTheItemIsBuilt)
{
    FontCache::ReleaseAll();
    std::unique_ptr<ListItem> item;
    ASSERT_NO_THROW(item = Make("NEW GAME"));
    EXPECT_NE(FontCache::Find(item->GetFont()->GetKey()), nullptr);
    EXPECT_EQ(item->GetCaptions()[0].caption->GetWidth(), Width("NEW GAME"));

    // Another face set in a batch is loaded by the rebuild.
    item->BeginUpdate(1);
    item->GetFont()->SetFace("Verdana");
    item->GetFont()->SetSize(20);
    ASSERT_NO_THROW(item->EndUpdate());
    EXPECT_NE(FontCache::Find(item->GetFont()->GetKey()), nullptr);
    EXPECT_GT(item->GetCaptions()[0].caption->GetWidth(), 0);
}

TEST_P(ListItemTest, ADisabledItemEdgesItsPictureInTheColourOfPixelOneOne)
{
    auto item = Make("BACK");
    item->SetEnabled(0);
    item->SetCaptionAlign(4);
    item->SetWidthAndUpdate(300);
    const DirectDrawSurface* picture = item->GetUnactiveImage()->GetSurface();
    const COLORREF edge = picture->GetPixel(1, 1);
    for (int i = 0; i < kPicture; ++i) {
        EXPECT_EQ(picture->GetPixel(0, i), edge) << "left " << i;
        EXPECT_EQ(picture->GetPixel(i, 0), edge) << "top " << i;
        EXPECT_EQ(picture->GetPixel(i, kPicture - 1), edge) << "bottom " << i;
    }
    EXPECT_TRUE(ShowsPicture(*item, *item->GetUnactiveImage()));
}

} // namespace
