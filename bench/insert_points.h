#pragma once

// Filling a tree as the window fills it, for the benchmarks that start from a grown tree.

#include <span>

#include "bench/point_sets.h"
#include "geometry/point_class.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"

namespace drawonme::bench {

// Each point a new PointClass, initialised, inserted, and then held by the tree alone.
inline void insertPoints(QuadTree& tree, std::span<const Point> points) {
    for (const Point& p : points) {
        const auto point = makeRef<PointClass>();
        point->Init(p.x, p.y);
        tree.Insert(point);
    }
}

}  // namespace drawonme::bench
