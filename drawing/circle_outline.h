#pragma once

// The pixel outline of a circle of whole radius R around a centre pixel, exact in integers:
// the offsets (dx, dy) with max(|dx|, |dy|) == outlineReach(R, min(|dx|, |dy|)). The raster
// surface builds its stamps from this at compile time and traces larger circles with it.

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace drawonme::circle_outline {

// floor(sqrt(n)), exact for every n below 2^63.
[[nodiscard]] constexpr std::uint64_t isqrt(std::uint64_t n) noexcept {
    if (n < 2) {
        return n;
    }
    // Newton's iteration falls monotonically to the root from any start at or above it.
    std::uint64_t x = n / 2 + 1;
    if (!std::is_constant_evaluated()) {
        x = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n))) + 1;
    }
    for (std::uint64_t next = (x + n / x) / 2; next < x; next = (x + n / x) / 2) {
        x = next;
    }
    return x;
}

// The integer nearest sqrt(R^2 - minor^2), for 0 <= minor <= R <= 2^30: floor(sqrt(v) + 1/2)
// equals floor((floor(sqrt(4v)) + 1) / 2), and 4v is never the square of an odd number, so
// there is no tie to break.
[[nodiscard]] constexpr std::int64_t outlineReach(std::int64_t radius,
                                                  std::int64_t minor) noexcept {
    const auto v = static_cast<std::uint64_t>((radius - minor) * (radius + minor));
    return static_cast<std::int64_t>((isqrt(4 * v) + 1) / 2);
}

[[nodiscard]] constexpr bool onOutline(std::int64_t radius, std::int64_t dx,
                                       std::int64_t dy) noexcept {
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    const std::int64_t major = ax < ay ? ay : ax;
    const std::int64_t minor = ax < ay ? ax : ay;
    return minor <= radius && major == outlineReach(radius, minor);
}

}  // namespace drawonme::circle_outline
