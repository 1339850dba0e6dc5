// What Insert and Query tell an observer is what they did: checked against a plain reference
// tree, which stores and visits by the same rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/reference_tree.h"
#include "quadtree/tests/tree_builders.h"

namespace drawonme {
namespace {

using reference::RefNode;
using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

using Box = std::array<float, 4>;

Box boxOf(const Bounds& b) {
    return {b.x1, b.y1, b.x2, b.y2};
}

struct QueryWork final : QueryObserver {
    void visited(const Bounds& box) override { boxes.push_back(boxOf(box)); }
    void tested(const PointClass& point, bool found) override {
        points.emplace_back(&point, found);
    }
    std::vector<Box> boxes;
    std::vector<std::pair<const PointClass*, bool>> points;
};

struct InsertEvents final : InsertObserver {
    struct Split {
        Box box;
        int depth;
        std::vector<const PointClass*> held;
    };
    struct Stored {
        const PointClass* point;
        Box box;
        int depth;
    };
    void split(const Bounds& box, int depth, std::span<PointClass* const> held) override {
        splits.push_back({boxOf(box), depth, {held.begin(), held.end()}});
    }
    void stored(const PointClass& point, const Bounds& box, int depth) override {
        stores.push_back({&point, boxOf(box), depth});
    }
    std::vector<Split> splits;
    std::vector<Stored> stores;
};

// The tree and the reference, given the same points.
class TwinTrees {
  public:
    TwinTrees(const Bounds& box, std::int32_t capacity) {
        tree->Init(*rectangle(box.x1, box.y1, box.x2, box.y2), capacity);
        reference.box = box;
        reference.capacity = capacity;
    }
    // Inserts into both; what the tree's observer was told.
    InsertEvents insert(float x, float y) {
        kept.push_back(point(x, y));
        InsertEvents events;
        const bool stored = tree->Insert(kept.back(), events);
        EXPECT_EQ(stored, reference.insert(kept.back().get()));
        return events;
    }

