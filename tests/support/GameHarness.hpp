// Runs the real program in the test process: start-up, the main loop pass by
// pass on a virtual clock (13 ms a pass), and shutdown, with SDL's dummy
// drivers, in a temporary copy of the generated game data with the settings
// and high-score files as shipped (never the player's). Tests press keys,
// move and click the mouse, and read back what was drawn and which screen is
// current.
#pragma once

#include "platform/Clock.hpp"
#include "platform/MessageBox.hpp"
#include "platform/PixelBuffer.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct HarnessOptions {
    // Runs on the data copy before the program starts (edit settings, remove
    // a file, ...); gets the copy's directory.
    std::function<void(const std::string& dataDir)> prepare;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    // Ends a running program (as a quit would), restores the clock, the
    // current directory and the message sink.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    const std::string& DataDir() const { return dataDir_; }

    // Starts the program; the exit code when the start ended it.
    std::optional<int> Start();
    // Runs up to n passes; stops at the pass that ends the program.
    void RunPasses(int n);
    bool Running() const { return running_; }
    // The exit code once the program ended.
    std::optional<int> ExitCode() const { return exitCode_; }
    // Asks the program to quit (as the window's close button does) and runs
    // passes until it ends; the exit code.
    std::optional<int> Quit();
    // Ends a running program (as Quit) and starts it again on the same data
    // copy, as a player starts it anew; the exit code when the start ended
    // it.
    std::optional<int> Restart();
    // Ends the test process as the program ends after its loop: the main
    // window goes and the process exits with the exit code. None of the
    // harness's own clean-up runs (but the data copy goes), so what the
    // program left alive meets the end of the process as in the game.
    [[noreturn]] void ExitAsTheProgram();

    // Keys by the game's key codes. Press and release reach the program at
    // the next pass.
    void PressKey(int code);
    void ReleaseKey(int code);
    // Press, one pass, release, one pass: the key is struck in the program's
    // state after this.
    void TapKey(int code);
    // The pointer to a point of the frame; seen from the next pass.
    void MoveMouseTo(int x, int y);
    void PressLeft();
    void ReleaseLeft();
    // Move there, press, pass, release, pass.
    void Click(int x, int y);

    // The back buffer as drawn by the last pass (null before a display).
    const platform::PixelBuffer* BackBuffer() const;
    // A pixel of the back buffer as 0x00RRGGBB.
    std::uint32_t PixelAt(int x, int y) const;
    bool SaveFrame(const std::string& path) const;

    std::string CurrentScreen() const;
    const std::vector<platform::BoxRecord>& Boxes() const { return sink_.boxes; }
    platform::VirtualClock& Clock() { return clock_; }

    static constexpr int kPassMs = 13;

private:
    void Finish(int code);
    // Quit, or a shutdown when the program does not end by itself.
    void Stop();
    // What a new process starts with, and forgetting what a run left.
    void BeginProcess();
    void EndProcess();
    // The copy of the data this run played on, and its process's folder when empty.
    void RemoveDataCopy();

    platform::VirtualClock clock_;
    platform::RecordingSink sink_;
    platform::MessageSink* previousSink_ = nullptr;
    std::string previousDir_;
    std::string dataDir_;
    bool running_ = false;
    std::optional<int> exitCode_;
    void* loop_ = nullptr;
};

} // namespace testsupport
