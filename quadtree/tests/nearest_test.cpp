// The nearest search against brute force: every stored point measured, the nearest kept, and
// among equally near points the one first in reading order (compareNearest); at one position
// any point there will do. Point sets that make the search's decisions hard: ties everywhere
// (whole pixels, mirrored positions), points on the split lines, one position repeated past
// the depth bound, Singles of every magnitude together, a root whose Capacity or rectangle
// changed after it split; for capacities 1, 2, 4 and 8.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/distance_order.h"
#include "itemstack/tests/bit_cast.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/tree_builders.h"
#include "quadtree/walk_figures.h"

namespace drawonme {
namespace {

using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Bounds kClientArea{0, 0, kWidth, kHeight};

// A tree and the points it stored, in the order stored.
class Stored {
  public:
    Stored(const Bounds& root, std::int32_t capacity) {
        tree->Init(*rectangle(root.x1, root.y1, root.x2, root.y2), capacity);
    }

    void insert(float x, float y) {
        const auto p = point(x, y);
        if (tree->Insert(p)) {
            points.push_back(p);
        }
    }

    [[nodiscard]] PointClass* bruteForce(float x, float y) const {
        PointClass* best = nullptr;
        double bestEstimate = 0;
        for (const Ref<PointClass>& p : points) {
            const double estimate = squaredDistance(x, y, p->x, p->y);
            if (std::isnan(estimate) || (best != nullptr && estimate > 2 * bestEstimate)) {
                continue;  // not nearer: the estimates are off by far less than a factor of 2
            }
            if (best == nullptr || compareNearest(x, y, p->x, p->y, best->x, best->y) < 0) {
                best = p.get();
                bestEstimate = estimate;
            }
        }
        return best;
    }

    // The three forms of the search find one point, at the brute force's position; the
    // counted and recorded work agree. Returns the points tested.
    std::size_t check(float x, float y) const {
        SCOPED_TRACE(::testing::Message() << "nearest to " << x << ", " << y);
        PointClass* expected = bruteForce(x, y);
        PointClass* found = tree->Nearest(x, y).get();
        EXPECT_TRUE(atOnePosition(found, expected));
        NearestFigures figures{99, 99};
        EXPECT_EQ(tree->Nearest(x, y, figures).get(), found);
        NearestWork work;
        work.nodesSkipped.push_back({});
        EXPECT_EQ(tree->Nearest(x, y, work).get(), found);
        EXPECT_EQ(work.figures(), figures);
        EXPECT_EQ(bitCast<std::uint32_t>(work.x), bitCast<std::uint32_t>(x));
        EXPECT_EQ(work.nearest.has_value(), expected != nullptr);
        if (found != nullptr && work.nearest) {
            EXPECT_EQ(*work.nearest, (NearestWork::Found{found->x, found->y}));
        }
        EXPECT_LE(work.pointsTested.size(), points.size());
        EXPECT_LE(work.nodesVisited.size() + work.nodesSkipped.size(), tree->nodeCount());
        return figures.pointsTested;
    }

    Ref<QuadTree> tree = makeRef<QuadTree>();
    std::vector<Ref<PointClass>> points;

