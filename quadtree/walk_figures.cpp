#include "quadtree/walk_figures.h"

#include <algorithm>

#include "quadtree/quad_tree.h"

namespace drawonme {

QueryFigures QueryWork::figures() const noexcept {
    const auto found = std::count_if(pointsTested.begin(), pointsTested.end(),
                                     [](const TestedPoint& point) { return point.found; });
    return {nodesVisited.size(), pointsTested.size(), static_cast<std::size_t>(found)};
}

Ref<VBSTack> countedQuery(const QuadTree& tree, const RectangleClass& range,
                          QueryFigures& figures) {
    return tree.Query(range, figures);
}

Ref<VBSTack> recordedQuery(const QuadTree& tree, const RectangleClass& range, QueryWork& work) {
    return tree.Query(range, work);
}

bool recordedInsert(QuadTree& tree, const Ref<PointClass>& point, InsertWork& work) {
    return tree.Insert(point, work);
}

Ref<PointClass> countedNearest(const QuadTree& tree, float x, float y, NearestFigures& figures) {
    return tree.Nearest(x, y, figures);
}

Ref<PointClass> recordedNearest(const QuadTree& tree, float x, float y, NearestWork& work) {
    return tree.Nearest(x, y, work);
}

TreeFigures treeFigures(const QuadTree& tree) {
    return tree.figures();
}

}  // namespace drawonme
