#pragma once

// The plain coordinates of a half-open axis-aligned rectangle and the two tests on them.
// RectangleClass and the quadtree's nodes share these, so the edge rules live in one place.

namespace drawonme {

struct Bounds {
    float x1 = 0;  // TopLeft
    float y1 = 0;
    float x2 = 0;  // BotRight
    float y2 = 0;
};

// x1 <= x < x2 and y1 <= y < y2, written as four exact comparisons so that NaNs act as
// they do there: a NaN coordinate of the point or of (x1, y1) excludes it, a NaN x2 or y2
// lifts that limit.
[[nodiscard]] constexpr bool contains(const Bounds& box, float x, float y) noexcept {
    return x >= box.x1 && !(x >= box.x2) && y >= box.y1 && !(y >= box.y2);
}

// True exactly when some point lies inside both boxes by `contains`: on each axis, the
// larger lower edge lies below both upper edges.
[[nodiscard]] constexpr bool intersects(const Bounds& a, const Bounds& b) noexcept {
    auto overlaps = [](float lowA, float highA, float lowB, float highB) {
        if (!(lowA == lowA) || !(lowB == lowB)) {  // a NaN lower edge admits nothing
            return false;
        }
        const float low = lowA > lowB ? lowA : lowB;
        return !(low >= highA) && !(low >= highB);
    };
    return overlaps(a.x1, a.x2, b.x1, b.x2) && overlaps(a.y1, a.y2, b.y1, b.y2);
}

}  // namespace drawonme
