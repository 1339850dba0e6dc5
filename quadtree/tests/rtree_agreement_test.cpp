// The benchmarks compare the quadtree's range query with Boost.Geometry's R-tree. This checks
// that the comparison is like with like: for the same points and the same half-open boxes,
// every R-tree flavour finds the same points as the quadtree, including points that lie
// exactly on a box's edges, where closed and half-open boxes differ; and the R-tree of point
// objects returns the very objects that Query returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/boost_rtree_peer.h"

namespace drawonme {
namespace {

using bench::RtreePoint;
using Coordinates = std::vector<std::pair<float, float>>;

constexpr float kWidth = 641;
constexpr float kHeight = 481;

struct PointSetCase {
    const char* name;
    Coordinates points;
};

Coordinates randomSingles(std::mt19937& random, int n) {
    std::uniform_real_distribution<float> xs(0, kWidth);
    std::uniform_real_distribution<float> ys(0, kHeight);
    Coordinates points;
    for (int i = 0; i < n; ++i) {
        points.emplace_back(xs(random), ys(random));
    }
    return points;
}

// Whole pixels put many points exactly on the edges of whole-pixel boxes.
Coordinates wholePixels(std::mt19937& random, int n) {
    Coordinates points;
    for (auto [x, y] : randomSingles(random, n)) {
        points.emplace_back(std::floor(x), std::floor(y));
    }
    return points;
}

// A stack of coincident points deep enough to reach the depth limit, among a few others.
Coordinates coincident(std::mt19937& random) {
    Coordinates points(3000, {100, 200});
    for (auto p : wholePixels(random, 500)) {
        points.push_back(p);
    }
    return points;
}

std::vector<Bounds> boxes(std::mt19937& random) {
    std::uniform_real_distribution<float> xs(0, kWidth);
    std::uniform_real_distribution<float> ys(0, kHeight);
    std::vector<Bounds> result = {
        {0, 0, kWidth, kHeight},  // everything
        {100, 200, 101, 201},     // exactly the coincident stack
        {99, 199, 100, 200},      // ends exactly where the stack starts: nothing of it
        {100, 200, 100, 300},     // zero width
        {-50, -50, 10, 10},       // over the top-left corner
        {600, 440, 700, 500},     // over the bottom-right corner
    };
    for (int i = 0; i < 300; ++i) {
        const float x = xs(random);
        const float y = ys(random);
        result.push_back({x - 40, y - 30, x + 40, y + 30});  // as the mouse cycle searches
        const float px = std::floor(x);
        const float py = std::floor(y);
        result.push_back({px - 40, py - 30, px + 40, py + 30});  // whole-pixel edges
    }
    return result;
}

Coordinates sorted(Coordinates points) {
    std::sort(points.begin(), points.end());
    return points;
}

Coordinates queryTree(QuadTree& tree, const Bounds& box) {
    const auto range = makeRef<RectangleClass>();
    range->Init(box.x1, box.y1, box.x2, box.y2);
    const Ref<VBSTack> result = tree.Query(*range);
    Coordinates found;
    for (std::int32_t i = 0; i < result->count; ++i) {
        const auto point = result->GetItem(Variant(i)).as<PointClass>();
        found.emplace_back(point->x, point->y);
    }
    return sorted(std::move(found));
}

template <class Rtree>
Coordinates queryRtree(const Rtree& rtree, const Bounds& box) {
    std::vector<RtreePoint> result;
    rtree.query(bench::bgi::intersects(bench::closedBox(box)), std::back_inserter(result));
    Coordinates found;
    for (const RtreePoint& p : result) {
        found.emplace_back(p.get<0>(), p.get<1>());
    }
    return sorted(std::move(found));
}

template <class Rtree>
void expectSameAsTree(QuadTree& tree, const Coordinates& points, const std::vector<Bounds>& ranges,
                      const char* flavour) {
    SCOPED_TRACE(flavour);
    Rtree rtree;
    for (auto [x, y] : points) {
        rtree.insert(RtreePoint(x, y));
    }
    for (const Bounds& box : ranges) {
        ASSERT_EQ(queryRtree(rtree, box), queryTree(tree, box))
            << "box " << box.x1 << ", " << box.y1 << " - " << box.x2 << ", " << box.y2;
    }
}

std::vector<const Object*> objectsIn(const VBSTack& stack) {
    std::vector<const Object*> objects;
    for (std::int32_t i = 0; i < stack.count; ++i) {
        objects.push_back(stack.GetItem(Variant(i)).as<PointClass>().get());
    }
    std::sort(objects.begin(), objects.end());
    return objects;
}

void expectSameObjectsAsTree(QuadTree& tree, const std::vector<Ref<PointClass>>& points,
                             const std::vector<Bounds>& ranges) {
    SCOPED_TRACE("rstar<16> of objects");
    bench::RtreeObjectsRstar rtree;
    for (const Ref<PointClass>& point : points) {
        rtree.insert(bench::rtreeObject(point));
    }
    for (const Bounds& box : ranges) {
        const auto range = makeRef<RectangleClass>();
        range->Init(box.x1, box.y1, box.x2, box.y2);
        ASSERT_EQ(objectsIn(*bench::queryObjects(rtree, box)), objectsIn(*tree.Query(*range)))
            << "box " << box.x1 << ", " << box.y1 << " - " << box.x2 << ", " << box.y2;
    }
}

TEST(RtreeAgreement, EveryFlavourFindsWhatTheQuadtreeFinds) {
    std::mt19937 random(11);
    const std::vector<Bounds> ranges = boxes(random);
    const PointSetCase cases[] = {
        {"random Singles", randomSingles(random, 20000)},
        {"whole pixels", wholePixels(random, 20000)},
        {"coincident points", coincident(random)},
    };
    for (const PointSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tree = makeRef<QuadTree>();
        const auto window = makeRef<RectangleClass>();
        window->Init(0, 0, kWidth, kHeight);
        tree->Init(*window, QuadTree::kDefaultCapacity);
        std::vector<Ref<PointClass>> objects;
        for (auto [x, y] : c.points) {
            objects.push_back(makeRef<PointClass>());
            objects.back()->Init(x, y);
            ASSERT_TRUE(tree->Insert(objects.back()));
        }
        // The whole window finds every point: the comparison below is not vacuous.
        ASSERT_EQ(queryTree(*tree, ranges.front()), sorted(c.points));
        expectSameAsTree<bench::RtreeLinear>(*tree, c.points, ranges, "linear<16>");
        expectSameAsTree<bench::RtreeQuadratic>(*tree, c.points, ranges, "quadratic<16>");
        expectSameAsTree<bench::RtreeRstar>(*tree, c.points, ranges, "rstar<16>");
        expectSameObjectsAsTree(*tree, objects, ranges);
    }
}

}  // namespace
}  // namespace drawonme
