// The display device: opening it windowed and full screen and reading the
// presented frame back, the restore and retry paths, the surface factory,
// the device checks and the mode list.
#include "shell/DisplayFixture.hpp"
#include "support/TestPictures.hpp"

#include "platform/Desktop.hpp"
#include "shell/Settings.hpp"
#include "shell/SystemObject.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

// Runs the display layer against a dummy desktop of 1024 x 768 at 32 bits and compares results,
// pixels, registered surfaces and the mode list with fixed expectations. Constructing a DirectDraw
// or SystemObject fills the mode list, the static calls then open a display on a window, and
// destroying the object takes the display and its surfaces away again. The mode list, its cursor
// and the configured mode are static state shared between tests, so the list tests clear it before
// they enumerate. PrintTo lets a failed comparison show a mode as text such as 800x600x16.
void PrintTo(const DisplayMode& mode, std::ostream* os)
{
    *os << mode.width << "x" << mode.height << "x" << mode.bitsPerPixel;
}

namespace {

using namespace displaytest;

// The presented frame's pixel at (x, y) as a COLORREF.
COLORREF Shown(const platform::PixelBuffer& frame, int x, int y)
{
    // The frame holds red in bits 16 to 23 and blue in the low byte, while a COLORREF has them the
    // other way round, so the two swap and green stays put. A frame pixel of 0x00FF0000 comes back
    // as 0x000000FF; the top byte is dropped.
    const std::uint32_t p = frame.GetPixel(x, y);
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Each case goes through the whole life of a display: open, register two surfaces, draw, present,
// read the output back, and close. The colours are checked in the presented output rather than in
// the surfaces, so scaling and format conversion are covered as well.
TEST(DirectDrawDisplayTest, OpensHeadlessWindowedAndFullScreenAndPresentsTheRegisteredSurfaces)
{
    struct Case {
        bool fullScreen;
        int bits;
        int shownWidth, shownHeight; // the presented output
        int scale;                   // output pixels per frame pixel
    };
    // The dummy desktop is 1024 x 768: 512 x 384 full screen doubles.
    const Case cases[] = {{false, 32, 512, 384, 1}, {true, 16, 1024, 768, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScreen ? "full screen" : "windowed");
        // The window is declared outside the inner block so that it outlives the display that
        // holds a pointer to it.
        auto window = platform::Window::Create("display", 300, 200);
        ASSERT_TRUE(window);
        {
            // The block ends the display's life before the closing checks, which need its
            // destructor to have run.
            DirectDraw ddraw;
            EXPECT_EQ(DirectDraw::IsInitialized(), 0);
            // Only the full-screen call takes a depth. The windowed display is expected to report
            // the 32 bits of the desktop instead.
            const HRESULT created = c.fullScreen
                                        ? DirectDraw::CreateFullScreenDisplay(window.get(), 512, 384, 16)
                                        : DirectDraw::CreateWindowedDisplay(window.get(), 512, 384);
            ASSERT_EQ(created, DD_OK);
            EXPECT_EQ(DirectDraw::IsInitialized(), 1);
            EXPECT_EQ(DirectDraw::GetDesktopBitsPerPixel(), c.bits);
            EXPECT_EQ(DirectDraw::TestCooperativeLevel(), DD_OK);

            // Full screen the area starts at the origin, while in a window it has to follow the
            // client area's position. The width and height stay those of the frame in both cases,
            // even where the output is doubled.
            const AreaRect area = GetWindowArea();
            const platform::ScreenRect client = window->ClientArea();
            if (c.fullScreen) {
                EXPECT_EQ(area.left, 0);
                EXPECT_EQ(area.top, 0);
            } else {
                EXPECT_EQ(area.left, client.left);
                EXPECT_EQ(area.top, client.top);
            }
            EXPECT_EQ(GetWindowAreaWidth(), 512);
            EXPECT_EQ(GetWindowAreaHeight(), 384);

            // Full intensities: both formats show them exactly.
            DirectDrawSurface* background = DisplayFixture::Solid(512, 384, 0x00FF0000);
            // The box covers columns 100 to 139 and rows 50 to 79, which is why (139, 79) below is
            // its last pixel and (140, 50) already belongs to the background.
            DirectDrawSurface* box = DisplayFixture::Solid(40, 30, 0x000000FF, 100, 50);
            ASSERT_TRUE(background && box);
            // The higher order is drawn later, so the box ends up on top of the background that
            // fills the frame.
            background->SetZOrder(0);
            box->SetZOrder(1);
            ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
            ASSERT_EQ(DirectDraw::Present(), DD_OK);

            platform::PixelBuffer shown;
            ASSERT_TRUE(DirectDraw::GetDirectDraw()->ReadPresented(shown));
            ASSERT_EQ(shown.Width(), c.shownWidth);
            ASSERT_EQ(shown.Height(), c.shownHeight);
            // A frame pixel (x, y) starts at output pixel (x * k, y * k). Full screen, the box's
            // last pixel (139, 79) is looked up at (278, 158), and the frame's last one at (1022,
            // 766).
            const int k = c.scale;
            EXPECT_EQ(Shown(shown, 100 * k, 50 * k), 0x0000FFu) << "the box's corner";
            EXPECT_EQ(Shown(shown, 139 * k, 79 * k), 0x0000FFu);
            EXPECT_EQ(Shown(shown, 140 * k, 50 * k), 0xFF0000u) << "background beside it";
            EXPECT_EQ(Shown(shown, 511 * k, 383 * k), 0xFF0000u);
        }
        EXPECT_EQ(DirectDraw::IsInitialized(), 0);
        // The test never deletes the two surfaces itself; destroying the display has to release
        // them, and the pointers are dead from then on.
        EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), 0u) << "the display took its surfaces with it";
        EXPECT_EQ(DirectDraw::GetDirectDraw(), nullptr);
    }
}

