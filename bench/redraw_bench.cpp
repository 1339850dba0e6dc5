// One full redraw of the window as every mouse move does it (Cls, Draw of the whole tree,
// Refresh) on the 641 x 481 raster surface, for trees drawn as mouse strokes draw them, and
// Cls alone for comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>

#include "drawing/raster_surface.h"
#include "drawing/recording_surface.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"

namespace drawonme {
namespace {

constexpr int kWidth = 641;
constexpr int kHeight = 481;

// A tree of `count` points from one random walk of whole pixels, as the mouse reports them:
// each step 1 to 5 pixels long in a random direction, clipped to the window. Fixed seed.
Ref<QuadTree> strokeTree(std::int64_t count) {
    auto tree = makeRef<QuadTree>();
    auto window = makeRef<RectangleClass>();
    window->Init(0, 0, kWidth, kHeight);
    tree->Init(*window, 4);

    std::mt19937_64 random(20240917);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> length(1, 5);
    double x = kWidth / 2;
    double y = kHeight / 2;
    for (std::int64_t i = 0; i < count; ++i) {
        const double a = angle(random);
        const int step = length(random);
        x = std::clamp(x + step * std::cos(a), 0.0, kWidth - 1.0);
        y = std::clamp(y + step * std::sin(a), 0.0, kHeight - 1.0);
        auto point = makeRef<PointClass>();
        point->Init(static_cast<float>(std::round(x)), static_cast<float>(std::round(y)));
        tree->Insert(point);
    }
    return tree;
}

// Building a million-point tree takes far longer than drawing it, so each size is built once.
const QuadTree& cachedTree(std::int64_t count) {
    static std::map<std::int64_t, Ref<QuadTree>> trees;
    auto [it, inserted] = trees.try_emplace(count);
    if (inserted) {
        it->second = strokeTree(count);
    }
    return *it->second;
}

void BM_Cls(benchmark::State& state) {
    RasterSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        surface.Cls();
        benchmark::DoNotOptimize(surface.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Cls)->Unit(benchmark::kMicrosecond);

void BM_Redraw(benchmark::State& state) {
    const QuadTree& tree = cachedTree(state.range(0));
    RasterSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        surface.Cls();
        tree.draw(surface);
        surface.Refresh();
        benchmark::DoNotOptimize(surface.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(tree.nodeCount());
    state.counters["depth"] = tree.depth();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Redraw)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same drawing calls replayed straight into the surface, without walking the tree: the
// surface's own share of a redraw.
void BM_RedrawCallsOnly(benchmark::State& state) {
    const QuadTree& tree = cachedTree(state.range(0));
    RecordingSurface recording(kWidth, kHeight);
    tree.draw(recording);
    RasterSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        surface.Cls();
        for (const RecordingSurface::Call& call : recording.calls()) {
            if (call.op == RecordingSurface::Op::Box) {
                surface.Line(call.x1, call.y1, call.x2, call.y2, LineShape::Box);
            } else {
                surface.Circle(call.x1, call.y1, call.x2);
            }
        }
        surface.Refresh();
        benchmark::DoNotOptimize(surface.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawCallsOnly)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawonme
