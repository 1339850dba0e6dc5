#include "structures/split_tree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "itemstack/runtime_error.h"
#include "quadtree/quad_tree.h"
#include "structures/kd_tree.h"
#include "structures/nearest_so_far.h"
#include "structures/point_quadtree.h"

namespace drawonme {

// The new node goes into the array before its parent names it, so that a failed allocation
// leaves the tree as it was.
template <class Split>
bool SplitTree<Split>::insert(float x, float y) {
    if (!contains(m_root, x, y)) {
        return false;
    }
    if (m_nodes.size() >= kNone) {
        throw RuntimeError("Out of memory: a tree of one-point nodes holds at most 2^32 - 1");
    }
    const auto index = static_cast<std::uint32_t>(m_nodes.size());
    Node fresh{{x, y}, {}};
    fresh.children.fill(kNone);
    if (m_nodes.empty()) {
        m_nodes.push_back(fresh);
        return true;
    }
    std::uint32_t parent = 0;
    int depth = 0;
    unsigned child = Split::childOf(m_nodes[0].point, 0, x, y);
    while (m_nodes[parent].children[child] != kNone) {
        parent = m_nodes[parent].children[child];
        ++depth;
        child = Split::childOf(m_nodes[parent].point, depth, x, y);
    }
    m_nodes.push_back(fresh);
    m_nodes[parent].children[child] = index;
    m_depth = std::max(m_depth, depth + 1);
    return true;
}

template <class Split>
TreeFigures SplitTree<Split>::figures() const {
    return {m_nodes.size(), m_nodes.size(), m_depth};
}

namespace {

// A node a walk has still to visit: its index, its depth and its region.
struct Pending {
    std::uint32_t node;
    int depth;
    Bounds region;
};

}  // namespace

// Pre-order, children in their order, entering only the nodes whose region meets the range.
template <class Split>
std::vector<StoredPoint> SplitTree<Split>::query(const Bounds& range, QueryFigures& work) const {
    work = {};
    std::vector<StoredPoint> found;
    if (m_nodes.empty() || !intersects(m_root, range)) {
        return found;
    }
    std::vector<Pending> pending{{0, 0, m_root}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const Node& node = m_nodes[at.node];
        ++work.nodesVisited;
        ++work.pointsTested;
        if (contains(range, node.point.x, node.point.y)) {
            found.push_back(node.point);
        }
        for (unsigned c = Split::kChildren; c-- > 0;) {  // the first child on top
            if (node.children[c] == kNone) {
                continue;
            }
            const Bounds region = Split::regionOf(c, node.point, at.depth, at.region);
            if (intersects(region, range)) {
                pending.push_back({node.children[c], at.depth + 1, region});
            }
        }
    }
    work.pointsFound = found.size();
    return found;
}

namespace {

// A node waiting in the nearest search, with its region's bound.
struct Waiting {
    RegionBound bound;
    std::uint32_t order;  // of queueing: among equal bounds the one queued first leaves first
    std::uint32_t node;
    int depth;
    Bounds region;
};

struct LeavesLater {
    bool operator()(const Waiting& a, const Waiting& b) const noexcept {
        return a.bound.estimate > b.bound.estimate ||
               (a.bound.estimate == b.bound.estimate && a.order > b.order);
    }
};

}  // namespace

// Best-first: nodes wait by the distance to their regions, the nearest first. A node leaves
// the queue visited (its point tested, its children queued unless their regions are excluded)
// or skipped when its region can no longer hold a better point; once a region is surely
// farther than the point kept, so is every one waiting, and the search ends. Every point lies
// in its node's region, which holds the regions below it.
template <class Split>
std::optional<StoredPoint> SplitTree<Split>::nearest(float x, float y, NearestFigures& work) const {
    work = {};
    if (std::isnan(x) || std::isnan(y) || m_nodes.empty()) {
        return std::nullopt;
    }
    NearestSoFar best(x, y);
    std::vector<Waiting> queue;
    std::uint32_t queued = 0;
    queue.push_back({best.boundOf(m_root), queued++, 0, 0, m_root});
    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), LeavesLater{});
        const Waiting next = queue.back();
        queue.pop_back();
        if (best.excludes(next.region, next.bound)) {
            if (best.surelyFartherThanKept(next.bound.estimate)) {
                break;
            }
            continue;
        }
        const Node& node = m_nodes[next.node];
        ++work.nodesVisited;
        ++work.pointsTested;
        best.offer(node.point);
        for (unsigned c = 0; c < Split::kChildren; ++c) {
            if (node.children[c] == kNone) {
                continue;
            }
            const Bounds region = Split::regionOf(c, node.point, next.depth, next.region);
            const RegionBound bound = best.boundOf(region);
            if (!best.excludes(region, bound)) {
                queue.push_back({bound, queued++, node.children[c], next.depth + 1, region});
                std::push_heap(queue.begin(), queue.end(), LeavesLater{});
            }
        }
    }
    return best.kept();
}

// The root box, then in pre-order each node's dividing lines and its point.
template <class Split>
void SplitTree<Split>::draw(DrawingSurface& surface) const {
    surface.Line(m_root.x1, m_root.y1, m_root.x2, m_root.y2, LineShape::Box);
    if (m_nodes.empty()) {
        return;
    }
    std::vector<Pending> pending{{0, 0, m_root}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const Node& node = m_nodes[at.node];
        Split::drawLines(surface, node.point, at.depth, at.region);
        surface.Circle(node.point.x, node.point.y, QuadTree::kPointRadius);
        for (unsigned c = Split::kChildren; c-- > 0;) {
            if (node.children[c] != kNone) {
                pending.push_back({node.children[c], at.depth + 1,
                                   Split::regionOf(c, node.point, at.depth, at.region)});
            }
        }
    }
}

template class SplitTree<QuadrantSplit>;
template class SplitTree<AlternatingSplit>;

}  // namespace drawonme
