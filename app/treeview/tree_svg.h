#pragma once

// The tree view as an SVG document, for slides: the diagram of tree_layout.h, each node a
// rounded box with the number of points it holds itself, labelled above by its quarter ("NW",
// "NE", "SW", "SE"; "root"), joined to its parent by a line, and a line of text at the top
// that says what the marks mean. One <rect class="node"> per node, in pre-order; numbers are
// the shortest text of their value.

#include <string>

#include "app/treeview/tree_layout.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

[[nodiscard]] std::string treeSvg(const TreeSnapshot& tree, const TreeLayout& layout);

}  // namespace drawonme
