// The headless board: the display on the dummy driver, the game data's
// aliases, a desktop with the play screen's board area (no score label: the
// score is not drawn), and the passes of the main loop without input and
// drawing.
#include "solver/Engine.hpp"

#include "game/GameReset.hpp"
#include "game/_Block.hpp"
#include "game/_BombBlock.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_IronBlock.hpp"
#include "game/_NumberBlock.hpp"
#include "game/_TeleBlock.hpp"
#include "platform/Clock.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ToolkitReset.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace solver {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kPassMs = 13.0;
// A fuse tick every 100 ms of 13 ms passes.
constexpr int kPassesPerTick = 8;

ObjectInfo Record(const std::string& name, const std::string& kind)
{
    return ObjectInfo("\\\\solver::" + name, "\\\\" + kind + "*", "\\\\solver", kind);
}

bool IsMovable(char symbol)
{
    return (symbol >= '0' && symbol <= '9') || levels::TelePair(symbol) != 0;
}

bool Burning(const _BombBlock* bomb)
{
    const ProgressBar* bar = bomb->GetBar();
    return bar && bar->IsShown() == 1 && bar->GetValue() > 0;
}

} // namespace

std::string SpeedName(const Speed& speed)
{
    return std::string(speed.moveBlocks == 1 ? "slow" : "fast") + " blocks, " +
           (speed.gravityBlocks == 1 ? "uniform" : "accelerating") + " gravity";
}

const char* OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::kSettled:
        return "rests";
    case Outcome::kSolved:
        return "is solved";
    case Outcome::kIllegal:
        return "is refused";
    case Outcome::kRestless:
        return "never rests";
    case Outcome::kUnsafe:
        return "a fuse runs out while the player is busy";
    }
    return "?";
}

std::string BoardState::Key() const
{
    std::string key = cells;
    for (const BombState& bomb : bombs) {
        key += static_cast<char>(bomb.cell & 0xFF);
        key += static_cast<char>((bomb.cell >> 8) & 0xFF);
        key += static_cast<char>(bomb.value & 0xFF);
        key += static_cast<char>((bomb.value >> 8) & 0xFF);
    }
    return key;
}

namespace {

// A block at rest and free: what every block of a settled board is.
bool Resting(const _Block* block)
{
    return block->GetIdle() == 1 && block->GetMoveState() == _Block::kAtRest && block->GetMarked() == 0 &&
           block->GetFinished() == 0;
}

template <typename Kind>
bool AllResting(const std::vector<Kind*>& blocks)
{
    return std::all_of(blocks.begin(), blocks.end(), [](const Kind* block) { return Resting(block); });
}

// The symbol of a block on a cell whose level symbol is given.
char SymbolOf(const _Block* block, char start)
{
    if (!block)
        return '#';
    switch (block->GetType()) {
    case _Block::kFly:
        return '.';
    case _Block::kNumber:
        return static_cast<char>('0' + static_cast<const _NumberBlock*>(block)->GetNumber());
    case _Block::kIron:
        // Iron never moves: its plate is the level's.
        return start >= 'I' && start <= 'K' ? start : 'I';
    case _Block::kBomb:
        return '*';
    case _Block::kTele: {
        const auto* tele = static_cast<const _TeleBlock*>(block);
        const int pair = (tele->GetTeleNumber() + 1) / 2 - 1;
        return static_cast<char>((tele->GetTeleType() == _TeleBlock::kSource ? 'A' : 'a') + pair);
    }
    default:
        return '?';
    }
}

} // namespace

bool BoardAtRest()
{
    // The kinds that move or burn; an empty cell a move passes through
    // rests again with its mover.
    if (!AllResting(_NumberBlock::GetLiveBlocks()) || !AllResting(_TeleBlock::GetLiveBlocks()) ||
        !AllResting(_BombBlock::GetLiveBlocks()) || !AllResting(_IronBlock::GetLiveBlocks()))
        return false;
    // A fuse that ran out ignites on the bar's next tick.
    const auto& bombs = _BombBlock::GetLiveBlocks();
    if (!std::all_of(bombs.begin(), bombs.end(), Burning))
        return false;
    return !_Block::GetCheck(_Block::kCheckGravitation) && !_Block::GetCheck(_Block::kCheckNumber) &&
           !_Block::GetCheck(_Block::kCheckStatistic);
}

struct Engine::Impl {
    platform::Clock* previousClock = nullptr;
    platform::VirtualClock clock;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<DirectDraw> ddraw;
    Container* desktop = nullptr;
    _EditorFrame* screen = nullptr;
    Container* board = nullptr;
};

