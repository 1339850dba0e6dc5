// Every structure against brute force and against its shape found from the rules alone
// (reference_structures.h): on hand-drawable cases (the first points, points on dividing
// lines, repeated positions, straight strokes, ties) and on random drawings of Singles, whole
// pixels and strokes. The points found are brute force's, the query's work the plain count
// over every node whose region meets the box, the nearest point brute force's with ties in
// reading order, the figures those of the shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/distance_order.h"
#include "quadtree/quad_tree.h"
#include "quadtree/walk_figures.h"
#include "structures/quad_tree_structure.h"
#include "structures/structure.h"
#include "structures/tests/reference_structures.h"

namespace drawonme {

// Printers for gtest, so that a failed EXPECT_EQ on a point or on figures shows the values; they
// sit in drawonme beside those types, so argument-dependent lookup finds them.
std::ostream& operator<<(std::ostream& out, const StoredPoint& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}
std::ostream& operator<<(std::ostream& out, const QueryFigures& f) {
    return out << "visited " << f.nodesVisited << ", tested " << f.pointsTested << ", found "
               << f.pointsFound;
}
std::ostream& operator<<(std::ostream& out, const TreeFigures& f) {
    return out << "points " << f.points << ", nodes " << f.nodes << ", depth " << f.depth;
}

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Bounds kClientArea{0, 0, 641, 481};
// Default settings: capacity 4 for the quadtree and cells of 40 by 30 for the grid, the values the
// reference grid shape is built with.
constexpr StructureSettings kSettings{};

// Points as a multiset, for comparing the points found whatever the walk's order. Sorted by
// their bits, so that -0 and 0 stay apart.
std::vector<std::tuple<std::uint32_t, std::uint32_t>> asSet(
    const std::vector<StoredPoint>& points) {
    // Each coordinate's bits are copied by memcpy into an unsigned integer, and the tuples sort by
    // x bits, then y bits. Two lists holding the same points in any order become equal vectors,
    // and repeated points stay counted.
    std::vector<std::tuple<std::uint32_t, std::uint32_t>> set;
    for (const StoredPoint& p : points) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, &p.x, sizeof x);
        std::memcpy(&y, &p.y, sizeof y);
        set.emplace_back(x, y);
    }
    std::sort(set.begin(), set.end());
    return set;
}

// The quadtree's query work as a plain count over its nodes: the boxes that meet the range,
// and the points they hold.
QueryFigures quadTreeWork(const QuadTree& tree, const Bounds& range) {
    // Counts from the tree's snapshot, apart from the walk record that query reports; a node's
    // points are the pointCount entries starting at firstPoint in the snapshot's flat point list.
    const TreeSnapshot shape = tree.snapshot();
    QueryFigures work;
    for (const TreeSnapshot::Node& node : shape.nodes) {
        if (intersects(node.box, range)) {
            ++work.nodesVisited;
            work.pointsTested += node.pointCount;
            for (std::size_t i = 0; i < node.pointCount; ++i) {
                const TreeSnapshot::Point& p = shape.points[node.firstPoint + i];
                work.pointsFound += contains(range, p.x, p.y) ? 1 : 0;
            }
        }
    }
    return work;
}

// One drawing stored in every structure, with what the rules say of it.
class Drawing {
  public:
    // Every structure kind is built with the same settings, and each point is offered to all of
    // them in turn, so all receive the same order. m_stored keeps only the accepted points in that
    // order, and the reference shapes and brute-force answers are all taken from it.
    Drawing(const Bounds& root, const std::vector<StoredPoint>& offered) : m_root(root) {
        for (const StructureKind kind : kStructureKinds) {
            m_structures.push_back(makeStructure(kind, root, kSettings));
        }
        for (const StoredPoint& p : offered) {
            // The root box alone decides acceptance: whatever contains says of the point, every
            // structure's insert must return the same.
            const bool expected = contains(root, p.x, p.y);
            for (const auto& structure : m_structures) {
                EXPECT_EQ(structure->insert(p.x, p.y), expected)
                    << structureName(structure->kind()) << " " << p;
            }
            if (expected) {
                m_stored.push_back(p);
            }
        }
        m_pointQuadTree = reference::splitTreeShape(reference::Cut::Quadrants, root, m_stored);
        m_kdTree = reference::splitTreeShape(reference::Cut::AlternatingAxes, root, m_stored);
        m_grid = reference::gridShape(root, kSettings.cells, m_stored);
    }