// A DirectDraw object alone is not a display. Until one of the create calls succeeds, the drawing
// calls answer E_POINTER instead of touching a device.
TEST(DirectDrawDisplayTest, NothingToDrawOrPresentWithoutADisplay)
{
    DirectDraw ddraw;
    DirectDrawSurface* s = reinterpret_cast<DirectDrawSurface*>(1);
    EXPECT_EQ(DirectDraw::CreateSurface(&s, 4, 4, 0), E_POINTER);
    EXPECT_EQ(DirectDraw::Present(), E_POINTER);
    EXPECT_EQ(DirectDraw::ClearScreen(0), E_POINTER);
    EXPECT_EQ(DirectDraw::TestCooperativeLevel(), E_POINTER);
    EXPECT_EQ(DirectDraw::RestoreAllSurfaces(), E_POINTER);
    // A null window is refused with a different code, E_FAIL, and the failed attempt must not
    // leave the display marked as initialised.
    EXPECT_EQ(DirectDraw::CreateWindowedDisplay(nullptr, 64, 48), E_FAIL);
    EXPECT_EQ(DirectDraw::IsInitialized(), 0);
}

TEST(DirectDrawDisplayTest, TheSystemObjectIsNoRegisteredSurfaceAndTakesTheDisplayWithIt)
{
    auto window = platform::Window::Create("system", 64, 48);
    ASSERT_TRUE(window);
    // Taken before the construction, so the comparison shows that the system object adds nothing
    // to the registry, whatever was in it.
    const std::size_t before = DirectDrawSurface::GetRegisteredCount();
    SystemObject* system = new SystemObject;
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), before);
    // The calls go through the base pointer, showing that the system object serves as the display
    // object itself.
    DirectDraw* display = system;
    ASSERT_EQ(display->CreateWindowedDisplay(window.get(), 64, 48), DD_OK);
    DirectDrawSurface* s = nullptr;
    ASSERT_EQ(display->CreateSurface(&s, 8, 8, 0), DD_OK);
    EXPECT_GT(DirectDraw::GetModeCount(), 0);
    // Deleting the system object also frees the surface made above, so s must not be used or
    // deleted afterwards. The mode list filled by the constructor is emptied too.
    delete system;
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), 0u);
    EXPECT_EQ(DirectDraw::IsInitialized(), 0);
    EXPECT_EQ(DirectDraw::GetModeCount(), 0);
}

