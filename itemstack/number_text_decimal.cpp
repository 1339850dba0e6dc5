#include "itemstack/number_text_decimal.h"

#include "itemstack/number_text_powers.h"

// The shortest decimal in a value's rounding interval, found with exact integer arithmetic on
// the interval's ends scaled by a power of ten (the method of Ulf Adams' Ryu, 2018):
//
// 1. The value is m2 * 2^e2 with two extra low bits, so that the interval's ends, halfway to
//    the neighbours, are the integers mm = 4m - 1 (or 4m - 2 where the gap below is as wide
//    as the gap above) and mp = 4m + 2 around mv = 4m.
// 2. All three are multiplied by 2^e2 / 10^e10 through a 125-bit power of five, for an e10
//    that leaves a few more digits than the shortest needs; the integer parts vm, vr, vp come
//    out exact. Whether the dropped fractions were zero is tracked separately, because an
//    end is inside the interval only when the significand is even (ties to even on reading).
// 3. Digits are removed from all three while vm and vp still differ above the removed digit:
//    what is left of vr is then the shortest length, rounded to the nearest (ties to even
//    when the removed digits were exactly one half), and moved up by one if it fell below
//    the interval.
//
// Singles use the same arithmetic as Doubles: their significands are narrower, which the
// exactness of step 2 only helps.

