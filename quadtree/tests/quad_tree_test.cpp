/*
 * Checks QuadTree's storing, splitting and querying against hand-traced expectations and
 * brute-force filters, mostly over a 641 by 481 root whose first split is at (320.5, 240.5). The
 * WindowTree fixture inserts through one helper that expects success and keeps a Ref to every
 * point, so raw pointers taken from query results stay comparable by identity for the whole test.
 * pointsOf flattens a VBSTack result into a vector in the result's own order, which several tests
 * compare exactly because queries list points in the tree's pre-order. Further tests cover the
 * depth bound for coincident points, capacity rules, re-running Init and Subdivide, reference
 * counts and the tree's version.
 */
#include "quadtree/quad_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "drawing/recording_surface.h"
#include "geometry/bounds.h"
#include "quadtree/tests/tree_builders.h"

namespace drawonme {
namespace {

using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

// The points of a query result, in order.
std::vector<PointClass*> pointsOf(const VBSTack& stack) {
    // Items are read by index through Variant and unwrapped to raw pointers; they stay valid only
    // while something, here the tree or the fixture's kept vector, still holds the point.
    std::vector<PointClass*> points;
    for (std::int32_t i = 0; i < stack.count; ++i) {
        points.push_back(stack.GetItem(Variant(i)).as<PointClass>().get());
    }
    return points;
}

// A tree over the window's client area, as the program builds it.
class WindowTree : public ::testing::Test {
  protected:
    // Capacity 4 matches what the first tests count on: four points fit in the root and the fifth
    // forces a split.
    WindowTree() { tree->Init(*rectangle(0, 0, kWidth, kHeight), 4); }

    // The Ref goes into kept after the insert, so the point outlives this call whether or not the
    // tree took a share of it.
    PointClass* insert(float x, float y) {
        const auto p = point(x, y);
        EXPECT_TRUE(tree->Insert(p)) << x << "," << y;
        kept.push_back(p);
        return p.get();
    }
    std::vector<PointClass*> query(float x1, float y1, float x2, float y2) const {
        return pointsOf(*tree->Query(*rectangle(x1, y1, x2, y2)));
    }
    // A root-sized range reaches every stored point, because the root stores only points inside
    // that same half-open box.
    std::vector<PointClass*> everything() const { return query(0, 0, kWidth, kHeight); }

