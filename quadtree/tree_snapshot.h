#pragma once

// A copy of a tree's shape, for views that show the tree itself: every node in pre-order (a
// node, then its children north-west, north-east, south-west, south-east, as the tree is drawn),
// with its box, its depth, where it lies under its parent, and the points it holds itself.

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "geometry/bounds.h"
#include "quadtree/quarter.h"

namespace drawonme {

struct TreeSnapshot {
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    struct Point {
        float x = 0;
        float y = 0;
    };

    struct Node {
        Bounds box;
        int depth = 0;               // 0 for the root
        std::size_t parent = kNone;  // index in `nodes`; kNone for the root
        Quarter quarter{};           // its place under its parent; NorthWest for the root
        std::size_t firstPoint = 0;  // its own points: points[firstPoint, +pointCount)
        std::size_t pointCount = 0;  // in the order the node stored them
        std::array<std::size_t, 4> children{kNone, kNone, kNone, kNone};  // by Quarter

        [[nodiscard]] bool divided() const noexcept { return children[0] != kNone; }
    };

    std::vector<Node> nodes;  // nodes[0] is the root
    std::vector<Point> points;

    // The quarters from the root down to nodes[index].
    [[nodiscard]] NodePath pathOf(std::size_t index) const;
    // The index of the node at `path`, or kNone when the tree has no such node.
    [[nodiscard]] std::size_t find(const NodePath& path) const noexcept;
};

}  // namespace drawonme