Engine::Engine(const std::string& dataDir) : impl_(std::make_unique<Impl>())
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Ctrl-C and SIGTERM end a long search, as for any command.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    Impl& s = *impl_;

    // The aliases are taken in the data folder; "$CurrentDir" keeps it.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::error_code failed;
    std::filesystem::current_path(dataDir, failed);
    const bool loaded = !failed && XMLFile::LoadPathInfo("environment.xml") == 1;
    std::filesystem::current_path(previous, failed);
    if (!loaded)
        throw std::runtime_error("no game data in " + dataDir + " (build the game first)");

    s.window = platform::Window::Create("solver", kWidth, kHeight);
    s.ddraw = std::make_unique<DirectDraw>();
    if (!s.window || DirectDraw::CreateWindowedDisplay(s.window.get(), kWidth, kHeight) != DD_OK) {
        s.ddraw.reset();
        s.window.reset();
        XMLFile::Shutdown();
        throw std::runtime_error("cannot open the headless display");
    }

    s.previousClock = &platform::GetClock();
    platform::SetClock(&s.clock);
    SetSoundStatus(0);
    ResetToolkit();
    // The blocks keep their pictures' names and build none of them.
    Frame::SetDrawing(0);
    ResetGame();
    s.desktop = new Container(Record("desktop", "Container"), nullptr, 0, 0, 0, kWidth, kHeight);
    s.screen = new _EditorFrame(Record("_EditorFrame", "_EditorFrame"), s.desktop);
    EditorFrameState& play = _EditorFrame::GetState();
    s.board = new Container(Record("game_container", "Container"), s.desktop, 0, _EditorFrame::kBoardTop, 1, kWidth,
                            kHeight - 240);
    play.game_container = s.board;
}

Engine::~Engine()
{
    Impl& s = *impl_;
    ClearBoard();
    // With its widgets, the board area among them.
    delete s.screen;
    ResetGame();
    Frame::DeleteAllTimers();
    Frame::RemoveCurrentHint(nullptr);
    delete s.desktop;
    ResetToolkit();
    DirectMedia::ReleaseAll();
    Resource::ReleaseAll();
    XMLFile::Shutdown();
    s.ddraw.reset();
    s.window.reset();
    platform::SetClock(s.previousClock == &s.clock ? nullptr : s.previousClock);
}

void Engine::ClearBoard()
{
    captured_.reset();
    Frame::DeleteAllTimers();
    _Block::ClearGrid();
    _EditorFrame::DestroyLevelContainer();
    for (const char* check : {_Block::kCheckGravitation, _Block::kCheckNumber, _Block::kCheckStatistic})
        _Block::SetCheck(check, 0);
    bombs_.assign(bombFuses_.size(), nullptr);
}

void Engine::MakeCell(unsigned x, unsigned y, char symbol)
{
    const levels::CellElement element = levels::SymbolElement(symbol, 0);
    _Block::CreateCellBlock(impl_->board, x, y, element.blockType, [&](const char* name) -> std::string {
        for (const auto& [key, value] : element.attributes)
            if (key == name)
                return value;
        return "";
    });
}

void Engine::MakeBomb(int id, const BombState& bomb)
{
    const unsigned columns = level_.Columns();
    const unsigned x = static_cast<unsigned>(bomb.cell) % columns;
    const unsigned y = static_cast<unsigned>(bomb.cell) / columns;
    const std::string fuse = std::to_string(bombFuses_[static_cast<std::size_t>(id)]);
    _Block* block = _Block::CreateCellBlock(impl_->board, x, y, "_BombBlock", [&](const char* name) {
        return std::string(name) == "Bomb_Timer" ? fuse : std::string();
    });
    if (auto* made = dynamic_cast<_BombBlock*>(block); made && made->GetBar())
        made->GetBar()->SetValue(bomb.value);
    bombs_[static_cast<std::size_t>(id)] = block;
}

bool Engine::HasTeleports() const
{
    return !_TeleBlock::GetLiveBlocks().empty();
}

void Engine::Build(const BoardState& state)
{
    ClearBoard();
    const unsigned columns = level_.Columns();
    // Column by column, as the reader makes them: the kinds' lists in its
    // order.
    for (unsigned x = 0; x < columns; ++x)
        for (unsigned y = 0; y < level_.Rows(); ++y)
            if (const char symbol = state.cells[y * columns + x]; symbol != '*')
                MakeCell(x, y, symbol);
    for (std::size_t id = 0; id < state.bombs.size(); ++id)
        if (state.bombs[id].cell >= 0)
            MakeBomb(static_cast<int>(id), state.bombs[id]);
    _TeleBlock::LinkDestinations();
}

