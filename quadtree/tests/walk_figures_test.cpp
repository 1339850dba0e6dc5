// The tree's account of its own walks against a plain reference tree: for every query, the
// nodes visited are exactly the nodes whose boxes share a point with the range, reached from
// the root through such nodes; the points tested are the points those nodes hold; the points
// found are those inside. Each Insert reports the node it split and the depth where it stored.

#include "quadtree/walk_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "drawing/recording_surface.h"
#include "geometry/bounds.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/reference_tree.h"
#include "quadtree/tests/tree_builders.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

std::ostream& operator<<(std::ostream& out, const Bounds& box) {
    return out << '(' << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ')';
}

void PrintTo(const QueryWork::TestedPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << (point.found ? ") found" : ")");
}

void PrintTo(const QueryFigures& figures, std::ostream* out) {
    *out << figures.nodesVisited << " nodes visited, " << figures.pointsTested << " tested, "
         << figures.pointsFound << " found";
}

namespace {

using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

bool sameBox(const Bounds& a, const Bounds& b) {
    // Bitwise, so that NaN edges and signed zeros compare as what they are.
    auto same = [](float x, float y) {
        return std::signbit(x) == std::signbit(y) && (x == y || (std::isnan(x) && std::isnan(y)));
    };
    return same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2);
}

// The tree and the reference built from the same points.
class Trees {
  public:
    Trees(const Bounds& root, std::int32_t capacity) {
        tree->Init(*rectangle(root.x1, root.y1, root.x2, root.y2), capacity);
        twin->Init(*rectangle(root.x1, root.y1, root.x2, root.y2), capacity);
        reference.box = root;
        reference.capacity = capacity;
    }

    // Inserts into both and checks that the tree tells what the reference did, and that it
    // foretold it, changing nothing, before the insertion.
    void insert(float x, float y) {
        const auto p = point(x, y);
        kept.push_back(p);
        const TreeFigures before = tree->figures();
        const InsertWork predicted = tree->predictInsert(x, y);
        ASSERT_EQ(tree->figures(), before) << "a prediction changes nothing";
        InsertWork expected;
        expected.x = x;
        expected.y = y;
        const bool stored = reference.insert(p.get(), &expected);
        InsertWork told;
        ASSERT_EQ(tree->Insert(p, told), stored) << x << ", " << y;
        // The same insertion into a twin tree told only whether it split.
        InsertOutcome outcome;
        outcome.stored = twin->Insert(p, outcome);
        ASSERT_EQ(outcome.stored, stored);
        ASSERT_EQ(outcome.split, expected.split.has_value());
        expectSameWork(told, expected);
        expectSameWork(predicted, expected);
    }

    static void expectSameWork(const InsertWork& told, const InsertWork& expected) {
        SCOPED_TRACE(::testing::Message() << expected.x << ", " << expected.y);
        ASSERT_EQ(told.x, expected.x);
        ASSERT_EQ(told.y, expected.y);
        ASSERT_EQ(told.storedAtDepth, expected.storedAtDepth);
        ASSERT_EQ(told.split.has_value(), expected.split.has_value());
        if (expected.split) {
            EXPECT_TRUE(sameBox(told.split->box, expected.split->box)) << told.split->box;
            EXPECT_EQ(told.split->pointsHeld, expected.split->pointsHeld);
        }
        EXPECT_EQ(told.path, expected.path);
        EXPECT_EQ(told.keptBeyondCapacity, expected.keptBeyondCapacity);
        if (expected.storedAtDepth) {
            EXPECT_TRUE(sameBox(told.storedIn, expected.storedIn)) << told.storedIn;
        }
    }

