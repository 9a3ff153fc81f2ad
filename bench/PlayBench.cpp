// Passes of the main loop on the busiest play screen (input, timers, the
// rebuild of the containers, the draw and present, the game step), each
// measured against a bare-SDL anchor that draws the same frame (see
// play/BusyPlay.hpp).
//
// Every kCheckEvery-th pass, from the first on, is a check and is left out
// of the busy figures: the anchor takes copies of the pictures while the
// game draws (the time the copies take is taken off the pass), and its
// frame must be the game's, pixel for pixel; a difference ends the
// benchmark with an error, and the process exits with 1.
//
// Each load is timed over its first kPassesPerLoad passes, while that goes
// on; then the level is loaded again, untimed.
//
// A busy pass is one that rebuilds something: its frame differs from the
// frame before. The counters give the busy passes' min, median, 95th
// percentile and mean (game_*, in microseconds), the anchor's for the same
// passes (anchor_*), and the ratios game / anchor of the median, the p95 and
// the min; `busy` is the share of busy passes, `pictures` the pictures a
// busy frame shows; the time column is the mean of all passes. Run at
// 800 x 600 and 1024 x 768, full screen (16 bits) and in a window (32 bits):
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-bench/bench/bench_play
#include "play/BusyPlay.hpp"

#include "shell/DirectDraw.hpp"
#include "toolkit/Frame.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace busyplay;

constexpr int kPassesPerLoad = 450;
constexpr int kLoads = 3;
constexpr int kCheckEvery = 8;

// Set by a run that could not measure or whose frames differed: the process
// then exits with 1.
bool failed = false;

void Fail(benchmark::State& state, const std::string& why)
{
    failed = true;
    std::fprintf(stderr, "bench_play: %s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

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
    const ScratchData data(width, height, fullScreen);
    Program program;
    if (!program.OnBusyBoard()) {
        Fail(state, "the play screen did not start");
        return;
    }
    Anchor anchor(width, height, fullScreen);
    if (!anchor.Ready()) {
        Fail(state, "no anchor window");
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
            Fail(state, "the program ended");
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
    if (checks == 0) {
        Fail(state, "no frame was checked");
        return;
    }
    if (differing != 0) {
        Fail(state, "the anchor's frame differs from the game's in " + std::to_string(differing) + " pixels over " +
                        std::to_string(checks) + " checks");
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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