// Every test of this fixture gets a display opened for its own parameter and closed afterwards, so
// lost or busy states set in one test do not reach the next.
class DirectDrawTest : public ::testing::TestWithParam<Mode>, public DisplayFixture {
protected:
    void SetUp() override { Open(GetParam()); }
    void TearDown() override { Close(); }
};

// Each TEST_P below runs twice, once for the 16-bit full-screen display and once for the 32-bit
// window, with ModeName supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(BothFormats, DirectDrawTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

TEST_P(DirectDrawTest, CooperativeLevelFailsWhileTheWindowCannotBeSeen)
{
    const bool fullScreen = GetParam() == Mode::FullScreen16;
    EXPECT_EQ(DirectDraw::TestCooperativeLevel(), DD_OK);
    GetWindow()->Notice(platform::WindowEvent::FocusLost);
    // Losing focus makes the check fail only full screen; a window without focus can still be seen
    // and stays usable. Comparing with the flag covers both parameters in one line.
    EXPECT_EQ(Failed(DirectDraw::TestCooperativeLevel()), fullScreen) << "without focus";
    // Focus is given back first, so that the failure that follows comes from minimising alone.
    GetWindow()->Notice(platform::WindowEvent::FocusGained);
    GetWindow()->Notice(platform::WindowEvent::Minimised);
    EXPECT_TRUE(Failed(DirectDraw::TestCooperativeLevel())) << "minimised";
    GetWindow()->Notice(platform::WindowEvent::Restored);
    EXPECT_EQ(DirectDraw::TestCooperativeLevel(), DD_OK);
}

TEST_P(DirectDrawTest, LostSurfacesAreRestoredBeforeAndAfterABlit)
{
    DirectDrawSurface* target = Solid(8, 8, kGreen);
    DirectDrawSurface* source = Solid(4, 4, kRed);
    ASSERT_TRUE(target && source);

    // Lost before the blit: restored first, then drawn.
    source->GetSurface()->MarkLost();
    // The 4 x 4 source lands in the target's top left quarter, leaving the rest green for the next
    // step.
    EXPECT_EQ(DirectDraw::BltSurface(0, 0, target, source, nullptr), DD_OK);
    EXPECT_FALSE(source->GetSurface()->IsLost());
    EXPECT_EQ(target->GetPixel(0, 0), kRed);

    // Lost during the blit: restored again, success, nothing drawn.
    target->GetSurface()->LoseAtNextBlit();
    // The position (4, 4) was not reached by the first blit. Its pixel staying green therefore
    // proves that nothing was copied, although the call reports success.
    EXPECT_EQ(DirectDraw::BltSurface(4, 4, target, source, nullptr), DD_OK);
    EXPECT_FALSE(target->GetSurface()->IsLost());
    EXPECT_EQ(target->GetPixel(4, 4), kGreen);

    // A lost surface clears to nothing but comes back.
    target->GetSurface()->MarkLost();
    // The red pixel left by the first blit is still there afterwards: the call spends itself on
    // restoring the surface and does not clear it. A caller that needs a cleared surface cannot
    // rely on DD_OK alone here.
    EXPECT_EQ(target->Clear(0), DD_OK);
    EXPECT_FALSE(target->GetSurface()->IsLost());
    EXPECT_EQ(target->GetPixel(0, 0), kRed);

    // The same in the frame: a surface lost during its draw is left out of
    // this pass and the pass succeeds.
    source->SetZOrder(1);
    // With the target hidden, only the source can colour the back buffer, so black means that it
    // was skipped and red that it was drawn.
    target->SetVisible(0);
    source->GetSurface()->LoseAtNextBlit();
    DirectDrawSurface::SetRedrawFlag(1);
    EXPECT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(1, 1), kBlack);
    // The flag is raised again before the second pass, so that the pass does not depend on what
    // the first one left in it.
    DirectDrawSurface::SetRedrawFlag(1);
    EXPECT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(1, 1), kRed);
}