    // Points, nodes and depth of each structure against the figures its rules give; SCOPED_TRACE
    // names the structure in any failure.
    void checkFigures() const {
        for (const auto& structure : m_structures) {
            SCOPED_TRACE(std::string(structureName(structure->kind())));
            EXPECT_EQ(structure->figures(), expectedFigures(*structure));
        }
    }

    // Brute force gives the points inside the range; each structure must find the same multiset
    // and report exactly the work expected for its kind.
    void checkQuery(const Bounds& range) const {
        SCOPED_TRACE(::testing::Message() << "query (" << range.x1 << ", " << range.y1 << ")-("
                                          << range.x2 << ", " << range.y2 << ")");
        const auto expected = asSet(reference::inside(m_stored, range));
        for (const auto& structure : m_structures) {
            SCOPED_TRACE(std::string(structureName(structure->kind())));
            // Nonzero starting figures, so that the comparison also shows query sets all three
            // rather than leaving one as it was.
            QueryFigures work{99, 99, 99};
            const std::vector<StoredPoint> found = structure->query(range, work);
            EXPECT_EQ(asSet(found), expected);
            EXPECT_EQ(work, expectedWork(*structure, range));
        }
    }

    void checkNearest(float x, float y) const {
        SCOPED_TRACE(::testing::Message() << "nearest to " << x << ", " << y);
        const std::optional<StoredPoint> expected = reference::nearest(m_stored, x, y);
        for (const auto& structure : m_structures) {
            SCOPED_TRACE(std::string(structureName(structure->kind())));
            NearestFigures work{99, 99};
            const std::optional<StoredPoint> found = structure->nearest(x, y, work);
            // A fatal assertion returns from checkNearest, so no later line reads an empty
            // optional; the remaining structures are skipped for this position.
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (!found) {
                continue;
            }
            // Points at one position (0 and -0 are one) may stand for each other.
            EXPECT_TRUE(found->x == expected->x && found->y == expected->y)
                << "found " << *found << ", expected " << *expected;
            // A search tests each stored point at most once, and it must visit at least one node
            // whenever there is a point to find.
            EXPECT_LE(work.pointsTested, m_stored.size());
            EXPECT_GE(work.nodesVisited, 1U);
            const StructureKind kind = structure->kind();
            // The split trees hold one point per node, so points tested equal nodes visited; the
            // list is one node whose every point is tested.
            if (kind == StructureKind::PointQuadTree || kind == StructureKind::KdTree) {
                EXPECT_EQ(work.pointsTested, work.nodesVisited);
            }
            if (kind == StructureKind::List) {
                EXPECT_EQ(work, (NearestFigures{1, m_stored.size()}));
            }
        }
    }

    // Queries around and across every point, and the boxes every drawing is asked.
    void checkQueriesAround(std::size_t every = 1) const {
        // Boxes asked of every drawing: the whole client area, one with infinite near and NaN far
        // corners, an empty one, one wholly beyond the far corner, a one-pixel box at the centre,
        // one over the near corner, the last pixel, a column and a row one default cell wide or
        // tall, and one whose far corner lies before its near one.
        for (const Bounds& box :
             {kClientArea, Bounds{-kInf, -kInf, kNaN, kNaN}, Bounds{0, 0, 0, 0},
              Bounds{700, 500, 800, 600}, Bounds{320, 240, 321, 241}, Bounds{-10, -10, 1, 1},
              Bounds{640, 480, 641, 481}, Bounds{40, 0, 80, 481}, Bounds{0, 30, 641, 60},
              Bounds{300, 200, 200, 300}}) {
            checkQuery(box);
        }
        for (std::size_t i = 0; i < m_stored.size(); i += every) {
            const StoredPoint& p = m_stored[i];
            // A box 80 by 60 centred on the point, reaching into neighbouring regions and cells.
            checkQuery({p.x - 40, p.y - 30, p.x + 40, p.y + 30});
            // The point on the near corner of a one-unit box, and so inside it.
            checkQuery({p.x, p.y, p.x + 1, p.y + 1});
            checkQuery({p.x - 5, p.y - 5, p.x, p.y});  // the point on the far edges: outside
            // A band one float tall, from p.y to the next float above it, so it holds exactly the
            // points on p.y's row across the whole width.
            checkQuery({0, p.y, 641, std::nextafter(p.y, kInf)});
        }
    }

