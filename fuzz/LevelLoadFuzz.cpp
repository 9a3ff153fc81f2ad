// Feeds arbitrary bytes to the level reader as the file of level 1, read
// into a board as the game reads it, beside the play screen's statistics
// panel: the first call, then the game step until the load is over. Read
// twice, so that the second load starts from what the first one left. After
// each load every block must sit in its own cell of a board of at most
// 25 x 25; a block anywhere else aborts. After each input the board and the
// panel go as the play screen's teardown takes them, and a new panel is
// made for the next input: the process always ends with a panel alive, as
// the game does when an error ends it on its play screen. Leaks show through
// the fuzzer's leak check, since all else is freed per input.
//
// A 25 x 25 level file is up to about 58 KB; run with -max_len=65536 (as the
// CI does) so that inputs may be that large.
//
// The sprite folder holds a small picture for every sprite the game has; a
// level naming another one ends in the game's error report (a picture that
// cannot be loaded), which counts as a clean end here once the board is
// cleared.
#include "game/GameReset.hpp"
#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/ImageSave.hpp"
#include "platform/MessageBox.hpp"
#include "platform/Window.hpp"
#include "shell/Exception.hpp"
#include "shell/NumberText.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XPathInfo.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ProgressBar.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Made once and kept to the end of the process, as the game keeps what its
// play screen shows; the panel is made anew for each input.
struct Scene {
    std::string dir;
    platform::Window* window = nullptr;
    DirectDraw* ddraw = nullptr;
    Container* desktop = nullptr;
    Container* game = nullptr;
    Container* low = nullptr;
    ProgressBar* bar = nullptr;
    _BlockStatistic* panel = nullptr;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "level reader: %s\n", what);
        std::abort();
    }
}

void CheckBoard()
{
    const unsigned columns = _Block::GetColumnCount();
    const unsigned rows = _Block::GetRowCount();
    Check(columns <= _Block::kGridSize && rows <= _Block::kGridSize, "board larger than the grid");
    for (unsigned x = 0; x < _Block::kGridSize; ++x)
        for (unsigned y = 0; y < _Block::kGridSize; ++y) {
            const _Block* block = _Block::GetBlockAt(CellIndex(CellIndex::Pair{x, y}));
            if (!block)
                continue;
            Check(x < columns && y < rows, "block outside the board");
            Check(block->GetCell().GetX() == x && block->GetCell().GetY() == y, "block in another cell");
        }
}

// The statistics panel where the play screen puts it.
void MakePanel()
{
    Scene& scene = TheScene();
    scene.panel = new _BlockStatistic(
        ObjectInfo("\\\\fuzz::_statistic", "\\\\_BlockStatistic*", "\\\\fuzz", "_BlockStatistic"), scene.low, 15, 0,
        10000, 785, 150);
}

void Load()
{
    Scene& scene = TheScene();
    _Block::SetLevel(1);
    _Block::LoadLevel(scene.game, scene.bar, 0);
    for (int pass = 0; pass < 40 && _Block::IsLevelLoading() == 1; ++pass)
        _Block::Tick();
    Check(_Block::IsLevelLoading() == 0, "the load did not end");
    CheckBoard();
}

// Every sprite and animation frame of the kinds, one colour each.
void WriteSprites(const std::string& dir)
{
    std::vector<std::string> names = {"skin1_fly_block", "skin1_bomb_block"};
    for (const char* n : {"0", "1", "2"})
        names.push_back(std::string("skin1_iron_block_") + n);
    for (const char* suffix : {"", "1", "1a", "2", "2a", "3", "3a"})
        names.push_back(std::string("skin1_tele_block") + suffix);
    std::vector<std::string> files;
    for (const std::string& name : names) {
        files.push_back(name + ".bmp");
        files.push_back(name + "_active.bmp");
    }
    for (int n = 0; n <= 9; ++n)
        for (const char* suffix : {"", "_active", "_selected", "_unactive"})
            files.push_back("skin1_sprite_block_" + IntToStr(n) + suffix + ".bmp");
    for (const auto& [base, count] : {std::pair{"del1__", 32}, {"fire2__", 32}, {"electro1__", 32}, {"fire1__", 16}})
        for (int n = 1; n <= count; ++n)
            files.push_back(base + IntToStr(n) + ".bmp");

    std::filesystem::create_directories(dir);
    platform::PixelBuffer pixels;
    pixels.Allocate(32, 32, platform::PixelFormat::XRGB8888);
    for (std::size_t i = 0; i < files.size(); ++i) {
        pixels.Fill(0x204060u + static_cast<std::uint32_t>(i) * 0x010305u);
        if (!platform::SaveBmp(pixels, dir + "/" + files[i]))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static platform::RecordingSink boxes;
    platform::SetMessageSink(&boxes);

    Scene& scene = TheScene();
    const char* tmp = std::getenv("TMPDIR");
    scene.dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/qt-fuzz-level-" + std::to_string(::getpid());
    std::filesystem::create_directories(scene.dir + "/levels");
    std::filesystem::create_directories(scene.dir + "/scores");
    WriteSprites(scene.dir + "/sprites");
    XMLFile::ClearPathInfo();
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", scene.dir, 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Levels", "/levels/", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Sprite", "/sprites/", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Picture", "/pictures/", 1));
    XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$HighScores", "/scores/", 1));

    scene.window = platform::Window::Create("fuzz", 800, 600).release();
    scene.ddraw = new DirectDraw();
    if (!scene.window || Failed(DirectDraw::CreateWindowedDisplay(scene.window, 800, 600)))
        std::abort();
    SetScreenWidth(800);
    SetScreenHeight(600);
    scene.desktop = new Container(ObjectInfo("\\\\fuzz::desktop", "\\\\Container*", "\\\\fuzz", "Container"), nullptr,
                                  0, 0, 0, 800, 600);
    scene.game = new Container(ObjectInfo("\\\\fuzz::game_container", "\\\\Container*", "\\\\fuzz", "Container"),
                               scene.desktop, 0, 0, 1, 800, 600);
    scene.low = new Container(ObjectInfo("\\\\fuzz::low_container", "\\\\Container*", "\\\\fuzz", "Container"),
                              scene.desktop, 0, 460, 0, 800, 120);
    scene.bar = new ProgressBar(ObjectInfo("\\\\fuzz::bar", "\\\\ProgressBar*", "\\\\fuzz", "ProgressBar"),
                                scene.desktop, 15, 60, 3, 300, 20);
    MakePanel();
    std::atexit([] { std::filesystem::remove_all(TheScene().dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = TheScene().dir + "/levels/Level_1.xml";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        return 0;

    // The board area of the play screen.
    _EditorFrame::GetState().game_container = TheScene().game;
    _Block::Init();
    try {
        Load();
        Load();
    } catch (const Exception&) {
        // The game's report of a picture that cannot be loaded.
        Exception::ClearErrors();
    }

    // The play screen's teardown: the blocks, then the panel (which writes
    // the high-score table); then a new game, and the panel of the next one.
    Frame::DeleteAllTimers();
    _Block::ClearGrid();
    delete TheScene().panel;
    TheScene().panel = nullptr;
    ResetGame();
    Resource::ReleaseAll();
    XMLFile::ResetCache();
    MakePanel();
    return 0;
}
