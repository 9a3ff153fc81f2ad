// Passes of the main loop on the busiest play screen (input, timers, the
// rebuild of the containers, the draw and present, the game step), each
// measured against a bare-SDL anchor that draws the same frame: every leaf
// picture the frame shows (the desktop's texture, every block, bar, label
// and button) drawn once, cut to where the frame shows it, into one buffer,
// then the same upload and present.
//
// Every kCheckEvery-th pass, from the first on, is a check and is left out
// of the busy figures: the anchor takes copies of the pictures while the
// game draws (see DrawProbe; the time the copies take is taken off the
// pass), and its frame must be the game's, pixel for pixel; a difference
// ends the benchmark with an error.
//
// The board is 25 x 25 with gravity down: numbers fall and vanish in pairs,
// bombs with fuses of 1.7 to 5 s run their fire frames and burn the iron
// around them, the numbers above the burnt iron fall on, and teleports send
// the numbers that come to rest on them. Each load is timed over its first
// kPassesPerLoad passes, while that goes on; then the level is loaded again,
// untimed.
//
// A busy pass is one that rebuilds something: its frame differs from the
// frame before. The counters give the busy passes' min, median, 95th
// percentile and mean (game_*, in microseconds), the anchor's for the same
// passes (anchor_*), and the ratios game / anchor of the median, the p95 and
// the min; `busy` is the share of busy passes, `pictures` the pictures a
// busy frame shows; the time column is the mean of all passes. Run at
// 800 x 600 and 1024 x 768, full screen (16 bits) and in a window (32 bits):
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-bench/bench/bench_play
//
// The real program runs in a scratch copy of the generated data, on a
// virtual clock of 13 ms a pass (no pass waits).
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
#include "shell/Resource.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Sheet.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 25;
constexpr int kPassesPerLoad = 450;
constexpr int kLoads = 3;
constexpr int kCheckEvery = 8;

std::string Number(int n)
{
    return "Block_Type=\"_NumberBlock\" Number=\"" + IntToStr(n % 10) + "\"";
}
std::string Empty() { return "Block_Type=\"_FlyBlock\""; }
std::string Iron(int plate) { return "Block_Type=\"_IronBlock\" Type=\"" + IntToStr(plate % 3) + "\""; }
std::string Bomb(int tenths) { return "Block_Type=\"_BombBlock\" Bomb_Timer=\"" + IntToStr(tenths) + "\""; }
std::string Teleport(bool source, int pair)
{
    return std::string("Block_Type=\"_TeleBlock\" Tele_Type=\"") + (source ? "source" : "destination") +
           "\" Tele_Number=\"" + IntToStr(source ? 2 * pair - 1 : 2 * pair) + "\"";
}

// A field of seven rows from row `top`: numbers on its rows 0, 2 and 4
// that fall and meet in equal pairs, iron on rows 5 and 6 with a bomb every
// third cell of row 5 (fuses from `fuse` tenths on), whose explosions burn
// the iron and let the numbers fall on.
std::string Field(int x, int row, int fuse)
{
    switch (row) {
    case 0:
        return Number(x + 5);
    case 2:
    case 4:
        return Number(x);
    case 5:
        return x % 3 == 1 ? Bomb(fuse + (x * 7) % 19) : Iron(x);
    case 6:
        return Iron(x + 1);
    default:
        return Empty();
    }
}

