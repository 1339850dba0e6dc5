// The structures side by side on the same points (structures/structure.h): this project's
// quadtree, the textbook point quadtree, the k-d tree, the grid of 40 x 30 cells and the plain
// list. Insertion, the 10,000 query boxes and the 1,000 nearest searches of quadtree_bench, on
// uniform points and strokes, 100,000 and 1,000,000 of them; and the worst case of the trees of
// one-point nodes, a straight stroke, which makes them a chain.
//
// Names read Operation/structure/point set/N; times are per iteration: all N inserts, all
// 10,000 queries, all 1,000 searches. Counters: each structure's depth and nodes, and the
// average work of a query (nodes visited, points tested) and of a search.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/point_sets.h"
#include "geometry/bounds.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/vbstack.h"
#include "quadtree/walk_figures.h"
#include "structures/quad_tree_structure.h"
#include "structures/structure.h"

namespace drawonme::bench {

namespace {

constexpr Bounds kClientArea{0, 0, kWindowWidth, kWindowHeight};

// The diagonal of the window, from its top-left corner down to the right, evenly spaced:
// every point goes south-east (or to the high side) of every one before it.
std::vector<Point> straightStroke(std::size_t n) {
    std::vector<Point> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        points.push_back({static_cast<float>(640 * t), static_cast<float>(480 * t)});
    }
    return points;
}

std::unique_ptr<Structure> build(StructureKind kind, std::span<const Point> points) {
    auto structure = makeStructure(kind, kClientArea, {});
    for (const Point& p : points) {
        structure->insert(p.x, p.y);
    }
    return structure;
}

void setShape(benchmark::State& state, const Structure& structure) {
    const TreeFigures figures = structure.figures();
    state.counters["depth"] = figures.depth;
    state.counters["nodes"] = static_cast<double>(figures.nodes);
}

// Insert: N points one at a time into a new structure. Tearing it down is not timed.
void insert(benchmark::State& state, StructureKind kind, std::span<const Point> points) {
    std::unique_ptr<Structure> structure;
    for (auto _ : state) {
        structure = build(kind, points);
        benchmark::DoNotOptimize(structure.get());
        state.PauseTiming();
        setShape(state, *structure);
        structure.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

// Query: the 10,000 boxes, each result a new vector of the points found; for the quadtree its
// own Query, as the window runs it, each result a new stack of the point objects found (the
// structure's interface reads their coordinates from the walk's record, which costs more).
void query(benchmark::State& state, StructureKind kind, std::span<const Point> points) {
    const auto structure = build(kind, points);
    const auto* quadTree = dynamic_cast<const QuadTreeStructure*>(structure.get());
    std::vector<Ref<RectangleClass>> ranges;
    for (const Bounds& box : queryBoxes()) {
        ranges.push_back(makeRef<RectangleClass>());
        ranges.back()->Init(box.x1, box.y1, box.x2, box.y2);
    }
    QueryFigures total;
    for (auto _ : state) {
        total = {};
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            QueryFigures work;
            if (quadTree != nullptr) {
                const Ref<VBSTack> found = quadTree->tree()->Query(*ranges[i], work);
                benchmark::DoNotOptimize(found.get());
            } else {
                const std::vector<StoredPoint> found = structure->query(queryBoxes()[i], work);
                benchmark::DoNotOptimize(found.data());
            }
            total.nodesVisited += work.nodesVisited;
            total.pointsTested += work.pointsTested;
            total.pointsFound += work.pointsFound;
        }
    }
    const auto queries = static_cast<double>(queryBoxes().size());
    setShape(state, *structure);
    state.counters["visited"] = static_cast<double>(total.nodesVisited) / queries;
    state.counters["tested"] = static_cast<double>(total.pointsTested) / queries;
    state.counters["found_per_query"] = static_cast<double>(total.pointsFound) / queries;
}

// Nearest: the stored point nearest to each of the 1,000 positions.
void nearest(benchmark::State& state, StructureKind kind, std::span<const Point> points) {
    const auto structure = build(kind, points);
    NearestFigures total;
    double sum = 0;
    for (auto _ : state) {
        total = {};
        sum = 0;
        for (const Point& p : nearestPositions()) {
            NearestFigures work;
            sum += structure->nearest(p.x, p.y, work)->x;
            total.nodesVisited += work.nodesVisited;
            total.pointsTested += work.pointsTested;
        }
        benchmark::DoNotOptimize(sum);
    }
    const auto searches = static_cast<double>(nearestPositions().size());
    setShape(state, *structure);
    state.counters["x_sum"] = sum;
    state.counters["visited"] = static_cast<double>(total.nodesVisited) / searches;
    state.counters["tested"] = static_cast<double>(total.pointsTested) / searches;
}

std::string nameFor(std::string_view operation, StructureKind kind, std::string_view set,
                    std::size_t n) {
    std::string structure(structureName(kind));
    for (char& c : structure) {
        c = c == '-' ? '_' : c;
    }
    return std::string(operation) + "/" + structure + "/" + std::string(set) + "/" +
           std::to_string(n);
}

template <class Function>
void add(const std::string& name, Function function) {
    benchmark::RegisterBenchmark(name.c_str(), function)->Unit(benchmark::kMillisecond);
}

void addAll(StructureKind kind, std::string_view set, std::span<const Point> points) {
    const std::size_t n = points.size();
    add(nameFor("Insert", kind, set, n), [=](benchmark::State& s) { insert(s, kind, points); });
    add(nameFor("Query", kind, set, n), [=](benchmark::State& s) { query(s, kind, points); });
    add(nameFor("Nearest", kind, set, n), [=](benchmark::State& s) { nearest(s, kind, points); });
}

// The straight strokes, kept for the run.
std::span<const Point> straight(std::size_t n) {
    static std::vector<std::unique_ptr<std::vector<Point>>> kept;
    kept.push_back(std::make_unique<std::vector<Point>>(straightStroke(n)));
    return *kept.back();
}

[[maybe_unused]] const bool registered = [] {
    for (const std::size_t n : {std::size_t{100'000}, std::size_t{1'000'000}}) {
        for (const PointSet set : {PointSet::Uniform, PointSet::Strokes}) {
            for (const StructureKind kind : kStructureKinds) {
                addAll(kind, nameOf(set), points(set, n));
            }
        }
    }
    // Quadratic for the trees of one-point nodes: each point walks the whole chain. Doubling
    // N quadruples their inserts; the others stay linear.
    for (const std::size_t n : {std::size_t{10'000}, std::size_t{20'000}, std::size_t{40'000}}) {
        for (const StructureKind kind : kStructureKinds) {
            addAll(kind, "straight", straight(n));
        }
    }
    return true;
}();

}  // namespace

}  // namespace drawonme::bench