    void checkNearestAround(std::size_t every = 1) const {
        // Positions every drawing is searched from: the origin, a half-pixel centre, points far
        // outside the root box, infinite coordinates, and NaN in either coordinate, where no point
        // may be answered.
        for (const auto& [x, y] : {std::pair{0.0F, 0.0F},
                                   {320.5F, 240.5F},
                                   {-100.0F, -100.0F},
                                   {1000.0F, 240.0F},
                                   {kInf, 100.0F},
                                   {-kInf, kInf},
                                   {kNaN, 10.0F},
                                   {10.0F, kNaN}}) {
            checkNearest(x, y);
        }
        for (std::size_t i = 0; i < m_stored.size(); i += every) {
            const StoredPoint& p = m_stored[i];
            checkNearest(p.x, p.y);
            // Off the point by fractions of a pixel, so the point is near but not exact.
            checkNearest(p.x + 0.5F, p.y - 0.25F);
            if (i > 0) {  // halfway between two points: often a tie
                const StoredPoint& q = m_stored[i - 1];
                checkNearest((p.x + q.x) / 2, (p.y + q.y) / 2);
            }
        }
    }

    void checkEverything() const {
        checkFigures();
        checkQueriesAround();
        checkNearestAround();
    }

  private:
    // One node per point and the deepest reference node for the split trees; one node per
    // reference cell at depth 0 for the grid; one node at depth 0 for the list.
    [[nodiscard]] TreeFigures expectedFigures(const Structure& structure) const {
        const std::size_t n = m_stored.size();
        switch (structure.kind()) {
            case StructureKind::QuadTree: {
                // The quadtree's node count and depth come from the tree itself, and only its
                // query work is counted apart, in quadTreeWork. The cast holds because
                // makeStructure builds a QuadTreeStructure for this kind.
                const auto& tree = dynamic_cast<const QuadTreeStructure&>(structure).tree();
                return {n, tree->nodeCount(), tree->depth()};
            }
            case StructureKind::PointQuadTree:
                return {n, n, reference::deepest(m_pointQuadTree)};
            case StructureKind::KdTree:
                return {n, n, reference::deepest(m_kdTree)};
            case StructureKind::Grid:
                return {n, m_grid.size(), 0};
            case StructureKind::List:
                break;
        }
        return {n, 1, 0};
    }

    // The work each kind must report for `range`, counted from the kind's shape without walking
    // it.
    [[nodiscard]] QueryFigures expectedWork(const Structure& structure, const Bounds& range) const {
        switch (structure.kind()) {
            case StructureKind::QuadTree:
                return quadTreeWork(*dynamic_cast<const QuadTreeStructure&>(structure).tree(),
                                    range);
            case StructureKind::PointQuadTree:
                return reference::splitTreeWork(m_pointQuadTree, range);
            case StructureKind::KdTree:
                return reference::splitTreeWork(m_kdTree, range);
            case StructureKind::Grid:
                return reference::gridWork(m_grid, range);
            case StructureKind::List:
                break;
        }
        // The list: one node, every stored point tested, and brute force's count found.
        return {1, m_stored.size(), reference::inside(m_stored, range).size()};
    }

    Bounds m_root;
    std::vector<std::unique_ptr<Structure>> m_structures;
    std::vector<StoredPoint> m_stored;
    // Each split tree's node shape, rebuilt from m_stored by the rules in reference_structures.h,
    // apart from the structures under test.
    std::vector<reference::ShapeNode> m_pointQuadTree;
    std::vector<reference::ShapeNode> m_kdTree;
    std::vector<reference::GridCell> m_grid;
};

// n points from `from`, stepping by `step`: line({10, 10}, {2, 1.5F}, 300) ends at (10 + 2 × 299,
// 10 + 1.5 × 299) = (608, 458.5), still inside the client area.
std::vector<StoredPoint> line(StoredPoint from, StoredPoint step, int n) {
    std::vector<StoredPoint> points;
    for (int i = 0; i < n; ++i) {
        points.push_back(
            {from.x + step.x * static_cast<float>(i), from.y + step.y * static_cast<float>(i)});
    }
    return points;
}