    // Queries the tree plainly, counting and recording, and checks all three against the
    // reference.
    void checkQuery(const Bounds& range) {
        SCOPED_TRACE(::testing::Message() << "range " << range);
        QueryWork expected;
        expected.range = range;
        reference.queryWork(range, expected);

        const auto r = rectangle(range.x1, range.y1, range.x2, range.y2);
        QueryFigures counted{99, 99, 99};  // a query starts its figures from zero
        const Ref<VBSTack> plain = tree->Query(*r);
        const Ref<VBSTack> counting = tree->Query(*r, counted);
        QueryWork recorded;
        recorded.nodesVisited.push_back({});  // and its record from nothing
        const Ref<VBSTack> recording = tree->Query(*r, recorded);

        EXPECT_EQ(counted, expected.figures());
        EXPECT_EQ(recorded.figures(), expected.figures());
        EXPECT_EQ(counted.pointsFound, static_cast<std::size_t>(plain->count));
        EXPECT_EQ(counting->count, plain->count);
        EXPECT_EQ(recording->count, plain->count);
        EXPECT_TRUE(sameBox(recorded.range, range));
        ASSERT_EQ(recorded.nodesVisited.size(), expected.nodesVisited.size());
        for (std::size_t i = 0; i < expected.nodesVisited.size(); ++i) {
            EXPECT_TRUE(sameBox(recorded.nodesVisited[i], expected.nodesVisited[i]))
                << "node " << i << ": " << recorded.nodesVisited[i] << " instead of "
                << expected.nodesVisited[i];
        }
        EXPECT_EQ(recorded.pointsTested, expected.pointsTested);
    }

    void checkTree() const {
        EXPECT_EQ(tree->figures(),
                  (TreeFigures{reference.pointCount(), reference.nodes(), reference.depth()}));
        checkSnapshot();
    }

    // The snapshot holds the reference's nodes in pre-order, each with its box, depth, place
    // and own points.
    void checkSnapshot() const {
        const TreeSnapshot shot = tree->snapshot();
        std::size_t next = 0;
        checkSnapshotNode(shot, reference, TreeSnapshot::kNone, Quarter::NorthWest, 0, next);
        EXPECT_EQ(next, shot.nodes.size());
    }

    static void checkSnapshotNode(const TreeSnapshot& shot, const reference::RefNode& node,
                                  std::size_t parent, Quarter quarter, int depth,
                                  std::size_t& next) {
        ASSERT_LT(next, shot.nodes.size());
        const std::size_t index = next++;
        const TreeSnapshot::Node& got = shot.nodes[index];
        EXPECT_TRUE(sameBox(got.box, node.box)) << "node " << index << ": " << got.box;
        EXPECT_EQ(got.depth, depth);
        EXPECT_EQ(got.parent, parent);
        EXPECT_EQ(got.quarter, quarter);
        ASSERT_EQ(got.pointCount, node.points.size()) << "node " << index;
        for (std::size_t i = 0; i < got.pointCount; ++i) {
            EXPECT_EQ(shot.points[got.firstPoint + i].x, node.points[i]->x);
            EXPECT_EQ(shot.points[got.firstPoint + i].y, node.points[i]->y);
        }
        EXPECT_EQ(got.divided(), !node.children.empty());
        if (parent != TreeSnapshot::kNone) {
            EXPECT_EQ(shot.nodes[parent].children[static_cast<std::size_t>(quarter)], index);
        }
        for (std::size_t q = 0; q < node.children.size(); ++q) {
            checkSnapshotNode(shot, *node.children[q], index, static_cast<Quarter>(q), depth + 1,
                              next);
        }
    }

    // The tree finds the deepest node whose box holds the position, as the reference does.
    void checkLocate(float x, float y) const {
        const std::optional<NodePath> found = tree->locate(x, y);
        if (!reference::inside(reference.box, x, y)) {
            EXPECT_EQ(found, std::nullopt) << x << ", " << y;
            return;
        }
        ASSERT_TRUE(found) << x << ", " << y;
        EXPECT_EQ(*found, reference.locate(x, y)) << x << ", " << y;
    }

    Ref<QuadTree> tree = makeRef<QuadTree>();
    Ref<QuadTree> twin = makeRef<QuadTree>();
    reference::RefNode reference;
    std::vector<Ref<PointClass>> kept;
};

