#pragma once

// The nearest point a search has found so far, and whether a region can still hold a better
// one: the order every structure's nearest search keeps. Distances are estimated in Doubles and
// decided exactly where the estimates lie too close to tell apart, and among equally near
// points the first in reading order wins: the order of compareNearest
// (geometry/distance_order.h), which every nearest search keeps.

#include <optional>

#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

// The point of a region nearest to a position, and the estimate of the squared distance to
// it: no point of the region is nearer.
struct RegionBound {
    double estimate = 0;
    float x = 0;
    float y = 0;
};

class NearestSoFar {
  public:
    // The position must have no NaN coordinate.
    NearestSoFar(float x, float y) noexcept : m_x(x), m_y(y) {}

    // Keeps `point` when it is nearer than the one kept, or as near and earlier in reading
    // order (of two points at one position, the one kept stays). A point at a NaN distance is
    // never kept.
    void offer(const StoredPoint& point) noexcept;

    // The region's nearest point to the position (its edges are taken as closed, which only
    // lowers the bound).
    [[nodiscard]] RegionBound boundOf(const Bounds& region) const noexcept;
    // Whether no point of the region can take the place of the one kept: each is farther, or
    // as near and not before it in reading order. False while none is kept.
    [[nodiscard]] bool excludes(const Bounds& region, const RegionBound& bound) const noexcept;
    // Whether every point of the region is farther than the one kept.
    [[nodiscard]] bool fartherThanKept(const RegionBound& bound) const noexcept;
    // Whether the bound is surely farther than the one kept, by the estimates alone: then so
    // is every bound above it.
    [[nodiscard]] bool surelyFartherThanKept(double estimate) const noexcept;

    [[nodiscard]] const std::optional<StoredPoint>& kept() const noexcept { return m_kept; }

  private:
    float m_x;
    float m_y;
    std::optional<StoredPoint> m_kept;
    double m_estimate = 0;
};

}  // namespace drawonme
