// A monkey in the real program: seeded random key strokes, held keys,
// clicks, pointer moves and wheel turns over every screen, the play screen
// included (small levels with short clocks, so games end), and the program
// started again on the same data whenever it ends. No error box, every end
// with exit code 0, no crash or leak (the sanitizer build), and every
// screen reached; a screen that chance has not reached for a while is shown
// directly.
//
// QT_MONKEY_PASSES sets how many passes run (a short run by default),
// QT_MONKEY_SECONDS a limit of real time, QT_MONKEY_SEED the seed (a fixed
// one by default, so the short run is the same every time); the seed
// and the passes run are printed, so a failure can be run again (with the
// same seed and passes). QT_MONKEY_TRACE prints every pass.
#include "game/PlayFixture.hpp"

#include "game/ProgressCode.hpp"
#include "platform/Links.hpp"
#include "shell/Settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace playtest;

const char* const kScreens[] = {
    "_MainFrame", "_EditorFrame", "_OptionsFrame", "_AudioFrame", "_DisplayFrame", "_HighScoreFrame", "_UserFrame",
    "_ControllerFrame", "_GameFrame", "_LoadFrame", "_HelpFrame1", "_HelpFrame2", "_HelpFrame3", "_HelpFrame4"};

// Keys a player presses most, then any key at all.
const int kCommonKeys[] = {kEnter, kPadEnter, kTab, kUp, kDown, kLeft, kRight, kSpace, kEscape, kPause,
                           0x0E /* Backspace */, 0xD3 /* Delete */, 0xC7 /* Home */, 0xCF /* End */, kA, 0x30,
                           0x02, 0x33, 0x28, kLeftShift};

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

PlaySetup MonkeySetup()
{
    PlaySetup setup;
    // Every group open, so LOAD starts any of them.
    setup.settings = {{"GameLoadKey", GetLevelKey(60)}};
    const Level solvable{{"3.3", "III"}, "down", 0, 4};
    setup.levels[1] = solvable;
    setup.levels[2] = Level{{"........", "1..1.2.2", "IIIIIIII"}, "left", 0, 5};
    setup.levels[3] = Level{{"T..D", "1.#1", "IIII"}, "none", 0, 3};
    for (int group = 10; group <= 60; group += 10)
        setup.levels[group] = solvable;
    // Low scores, so a solved pair enters the table.
    setup.highScores = HighScores({{"Ann", 60}, {"Bob", 40}, {"Cid", 20}});
    return setup;
}

class Monkey {
public:
    Monkey(PlayGame& play, unsigned seed, long passes)
        : play_(play)
        , random_(seed)
        , passes_(passes)
        // A screen not reached for this long is shown directly.
        , patience_(std::max(60L, passes / 40))
    {
    }

    void Run(std::chrono::seconds limit)
    {
        const auto start = std::chrono::steady_clock::now();
        while (done_ < passes_ && !::testing::Test::HasFailure()) {
            if (std::chrono::steady_clock::now() - start > limit)
                break;
            Act();
            if (done_ - lastNew_ > patience_)
                Steer();
        }
        // Cut short by the clock: the screens still missing, each played a
        // little.
        while (!::testing::Test::HasFailure() && Steer())
            for (int i = 0; i < 10; ++i)
                Act();
    }

