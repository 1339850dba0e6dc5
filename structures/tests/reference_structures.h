#pragma once

// What the structures' tests measure them against, written from the rules alone:
// - brute force over the points stored: those inside a box, and the nearest (exact distance
//   order, ties in reading order);
// - the shape each structure must have, found without its walks: a point's node in a tree of
//   one-point nodes lies below every node whose region holds the point, so its depth is their
//   number and its region the part of the deepest one's region it falls in; a grid's cell is
//   the one whose region holds it. A query's work is then a plain count over every node
//   (cell) whose region meets the box.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/distance_order.h"
#include "quadtree/walk_figures.h"
#include "structures/structure.h"

namespace drawonme::reference {

// Reading order, written out again for the oracle.
inline bool earlierInReading(const StoredPoint& a, const StoredPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

inline std::vector<StoredPoint> inside(const std::vector<StoredPoint>& points, const Bounds& box) {
    std::vector<StoredPoint> found;
    for (const StoredPoint& p : points) {
        if (contains(box, p.x, p.y)) {
            found.push_back(p);
        }
    }
    return found;
}

inline std::optional<StoredPoint> nearest(const std::vector<StoredPoint>& points, float x,
                                          float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::nullopt;
    }
    std::optional<StoredPoint> best;
    for (const StoredPoint& p : points) {
        if (std::isnan(squaredDistance(x, y, p.x, p.y))) {
            continue;
        }
        if (!best) {
            best = p;
            continue;
        }
        const int order = compareDistances(x, y, p.x, p.y, best->x, best->y);
        if (order < 0 || (order == 0 && earlierInReading(p, *best))) {
            best = p;
        }
    }
    return best;
}

// How a tree of one-point nodes cuts a node's region for the child that holds (x, y).
enum class Cut { Quadrants, AlternatingAxes };

inline Bounds childRegion(Cut cut, const StoredPoint& at, int depth, const Bounds& region, float x,
                          float y) {
    Bounds child = region;
    const bool cutX = cut == Cut::Quadrants || depth % 2 == 0;
    const bool cutY = cut == Cut::Quadrants || depth % 2 == 1;
    if (cutX) {
        (x >= at.x ? child.x1 : child.x2) = at.x;
    }
    if (cutY) {
        (y >= at.y ? child.y1 : child.y2) = at.y;
    }
    return child;
}

struct ShapeNode {
    StoredPoint point;
    int depth = 0;
    Bounds region;
};

// The nodes of a tree of one-point nodes over `root` after storing `points` (those the root
// holds), in the order stored.
inline std::vector<ShapeNode> splitTreeShape(Cut cut, const Bounds& root,
                                             const std::vector<StoredPoint>& points) {
    std::vector<ShapeNode> nodes;
    for (const StoredPoint& p : points) {
        if (!contains(root, p.x, p.y)) {
            continue;
        }
        const ShapeNode* deepest = nullptr;
        int holding = 0;
        for (const ShapeNode& node : nodes) {
            if (contains(node.region, p.x, p.y)) {
                ++holding;
                if (deepest == nullptr || node.depth > deepest->depth) {
                    deepest = &node;
                }
            }
        }
        const Bounds region = deepest == nullptr ? root
                                                 : childRegion(cut, deepest->point, deepest->depth,
                                                               deepest->region, p.x, p.y);
        nodes.push_back({p, holding, region});
    }
    return nodes;
}

inline QueryFigures splitTreeWork(const std::vector<ShapeNode>& nodes, const Bounds& range) {
    QueryFigures work;
    for (const ShapeNode& node : nodes) {
        if (intersects(node.region, range)) {
            ++work.nodesVisited;
            ++work.pointsTested;
            work.pointsFound += contains(range, node.point.x, node.point.y) ? 1 : 0;
        }
    }
    return work;
}

inline int deepest(const std::vector<ShapeNode>& nodes) {
    int depth = 0;
    for (const ShapeNode& node : nodes) {
        depth = std::max(depth, node.depth);
    }
    return depth;
}

// A grid's cells as regions, row by row, each with the points it holds.
struct GridCell {
    Bounds region;
    std::vector<StoredPoint> points;
};

inline std::vector<GridCell> gridShape(const Bounds& root, CellSize size,
                                       const std::vector<StoredPoint>& points) {
    std::vector<GridCell> cells;
    for (double y = root.y1; y < root.y2; y += size.height) {
        for (double x = root.x1; x < root.x2; x += size.width) {
            cells.push_back({{static_cast<float>(x), static_cast<float>(y),
                              static_cast<float>(std::min<double>(x + size.width, root.x2)),
                              static_cast<float>(std::min<double>(y + size.height, root.y2))},
                             {}});
        }
    }
    for (const StoredPoint& p : points) {
        for (GridCell& cell : cells) {
            if (contains(cell.region, p.x, p.y)) {
                cell.points.push_back(p);
                break;
            }
        }
    }
    return cells;
}

inline QueryFigures gridWork(const std::vector<GridCell>& cells, const Bounds& range) {
    QueryFigures work;
    for (const GridCell& cell : cells) {
        if (intersects(cell.region, range)) {
            ++work.nodesVisited;
            work.pointsTested += cell.points.size();
            work.pointsFound += inside(cell.points, range).size();
        }
    }
    return work;
}

}  // namespace drawonme::reference
