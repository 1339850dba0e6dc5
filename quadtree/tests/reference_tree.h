#pragma once

// A plain reference quadtree, one heap node per tree node with its rectangle stored, written
// straight from the rules of insertion and subdivision and queried without pruning. It gives
// the exact order of a query's points, the exact drawing calls, the depth and the number of
// nodes that the real tree must match, whatever its storage.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/recording_surface.h"
#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "quadtree/quad_tree.h"
#include "quadtree/quarter.h"
#include "quadtree/walk_figures.h"

namespace drawonme::reference {

// Whether (x, y) lies in the half-open box.
inline bool inside(const Bounds& box, float x, float y) {
    return x >= box.x1 && !(x >= box.x2) && y >= box.y1 && !(y >= box.y2);
}

// Whether some point lies inside both boxes: on each axis the larger lower edge (no NaN)
// lies below both upper edges, a NaN upper edge setting no limit.
inline bool sharePoint(const Bounds& a, const Bounds& b) {
    auto axis = [](float lowA, float highA, float lowB, float highB) {
        if (std::isnan(lowA) || std::isnan(lowB)) {
            return false;
        }
        const float low = std::max(lowA, lowB);
        return (std::isnan(highA) || low < highA) && (std::isnan(highB) || low < highB);
    };
    return axis(a.x1, a.x2, b.x1, b.x2) && axis(a.y1, a.y2, b.y1, b.y2);
}

// A node of the reference tree and the subtree below it.
struct RefNode {
    Bounds box;
    std::int32_t capacity = 4;
    std::vector<PointClass*> points;
    std::vector<std::unique_ptr<RefNode>> children;  // NorthWest, NorthEast, SouthWest, SouthEast

    void subdivide() {
        const auto mx = static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5);
        const auto my = static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5);
        const Bounds quarters[] = {{box.x1, box.y1, mx, my},
                                   {mx, box.y1, box.x2, my},
                                   {box.x1, my, mx, box.y2},
                                   {mx, my, box.x2, box.y2}};
        children.clear();
        for (const Bounds& quarter : quarters) {
            auto child = std::make_unique<RefNode>();
            child->box = quarter;
            child->capacity = capacity;
            children.push_back(std::move(child));
        }
    }

    // `work`, when given, learns the split on the way and the depth of the node that stores
    // the point (this node's is `depth`).
    bool insert(PointClass* p, InsertWork* work = nullptr, int depth = 0) {
        if (!inside(box, p->x, p->y)) {
            return false;
        }
        if (static_cast<std::int64_t>(points.size()) < capacity) {
            points.push_back(p);
            if (work) {
                work->storedAtDepth = depth;
                work->storedIn = box;
            }
            return true;
        }
        if (children.empty()) {
            const auto mx = static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5);
            const auto my = static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5);
            if (!(box.x1 < mx && mx < box.x2 && box.y1 < my && my < box.y2)) {
                points.push_back(p);  // the split could not shrink the box: keep it here
                if (work) {
                    work->storedAtDepth = depth;
                    work->storedIn = box;
                }
                return true;
            }
            if (work) {
                work->split = InsertWork::Split{box, points.size()};
            }
            subdivide();
        }
        for (std::size_t q = 0; q < children.size(); ++q) {
            if (children[q]->insert(p, work, depth + 1)) {
                if (work) {  // the path is told from the storing node up
                    work->path.insert(work->path.begin(), static_cast<Quarter>(q));
                }
                return true;
            }
        }
        return false;
    }

    // The quarters down to the deepest node whose box holds (x, y), this one's box holding it.
    [[nodiscard]] NodePath locate(float x, float y) const {
        NodePath path;
        const RefNode* node = this;
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (std::size_t q = 0; q < node->children.size(); ++q) {
                if (inside(node->children[q]->box, x, y)) {
                    path.push_back(static_cast<Quarter>(q));
                    node = node->children[q].get();
                    deeper = true;
                    break;
                }
            }
        }
        return path;
    }

    // A query's work without pruning beyond the rule: every node whose box shares a point
    // with the range, reached through such nodes from this one, in pre-order, and every point
    // such a node holds.
    void queryWork(const Bounds& range, QueryWork& work) const {
        if (!sharePoint(box, range)) {
            return;
        }
        work.nodesVisited.push_back(box);
        for (const PointClass* p : points) {
            work.pointsTested.push_back({p->x, p->y, inside(range, p->x, p->y)});
        }
        for (const auto& child : children) {
            child->queryWork(range, work);
        }
    }

    [[nodiscard]] std::size_t pointCount() const {
        std::size_t total = points.size();
        for (const auto& child : children) {
            total += child->pointCount();
        }
        return total;
    }

    void query(const Bounds& range, std::vector<PointClass*>& found) const {
        if (!sharePoint(box, range)) {
            return;
        }
        for (PointClass* p : points) {
            if (inside(range, p->x, p->y)) {
                found.push_back(p);
            }
        }
        for (const auto& child : children) {
            child->query(range, found);
        }
    }

    void draw(std::vector<RecordingSurface::Call>& calls) const {
        calls.push_back(RecordingSurface::Call::box(box.x1, box.y1, box.x2, box.y2));
        for (const PointClass* p : points) {
            calls.push_back(RecordingSurface::Call::circle(p->x, p->y, QuadTree::kPointRadius));
        }
        for (const auto& child : children) {
            child->draw(calls);
        }
    }

    [[nodiscard]] int depth() const {
        int deepest = 0;
        for (const auto& child : children) {
            deepest = std::max(deepest, child->depth() + 1);
        }
        return deepest;
    }

    [[nodiscard]] std::size_t nodes() const {
        std::size_t total = 1;
        for (const auto& child : children) {
            total += child->nodes();
        }
        return total;
    }
};

}  // namespace drawonme::reference
