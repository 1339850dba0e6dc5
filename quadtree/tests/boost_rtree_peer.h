#pragma once

// The peer index: Boost.Geometry's R-tree over the same Single points, in three flavours of
// node splitting, each with at most 16 entries per node. Its boxes are closed, ours half-open,
// so a query box's upper edges move to the next Single below them: x < x2 holds for a Single
// x exactly when x <= nextafter(x2, -inf).
//
// Beside the plain points, the like-for-like peer of the quadtree's Query: an R* tree whose
// values are the shared point objects themselves (each with a copy of its coordinates, which
// the R-tree compares), queried into a new stack of the objects found.

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "itemstack/object.h"
#include "itemstack/vbstack.h"
#include "itemstack/vbstack_internals.h"

namespace drawonme::bench {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using RtreePoint = bg::model::point<float, 2, bg::cs::cartesian>;
using RtreeBox = bg::model::box<RtreePoint>;

using RtreeLinear = bgi::rtree<RtreePoint, bgi::linear<16>>;
using RtreeQuadratic = bgi::rtree<RtreePoint, bgi::quadratic<16>>;
using RtreeRstar = bgi::rtree<RtreePoint, bgi::rstar<16>>;

// A stored point object: its coordinates when it was inserted and a counted reference to it,
// as the quadtree holds one.
using RtreeObject = std::pair<RtreePoint, Ref<PointClass>>;
using RtreeObjectsRstar = bgi::rtree<RtreeObject, bgi::rstar<16>>;

[[nodiscard]] inline RtreeObject rtreeObject(const Ref<PointClass>& point) {
    return {RtreePoint(point->x, point->y), point};
}

// The closed box holding exactly the points that the half-open box holds.
[[nodiscard]] inline RtreeBox closedBox(const Bounds& box) noexcept {
    constexpr float kDown = -std::numeric_limits<float>::infinity();
    return {RtreePoint(box.x1, box.y1),
            RtreePoint(std::nextafter(box.x2, kDown), std::nextafter(box.y2, kDown))};
}

// What Query gives for the half-open range: a new stack holding each object found, pushed
// the way Query pushes them (VBSTack::pushObject). As in Query, the objects found are first
// collected, so that the stack's slots are reserved once and each object, which lies wherever
// it was allocated, is fetched ahead of its push (the push writes its reference count).
[[nodiscard]] inline Ref<VBSTack> queryObjects(const RtreeObjectsRstar& rtree,
                                               const Bounds& range) {
    thread_local std::vector<PointClass*> found;
    found.clear();
    rtree.query(bgi::intersects(closedBox(range)),
                boost::make_function_output_iterator(
                    [](const RtreeObject& value) { found.push_back(value.second.get()); }));
    auto result = makeRef<VBSTack>();
    VBSTackInternals::reserveItems(*result, found.size());
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i + kAhead < found.size()) {
            __builtin_prefetch(found[i + kAhead], 1);
        }
        VBSTackInternals::pushObject(*result, *found[i]);
    }
    return result;
}

}  // namespace drawonme::bench