constexpr Bounds kClientArea{0, 0, kWidth, kHeight};
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Search boxes that meet the edges of the tree and its nodes: on the client area's edges and
// beyond them, empty, covering everything, with infinite and NaN edges.
std::vector<Bounds> edgeRanges() {
    return {
        kClientArea,
        {-40, -30, 40, 30},                // centred on the top-left corner
        {601, 451, 681, 511},              // centred on the bottom-right corner
        {641, 0, 721, 60},                 // just right of the client area: shares no point
        {-80, -60, 0, 0},                  // just above and left of it
        {0, 481, 80, 541},                 // just below it
        {280.5F, 210.5F, 360.5F, 270.5F},  // centred on the root's split point
        {320.5F, 0, 320.5F, 481},          // zero width, on the split line
        {100, 100, 100, 100},              // a point
        {-kInf, -kInf, kInf, kInf},        // everything
        {-1000, -1000, -900, -900},        // far outside
        {0, 0, kNaN, kNaN},                // NaN upper edges set no limit
        {kNaN, 0, 100, 100},               // a NaN lower edge admits nothing
        {200, 200, 100, 100},              // corners swapped: empty
    };
}

TEST(WalkFigures, AreThoseOfThePlainReferenceForRandomTreesAndSearchBoxes) {
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        // Clustered as a drawing is, and some outside the client area, which are not stored.
        std::uniform_real_distribution<float> xs(-20, kWidth + 20);
        std::uniform_real_distribution<float> ys(-20, kHeight + 20);
        std::normal_distribution<float> near(0, 15);
        Trees trees(kClientArea, 4);
        for (int i = 0; i < 1500; ++i) {
            const float cx = std::floor(xs(random));
            const float cy = std::floor(ys(random));
            for (int j = 0; j < 1 + i % 7; ++j) {
                trees.insert(cx + std::round(near(random)), cy + std::round(near(random)));
            }
            if (i % 100 == 0) {
                trees.checkTree();
            }
        }
        trees.checkTree();
        for (int q = 0; q < 300; ++q) {
            // Cursors over the client area and past it, as a drag that leaves the window.
            const float x = std::uniform_real_distribution<float>(-60, kWidth + 60)(random);
            const float y = std::uniform_real_distribution<float>(-45, kHeight + 45)(random);
            trees.checkQuery({x - 40, y - 30, x + 40, y + 30});
            trees.checkLocate(x, y);
        }
        for (const Bounds& range : edgeRanges()) {
            trees.checkQuery(range);
            trees.checkLocate(range.x1, range.y1);
            trees.checkLocate(range.x2, range.y2);
        }
    }
}

TEST(WalkFigures, AreThoseOfTheReferenceForATreeAtTheDepthBound) {
    // Coincident points split their common path until the Single midpoint stops moving; past
    // that bound, the deepest node keeps every further point itself.
    for (const float at : {0.0F, 320.5F, 640.75F}) {
        SCOPED_TRACE(::testing::Message() << "points at " << at);
        Trees trees(kClientArea, 4);
        for (int i = 0; i < 1200; ++i) {
            trees.insert(at, at / 2);
        }
        const int bound = trees.tree->figures().depth;
        for (int i = 0; i < 100; ++i) {
            trees.insert(at, at / 2);
        }
        EXPECT_EQ(trees.tree->figures().depth, bound) << "the bound is reached";
        trees.insert(10, 470);
        trees.checkTree();
        trees.checkQuery({at - 40, at / 2 - 30, at + 40, at / 2 + 30});
        trees.checkQuery({at, at / 2, std::nextafter(at, kInf), std::nextafter(at / 2, kInf)});
        trees.checkLocate(at, at / 2);
        for (const Bounds& range : edgeRanges()) {
            trees.checkQuery(range);
        }
    }
}

