/*
 * Adapts the QuadTree to the Structure interface. Boxes and positions given as floats are wrapped
 * in fresh RectangleClass and PointClass objects for each call and passed to the tree's Init,
 * Insert, Query and Nearest. The answers are read back as StoredPoint values. The tree holds all
 * the state, and figures and drawing go straight to it.
 */
#include "structures/quad_tree_structure.h"

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

namespace {

// Builds a new rectangle over the box's corners, for the root at construction and for each query
// range.
Ref<RectangleClass> rectangleOf(const Bounds& box) {
    auto rectangle = makeRef<RectangleClass>();
    rectangle->Init(box.x1, box.y1, box.x2, box.y2);
    return rectangle;
}

}  // namespace

QuadTreeStructure::QuadTreeStructure(const Bounds& root, std::int32_t capacity)
    : m_tree(makeRef<QuadTree>()) {
    m_tree->Init(*rectangleOf(root), capacity);
}

bool QuadTreeStructure::insert(float x, float y) {
    auto point = makeRef<PointClass>();
    point->Init(x, y);
    return m_tree->Insert(point);
}

TreeFigures QuadTreeStructure::figures() const {
    return m_tree->figures();
}

// The tree's own record of the walk holds each point tested with its coordinates, which are
// read there rather than from the stack of point objects it returns.
std::vector<StoredPoint> QuadTreeStructure::query(const Bounds& range, QueryFigures& work) const {
    QueryWork walk;
    (void)m_tree->Query(*rectangleOf(range), walk);
    // Both the figures and the points come from the walk record; the vector is reserved to the
    // found count, and a point is kept only where its entry is marked found.
    work = walk.figures();
    std::vector<StoredPoint> points;
    points.reserve(work.pointsFound);
    for (const QueryWork::TestedPoint& point : walk.pointsTested) {
        if (point.found) {
            points.push_back({point.x, point.y});
        }
    }
    return points;
}

std::optional<StoredPoint> QuadTreeStructure::nearest(float x, float y,
                                                      NearestFigures& work) const {
    const Ref<PointClass> point = m_tree->Nearest(x, y, work);
    // A null point from Nearest becomes nullopt.
    if (!point) {
        return std::nullopt;
    }
    return StoredPoint{point->x, point->y};
}

void QuadTreeStructure::draw(DrawingSurface& surface) const {
    m_tree->draw(surface);
}

}  // namespace drawonme
