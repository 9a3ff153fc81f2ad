// Reading a 25 x 25 level into the board at 1024 x 768, with the game's
// generated sprites: every cell element present, numbers, empty cells, iron,
// teleport pairs and a few bombs. Each call of the reader is one pass of the
// loading overlay; the goal is at most 2 ms a call.
//   WholeLoad  the start call and the 25 calls of the game step after it
//              (the last closes the load); "call" is the mean of one call
//   Column     one call of the game step that reads a column
//   FirstCall  the start call on an empty board (the play screen's restart
//              and the menus delete the board before): the file, the header
//              and column 0
//   OldBoard   the start call that still finds the previous 25 x 25 board
//              and deletes its 625 blocks first
//
// Needs the data tree of the build (build-bench/game).
#include "game/GameReset.hpp"
#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XPathInfo.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ProgressBar.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCells = 25;
// The start call, then one call a column after the first.
constexpr int kCalls = kCells + 1;

std::string CellAttributes(int x, int y)
{
    if (x % 8 == 3 && y % 8 == 3)
        return "Block_Type=\"_BombBlock\" Bomb_Timer=\"600\"";
    if (x % 6 == 0 && y % 6 == 5)
        return "Block_Type=\"_TeleBlock\" Tele_Type=\"" + std::string(x % 12 == 0 ? "source" : "destination") +
               "\" Tele_Number=\"" + IntToStr(x % 12 == 0 ? 1 : 2) + "\"";
    if ((x + y) % 7 == 0)
        return "Block_Type=\"_IronBlock\" Type=\"" + IntToStr((x + y) % 3) + "\"";
    if ((x * 3 + y) % 4 == 0)
        return "Block_Type=\"_FlyBlock\"";
    return "Block_Type=\"_NumberBlock\" Number=\"" + IntToStr((x * 7 + y * 3) % 10) + "\"";
}

// A scratch folder with the level and the game's sprites and pictures.
struct Data {
    std::filesystem::path dir;

    Data()
    {
        dir = std::filesystem::temp_directory_path() / ("qt-bench-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "levels");
        const std::filesystem::path game = QT_GAME_DATA_DIR;
        std::filesystem::create_directory_symlink(game / "sprites", dir / "sprites");
        std::filesystem::create_directory_symlink(game / "pictures", dir / "pictures");
        std::ofstream level(dir / "levels" / "Level_1.xml");
        level << "<?xml version=\"1.0\"?>\n<Level>\n"
              << "\t<Header ID=\"Header_Level_1\" Block_Type=\"_Info\" MAX_BLOCK_X=\"25\" MAX_BLOCK_Y=\"25\"/>\n";
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                level << "\t<Cell ID=\"Level_1_" << x << "_" << y << "_\" " << CellAttributes(x, y) << "/>\n";
        level << "\t<Timer ID=\"Timer_Level_1\" Block_Type=\"_Timer\" Timer_Hour=\"0\" Timer_Minute=\"5\" "
                 "Timer_Second=\"0\"/>\n"
              << "\t<Gravity ID=\"Gravitation_Level_1\" Block_Type=\"_Gravitation\" Gravitation_Side=\"down\"/>\n"
              << "\t<Control ID=\"Control_Level_1\" Block_Type=\"_ControlSum\" CHECK_SUM=\"0\"/>\n</Level>\n";
        XMLFile::ClearPathInfo();
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir.string(), 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Levels", "/levels/", 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Sprite", "/sprites/", 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Picture", "/pictures/", 1));
    }
    ~Data()
    {
        XMLFile::ClearPathInfo();
        std::filesystem::remove_all(dir);
    }
};

Container* game = nullptr;

// The game step until the load started is over.
void FinishLoad()
{
    while (_Block::IsLevelLoading() == 1)
        _Block::Tick();
}

enum class Part { kWholeLoad, kColumn, kFirstCall, kOldBoard };

void Run(benchmark::State& state, Part part)
{
    if (!std::filesystem::exists(std::filesystem::path(QT_GAME_DATA_DIR) / "sprites")) {
        state.SkipWithError("no generated game data");
        return;
    }
    auto window = platform::Window::Create("bench", kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const Data data;
    DirectDraw ddraw;
    if (Failed(DirectDraw::CreateWindowedDisplay(window.get(), kWidth, kHeight))) {
        state.SkipWithError("no display");
        return;
    }
    SetScreenWidth(kWidth);
    SetScreenHeight(kHeight);
    {
        auto desktop = std::make_unique<Container>(
            ObjectInfo("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container"), nullptr, 0, 0, 0,
            kWidth, kHeight);
        auto container = std::make_unique<Container>(
            ObjectInfo("\\\\_EditorFrame::game_container", "\\\\Container*", "\\\\bench", "Container"), desktop.get(),
            0, 100, 1, kWidth, kHeight - 250);
        auto bar = std::make_unique<ProgressBar>(
            ObjectInfo("\\\\_EditorFrame::load_progressbar", "\\\\ProgressBar*", "\\\\bench", "ProgressBar"),
            desktop.get(), 15, 60, 3, 300, 20);
        game = container.get();
        _EditorFrame::GetState().game_container = game;
        _Block::Init();
        // The pictures are in the cache, as after the first level.
        _Block::LoadLevel(game, bar.get(), 0);
        FinishLoad();

        double calls = 0;
        for (auto _ : state) {
            switch (part) {
            case Part::kWholeLoad:
                _Block::LoadLevel(game, bar.get(), 0);
                FinishLoad();
                calls += kCalls;
                break;
            case Part::kColumn:
                // A column read, never the start or the closing call.
                if (_Block::IsLevelLoading() != 1 || _Block::GetBlockAt(CellIndex(CellIndex::Pair{24, 0}))) {
                    state.PauseTiming();
                    FinishLoad();
                    _Block::LoadLevel(game, bar.get(), 0);
                    state.ResumeTiming();
                }
                _Block::Tick();
                ++calls;
                break;
            case Part::kFirstCall:
                state.PauseTiming();
                FinishLoad();
                _Block::DeleteBoard();
                state.ResumeTiming();
                _Block::LoadLevel(game, bar.get(), 0);
                ++calls;
                break;
            case Part::kOldBoard:
                state.PauseTiming();
                FinishLoad();
                state.ResumeTiming();
                _Block::LoadLevel(game, bar.get(), 0);
                ++calls;
                break;
            }
        }
        FinishLoad();
        state.counters["call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

        Frame::DeleteAllTimers();
        ResetGame();
        game = nullptr;
    }
    Frame::ResetTree();
    Resource::ReleaseAll();
    XMLFile::ResetCache();
}

void WholeLoad(benchmark::State& state)
{
    Run(state, Part::kWholeLoad);
}

void Column(benchmark::State& state)
{
    Run(state, Part::kColumn);
}

void FirstCall(benchmark::State& state)
{
    Run(state, Part::kFirstCall);
}

void OldBoard(benchmark::State& state)
{
    Run(state, Part::kOldBoard);
}

BENCHMARK(WholeLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Column)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirstCall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OldBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
