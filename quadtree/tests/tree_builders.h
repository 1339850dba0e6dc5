#pragma once

// Shorthands of the quadtree's tests: the window's client size, and new rectangles and points.

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"

namespace drawonme::tree_tests {

inline constexpr float kWidth = 641;
inline constexpr float kHeight = 481;

inline Ref<RectangleClass> rectangle(float x1, float y1, float x2, float y2) {
    auto r = makeRef<RectangleClass>();
    r->Init(x1, y1, x2, y2);
    return r;
}

inline Ref<PointClass> point(float x, float y) {
    auto p = makeRef<PointClass>();
    p->Init(x, y);
    return p;
}

}  // namespace drawonme::tree_tests