void Engine::SetSpeed(const Speed& speed)
{
    SetMoveBlocks(speed.moveBlocks);
    SetGravityBlocks(speed.gravityBlocks);
}

std::size_t Engine::BombsLeft() const
{
    return _BombBlock::GetLiveBlocks().size();
}

Outcome Engine::Start(const levels::Level& level, const Speed& speed)
{
    level_ = level;
    SetSpeed(speed);
    ClearBoard();
    _Block::Init();
    _Block::SetLevel(level.number);
    _Block::SetGravitation(level.GravityCode());
    _Block::SetBoardSize(level.Columns(), level.Rows());
    _Block::SetOrigin(0, 0);
    _Block::SetSelectedCell(0, 0);

    // The bombs in the reader's order (column by column), each with its
    // fuse.
    BoardState state;
    for (const std::string& row : level.rows)
        state.cells += row;
    bombFuses_.clear();
    for (unsigned x = 0; x < level.Columns(); ++x)
        for (unsigned y = 0; y < level.Rows(); ++y)
            if (level.At(x, y) == '*') {
                const unsigned fuse = level.fuses.at(static_cast<std::size_t>(level.BombIndex(x, y)));
                bombFuses_.push_back(fuse);
                state.bombs.push_back({static_cast<int>(y * level.Columns() + x), 10 * fuse});
            }
    bombCount_ = static_cast<int>(bombFuses_.size());
    bombs_.assign(bombFuses_.size(), nullptr);
    // Init asked for all three passes: they stay asked for the first pass.
    const int gravitation = _Block::GetCheck(_Block::kCheckGravitation);
    const int number = _Block::GetCheck(_Block::kCheckNumber);
    const int statistic = _Block::GetCheck(_Block::kCheckStatistic);
    Build(state);
    _Block::SetCheck(_Block::kCheckGravitation, gravitation);
    _Block::SetCheck(_Block::kCheckNumber, number);
    _Block::SetCheck(_Block::kCheckStatistic, statistic);
    _Block::SetBoardActive(1);
    _Block::SetGameRunning(1);

    // The first pass serves the requests: a stable start changes nothing.
    Pass();
    if (_Block::GetGameRunning() != 1)
        return Outcome::kSolved;
    return BoardAtRest() && Capture().cells == state.cells ? Outcome::kSettled : Outcome::kRestless;
}

std::string BoardCells(const levels::Level& level)
{
    const unsigned columns = level.Columns();
    std::string cells(static_cast<std::size_t>(columns) * level.Rows(), '#');
    for (unsigned y = 0; y < level.Rows(); ++y) {
        const std::string& row = level.rows[y];
        for (unsigned x = 0; x < columns; ++x)
            cells[y * columns + x] = SymbolOf(_Block::GetBoardBlock(x, y), row[x]);
    }
    return cells;
}

BoardState Engine::Capture() const
{
    if (captured_)
        return *captured_;
    BoardState state;
    const unsigned columns = level_.Columns();
    state.cells = BoardCells(level_);
    state.bombs.resize(bombs_.size());
    const auto& live = _BombBlock::GetLiveBlocks();
    for (std::size_t id = 0; id < bombs_.size(); ++id) {
        // No bomb is made while the board plays: a live one is the same.
        const auto found = std::find(live.begin(), live.end(), bombs_[id]);
        if (!bombs_[id] || found == live.end())
            continue;
        const _BombBlock* bomb = *found;
        state.bombs[id].cell = static_cast<int>(bomb->GetCell().GetY() * columns + bomb->GetCell().GetX());
        state.bombs[id].value = bomb->GetBar() ? bomb->GetBar()->GetValue() : 0;
    }
    captured_ = state;
    return state;
}

