/*
 * Tests the exact distance order and its Double estimates. Two hand-decided tables are checked
 * with a and b in both orders, and the estimates must agree with the exact sign whenever
 * surelyCloser speaks. A few direct checks pin squaredDistance to the header's conventions. When
 * Boost's cpp_int is present, a seeded random test compares compareDistances with exact
 * big-integer squared distances. Those distances are scaled by 2^149 so that every finite Single
 * becomes a whole number.
 */
#include "geometry/distance_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "itemstack/tests/bit_cast.h"

// Natively, Boost's big integers give a second, independent exact order; the WebAssembly build
// has no Boost and checks the table alone.
#if __has_include(<boost/multiprecision/cpp_int.hpp>)
#include <boost/multiprecision/cpp_int.hpp>
// This macro alone enables the big-integer test at the end of the file.
#define DRAWONME_HAVE_CPP_INT 1
#endif

namespace drawonme {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
// denorm_min is 2^-149, the smallest positive Single; scaledExactly maps it to 1.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct OrderCase {
    const char* name;
    float x, y;    // from here
    float ax, ay;  // to a
    float bx, by;  // and to b
    int sign;      // of d(a) - d(b)
};

// Each case is decided by its comment's arithmetic; the ones marked "Doubles" are those that
// a squared distance in Doubles gets wrong.
const OrderCase kCases[] = {
    {"3-4-5 against 5-0", 0, 0, 3, 4, 5, 0, 0},
    {"whole pixels, mirrored", 100, 100, 90, 100, 110, 100, 0},
    {"nearer by one", 0, 0, 3, 4, 5, 1, -1},
    {"a huge x and a subnormal y (Doubles: equal)", 0, 0, 0x1p100F, kTiny, 0x1p100F, 0, 1},
    {"24-bit x and 2^-40 in y (Doubles: equal)", 0, 0, 16777215, 0, 16777215, 0x1p-40F, -1},
    {"a difference across zero of subnormals", -kTiny, 0, kTiny, 0, -kTiny, -2 * kTiny, 0},
    {"subnormal sums: 4 against 2", 0, 0, 2 * kTiny, 0, kTiny, kTiny, 1},
    {"the widest finite gap", -kMax, 0, kMax, 0, kMax, kMax, -1},
    {"the widest gap, both axes", -kMax, -kMax, kMax, kMax, kMax, kMax, 0},
    {"signed zeros are one position", -0.0F, 0, 0, 0, kTiny, 0, -1},
    {"an infinite axis equal to the position's adds nothing", kInf, 0, kInf, 5, kInf, 3, 1},
    {"two infinite distances are equal", 0, 0, kInf, 0, -kInf, 7, 0},
    {"infinite against the largest finite", 0, 0, kInf, 0, kMax, kMax, 1},
    {"from an infinite position every finite point ties", kInf, 0, 1, 0, 2, 0, 0},
    {"a NaN point has no order", 0, 0, kNaN, 0, 5, 5, 0},
    {"a NaN position has no order", kNaN, 0, 1, 0, 2, 0, 0},
};

TEST(DistanceOrder, DecidesTheTableExactly) {
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compareDistances(c.x, c.y, c.ax, c.ay, c.bx, c.by), c.sign);
        // Swapping a and b must negate the sign, so a tie stays 0.
        EXPECT_EQ(compareDistances(c.x, c.y, c.bx, c.by, c.ax, c.ay), -c.sign);
        // An estimate that is surely apart agrees with the exact order.
        const double a = squaredDistance(c.x, c.y, c.ax, c.ay);
        const double b = squaredDistance(c.x, c.y, c.bx, c.by);
        // surelyCloser may stay silent on any case, but must never contradict the table. On the
        // cases marked "Doubles", both estimates round to one value, so it fires in neither
        // direction.
        if (surelyCloser(a, b)) {
            EXPECT_EQ(c.sign, -1);
        }
        if (surelyCloser(b, a)) {
            EXPECT_EQ(c.sign, 1);
        }
    }
}