    Ref<QuadTree> tree = makeRef<QuadTree>();
    std::vector<Ref<PointClass>> kept;
};

// The first four points sit one in each quarter but stay in the root, since a node splits only
// when a point arrives and it is already full.
TEST_F(WindowTree, KeepsTheFirstFourPointsInTheRootAndSplitsOnTheFifth) {
    PointClass* first[] = {insert(10, 10), insert(600, 10), insert(10, 400), insert(600, 400)};
    EXPECT_FALSE(tree->divided());
    EXPECT_EQ(tree->nodeCount(), 1U);

    PointClass* fifth = insert(500, 450);  // south-east quarter
    EXPECT_TRUE(tree->divided());
    // Five nodes after one split: the root plus its four children.
    EXPECT_EQ(tree->nodeCount(), 5U);
    // The root keeps its four, in insertion order, before its children's points.
    const std::vector<PointClass*> expected = {first[0], first[1], first[2], first[3], fifth};
    EXPECT_EQ(everything(), expected);
}

// One probe: name feeds SCOPED_TRACE, and stored is what Insert must return for (x, y).
struct EdgeCase {
    const char* name;
    float x;
    float y;
    bool stored;
};

TEST_F(WindowTree, StoresExactlyThePointsInsideTheHalfOpenRoot) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The root is half-open, x1 <= x < x2 and likewise for y: 640.5 is below 641 and stored, 641
    // itself is not; NaN fails every comparison and infinity is past x2, so both are refused.
    const EdgeCase cases[] = {
        {"origin", 0, 0, true},
        {"left edge", 0, 240, true},
        {"top edge", 320, 0, true},
        {"last pixel", 640.5F, 480.5F, true},
        {"right edge", kWidth, 10, false},
        {"bottom edge", 10, kHeight, false},
        {"negative x", -0.5F, 10, false},
        {"negative y", 10, -1, false},
        {"NaN", kNaN, 10, false},
        {"infinity", std::numeric_limits<float>::infinity(), 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = point(c.x, c.y);
        const auto before = everything().size();
        EXPECT_EQ(tree->Insert(p), c.stored);
        EXPECT_EQ(everything().size(), before + (c.stored ? 1 : 0));
        // Two references when stored, the local p and the tree's share; a refused point must leave
        // the tree holding nothing.
        EXPECT_EQ(p->refCount(), c.stored ? 2U : 1U) << "the tree shares the caller's point";
    }
}

TEST_F(WindowTree, PutsPointsOnASplitLineEastAndSouth) {
    // Four points at (1, 1) fill the root without splitting, so the next insert is the one that
    // splits.
    for (int i = 0; i < 4; ++i) {
        insert(1, 1);
    }
    // The root splits at (320.5, 240.5); each probe then fills its child's first slot.
    PointClass* onVertical = insert(320.5F, 10);
    PointClass* onHorizontal = insert(10, 240.5F);
    PointClass* onBoth = insert(320.5F, 240.5F);
    // Each range starts exactly on the split line and is half-open, so it covers one child's
    // quarter and returns just the probe that must have been sent east or south.
    EXPECT_EQ(query(320.5F, 0, kWidth, 240.5F), std::vector<PointClass*>{onVertical});
    EXPECT_EQ(query(0, 240.5F, 320.5F, kHeight), std::vector<PointClass*>{onHorizontal});
    EXPECT_EQ(query(320.5F, 240.5F, kWidth, kHeight), std::vector<PointClass*>{onBoth});
}

TEST_F(WindowTree, QueryOfNothingIsANewEmptyStack) {
    insert(100, 100);
    const Ref<VBSTack> a = tree->Query(*rectangle(200, 200, 300, 300));
    // The point (100, 100) is this range's corner, but with x1 == x2 no x satisfies x1 <= x < x2,
    // so the range is empty.
    const Ref<VBSTack> b = tree->Query(*rectangle(100, 100, 100, 200));  // zero width
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Distinct stacks show each query builds a fresh result rather than reusing a shared one.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(b->count, 0);
}

TEST_F(WindowTree, QueryResultsShareTheStoredPoints) {
    PointClass* stored = insert(50, 60);
    const Ref<VBSTack> found = tree->Query(*rectangle(0, 0, 100, 100));
    ASSERT_EQ(found->count, 1);
    // Writing x through the result changes the caller's point, so results hand out the stored
    // objects and not copies.
    found->GetItem(Variant(0)).as<PointClass>()->x = 70;
    EXPECT_EQ(stored->x, 70.0F);
    // The moved point is found at its new x because queries test each point's current coordinates.
    EXPECT_EQ(query(65, 55, 75, 65), std::vector<PointClass*>{stored});
}

TEST_F(WindowTree, QueryFollowsPreOrderAndMatchesABruteForceFilter) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(0, kWidth);
    std::uniform_real_distribution<float> ys(0, kHeight);
    for (int i = 0; i < 5000; ++i) {
        // Flooring to whole pixels makes repeats likely, so nodes fill with coincident points as
        // well as spread ones.
        insert(std::floor(xs(random)), std::floor(ys(random)));  // whole pixels: duplicates too
    }
    // A full query lists each stored point exactly once.
    auto all = everything();
    ASSERT_EQ(all.size(), kept.size());
    std::sort(all.begin(), all.end());
    // After sorting, any adjacent equal pair would mean one point listed twice.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());

