// The quadtree against its peers, in one run on the same inputs: insertion, range queries,
// nearest searches, heap bytes per stored point, and the redraw and mouse cycle of the window on
// the raster surface (against the same frame painted with QPainter, and against Cls alone), with
// the floors under the redraw: its calls replayed without the walk, and its circles' bare pixel
// stores without the surface; and the cost of one such frame in a GIF.
//
// Names read Operation/index/point set/N; times are per iteration: all N inserts, all 10,000
// queries, all 1,000 nearest searches, one redraw (or its floors), one mouse cycle, one GIF frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/form/form1.h"
#include "bench/heap_counter.h"
#include "bench/insert_points.h"
#include "bench/point_sets.h"
#include "bench/redraw_floors.h"
#include "drawing/gif_encoder.h"
#include "drawing/raster_surface.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/boost_rtree_peer.h"
#include "quadtree/walk_figures.h"

#ifdef DRAWONME_BENCH_QPAINTER
#include "bench/qpainter_surface.h"
#endif

namespace drawonme::bench {

namespace {

constexpr int kWidth = static_cast<int>(kWindowWidth);
constexpr int kHeight = static_cast<int>(kWindowHeight);
constexpr std::size_t kSizes[] = {10'000, 100'000, 1'000'000};

// A tree over the client area, filled as the window fills it.
Ref<QuadTree> buildTree(std::span<const Point> points) {
    auto tree = makeRef<QuadTree>();
    const auto clientArea = makeRef<RectangleClass>();
    clientArea->Init(0, 0, kWindowWidth, kWindowHeight);
    tree->Init(*clientArea, QuadTree::kDefaultCapacity);
    insertPoints(*tree, points);
    return tree;
}

template <class Rtree>
std::unique_ptr<Rtree> buildRtree(std::span<const Point> points) {
    auto tree = std::make_unique<Rtree>();
    for (const Point& p : points) {
        tree->insert(RtreePoint(p.x, p.y));
    }
    return tree;
}

void setPointsProcessed(benchmark::State& state, std::size_t n) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// Insert: N new points one at a time into a fresh root. Tearing the tree down is not timed.
void insertQuadTree(benchmark::State& state, PointSet set, std::size_t n) {
    const auto input = points(set, n);
    for (auto _ : state) {
        Ref<QuadTree> tree = buildTree(input);
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree = nullptr;
        state.ResumeTiming();
    }
    setPointsProcessed(state, n);
}

template <class Rtree>
void insertRtree(benchmark::State& state, PointSet set, std::size_t n) {
    const auto input = points(set, n);
    for (auto _ : state) {
        auto tree = buildRtree<Rtree>(input);
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    setPointsProcessed(state, n);
}

void setQueryCounters(benchmark::State& state, std::int64_t found) {
    const auto queries = static_cast<double>(queryBoxes().size());
    state.counters["found_per_query"] = static_cast<double>(found) / queries;
}

// Query: the 10,000 boxes, each result a new stack holding the stored points inside.
void queryQuadTree(benchmark::State& state, PointSet set, std::size_t n) {
    const Ref<QuadTree> tree = buildTree(points(set, n));
    std::vector<Ref<RectangleClass>> ranges;
    for (const Bounds& box : queryBoxes()) {
        ranges.push_back(makeRef<RectangleClass>());
        ranges.back()->Init(box.x1, box.y1, box.x2, box.y2);
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Ref<RectangleClass>& range : ranges) {
            const Ref<VBSTack> result = tree->Query(*range);
            found += result->count;
        }
        benchmark::DoNotOptimize(found);
    }
    setQueryCounters(state, found);
}

template <class Rtree>
void queryRtree(benchmark::State& state, PointSet set, std::size_t n) {
    const auto tree = buildRtree<Rtree>(points(set, n));
    std::vector<RtreeBox> ranges;
    for (const Bounds& box : queryBoxes()) {
        ranges.push_back(closedBox(box));
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const RtreeBox& range : ranges) {
            std::vector<RtreePoint> result;
            tree->query(bgi::intersects(range), std::back_inserter(result));
            found += static_cast<std::int64_t>(result.size());
        }
        benchmark::DoNotOptimize(found);
    }
    setQueryCounters(state, found);
}

// Nearest: the stored point nearest to each of the 1,000 positions.
void nearestQuadTree(benchmark::State& state, PointSet set, std::size_t n) {
    const Ref<QuadTree> tree = buildTree(points(set, n));
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const Point& p : nearestPositions()) {
            sum += tree->Nearest(p.x, p.y)->x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["x_sum"] = sum;
    NearestFigures total;
    for (const Point& p : nearestPositions()) {
        NearestFigures figures;
        (void)tree->Nearest(p.x, p.y, figures);
        total.nodesVisited += figures.nodesVisited;
        total.pointsTested += figures.pointsTested;
    }
    const auto searches = static_cast<double>(nearestPositions().size());
    state.counters["visited"] = static_cast<double>(total.nodesVisited) / searches;
    state.counters["tested"] = static_cast<double>(total.pointsTested) / searches;
}

// The plain list: every point measured, the nearest kept.
void nearestScan(benchmark::State& state, PointSet set, std::size_t n) {
    const std::vector<Point> list(points(set, n).begin(), points(set, n).end());
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const Point& p : nearestPositions()) {
            const Point* best = &list.front();
            double bestDistance = std::numeric_limits<double>::infinity();
            for (const Point& q : list) {
                const double dx = static_cast<double>(q.x) - p.x;
                const double dy = static_cast<double>(q.y) - p.y;
                const double d = dx * dx + dy * dy;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = &q;
                }
            }
            sum += best->x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["x_sum"] = sum;
}

