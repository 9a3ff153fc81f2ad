// Labels: size and surface following the caption, OnChange, the two looks
// and their colours and fill pictures, the item sound, the pointer shape
// and the property text.
#include "platform/Audio.hpp"
#include "platform/Clock.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Mouse.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/FontFixture.hpp"
#include "toolkit/FrameFixtures.hpp"
#include "toolkit/Hint.hpp"
#include "toolkit/Label.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fonttest;
using frametest::TestFrame;

class LabelTest : public ::testing::TestWithParam<Mode>, public FontFixture {
protected:
    void SetUp() override
    {
        OpenFonts(GetParam());
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Sound", "/sound/", 1));
        platform::SetAudio(&audio);
        SetSoundStatus(1);
        ASSERT_EQ(DirectMedia::Init(), 0);
        desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 64, 48);
    }
    void TearDown() override
    {
        Frame::DeleteAllTimers();
        Frame::RemoveCurrentHint(nullptr);
        desktop.reset();
        DirectMedia::ReleaseAll();
        platform::SetAudio(nullptr);
        SetSoundStatus(1);
        Mouse::SetCursorShape(0);
        CloseFonts();
    }

    // A label in the Tiny font, set up the way the screens do it.
    std::unique_ptr<Label> Make(const std::string& text)
    {
        auto label = std::make_unique<Label>(ObjectInfo("\\test::label", "\\Label*", "\\test", "Label"),
                                             desktop.get(), 5, 6, 3, text);
        label->BeginUpdate(1);
        label->GetFont()->SetFace("Tiny");
        label->GetFont()->SetSize(kSize);
        label->EndUpdate();
        return label;
    }

    // Raw pixel values of the label's surface: ink of the first glyph, and
    // the empty column after it.
    static std::uint32_t Raw(const Label& l, int x, int y) { return l.GetDC()->GetSurface()->GetPixel(x, y); }
    static std::uint32_t Ink(const Label& l) { return Raw(l, 0, 0); }
    static std::uint32_t Ground(const Label& l) { return Raw(l, TinyWidth('a') - 1, 0); }
    static std::uint32_t Raw(int pixel) { return static_cast<std::uint32_t>(Pixel(Unmap(pixel))); }
    // The colour a raw pixel value stands for in the display's format.
    static COLORREF Unmap(int pixel)
    {
        std::uint8_t r, g, b;
        platform::UnmapRGB(DirectDraw::GetBackBuffer()->Format(), static_cast<std::uint32_t>(pixel), r, g, b);
        return r | g << 8 | b << 16;
    }

    const SoundEntry* FocusSound() const
    {
        const auto found = DirectMedia::GetEntries().find(dir_.string() + "/sound/item_focus.wav");
        return found == DirectMedia::GetEntries().end() ? nullptr : found->second.get();
    }

    platform::RecordingAudio audio;
    std::unique_ptr<TestFrame> desktop;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, LabelTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

void Count(void* counter)
{
    ++*static_cast<int*>(counter);
}

TEST_P(LabelTest, SizeAndSurfaceFollowTheCaption)
{
    const auto label = Make("ab");
    EXPECT_EQ(label->GetWidth(), TinyWidth('a') + TinyWidth('b'));
    EXPECT_EQ(label->GetHeight(), kSize + 4);
    ASSERT_NE(label->GetDC(), nullptr);
    EXPECT_EQ(label->GetDC()->GetWidth(), label->GetWidth());
    EXPECT_EQ(label->GetCaptionObject()->GetWidth(), label->GetWidth());
    EXPECT_EQ(label->GetParent(), desktop.get());
    EXPECT_EQ(label->GetNotifyFrame(), desktop.get());

    // Without a text: no surface and no size, until a text comes.
    const auto empty = Make("");
    EXPECT_EQ(empty->GetWidth(), 0);
    EXPECT_EQ(empty->GetHeight(), 0);
    EXPECT_EQ(empty->GetDC(), nullptr);
    empty->SetCaption("a");
    EXPECT_EQ(empty->GetWidth(), TinyWidth('a'));
    EXPECT_EQ(empty->GetHeight(), kSize + 4);
    ASSERT_NE(empty->GetDC(), nullptr);
    empty->SetCaption("");
    EXPECT_EQ(empty->GetWidth(), 0);
    EXPECT_EQ(empty->GetDC(), nullptr);
}