std::vector<StoredPoint> repeated(StoredPoint p, int n) {
    return std::vector<StoredPoint>(static_cast<std::size_t>(n), p);
}

// The parts one after another, in the order given.
std::vector<StoredPoint> joined(std::initializer_list<std::vector<StoredPoint>> parts) {
    std::vector<StoredPoint> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct HandCase {
    const char* name;
    std::vector<StoredPoint> points;
    std::vector<StoredPoint> positions = {};  // to search from besides those every case has
};

// Drawings a teacher could make by hand, each where a structure could go wrong.
const std::vector<HandCase>& handCases() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<HandCase> cases = {
        {"nothing", {}},
        {"the first point", {{100, 100}}},
        {"the first points, one in each quadrant of the first",
         {{320, 240}, {100, 100}, {500, 100}, {100, 400}, {500, 400}}},
        {"the fifth point splits the quadtree's root",
         {{100, 100}, {500, 100}, {100, 400}, {500, 400}, {320, 240}}},
        {"points on the first point's dividing lines",
         {{320, 240},
          {320, 100},
          {100, 240},
          {320, 400},
          {600, 240},
          {320.5F, 240},
          {320, 240.5F},
          {319.99998F, 240},
          {320, 239.99998F}}},
        {"points on the grid's cell edges",
         {{40, 30},
          {39.999996F, 29.999998F},
          {0, 0},
          {640, 480},
          {640.5F, 480.5F},
          {80, 0},
          {0, 60},
          {120, 90},
          {640.99994F, 480.99997F}}},
        {"outside the root box, on its far edges, and not numbers",
         {{-1, 10},
          {641, 10},
          {10, 481},
          {kNaN, 10},
          {10, -kInf},
          {-0.0F, -0.0F},
          {0, 0},
          {10, 10}}},
        {"one position again and again", repeated({200, 150}, 40)},
        {"a position repeated after others",
         joined({{{300, 300}, {100, 100}}, repeated({200, 150}, 10), {{200, 150.5F}}})},
        {"a straight stroke down to the right", line({10, 10}, {2, 1.5F}, 300)},
        {"a straight stroke up to the left", line({630, 470}, {-2, -1.5F}, 300)},
        {"a horizontal stroke", line({5, 240}, {2, 0}, 300)},
        {"a vertical stroke", line({320, 3}, {0, 1.5F}, 300)},
        {"ties around a centre",
         {{320, 240},
          {330, 240},
          {310, 240},
          {320, 250},
          {320, 230},
          {326, 248},
          {314, 232},
          {326, 232},
          {314, 248}}},
        {"the window's corners", {{0, 0}, {640, 0}, {0, 480}, {640, 480}, {320, 240}}},
        // From (100, 100), (100, 150) is found first and (150, 100) is as near, first in
        // reading order, in a region whose edge lies at just that distance.
        {"a tie across a dividing line",
         {{150, 300}, {100, 150}, {150, 100}},
         {{100, 100}, {150, 150}, {100, 50}}},
    };
    return cases;
}

// Each hand case is stored in every structure and checked fully, then searched from its own extra
// positions.
TEST(StructuresAgree, OnHandDrawnCases) {
    for (const HandCase& hand : handCases()) {
        SCOPED_TRACE(hand.name);
        const Drawing drawing(kClientArea, hand.points);
        drawing.checkEverything();
        for (const StoredPoint& p : hand.positions) {
            drawing.checkNearest(p.x, p.y);
        }
    }
}

// Whole pixels make ties everywhere; strokes make long runs and repeats.
std::vector<StoredPoint> randomDrawing(std::uint32_t seed, int kind, std::size_t n) {
    // Seeded, so each seed gives the same drawing on every run; kind 0 draws uniform Singles over
    // [0, 641) by [0, 481), and kind 1 draws whole pixels from -2 to 642 and -2 to 482, so some
    // fall outside the root box or on its far edges.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, 641);
    std::uniform_real_distribution<float> y(0, 481);
    std::uniform_int_distribution<int> px(-2, 642);
    std::uniform_int_distribution<int> py(-2, 482);
    std::uniform_int_distribution<int> step(-3, 3);
    std::vector<StoredPoint> points;
    StoredPoint at{320, 240};
    for (std::size_t i = 0; i < n; ++i) {
        switch (kind) {
            case 0:
                points.push_back({x(random), y(random)});
                break;
            case 1:
                points.push_back({static_cast<float>(px(random)), static_cast<float>(py(random))});
                break;
            default:
                // Any other kind walks from (320, 240) by -3 to 3 on each axis, clamped to -1 to
                // 642 and -1 to 482; both steps being 0 repeats a position, and the clamp puts
                // some points just outside the box.
                at = {std::clamp(at.x + static_cast<float>(step(random)), -1.0F, 642.0F),
                      std::clamp(at.y + static_cast<float>(step(random)), -1.0F, 482.0F)};
                points.push_back(at);
                break;
        }
    }
    return points;
}