// The R-tree's own nearest search, on a tree built by inserts or packed from all the points at
// once.
template <class Rtree, bool kPacked>
void nearestRtree(benchmark::State& state, PointSet set, std::size_t n) {
    std::unique_ptr<Rtree> tree;
    if constexpr (kPacked) {
        std::vector<RtreePoint> all;
        for (const Point& p : points(set, n)) {
            all.emplace_back(p.x, p.y);
        }
        tree = std::make_unique<Rtree>(all.begin(), all.end());
    } else {
        tree = buildRtree<Rtree>(points(set, n));
    }
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const Point& p : nearestPositions()) {
            RtreePoint found(0, 0);
            tree->query(bgi::nearest(RtreePoint(p.x, p.y), 1), &found);
            sum += found.get<0>();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["x_sum"] = sum;
}

// The like-for-like peer: an R* tree of the same kind of shared point objects, each query a
// new stack holding the objects found, as Query returns them.
void queryRtreeObjects(benchmark::State& state, PointSet set, std::size_t n) {
    RtreeObjectsRstar rtree;
    for (const Point& p : points(set, n)) {
        const auto point = makeRef<PointClass>();
        point->Init(p.x, p.y);
        rtree.insert(rtreeObject(point));
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Bounds& range : queryBoxes()) {
            const Ref<VBSTack> result = queryObjects(rtree, range);
            found += result->count;
        }
        benchmark::DoNotOptimize(found);
    }
    setQueryCounters(state, found);
}

// Memory: heap bytes held after the N inserts, per stored point (the points included). The
// point set is made before the count starts: made on first use, it would count in the first row
// of its set when the rows run alone.
void memoryQuadTree(benchmark::State& state, PointSet set, std::size_t n) {
    const auto input = points(set, n);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const HeapCount count;
        const Ref<QuadTree> tree = buildTree(input);
        bytes = count.liveBytes();
    }
    state.counters["bytes_per_point"] = static_cast<double>(bytes) / static_cast<double>(n);
}

template <class Rtree>
void memoryRtree(benchmark::State& state, PointSet set, std::size_t n) {
    const auto input = points(set, n);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const HeapCount count;
        const auto tree = buildRtree<Rtree>(input);
        bytes = count.liveBytes();
    }
    state.counters["bytes_per_point"] = static_cast<double>(bytes) / static_cast<double>(n);
}

// The shapes of a redraw, as counters: per shape and per circle figures follow from them.
void setShapeCounters(benchmark::State& state, std::span<const RecordedShape> shapes) {
    const auto circles = std::count_if(shapes.begin(), shapes.end(),
                                       [](const RecordedShape& shape) { return !shape.box; });
    state.counters["shapes"] = static_cast<double>(shapes.size());
    state.counters["circles"] = static_cast<double>(circles);
}

// One full redraw of a tree of N stroke points: Cls, Draw, Refresh.
template <class Surface>
void redraw(benchmark::State& state, std::size_t n) {
    Surface surface(kWidth, kHeight);
    const Ref<QuadTree> tree = buildTree(points(PointSet::Strokes, n));
    for (auto _ : state) {
        surface.Cls();
        tree->draw(surface);
        surface.Refresh();
    }
    state.counters["nodes"] = static_cast<double>(tree->nodeCount());
    setShapeCounters(state, recordDraw(*tree, kWindowWidth, kWindowHeight));
}

