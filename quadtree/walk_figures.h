#pragma once

// What the tree's walks did, for whoever asks: the figures of a query and of the tree, and the
// record of one query's work (the boxes of the nodes it visited and the points it tested) that
// a view draws. The tree's own Query and Insert fill them when given one (quad_tree.h); nothing
// is kept unless a caller asks for it.

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/vbstack.h"
#include "quadtree/quarter.h"

namespace drawonme {

// A query's work: the nodes whose boxes the walk entered (their boxes intersect the range),
// the points those nodes hold, which the walk tests against the range, and the ones inside.
struct QueryFigures {
    std::size_t nodesVisited = 0;
    std::size_t pointsTested = 0;
    std::size_t pointsFound = 0;

    friend bool operator==(const QueryFigures&, const QueryFigures&) = default;
};

// The tree as it stands: its points, its nodes (the root and every child), and the levels
// below the root (0 for a root that never split).
struct TreeFigures {
    std::size_t points = 0;
    std::size_t nodes = 1;
    int depth = 0;

    friend bool operator==(const TreeFigures&, const TreeFigures&) = default;
};

// One query's work in the order the walk did it: the boxes of the nodes it visited, in
// pre-order, and each point it tested with whether the range holds it.
struct QueryWork {
    struct TestedPoint {
        float x = 0;
        float y = 0;
        bool found = false;

        friend bool operator==(const TestedPoint&, const TestedPoint&) = default;
    };

    Bounds range;
    std::vector<Bounds> nodesVisited;
    std::vector<TestedPoint> pointsTested;

    [[nodiscard]] QueryFigures figures() const noexcept;
};

// A nearest search's work: the nodes whose points it tested, and those points.
struct NearestFigures {
    std::size_t nodesVisited = 0;
    std::size_t pointsTested = 0;

    friend bool operator==(const NearestFigures&, const NearestFigures&) = default;
};

// One nearest search's work: from where, the boxes of the nodes it visited (in the order it
// visited them, the root first), the boxes of the nodes it skipped (queued, then found farther
// than the nearest point; the nodes below them it never reached), the points it tested, and
// the nearest point, if any.
struct NearestWork {
    struct TestedPoint {
        float x = 0;
        float y = 0;

        friend bool operator==(const TestedPoint&, const TestedPoint&) = default;
    };
    struct Found {
        float x = 0;
        float y = 0;

        friend bool operator==(const Found&, const Found&) = default;
    };

    float x = 0;
    float y = 0;
    std::vector<Bounds> nodesVisited;
    std::vector<Bounds> nodesSkipped;
    std::vector<TestedPoint> pointsTested;
    std::optional<Found> nearest;

    [[nodiscard]] NearestFigures figures() const noexcept {
        return {nodesVisited.size(), pointsTested.size()};
    }
};

// What one Insert did: the full node it split on the way, if any (an Insert splits at most one,
// since the children of a node that has just split are empty), and where the point was stored:
// at which depth (0 for the root), in which node (the quarters taken from the root, and that
// node's box), or not at all when it lies outside the tree. Every node on the path above the
// one that stored the point was full.
struct InsertWork {
    struct Split {
        Bounds box;
        std::size_t pointsHeld = 0;
    };

    float x = 0;
    float y = 0;
    std::optional<Split> split;
    std::optional<int> storedAtDepth;
    NodePath path;      // as long as storedAtDepth; empty when not stored
    Bounds storedIn{};  // the box of the node that stored it
    bool keptBeyondCapacity = false;
};

// What one Insert did, told by a watcher that keeps nothing but two flags: for a caller that
// only needs to know which insertions split a node (no path is recorded, nothing allocated).
struct InsertOutcome {
    bool stored = false;
    bool split = false;
};

}  // namespace drawonme
