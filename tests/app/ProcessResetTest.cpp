// The process reset: after a run, every layer's state is what a new process
// starts with, and the next run starts exactly as the first did.
#include "app/ProcessReset.hpp"
#include "app/Startup.hpp"
#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectInput.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Exception.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "support/GameHarness.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Sheet.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::GameHarness;

constexpr int kDown = 0xD0;

// One line per value that a run changes, as it reads now.
std::vector<std::string> ProcessValues()
{
    // Flags and null checks arrive here as 0 or 1, so every value becomes a text such as
    // "level=7". When two lists differ, the failure message then names the value.
    const auto line = [](const char* name, long long value) { return std::string(name) + "=" + std::to_string(value); };
    return {
        line("background", GetBackground()),
        line("sound volume", GetSoundVolume()),
        line("left key", GetLeftKey()),
        line("screen width", GetScreenWidth()),
        line("display changed", GetDisplayChanged()),
        line("window", GetWindowHandle() != nullptr),
        line("display", DirectDraw::IsInitialized()),
        line("mode width", DirectDraw::GetModeWidth()),
        line("modes", DirectDraw::GetModeCount()),
        line("aliases", static_cast<long long>(XMLFile::PathInfoCount())),
        line("system object", Object::GetSystem() != nullptr),
        line("input", DirectInput::GetDirectInput()),
        line("sound players", static_cast<long long>(DirectMedia::GetEntries().size())),
        line("channel volume", DirectMedia::GetVolume(1)),
        line("errors", static_cast<long long>(Exception::QueuedErrors().size())),
        line("root frame", Frame::GetRoot() != nullptr),
        line("focus frame", Frame::GetFocusFrame() != nullptr),
        line("timers", Frame::GetTimerCount()),
        line("tab counter", Frame::GetTabCounter()),
        line("current screen", !Sheet::GetCurrentName().empty()),
        line("registered main menu", Sheet::Find("_MainFrame") != nullptr),
        line("level", _Block::GetLevel()),
        line("lives", _Block::GetLives()),
        line("score", _BlockStatistic::GetScore()),
        line("first start", IsFirstStart()),
        line("first placement", IsFirstPlacement()),
    };
}

// The back buffer after the start and a few passes with a key struck.
std::vector<std::uint32_t> FirstFrames(GameHarness& game)
{
    // EXPECT rather than ASSERT: the function returns a value, and gtest's fatal assertions need a
    // void function.
    EXPECT_EQ(game.Start(), std::nullopt);
    game.RunPasses(3);
    game.TapKey(kDown);
    game.RunPasses(3);
    std::vector<std::uint32_t> pixels;
    // Sampling every seventh pixel both ways gives 86 rows of 115 columns, 9890 values in a fixed
    // order, so two runs can be compared element by element.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7)
            pixels.push_back(game.PixelAt(x, y));
    return pixels;
}

TEST(ProcessResetTest, ARunLeavesTheProcessAsANewOneAndTheNextRunStartsTheSame)
{
    // Tests that ran earlier in the same process may have left values behind, so the baseline is
    // read only after a reset.
    ResetProcess();
    const std::vector<std::string> fresh = ProcessValues();
    std::vector<std::uint32_t> first;
    {
        // The harness lives only inside this block. ResetProcess is not called again, so the
        // comparison after the block holds only if destroying the harness puts the process back.
        GameHarness game;
        first = FirstFrames(game);
        // What a run changes, in every layer.
        SetBackground(4);
        SetSoundVolume(-500);
        DirectMedia::SetVolume(1, -500);
        _Block::SetLevel(7);
        _Block::SetLives(1);
        _BlockStatistic::AddScore(2);
        // Shows that the list notices a run at all; without this, the equality after the block
        // could hold for a list that never changes.
        EXPECT_NE(ProcessValues(), fresh);
    }
    EXPECT_EQ(ProcessValues(), fresh);

    // A second start in the same process, compared by its picture: this also catches left-over
    // state that ProcessValues has no line for, provided it shows in a sampled pixel.
    GameHarness again;
    EXPECT_EQ(FirstFrames(again), first);
}

} // namespace
