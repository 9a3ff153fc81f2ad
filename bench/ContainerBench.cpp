// One pass of the drawing step at 1024 x 768 as the play screen makes it: a
// textured desktop container holding one scrolling container with a 25 x 25
// grid of 32 x 32 pictures (the rows below the window need the down arrow).
// "Changed" marks the grid changed every pass, as a moving block does, so
// both containers recompose: the grid copies its pictures, the desktop
// tiles its texture and copies the grid. "Steady" changes nothing, so the
// rebuild is only the scroll checks. Both then draw and present the frame;
// "ChangedRebuild" and "SteadyRebuild" are the rebuilds alone, without the
// draw.
// Compare with BareSdl of bench_display (the same picture made with bare SDL
// calls); the goal is a whole pass well under 2 ms and a ratio of at most 2.
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Resource.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XPathInfo.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCells = 25;
constexpr int kCell = 32;
constexpr int kSprites = 8;

// A bottom-up 24-bit BMP of the colour function (0x00RRGGBB).
void WriteBmp(const std::string& path, int w, int h, const std::function<std::uint32_t(int, int)>& colour)
{
    const int row = (w * 3 + 3) / 4 * 4;
    std::string out = "BM";
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(static_cast<std::uint32_t>(54 + row * h), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(w), 4);
    put(static_cast<std::uint32_t>(h), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(row * h), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x)
            put(colour(x, y), 3);
        for (int pad = w * 3; pad < row; ++pad)
            out.push_back('\0');
    }
    std::ofstream(path, std::ios::binary) << out;
}

// The pictures the pass reads, in a folder of their own.
struct Data {
    std::filesystem::path dir;
    std::string texture;
    std::vector<std::string> sprites;

    Data()
    {
        dir = std::filesystem::temp_directory_path() / ("qt-bench-container-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scrollbutton");
        std::filesystem::create_directories(dir / "textures");
        const char* const arrows[] = {"ScrollLeft.bmp", "ScrollRight.bmp", "ScrollUp.bmp", "ScrollDown.bmp"};
        for (const char* arrow : arrows)
            WriteBmp((dir / "scrollbutton" / arrow).string(), 9, 9, [](int x, int y) {
                return x + y < 9 ? 0xF0F0F0u : 0u;
            });
        WriteBmp((dir / "textures" / "grid_texture.bmp").string(), 8, 8, [](int x, int y) {
            return (x == 0 || y == 0) ? 0x404040u : 0x808080u;
        });
        texture = (dir / "background.bmp").string();
        WriteBmp(texture, 128, 128, [](int x, int y) {
            return static_cast<std::uint32_t>((0x40 + (x + y) * 2 % 0xA0) << 16 | (0x30 + y * 5 % 0xB0) << 8 |
                                              (0x20 + x * 3 % 0xC0));
        });
        for (int i = 0; i < kSprites; ++i) {
            sprites.push_back((dir / ("sprite" + std::to_string(i) + ".bmp")).string());
            WriteBmp(sprites.back(), kCell, kCell, [i](int x, int y) {
                const int dx = x - 16;
                const int dy = y - 16;
                if (dx * dx + dy * dy > 15 * 15)
                    return 0u; // the colour key
                return static_cast<std::uint32_t>(0x800000 | (0xF0 - x * 4) << 8 | (0x40 + i * 20));
            });
        }
        XMLFile::ClearPathInfo();
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir.string(), 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$ScrollButton", "/scrollbutton/", 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Textures", "/textures/", 1));
    }
    ~Data()
    {
        XMLFile::ClearPathInfo();
        std::filesystem::remove_all(dir);
    }
};

void Pass(benchmark::State& state, bool changed, bool draw = true)
{
    auto window = platform::Window::Create("bench", kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const Data data;
    DirectDraw ddraw;
    const bool fullScreen = state.range(0) == 16;
    const HRESULT created = fullScreen ? DirectDraw::CreateFullScreenDisplay(window.get(), kWidth, kHeight, 16)
                                       : DirectDraw::CreateWindowedDisplay(window.get(), kWidth, kHeight);
    if (Failed(created)) {
        state.SkipWithError("no display");
        return;
    }
    {
        auto desktop = std::make_unique<Container>(
            ObjectInfo("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container"), nullptr, 0, 0, 0,
            kWidth, kHeight);
        desktop->SetTexture(data.texture);
        auto board = std::make_unique<Container>(
            ObjectInfo("\\bench::board", "\\Container*", "\\bench", "Container"), desktop.get(),
            (kWidth - kCells * kCell) / 2, 0, 1, kCells * kCell, kHeight);
        board->SetScrollMode(Container::kScrollBoth);
        std::vector<std::unique_ptr<Picture>> grid;
        for (int i = 0; i < kCells * kCells; ++i)
            grid.push_back(std::make_unique<Picture>(
                ObjectInfo("\\bench::cell", "\\Picture*", "\\bench", "Picture"), board.get(), i % kCells * kCell,
                i / kCells * kCell, 2, data.sprites[static_cast<std::size_t>(i % kSprites)]));
        Container::RecalculateAll();

        for (auto _ : state) {
            if (changed)
                board->SetChanged(1);
            Container::RecalculateAll();
            if (!draw)
                continue;
            DirectDrawSurface::SetRedrawFlag(1); // a full draw every time
            if (Failed(DirectDraw::DrawAll()) || Failed(DirectDraw::Present())) {
                state.SkipWithError("pass failed");
                break;
            }
        }
        grid.clear();
        board.reset();
        desktop.reset();
    }
    Frame::ResetTree();
    Resource::ReleaseAll();
}

void Changed(benchmark::State& state)
{
    Pass(state, true);
}

void Steady(benchmark::State& state)
{
    Pass(state, false);
}

void ChangedRebuild(benchmark::State& state)
{
    Pass(state, true, false);
}

void SteadyRebuild(benchmark::State& state)
{
    Pass(state, false, false);
}

BENCHMARK(Changed)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Steady)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ChangedRebuild)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SteadyRebuild)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
