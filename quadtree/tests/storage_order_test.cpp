// Drawing and querying move a tree's node groups into the order the walks read them, once
// enough new groups have come since the last time and the tree has been walked a few times
// since. Whatever that history, a tree must answer exactly as a tree that was given the same
// operations afresh, and must keep every point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "drawing/recording_surface.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/tree_builders.h"

namespace drawonme {
namespace {

using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

// What was done to the tree: insert a point, or give the root new empty children.
struct Step {
    Ref<PointClass> point;  // null: Subdivide
};

Ref<QuadTree> replay(const std::vector<Step>& steps) {
    auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    for (const Step& step : steps) {
        if (step.point) {
            tree->Insert(step.point);
        } else {
            tree->Subdivide();
        }
    }
    return tree;
}

std::vector<RecordingSurface::Call> drawing(const QuadTree& tree) {
    RecordingSurface surface(kWidth, kHeight);
    tree.draw(surface);
    return surface.calls();
}

std::vector<const PointClass*> found(const QuadTree& tree, float x1, float y1, float x2, float y2) {
    const Ref<VBSTack> result = tree.Query(*rectangle(x1, y1, x2, y2));
    std::vector<const PointClass*> points;
    for (std::int32_t i = 0; i < result->count; ++i) {
        points.push_back(result->GetItem(Variant(i)).as<PointClass>().get());
    }
    return points;
}

std::vector<std::pair<float, float>> sortedCircles(
    const std::vector<RecordingSurface::Call>& calls) {
    std::vector<std::pair<float, float>> circles;
    for (const RecordingSurface::Call& call : calls) {
        if (call.op == RecordingSurface::Op::Circle) {
            circles.emplace_back(call.x1, call.y1);
        }
    }
    std::sort(circles.begin(), circles.end());
    return circles;
}

TEST(QuadTreeStorageOrder, RewritingTheStorageChangesNoDrawingAndNoQuery) {
    std::mt19937 random(31);
    std::uniform_int_distribution<int> step(-4, 4);
    std::uniform_real_distribution<float> xs(0, kWidth);
    std::uniform_real_distribution<float> ys(0, kHeight);
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    std::vector<Step> steps;
    std::vector<Ref<PointClass>> stored;  // every point the tree holds
    float x = 320;
    float y = 240;
    for (int i = 1; i <= 12000; ++i) {
        // Mouse strokes of whole pixels, with coincident points, and now and then a jump.
        if (i % 500 == 0) {
            x = std::floor(xs(random));
            y = std::floor(ys(random));
        }
        x = std::clamp(x + static_cast<float>(step(random)), 0.0F, kWidth - 1);
        y = std::clamp(y + static_cast<float>(step(random)), 0.0F, kHeight - 1);
        auto point = makeRef<PointClass>();
        point->Init(x, y);
        ASSERT_TRUE(tree->Insert(point));
        steps.push_back({point});
        stored.push_back(point);
        if (i == 6000) {
            // New children for the root: the old groups go to the free list and are reused,
            // out of walk order. The root keeps its own four points.
            tree->Subdivide();
            steps.push_back({nullptr});
            stored.resize(4);
        }
        if (i % 37 == 0) {
            // Walked often, so its groups are moved soon after an eighth of them are new.
            const std::size_t nodes = tree->nodeCount();
            const int depth = tree->depth();
            const auto calls = drawing(*tree);
            ASSERT_EQ(tree->nodeCount(), nodes) << "after " << i;
            ASSERT_EQ(tree->depth(), depth) << "after " << i;
            (void)found(*tree, x - 40, y - 30, x + 40, y + 30);
        }
        if (i % 2000 == 0) {
            SCOPED_TRACE(::testing::Message() << "after " << i << " points");
            const Ref<QuadTree> fresh = replay(steps);
            const auto calls = drawing(*tree);
            EXPECT_EQ(calls, drawing(*fresh));
            std::vector<std::pair<float, float>> expected;
            for (const auto& point : stored) {
                expected.emplace_back(point->x, point->y);
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sortedCircles(calls), expected) << "every point drawn once";
            for (int q = 0; q < 20; ++q) {
                const float cx = xs(random);
                const float cy = ys(random);
                EXPECT_EQ(found(*tree, cx - 40, cy - 30, cx + 40, cy + 30),
                          found(*fresh, cx - 40, cy - 30, cx + 40, cy + 30));
            }
            EXPECT_EQ(found(*tree, 0, 0, kWidth, kHeight).size(), stored.size());
        }
    }
}

}  // namespace
}  // namespace drawonme
