#pragma once

// Small trees over the window's client area (641 x 481, capacity 4) whose shape a test can
// draw by hand.

#include <initializer_list>
#include <utility>

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"

namespace drawonme::treeview_tests {

inline Ref<QuadTree> treeOf(std::initializer_list<std::pair<float, float>> points) {
    auto area = makeRef<RectangleClass>();
    area->Init(0, 0, 641, 481);
    auto tree = makeRef<QuadTree>();
    tree->Init(*area, QuadTree::kDefaultCapacity);
    for (const auto& [x, y] : points) {
        auto point = makeRef<PointClass>();
        point->Init(x, y);
        tree->Insert(point);
    }
    return tree;
}

// Four points in the root's north-west, then a fifth in its south-east, which splits the root:
// the root keeps the four, its south-east quarter (320.5, 240.5)-(641, 481) holds the fifth.
inline Ref<QuadTree> firstSplit() {
    return treeOf({{10, 10}, {20, 10}, {30, 10}, {40, 10}, {400.5F, 300.25F}});
}

// Sixteen points in the box (0, 0)-(80.125, 60.125): four in the root, four in its north-west
// quarter, four in that one's north-west, and the last four fill the north-west node at
// depth 3.
inline Ref<QuadTree> fullAtDepthThree() {
    auto tree = treeOf({});
    for (int i = 1; i <= 16; ++i) {
        auto point = makeRef<PointClass>();
        point->Init(static_cast<float>(i), 1);
        tree->Insert(point);
    }
    return tree;
}

// `count` points at one position: each full node splits until its quarters can shrink no
// more, and the deepest node keeps the rest.
inline Ref<QuadTree> onePosition(int count) {
    auto tree = treeOf({});
    for (int i = 0; i < count; ++i) {
        auto point = makeRef<PointClass>();
        point->Init(200.25F, 100.5F);
        tree->Insert(point);
    }
    return tree;
}

}  // namespace drawonme::treeview_tests
