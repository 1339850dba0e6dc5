// One operation of the quadtree on a grown tree, in a function of its own, for callgrind's
// instruction counts and cache simulation: the benchmarks' rows run their operation as often
// as the clock asks, and a redraw under them runs before the tree's groups lie in walk order.
//
//   callgrind_probe OPERATION SET N
//
// OPERATION is one of
//   insert  the N points of SET into a fresh tree, one at a time (probeInsert)
//   draw    one redraw (Cls, draw, Refresh) of the tree of the N points, after five redraws
//           that put its groups in walk order, as a drawing redrawn as it grows has them
//           (probeDraw)
//   calls   the same redraw's calls replayed from a flat array (probeCalls), after one replay
//   query   the 10,000 query boxes of the benchmarks (probeQuery)
//   cycles  mouse cycles with the left button held, drawing on with the set's next points, as
//           MouseCycle/raster/<set>/N times them: 200 at 10k, 50 at 100k, 20 at 1M
//           (probeCycles; the tree's own functions, Query among them, can be named instead)
// and SET one of uniform, pixels, strokes, blobs. For example:
//
//   valgrind --tool=callgrind --toggle-collect=probeDraw --cache-sim=yes
//       build/release/bench/callgrind_probe draw strokes 1000000

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "app/form/form1.h"
#include "bench/insert_points.h"
#include "bench/point_sets.h"
#include "bench/redraw_floors.h"
#include "drawing/raster_surface.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"

namespace drawonme::bench {
namespace {

constexpr int kWidth = static_cast<int>(kWindowWidth);
constexpr int kHeight = static_cast<int>(kWindowHeight);

Ref<QuadTree> emptyTree() {
    auto tree = makeRef<QuadTree>();
    const auto clientArea = makeRef<RectangleClass>();
    clientArea->Init(0, 0, kWindowWidth, kWindowHeight);
    tree->Init(*clientArea, QuadTree::kDefaultCapacity);
    return tree;
}

}  // namespace
}  // namespace drawonme::bench

// The measured operations, by plain names for --toggle-collect.
extern "C" {

[[gnu::noinline]] void probeInsert(drawonme::QuadTree& tree,
                                   std::span<const drawonme::bench::Point> points) {
    drawonme::bench::insertPoints(tree, points);
}

[[gnu::noinline]] void probeDraw(const drawonme::QuadTree& tree, drawonme::RasterSurface& surface) {
    surface.Cls();
    tree.draw(surface);
    surface.Refresh();
}

[[gnu::noinline]] void probeCalls(drawonme::RasterSurface& surface,
                                  std::span<const drawonme::bench::RecordedShape> shapes) {
    drawonme::bench::replayRedraw(surface, shapes);
}

[[gnu::noinline]] void probeCycles(drawonme::Form1& form,
                                   std::span<const drawonme::bench::Point> moves) {
    for (const drawonme::bench::Point& p : moves) {
        form.Form_MouseMove(1, 0, p.x, p.y);
    }
}

[[gnu::noinline]] std::size_t probeQuery(
    const drawonme::QuadTree& tree,
    const std::vector<drawonme::Ref<drawonme::RectangleClass>>& ranges) {
    std::size_t found = 0;
    for (const auto& range : ranges) {
        found += static_cast<std::size_t>(tree.Query(*range)->count);
    }
    return found;
}
}

int main(int argc, char** argv) {
    using namespace drawonme;
    using namespace drawonme::bench;
    if (argc != 4) {
        std::fputs(
            "usage: callgrind_probe insert|draw|calls|query|cycles uniform|pixels|strokes|blobs "
            "N\n",
            stderr);
        return 2;
    }
    const std::string_view operation = argv[1];
    const std::string_view setName = argv[2];
    const auto n = static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10));
    PointSet set = PointSet::Uniform;
    bool known = false;
    for (const PointSet s : kPointSets) {
        if (nameOf(s) == setName) {
            set = s;
            known = true;
        }
    }
    if (!known || n == 0 || n > kMaxPoints - 200) {
        std::fputs("callgrind_probe: an unknown set, or N not in 1 to 1009800\n", stderr);
        return 2;
    }
    const std::span<const Point> input = points(set, n);
    if (operation == "cycles") {
        RasterSurface surface(kWidth, kHeight);
        Form1 form(surface);
        form.Form_Load();
        insertPoints(*form.Qt(), input);
        const std::size_t cycles = n >= 1'000'000 ? 20 : n >= 100'000 ? 50 : 200;
        probeCycles(form, points(set, n + cycles).subspan(n));
        return 0;
    }
    Ref<QuadTree> tree = emptyTree();
    if (operation == "insert") {
        probeInsert(*tree, input);
        return 0;
    }
    insertPoints(*tree, input);
    RasterSurface surface(kWidth, kHeight);
    if (operation == "draw") {
        for (int i = 0; i < 5; ++i) {
            tree->draw(surface);
        }
        probeDraw(*tree, surface);
    } else if (operation == "calls") {
        const std::vector<RecordedShape> shapes = recordDraw(*tree, kWindowWidth, kWindowHeight);
        replayRedraw(surface, shapes);
        probeCalls(surface, shapes);
    } else if (operation == "query") {
        std::vector<Ref<RectangleClass>> ranges;
        for (const Bounds& box : queryBoxes()) {
            ranges.push_back(makeRef<RectangleClass>());
            ranges.back()->Init(box.x1, box.y1, box.x2, box.y2);
        }
        std::printf("found %zu\n", probeQuery(*tree, ranges));
    } else {
        std::fputs("callgrind_probe: the operation is insert, draw, calls, query or cycles\n",
                   stderr);
        return 2;
    }
    return 0;
}