// Rows from the top: a field (0-6, fuses 1.7 to 3.5 s) that the 800 x 600
// screen shows whole; numbers over teleport sources and empty cells over
// their destinations on rows 7-9, on the iron of row 10, where the numbers
// of the first field fall once its iron burns; two more fields (11-17 and
// 18-24, fuses up to 5 s) below.
std::string Cell(int x, int y)
{
    if (y <= 6)
        return Field(x, y, 17);
    if (y == 9 && x % 6 == 1)
        return Teleport(true, 1 + x / 6 % 3);
    if (y == 9 && x % 6 == 4)
        return Teleport(false, 1 + x / 6 % 3);
    if (y == 8 && x % 6 != 4)
        return Number(x * 3 + 1);
    if (y == 9 || y == 10)
        return Iron(x + y);
    if (y <= 17)
        return Field(x + 3, y - 11, 25);
    return Field(x + 6, y - 18, 32);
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
          << "\t<Gravity ID=\"Gravitation_Level_1\" Block_Type=\"_Gravitation\" Gravitation_Side=\"down\"/>\n"
          << "\t<Control ID=\"Control_Level_1\" Block_Type=\"_ControlSum\" CHECK_SUM=\"0\"/>\n</Level>\n";
    return level.str();
}

// A scratch copy of the game data with the busy level and the screen mode.
struct Data {
    fs::path dir;
    fs::path previous;

    Data(int width, int height, bool fullScreen)
    {
        previous = fs::current_path();
        dir = fs::temp_directory_path() / ("qt-bench-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(QT_GAME_DATA_DIR, dir, fs::copy_options::recursive);
        std::ofstream(dir / "levels" / "Level_1.xml") << BusyLevel();
        std::ifstream in(dir / "settings.xml");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings = std::regex_replace(settings, std::regex("size_x=\"[0-9]*\""), "size_x=\"" + IntToStr(width) + "\"");
        settings =
            std::regex_replace(settings, std::regex("size_y=\"[0-9]*\""), "size_y=\"" + IntToStr(height) + "\"");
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

// ---------------------------------------------------------------- the anchor

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out))
        out = {0, 0, 0, 0};
    return out;
}

