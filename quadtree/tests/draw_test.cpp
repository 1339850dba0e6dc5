#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "drawing/main_window.h"
#include "drawing/recording_surface.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/runtime_error.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/reference_tree.h"
#include "quadtree/tests/tree_builders.h"

namespace drawonme {

namespace {

using Call = RecordingSurface::Call;
using tree_tests::kHeight;
using tree_tests::kWidth;
using tree_tests::point;
using tree_tests::rectangle;

// Every point is drawn as a circle of the tree's point radius.
Call circle(float x, float y) {
    return Call::circle(x, y, QuadTree::kPointRadius);
}

// A tree over the 641 x 481 client area, drawn on a recording surface.
class TreeDrawing : public ::testing::Test {
  protected:
    TreeDrawing() { tree->Init(*rectangle(0, 0, kWidth, kHeight), 4); }

    void insert(std::initializer_list<std::pair<float, float>> points) {
        for (const auto& [x, y] : points) {
            ASSERT_TRUE(tree->Insert(point(x, y))) << x << ", " << y;
        }
    }

    const std::vector<Call>& draw() {
        surface.clear();
        tree->draw(surface);
        return surface.calls();
    }

    RecordingSurface surface{641, 481};
    Ref<QuadTree> tree = makeRef<QuadTree>();
};

TEST_F(TreeDrawing, AnEmptyTreeDrawsOnlyTheRootsBox) {
    EXPECT_EQ(draw(), std::vector<Call>{Call::box(0, 0, 641, 481)});
}

TEST_F(TreeDrawing, AFullRootDrawsItsBoxThenItsPointsInInsertionOrder) {
    insert({{10.25F, 20.5F}, {600, 400}, {0, 0}, {320.5F, 240.5F}});
    const std::vector<Call> expected = {Call::box(0, 0, 641, 481), circle(10.25F, 20.5F),
                                        circle(600, 400), circle(0, 0), circle(320.5F, 240.5F)};
    EXPECT_EQ(draw(), expected);
}

TEST_F(TreeDrawing, TheFifthPointAddsTheFourQuartersEachFollowedByItsPoints) {
    insert({{10, 20}, {600, 400}, {0, 0}, {320.5F, 240.5F}, {100, 100}});
    const std::vector<Call> expected = {
        Call::box(0, 0, 641, 481),
        circle(10, 20),
        circle(600, 400),
        circle(0, 0),
        circle(320.5F, 240.5F),
        Call::box(0, 0, 320.5F, 240.5F),  // north-west, which took the fifth point
        circle(100, 100),
        Call::box(320.5F, 0, 641, 240.5F),    // north-east
        Call::box(0, 240.5F, 320.5F, 481),    // south-west
        Call::box(320.5F, 240.5F, 641, 481),  // south-east
    };
    EXPECT_EQ(draw(), expected);
}

// The root divides, its north-west quarter divides in turn, and then the root, given a
// larger capacity, keeps a point of its own again: every node draws its box, then its own
// points (also those that came after it divided), then its children in the order NW, NE,
// SW, SE, each with its whole subtree.
TEST_F(TreeDrawing, DrawsInPreOrderWithADividedNodesOwnPointsBeforeItsChildren) {
    insert({{500, 50}, {500, 60}, {500, 70}, {500, 80}});  // the root
    insert({{10, 10}, {20, 10}, {30, 10}, {40, 10}});      // the north-west quarter
    insert({{200, 200}});                                  // the NW quarter's south-east
    insert({{600, 450}});                                  // the root's south-east
    tree->setCapacity(5);
    insert({{300, 300}});  // the root again, though divided

    const std::vector<Call> expected = {
        Call::box(0, 0, 641, 481),
        circle(500, 50),
        circle(500, 60),
        circle(500, 70),
        circle(500, 80),
        circle(300, 300),
        Call::box(0, 0, 320.5F, 240.5F),
        circle(10, 10),
        circle(20, 10),
        circle(30, 10),
        circle(40, 10),
        Call::box(0, 0, 160.25F, 120.25F),
        Call::box(160.25F, 0, 320.5F, 120.25F),
        Call::box(0, 120.25F, 160.25F, 240.5F),
        Call::box(160.25F, 120.25F, 320.5F, 240.5F),
        circle(200, 200),
        Call::box(320.5F, 0, 641, 240.5F),
        Call::box(0, 240.5F, 320.5F, 481),
        Call::box(320.5F, 240.5F, 641, 481),
        circle(600, 450),
    };
    EXPECT_EQ(draw(), expected);
}

// Below the first level a node's split point is the middle of its own box, offsets included:
// the south-east quarter of the root splits at (480.75, 360.75), not at half its far corner.
TEST_F(TreeDrawing, ANodeTwoLevelsDownSplitsAtTheMiddleOfItsOwnBox) {
    insert({{1, 1}, {2, 2}, {3, 3}, {4, 4}});                              // the root
    insert({{400, 300}, {410, 300}, {420, 300}, {430, 300}, {600, 450}});  // SE, then its SE
    const std::vector<Call> expected = {
        Call::box(0, 0, 641, 481),
        circle(1, 1),
        circle(2, 2),
        circle(3, 3),
        circle(4, 4),
        Call::box(0, 0, 320.5F, 240.5F),
        Call::box(320.5F, 0, 641, 240.5F),
        Call::box(0, 240.5F, 320.5F, 481),
        Call::box(320.5F, 240.5F, 641, 481),
        circle(400, 300),
        circle(410, 300),
        circle(420, 300),
        circle(430, 300),
        Call::box(320.5F, 240.5F, 480.75F, 360.75F),
        Call::box(480.75F, 240.5F, 641, 360.75F),
        Call::box(320.5F, 360.75F, 480.75F, 481),
        Call::box(480.75F, 360.75F, 641, 481),
        circle(600, 450),
    };
    EXPECT_EQ(draw(), expected);
}

// The same on a root that does not start at the origin: every split is offset by its box's
// own top-left corner.
TEST_F(TreeDrawing, ARootAwayFromTheOriginSplitsAtTheMiddleOfItsBoxAtEveryLevel) {
    tree = makeRef<QuadTree>();
    tree->Init(*rectangle(100, 50, 740, 530), 1);
    insert({{700, 500}, {700, 500}, {700, 500}});  // the root, its SE quarter, that one's SE
    const std::vector<Call> expected = {
        Call::box(100, 50, 740, 530),
        circle(700, 500),
        Call::box(100, 50, 420, 290),
        Call::box(420, 50, 740, 290),
        Call::box(100, 290, 420, 530),
        Call::box(420, 290, 740, 530),
        circle(700, 500),
        Call::box(420, 290, 580, 410),
        Call::box(580, 290, 740, 410),
        Call::box(420, 410, 580, 530),
        Call::box(580, 410, 740, 530),
        circle(700, 500),
    };
    EXPECT_EQ(draw(), expected);
}

// Init on a divided root gives the root a new box but keeps the children, which were cut
// from the old one: they are drawn as they were cut, and so are theirs.
TEST_F(TreeDrawing, ARootGivenANewRectangleDrawsItsChildrenCutFromTheOldOne) {
    tree = makeRef<QuadTree>();
    tree->Init(*rectangle(0, 0, 100, 100), 1);
    insert({{60, 60}, {70, 70}, {80, 80}});  // the root, its SE quarter, that one's SE
    tree->Init(*rectangle(0, 0, 200, 200), 1);
    const std::vector<Call> expected = {
        Call::box(0, 0, 200, 200),
        circle(60, 60),
        Call::box(0, 0, 50, 50),
        Call::box(50, 0, 100, 50),
        Call::box(0, 50, 50, 100),
        Call::box(50, 50, 100, 100),
        circle(70, 70),
        Call::box(50, 50, 75, 75),
        Call::box(75, 50, 100, 75),
        Call::box(50, 75, 75, 100),
        Call::box(75, 75, 100, 100),
        circle(80, 80),
    };
    EXPECT_EQ(draw(), expected);
}

TEST_F(TreeDrawing, ANodeNeverGivenARectangleDrawsItsBoxAtTheOrigin) {
    tree = makeRef<QuadTree>();
    EXPECT_EQ(draw(), std::vector<Call>{Call::box(0, 0, 0, 0)});
}

// Draw is the same drawing on the program's main window, returning Empty.
TEST_F(TreeDrawing, DrawDrawsOnTheMainWindowAndReturnsEmpty) {
    insert({{10, 20}, {600, 400}});
    const std::vector<Call> expected = draw();
    RecordingSurface window(641, 481);
    const MainWindowBinding binding(window);
    EXPECT_TRUE(tree->Draw().isEmpty());
    EXPECT_EQ(window.calls(), expected);
}

// Large trees, drawn in many runs of queued calls, as the reference tree draws them: nodes of
// every number of points up to four and past it (more than four points are kept apart from
// the node), and each drawing again after the tree's storage has been rearranged for walking.
TEST(LargeTreeDrawing, DrawsAsTheReferenceTree) {
    struct Case {
        const char* name;
        std::int32_t capacity;
        int points;
        int spread;  // points fall on whole pixels of a square this wide
    };
    const Case cases[] = {
        {"random pixels", 4, 3000, 481},
        {"repeats on a few pixels: full nodes at the depth limit", 4, 3000, 6},
        {"a capacity of one", 1, 2000, 481},
        {"a capacity past the points a node holds inline", 7, 3000, 481},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tree = makeRef<QuadTree>();
        tree->Init(*rectangle(0, 0, kWidth, kHeight), c.capacity);
        reference::RefNode model;
        model.box = {0, 0, kWidth, kHeight};
        model.capacity = c.capacity;

        std::mt19937 random(7);
        std::uniform_int_distribution<int> pixel(0, c.spread - 1);
        std::vector<Ref<PointClass>> points;
        for (int i = 0; i < c.points; ++i) {
            const float x = static_cast<float>(pixel(random));
            const float y = static_cast<float>(pixel(random));
            points.push_back(point(x, y));
            ASSERT_TRUE(tree->Insert(points.back()));
            ASSERT_TRUE(model.insert(points.back().get()));
        }
        std::vector<Call> expected;
        model.draw(expected);
        for (int drawing = 0; drawing < 6; ++drawing) {
            RecordingSurface surface(641, 481);
            tree->draw(surface);
            ASSERT_EQ(surface.calls(), expected) << "drawing " << drawing;
        }
    }
}

TEST(TreeDrawingWithoutAWindow, DrawFailsWithAClearError) {
    const auto tree = makeRef<QuadTree>();
    EXPECT_THROW((void)tree->Draw(), RuntimeError);
}

}  // namespace
}  // namespace drawonme
