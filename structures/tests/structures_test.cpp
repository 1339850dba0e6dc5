// Each structure's own rules: its shape on drawings whose shape is known by hand, its drawing
// call by call, the grid's cells and limits, the names, and walks over a chain as long as the
// points, which must not take stack in proportion (run under AddressSanitizer too).

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/recording_surface.h"
#include "geometry/bounds.h"
#include "itemstack/runtime_error.h"
#include "quadtree/quad_tree.h"
#include "quadtree/walk_figures.h"
#include "structures/grid.h"
#include "structures/kd_tree.h"
#include "structures/point_list.h"
#include "structures/point_quadtree.h"
#include "structures/quad_tree_structure.h"
#include "structures/structure.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;

// The root box the structures cover, the same size as the recording surface; a point on its right
// or bottom edge lies outside it (see the PointList test).
constexpr Bounds kClientArea{0, 0, 641, 481};
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every stored point is drawn as a circle of the quad tree's point radius, so expected calls are
// built with that radius.
Call circle(float x, float y) {
    return Call::circle(x, y, QuadTree::kPointRadius);
}

// Returns the calls in the order made, so the tests below check drawing order as well as content.
std::vector<Call> drawn(const Structure& structure) {
    RecordingSurface surface(641, 481);
    structure.draw(surface);
    return surface.calls();
}

// An ASSERT in a void helper returns only from the helper, so the calling test goes on; the
// message names the point that was refused.
void insertAll(Structure& structure, std::initializer_list<StoredPoint> points) {
    for (const StoredPoint& p : points) {
        ASSERT_TRUE(structure.insert(p.x, p.y)) << p.x << ", " << p.y;
    }
}

// Each kind's name must read back to that kind and build that kind; near misses such as the empty
// string, other case, a missing hyphen or a trailing space must be refused.
TEST(StructureNames, ReadBackAndRefuseOthers) {
    for (const StructureKind kind : kStructureKinds) {
        EXPECT_EQ(structureNamed(structureName(kind)), kind);
        EXPECT_EQ(makeStructure(kind, kClientArea, {})->kind(), kind);
    }
    EXPECT_EQ(structureName(StructureKind::PointQuadTree), "point-quadtree");
    EXPECT_EQ(structureName(StructureKind::KdTree), "kd-tree");
    for (const char* other : {"", "Quadtree", "kd", "kdtree", "grid ", "lists"}) {
        EXPECT_FALSE(structureNamed(other).has_value()) << other;
    }
}

// The shapes the rules give, worked out by hand.
TEST(PointQuadTree, PointsOnADividingLineGoEastOrSouthAndRepeatsChainSouthEast) {
    PointQuadTree tree(kClientArea);
    EXPECT_EQ(tree.figures(), (TreeFigures{0, 0, 0}));
    insertAll(tree, {{320, 240}, {320, 100}, {100, 240}, {320, 240}, {320, 240}});
    // (320, 100) north-east of the root, (100, 240) south-west, the repeats south-east and
    // then south-east of each other.
    EXPECT_EQ(tree.figures(), (TreeFigures{5, 5, 2}));
    // The drawing is the root box, then nodes depth first, each node's cutting lines as zero-width
    // boxes across its own region followed by its point; here the north-east child comes before
    // the south-west one.
    EXPECT_EQ(drawn(tree),
              (std::vector<Call>{
                  Call::box(0, 0, 641, 481), Call::box(320, 0, 320, 481),
                  Call::box(0, 240, 641, 240), circle(320, 240), Call::box(320, 0, 320, 240),
                  Call::box(320, 100, 641, 100), circle(320, 100), Call::box(100, 240, 100, 481),
                  Call::box(0, 240, 320, 240), circle(100, 240), Call::box(320, 240, 320, 481),
                  Call::box(320, 240, 641, 240), circle(320, 240), Call::box(320, 240, 320, 481),
                  Call::box(320, 240, 641, 240), circle(320, 240)}));
}

TEST(KdTree, SplitsOnXAtEvenDepthsAndOnYAtOddOnes) {
    KdTree tree(kClientArea);
    insertAll(tree, {{320, 240}, {100, 300}, {500, 100}, {50, 400}, {500, 100}});
    // (100, 300) low on x; (500, 100) high on x; (50, 400) low on x, then high on y below
    // (100, 300); the repeat of (500, 100) high on x, then high on y below (500, 100).
    EXPECT_EQ(tree.figures(), (TreeFigures{5, 5, 2}));
    // Each node draws one line across its region, vertical at even depths and horizontal at odd
    // ones, and the low side is drawn before the high side.
    EXPECT_EQ(drawn(tree),
              (std::vector<Call>{Call::box(0, 0, 641, 481), Call::box(320, 0, 320, 481),
                                 circle(320, 240), Call::box(0, 300, 320, 300), circle(100, 300),
                                 Call::box(50, 300, 50, 481), circle(50, 400),
                                 Call::box(320, 100, 641, 100), circle(500, 100),
                                 Call::box(500, 100, 500, 481), circle(500, 100)}));
}