// The frame the game shows, drawn with bare SDL from the game's own pictures:
// a list of fills and blits, each already cut to where it lands, made
// untimed from the frame tree, then drawn timed. Made from the pictures as
// they are (wrapped), or from copies of them (for the check, made while the
// game draws, since the game step that follows the drawing changes them).
// Each build makes its own surfaces and frees those of the build before.
class Anchor {
public:
    Anchor(int width, int height, bool fullScreen)
        : width_(width)
        , height_(height)
        , format_(fullScreen ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888)
    {
        window_ = platform::Window::Create("anchor", width, height);
        if (!window_)
            return;
        SDL_Window* native = window_->Native();
        if (fullScreen)
            SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
        renderer_ = SDL_CreateRenderer(native, -1, 0);
        if (!renderer_)
            return;
        if (fullScreen)
            SDL_RenderSetLogicalSize(renderer_, width, height);
        texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format_), format_);
    }
    ~Anchor()
    {
        FreeSurfaces();
        if (frame_)
            SDL_FreeSurface(frame_);
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_SetWindowFullscreen(window_->Native(), 0);
    }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    bool Ready() const { return frame_ && texture_; }
    std::size_t Pictures() const { return pictures_; }

    // What the frame tree shows now.
    void Build(bool copy)
    {
        FreeSurfaces();
        ops_.clear();
        pictures_ = 0;
        copy_ = copy;
        if (Frame* root = Frame::GetRoot())
            Visit(*root, root->GetAbsX(), root->GetAbsY(), {0, 0, width_, height_});
        // Every picture gets its blit mapping now, untimed.
        for (const Op& op : ops_) {
            if (!op.source)
                continue;
            SDL_Rect one{op.from.x, op.from.y, 1, 1};
            SDL_Rect at{0, 0, 1, 1};
            SDL_LowerBlit(op.source, &one, frame_, &at);
        }
    }

    // Draws, uploads and presents the frame (the timed part).
    void Draw()
    {
        for (Op& op : ops_) {
            if (op.source)
                SDL_LowerBlit(op.source, &op.from, frame_, &op.to);
            else
                SDL_FillRect(frame_, &op.to, op.colour);
        }
        SDL_UpdateTexture(texture_, nullptr, frame_->pixels, frame_->pitch);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // The number of pixels in which the anchor's frame differs from the
    // game's.
    long Differing(const platform::PixelBuffer& game) const
    {
        const int bytes = SDL_BYTESPERPIXEL(format_);
        if (game.Width() != width_ || game.Height() != height_ || game.Pitch() != width_ * bytes)
            return static_cast<long>(width_) * height_;
        long differing = 0;
        for (int y = 0; y < height_; ++y) {
            const auto* mine = static_cast<const std::uint8_t*>(frame_->pixels) + y * frame_->pitch;
            const auto* theirs = reinterpret_cast<const std::uint8_t*>(game.Row(y));
            if (std::memcmp(mine, theirs, static_cast<std::size_t>(width_ * bytes)) == 0)
                continue;
            for (int x = 0; x < width_; ++x)
                differing += std::memcmp(mine + x * bytes, theirs + x * bytes, static_cast<std::size_t>(bytes)) != 0;
        }
        return differing;
    }

private:
    struct Op {
        SDL_Surface* source = nullptr; // null: a fill
        SDL_Rect from{};
        SDL_Rect to{};
        Uint32 colour = 0;
    };

    void FreeSurfaces()
    {
        for (SDL_Surface* surface : surfaces_)
            SDL_FreeSurface(surface);
        surfaces_.clear();
    }

    // The game's pixels as an SDL surface, keyed or not: wrapped, or copied.
    SDL_Surface* Picture(const platform::PixelBuffer& pixels, bool keyed)
    {
        ++pictures_;
        SDL_Surface* surface = nullptr;
        if (copy_) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.Width(), pixels.Height(), SDL_BITSPERPIXEL(format_),
                                                     format_);
            for (int y = 0; y < pixels.Height(); ++y)
                std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, pixels.Row(y),
                            static_cast<std::size_t>(pixels.Width() * SDL_BYTESPERPIXEL(format_)));
        } else {
            surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::byte*>(pixels.Row(0)), pixels.Width(),
                                                         pixels.Height(), SDL_BITSPERPIXEL(format_), pixels.Pitch(),
                                                         format_);
        }
        if (keyed)
            SDL_SetColorKey(surface, SDL_TRUE, pixels.ColorKey());
        surfaces_.push_back(surface);
        return surface;
    }

    // A picture whose top-left corner lands at (x, y), cut to the area.
    void Blit(const DirectDrawSurface& dc, int x, int y, const SDL_Rect& area, bool keyed)
    {
        const platform::PixelBuffer* pixels = dc.GetSurface();
        if (!pixels || pixels->Empty())
            return;
        const SDL_Rect to = Intersect({x, y, pixels->Width(), pixels->Height()}, area);
        if (to.w <= 0 || to.h <= 0)
            return;
        ops_.push_back({Picture(*pixels, keyed), {to.x - x, to.y - y, to.w, to.h}, to, 0});
    }

    static bool Drawn(const Frame& child)
    {
        return child.IsShown() == 1 && child.GetComposed() == 1 && child.GetInsideClip() == 1 && child.GetDC() &&
               child.GetDC()->GetAlpha() == 0;
    }

    // A container at (x, y) as the game composes it: its background, its
    // texture before the first child, then the children in their order at
    // their places shifted by the scroll offsets (the arrow buttons
    // unshifted), each cut to the container's area.
    void Visit(Frame& container, int x, int y, const SDL_Rect& area)
    {
        std::vector<Frame*> children;
        if (container.GetNode())
            for (auto* node : container.GetNode()->Children())
                if (Frame* child = node->GetValue(); child && Drawn(*child))
                    children.push_back(child);
        const auto* asContainer = dynamic_cast<const Container*>(&container);
        if (asContainer && asContainer->GetBackgroundColor() != 0)
            ops_.push_back({nullptr, {}, area, asContainer->GetBackgroundColor()});
        if (!container.GetTexture().empty() && !children.empty()) {
            const auto picture = Resource::Find(container.GetTexture(), 0, 0, 0);
            if (picture && picture->GetSurface()) {
                // A keyed texture leaves black where its key is; with a black
                // key that is a plain copy.
                const bool keyed = picture->IsColorKeyed() && picture->GetSurface()->ColorKey() != 0;
                if (keyed)
                    ops_.push_back({nullptr, {}, area, 0});
                for (int ty = 0; ty < container.GetHeight(); ty += picture->GetHeight())
                    for (int tx = 0; tx < container.GetWidth(); tx += picture->GetWidth())
                        Blit(*picture, x + tx, y + ty, area, keyed);
            }
        }
        for (Frame* child : children) {
            const int cx = x + child->GetLeft() - (child->IsScrollButton() ? 0 : container.GetScrollX());
            const int cy = y + child->GetTop() - (child->IsScrollButton() ? 0 : container.GetScrollY());
            if (child->IsContainer())
                Visit(*child, cx, cy, Intersect({cx, cy, child->GetWidth(), child->GetHeight()}, area));
            else
                Blit(*child->GetDC(), cx, cy, area, child->GetDC()->IsColorKeyed() != 0);
        }
    }

    int width_;
    int height_;
    Uint32 format_;
    std::unique_ptr<platform::Window> window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    std::vector<Op> ops_;
    std::vector<SDL_Surface*> surfaces_;
    bool copy_ = false;
    std::size_t pictures_ = 0;
};

