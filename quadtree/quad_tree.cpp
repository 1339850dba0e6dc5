#include "quadtree/quad_tree.h"

#include <algorithm>
#include <string>

#include "app/drawing/main_window.h"
#include "app/drawing/surface.h"
#include "itemstack/runtime_error.h"

namespace drawonme {

namespace {

void requireValidCapacity(std::int32_t capacity) {
    if (capacity < 1) {
        throw RuntimeError(
            "Invalid procedure call: a QuadTree's Capacity must be at least 1, not " +
            std::to_string(capacity));
    }
}

struct SplitPoint {
    float mx;
    float my;
};

// The midpoints, summed in double and halved, then rounded to Single once.
SplitPoint splitPointOf(const Bounds& box) noexcept {
    return {static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5),
            static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5)};
}

// Whether splitting at this point gives four quarters each smaller than the box; false once
// the Single precision runs out (or for NaN edges), which is what bounds the depth.
bool splitsBox(const Bounds& box, SplitPoint split) noexcept {
    return box.x1 < split.mx && split.mx < box.x2 && box.y1 < split.my && split.my < box.y2;
}

}  // namespace

void QuadTree::setCapacity(std::int32_t capacity) {
    requireValidCapacity(capacity);
    m_root.capacity = capacity;
}

void QuadTree::Init(const RectangleClass& Boundary_, std::int32_t capacity_) {
    requireValidCapacity(capacity_);
    m_root.boundary = Boundary_.bounds();
    m_root.capacity = capacity_;
}

bool QuadTree::Insert(const Ref<PointClass>& point_) {
    if (!point_) {
        throw RuntimeError("Object variable not set: Insert needs a point, not Nothing");
    }
    const float x = point_->x;
    const float y = point_->y;
    Node* node = &m_root;
    if (!contains(node->boundary, x, y)) {
        return false;
    }
    // Walk down through full nodes to the first with room. A point inside a divided node
    // lies inside exactly one child, since the children tile their parent.
    for (;;) {
        if (std::cmp_less(node->points.size(), node->capacity)) {
            node->points.push_back(point_);
            return true;
        }
        if (!node->children) {
            const SplitPoint split = splitPointOf(node->boundary);
            if (!splitsBox(node->boundary, split)) {
                node->points.push_back(point_);
                return true;
            }
            subdivide(*node, split.mx, split.my);
        }
        const auto child = std::ranges::find_if(
            *node->children, [&](const Node& c) { return contains(c.boundary, x, y); });
        if (child == node->children->end()) {
            return false;  // only when Subdivide was called on a box the split cannot tile
        }
        node = &*child;
    }
}

void QuadTree::Subdivide() {
    const SplitPoint split = splitPointOf(m_root.boundary);
    subdivide(m_root, split.mx, split.my);
}

void QuadTree::subdivide(Node& node, float mx, float my) {
    const Bounds& b = node.boundary;
    auto children = std::make_unique<Children>();
    (*children)[NorthWest].boundary = {b.x1, b.y1, mx, my};
    (*children)[NorthEast].boundary = {mx, b.y1, b.x2, my};
    (*children)[SouthWest].boundary = {b.x1, my, mx, b.y2};
    (*children)[SouthEast].boundary = {mx, my, b.x2, b.y2};
    for (Node& child : *children) {
        child.capacity = node.capacity;
    }
    node.children = std::move(children);
}

Ref<VBSTack> QuadTree::Query(const RectangleClass& range) const {
    auto result = makeRef<VBSTack>();
    collect(m_root, range.bounds(), *result);
    return result;
}

void QuadTree::collect(const Node& node, const Bounds& range, VBSTack& result) {
    if (!intersects(node.boundary, range)) {
        return;
    }
    for (const Ref<PointClass>& point : node.points) {
        if (contains(range, point->x, point->y)) {
            result.Push(Variant(point));
        }
    }
    if (node.children) {
        for (const Node& child : *node.children) {
            collect(child, range, result);
        }
    }
}

Variant QuadTree::Draw() const {
    draw(m_root, mainWindow());
    return {};
}

void QuadTree::draw(const Node& node, DrawingSurface& surface) {
    const Bounds& b = node.boundary;
    surface.Line(b.x1, b.y1, b.x2, b.y2, LineShape::Box);
    for (const Ref<PointClass>& point : node.points) {
        surface.Circle(point->x, point->y, kPointRadius);
    }
    if (node.children) {
        for (const Node& child : *node.children) {
            draw(child, surface);
        }
    }
}

int QuadTree::depth() const noexcept {
    return depthBelow(m_root);
}

int QuadTree::depthBelow(const Node& node) noexcept {
    if (!node.children) {
        return 0;
    }
    int deepest = 0;
    for (const Node& child : *node.children) {
        deepest = std::max(deepest, depthBelow(child));
    }
    return deepest + 1;
}

std::size_t QuadTree::nodeCount() const noexcept {
    return countNodes(m_root);
}

std::size_t QuadTree::countNodes(const Node& node) noexcept {
    std::size_t total = 1;
    if (node.children) {
        for (const Node& child : *node.children) {
            total += countNodes(child);
        }
    }
    return total;
}

}  // namespace drawonme