// The moment of the loss decides the outcome. A loss found before presenting is repaired within
// the same call, whereas one that happens during it costs that frame and is returned to the
// caller, and the next call recovers.
TEST_P(DirectDrawTest, PresentReportsALostDisplayOnceAndRestoresEverything)
{
    platform::Display* display = DirectDraw::GetDirectDraw();
    ASSERT_TRUE(display);
    EXPECT_EQ(DirectDraw::GetFrontBuffer(), display);

    display->MarkLost(); // lost before: restored, presented
    EXPECT_EQ(DirectDraw::Present(), DD_OK);
    EXPECT_FALSE(display->IsLost());

    display->LoseAtNextPresent(); // lost while presenting: reported once
    EXPECT_EQ(DirectDraw::Present(), DDERR_SURFACELOST);
    EXPECT_EQ(DirectDraw::Present(), DD_OK);

    DirectDrawSurface* s = Solid(4, 4, kRed);
    ASSERT_TRUE(s);
    // The display and a registered surface are lost together, because a single RestoreAllSurfaces
    // has to bring back both.
    display->MarkLost();
    s->GetSurface()->MarkLost();
    EXPECT_EQ(DirectDraw::RestoreAllSurfaces(), DD_OK);
    EXPECT_FALSE(display->IsLost());
    EXPECT_FALSE(s->GetSurface()->IsLost());
}

// The limit counts attempts, not retries. With kMaxPresentAttempts - 1 busy answers the last
// attempt still succeeds; with one more, every attempt is used up and the busy code is returned.
// The case of a million shows that the loop is bounded.
TEST_P(DirectDrawTest, PresentRetriesABusyDeviceOnlySoOften)
{
    platform::Display* display = DirectDraw::GetDirectDraw();
    ASSERT_TRUE(display);
    struct Case {
        int busy;
        HRESULT result;
    };
    const Case cases[] = {
        {3, DD_OK},
        {DirectDraw::kMaxPresentAttempts - 1, DD_OK},
        {DirectDraw::kMaxPresentAttempts, DDERR_WASSTILLDRAWING},
        {1000000, DDERR_WASSTILLDRAWING},
    };
    for (const Case& c : cases) {
        display->BusyPresents(c.busy);
        EXPECT_EQ(DirectDraw::Present(), c.result) << c.busy << " busy presents";
        // Busy answers that were not used up are dropped, so that they cannot affect a later
        // present.
        display->BusyPresents(0);
    }
}

TEST_P(DirectDrawTest, CreateSurfaceGivesAClearedRegisteredSurfaceOrNothing)
{
    // The counts are compared with this starting value, so the test does not depend on what the
    // fixture may have registered.
    const std::size_t before = DirectDrawSurface::GetRegisteredCount();
    DirectDrawSurface* s = nullptr;
    ASSERT_EQ(DirectDraw::CreateSurface(&s, 6, 5, 7), DD_OK);
    ASSERT_TRUE(s);
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), before + 1);
    EXPECT_EQ(s->GetWidth(), 6);
    EXPECT_EQ(s->GetHeight(), 5);
    EXPECT_EQ(s->GetCreationValue(), 7);
    // A new surface is flagged visible, yet its order starts at the hidden offset; the other tests
    // give a surface an order of its own before they expect to see it drawn.
    EXPECT_EQ(s->GetZOrder(), DirectDrawSurface::kHiddenOffset);
    EXPECT_EQ(s->IsVisible(), 1);
    EXPECT_EQ(s->IsStatic(), 1);
    EXPECT_EQ(s->GetClipFlag(), 1);
    EXPECT_EQ(s->IsColorKeyed(), 0);
    EXPECT_EQ(s->GetSurface()->Format(), Format());
    // The last pixel of a 6 x 5 surface, which shows that the clearing reaches the far corner.
    EXPECT_EQ(s->GetPixel(5, 4), 0u);
    // Deleting a surface takes it out of the registry, so a caller may do so before the display
    // closes.
    delete s;
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), before);

    // This surface is kept to the end of the test and counts as registered, which is why the loop
    // below expects before + 1.
    DirectDrawSurface* memory = nullptr;
    ASSERT_EQ(DirectDraw::CreateSystemMemorySurface(&memory, 3, 3, 0), DD_OK);
    EXPECT_TRUE(memory);

    for (int size : {0, -4}) {
        // The pointer starts out non-null so that the check for nullptr proves that the failing
        // call wrote to it.
        DirectDrawSurface* none = reinterpret_cast<DirectDrawSurface*>(1);
        EXPECT_TRUE(Failed(DirectDraw::CreateSurface(&none, size, 4, 0)));
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), before + 1) << "nothing left behind";
    }
    EXPECT_EQ(DirectDraw::CreateSurface(nullptr, 4, 4, 0), E_INVALIDARG);
}