TEST(DistanceOrder, EstimatesFollowTheConventions) {
    // Both x are infinite, so dx adds nothing; dy is 2, giving 4.
    EXPECT_EQ(squaredDistance(kInf, 0, kInf, 2), 4.0);
    EXPECT_EQ(squaredDistance(0, 0, kInf, 0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(squaredDistance(kNaN, 0, 1, 1)));
    // The gap is 2 kMax; its square, 4 kMax^2, fits a Double exactly, so the estimate here must be
    // exact.
    EXPECT_EQ(squaredDistance(-kMax, 0, kMax, 0), 4.0 * kMax * kMax);
    // 2^-149 squared is 2^-298, still a normal Double, so nothing underflows.
    EXPECT_EQ(squaredDistance(0, 0, kTiny, 0), 0x1p-298);
    // 0 times kSlack is 0, which is not below 0; against 2^-298 it is.
    EXPECT_FALSE(surelyCloser(0, 0));
    EXPECT_TRUE(surelyCloser(0, 0x1p-298));
    // inf times kSlack stays inf, so two infinite distances are never surely apart.
    EXPECT_FALSE(surelyCloser(std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity()));
}

// The nearest searches' order: distance first, exactly; reading order among equally near points.
const OrderCase kNearestCases[] = {
    {"the nearer, though later in reading order", 0, 0, 0, 2, 3, 0, -1},
    {"as near: the smaller y", 10, 10, 10, 5, 10, 15, -1},
    {"as near, one row: the smaller x", 10, 10, 5, 10, 15, 10, -1},
    {"as near: the smaller y, whatever the x", 0, 0, 3, -4, -3, 4, -1},
    {"one position", 7, 7, 5, 5, 5, 5, 0},
    {"signed zeros are one position", 0, 0, -0.0F, 1, 0, 1, 0},
    {"farther by 2^-40 (Doubles: equal), though first in reading order", 0, 0, 16777215, -0x1p-40F,
     16777215, 0, 1},
    {"infinitely far, both: the smaller y", 0, 0, kInf, 0, -kInf, 7, -1},
    {"from an infinite position: the smaller x", kInf, 0, 1, 0, 2, 0, -1},
    {"a NaN point has no order", 0, 0, kNaN, 0, 5, 5, 0},
    {"a NaN y has no order", 0, 0, 5, kNaN, 5, 5, 0},
    {"a NaN position has no order", kNaN, 0, 1, 0, 2, 0, 0},
};

TEST(DistanceOrder, NearestGoesByDistanceThenReadingOrder) {
    for (const OrderCase& c : kNearestCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compareNearest(c.x, c.y, c.ax, c.ay, c.bx, c.by), c.sign);
        // The nearest order must be antisymmetric as well.
        EXPECT_EQ(compareNearest(c.x, c.y, c.bx, c.by, c.ax, c.ay), -c.sign);
    }
}

#ifdef DRAWONME_HAVE_CPP_INT
using BigInt = boost::multiprecision::cpp_int;

// v * 2^149, exactly, for a finite Single.
BigInt scaledExactly(float v) {
    int exponent = 0;
    const float fraction = std::frexp(v, &exponent);  // v = fraction * 2^exponent
    // A Single has a 24-bit significand, so scaling the fraction by 2^24 gives a whole number that
    // fits an int64 and keeps the sign.
    const auto whole = static_cast<std::int64_t>(std::ldexp(fraction, 24));
    // v * 2^149 = whole * 2^(exponent - 24 + 149). For v = 1: fraction 0.5, exponent 1, whole
    // 2^23, shift left 126, giving 2^149. For kTiny: exponent -148, shift right 23, giving 1. The
    // right shift drops only zero bits, since each finite Single is a whole multiple of 2^-149.
    return exponent - 24 + 149 >= 0 ? BigInt(whole) << (exponent - 24 + 149)
                                    : BigInt(whole) >> (24 - exponent - 149);
}

BigInt squaredScaled(float x, float y, float px, float py) {
    // Differences and squares are exact in big integers, so the result is the true squared
    // distance times 2^298, which orders like the distance itself.
    const BigInt dx = scaledExactly(px) - scaledExactly(x);
    const BigInt dy = scaledExactly(py) - scaledExactly(y);
    return dx * dx + dy * dy;
}

// Any finite Single, with its exponent drawn evenly so that tiny, huge and middling mix.
float anyFinite(std::mt19937& random) {
    for (;;) {
        // Reinterprets 32 random bits; only the all-ones exponent field (infinities, NaN) is
        // rejected, about 1 draw in 256.
        const float v = bitCast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) {
            return v;
        }
    }
}

TEST(DistanceOrder, AgreesWithBigIntegersOnAnyFiniteSingles) {
    // A fixed seed makes any failure repeat with the same inputs.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int i = 0; i < 200000; ++i) {
        const float x = anyFinite(random);
        const float y = anyFinite(random);
        const float ax = anyFinite(random);
        const float ay = anyFinite(random);
        // Near ties are where the order is hard: b is often a's mirror, or a neighbour of it.
        float bx = anyFinite(random);
        float by = anyFinite(random);
        switch (pick(random)) {
            case 0:
                // b takes a's two coordinates swapped.
                bx = ay, by = ax;
                break;
            case 1:
                // b is the next Single above a in x, or below a in y in the next case: the nearest
                // possible ties.
                bx = std::nextafter(ax, kInf), by = ay;
                break;
            case 2:
                bx = ax, by = std::nextafter(ay, -kInf);
                break;
            default:
                break;
        }
        if (!std::isfinite(bx) || !std::isfinite(by)) {
            continue;  // a neighbour past the largest Single
        }
        const BigInt a = squaredScaled(x, y, ax, ay);
        const BigInt b = squaredScaled(x, y, bx, by);
        const int expected = a < b ? -1 : (b < a ? 1 : 0);
        // ASSERT stops at the first disagreement and prints the six Singles.
        ASSERT_EQ(compareDistances(x, y, ax, ay, bx, by), expected)
            << x << ' ' << y << ' ' << ax << ' ' << ay << ' ' << bx << ' ' << by;
        const double ea = squaredDistance(x, y, ax, ay);
        const double eb = squaredDistance(x, y, bx, by);
        // Each assertion reads: if surelyCloser fires, the exact order must agree.
        ASSERT_TRUE(!surelyCloser(ea, eb) || expected == -1) << ea << ' ' << eb;
        ASSERT_TRUE(!surelyCloser(eb, ea) || expected == 1) << ea << ' ' << eb;
    }
}
#endif

}  // namespace
}  // namespace drawonme