TEST_P(LabelTest, OnChangeOnlyForAnotherText)
{
    const auto label = Make("ab");
    int changes = 0;
    label->SetEvent(kEventChange, EventInfo(Count, &changes));
    desktop->SetChanged(0);

    label->SetCaption("ab");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(desktop->GetChanged(), 0);
    label->SetCaption("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(desktop->GetChanged(), 1);
    EXPECT_EQ(label->GetWidth(), TinyWidth('a') + TinyWidth('b') + TinyWidth('c'));
    // Inside an open update the size follows and OnChange is raised too.
    label->BeginUpdate(0);
    label->SetCaption("a");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(label->GetWidth(), TinyWidth('a'));
    label->EndUpdate();
    EXPECT_EQ(label->GetDC()->GetWidth(), TinyWidth('a'));
}

TEST_P(LabelTest, TheItemSoundPlaysOncePerEntry)
{
    const auto label = Make("a");
    ASSERT_EQ(FocusSound(), nullptr);
    struct Step {
        const char* what;
        void (*act)(Label&);
        int voices;
        int state;
    };
    const Step steps[] = {
        {"enter", [](Label& l) { l.OnMouseFocus(); }, 1, SoundEntry::kPlaying},
        {"stay", [](Label& l) { l.OnMouseFocus(); }, 1, SoundEntry::kPlaying},
        {"stay again", [](Label& l) { l.OnMouseFocus(); }, 1, SoundEntry::kPlaying},
        {"leave", [](Label& l) { l.OnMouseLeave(); }, 1, SoundEntry::kPlaying},
        {"away", [](Label& l) { l.OnMouseLeave(); }, 1, SoundEntry::kPlaying},
        {"enter again", [](Label& l) { l.OnMouseFocus(); }, 1, SoundEntry::kReplay},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*label);
        EXPECT_EQ(static_cast<int>(audio.voices.size()), s.voices);
        ASSERT_NE(FocusSound(), nullptr);
        EXPECT_EQ(FocusSound()->state, s.state);
        // The pass ends: the sound manager carries out a replay request.
        DirectMedia::Update();
    }
    EXPECT_EQ(audio.voices[0].path, dir_.string() + "/sound/item_focus.wav");

    // Off by the label's flag or by the sound setting.
    DirectMedia::ReleaseAll();
    label->OnMouseLeave();
    label->SetFocusSound(0);
    label->OnMouseFocus();
    EXPECT_EQ(FocusSound(), nullptr);
    label->OnMouseLeave();
    label->SetFocusSound(1);
    SetSoundStatus(0);
    label->OnMouseFocus();
    EXPECT_EQ(FocusSound(), nullptr);
}

TEST_P(LabelTest, HoverShowsTheActiveLookAndLeavingTheNormalOne)
{
    const auto label = Make("a");
    // A new label shows the font's own caption colour until its first
    // selection pushes the label's colours into the caption.
    EXPECT_EQ(Ink(*label), Raw(10000));
    EXPECT_EQ(Ground(*label), 0u);

    label->OnMouseFocus();
    EXPECT_EQ(label->GetSelected(), 1);
    EXPECT_EQ(Ink(*label), Raw(Label::kActiveCaptionColor));
    EXPECT_EQ(Ground(*label), Raw(Label::kActiveBackgroundColor));
    label->OnMouseLeave();
    EXPECT_EQ(label->GetSelected(), 0);
    EXPECT_EQ(Ink(*label), Raw(Label::kCaptionColor));
    EXPECT_EQ(Ground(*label), 0u);

    // The keyboard focus selects through the virtual Select.
    static_cast<Frame&>(*label).Select(1);
    EXPECT_EQ(Ink(*label), Raw(Label::kActiveCaptionColor));
    static_cast<Frame&>(*label).Select(0);
    EXPECT_EQ(Ink(*label), Raw(Label::kCaptionColor));
}

