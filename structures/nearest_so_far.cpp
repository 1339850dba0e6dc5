#include "structures/nearest_so_far.h"

#include <cmath>

#include "geometry/distance_order.h"

namespace drawonme {

namespace {

// v held within [low, high]; a NaN high sets no limit (as in `contains`).
float clampTo(float v, float low, float high) noexcept {
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

void NearestSoFar::offer(const StoredPoint& point) noexcept {
    const double estimate = squaredDistance(m_x, m_y, point.x, point.y);
    if (std::isnan(estimate)) {
        return;
    }
    if (m_kept) {
        if (surelyCloser(m_estimate, estimate)) {
            return;
        }
        if (!surelyCloser(estimate, m_estimate) &&
            compareNearest(m_x, m_y, point.x, point.y, m_kept->x, m_kept->y) >= 0) {
            return;
        }
    }
    m_kept = point;
    m_estimate = estimate;
}

RegionBound NearestSoFar::boundOf(const Bounds& region) const noexcept {
    const float x = clampTo(m_x, region.x1, region.x2);
    const float y = clampTo(m_y, region.y1, region.y2);
    return {squaredDistance(m_x, m_y, x, y), x, y};
}

bool NearestSoFar::surelyFartherThanKept(double estimate) const noexcept {
    return m_kept && surelyCloser(m_estimate, estimate);
}

bool NearestSoFar::fartherThanKept(const RegionBound& bound) const noexcept {
    if (!m_kept || surelyCloser(bound.estimate, m_estimate)) {
        return false;
    }
    return surelyCloser(m_estimate, bound.estimate) ||
           compareDistances(m_x, m_y, bound.x, bound.y, m_kept->x, m_kept->y) > 0;
}

// A point of the region at the kept distance has y >= region.y1 and x >= region.x1: it cannot
// read before the kept point when the region's top-left corner does not. (A region with a NaN
// top or left edge holds no point at all.)
bool NearestSoFar::excludes(const Bounds& region, const RegionBound& bound) const noexcept {
    if (!m_kept || surelyCloser(bound.estimate, m_estimate)) {
        return false;
    }
    if (surelyCloser(m_estimate, bound.estimate)) {
        return true;
    }
    const int order = compareDistances(m_x, m_y, bound.x, bound.y, m_kept->x, m_kept->y);
    if (order != 0) {
        return order > 0;
    }
    return !comesFirstInReadingOrder(region.x1, region.y1, m_kept->x, m_kept->y);
}

}  // namespace drawonme