    for (int q = 0; q < 200; ++q) {
        const float cx = xs(random);
        const float cy = ys(random);
        // Ranges 80 by 60 around random centres; near the root's edges they stick out of it, which
        // must not change what is found.
        const float x1 = cx - 40, y1 = cy - 30, x2 = cx + 40, y2 = cy + 30;
        std::vector<PointClass*> expected;
        for (const auto& p : kept) {
            // The brute-force filter applies the same half-open test the tree uses for ranges.
            if (p->x >= x1 && p->x < x2 && p->y >= y1 && p->y < y2) {
                expected.push_back(p.get());
            }
        }
        auto found = query(x1, y1, x2, y2);
        // The order is the tree's pre-order: a full query lists the same points in the same
        // relative order.
        std::vector<PointClass*> inFullOrder;
        // Filtering the full query's order down to the found points gives the order a pre-order
        // walk must produce.
        for (PointClass* p : everything()) {
            if (std::find(found.begin(), found.end(), p) != found.end()) {
                inFullOrder.push_back(p);
            }
        }
        EXPECT_EQ(found, inFullOrder);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(found, expected) << "query " << q;
    }
}

// With every point at the origin, splitting cannot separate them; nodes keep splitting towards the
// corner until the midpoint stops moving, and from then on a node keeps points beyond its
// capacity.
TEST(QuadTreeDepth, CoincidentPointsAreAllStoredAndFoundWithBoundedDepth) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    constexpr int kPoints = 100'000;
    const auto first = point(0, 0);
    ASSERT_TRUE(tree->Insert(first));
    for (int i = 1; i < kPoints; ++i) {
        ASSERT_TRUE(tree->Insert(point(0, 0)));
    }
    // Halving 641 until the Single midpoint stops moving takes about 160 levels.
    EXPECT_GT(tree->depth(), 100);
    EXPECT_LT(tree->depth(), 300);
    const Ref<VBSTack> found = tree->Query(*rectangle(0, 0, kWidth, kHeight));
    ASSERT_EQ(found->count, kPoints);
    // The first point stays in the root, and pre-order lists the root's points first.
    EXPECT_EQ(found->GetItem(Variant(0)).as<PointClass>(), first);
    // A range only 1e-30 wide still holds the origin, since 0 <= 0 < 1e-30.
    const Ref<VBSTack> atOrigin = tree->Query(*rectangle(0, 0, 1e-30F, 1e-30F));
    EXPECT_EQ(atOrigin->count, kPoints);
}

TEST(QuadTreeDepth, TheDeepestRectangleStaysUnderThreeHundredLevels) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const auto tree = makeRef<QuadTree>();
    // Capacity 1 over the widest finite Single range makes coincident points split as deep as
    // halving allows from the largest magnitude down.
    tree->Init(*rectangle(-kMax, -kMax, kMax, kMax), 1);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(tree->Insert(point(0, 0)));
    }
    EXPECT_LT(tree->depth(), 300);
    EXPECT_EQ(tree->Query(*rectangle(-kMax, -kMax, kMax, kMax))->count, 2000);
}

// Handling one result may query again, this tree or another: each query has a result of its
// own, and the first is not disturbed.
TEST(QuadTreeQuery, QueriesMadeWhileHandlingAResultDoNotDisturbIt) {
    const auto tree = makeRef<QuadTree>();
    const auto other = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    other->Init(*rectangle(0, 0, kWidth, kHeight), 4);
    for (int i = 0; i < 200; ++i) {
        // Coordinates stay within 0 to 640 and 0 to 480, inside the root, so both trees store all
        // 200 points and the return values can go unchecked.
        const auto x = static_cast<float>(i * 3 % 641);
        const auto y = static_cast<float>(i * 7 % 481);
        tree->Insert(point(x, y));
        other->Insert(point(x, y));
    }
    const Ref<VBSTack> all = tree->Query(*rectangle(0, 0, kWidth, kHeight));
    const std::vector<PointClass*> before = pointsOf(*all);
    ASSERT_EQ(before.size(), 200U);
    for (PointClass* p : before) {
        const auto around = rectangle(p->x, p->y, p->x + 1, p->y + 1);
        const std::vector<PointClass*> here = pointsOf(*tree->Query(*around));
        EXPECT_NE(std::find(here.begin(), here.end(), p), here.end());
        // Both trees hold equal points, so a nested query on the second tree must count what the
        // nested query on the first found.
        EXPECT_EQ(other->Query(*around)->count, static_cast<std::int32_t>(here.size()));
    }
    // The outer result, read again after 400 nested queries, must still list the same points in
    // the same order.
    EXPECT_EQ(pointsOf(*all), before);
}