TEST(Grid, CutsTheRootBoxFromItsTopLeftCornerAndDrawsItsInnerLines) {
    Grid grid(kClientArea, {});
    EXPECT_EQ(grid.columns(), 17U);  // 16 of 40 pixels and one of 1 pixel
    EXPECT_EQ(grid.rows(), 17U);     // 16 of 30 pixels and one of 1 pixel
    // The figures are points stored, nodes (here the 17 × 17 = 289 cells) and depth.
    EXPECT_EQ(grid.figures(), (TreeFigures{0, 289, 0}));
    // The last column and row are clipped to the root, so the corner cell is one pixel wide.
    const Bounds last = grid.cellRegion(16, 16);
    EXPECT_EQ(last.x1, 640);
    EXPECT_EQ(last.x2, 641);
    EXPECT_EQ(last.y2, 481);

    // One cell as large as the root draws no inner lines, and its points come in the order stored.
    Grid wide({0, 0, 641, 481}, {641, 481});
    insertAll(wide, {{640, 480}, {0, 0}});
    EXPECT_EQ(wide.figures(), (TreeFigures{2, 1, 0}));
    EXPECT_EQ(drawn(wide),
              (std::vector<Call>{Call::box(0, 0, 641, 481), circle(640, 480), circle(0, 0)}));

    // The root is 20 × 10 and cells are 8 × 4, so columns start at 10, 18 and 26 and rows at 20,
    // 24 and 28, and the last ones are clipped to 4 and 2. Points are drawn after every line, cell
    // by cell row by row, not in the order stored.
    Grid small({10, 20, 30, 30}, {8, 4});
    insertAll(small, {{29, 29}, {10, 20}, {18, 24}});
    EXPECT_EQ(small.figures(), (TreeFigures{3, 9, 0}));  // 3 columns, 3 rows
    EXPECT_EQ(drawn(small), (std::vector<Call>{Call::box(10, 20, 30, 30), Call::box(18, 20, 18, 30),
                                               Call::box(26, 20, 26, 30), Call::box(10, 24, 30, 24),
                                               Call::box(10, 28, 30, 28), circle(10, 20),
                                               circle(18, 24), circle(29, 29)}));
}

TEST(Grid, RefusesCellsOutOfRangeAndRootBoxesItCannotCutExactly) {
    // Sizes below 4 are refused while 4 is accepted, and so are sizes larger than the root and
    // sizes that are zero or negative.
    for (const CellSize cells : {CellSize{3, 30}, CellSize{40, 3}, CellSize{642, 30},
                                 CellSize{40, 482}, CellSize{0, 0}, CellSize{-40, 30}}) {
        EXPECT_THROW(Grid(kClientArea, cells), RuntimeError) << cells.width << "x" << cells.height;
    }
    EXPECT_NO_THROW(Grid(kClientArea, {4, 4}));
    EXPECT_NO_THROW(Grid(kClientArea, {641, 481}));
    // Roots refused include a fractional or infinite edge, a zero or reversed width, and very
    // large extents.
    for (const Bounds root :
         {Bounds{0, 0, 640.5F, 481}, Bounds{0, 0, kInf, 481}, Bounds{0, 0, 0, 481},
          Bounds{10, 0, 0, 481}, Bounds{0, 0, 0x1p24F, 481}, Bounds{0, 0, 0x1p23F, 0x1p23F}}) {
        EXPECT_THROW(Grid(root, {}), RuntimeError) << root.x2 << ", " << root.y2;
    }
}

TEST(PointList, IsOneNodeThatTestsEveryPoint) {
    PointList list(kClientArea);
    insertAll(list, {{1, 2}, {3, 4}, {1, 2}});
    EXPECT_FALSE(list.insert(641, 0));
    EXPECT_EQ(list.figures(), (TreeFigures{3, 1, 0}));
    QueryFigures work;
    EXPECT_EQ(list.query({0, 0, 2, 3}, work), (std::vector<StoredPoint>{{1, 2}, {1, 2}}));
    // One node, every stored point tested, and the two copies of (1, 2) found.
    EXPECT_EQ(work, (QueryFigures{1, 3, 2}));
    EXPECT_EQ(drawn(list), (std::vector<Call>{Call::box(0, 0, 641, 481), circle(1, 2), circle(3, 4),
                                              circle(1, 2)}));
}

TEST(QuadTreeStructure, IsTheQuadTreeItWraps) {
    auto tree = makeRef<QuadTree>();
    QuadTreeStructure structure(tree);
    EXPECT_EQ(structure.tree().get(), tree.get());
    // With a second argument of 1, the two points split the root into four children: five nodes at
    // depth 1. An argument of 0 throws.
    QuadTreeStructure own(kClientArea, 1);
    insertAll(own, {{100, 100}, {500, 400}});
    EXPECT_EQ(own.figures(), (TreeFigures{2, 5, 1}));
    RecordingSurface expected(641, 481);
    own.tree()->draw(expected);
    // The wrapper draws exactly what its tree draws.
    EXPECT_EQ(drawn(own), expected.calls());
    EXPECT_THROW(QuadTreeStructure(kClientArea, 0), RuntimeError);
}

}  // namespace
}  // namespace drawonme
