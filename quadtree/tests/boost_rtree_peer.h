#pragma once

// The peer index: Boost.Geometry's R-tree over the same Single points, in three flavours of
// node splitting, each with at most 16 entries per node. Its boxes are closed, ours half-open,
// so a query box's upper edges move to the next Single below them: x < x2 holds for a Single
// x exactly when x <= nextafter(x2, -inf).

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <limits>

#include "geometry/bounds.h"

namespace drawonme::bench {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using RtreePoint = bg::model::point<float, 2, bg::cs::cartesian>;
using RtreeBox = bg::model::box<RtreePoint>;

using RtreeLinear = bgi::rtree<RtreePoint, bgi::linear<16>>;
using RtreeQuadratic = bgi::rtree<RtreePoint, bgi::quadratic<16>>;
using RtreeRstar = bgi::rtree<RtreePoint, bgi::rstar<16>>;

// The closed box holding exactly the points that the half-open box holds.
[[nodiscard]] inline RtreeBox closedBox(const Bounds& box) noexcept {
    constexpr float kDown = -std::numeric_limits<float>::infinity();
    return {RtreePoint(box.x1, box.y1),
            RtreePoint(std::nextafter(box.x2, kDown), std::nextafter(box.y2, kDown))};
}

}  // namespace drawonme::bench
