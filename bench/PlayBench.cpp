// One whole pass of the main loop on the play screen at 1024 x 768 (input,
// timers, the rebuild of the containers, the draw and present, the game
// step) with a full 25 x 25 board on which number pairs vanish, bombs burn
// down and explode, iron burns and teleports send, next to a bare-SDL loop
// that draws the same pictures (the desktop's texture and every picture,
// label and bar the play screen shows, colour keyed into one buffer, then
// the same upload and present). Run both in full screen (16 bits) and in a
// window (32 bits); the goal is a ratio of at most 1.5.
//
// The real program runs in a scratch copy of the generated data, on a
// virtual clock of 13 ms a pass (no pass waits). Each level is timed over
// its first 120 passes after the load, while every kind of animation runs;
// then it is loaded again, untimed.
#include "app/MainLoop.hpp"
#include "app/ProcessReset.hpp"
#include "app/Startup.hpp"
#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/Clock.hpp"
#include "platform/MessageBox.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Sheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCells = 25;
constexpr int kTimedPasses = 120;

// The busy board: every fifth row pairs of equal numbers that vanish at
// once, the others numbers that never match; a bomb with a short fuse among
// iron blocks every few cells; teleport pairs with a number on each source.
std::string Cell(int x, int y)
{
    if (y % 6 == 4 && x % 6 == 1)
        return "Block_Type=\"_TeleBlock\" Tele_Type=\"source\" Tele_Number=\"1\"";
    if (y % 6 == 4 && x % 6 == 4)
        return "Block_Type=\"_TeleBlock\" Tele_Type=\"destination\" Tele_Number=\"2\"";
    if (y % 6 == 3 && x % 6 == 4)
        return "Block_Type=\"_FlyBlock\"";
    if (x % 8 == 6 && y % 8 == 6)
        return "Block_Type=\"_BombBlock\" Bomb_Timer=\"6\"";
    if (x % 8 >= 5 && y % 8 >= 5)
        return "Block_Type=\"_IronBlock\" Type=\"" + IntToStr((x + y) % 3) + "\"";
    if (y % 5 == 0)
        return "Block_Type=\"_NumberBlock\" Number=\"" + IntToStr(x / 2 % 10) + "\"";
    // Neighbours always differ: no match.
    return "Block_Type=\"_NumberBlock\" Number=\"" + IntToStr((x % 2) * 5 + (y % 5)) + "\"";
}

std::string BusyLevel()
{
    std::ostringstream level;
    level << "<?xml version=\"1.0\"?>\n<Level>\n"
          << "\t<Header ID=\"Header_Level_1\" Block_Type=\"_Info\" MAX_BLOCK_X=\"25\" MAX_BLOCK_Y=\"25\"/>\n";
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            level << "\t<Cell ID=\"Level_1_" << x << "_" << y << "_\" " << Cell(x, y) << "/>\n";
    level << "\t<Timer ID=\"Timer_Level_1\" Block_Type=\"_Timer\" Timer_Hour=\"0\" Timer_Minute=\"5\" "
             "Timer_Second=\"0\"/>\n"
          << "\t<Gravity ID=\"Gravitation_Level_1\" Block_Type=\"_Gravitation\" Gravitation_Side=\"stop\"/>\n"
          << "\t<Control ID=\"Control_Level_1\" Block_Type=\"_ControlSum\" CHECK_SUM=\"0\"/>\n</Level>\n";
    return level.str();
}

// A scratch copy of the game data with the busy level and the screen mode.
struct Data {
    fs::path dir;
    fs::path previous;