TEST_P(LabelTest, ColourSettersShowOnlyInTheirOwnLook)
{
    const auto label = Make("a");
    // Already stored: nothing, though the label shows the font's colour.
    label->SetCaptionColor(Label::kCaptionColor);
    EXPECT_EQ(Ink(*label), Raw(10000));

    const int blue = Pixel(kBlue);
    const int red = Pixel(kRed);
    // Not selected: the active background is only stored.
    label->SetActiveBackgroundColor(blue);
    EXPECT_EQ(label->GetActiveBackgroundColor(), blue);
    EXPECT_EQ(Ground(*label), 0u);
    label->SetCaptionColor(red);
    EXPECT_EQ(Ink(*label), Raw(red));

    label->SetSelected(1);
    EXPECT_EQ(Ground(*label), Raw(blue));
    const int green = Pixel(kGreen);
    label->SetActiveBackgroundColor(green);
    EXPECT_EQ(Ground(*label), Raw(green));
    EXPECT_EQ(Ink(*label), Raw(Label::kActiveCaptionColor));
    // Selected: the normal caption colour waits for the normal look.
    label->SetCaptionColor(blue);
    EXPECT_EQ(Ink(*label), Raw(Label::kActiveCaptionColor));
    label->SetSelected(0);
    EXPECT_EQ(Ink(*label), Raw(blue));
}

TEST_P(LabelTest, FillPicturesAndThePointer)
{
    const auto solid = [this](const char* name, testsupport::Rgb c) {
        return testsupport::WriteFile(PicturePath(name), testsupport::BmpBytes(4, 4, [c](int, int) { return c; }));
    };
    const std::string green = solid("green.bmp", {0, 0xFC, 0});
    const std::string red = solid("red.bmp", {0xF8, 0, 0});
    const auto label = Make("a");
    label->SetFillPicture(green);
    EXPECT_EQ(Ink(*label), Raw(Pixel(kGreen)));

    // No active fill picture: the normal one stays when selected, and the
    // pointer keeps the frame's shape.
    label->OnMouseFocus();
    EXPECT_EQ(Ink(*label), Raw(Pixel(kGreen)));
    EXPECT_EQ(Mouse::GetCursorShape(), 0);
    label->OnMouseLeave();

    label->SetActiveFillPicture(red);
    EXPECT_EQ(Ink(*label), Raw(Pixel(kGreen)));
    label->OnMouseFocus();
    EXPECT_EQ(Ink(*label), Raw(Pixel(kRed)));
    EXPECT_EQ(Mouse::GetCursorShape(), 2);
    label->OnMouseLeave();
    EXPECT_EQ(Ink(*label), Raw(Pixel(kGreen)));
    EXPECT_EQ(Mouse::GetCursorShape(), 0);

    // Changed inside an update, the closing update rebuilds with the font as it is.
    label->BeginUpdate(1);
    label->GetFont()->SetFillPicture(red);
    EXPECT_EQ(Ink(*label), Raw(Pixel(kGreen)));
    label->EndUpdate();
    EXPECT_EQ(Ink(*label), Raw(Pixel(kRed)));
}