namespace drawonme::numbertext {

namespace {

constexpr std::size_t kPowersOfFiveCount = 326;
constexpr std::size_t kInversePowersOfFiveCount = 342;
constexpr auto kPowersOfFive = powersOfFive<kPowersOfFiveCount>();
constexpr auto kInversePowersOfFive = inversePowersOfFive<kInversePowersOfFiveCount>();

// floor(log10(2^e)) for 0 <= e <= 1650.
std::uint32_t log10Pow2(std::int32_t e) {
    return (static_cast<std::uint32_t>(e) * 78913U) >> 18;
}

// floor(log10(5^e)) for 0 <= e <= 2620.
std::uint32_t log10Pow5(std::int32_t e) {
    return (static_cast<std::uint32_t>(e) * 732923U) >> 20;
}

int powerOfFiveIn(std::uint64_t value) {
    int count = 0;
    while (value % 5 == 0) {
        value /= 5;
        ++count;
    }
    return count;
}

bool multipleOfPowerOfFive(std::uint64_t value, std::uint32_t exponent) {
    return powerOfFiveIn(value) >= static_cast<int>(exponent);
}

bool multipleOfPowerOfTwo(std::uint64_t value, std::uint32_t exponent) {
    return (value & ((std::uint64_t{1} << exponent) - 1)) == 0;
}

// floor(m * factor / 2^shift), exact; shift is at least 64.
std::uint64_t multiplyShift(std::uint64_t m, const Factor& factor, std::int32_t shift) {
    const Uint128 low = Uint128{m} * factor.low;
    const Uint128 high = Uint128{m} * factor.high;
    return static_cast<std::uint64_t>(((low >> 64) + high) >> (shift - 64));
}

template <class Float>
Decimal shortestOf(BinaryFields fields) noexcept {
    using Format = BinaryFormat<Float>;
    constexpr int kMantissaBits = Format::kMantissaBits;
    constexpr int kBias = Format::kBias;

    // Step 1: the value and its interval as integers times 2^e2.
    std::int32_t e2 = 0;
    std::uint64_t m2 = 0;
    if (fields.exponent == 0) {
        e2 = 1 - kBias - kMantissaBits - 2;
        m2 = fields.mantissa;
    } else {
        e2 = static_cast<std::int32_t>(fields.exponent) - kBias - kMantissaBits - 2;
        m2 = std::uint64_t{1} << kMantissaBits | fields.mantissa;
    }
    const bool acceptBounds = (m2 & 1) == 0;
    const std::uint64_t mv = 4 * m2;
    // 1 unless the value is a power of two above the smallest normal: its gap below is half.
    const std::uint32_t mmShift = fields.mantissa != 0 || fields.exponent <= 1 ? 1 : 0;
    const std::uint64_t mp = mv + 2;
    const std::uint64_t mm = mv - 1 - mmShift;

    // Step 2: vr, vp, vm = floor(mv, mp, mm * 2^e2 / 10^e10).
    std::uint64_t vr = 0;
    std::uint64_t vp = 0;
    std::uint64_t vm = 0;
    std::int32_t e10 = 0;
    bool vmIsTrailingZeros = false;
    bool vrIsTrailingZeros = false;
    if (e2 >= 0) {
        // One digit more than log10(2^e2) allows, so that at least one digit is removed.
        const std::uint32_t q = log10Pow2(e2) - (e2 > 3 ? 1 : 0);
        e10 = static_cast<std::int32_t>(q);
        const std::int32_t k = kFactorBits + pow5Bits(static_cast<std::int32_t>(q)) - 1;
        const std::int32_t shift = -e2 + static_cast<std::int32_t>(q) + k;
        const Factor& factor = kInversePowersOfFive[q];
        vr = multiplyShift(mv, factor, shift);
        vp = multiplyShift(mp, factor, shift);
        vm = multiplyShift(mm, factor, shift);
        // Dividing by 10^q = 2^q 5^q left no remainder only if 5^q divides the end (2^q
        // always divides 2^e2 here). Above 5^21 no 55-bit number is a multiple.
        if (q <= 21) {
            if (mv % 5 == 0) {
                vrIsTrailingZeros = multipleOfPowerOfFive(mv, q);
            } else if (acceptBounds) {
                vmIsTrailingZeros = multipleOfPowerOfFive(mm, q);
            } else {
                // The upper end is outside the interval: step below it if it is exact.
                vp -= multipleOfPowerOfFive(mp, q) ? 1 : 0;
            }
        }
    } else {
        const std::uint32_t q = log10Pow5(-e2) - (-e2 > 1 ? 1 : 0);
        e10 = static_cast<std::int32_t>(q) + e2;
        const std::int32_t i = -e2 - static_cast<std::int32_t>(q);
        const std::int32_t k = pow5Bits(i) - kFactorBits;
        const std::int32_t shift = static_cast<std::int32_t>(q) - k;
        const Factor& factor = kPowersOfFive[static_cast<std::size_t>(i)];
        vr = multiplyShift(mv, factor, shift);
        vp = multiplyShift(mp, factor, shift);
        vm = multiplyShift(mm, factor, shift);
        // Here the ends are multiplied by 5^i and divided by 2^q: exact when 2^q divides them.
        if (q <= 1) {
            vrIsTrailingZeros = true;  // mv = 4 m2
            if (acceptBounds) {
                vmIsTrailingZeros = mmShift == 1;  // mm is even only then
            } else {
                --vp;  // mp = 4 m2 + 2 is even: it is exact and outside
            }
        } else if (q < 63) {
            vrIsTrailingZeros = multipleOfPowerOfTwo(mv, q);
        }
    }

    // Step 3: remove digits while the interval still holds a shorter number.
    std::int32_t removed = 0;
    std::uint64_t output = 0;
    if (vmIsTrailingZeros || vrIsTrailingZeros) {
        // The rare case where an end or the value itself is a short decimal.
        std::uint32_t lastRemovedDigit = 0;
        while (vp / 10 > vm / 10) {
            vmIsTrailingZeros &= vm % 10 == 0;
            vrIsTrailingZeros &= lastRemovedDigit == 0;
            lastRemovedDigit = static_cast<std::uint32_t>(vr % 10);
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        if (vmIsTrailingZeros) {
            // The lower end is inside and exact: its own trailing zeros can go too.
            while (vm % 10 == 0) {
                vrIsTrailingZeros &= lastRemovedDigit == 0;
                lastRemovedDigit = static_cast<std::uint32_t>(vr % 10);
                vr /= 10;
                vp /= 10;
                vm /= 10;
                ++removed;
            }
        }
        if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) {
            lastRemovedDigit = 4;  // exactly halfway: round to even
        }
        const bool belowInterval = vr == vm && (!acceptBounds || !vmIsTrailingZeros);
        output = vr + (belowInterval || lastRemovedDigit >= 5 ? 1 : 0);
    } else {
        // The common case: neither end is exact, so the value is never exactly halfway.
        bool roundUp = false;
        if (vp / 100 > vm / 100) {
            roundUp = vr % 100 >= 50;
            vr /= 100;
            vp /= 100;
            vm /= 100;
            removed += 2;
        }
        while (vp / 10 > vm / 10) {
            roundUp = vr % 10 >= 5;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        output = vr + (vr == vm || roundUp ? 1 : 0);
    }
    return Decimal{output, e10 + removed};
}

}  // namespace

template <>
Decimal shortestDecimal<float>(BinaryFields fields) noexcept {
    return shortestOf<float>(fields);
}

template <>
Decimal shortestDecimal<double>(BinaryFields fields) noexcept {
    return shortestOf<double>(fields);
}

}  // namespace drawonme::numbertext