TEST(WalkFigures, AreThoseOfTheReferenceForOtherRootsAndCapacities) {
    struct Case {
        const char* name;
        Bounds root;
        std::int32_t capacity;
    };
    const Case cases[] = {
        {"capacity 1", kClientArea, 1},
        {"capacity 9", kClientArea, 9},
        {"off the origin", {-300, -200, 300, 200}, 4},
        {"one Single step wide", {1, 1, std::nextafter(1.0F, 2.0F), 2}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> xs(c.root.x1, c.root.x2);
        std::uniform_real_distribution<float> ys(c.root.y1, c.root.y2);
        Trees trees(c.root, c.capacity);
        for (int i = 0; i < 400; ++i) {
            trees.insert(xs(random), ys(random));
        }
        trees.checkTree();
        for (int q = 0; q < 50; ++q) {
            const float x = xs(random);
            const float y = ys(random);
            trees.checkQuery({x - 40, y - 30, x + 40, y + 30});
        }
        trees.checkQuery(c.root);
    }
}

// The capacities a learner may choose, on a drawing of strokes with repeated positions: the
// tree's shape and drawing are the model's, and search boxes of every size from one pixel to
// the whole client area find what the model's walk and a brute-force filter find.
TEST(WalkFigures, ChosenCapacitiesAndSearchBoxSizesFollowTheModel) {
    struct Size {
        float width;
        float height;
    };
    const Size sizes[] = {{1, 1}, {2, 3}, {80, 60}, {200, 150}, {641, 1}, {1, 481}, {641, 481}};
    for (const std::int32_t capacity : {1, 2, 4, 8}) {
        SCOPED_TRACE(::testing::Message() << "capacity " << capacity);
        std::mt19937 random(static_cast<std::uint32_t>(capacity) + 20);
        Trees trees(kClientArea, capacity);
        float x = 320;
        float y = 240;
        std::uniform_int_distribution<int> step(-3, 3);
        for (int i = 0; i < 3000; ++i) {  // a stroke: whole pixels, often repeated
            x = std::clamp(x + static_cast<float>(step(random)), 0.0F, kWidth - 1);
            y = std::clamp(y + static_cast<float>(step(random)), 0.0F, kHeight - 1);
            trees.insert(x, y);
        }
        trees.checkTree();
        std::vector<RecordingSurface::Call> expected;
        trees.reference.draw(expected);
        RecordingSurface surface(641, 481);
        trees.tree->draw(surface);
        EXPECT_EQ(surface.calls(), expected);

        std::uniform_real_distribution<float> xs(0, kWidth);
        std::uniform_real_distribution<float> ys(0, kHeight);
        for (const Size size : sizes) {
            SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
            for (int q = 0; q < 40; ++q) {
                // Centred on the cursor as the mouse cycle centres its box: whole pixels.
                const float cx = std::floor(xs(random));
                const float cy = std::floor(ys(random));
                const Bounds range{cx - size.width / 2, cy - size.height / 2, cx + size.width / 2,
                                   cy + size.height / 2};
                trees.checkQuery(range);
                std::size_t inside = 0;
                for (const Ref<PointClass>& p : trees.kept) {
                    inside += contains(range, p->x, p->y) ? 1 : 0;
                }
                const auto r = rectangle(range.x1, range.y1, range.x2, range.y2);
                EXPECT_EQ(static_cast<std::size_t>(trees.tree->Query(*r)->count), inside);
            }
        }
    }
}

TEST(WalkFigures, AnEmptyTreeVisitsItsRootAloneWhenTheRangeMeetsIt) {
    Trees trees(kClientArea, 4);
    trees.checkTree();
    EXPECT_EQ(trees.tree->figures(), (TreeFigures{0, 1, 0}));
    QueryFigures figures;
    (void)trees.tree->Query(*rectangle(10, 10, 20, 20), figures);
    EXPECT_EQ(figures, (QueryFigures{1, 0, 0}));
    (void)trees.tree->Query(*rectangle(700, 10, 720, 20), figures);
    EXPECT_EQ(figures, (QueryFigures{0, 0, 0}));
}

// The fifth point into the root makes it split: the root held four and tells so; the point
// goes one level down.
TEST(WalkFigures, TheFifthPointSplitsTheRootAndIsStoredBelowIt) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    InsertWork work;
    for (const float x : {10.0F, 20.0F, 30.0F, 40.0F}) {
        ASSERT_TRUE(tree->Insert(point(x, 10), work));
        EXPECT_EQ(work.storedAtDepth, 0);
        EXPECT_FALSE(work.split);
    }
    ASSERT_TRUE(tree->Insert(point(400.5F, 300.25F), work));
    EXPECT_EQ(work.storedAtDepth, 1);
    ASSERT_TRUE(work.split);
    EXPECT_TRUE(sameBox(work.split->box, kClientArea));
    EXPECT_EQ(work.split->pointsHeld, 4U);
    EXPECT_FALSE(tree->Insert(point(641, 10), work));
    EXPECT_EQ(work.storedAtDepth, std::nullopt);
    EXPECT_FALSE(work.split);
}

}  // namespace
}  // namespace drawonme