// The first redraw of a tree that was built without being drawn: it first copies the node
// groups into walk order, which later redraws find done (and a drawing that grows redoes only
// when an eighth of its groups are new).
void firstRedraw(benchmark::State& state, std::size_t n) {
    RasterSurface surface(kWidth, kHeight);
    const auto input = points(PointSet::Strokes, n);
    for (auto _ : state) {
        state.PauseTiming();
        Ref<QuadTree> tree = buildTree(input);
        state.ResumeTiming();
        surface.Cls();
        tree->draw(surface);
        surface.Refresh();
        state.PauseTiming();
        tree = nullptr;
        state.ResumeTiming();
    }
}

// The floor of the surface: the same redraw's calls replayed from a flat array.
void replayedCalls(benchmark::State& state, std::size_t n) {
    RasterSurface surface(kWidth, kHeight);
    const auto shapes =
        recordDraw(*buildTree(points(PointSet::Strokes, n)), kWindowWidth, kWindowHeight);
    for (auto _ : state) {
        replayRedraw(surface, shapes);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    setShapeCounters(state, shapes);
}

// The floor of the memory: a clear and the same circles' ring stores, without the surface.
void ringStores(benchmark::State& state, std::size_t n) {
    const auto shapes =
        recordDraw(*buildTree(points(PointSet::Strokes, n)), kWindowWidth, kWindowHeight);
    RingStores stores(shapes);
    for (auto _ : state) {
        stores.run();
        benchmark::DoNotOptimize(stores.pixels());
    }
    setShapeCounters(state, shapes);
}

void clsAlone(benchmark::State& state) {
    RasterSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        surface.Cls();
        benchmark::DoNotOptimize(surface.pixels().data());
    }
}

// One full mouse cycle with a button held, drawing on from a tree of N stroke points: each
// iteration stores one more point, redraws and queries around the cursor.
void mouseCycle(benchmark::State& state, std::size_t n) {
    RasterSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    const auto strokes = points(PointSet::Strokes, kMaxPoints);
    insertPoints(*form.Qt(), strokes.first(n));
    std::size_t next = n;
    for (auto _ : state) {
        const Point& p = strokes[next++ % strokes.size()];
        form.Form_MouseMove(1, 0, p.x, p.y);
    }
}

// One frame of an animation added to a GIF: the difference from the frame before found,
// indexed and compressed. The two frames alternate: the window after N - N/240 and after N
// stroke points, a step of the default 240-frame animation of N moves, each with its red
// circles where its cursor was.
void gifFrame(benchmark::State& state, std::size_t n) {
    RasterSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    const auto strokes = points(PointSet::Strokes, n);
    std::array<std::vector<std::uint32_t>, 2> frames;
    const std::size_t earlier = n - n / 240;
    for (std::size_t i = 0; i < n; ++i) {
        const bool drawn = i + 1 == earlier || i + 1 == n;
        if (drawn) {
            form.Form_MouseMove(1, 0, strokes[i].x, strokes[i].y);
            frames[i + 1 == n ? 1 : 0].assign(surface.pixels().begin(), surface.pixels().end());
        } else {
            form.storeMove(1, strokes[i].x, strokes[i].y);
        }
    }
    GifEncoder encoder(kWidth, kHeight, std::array{kWhite, kBlack, RGB(255, 0, 0)});
    std::size_t next = 0;
    for (auto _ : state) {
        encoder.addFrame(frames[next++ % 2], 4);
    }
    state.counters["bytes_per_frame"] =
        static_cast<double>(encoder.finish().size()) / static_cast<double>(next);
}

std::string nameFor(std::string_view operation, std::string_view index, PointSet set,
                    std::size_t n) {
    return std::string(operation) + "/" + std::string(index) + "/" + std::string(nameOf(set)) +
           "/" + std::to_string(n);
}

