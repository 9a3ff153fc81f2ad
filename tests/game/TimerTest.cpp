// The level clock: its two text formats, the setters that ignore values out
// of range, the countdown on real time, the colour moments on exact
// equality, zero, and starting and stopping.
#include "game/_Timer.hpp"

#include "platform/PixelBuffer.hpp"
#include "toolkit/GameWidgetFixture.hpp"
#include "toolkit/Label.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace widgettest;

class TimerTest : public GameWidgetFixture, public ::testing::Test {
protected:
    void TearDown() override
    {
        timer.reset();
        CloseGame();
    }

    // A clock as the play screen builds it: yellow from 0:00:45, red from
    // 0:00:15.
    bool Make(unsigned h, unsigned m, unsigned s)
    {
        if (!desktop && !OpenGame(Mode::Window32))
            return false;
        timer.reset();
        timer = std::make_unique<_Timer>(ObjectInfo("\\\\test::_timer", "\\\\_Timer*", "\\\\test", "_Timer"),
                                         desktop.get(), 245, 28, 100, h, m, s);
        timer->SetYellowTime(0, 0, 45);
        timer->SetRedTime(0, 0, 15);
        return true;
    }

    std::string Caption() const { return timer->GetTextLabel()->GetCaption(); }
    std::string Fill() const
    {
        const std::string file = timer->GetTextLabel()->GetFont()->GetFillPicture();
        return file.substr(file.rfind('/') + 1);
    }
    // The fill colour the drawn digits show: 'g', 'y' or 'r' by the average
    // of the lit pixels; '-' when nothing is drawn.
    char DrawnColour() const
    {
        const DirectDrawSurface* dc = timer->GetTextLabel()->GetDC();
        if (!dc || !dc->GetSurface())
            return '-';
        const platform::PixelBuffer& pixels = *dc->GetSurface();
        long r = 0;
        long g = 0;
        long n = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) {
                std::uint8_t pr = 0;
                std::uint8_t pg = 0;
                std::uint8_t pb = 0;
                platform::UnmapRGB(pixels.Format(), pixels.GetPixel(x, y), pr, pg, pb);
                if (pr + pg + pb < 60)
                    continue;
                r += pr;
                g += pg;
                ++n;
            }
        if (n == 0)
            return '-';
        r /= n;
        g /= n;
        return g > r + 40 ? 'g' : r > g + 60 ? 'r' : 'y';
    }

    std::unique_ptr<_Timer> timer;
};

TEST_F(TimerTest, TheTwoFormats)
{
    struct Case {
        unsigned h, m, s;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "0:00"},   {0, 5, 7, "5:07"},         {0, 10, 5, "10:05"},   {0, 12, 34, "12:34"},
        {1, 2, 3, "1:02:03"}, {1, 5, 9, "1:05:09"}, {23, 59, 59, "23:59:59"}, {10, 0, 0, "10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!Make(c.h, c.m, c.s))
            GTEST_SKIP() << "no generated game data";
        EXPECT_EQ(timer->GetText(), c.text);
        EXPECT_EQ(Caption(), c.text);
    }
    const Label* label = timer->GetTextLabel();
    EXPECT_EQ(label->GetLeft(), 245);
    EXPECT_EQ(label->GetTop(), 28);
    EXPECT_EQ(label->GetZOrder(), 100);
    EXPECT_EQ(label->GetParent(), desktop.get());
    EXPECT_EQ(label->GetInfo().Name(), "\\\\test::_timer\\_Timer::text");
    EXPECT_EQ(Fill(), "green_fill.bmp");
}

TEST_F(TimerTest, SettersIgnoreValuesOutOfRangeAndShowAtOnce)
{
    if (!Make(0, 10, 5))
        GTEST_SKIP() << "no generated game data";
    timer->BeginUpdate(0);
    timer->SetHour(24);
    timer->SetMinute(60);
    timer->SetSecond(60);
    EXPECT_EQ(Caption(), "10:05");
    timer->SetSecond(59);
    EXPECT_EQ(Caption(), "10:59") << "shown at once, inside the update too";
    timer->SetHour(23);
    EXPECT_EQ(Caption(), "23:10:59");
    EXPECT_EQ(timer->EndUpdate(), 1);
    EXPECT_EQ(Caption(), "23:10:59");

    // A moment keeps a part out of range: yellow at 0:00:44 after this.
    if (!Make(0, 0, 46))
        GTEST_SKIP();
    timer->SetYellowTime(25, 60, 44);
    timer->SetYellowTime(25, 0, 60);
    _Timer::OnTick(timer.get());
    _Timer::OnTick(timer.get());
    EXPECT_EQ(Fill(), "green_fill.bmp");
    _Timer::OnTick(timer.get());
    EXPECT_EQ(Caption(), "0:43");
    EXPECT_EQ(Fill(), "yellow_fill.bmp");
}

TEST_F(TimerTest, TheCountdownBorrowsAndStopsAtZero)
{
    struct Case {
        unsigned h, m, s;
        const char* after;
    };
    const Case cases[] = {
        {1, 0, 0, "59:59"}, {2, 0, 0, "1:59:59"}, {0, 1, 0, "0:59"}, {0, 0, 1, "0:00"}, {0, 0, 0, "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        if (!Make(c.h, c.m, c.s))
            GTEST_SKIP() << "no generated game data";
        _Timer::OnTick(timer.get());
        EXPECT_EQ(Caption(), c.after);
    }
    EXPECT_EQ(timer->IsZero(), 1);
    _Timer::OnTick(timer.get());
    _Timer::OnTick(nullptr);
    EXPECT_EQ(Caption(), "0:00");
    EXPECT_EQ(timer->IsZero(), 1);
    timer->SetSecond(3);
    EXPECT_EQ(timer->IsZero(), 0);
}

// The moments compare the time shown before a tick; the new fill shows with
// the caption that tick rebuilds.
TEST_F(TimerTest, TheDigitsChangeColourOnExactMoments)
{
    struct Case {
        const char* name;
        unsigned start;
        // The fill after each tick, by the caption it shows.
        std::vector<std::pair<std::string, char>> ticks;
    };
    const Case cases[] = {
        {"through both moments", 46, {{"0:45", 'g'}, {"0:44", 'y'}, {"0:16", 'y'}, {"0:15", 'y'}, {"0:14", 'r'}}},
        {"below yellow", 30, {{"0:29", 'g'}, {"0:15", 'g'}, {"0:14", 'r'}, {"0:00", 'r'}}},
        {"at red", 15, {{"0:14", 'r'}}},
        {"below red", 14, {{"0:13", 'g'}, {"0:00", 'g'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Make(0, 0, c.start))
            GTEST_SKIP() << "no generated game data";
        // The play screen's setup: the label rebuilt with its face.
        Label* label = timer->GetTextLabel();
        label->BeginUpdate(1);
        label->GetFont()->SetFace("DigitalDream");
        label->EndUpdate();
        EXPECT_EQ(DrawnColour(), 'g');
        for (const auto& [caption, colour] : c.ticks) {
            SCOPED_TRACE(caption);
            for (int i = 0; i < 60 && Caption() != caption; ++i)
                _Timer::OnTick(timer.get());
            EXPECT_EQ(Caption(), caption);
            EXPECT_EQ(DrawnColour(), colour);
            EXPECT_EQ(Fill(), colour == 'g' ? "green_fill.bmp" : colour == 'y' ? "yellow_fill.bmp" : "red_fill.bmp");
        }
    }
}

TEST_F(TimerTest, StartedItTicksOnRealTimeAndNotWhilePaused)
{
    if (!Make(0, 0, 10))
        GTEST_SKIP() << "no generated game data";
    // Stopped: no tick.
    for (int i = 0; i < 100; ++i)
        Pass();
    EXPECT_EQ(Caption(), "0:10");

    // 1000 ms of real time at 13 ms a pass: the 77th pass.
    timer->Start();
    EXPECT_EQ(timer->GetTextLabel()->GetFixedStepTimers(), 0);
    for (int i = 0; i < 76; ++i)
        Pass();
    EXPECT_EQ(Caption(), "0:10");
    Pass();
    EXPECT_EQ(Caption(), "0:09");

    // Paused time is not counted.
    for (int i = 0; i < 40; ++i)
        Pass();
    Frame::SetTimersPaused(1);
    for (int i = 0; i < 500; ++i)
        Pass();
    Frame::SetTimersPaused(0);
    EXPECT_EQ(Caption(), "0:09");
    for (int i = 0; i < 36; ++i)
        Pass();
    EXPECT_EQ(Caption(), "0:09");
    Pass();
    EXPECT_EQ(Caption(), "0:08");

    // Started twice: two ticks a second; Stop takes one away.
    timer->Start();
    EXPECT_EQ(Frame::GetTimerCount(), 2);
    timer->Stop();
    timer->Stop();
    EXPECT_EQ(Frame::GetTimerCount(), 0);
    for (int i = 0; i < 200; ++i)
        Pass();
    EXPECT_EQ(Caption(), "0:08");
}

TEST_F(TimerTest, InactiveIsAFlagBesideTheTime)
{
    if (!Make(0, 0, 0))
        GTEST_SKIP() << "no generated game data";
    EXPECT_EQ(timer->IsInactive(), 0);
    timer->SetInactive(1);
    EXPECT_EQ(timer->IsInactive(), 1);
    EXPECT_EQ(timer->IsZero(), 1);
}

} // namespace