// The extension plays no part in choosing the decoder: a bitmap stored under a .jpg name must load
// just like a real JPEG.
TEST_P(DirectDrawTest, CreateSurfaceFromFileDecodesByContent)
{
    const auto dir = testsupport::FreshTempDir("from-file");
    // Columns 0 to 2 are red and 3 to 6 blue, so the pixels at x = 2 and x = 3 below sit on either
    // side of the edge. The value 0xF8 uses only the top five bits of a channel.
    const std::string bmp = testsupport::BmpBytes(7, 3, [](int x, int) {
        return x < 3 ? testsupport::Rgb{0xF8, 0, 0} : testsupport::Rgb{0, 0, 0xF8};
    });
    const std::string bmpNamedJpg = testsupport::WriteFile(dir / "picture.jpg", bmp);
    const std::string jpeg = std::string(QT_TEST_DATA_DIR) + "/pictures/halves_24x16.jpg";
    // A bitmap's two headers take at least 54 bytes in the usual layout, so 30 bytes break off
    // inside the second one.
    const std::string broken = testsupport::WriteFile(dir / "broken.bmp", bmp.substr(0, 30));

    DirectDrawSurface* s = nullptr;
    ASSERT_EQ(DirectDraw::CreateSurfaceFromFile(&s, bmpNamedJpg, 0), DD_OK);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetWidth(), 7);
    EXPECT_EQ(s->GetHeight(), 3);
    EXPECT_EQ(s->GetPixel(2, 2), kRed);
    EXPECT_EQ(s->GetPixel(3, 0), kBlue);
    SurfaceRect size;
    // The size belongs to the picture loaded last and is given as a rectangle, with the width in
    // right and the height in bottom.
    ASSERT_EQ(DirectDraw::GetPictureSize(size), DD_OK);
    EXPECT_EQ(size.right, 7);
    EXPECT_EQ(size.bottom, 3);

    ASSERT_EQ(DirectDraw::CreateSurfaceFromFile(&s, jpeg, 0), DD_OK);
    EXPECT_EQ(s->GetWidth(), 24);
    EXPECT_EQ(s->GetHeight(), 16);

    // Counted after both successful loads, so that the loop sees only what a failed load would
    // leave behind.
    const std::size_t before = DirectDrawSurface::GetRegisteredCount();
    struct Case {
        std::string file;
        HRESULT result;
    };
    const Case cases[] = {
        {broken, E_FAIL},
        {(dir / "missing.bmp").string(), ResultFromErrno(ENOENT)},
    };
    for (const Case& c : cases) {
        DirectDrawSurface* none = reinterpret_cast<DirectDrawSurface*>(1);
        // Contents that cannot be decoded give the general E_FAIL, while a file that cannot be
        // opened passes on the system's own error, here ENOENT, as an HRESULT.
        EXPECT_EQ(DirectDraw::CreateSurfaceFromFile(&none, c.file, 0), c.result) << c.file;
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), before) << "no surface left behind";
    }
    EXPECT_EQ(DirectDraw::CreateSurfaceFromFile(nullptr, jpeg, 0), E_INVALIDARG);
}

