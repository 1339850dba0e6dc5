#pragma once

// The node-link diagram of a tree, laid out once for every view that shows it (the page's tree
// view and the SVG file): the root at the top, one row per depth, each split node's four
// children below it from left to right in the order the tree keeps them (north-west,
// north-east, south-west, south-east).
//
// Every leaf takes one slot of the same width, in pre-order from the left, and a split node
// stands centred over its first and last child. So nodes never overlap, each keeps the same
// size however large the tree grows (a view zooms rather than shrinks them), and the layout of
// a subtree does not depend on the rest of the tree. Positions are in pixels of the diagram.

#include <cstddef>
#include <vector>

#include "quadtree/tree_snapshot.h"

namespace drawonme {

struct TreeLayout {
    // A node's box in the diagram, and the space between nodes.
    static constexpr double kNodeWidth = 34;
    static constexpr double kNodeHeight = 22;
    static constexpr double kSlotWidth = 42;    // a leaf's slot, its node centred in it
    static constexpr double kLevelHeight = 64;  // from a row's top to the next row's
    static constexpr double kMargin = 12;       // around the diagram
    static constexpr double kTop = 40;          // above the root's box: a title line, its label

    struct Node {
        double x = 0;  // the centre of the node's box
        double y = 0;  // the top of the node's box
    };

    std::vector<Node> nodes;  // by the snapshot's index
    double width = 0;         // the whole diagram's size
    double height = 0;
    int levels = 0;  // the rows: the tree's depth + 1; 0 for a tree without nodes
};

[[nodiscard]] TreeLayout layOutTree(const TreeSnapshot& tree);

}  // namespace drawonme