    long Done() const { return done_; }
    int Restarts() const { return restarts_; }
    const std::map<std::string, long>& Reached() const { return reached_; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // n passes, each seen: the screen it ends on, a box, the end of the
    // program (then started again).
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i) {
            play_->RunPasses(1);
            ++done_;
            if (!play_->Boxes().empty()) {
                ADD_FAILURE() << "a box at pass " << done_ << ": " << play_->Boxes().front().text;
                return;
            }
            if (!play_->Running()) {
                ASSERT_EQ(play_->ExitCode(), 0) << "at pass " << done_;
                ++restarts_;
                play_.game().Restart();
                pointerX_ = 790;
                pointerY_ = 5;
            }
            // Paused after a link was opened or the window was left: the
            // player comes back.
            if (GetPaused() == 1)
                platform::PushWindowMessage({Pick(2) ? platform::WindowMessageKind::Restored
                                                     : platform::WindowMessageKind::FocusGained});
            if (done_ % 100 == 0 && !ScreenBuilt()) {
                if (++unbuilt_ == 2) {
                    ADD_FAILURE() << "no screen built at pass " << done_ << " (" << play_.game().Screen() << ")";
                    return;
                }
            } else if (done_ % 100 == 0) {
                unbuilt_ = 0;
            }
            const std::string screen = play_.game().Screen();
            if (trace_)
                std::fprintf(stderr, "%ld %s paused %d focus %s\n", done_, screen.c_str(), GetPaused(),
                             Frame::GetFocusFrame() ? Frame::GetFocusFrame()->GetInfo().Name().c_str() : "-");
            if (reached_[screen]++ == 0)
                lastNew_ = done_;
        }
    }

    // Some widget of a screen is shown (not only the desktop and the
    // frame-rate counter).
    static bool ScreenBuilt()
    {
        bool built = false;
        Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
            built = built || (frame->IsShown() == 1 && frame->GetInfo().Name().rfind("\\\\WinMain::", 0) != 0);
            return !built && frame->IsShown() == 1;
        });
        return built;
    }

    void MoveTo(int x, int y)
    {
        platform::PushMouseMove(x - pointerX_, y - pointerY_);
        play_->MoveMouseTo(x, y);
        pointerX_ = x;
        pointerY_ = y;
    }

    // A point in a random shown frame (a widget, a block, a container).
    void PointAtSomeFrame()
    {
        std::vector<Frame*> frames;
        Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
            if (frame->GetWidth() > 0 && frame->GetHeight() > 0)
                frames.push_back(frame);
            return frame->IsShown() == 1;
        });
        if (frames.empty())
            return;
        const Frame* frame = frames[static_cast<std::size_t>(Pick(static_cast<int>(frames.size())))];
        MoveTo(std::clamp(frame->GetAbsX() + Pick(frame->GetWidth()), 0, GetScreenWidth() - 1),
               std::clamp(frame->GetAbsY() + Pick(frame->GetHeight()), 0, GetScreenHeight() - 1));
    }

    int SomeKey()
    {
        return Pick(5) ? kCommonKeys[Pick(static_cast<int>(std::size(kCommonKeys)))] : 1 + Pick(0xDF);
    }

    void Act()
    {
        const int action = Pick(100);
        if (action < 35) {
            // A stroke.
            const int key = SomeKey();
            play_->PressKey(key);
            Passes(1 + Pick(3));
            play_->ReleaseKey(key);
            Passes(1 + Pick(2));
        } else if (action < 45) {
            // A key held (the select key, Shift) while another is struck.
            const int held = Pick(2) ? kSpace : kLeftShift;
            const int key = SomeKey();
            play_->PressKey(held);
            Passes(1);
            play_->PressKey(key);
            Passes(1 + Pick(2));
            play_->ReleaseKey(key);
            Passes(1 + Pick(20));
            play_->ReleaseKey(held);
            Passes(1);
        } else if (action < 60) {
            Pick(2) ? PointAtSomeFrame() : MoveTo(Pick(GetScreenWidth()), Pick(GetScreenHeight()));
            Passes(1 + Pick(3));
        } else if (action < 80) {
            // A click, or a press released somewhere else (a mouse push).
            PointAtSomeFrame();
            Passes(1 + Pick(2));
            play_->PressLeft();
            Passes(1);
            if (Pick(3) == 0) {
                MoveTo(std::clamp(pointerX_ + Pick(81) - 40, 0, GetScreenWidth() - 1),
                       std::clamp(pointerY_ + Pick(81) - 40, 0, GetScreenHeight() - 1));
                Passes(1);
            }
            play_->ReleaseLeft();
            Passes(1 + Pick(3));
        } else if (action < 84) {
            platform::PushWheel(Pick(2) ? 1 : -1);
            Passes(1);
        } else {
            // Waiting: clocks, overlays and animations run on.
            Passes(1 + Pick(action < 97 ? 30 : 400));
        }
    }

    // The first screen not reached yet, shown as a handler would show it;
    // false when every screen was reached.
    bool Steer()
    {
        lastNew_ = done_;
        for (const char* name : kScreens) {
            if (reached_.count(name))
                continue;
            Sheet* target = Sheet::Find(name);
            if (!target) {
                ADD_FAILURE() << name << " is not registered";
                return false;
            }
            if (name == std::string(_EditorFrame::kName)) {
                _Block::SetLevel(1);
                _EditorFrame::SetNewGame(1);
            }
            Sheet::HideCurrent();
            target->Show(name);
            Passes(1);
            return true;
        }
        return false;
    }

    PlayGame& play_;
    std::mt19937 random_;
    long passes_;
    long patience_;
    long done_ = 0;
    long lastNew_ = 0;
    int restarts_ = 0;
    // Checks in a row that found no screen built.
    int unbuilt_ = 0;
    std::map<std::string, long> reached_;
    int pointerX_ = 790;
    int pointerY_ = 5;
    // QT_MONKEY_TRACE: every pass on standard error.
    const bool trace_ = std::getenv("QT_MONKEY_TRACE") != nullptr;
};

TEST(MonkeyTest, RandomInputOverEveryScreen)
{
    const long passes = EnvNumber("QT_MONKEY_PASSES", 2000);
    const auto seed = static_cast<unsigned>(EnvNumber("QT_MONKEY_SEED", 20));
    const std::chrono::seconds limit(EnvNumber("QT_MONKEY_SECONDS", 600));
    std::printf("monkey: seed %u, %ld passes\n", seed, passes);
    RecordProperty("seed", static_cast<int>(seed));

    platform::RecordingLinkSink links;
    platform::SetLinkSink(&links);
    {
        PlayGame play(MonkeySetup());
        Monkey monkey(play, seed, passes);
        monkey.Run(limit);
        std::printf("monkey: %ld passes run, %d restarts, %zu links opened (seed %u)\n", monkey.Done(),
                    monkey.Restarts(), links.opened.size(), seed);
        for (const auto& [screen, count] : monkey.Reached())
            std::printf("  %-18s %ld passes\n", screen.c_str(), count);
        for (const char* screen : kScreens)
            EXPECT_TRUE(monkey.Reached().count(screen)) << screen << " never reached (seed " << seed << ")";
        EXPECT_FALSE(::testing::Test::HasFailure())
            << "again with QT_MONKEY_SEED=" << seed << " QT_MONKEY_PASSES=" << passes << " (pass " << monkey.Done()
            << ")";
    }
    platform::SetLinkSink(nullptr);
}

} // namespace
