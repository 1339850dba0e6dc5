#pragma once

// Reading order: the smaller y first, then the smaller x; how a nearest search breaks a tie
// between equally near points. Points at one position (0 and -0 are one) come before neither,
// and draw the same, so that either may be the nearest.

namespace drawonme {

[[nodiscard]] constexpr bool readsBefore(float ax, float ay, float bx, float by) noexcept {
    return ay < by || (ay == by && ax < bx);
}

}  // namespace drawonme