// Precision runs out on one axis before the other wherever a spot is not at the origin, or in a
// root that is thin on one axis. A node stops splitting as soon as either axis cannot split
// strictly inside: no node, drawn or not, may have a box of zero width or height.
TEST(QuadTreeDepth, RepeatedPointsNeverMakeABoxOfZeroWidthOrHeight) {
    // The next Single above 5, so a root from 5 to sliver is one representable step wide and has
    // no value strictly inside to split at.
    const float sliver = std::nextafter(5.0F, 6.0F);
    struct Case {
        const char* what;
        Bounds root;
        float x;
        float y;
    };
    const Case cases[] = {
        {"near the right edge", {0, 0, kWidth, kHeight}, 640.9F, 240},
        {"near the bottom edge", {0, 0, kWidth, kHeight}, 320, 480.9F},
        {"far corner", {0, 0, kWidth, kHeight}, 640.99994F, 480.99997F},
        {"root one Single step wide", {5, 0, sliver, kHeight}, 5, 100},
        {"root one Single step high", {0, 5, kWidth, sliver}, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tree = makeRef<QuadTree>();
        tree->Init(*rectangle(c.root.x1, c.root.y1, c.root.x2, c.root.y2), 1);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(tree->Insert(point(c.x, c.y)));
        }
        // RecordingSurface keeps every draw call; Box calls are taken here as the drawn node
        // boxes, each of which must have positive width and height.
        RecordingSurface surface(641, 481);
        tree->draw(surface);
        for (const RecordingSurface::Call& call : surface.calls()) {
            if (call.op == RecordingSurface::Op::Box) {
                ASSERT_LT(call.x1, call.x2) << "at y " << call.y1;
                ASSERT_LT(call.y1, call.y2) << "at x " << call.x1;
            }
        }
        // The range starts at the repeated point itself, and half-open ranges include their lower
        // edges, so all 1000 copies are found.
        EXPECT_EQ(tree->Query(*rectangle(c.x, c.y, kWidth, kHeight))->count, 1000);
    }
}

// A root that cannot split on one axis never divides: it keeps every point itself.
TEST(QuadTreeDepth, ARootOneSingleStepWideKeepsEveryPointItself) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(5, 0, std::nextafter(5.0F, 6.0F), kHeight), 4);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(tree->Insert(point(5, static_cast<float>(i))));
    }
    // Fifty points against capacity 4, yet depth stays 0: the root cannot split on x, so it never
    // divides and holds everything.
    EXPECT_EQ(tree->depth(), 0);
    EXPECT_EQ(tree->nodeCount(), 1U);
    EXPECT_EQ(tree->Query(*rectangle(0, 0, kWidth, kHeight))->count, 50);
}

TEST(QuadTreeLifetime, ReleasingTheRootReleasesEveryPoint) {
    std::vector<Ref<PointClass>> points;
    {
        const auto tree = makeRef<QuadTree>();
        // Every point stays inside the root because i % 641 and i % 13 stay within 0 to 640 and 0
        // to 12.
        tree->Init(*rectangle(0, 0, kWidth, kHeight));
        for (int i = 0; i < 1000; ++i) {
            points.push_back(point(static_cast<float>(i % 641), static_cast<float>(i % 13)));
            tree->Insert(points.back());
        }
        EXPECT_EQ(points.front()->refCount(), 2U);
    }
    for (const auto& p : points) {
        // After the tree goes out of scope, only the vector's reference remains on each point.
        ASSERT_EQ(p->refCount(), 1U);
    }
}