    Ref<QuadTree> tree = makeRef<QuadTree>();
    RefNode reference;
    std::vector<Ref<PointClass>> kept;
};

TEST(InsertObserver, HearsOfTheRootSplittingOnTheFifthPointAndWhereEachPointWent) {
    TwinTrees trees({0, 0, kWidth, kHeight}, 4);
    for (const auto& [x, y] : {std::pair{10.0F, 10.0F}, {600, 10}, {10, 400}, {600, 400}}) {
        const InsertEvents events = trees.insert(x, y);
        EXPECT_TRUE(events.splits.empty());
        ASSERT_EQ(events.stores.size(), 1U);
        EXPECT_EQ(events.stores[0].point, trees.kept.back().get());
        EXPECT_EQ(events.stores[0].box, (Box{0, 0, kWidth, kHeight}));
        EXPECT_EQ(events.stores[0].depth, 0);
    }
    const InsertEvents fifth = trees.insert(500, 450);
    ASSERT_EQ(fifth.splits.size(), 1U);
    EXPECT_EQ(fifth.splits[0].box, (Box{0, 0, kWidth, kHeight}));
    EXPECT_EQ(fifth.splits[0].depth, 0);
    EXPECT_EQ(fifth.splits[0].held,
              (std::vector<const PointClass*>{trees.kept[0].get(), trees.kept[1].get(),
                                              trees.kept[2].get(), trees.kept[3].get()}));
    ASSERT_EQ(fifth.stores.size(), 1U);
    EXPECT_EQ(fifth.stores[0].box, (Box{320.5F, 240.5F, kWidth, kHeight}));
    EXPECT_EQ(fifth.stores[0].depth, 1);
}

TEST(InsertObserver, HearsNothingOfAPointNotStored) {
    TwinTrees trees({0, 0, 100, 100}, 1);
    trees.insert(10, 10);
    trees.insert(60, 60);  // splits at (50, 50)
    // Outside the root; then inside the root's new rectangle but in none of its children,
    // which were cut from the old one.
    EXPECT_TRUE(trees.insert(100, 10).stores.empty());
    trees.tree->Init(*rectangle(0, 0, 200, 200), 1);
    trees.reference.box = {0, 0, 200, 200};
    const InsertEvents events = trees.insert(150, 150);
    EXPECT_TRUE(events.stores.empty());
    EXPECT_TRUE(events.splits.empty());
}

// Strokes of whole pixels with coincident points, so that nodes split at every depth and some
// stop splitting at the depth bound.
TEST(InsertObserver, EachStoreAndSplitIsTheReferenceTreesOwn) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> step(-3, 3);
    TwinTrees trees({0, 0, kWidth, kHeight}, 4);
    float x = 320;
    float y = 240;
    for (int i = 0; i < 3000; ++i) {
        if (i >= 1000 && i < 1800) {
            x = 0;  // coincident points at a corner go down to the depth bound
            y = 0;
        } else {
            x = std::clamp(x + static_cast<float>(step(random)), 0.0F, kWidth - 1);
            y = std::clamp(y + static_cast<float>(step(random)), 0.0F, kHeight - 1);
        }
        const std::size_t nodesBefore = trees.reference.nodes();
        const InsertEvents events = trees.insert(x, y);
        const RefNode::Holder holder = trees.reference.holderOf(trees.kept.back().get());
        ASSERT_TRUE(holder.node);
        ASSERT_EQ(events.stores.size(), 1U);
        ASSERT_EQ(events.stores[0].box, boxOf(holder.node->box)) << i;
        ASSERT_EQ(events.stores[0].depth, holder.depth) << i;
        if (trees.reference.nodes() == nodesBefore) {
            ASSERT_TRUE(events.splits.empty()) << i;
            continue;
        }
        // A split makes one new level, and the point goes to a new child.
        ASSERT_EQ(events.splits.size(), 1U) << i;
        ASSERT_EQ(events.splits[0].box, boxOf(holder.parent->box)) << i;
        ASSERT_EQ(events.splits[0].depth, holder.depth - 1) << i;
        ASSERT_EQ(events.splits[0].held,
                  std::vector<const PointClass*>(holder.parent->points.begin(),
                                                 holder.parent->points.end()))
            << i;
    }
    EXPECT_GT(trees.tree->depth(), 100);
}

// The nodes the query visits are those whose boxes the range reaches under the tree's own
// rule, from the root down; it tests their points and finds those inside.
TEST(QueryObserver, SeesTheNodesAndPointsOfTheReferenceWalk) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> xs(-100, kWidth + 100);
    std::uniform_real_distribution<float> ys(-100, kHeight + 100);
    TwinTrees trees({0, 0, kWidth, kHeight}, 4);
    for (int i = 0; i < 4000; ++i) {
        trees.insert(std::floor(xs(random)), std::floor(ys(random)));
    }
    for (int i = 0; i < 800; ++i) {
        trees.insert(5, 5);  // down to the depth bound
    }
    std::vector<Bounds> ranges = {
        {0, 0, kWidth, kHeight},      {-kInf, -kInf, kInf, kInf}, {320.5F, 240.5F, 321, 241},
        {kWidth, 0, kWidth + 80, 60}, {-80, -60, 0, 0},           {5, 5, 6, 6},
        {100, 100, 100, 200},
    };
    for (int i = 0; i < 200; ++i) {
        const float cx = xs(random);
        const float cy = ys(random);
        ranges.push_back({cx - 40, cy - 30, cx + 40, cy + 30});
    }
    for (const Bounds& range : ranges) {
        SCOPED_TRACE(::testing::Message()
                     << range.x1 << ", " << range.y1 << " - " << range.x2 << ", " << range.y2);
        QueryWork work;
        const Ref<VBSTack> found =
            trees.tree->Query(*rectangle(range.x1, range.y1, range.x2, range.y2), work);

        std::vector<Bounds> visited;
        std::vector<std::pair<PointClass*, bool>> tested;
        trees.reference.queryWork(range, visited, tested);
        std::vector<Box> expectedBoxes;
        for (const Bounds& box : visited) {
            expectedBoxes.push_back(boxOf(box));
        }
        EXPECT_EQ(work.boxes, expectedBoxes);
        ASSERT_EQ(work.points.size(), tested.size());
        std::vector<const PointClass*> foundByWork;
        for (std::size_t p = 0; p < tested.size(); ++p) {
            ASSERT_EQ(work.points[p].first, tested[p].first) << p;
            ASSERT_EQ(work.points[p].second, tested[p].second) << p;
            if (tested[p].second) {
                foundByWork.push_back(tested[p].first);
            }
        }
        ASSERT_EQ(static_cast<std::size_t>(found->count), foundByWork.size());
        for (std::int32_t p = 0; p < found->count; ++p) {
            EXPECT_EQ(found->GetItem(Variant(p)).as<PointClass>().get(), foundByWork[p]);
        }
    }
}

}  // namespace
}  // namespace drawonme