void Engine::Restore(const BoardState& state)
{
    if (rebuildOnRestore_ || !BoardAtRest() || _Block::GetGameRunning() != 1) {
        Build(state);
        _Block::SetBoardActive(1);
        _Block::SetGameRunning(1);
        return;
    }
    // The board already is the state: nothing to make again, unless a bomb
    // lives (bombs are always made anew, their fuses' timers with them).
    const auto bombLives = [](const BombState& bomb) { return bomb.cell >= 0; };
    if (captured_ && *captured_ == state && std::none_of(state.bombs.begin(), state.bombs.end(), bombLives))
        return;
    BoardState now = Capture();
    captured_.reset();
    const unsigned columns = level_.Columns();
    const auto place = [columns](std::size_t i) { return CellIndex(CellIndex::Pair{static_cast<unsigned>(i % columns), static_cast<unsigned>(i / columns)}); };
    bool teleports = false;
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < state.cells.size(); ++i)
        if (state.cells[i] != now.cells[i] && state.cells[i] != '*' && now.cells[i] != '*')
            differ.push_back(i);
    // A block that only moved goes back by a swap of two cells, cheaper
    // than making both again; a block at rest carries nothing of its past.
    for (const std::size_t i : differ) {
        const char want = state.cells[i];
        if (want == now.cells[i] || !IsMovable(want))
            continue;
        for (const std::size_t j : differ)
            if (now.cells[j] == want && state.cells[j] != want) {
                const CellIndex a = place(i);
                const CellIndex b = place(j);
                _Block::SwapCells(a, b);
                for (const CellIndex& cell : {a, b})
                    if (_Block* block = _Block::GetBlockAt(cell)) {
                        block->SetCell(cell.GetX(), cell.GetY());
                        block->SetLeft(cell.GetPixelX());
                        block->SetTop(cell.GetPixelY());
                    }
                std::swap(now.cells[i], now.cells[j]);
                break;
            }
    }
    for (const std::size_t i : differ)
        if (state.cells[i] != now.cells[i]) {
            teleports = teleports || levels::TelePair(state.cells[i]) != 0 || levels::TelePair(now.cells[i]) != 0;
            MakeCell(static_cast<unsigned>(i % columns), static_cast<unsigned>(i / columns), state.cells[i]);
        }
    // Bombs always anew, their fuses as the state has them; the cells that
    // held a bomb and hold none in the state anew too.
    for (std::size_t i = 0; i < state.cells.size(); ++i)
        if (now.cells[i] == '*' && state.cells[i] != '*')
            MakeCell(static_cast<unsigned>(i % columns), static_cast<unsigned>(i / columns), state.cells[i]);
    for (std::size_t id = 0; id < state.bombs.size(); ++id) {
        bombs_[id] = nullptr;
        if (state.bombs[id].cell >= 0)
            MakeBomb(static_cast<int>(id), state.bombs[id]);
    }
    if (teleports)
        _TeleBlock::LinkDestinations();
}

void Engine::Pass()
{
    captured_.reset();
    impl_->clock.Advance(kPassMs);
    impl_->desktop->HandlerTimers();
    _Block::Tick();
}

Outcome Engine::RunUntilRest(int& passes)
{
    for (int i = 0; i < kPassLimit; ++i) {
        Pass();
        ++passes;
        if (_Block::GetGameRunning() != 1)
            return Outcome::kSolved;
        if (BoardAtRest())
            return Outcome::kSettled;
    }
    return Outcome::kRestless;
}

Outcome Engine::Push(unsigned x, unsigned y, int direction, int& passes)
{
    _Block* block = _Block::GetBoardBlock(x, y);
    if (!block || block->GetMovable() != 1 || block->StartPush(direction) != 1)
        return Outcome::kIllegal;
    return RunUntilRest(passes);
}

Outcome Engine::Wait(int& passes)
{
    if (FusePassesLeft() < 0)
        return Outcome::kIllegal;
    // Until a fuse runs out, then until the board rests again.
    const auto burning = [] {
        const auto& live = _BombBlock::GetLiveBlocks();
        return std::all_of(live.begin(), live.end(), Burning);
    };
    for (int i = 0; i < kPassLimit && burning(); ++i) {
        Pass();
        ++passes;
    }
    return RunUntilRest(passes);
}

bool Engine::Idle(int n)
{
    for (int i = 0; i < n; ++i) {
        Pass();
        if (_Block::GetGameRunning() != 1 || !BoardAtRest())
            return false;
    }
    return true;
}

int Engine::PassesOfFuse(unsigned value)
{
    return static_cast<int>(value / 10) * kPassesPerTick;
}

int Engine::FusePassesLeft() const
{
    int least = -1;
    for (const _BombBlock* bomb : _BombBlock::GetLiveBlocks())
        if (Burning(bomb)) {
            const int left = PassesOfFuse(bomb->GetBar()->GetValue());
            least = least < 0 ? left : std::min(least, left);
        }
    return least;
}

} // namespace solver