TEST_P(LabelTest, PropertyTextRoundTrip)
{
    const auto label = Make("a&b");
    label->SetActiveBackgroundColor(Pixel(kBlue));
    label->SetCaptionColor(Pixel(kRed));
    const std::string file = PicturePath("label.xml");
    ASSERT_EQ(XMLBeginFile(file, "<?xml version=\"1.0\"?>\n<Widgets>"), 1);
    EXPECT_EQ(label->SaveProperties(), 1);
    ASSERT_EQ(XMLFinishFile("</Widgets>"), 1);

    const auto copy = Make("zz");
    XMLSetReadFile(file);
    EXPECT_EQ(copy->LoadProperties(), 1);
    XMLSetReadFile("");
    EXPECT_EQ(copy->GetCaption(), "a&b");
    EXPECT_EQ(copy->GetActiveBackgroundColor(), Pixel(kBlue));
    EXPECT_EQ(copy->GetCaptionColor(), Pixel(kRed));
    EXPECT_EQ(copy->GetLeft(), 5);
    EXPECT_EQ(copy->GetCaptionObject()->GetCaption(), "a&b");
}

TEST_P(LabelTest, DestroyingRaisesOnDestroyAndLeavesTheTree)
{
    auto label = Make("a");
    int destroyed = 0;
    label->SetEvent(kEventDestroy, EventInfo(Count, &destroyed));
    ASSERT_EQ(desktop->GetNode()->Children().size(), 1u);
    label.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(desktop->GetNode()->Children().empty());
}

TEST_P(LabelTest, HintShownAfterThePointerRests)
{
    platform::VirtualClock clock;
    platform::SetClock(&clock);
    const AreaRect oldArea = GetWindowArea();
    SetWindowArea({0, 0, 800, 600});
    int hinted = 0;
    // One pass: 13 ms, then the timers; whether a hint is shown now.
    const auto pass = [&] {
        clock.Advance(13);
        desktop->HandlerTimers();
        return Frame::GetCurrentHint() != nullptr;
    };

    // Without the hint flag (as on every screen) no timer starts.
    auto label = Make("a");
    label->SetHint("tip");
    label->OnMouseFocus();
    EXPECT_EQ(Frame::GetTimerCount(), 0);
    label->OnMouseLeave();

    label->SetHintShow(1);
    label->SetEvent(kEventHint, EventInfo(Count, &hinted));
    label->OnMouseFocus();
    EXPECT_EQ(Frame::GetTimerCount(), 1);
    label->OnMouseFocus(); // still inside: no second timer
    EXPECT_EQ(Frame::GetTimerCount(), 1);
    int passes = 0;
    while (!pass() && passes < 40)
        ++passes;
    EXPECT_GE(passes, 20);
    ASSERT_LT(passes, 40);
    EXPECT_EQ(hinted, 1);
    EXPECT_EQ(Frame::GetCurrentHintOwner(), label.get());
    const auto* hint = static_cast<const Hint*>(Frame::GetCurrentHint());
    EXPECT_EQ(hint->GetText(), "tip");
    EXPECT_EQ(hint->GetZOrder(), 999999);
    EXPECT_EQ(hint->GetX(), Mouse::GetCursorX());
    EXPECT_EQ(label->GetFont()->GetFace(), "Verdana");
    // The hint's record extends the label's own.
    EXPECT_EQ(hint->GetInfo().Name(), label->GetInfo().Name() + "\\\\Label::hint");
    EXPECT_EQ(hint->GetInfo().Function(), label->GetInfo().Function() + "\\\\void Label::OnHint()");

    // Leaving takes the hint and its timer away.
    label->OnMouseLeave();
    EXPECT_EQ(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 0);

    // Fired after the pointer left: no hint, but the event still comes.
    label->OnMouseFocus();
    label->SetMouseIn(0);
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(pass());
    EXPECT_EQ(hinted, 2);

    // A label destroyed with its hint shown takes the hint along.
    label->OnMouseLeave();
    label->OnMouseFocus();
    for (int i = 0; i < 40 && !pass(); ++i) {
    }
    ASSERT_NE(Frame::GetCurrentHint(), nullptr);
    label.reset();
    EXPECT_EQ(Frame::GetCurrentHint(), nullptr);
    EXPECT_EQ(Frame::GetTimerCount(), 0);

    SetWindowArea(oldArea);
    platform::SetClock(nullptr);
}

} // namespace
