#pragma once

// The k-d tree of the plane: every node holds one point and divides its region in two by a
// line through it, vertical (on x) at even depths, the root at depth 0, horizontal (on y) at
// odd depths. A new point goes to the high side when its coordinate on the node's axis is >=
// the node's, otherwise to the low side; so a point on a dividing line goes east or south, and
// repeated positions, like a straight stroke, make a chain.
//
// Children are numbered low 0 (west or north), high 1 (east or south).

#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "structures/split_tree.h"
#include "structures/structure.h"

namespace drawonme {

struct AlternatingSplit {
    static constexpr unsigned kChildren = 2;
    static constexpr StructureKind kKind = StructureKind::KdTree;

    [[nodiscard]] static bool onX(int depth) noexcept { return depth % 2 == 0; }

    [[nodiscard]] static unsigned childOf(const StoredPoint& at, int depth, float x,
                                          float y) noexcept {
        return (onX(depth) ? x >= at.x : y >= at.y) ? 1U : 0U;
    }
    [[nodiscard]] static Bounds regionOf(unsigned child, const StoredPoint& at, int depth,
                                         const Bounds& region) noexcept {
        Bounds cut = region;
        if (onX(depth)) {
            (child == 0 ? cut.x2 : cut.x1) = at.x;
        } else {
            (child == 0 ? cut.y2 : cut.y1) = at.y;
        }
        return cut;
    }
    static void drawLines(DrawingSurface& surface, const StoredPoint& at, int depth,
                          const Bounds& region) {
        if (onX(depth)) {
            surface.Line(at.x, region.y1, at.x, region.y2, LineShape::Box);
        } else {
            surface.Line(region.x1, at.y, region.x2, at.y, LineShape::Box);
        }
    }
};

using KdTree = SplitTree<AlternatingSplit>;
extern template class SplitTree<AlternatingSplit>;

}  // namespace drawonme
