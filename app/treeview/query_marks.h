#pragma once

// The last query's work, node by node, for the tree view to mark: the nodes whose boxes it
// visited (their boxes meet the search box, and so did their parents'), and the nodes holding
// a point it found (a point of their own inside the search box, one of the red points).

#include <cstdint>
#include <vector>

#include "geometry/bounds.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

enum QueryMark : std::uint8_t {
    kMarkVisited = 1,
    kMarkFound = 2,
};

// A sum of QueryMarks for each node of `tree`, by its index, for the query of `range`.
[[nodiscard]] std::vector<std::uint8_t> queryMarks(const TreeSnapshot& tree, const Bounds& range);

}  // namespace drawonme
