// The tree view's work on a grown tree: the copy of the tree's shape (QuadTree::snapshot), the
// diagram's layout of that copy, and both with the words of one node, as the page does once a
// picture while the tree is shown.

#include <benchmark/benchmark.h>

#include <string>

#include "app/treeview/node_words.h"
#include "app/treeview/tree_layout.h"
#include "bench/insert_points.h"
#include "bench/point_sets.h"
#include "geometry/rectangle_class.h"

namespace drawonme::bench {
namespace {

Ref<QuadTree> grownTree(PointSet set, std::size_t n) {
    auto area = makeRef<RectangleClass>();
    area->Init(0, 0, kWindowWidth, kWindowHeight);
    auto tree = makeRef<QuadTree>();
    tree->Init(*area, QuadTree::kDefaultCapacity);
    insertPoints(*tree, points(set, n));
    return tree;
}

void Snapshot(benchmark::State& state, PointSet set) {
    const Ref<QuadTree> tree = grownTree(set, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree->snapshot());
    }
}

void Layout(benchmark::State& state, PointSet set) {
    const TreeSnapshot snapshot =
        grownTree(set, static_cast<std::size_t>(state.range(0)))->snapshot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layOutTree(snapshot));
    }
    state.counters["nodes"] = static_cast<double>(snapshot.nodes.size());
}

void SnapshotLayoutWords(benchmark::State& state, PointSet set) {
    const Ref<QuadTree> tree = grownTree(set, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const TreeSnapshot snapshot = tree->snapshot();
        benchmark::DoNotOptimize(layOutTree(snapshot));
        benchmark::DoNotOptimize(nodeWords(snapshot, 0));  // the root's: every node below it
    }
}

void registerAll() {
    for (const PointSet set : kPointSets) {
        const std::string name(nameOf(set));
        for (auto [what, run] : {std::pair("Snapshot", &Snapshot), std::pair("Layout", &Layout),
                                 std::pair("SnapshotLayoutWords", &SnapshotLayoutWords)}) {
            benchmark::RegisterBenchmark((std::string(what) + "/" + name).c_str(), run, set)
                ->Arg(10'000)
                ->Arg(100'000)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
}  // namespace drawonme::bench