// A hidden container of the lowest z-order: the rebuild of the containers
// reaches it last, after every container of the screen has been composed and
// just before the display draws the frame. When armed it lets the anchor
// take its copies then.
class DrawProbe : public Container {
public:
    DrawProbe(Frame* desktop, Anchor& anchor)
        : Container(ObjectInfo("\\\\bench::probe", "\\\\Container*", "\\\\bench", "Container"), desktop, 0, 0,
                    std::numeric_limits<int>::min() + 1, 1, 1)
        , anchor_(anchor)
    {
        Show(0);
    }
    void CopyDCToParent() override
    {
        if (!armed_)
            return;
        armed_ = false;
        taken_ = true;
        const auto start = std::chrono::steady_clock::now();
        anchor_.Build(true);
        spent_ = std::chrono::steady_clock::now() - start;
    }
    void Arm()
    {
        armed_ = true;
        taken_ = false;
        spent_ = {};
    }
    bool Taken() const { return taken_; }
    // The time the copies took, which is no part of the pass.
    std::chrono::steady_clock::duration Spent() const { return spent_; }

private:
    Anchor& anchor_;
    bool armed_ = false;
    bool taken_ = false;
    std::chrono::steady_clock::duration spent_{};
};

// ---------------------------------------------------------------- figures

struct Figures {
    double min = 0;
    double median = 0;
    double p95 = 0;
    double mean = 0;
};

Figures Summarise(std::vector<double> us)
{
    Figures f;
    if (us.empty())
        return f;
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
    f.min = us.front();
    f.median = at(0.5);
    f.p95 = at(0.95);
    double sum = 0;
    for (double v : us)
        sum += v;
    f.mean = sum / static_cast<double>(us.size());
    return f;
}

bool SameFrame(const platform::PixelBuffer& a, const std::vector<std::byte>& b)
{
    const std::size_t bytes = static_cast<std::size_t>(a.Pitch()) * static_cast<std::size_t>(a.Height());
    return b.size() == bytes && std::memcmp(a.Row(0), b.data(), bytes) == 0;
}

void Keep(const platform::PixelBuffer& a, std::vector<std::byte>& b)
{
    b.assign(a.Row(0), a.Row(0) + static_cast<std::ptrdiff_t>(a.Pitch()) * a.Height());
}

double Microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

