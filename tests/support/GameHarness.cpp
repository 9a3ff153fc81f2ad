// The in-process harness around the real start-up and main loop.
#include "support/GameHarness.hpp"

#include "app/MainLoop.hpp"
#include "app/ProcessReset.hpp"
#include "app/Startup.hpp"
#include "platform/ImageSave.hpp"
#include "platform/Input.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/QuitMessage.hpp"
#include "toolkit/Sheet.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {
// Runs the program's start-up and main loop inside a test, on a private copy of the game data with
// a virtual clock and a recording message sink. Construction prepares the copy and a fresh process
// state, Start begins the program, and RunPasses drives it until a pass returns an exit code.
// Input calls feed the platform layer and take effect through later passes. The clock, sink,
// unknown-name handler and current directory are process-wide, so the destructor puts them back,
// and two harnesses should not overlap.
MainLoop& LoopOf(void* loop)
{
    return *static_cast<MainLoop*>(loop);
}
} // namespace

GameHarness::GameHarness(HarnessOptions options)
{
    previousDir_ = fs::current_path().string();
    // The process id keeps test processes that run at the same time apart, and the serial number
    // below separates harnesses within one process, as run-1, run-2 and so on.
    const fs::path base = fs::temp_directory_path() / ("qt-game-" + std::to_string(::getpid()));
    fs::create_directories(base);
    static int serial = 0;
    const fs::path dir = base / ("run-" + std::to_string(++serial));
    // Clears what an earlier process with the same id may have left; the first copy below does not
    // overwrite and would throw on an existing file.
    fs::remove_all(dir);
    fs::copy(QT_GAME_DATA_DIR, dir, fs::copy_options::recursive);
    // The settings and high scores as shipped, never the player's.
    fs::copy(QT_GAME_DEFAULTS_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    dataDir_ = dir.string();
    // Runs before the current directory changes, so the callback must build its paths from the
    // directory it is given.
    if (options.prepare)
        options.prepare(dataDir_);
    fs::current_path(dir);
    BeginProcess();

    // A screen change to a name nobody registered fails the test.
    Sheet::SetUnknownNameHandler([](const std::string& name) {
        ADD_FAILURE() << "screen change to \"" << name << "\", which is not registered";
    });
    // The platform layer gets the addresses of members, so the destructor has to withdraw both
    // before they die.
    platform::SetClock(&clock_);
    previousSink_ = platform::GetMessageSink();
    platform::SetMessageSink(&sink_);
}

GameHarness::~GameHarness()
{
    // Must come first: ending the program may run more passes, which need the loop, clock, sink
    // and data directory still in place.
    Stop();
    EndProcess();
    platform::SetMessageSink(previousSink_);
    platform::SetClock(nullptr);
    Sheet::SetUnknownNameHandler(nullptr);
    fs::current_path(previousDir_);
    RemoveDataCopy();
}

void GameHarness::BeginProcess()
{
    // As at the start of a process: the first start shows the main menu.
    ResetProcess();
    loop_ = new MainLoop();
}

void GameHarness::EndProcess()
{
    ResetProcess();
    // The field is a void pointer, so the cast is needed for the loop's destructor to run.
    delete static_cast<MainLoop*>(loop_);
    loop_ = nullptr;
}

void GameHarness::Finish(int code)
{
    running_ = false;
    exitCode_ = code;
}

// Returns no value while the program runs on. The result comes from the stored exit code, which is
// why Restart clears it first.
std::optional<int> GameHarness::Start()
{
    running_ = true;
    if (std::optional<int> ended = LoopOf(loop_).Start())
        Finish(*ended);
    return exitCode_;
}

void GameHarness::RunPasses(int n)
{
    // The running flag is tested before a pass, so the loop is not entered again after the program
    // ended, nor before Start.
    for (int i = 0; i < n && running_; ++i) {
        if (std::optional<int> ended = LoopOf(loop_).Pass())
            Finish(*ended);
    }
}

std::optional<int> GameHarness::Quit()
{
    if (!running_)
        return exitCode_;
    PostQuitMessage(0);
    // The posted message takes effect during passes. The bound of 100 keeps a program that ignores
    // it from hanging the test; the result is then empty.
    for (int i = 0; i < 100 && running_; ++i)
        RunPasses(1);
    return exitCode_;
}

void GameHarness::Stop()
{
    if (running_)
        Quit();
    // Reached with the flag still set when the 100 passes of Quit were not enough. The exit code
    // stays empty in that case.
    if (running_) {
        // The program did not end by itself: take it down.
        Shutdown();
        running_ = false;
    }
}

std::optional<int> GameHarness::Restart()
{
    Stop();
    EndProcess();
    BeginProcess();
    exitCode_.reset();
    return Start();
}

void GameHarness::RemoveDataCopy()
{
    // The error-code overloads do not throw, which matters because the destructor calls this.
    // Removing a folder that still holds another run's copy fails harmlessly.
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
    // The process's folder of data copies, when no other copy is left in it.
    fs::remove(fs::path(dataDir_).parent_path(), ignored);
}

void GameHarness::ExitAsTheProgram()
{
    // std::exit does not destroy local objects, so a harness on the stack will not remove its copy
    // and it has to happen here.
    RemoveDataCopy();
    DestroyMainWindow();
    std::exit(exitCode_.value_or(0));
}

void GameHarness::PressKey(int code)
{
    platform::PushKey(code, true);
}

void GameHarness::ReleaseKey(int code)
{
    platform::PushKey(code, false);
}

void GameHarness::TapKey(int code)
{
    PressKey(code);
    // The pass between press and release lets the program see the key down; without it both events
    // would wait for the same pass.
    RunPasses(1);
    ReleaseKey(code);
    RunPasses(1);
}

void GameHarness::MoveMouseTo(int x, int y)
{
    platform::WarpPointer(x, y);
}

void GameHarness::PressLeft()
{
    platform::PushLeftButton(true);
}

void GameHarness::ReleaseLeft()
{
    platform::PushLeftButton(false);
}

// Takes three passes, so the program has seen the pointer at its new place before the button goes
// down.
void GameHarness::Click(int x, int y)
{
    MoveMouseTo(x, y);
    RunPasses(1);
    PressLeft();
    RunPasses(1);
    ReleaseLeft();
    RunPasses(1);
}

const platform::PixelBuffer* GameHarness::BackBuffer() const
{
    return DirectDraw::GetBackBuffer();
}

std::uint32_t GameHarness::PixelAt(int x, int y) const
{
    const platform::PixelBuffer* buffer = BackBuffer();
    // Without a buffer the result is 0, the same as a black pixel; a test that must tell them
    // apart should check BackBuffer.
    if (!buffer)
        return 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    platform::UnmapRGB(buffer->Format(), buffer->GetPixel(x, y), r, g, b);
    // Red 0x12, green 0x34 and blue 0x56 give 0x123456, whatever pixel format the buffer uses.
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

bool GameHarness::SaveFrame(const std::string& path) const
{
    const platform::PixelBuffer* buffer = BackBuffer();
    return buffer && platform::SaveBmp(*buffer, path);
}

std::string GameHarness::CurrentScreen() const
{
    return Sheet::GetCurrentName();
}

} // namespace testsupport
