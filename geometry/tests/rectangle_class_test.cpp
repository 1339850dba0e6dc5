/*
 * Tests RectangleClass through two helpers: rectangle builds one with Init, and contains asks
 * about a point built on the stack. It covers half-open containment, empty and inverted
 * rectangles, and NaN corners. It also covers corners made on first read that stay the same
 * objects, writes by reference against writes by value, and Intersects checked in both orders.
 */
#include "geometry/rectangle_class.h"

#include <gtest/gtest.h>

#include <limits>

namespace drawonme {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Init reads both corners through their accessors, so both exist afterwards.
Ref<RectangleClass> rectangle(float x1, float y1, float x2, float y2) {
    auto r = makeRef<RectangleClass>();
    r->Init(x1, y1, x2, y2);
    return r;
}

// A point on the stack does not go through PointClass's operator new; contains only reads its
// coordinates.
bool contains(RectangleClass& r, float x, float y) {
    PointClass point;
    point.Init(x, y);
    return r.contains(point);
}

struct ContainsCase {
    const char* name;
    float x;
    float y;
    bool inside;
};

TEST(RectangleContains, IsHalfOpen) {
    const auto r = rectangle(10, 20, 30, 40);
    // The rectangle covers 10 <= x < 30 and 20 <= y < 40. For example, (30, 25) fails x < 30, and
    // a NaN fails 10 <= x.
    const ContainsCase cases[] = {
        {"top-left corner", 10, 20, true},
        {"just inside bottom-right", 29.5F, 39.5F, true},
        {"left edge near bottom", 10, 39.99F, true},
        {"right edge", 30, 25, false},
        {"bottom edge", 20, 40, false},
        {"bottom-right corner", 30, 40, false},
        {"just left", 9.99F, 25, false},
        {"just above", 20, 19.99F, false},
        {"NaN x", kNaN, 25, false},
        {"NaN y", 20, kNaN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(contains(*r, c.x, c.y), c.inside);
    }
}

TEST(RectangleContains, EmptyOrInvertedRectanglesContainNothing) {
    // None of these holds any point. With zero width, 5 <= x < 5 fails for every x; when inverted,
    // 30 <= x < 10 does.
    const Ref<RectangleClass> rectangles[] = {
        rectangle(5, 5, 5, 50),     // zero width
        rectangle(5, 5, 50, 5),     // zero height
        rectangle(30, 40, 10, 20),  // corners in the wrong order
        makeRef<RectangleClass>(),  // never initialised: (0, 0)-(0, 0)
    };
    for (const auto& r : rectangles) {
        for (const auto& [x, y] : {std::pair{0.0F, 0.0F}, {5, 5}, {20, 30}, {10, 20}, {-1, -1}}) {
            EXPECT_FALSE(contains(*r, x, y)) << x << "," << y;
        }
    }
}

TEST(RectangleContains, NaNCornersActAsTheFourComparisonsSay) {
    // A NaN in TopLeft excludes everything; a NaN in BotRight lifts that limit.
    EXPECT_FALSE(contains(*rectangle(kNaN, 0, 10, 10), 5, 5));
    EXPECT_FALSE(contains(*rectangle(0, kNaN, 10, 10), 5, 5));
    // A NaN right edge passes every x, even 1e30; the other three limits still hold.
    EXPECT_TRUE(contains(*rectangle(0, 0, kNaN, 10), 1e30F, 5));
    // y = 10 meets the finite bottom edge, which is excluded.
    EXPECT_FALSE(contains(*rectangle(0, 0, kNaN, 10), 5, 10));
    // A NaN bottom edge lets even an infinite y through.
    EXPECT_TRUE(contains(*rectangle(0, 0, 10, kNaN), 5, kInf));
}

TEST(RectangleCorners, AreCreatedOnFirstUseAndStayTheSameObjects) {
    const auto r = makeRef<RectangleClass>();
    // The first read stores a fresh point at (0, 0), and later reads return that same object.
    const Ref<PointClass> topLeft = r->TopLeft();
    ASSERT_TRUE(topLeft);
    EXPECT_EQ(topLeft->x, 0.0F);
    EXPECT_EQ(topLeft->y, 0.0F);
    EXPECT_EQ(r->TopLeft(), topLeft);

    r->Init(1, 2, 3, 4);  // Init moves the existing corners
    EXPECT_EQ(r->TopLeft(), topLeft);
    EXPECT_EQ(topLeft->x, 1.0F);
    EXPECT_EQ(topLeft->y, 2.0F);

    topLeft->x = 0;  // and the kept corner moves the rectangle
    // The rectangle is now 0 <= x < 3 and 2 <= y < 4, so (0.5, 3) is inside.
    EXPECT_TRUE(contains(*r, 0.5F, 3));
}

TEST(RectangleCorners, WriteByReferenceSharesAndNothingIsReplacedAtTheNextRead) {
    const auto r = rectangle(0, 0, 10, 10);
    const auto corner = makeRef<PointClass>();
    corner->Init(20, 20);
    r->setBotRight(corner);
    EXPECT_EQ(r->BotRight(), corner);
    // The shared corner stretches the rectangle to (0, 0)-(20, 20), so (15, 15) is inside.
    EXPECT_TRUE(contains(*r, 15, 15));

    r->setBotRight(nullptr);
    // After a Nothing corner, a read creates a new point at (0, 0) rather than bringing back the
    // old one, leaving the empty (0, 0)-(0, 0).
    const Ref<PointClass> fresh = r->BotRight();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, corner);
    EXPECT_EQ(fresh->x, 0.0F);
    EXPECT_FALSE(contains(*r, 0, 0));
}

TEST(RectangleCorners, WriteByValueCopiesTheCoordinates) {
    const auto r = makeRef<RectangleClass>();
    const Ref<PointClass> own = r->TopLeft();
    PointClass source;
    source.Init(7, 8);
    // The stack point is copied into the existing corner, not stored.
    r->letTopLeft(source);
    EXPECT_EQ(r->TopLeft(), own);
    EXPECT_EQ(own->x, 7.0F);
    EXPECT_EQ(own->y, 8.0F);
    r->letTopLeft(*own);  // from itself: unchanged
    EXPECT_EQ(own->x, 7.0F);
}

struct IntersectsCase {
    const char* name;
    // Each array holds x1, y1, x2, y2, in the order Init takes them.
    float a[4];
    float b[4];
    bool expected;
};

TEST(RectangleIntersects, IsTrueExactlyWhenSomePointLiesInBoth) {
    // Sharing an edge or a corner gives no common point, because that edge belongs to only one of
    // the two half-open rectangles. A NaN upper edge lifts that limit, so (5, 5) lies in both.
    const IntersectsCase cases[] = {
        {"overlapping", {0, 0, 100, 100}, {50, 50, 150, 150}, true},
        {"itself", {0, 0, 100, 100}, {0, 0, 100, 100}, true},
        {"inside", {0, 0, 100, 100}, {10, 10, 20, 20}, true},
        {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, false},
        {"sharing a vertical edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"sharing a horizontal edge", {0, 0, 10, 10}, {0, 10, 10, 20}, false},
        {"touching at a corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
        {"zero width inside", {0, 0, 10, 10}, {5, 0, 5, 10}, false},
        {"inverted inside", {0, 0, 10, 10}, {8, 8, 2, 2}, false},
        {"overlap of one Single step", {0, 0, 10, 10}, {9.999999F, 0, 20, 10}, true},
        {"NaN lower edge", {0, 0, 10, 10}, {kNaN, 0, 5, 5}, false},
        {"NaN upper edge lifts the limit", {0, 0, 10, 10}, {5, 5, kNaN, kNaN}, true},
        {"infinite search box", {0, 0, 10, 10}, {-kInf, -kInf, kInf, kInf}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = rectangle(c.a[0], c.a[1], c.a[2], c.a[3]);
        const auto b = rectangle(c.b[0], c.b[1], c.b[2], c.b[3]);
        EXPECT_EQ(a->Intersects(*b), c.expected);
        EXPECT_EQ(b->Intersects(*a), c.expected) << "the test is symmetric";
    }
}

}  // namespace
}  // namespace drawonme