TEST(DirectDrawChecksTest, CheckSystemReportsTheLastFailingTest)
{
    struct Case {
        std::uint32_t version;
        int depth;
        HRESULT result;
        const char* text;
    };
    const char* const dx = "Current DirectX version unsupported. View for this program software requirements.";
    const char* const mode =
        "Current graphic mode unsupported. View for this program hardware/software requirements.";
    // The last case fails both tests, version 0x700 and depth 8, and expects the text about the
    // graphic mode: the depth is judged after the version and its message replaces the earlier
    // one.
    const Case cases[] = {
        {0x800, 16, S_OK, ""}, {0x800, 32, S_OK, ""}, {0x700, 32, E_FAIL, dx},
        {0x800, 8, E_FAIL, mode}, {0x700, 8, E_FAIL, mode},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(DirectDraw::CheckRequirements(c.version, c.depth, text), c.result) << c.version << "/" << c.depth;
        EXPECT_EQ(text, c.text);
    }

    DirectDraw ddraw;
    std::string text;
    EXPECT_EQ(ddraw.GetDXVersion(), DirectDraw::kRequiredVersion);
    EXPECT_EQ(ddraw.CheckSystem(text), S_OK) << "the dummy desktop has 32 bits";
}

// The filter compares each 16-bit mode with the remembered one and skips it if either the width or
// the height is the same. What is left must lie within 800 to 1024 by 600 to 768, bounds included.
TEST(DisplayModesTest, TheFilterKeepsSixteenBitModesInRangeInEnumerationOrder)
{
    struct Case {
        const char* what;
        std::vector<DisplayMode> enumerated;
        std::vector<DisplayMode> list;
    };
    // In the bounds case 799 and 1025 miss the width range by one, and 599 and 769 the height
    // range, so only 1024 x 768 is kept.
    const Case cases[] = {
        {"one mode at four refresh rates",
         {{800, 600, 16}, {800, 600, 16}, {800, 600, 16}, {800, 600, 16}},
         {{800, 600, 16}}},
        {"the same width right after: skipped", {{1024, 600, 16}, {1024, 768, 16}}, {{1024, 600, 16}}},
        {"the same height right after: skipped", {{800, 600, 16}, {1024, 600, 16}}, {{800, 600, 16}}},
        {"order kept", {{800, 600, 16}, {1024, 768, 16}, {960, 720, 16}},
         {{800, 600, 16}, {1024, 768, 16}, {960, 720, 16}}},
        {"bounds included; other depths and sizes out",
         {{640, 480, 16}, {800, 600, 32}, {1280, 1024, 16}, {1024, 768, 16}, {799, 599, 16}, {1025, 700, 16},
          {900, 599, 16}, {1000, 769, 16}},
         {{1024, 768, 16}}},
        // A mode of the right depth but the wrong size still becomes the
        // remembered one: 1280 x 768 hides the 1024 x 768 after it.
        {"remembered though out of range", {{1280, 768, 16}, {1024, 768, 16}}, {}},
        // Another depth is not remembered.
        {"other depths not remembered", {{1024, 768, 16}, {640, 480, 32}, {1024, 768, 16}}, {{1024, 768, 16}}},
    };
    for (const Case& c : cases) {
        // The remembered size must not carry over either. The first case ends on 800 x 600, and
        // the second opens with 1024 x 600, which would be skipped for its equal height.
        DirectDraw::ClearModes();
        DirectDraw::EnumerateModes(c.enumerated);
        std::vector<DisplayMode> list;
        DirectDraw::FirstMode();
        // The index bounds the walk, so the current mode is dereferenced only while the cursor is
        // on an entry.
        for (int i = 0; i < DirectDraw::GetModeCount(); ++i, DirectDraw::NextMode())
            list.push_back(*DirectDraw::GetCurrentMode());
        EXPECT_EQ(list, c.list) << c.what;
    }
    DirectDraw::ClearModes();
}

