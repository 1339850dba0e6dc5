/*
 * Derives a query's counts from its recorded work: nodes and points are the lengths of the two
 * lists, and found counts the tested points marked found.
 */
#include "quadtree/walk_figures.h"

#include <algorithm>

namespace drawonme {

QueryFigures QueryWork::figures() const noexcept {
    const auto found = std::count_if(pointsTested.begin(), pointsTested.end(),
                                     [](const TestedPoint& point) { return point.found; });
    return {nodesVisited.size(), pointsTested.size(), static_cast<std::size_t>(found)};
}

}  // namespace drawonme