template <class Function>
void add(const std::string& name, Function function) {
    benchmark::RegisterBenchmark(name.c_str(), function)->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool registered = [] {
    for (const std::size_t n : kSizes) {
        for (const PointSet set : kPointSets) {
            add(nameFor("Insert", "quadtree", set, n),
                [=](benchmark::State& s) { insertQuadTree(s, set, n); });
            add(nameFor("Insert", "rtree_linear16", set, n),
                [=](benchmark::State& s) { insertRtree<RtreeLinear>(s, set, n); });
            add(nameFor("Insert", "rtree_quadratic16", set, n),
                [=](benchmark::State& s) { insertRtree<RtreeQuadratic>(s, set, n); });
            add(nameFor("Insert", "rtree_rstar16", set, n),
                [=](benchmark::State& s) { insertRtree<RtreeRstar>(s, set, n); });
        }
    }
    for (const std::size_t n : kSizes) {
        for (const PointSet set : kPointSets) {
            add(nameFor("Query", "quadtree", set, n),
                [=](benchmark::State& s) { queryQuadTree(s, set, n); });
            add(nameFor("Query", "rtree_linear16", set, n),
                [=](benchmark::State& s) { queryRtree<RtreeLinear>(s, set, n); });
            add(nameFor("Query", "rtree_quadratic16", set, n),
                [=](benchmark::State& s) { queryRtree<RtreeQuadratic>(s, set, n); });
            add(nameFor("Query", "rtree_rstar16", set, n),
                [=](benchmark::State& s) { queryRtree<RtreeRstar>(s, set, n); });
            add(nameFor("Query", "rtree_rstar16_objects", set, n),
                [=](benchmark::State& s) { queryRtreeObjects(s, set, n); });
        }
    }
    for (const std::size_t n : {std::size_t{100'000}, std::size_t{1'000'000}}) {
        for (const PointSet set : {PointSet::Uniform, PointSet::Blobs}) {
            add(nameFor("Nearest", "quadtree", set, n),
                [=](benchmark::State& s) { nearestQuadTree(s, set, n); });
            add(nameFor("Nearest", "scan", set, n),
                [=](benchmark::State& s) { nearestScan(s, set, n); });
            add(nameFor("Nearest", "rtree_linear16", set, n),
                [=](benchmark::State& s) { nearestRtree<RtreeLinear, false>(s, set, n); });
            add(nameFor("Nearest", "rtree_packed16", set, n),
                [=](benchmark::State& s) { nearestRtree<RtreeLinear, true>(s, set, n); });
        }
    }
    for (const std::size_t n : kSizes) {
        for (const PointSet set : kPointSets) {
            const auto once = [](const std::string& name, auto function) {
                benchmark::RegisterBenchmark(name.c_str(), function)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
            };
            once(nameFor("Memory", "quadtree", set, n),
                 [=](benchmark::State& s) { memoryQuadTree(s, set, n); });
            once(nameFor("Memory", "rtree_linear16", set, n),
                 [=](benchmark::State& s) { memoryRtree<RtreeLinear>(s, set, n); });
            once(nameFor("Memory", "rtree_quadratic16", set, n),
                 [=](benchmark::State& s) { memoryRtree<RtreeQuadratic>(s, set, n); });
            once(nameFor("Memory", "rtree_rstar16", set, n),
                 [=](benchmark::State& s) { memoryRtree<RtreeRstar>(s, set, n); });
        }
    }
    add("Cls/raster", [](benchmark::State& s) { clsAlone(s); });
    for (const std::size_t n : kSizes) {
        add(nameFor("Redraw", "raster", PointSet::Strokes, n),
            [=](benchmark::State& s) { redraw<RasterSurface>(s, n); });
        benchmark::RegisterBenchmark(nameFor("FirstRedraw", "raster", PointSet::Strokes, n).c_str(),
                                     [=](benchmark::State& s) { firstRedraw(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n >= 1'000'000 ? 5 : 20);
        add(nameFor("RedrawCalls", "raster", PointSet::Strokes, n),
            [=](benchmark::State& s) { replayedCalls(s, n); });
        add(nameFor("RingStores", "bare", PointSet::Strokes, n),
            [=](benchmark::State& s) { ringStores(s, n); });
#ifdef DRAWONME_BENCH_QPAINTER
        add(nameFor("Redraw", "qpainter", PointSet::Strokes, n),
            [=](benchmark::State& s) { redraw<QPainterSurface>(s, n); });
#endif
        // Each cycle stores a point, so the iterations are fixed to keep the tree's growth
        // small next to N.
        benchmark::RegisterBenchmark(nameFor("MouseCycle", "raster", PointSet::Strokes, n).c_str(),
                                     [=](benchmark::State& s) { mouseCycle(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n >= 1'000'000 ? 20
                         : n >= 100'000 ? 50
                                        : 200);
        add(nameFor("GifFrame", "raster", PointSet::Strokes, n),
            [=](benchmark::State& s) { gifFrame(s, n); });
    }
    return true;
}();

}  // namespace

}  // namespace drawonme::bench