  private:
    // Both nothing, or points at one position (which draw the same, whichever is found).
    static ::testing::AssertionResult atOnePosition(const PointClass* found,
                                                    const PointClass* expected) {
        if (found == expected ||
            (found && expected && found->x == expected->x && found->y == expected->y)) {
            return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure() << "found ";
        if (found) {
            failure << "(" << found->x << ", " << found->y << ")";
        } else {
            failure << "nothing";
        }
        failure << ", expected ";
        if (expected) {
            failure << "(" << expected->x << ", " << expected->y << ")";
        } else {
            failure << "nothing";
        }
        return failure;
    }
};

// Positions to search from: around and on the stored points, beyond the root, and the odd ones.
std::vector<std::pair<float, float>> positions(const Stored& s, const Bounds& root,
                                               std::mt19937& random) {
    std::vector<std::pair<float, float>> result = {
        {root.x1, root.y1}, {root.x2, root.y2}, {-1e30F, 5}, {5, 1e30F},       {kInf, 5},
        {-kInf, -kInf},     {kNaN, 5},          {5, kNaN},   {320.5F, 240.5F}, {-0.0F, -0.0F},
    };
    std::uniform_real_distribution<float> xs(-50, kWidth + 50);
    std::uniform_real_distribution<float> ys(-50, kHeight + 50);
    for (int i = 0; i < 150; ++i) {
        const float x = xs(random);
        const float y = ys(random);
        result.emplace_back(x, y);
        result.emplace_back(std::floor(x), std::floor(y));  // whole pixels: many ties
    }
    for (std::size_t i = 0; i < s.points.size() && i < 400; i += 7) {
        const PointClass& p = *s.points[i];
        result.emplace_back(p.x, p.y);  // on a stored point: distance 0, perhaps repeated
        result.emplace_back(std::nextafter(p.x, kInf), p.y);
        if (i + 1 < s.points.size()) {  // halfway between two points: a tie
            const PointClass& q = *s.points[i + 1];
            result.emplace_back((p.x + q.x) / 2, (p.y + q.y) / 2);
        }
    }
    return result;
}

struct SetCase {
    const char* name;
    Bounds root;
    std::function<void(Stored&, std::mt19937&)> fill;
};

void randomSingles(Stored& s, std::mt19937& random) {
    std::uniform_real_distribution<float> xs(0, kWidth);
    std::uniform_real_distribution<float> ys(0, kHeight);
    for (int i = 0; i < 2000; ++i) {
        s.insert(xs(random), ys(random));
    }
}

void wholePixels(Stored& s, std::mt19937& random) {
    std::uniform_int_distribution<int> xs(0, 640);
    std::uniform_int_distribution<int> ys(0, 480);
    for (int i = 0; i < 2000; ++i) {
        s.insert(static_cast<float>(xs(random)), static_cast<float>(ys(random)));
    }
}

// On the lines where the client area and its quarters split, and a Single either side.
void splitLines(Stored& s, std::mt19937& random) {
    const float xs[] = {320.5F, 160.25F, 480.75F, 80.125F, 240.375F, 400.625F, 560.875F};
    const float ys[] = {240.5F, 120.25F, 360.75F, 60.125F, 180.375F, 300.625F, 420.875F};
    std::uniform_int_distribution<int> pick(0, 6);
    std::uniform_int_distribution<int> side(-1, 1);
    for (int i = 0; i < 1500; ++i) {
        float x = xs[pick(random)];
        float y = ys[pick(random)];
        x = side(random) == 0 ? x : std::nextafter(x, side(random) * kInf);
        y = side(random) == 0 ? y : std::nextafter(y, side(random) * kInf);
        s.insert(x, y);
    }
}

void onePosition(Stored& s, std::mt19937& random) {
    for (int i = 0; i < 1500; ++i) {
        s.insert(100, 200);
    }
    wholePixels(s, random);
}

// Finite Singles of every magnitude, tiny and huge together.
void everyMagnitude(Stored& s, std::mt19937& random) {
    auto any = [&random] {
        for (;;) {
            const float v = bitCast<float>(static_cast<std::uint32_t>(random()));
            if (std::isfinite(v)) {
                return v;
            }
        }
    };
    for (int i = 0; i < 1500; ++i) {
        const float x = any();
        s.insert(x, any());
        s.insert(x, -x);  // mirrored pairs tie from the origin
    }
}

// The root stores further points after it split: from then on its own points come after some
// of its children's.
void capacityRaised(Stored& s, std::mt19937& random) {
    wholePixels(s, random);
    s.tree->setCapacity(s.tree->Capacity() + 40);
    wholePixels(s, random);
}

// The root's rectangle is replaced after it split: its children keep theirs, and its own
// points may lie outside its rectangle.
void rectangleReplaced(Stored& s, std::mt19937& random) {
    wholePixels(s, random);
    s.tree->Init(*rectangle(100, 100, 900, 300), s.tree->Capacity() + 40);
    std::uniform_int_distribution<int> xs(100, 899);
    std::uniform_int_distribution<int> ys(100, 299);
    for (int i = 0; i < 500; ++i) {
        s.insert(static_cast<float>(xs(random)), static_cast<float>(ys(random)));
    }
}

TEST(NearestSearch, FindsWhatBruteForceFindsForEveryCapacity) {
    const SetCase cases[] = {
        {"empty", kClientArea, [](Stored&, std::mt19937&) {}},
        {"random Singles", kClientArea, randomSingles},
        {"whole pixels", kClientArea, wholePixels},
        {"on split lines", kClientArea, splitLines},
        {"one position past the depth bound", kClientArea, onePosition},
        {"every magnitude", {-kMax, -kMax, kMax, kMax}, everyMagnitude},
        {"capacity raised after the split", kClientArea, capacityRaised},
        {"rectangle replaced after the split", kClientArea, rectangleReplaced},
    };
    for (const SetCase& c : cases) {
        for (const std::int32_t capacity : {1, 2, 4, 8}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", capacity " << capacity);
            std::mt19937 random(static_cast<std::uint32_t>(capacity));
            Stored s(c.root, capacity);
            c.fill(s, random);
            for (const auto& [x, y] : positions(s, c.root, random)) {
                s.check(x, y);
            }
        }
    }
}

// Two points equally near the position, at different positions: the one first in reading
// order (`first`) is found, whichever was stored first and whichever node holds it. Points at
// the bottom edge, stored before them, split the root of capacity 1 so that the two lie in
// different nodes; of capacity 4 the two share the root.
TEST(NearestSearch, AmongEquallyNearPointsFindsTheFirstInReadingOrder) {
    struct Case {
        const char* name;
        float x, y;            // from here
        float firstX, firstY;  // equally near
        float secondX, secondY;
    };
    const Case cases[] = {
        {"one row: the smaller x", 400, 100, 300, 100, 500, 100},
        {"one column: the smaller y", 100, 240, 100, 140, 100, 340},
        {"the smaller y, though its x is larger", 320, 240, 323, 236, 315, 240},
        {"across the root's split lines, mirrored", 320.5F, 240.5F, 330.5F, 230.5F, 310.5F, 250.5F},
        {"north-west before north-east, one row", 320.5F, 240.5F, 310.5F, 230.5F, 330.5F, 230.5F},
        {"above against to the left", 20, 20, 20, 0, 0, 20},
        {"infinitely far, both: the smaller y", kInf, 5, 600, 10, 5, 400},
    };
    for (const Case& c : cases) {
        for (const std::int32_t capacity : {1, 4}) {
            for (const bool firstStoredFirst : {true, false}) {
                SCOPED_TRACE(::testing::Message()
                             << c.name << ", capacity " << capacity
                             << (firstStoredFirst ? ", first" : ", second") << " stored first");
                Stored s(kClientArea, capacity);
                if (capacity == 1) {
                    for (const auto& [x, y] : {std::pair{0.0F, 480.0F},
                                               {640.0F, 480.0F},
                                               {0.0F, 470.0F},
                                               {640.0F, 470.0F}}) {
                        s.insert(x, y);
                    }
                }
                const auto first = point(c.firstX, c.firstY);
                const auto second = point(c.secondX, c.secondY);
                for (const Ref<PointClass>& p :
                     firstStoredFirst ? std::array{first, second} : std::array{second, first}) {
                    ASSERT_TRUE(s.tree->Insert(p));
                    s.points.push_back(p);
                }
                EXPECT_EQ(s.tree->Nearest(c.x, c.y).get(), first.get());
                s.check(c.x, c.y);
            }
        }
    }
}

// Many points at one position: any of them is the nearest, and a point elsewhere at the same
// distance never is, whether first in reading order or not.
TEST(NearestSearch, AtOnePositionAnyOfItsPointsIsTheNearest) {
    Stored s(kClientArea, 1);
    for (int i = 0; i < 50; ++i) {
        s.insert(300, 100);
    }
    s.insert(300, 90);
    s.insert(300, 110);
    for (const auto& [x, y] : {std::pair{300.0F, 100.0F}, {301.0F, 100.0F}, {300.0F, 104.0F}}) {
        const Ref<PointClass> found = s.tree->Nearest(x, y);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->x, 300);
        EXPECT_EQ(found->y, 100);
        s.check(x, y);
    }
    // Halfway to the point above: that one comes first in reading order.
    EXPECT_EQ(s.tree->Nearest(300, 95)->y, 90);
}

TEST(NearestSearch, AnEmptyTreeOrANaNPositionFindsNothing) {
    Stored s(kClientArea, 4);
    NearestFigures figures;
    EXPECT_FALSE(s.tree->Nearest(10, 10, figures));
    EXPECT_EQ(figures, (NearestFigures{1, 0}));  // the root, holding nothing
    s.insert(10, 10);
    EXPECT_FALSE(s.tree->Nearest(kNaN, 10, figures));
    EXPECT_EQ(figures, (NearestFigures{0, 0}));
    EXPECT_TRUE(s.tree->Nearest(-kInf, kInf));
}

// A search that visits every node would pass the tests above: over a tree of spread points,
// it tests a small share of them and skips nodes.
TEST(NearestSearch, TestsFewPointsOfALargeTree) {
    Stored s(kClientArea, 4);
    std::mt19937 random(3);
    randomSingles(s, random);
    NearestWork work;
    for (const auto& [x, y] : {std::pair{320.0F, 240.0F}, {10.0F, 470.0F}, {700.0F, -20.0F}}) {
        ASSERT_TRUE(s.tree->Nearest(x, y, work));
        EXPECT_LT(work.pointsTested.size(), s.points.size() / 20) << x << ", " << y;
        EXPECT_FALSE(work.nodesSkipped.empty());
        EXPECT_EQ(work.nodesVisited.front().x2, kWidth);  // the root first
    }
}

}  // namespace
}  // namespace drawonme
