#pragma once

// A node of the tree in words, for the page's tree view and for screen readers: where it lies
// (the quarters from the root down), its depth, its box, the points it holds itself and the
// points the nodes below it hold, for example
//   "root › south-east › north-west: depth 2, box (320.5, 240.5) to (480.75, 360.75), holds 3
//    points; the nodes below it hold 7 more"
// Numbers are the shortest text that reads back as the same Single.

#include <cstddef>
#include <string>
#include <string_view>

#include "quadtree/quarter.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

// "root", then " › " and the name of each quarter taken.
[[nodiscard]] std::string pathWords(const NodePath& path);

// The quarter's short name in the diagram: "NW", "NE", "SW", "SE".
[[nodiscard]] std::string_view quarterInitials(Quarter quarter) noexcept;

// The points held by the nodes below tree.nodes[index], at every level.
[[nodiscard]] std::size_t pointsBelow(const TreeSnapshot& tree, std::size_t index);

// The sentence for tree.nodes[index], which must exist.
[[nodiscard]] std::string nodeWords(const TreeSnapshot& tree, std::size_t index);

}  // namespace drawonme