    explicit Data(bool fullScreen)
    {
        previous = fs::current_path();
        dir = fs::temp_directory_path() / ("qt-bench-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(QT_GAME_DATA_DIR, dir, fs::copy_options::recursive);
        std::ofstream(dir / "levels" / "Level_1.xml") << BusyLevel();
        std::ifstream in(dir / "settings.xml");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings = std::regex_replace(settings, std::regex("size_x=\"[0-9]*\""), "size_x=\"1024\"");
        settings = std::regex_replace(settings, std::regex("size_y=\"[0-9]*\""), "size_y=\"768\"");
        settings = std::regex_replace(settings, std::regex("fullscreen=\"[0-9]*\""),
                                      fullScreen ? "fullscreen=\"1\"" : "fullscreen=\"0\"");
        std::ofstream(dir / "settings.xml") << settings;
        fs::current_path(dir);
    }
    ~Data()
    {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// The program on the play screen with a level loaded.
struct Program {
    platform::VirtualClock clock;
    platform::RecordingSink boxes;
    MainLoop loop;
    bool running = false;

    Program()
    {
        platform::SetClock(&clock);
        platform::SetMessageSink(&boxes);
        running = !loop.Start();
        if (!running)
            return;
        _EditorFrame::SetNewGame(1);
        Sheet::HideFrame("_MainFrame");
        if (Sheet* play = Sheet::Find(_EditorFrame::kName))
            play->Show(_EditorFrame::kName);
        WaitForLevel();
    }
    ~Program()
    {
        if (running) {
            Shutdown();
            DestroyMainWindow();
        }
        ResetProcess();
        platform::SetMessageSink(nullptr);
        platform::SetClock(nullptr);
    }
    bool Pass() { return running && !loop.Pass(); }
    void WaitForLevel()
    {
        for (int i = 0; i < 200 && running; ++i) {
            if (_Block::IsLevelLoading() == 0 && _Block::GetGameRunning() == 1)
                return;
            running = Pass();
        }
    }
    void Reload()
    {
        _EditorFrame::RestartLevel(nullptr);
        WaitForLevel();
    }
};

void PlayScreen(benchmark::State& state)
{
    const bool fullScreen = state.range(0) == 16;
    const Data data(fullScreen);
    Program program;
    if (!program.running || _Block::GetColumnCount() != kCells) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    int passes = 0;
    double timers = 0;
    double timed = 0;
    for (auto _ : state) {
        if (passes == kTimedPasses) {
            state.PauseTiming();
            program.Reload();
            passes = 0;
            state.ResumeTiming();
        }
        if (!program.Pass()) {
            state.SkipWithError("the program ended");
            break;
        }
        ++passes;
        timers += Frame::GetTimerCount();
        ++timed;
    }
    // How busy the board was: the frame timers running, on average.
    state.counters["timers"] = timed > 0 ? timers / timed : 0;
    state.counters["boxes"] = static_cast<double>(program.boxes.boxes.size());
}

// ---------------------------------------------------------------- bare SDL

struct Shown {
    SDL_Surface* surface;
    SDL_Rect place;
};

// A copy of a surface's pixels in the display's format, keyed on black.
SDL_Surface* Copy(const platform::PixelBuffer& pixels, Uint32 format)
{
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, pixels.Width(), pixels.Height(), SDL_BITSPERPIXEL(format),
                                                       format);
    for (int y = 0; y < pixels.Height(); ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch, pixels.Row(y),
                    static_cast<std::size_t>(pixels.Width() * copy->format->BytesPerPixel));
    SDL_SetColorKey(copy, SDL_TRUE, 0);
    return copy;
}

// What the play screen shows: every shown frame that is not a container,
// with its own picture, where it stands on the screen.
std::vector<Shown> ScreenPictures(Uint32 format)
{
    std::vector<Shown> pictures;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        if (frame->IsShown() != 1)
            return false;
        if (!frame->IsContainer() && frame->GetDC() && frame->GetDC()->GetSurface())
            pictures.push_back({Copy(*frame->GetDC()->GetSurface(), format),
                                {frame->GetAbsX(), frame->GetAbsY(), frame->GetWidth(), frame->GetHeight()}});
        return true;
    });
    return pictures;
}

void BareSdl(benchmark::State& state)
{
    const bool fullScreen = state.range(0) == 16;
    const Uint32 format = fullScreen ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    std::vector<Shown> pictures;
    SDL_Surface* texture = nullptr;
    {
        // The pictures as the play screen shows them after a load.
        const Data data(fullScreen);
        Program program;
        if (!program.running) {
            state.SkipWithError("the play screen did not start");
            return;
        }
        pictures = ScreenPictures(format);
        SDL_Surface* loaded = IMG_Load(Frame::GetRoot()->GetTexture().c_str());
        if (!loaded) {
            state.SkipWithError("no texture");
            return;
        }
        texture = SDL_ConvertSurfaceFormat(loaded, format, 0);
        SDL_FreeSurface(loaded);
    }

    auto window = platform::Window::Create("bench", kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Window* native = window->Native();
    if (fullScreen)
        SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer = SDL_CreateRenderer(native, -1, 0);
    if (fullScreen)
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_Texture* screen = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, SDL_BITSPERPIXEL(format), format);

    for (auto _ : state) {
        SDL_FillRect(frame, nullptr, 0);
        for (int y = 0; y < kHeight; y += texture->h)
            for (int x = 0; x < kWidth; x += texture->w) {
                SDL_Rect at{x, y, texture->w, texture->h};
                SDL_BlitSurface(texture, nullptr, frame, &at);
            }
        for (Shown& picture : pictures)
            SDL_BlitSurface(picture.surface, nullptr, frame, &picture.place);
        SDL_UpdateTexture(screen, nullptr, frame->pixels, frame->pitch);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, screen, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());

    for (Shown& picture : pictures)
        SDL_FreeSurface(picture.surface);
    SDL_FreeSurface(texture);
    SDL_FreeSurface(frame);
    SDL_DestroyTexture(screen);
    SDL_DestroyRenderer(renderer);
    SDL_SetWindowFullscreen(native, 0);
}

BENCHMARK(PlayScreen)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareSdl)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