TEST(QuadTreeCapacity, IsFourAtCreationAndRefusesValuesBelowOne) {
    const auto tree = makeRef<QuadTree>();
    EXPECT_EQ(tree->Capacity(), 4);
    tree->setCapacity(9);
    // class_initialize puts the capacity back to 4, discarding the 9 set just before.
    tree->class_initialize();
    EXPECT_EQ(tree->Capacity(), 4);
    for (std::int32_t bad : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        // A refused capacity throws from both setCapacity and Init and leaves the old capacity in
        // place.
        EXPECT_THROW(tree->setCapacity(bad), RuntimeError);
        EXPECT_THROW(tree->Init(*rectangle(0, 0, 10, 10), bad), RuntimeError);
        EXPECT_EQ(tree->Capacity(), 4);
    }
}

TEST(QuadTreeCapacity, ChildrenTakeTheCapacityTheirParentHadWhenItSplit) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, 100, 100), 1);
    tree->Insert(point(10, 10));
    // Trace: (10, 10) fills the root; (20, 20) finds it full, so the root splits at (50, 50) and
    // the point goes to the north-west child.
    tree->Insert(point(20, 20));  // splits; the north-west child gets capacity 1
    tree->setCapacity(3);         // the root, already divided, takes two more itself
    tree->Insert(point(30, 30));
    tree->Insert(point(40, 40));
    // The root now holds 10, 30 and 40 and is full; (45, 45) goes to the north-west child, already
    // holding (20, 20) at capacity 1, which splits, giving 1 + 4 + 4 = 9 nodes.
    tree->Insert(point(45, 45));  // the root is full again; the child splits
    EXPECT_EQ(tree->nodeCount(), 9U);
    const auto all = pointsOf(*tree->Query(*rectangle(0, 0, 100, 100)));
    std::vector<float> xs;
    for (PointClass* p : all) {
        xs.push_back(p->x);
    }
    // Pre-order: the root's three in insertion order, then the north-west child's (20, 20), then
    // its own child's (45, 45).
    EXPECT_EQ(xs, (std::vector<float>{10, 30, 40, 20, 45}));
}

TEST(QuadTreeInit, ANodeWithoutARectangleStoresAndFindsNothing) {
    const auto tree = makeRef<QuadTree>();
    // Without Init the node has no rectangle, so no point can fall inside it.
    EXPECT_FALSE(tree->Insert(point(0, 0)));
    EXPECT_EQ(tree->Query(*rectangle(-10, -10, 10, 10))->count, 0);
}

TEST(QuadTreeInit, CopiesTheRectangleAndKeepsPointsOnASecondCall) {
    const auto tree = makeRef<QuadTree>();
    const auto boundary = rectangle(0, 0, 10, 10);
    tree->Init(*boundary);
    boundary->Init(100, 100, 200, 200);  // the tree kept its own copy
    EXPECT_TRUE(tree->Insert(point(5, 5)));
    EXPECT_FALSE(tree->Insert(point(150, 150)));

    // A second Init replaces the rectangle without clearing stored points, so the query below
    // counts (5, 5) and (150, 150).
    tree->Init(*boundary, 4);  // a new rectangle; the stored point stays
    EXPECT_TRUE(tree->Insert(point(150, 150)));
    EXPECT_EQ(tree->Query(*rectangle(0, 0, 200, 200))->count, 2);
}