void PlayPass(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool fullScreen = state.range(2) == 16;
    const Data data(width, height, fullScreen);
    Program program;
    if (!program.running || _Block::GetColumnCount() != kCells || !DirectDraw::GetBackBuffer() ||
        !Frame::GetRoot()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    Anchor anchor(width, height, fullScreen);
    if (!anchor.Ready()) {
        state.SkipWithError("no anchor window");
        return;
    }
    std::unique_ptr<DrawProbe> probe = std::make_unique<DrawProbe>(Frame::GetRoot(), anchor);

    using Clock = std::chrono::steady_clock;
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<std::byte> previous;
    Keep(*DirectDraw::GetBackBuffer(), previous);
    int passes = 0;
    long passesAll = 0;
    long busyAll = 0;
    long checks = 0;
    long differing = 0;
    double timers = 0;
    double pictures = 0;
    for (auto _ : state) {
        if (passes == kPassesPerLoad) {
            program.Reload();
            Keep(*DirectDraw::GetBackBuffer(), previous);
            passes = 0;
        }
        // Every few passes, from the first one on, the pass is a check: the
        // anchor's frame made from the pictures as the game drew them must
        // be the game's frame. A check pass is left out of the figures.
        const bool check = passesAll % kCheckEvery == 0;
        if (check)
            probe->Arm();
        const auto start = Clock::now();
        const bool ran = program.Pass();
        const auto took = Clock::now() - start - (check ? probe->Spent() : Clock::duration{});
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!ran) {
            state.SkipWithError("the program ended");
            break;
        }
        ++passes;
        ++passesAll;
        timers += Frame::GetTimerCount();
        const platform::PixelBuffer& frame = *DirectDraw::GetBackBuffer();
        const bool busy = !SameFrame(frame, previous);
        if (busy) {
            ++busyAll;
            Keep(frame, previous);
        }
        if (check) {
            if (probe->Taken()) {
                anchor.Draw();
                ++checks;
                differing += anchor.Differing(frame);
            }
            continue;
        }
        if (!busy)
            continue;
        game.push_back(Microseconds(took));
        anchor.Build(false);
        pictures += static_cast<double>(anchor.Pictures());
        const auto anchorStart = Clock::now();
        anchor.Draw();
        bare.push_back(Microseconds(Clock::now() - anchorStart));
    }
    probe.reset();
    if (checks == 0 || differing != 0) {
        state.SkipWithError(checks == 0 ? "no frame was checked" : "the anchor's frame differs from the game's");
        return;
    }
    const Figures g = Summarise(game);
    const Figures a = Summarise(bare);
    state.counters["busy"] = passesAll > 0 ? static_cast<double>(busyAll) / static_cast<double>(passesAll) : 0;
    state.counters["checks"] = static_cast<double>(checks);
    state.counters["timers"] = passesAll > 0 ? timers / static_cast<double>(passesAll) : 0;
    state.counters["pictures"] = game.empty() ? 0 : pictures / static_cast<double>(game.size());
    state.counters["game_min"] = g.min;
    state.counters["game_median"] = g.median;
    state.counters["game_p95"] = g.p95;
    state.counters["game_mean"] = g.mean;
    state.counters["anchor_min"] = a.min;
    state.counters["anchor_median"] = a.median;
    state.counters["anchor_p95"] = a.p95;
    state.counters["anchor_mean"] = a.mean;
    state.counters["ratio_min"] = a.min > 0 ? g.min / a.min : 0;
    state.counters["ratio_median"] = a.median > 0 ? g.median / a.median : 0;
    state.counters["ratio_p95"] = a.p95 > 0 ? g.p95 / a.p95 : 0;
    state.counters["boxes"] = static_cast<double>(program.boxes.boxes.size());
}

BENCHMARK(PlayPass)
    ->ArgNames({"w", "h", "bits"})
    ->Args({800, 600, 16})
    ->Args({800, 600, 32})
    ->Args({1024, 768, 16})
    ->Args({1024, 768, 32})
    ->Iterations(kPassesPerLoad * kLoads)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
