#pragma once

// The order of Euclidean distances from one position to Single points, decided exactly, and
// the order of the nearest searches that rests on it.
//
// A squared distance computed in Doubles is close to the true one but not always equal: the
// difference of two Singles far apart in magnitude (2^100 and 2^-149) needs more bits than a
// Double holds. So the estimate below comes with a bound on its error, and two distances whose
// estimates lie within that bound of each other are compared exactly, in integers.
//
// Conventions, the same for the estimate and the exact order:
// - a coordinate equal to the position's adds nothing, infinities included (inf - inf is 0);
// - a difference with an infinity is infinite, and all infinite distances are equal;
// - a NaN coordinate of either point makes the distance NaN, which has no order.

namespace drawonme {

// (px - x)^2 + (py - y)^2 in Doubles. For Singles that are not NaN it is never NaN, and lies
// within a factor of (1 + 2^-53)^4 of the true value on either side: each Single converts to a
// Double exactly; a difference is at least 2^-149 and at most 2^129 when not zero, so its
// square and the sum stay normal Doubles; and each of the difference, the square and the sum
// is rounded once.
[[nodiscard]] double squaredDistance(float x, float y, float px, float py) noexcept;

// The sign of d(a) - d(b), the distances from (x, y) to the points a and b: -1, 0 or 1, exact.
// NaN distances are neither closer nor farther than anything: 0.
[[nodiscard]] int compareDistances(float x, float y, float ax, float ay, float bx,
                                   float by) noexcept;

// Whether estimate `a` is surely smaller than estimate `b`, both from squaredDistance: true
// means the exact distance behind `a` is smaller, false says nothing. Two estimates that are
// not surely apart are ordered by compareDistances.
[[nodiscard]] constexpr bool surelyCloser(double a, double b) noexcept {
    // With u = 2^-53: a * kSlack, rounded, is at least A (1 - u)^5 kSlack and b at most
    // B (1 + u)^4, and kSlack = 1 + 32u exceeds (1 + u)^4 / (1 - u)^5, so A < B.
    constexpr double kSlack = 1 + 0x1p-48;
    return a * kSlack < b;
}

// Reading order: the smaller y first, then the smaller x (north before south, west before east,
// as text is read). Points at one position (0 and -0 are one) come before neither. For points
// without a NaN coordinate.
[[nodiscard]] constexpr bool comesFirstInReadingOrder(float ax, float ay, float bx,
                                                      float by) noexcept {
    return ay < by || (ay == by && ax < bx);
}

// The order of every nearest search: -1 when a is nearer to (x, y) than b, or as near and first
// in reading order; 1 the other way round; 0 when a and b lie at one position, which draw the
// same, so that either may be the nearest. Exact, as compareDistances. Also 0 when either
// distance is NaN: a search leaves such a point out before it compares.
[[nodiscard]] int compareNearest(float x, float y, float ax, float ay, float bx, float by) noexcept;

}  // namespace drawonme