// Three seeds of each of the three kinds, 600 points apiece; the searches around points take every
// 7th and every 5th stored point, and 60 random boxes and positions follow.
TEST(StructuresAgree, OnRandomDrawings) {
    const char* const kinds[] = {"uniform Singles", "whole pixels", "a stroke"};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(::testing::Message() << kinds[kind] << ", seed " << seed);
            const Drawing drawing(kClientArea, randomDrawing(seed, kind, 600));
            drawing.checkFigures();
            drawing.checkQueriesAround(7);
            drawing.checkNearestAround(5);
            // Seeded apart from the drawing, so the boxes and positions are not the same numbers
            // that placed the points.
            std::mt19937 random(seed + 100);
            std::uniform_real_distribution<float> x(-50, 700);
            std::uniform_real_distribution<float> y(-50, 530);
            std::uniform_real_distribution<float> size(0, 200);
            for (int i = 0; i < 60; ++i) {
                const float cx = x(random);
                const float cy = y(random);
                drawing.checkQuery({cx, cy, cx + size(random), cy + size(random)});
                drawing.checkNearest(cx, cy);
                // The same corner rounded to whole numbers, where whole-pixel drawings give the
                // most ties.
                drawing.checkNearest(std::round(cx), std::round(cy));
            }
        }
    }
}

// Another root box: the regions, cells and searches start from its corner, not from (0, 0).
TEST(StructuresAgree, InARootBoxAwayFromTheOrigin) {
    // A root 303 by 120 from (-100, 50): the whole-pixel points spread over -2 to 642 by -2 to
    // 482, mostly outside this root, and must be refused there; the stroke from its near corner
    // ends at (99, 149.5), inside.
    const Bounds root{-100, 50, 203, 170};
    Drawing drawing(root, joined({randomDrawing(7, 1, 200), line({-100, 50}, {1, 0.5F}, 200),
                                  repeated({-60, 80}, 5)}));
    drawing.checkFigures();
    drawing.checkQueriesAround(3);
    drawing.checkNearestAround(3);
}

// A root box whose sides are whole numbers of cells (16 x 16 cells of 40 x 30): searches from
// beyond its far edges start in its last column and row. One whose cell edge lies at 0: the
// smallest Singles on either side of it fall in the cells on either side.
TEST(StructuresAgree, InRootBoxesCutIntoWholeCells) {
    // (640, 479) lies on this root's far x edge and must be refused; (639, 479) and (0, 479) lie
    // in the last row, and 639 also in the last column.
    const Drawing whole({0, 0, 640, 480},
                        joined({randomDrawing(9, 1, 300), {{639, 479}, {640, 479}, {0, 479}}}));
    whole.checkFigures();
    whole.checkQueriesAround(5);
    // Positions on the far corner and edges, beyond them, at infinity, and just inside the last
    // pixel.
    for (const auto& [x, y] : {std::pair{640.0F, 480.0F},
                               {700.0F, 500.0F},
                               {640.0F, 10.0F},
                               {10.0F, 480.0F},
                               {kInf, kInf},
                               {639.5F, 479.5F}}) {
        whole.checkNearest(x, y);
    }
    // denorm_min is the smallest positive float; with 40 by 30 cells, -120 + 3 × 40 = 0 and -90 +
    // 3 × 30 = 0 put a cell edge at 0 on both axes, so tiny and -tiny fall on opposite sides of
    // it.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Drawing aroundZero({-120, -90, 200, 150},
                             {{-tiny, -tiny}, {tiny, tiny}, {0, -tiny}, {-tiny, 0}, {-0.0F, 5}});
    aroundZero.checkFigures();
    aroundZero.checkQueriesAround();
    aroundZero.checkNearestAround();
}

}  // namespace
}  // namespace drawonme