TEST(QuadTreeInit, ADividedRootKeepsTheChildrenCutFromItsOldRectangle) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, 100, 100), 1);
    tree->Insert(point(10, 10));
    tree->Insert(point(60, 60));  // splits at (50, 50)
    tree->Init(*rectangle(0, 0, 200, 200), 1);
    // The root takes the point itself only while it has room; it is full, and no child of
    // the old rectangle holds (150, 150).
    EXPECT_FALSE(tree->Insert(point(150, 150)));
    EXPECT_TRUE(tree->Insert(point(70, 20)));  // the north-east child, still (50, 0)-(100, 50)
    EXPECT_EQ(pointsOf(*tree->Query(*rectangle(50, 0, 100, 50))).size(), 1U);
    // A second Subdivide cuts the new rectangle, at (100, 100).
    tree->Subdivide();
    EXPECT_TRUE(tree->Insert(point(150, 150)));
    EXPECT_EQ(tree->Query(*rectangle(100, 100, 200, 200))->count, 1);
}

TEST(QuadTreeSubdivide, CalledAgainReplacesTheChildrenAndDropsTheirPoints) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, 100, 100), 1);
    tree->Insert(point(10, 10));
    tree->Insert(point(60, 60));  // into the south-east child
    ASSERT_EQ(tree->Query(*rectangle(0, 0, 100, 100))->count, 2);
    tree->Subdivide();
    EXPECT_EQ(tree->nodeCount(), 5U);
    // The fresh children start empty, so (60, 60) held by the old south-east child is gone; only
    // the root's (10, 10) remains.
    EXPECT_EQ(tree->Query(*rectangle(0, 0, 100, 100))->count, 1);
}

TEST(QuadTreeIsNothing, IsTrueOnlyForTheEmptyObjectReference) {
    // Only the explicit nothing reference counts: an empty Variant and a plain number do not.
    EXPECT_TRUE(QuadTree::IsNothing(Variant::nothing()));
    EXPECT_FALSE(QuadTree::IsNothing(Variant(makeRef<QuadTree>())));
    EXPECT_FALSE(QuadTree::IsNothing(Variant()));
    EXPECT_FALSE(QuadTree::IsNothing(Variant(3)));
}

TEST(QuadTreeInsert, RejectsNothingWithAClearError) {
    const auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, 10, 10));
    // A null point throws instead of returning false as an out-of-bounds point does.
    EXPECT_THROW(tree->Insert(Ref<PointClass>()), RuntimeError);
}

// The version follows every change to the tree and nothing else, and two trees never share
// one, also when a new tree takes the memory of one gone.
TEST(QuadTree, ItsVersionChangesWithTheTreeOnly) {
    auto tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, kWidth, kHeight));
    std::vector<QuadTree::Version> seen{tree->version()};
    // Each change must yield a version not seen anywhere earlier in this test, not merely one
    // differing from the last.
    const auto changed = [&](const char* what) {
        const QuadTree::Version now = tree->version();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << what;
        seen.push_back(now);
    };
    const auto same = [&](const char* what) { EXPECT_EQ(tree->version(), seen.back()) << what; };

    tree->Insert(point(10, 10));
    changed("an insert");
    InsertWork work;
    tree->Insert(point(20, 10), work);
    changed("an insert told its work");
    InsertOutcome outcome;
    tree->Insert(point(30, 10), outcome);
    changed("an insert told whether it split");
    (void)tree->Query(*rectangle(0, 0, 100, 100));
    NearestFigures figures;
    (void)tree->Nearest(15, 10, figures);
    RecordingSurface surface(kWidth, kHeight);
    tree->draw(surface);
    // Reading operations, querying, nearest search and drawing, must leave the version as it was.
    same("a query, a nearest search and a drawing");
    tree->setCapacity(2);
    changed("another Capacity");
    tree->Subdivide();
    changed("Subdivide");
    tree->Init(*rectangle(0, 0, 100, 100));
    changed("Init");

    const QuadTree::Version before = tree->version();
    // The old tree can be freed here, and the new one may reuse its memory; its version must still
    // differ.
    tree = makeRef<QuadTree>();
    EXPECT_NE(tree->version(), before) << "a new tree";
    EXPECT_NE(makeRef<QuadTree>()->version(), tree->version()) << "two trees";
}

}  // namespace
}  // namespace drawonme
