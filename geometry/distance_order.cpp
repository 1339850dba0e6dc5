/*
 * Orders two candidate points by their distance from a query position exactly, with no rounding.
 * squaredDistance gives a double approximation that is NaN only when a coordinate is NaN.
 * compareDistances turns each finite coordinate difference into a 288-bit integer scaled by 2^149,
 * and sums the squares into a 576-bit integer, so two distances that round to the same double
 * still order correctly. compareNearest breaks exact ties by reading order.
 */
#include "geometry/distance_order.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace drawonme {

// Comparing first makes equal infinities contribute 0 rather than the NaN of inf - inf.
double squaredDistance(float x, float y, float px, float py) noexcept {
    const double dx = x == px ? 0.0 : static_cast<double>(px) - x;
    const double dy = y == py ? 0.0 : static_cast<double>(py) - y;
    return dx * dx + dy * dy;
}

namespace {

// Every finite Single is a whole multiple of 2^-149, below 2^128 in magnitude. Scaled by 2^149,
// a difference of two is a whole number below 2^278, and the sum of two squares of such
// differences one below 2^557: integers of 9 and 18 limbs of 32 bits, least significant first.
constexpr int kLimbs = 9;
constexpr int kSquareLimbs = 2 * kLimbs;
using Magnitude = std::array<std::uint32_t, kLimbs>;
using Square = std::array<std::uint32_t, kSquareLimbs>;

struct Scaled {
    Magnitude magnitude{};
    bool negative = false;
};

// |v| * 2^149 for a finite Single v: its significand shifted by its exponent.
Scaled scaled(float v) noexcept {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint32_t exponent = (bits >> 23) & 0xFFU;
    std::uint32_t significand = bits & 0x7FFFFFU;
    // For 1.0F the exponent field is 127, so shift is 126: limb 3, bit offset 30, and 0x800000
    // shifted left by 126 is 2^23 * 2^126 = 2^149.
    unsigned shift = 0;  // subnormals: significand * 2^-149
    if (exponent != 0) {
        significand |= 0x800000U;  // normals: significand * 2^(exponent - 150)
        shift = exponent - 1;
    }
    Scaled s;
    s.negative = (bits >> 31) != 0;
    // The largest finite exponent field, 254, gives shift 253: limb 7, offset 29, so the 24-bit
    // significand spans at most limbs 7 and 8.
    const unsigned limb = shift / 32;
    const std::uint64_t shifted = std::uint64_t{significand} << (shift % 32);
    s.magnitude[limb] = static_cast<std::uint32_t>(shifted);
    if (limb + 1 < kLimbs) {
        s.magnitude[limb + 1] = static_cast<std::uint32_t>(shifted >> 32);
    }
    return s;
}

template <std::size_t N>
bool less(const std::array<std::uint32_t, N>& a, const std::array<std::uint32_t, N>& b) noexcept {
    // Walks from the most significant limb down; equal arrays are not less.
    for (std::size_t i = N; i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i];
        }
    }
    return false;
}

Magnitude sum(const Magnitude& a, const Magnitude& b) noexcept {
    Magnitude result{};
    std::uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        carry += std::uint64_t{a[i]} + b[i];
        result[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    return result;
}

// a - b for a >= b.
Magnitude difference(const Magnitude& a, const Magnitude& b) noexcept {
    Magnitude result{};
    std::uint32_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
        // Borrow is 1 when a[i] cannot cover b[i] plus the incoming borrow, and 2^32 is then added
        // before subtracting; the precondition a >= b leaves no final borrow.
        const std::uint64_t taken = std::uint64_t{b[i]} + borrow;
        borrow = a[i] < taken ? 1 : 0;
        result[i] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) * borrow + a[i] - taken);
    }
    return result;
}

// |a - b| * 2^149 for finite Singles.
Magnitude gap(float a, float b) noexcept {
    const Scaled sa = scaled(a);
    const Scaled sb = scaled(b);
    // Opposite signs add magnitudes, as 3 - (-2) = 5; same signs subtract the smaller magnitude
    // from the larger.
    if (sa.negative != sb.negative) {
        return sum(sa.magnitude, sb.magnitude);
    }
    return less(sa.magnitude, sb.magnitude) ? difference(sb.magnitude, sa.magnitude)
                                            : difference(sa.magnitude, sb.magnitude);
}

// total += m * m.
void addSquare(Square& total, const Magnitude& m) noexcept {
    for (int i = 0; i < kLimbs; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < kLimbs; ++j) {
            // Each product is at most 2^64 - 2^33 + 1, so adding a limb and a carry, each below
            // 2^32, still fits in 64 bits.
            carry += std::uint64_t{m[i]} * m[j] + total[i + j];
            total[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // Pushes the row's last carry into higher limbs until it is absorbed.
        for (int k = i + kLimbs; carry != 0 && k < kSquareLimbs; ++k) {
            carry += total[k];
            total[k] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
}

// The squared distance scaled by 2^298, or infinite.
struct ExactSquare {
    bool infinite = false;
    Square value{};
};

void addAxis(ExactSquare& d, float a, float b) noexcept {
    // Equal coordinates, two equal infinities included, add nothing; any other pair with an
    // infinity makes the whole distance infinite.
    if (a == b) {
        return;
    }
    if (std::isinf(a) || std::isinf(b)) {
        d.infinite = true;
        return;
    }
    addSquare(d.value, gap(a, b));
}

ExactSquare exactSquare(float x, float y, float px, float py) noexcept {
    ExactSquare d;
    addAxis(d, x, px);
    addAxis(d, y, py);
    return d;
}

}  // namespace

int compareDistances(float x, float y, float ax, float ay, float bx, float by) noexcept {
    // A NaN anywhere makes the two distances compare as equal.
    for (const float v : {x, y, ax, ay, bx, by}) {
        if (std::isnan(v)) {
            return 0;
        }
    }
    const ExactSquare a = exactSquare(x, y, ax, ay);
    const ExactSquare b = exactSquare(x, y, bx, by);
    // Both infinite compare equal; one infinite is farther, e.g. a infinite and b finite gives 1 -
    // 0 = 1.
    if (a.infinite || b.infinite) {
        return static_cast<int>(a.infinite) - static_cast<int>(b.infinite);
    }
    if (less(a.value, b.value)) {
        return -1;
    }
    return less(b.value, a.value) ? 1 : 0;
}

int compareNearest(float x, float y, float ax, float ay, float bx, float by) noexcept {
    const int byDistance = compareDistances(x, y, ax, ay, bx, by);
    // With a NaN distance no tie-break is applied, so the result stays 0.
    if (byDistance != 0 || std::isnan(squaredDistance(x, y, ax, ay)) ||
        std::isnan(squaredDistance(x, y, bx, by))) {
        return byDistance;
    }
    if (comesFirstInReadingOrder(ax, ay, bx, by)) {
        return -1;
    }
    // Returns 0 only when neither point comes first by comesFirstInReadingOrder.
    return comesFirstInReadingOrder(bx, by, ax, ay) ? 1 : 0;
}

}  // namespace drawonme