// This step comes before the filter: it changes the depth to 16 but leaves sizes such as 1920 x
// 1080 in. The standard sizes step in when the display offers no mode, or just one that is out of
// range.
TEST(DisplayModesTest, TheDisplaysSizesAreFedAsSixteenBitModesOrTheStandardOnes)
{
    struct Case {
        const char* what;
        std::vector<DisplayMode> display;
        int desktopW, desktopH;
        std::vector<DisplayMode> fed;
    };
    // The standard sizes are 800 x 600 and 1024 x 768, each fed only if the desktop holds it. At
    // 1100 x 700 the second is too tall, so the first remains alone.
    const Case cases[] = {
        {"relabelled", {{1920, 1080, 32}, {1024, 768, 32}, {800, 600, 24}}, 1920, 1080,
         {{1920, 1080, 16}, {1024, 768, 16}, {800, 600, 16}}},
        {"one mode out of range: the standard sizes", {{1280, 1024, 32}}, 1280, 1024,
         {{800, 600, 16}, {1024, 768, 16}}},
        {"only what fits the desktop", {{1100, 700, 32}}, 1100, 700, {{800, 600, 16}}},
        {"a tiny desktop fits none", {{640, 480, 32}}, 640, 480, {}},
        {"no modes at all", {}, 1024, 768, {{800, 600, 16}, {1024, 768, 16}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectDraw::ModesToEnumerate(c.display, c.desktopW, c.desktopH), c.fed) << c.what;
}

// SetMode stores the configured values as given and separately moves the cursor to the matching
// entry. The depth counts in the match: 800 x 600 at 32 bits does not find the 16-bit entry and
// falls to the last one.
TEST(DisplayModesTest, SetModeFindsTheCurrentEntry)
{
    DirectDraw::ClearModes();
    DirectDraw::EnumerateModes({{800, 600, 16}, {960, 720, 16}, {1024, 768, 16}});
    struct Case {
        DisplayMode configured;
        int index; // of the current entry
        int first, last;
    };
    const Case cases[] = {
        {{960, 720, 16}, 1, 0, 0},
        {{800, 600, 16}, 0, 1, 0},
        {{800, 600, 32}, 2, 0, 1}, // absent: the last entry
        {{1920, 1080, 32}, 2, 0, 1},
    };
    // The widths in list order, turning a case's index into something that can be read from the
    // current entry.
    const std::uint32_t widths[] = {800, 960, 1024};
    for (const Case& c : cases) {
        DirectDraw::SetMode(c.configured.width, c.configured.height, c.configured.bitsPerPixel);
        EXPECT_EQ(DirectDraw::GetModeWidth(), c.configured.width);
        EXPECT_EQ(DirectDraw::GetModeHeight(), c.configured.height);
        EXPECT_EQ(DirectDraw::GetModeDepth(), c.configured.bitsPerPixel);
        ASSERT_TRUE(DirectDraw::GetCurrentMode());
        EXPECT_EQ(DirectDraw::GetCurrentMode()->width, widths[c.index]);
        EXPECT_EQ(DirectDraw::IsFirstMode(), c.first);
        EXPECT_EQ(DirectDraw::IsLastMode(), c.last);
    }

    // The display-options screen's walk: from one past the end backwards.
    DirectDraw::EndMode();
    EXPECT_EQ(DirectDraw::GetCurrentMode(), nullptr);
    DirectDraw::PreviousMode();
    EXPECT_EQ(DirectDraw::IsLastMode(), 1);
    EXPECT_EQ(DirectDraw::GetCurrentMode()->width, 1024u);

    // Without a mode in range the list is empty and nothing is current.
    DirectDraw::ClearModes();
    // One size lies below the range and the other above it, so the filter keeps neither.
    DirectDraw::EnumerateModes({{640, 480, 16}, {1280, 1024, 16}});
    DirectDraw::SetMode(1280, 1024, 32);
    EXPECT_EQ(DirectDraw::GetModeCount(), 0);
    EXPECT_EQ(DirectDraw::GetCurrentMode(), nullptr);
    // In an empty list the start and the end coincide, so the cursor counts as first although
    // there is no entry; callers must test GetCurrentMode before using it. The configured size is
    // kept all the same.
    EXPECT_EQ(DirectDraw::IsFirstMode(), 1);
    EXPECT_EQ(DirectDraw::GetModeWidth(), 1280u);
}

TEST(DisplayModesTest, ASizeTheDisplayCannotShowBecomesTheNearestListedOne)
{
    // The dummy desktop is 1024 x 768 at 32 bits.
    struct Case {
        const char* what;
        std::vector<DisplayMode> listed;
        DisplayMode asked;
        DisplayMode given;
    };
    const std::vector<DisplayMode> three = {{800, 600, 16}, {960, 720, 16}, {1024, 768, 16}};
    // Stored in an unsigned field, -600 becomes 4294966696, which is how a negative setting
    // reaches ShowableMode.
    const std::uint32_t kNegative = static_cast<std::uint32_t>(-600);
    // A size that is positive and fits the desktop is returned unchanged, depth included, even if
    // it is not listed. Otherwise the expected entry has the smallest sum of width and height
    // differences: for 1000 x 0 that is 40 + 720 = 760 for 960 x 720, against 792 for 1024 x 768
    // and 800 for 800 x 600.
    const Case cases[] = {
        {"a listed mode", three, {960, 720, 16}, {960, 720, 16}},
        {"a size within the desktop", three, {640, 480, 32}, {640, 480, 32}},
        {"missing: zero", three, {0, 0, 16}, {800, 600, 16}},
        {"zero height", three, {1000, 0, 16}, {960, 720, 16}},
        {"negative", three, {800, kNegative, 16}, {800, 600, 16}},
        {"huge", three, {16000, 16000, 16}, {1024, 768, 16}},
        {"wider than the desktop", three, {1100, 700, 16}, {1024, 768, 16}},
        {"no listed mode: the desktop's", {}, {16000, 600, 16}, {1024, 768, 32}},
    };
    for (const Case& c : cases) {
        DirectDraw::ClearModes();
        DirectDraw::EnumerateModes(c.listed);
        EXPECT_EQ(DirectDraw::ShowableMode(c.asked), c.given) << c.what;
    }
    DirectDraw::ClearModes();
}

TEST(DisplayModesTest, EveryConstructionListsTheModesAfresh)
{
    // The object dies at the end of each pass, so a count above 1 would mean that modes pile up
    // from one construction to the next.
    for (int i = 0; i < 3; ++i) {
        DirectDraw ddraw;
        EXPECT_EQ(DirectDraw::GetModeCount(), 1) << "construction " << i;
    }
    // Also after an enumeration of its own that remembered the same size.
    DirectDraw::EnumerateModes({{1024, 768, 16}});
    DirectDraw::ClearModes();
    DirectDraw ddraw;
    // If the size were still remembered, the constructor's own 1024 x 768 would be skipped as a
    // repeat and the count would be 0.
    EXPECT_EQ(DirectDraw::GetModeCount(), 1);
}

TEST(DisplayModesTest, ConstructionListsTheDisplaysModesAndConfiguresTheDesktopMode)
{
    // The single mode offered is in range, so it is relabelled to 16 bits instead of being
    // replaced by the two standard sizes.
    DirectDraw ddraw;
    // The dummy driver offers its desktop, 1024 x 768, as its one mode.
    ASSERT_EQ(DirectDraw::GetModeCount(), 1);
    DirectDraw::FirstMode();
    EXPECT_EQ(*DirectDraw::GetCurrentMode(), (DisplayMode{1024, 768, 16}));
    EXPECT_EQ(DirectDraw::GetModeWidth(), 1024u);
    EXPECT_EQ(DirectDraw::GetModeHeight(), 768u);
    // The configured mode keeps the desktop's 32 bits, while the list entry for the same size says
    // 16.
    EXPECT_EQ(DirectDraw::GetModeDepth(), 32u);
    EXPECT_EQ(DirectDraw::IsLastMode(), 1) << "the 32-bit desktop mode is not in the list";
    EXPECT_EQ(GetScreenWidth(), 800) << "set by the display's own screen settings";
}

} // namespace
