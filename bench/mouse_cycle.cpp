// The mouse cycle timed by a plain program, so that the same code runs natively, under Node
// and in a browser (bench/mouse_cycle.html): for each N, a form over a raster surface holding
// the first N stroke points, then rounds of cycles with the left button held, drawing on with
// the strokes' next points, as the window runs them (MouseCycle/raster/strokes/N of
// quadtree_bench).
//
//   mouse_cycle [N...]        (default 10000 100000)
//
// Prints, for each N, the median and the fastest round in milliseconds per cycle, and a
// checksum of the last picture, which must be the same in every build.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form/form1.h"
#include "bench/insert_points.h"
#include "bench/point_sets.h"
#include "drawing/raster_surface.h"

namespace drawonme::bench {
namespace {

constexpr int kRounds = 15;
constexpr std::chrono::seconds kWarmUp{1};
constexpr int kWarmUpCycles = 5;

// Each cycle stores a point, so few cycles keep the tree's growth small next to N.
int cyclesPerRound(std::size_t n) {
    return n >= 1'000'000 ? 4 : n >= 100'000 ? 10 : 50;
}

std::uint32_t checksum(const RasterSurface& surface) {
    std::uint32_t hash = 2166136261U;  // FNV-1a over the pixel words
    for (const std::uint32_t pixel : surface.pixels()) {
        hash = (hash ^ pixel) * 16777619U;
    }
    return hash;
}

void timeCycles(std::size_t n) {
    using Clock = std::chrono::steady_clock;
    RasterSurface surface(static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
    Form1 form(surface);
    form.Form_Load();
    const auto strokes = points(PointSet::Strokes, kMaxPoints);
    insertPoints(*form.Qt(), strokes.first(n));
    std::size_t next = n;
    const auto cycle = [&] {
        const Point& p = strokes[next++ % strokes.size()];
        form.Form_MouseMove(1, 0, p.x, p.y);
    };
    // Warm up: a JIT compiles the hot code with its optimising tier only after a while. Cycles
    // without a button run the same code but store nothing, so the tree stays at N points.
    const Clock::time_point warmUpStart = Clock::now();
    for (std::size_t i = 0; Clock::now() - warmUpStart < kWarmUp; ++i) {
        const Point& p = strokes[(n + i) % strokes.size()];
        form.Form_MouseMove(0, 0, p.x, p.y);
    }
    for (int i = 0; i < kWarmUpCycles; ++i) {
        cycle();
    }
    const int cycles = cyclesPerRound(n);
    std::vector<double> milliseconds;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < cycles; ++i) {
            cycle();
        }
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        milliseconds.push_back(elapsed.count() / cycles);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf(
        "MouseCycle/raster/strokes/%zu: median %.3f ms, fastest %.3f ms per cycle "
        "(%d rounds of %d); picture checksum %08x\n",
        n, milliseconds[milliseconds.size() / 2], milliseconds.front(), kRounds, cycles,
        checksum(surface));
}

}  // namespace
}  // namespace drawonme::bench

int main(int argc, char* argv[]) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (sizes.empty()) {
        sizes = {10'000, 100'000};
    }
    for (const std::size_t n : sizes) {
        if (n == 0 || n > drawonme::bench::kMaxPoints) {
            std::fprintf(stderr, "mouse_cycle: N must be between 1 and %zu\n",
                         drawonme::bench::kMaxPoints);
            return 2;
        }
        drawonme::bench::timeCycles(n);
    }
    std::printf("done\n");
    return 0;
}
