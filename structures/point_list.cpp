/*
 * Keeps the points in one vector in insertion order, with no division. query and nearest test
 * every point, so their figures report one node and every stored point as tested.
 */
#include "structures/point_list.h"

#include <cmath>

#include "quadtree/quad_tree.h"
#include "structures/nearest_so_far.h"

namespace drawonme {

bool PointList::insert(float x, float y) {
    // Points outside the root box are refused, as in Grid.
    if (!contains(m_root, x, y)) {
        return false;
    }
    m_points.push_back({x, y});
    return true;
}

TreeFigures PointList::figures() const {
    return {m_points.size(), 1, 0};
}

std::vector<StoredPoint> PointList::query(const Bounds& range, QueryFigures& work) const {
    std::vector<StoredPoint> found;
    for (const StoredPoint& point : m_points) {
        if (contains(range, point.x, point.y)) {
            found.push_back(point);
        }
    }
    // The whole list counts as the one visited node.
    work = {1, m_points.size(), found.size()};
    return found;
}

std::optional<StoredPoint> PointList::nearest(float x, float y, NearestFigures& work) const {
    work = {};
    // A NaN position leaves the figures at zero and finds nothing.
    if (std::isnan(x) || std::isnan(y)) {
        return std::nullopt;
    }
    NearestSoFar best(x, y);
    for (const StoredPoint& point : m_points) {
        best.offer(point);
    }
    // offer sees every point, so every point counts as tested.
    work = {1, m_points.size()};
    return best.kept();
}

void PointList::draw(DrawingSurface& surface) const {
    surface.Line(m_root.x1, m_root.y1, m_root.x2, m_root.y2, LineShape::Box);
    for (const StoredPoint& point : m_points) {
        surface.Circle(point.x, point.y, QuadTree::kPointRadius);
    }
}

}  // namespace drawonme
