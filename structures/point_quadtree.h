#pragma once

// The textbook point quadtree: every node holds one point and divides its region into four
// quadrants at it. A new point walks down from the root: at a node holding (px, py) it goes east
// when x >= px, otherwise west, and south when y >= py, otherwise north, so that a point on a
// dividing line goes east or south, as in the quadtree; it becomes a new node in the empty
// quadrant it reaches. A point at a node's own position goes south-east, so repeated positions
// make a chain, and so does a straight stroke drawn down and to the right.
//
// Children are numbered north-west 0, north-east 1, south-west 2, south-east 3, the order of
// quadtree/quarter.h, and drawn with the vertical line first, then the horizontal one.

#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "structures/split_tree.h"
#include "structures/structure.h"

namespace drawonme {

struct QuadrantSplit {
    static constexpr unsigned kChildren = 4;
    static constexpr StructureKind kKind = StructureKind::PointQuadTree;

    [[nodiscard]] static unsigned childOf(const StoredPoint& at, int /*depth*/, float x,
                                          float y) noexcept {
        return (x >= at.x ? 1U : 0U) | (y >= at.y ? 2U : 0U);
    }
    [[nodiscard]] static Bounds regionOf(unsigned child, const StoredPoint& at, int /*depth*/,
                                         const Bounds& region) noexcept {
        const bool east = (child & 1U) != 0;
        const bool south = (child & 2U) != 0;
        return {east ? at.x : region.x1, south ? at.y : region.y1, east ? region.x2 : at.x,
                south ? region.y2 : at.y};
    }
    static void drawLines(DrawingSurface& surface, const StoredPoint& at, int /*depth*/,
                          const Bounds& region) {
        surface.Line(at.x, region.y1, at.x, region.y2, LineShape::Box);
        surface.Line(region.x1, at.y, region.x2, at.y, LineShape::Box);
    }
};

using PointQuadTree = SplitTree<QuadrantSplit>;
extern template class SplitTree<QuadrantSplit>;

}  // namespace drawonme
