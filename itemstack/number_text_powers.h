#pragma once

// Powers of five to 125 significant bits, computed at compile time, for the conversion of
// binary to decimal in number_text_decimal.cpp. A value m * 2^e becomes a decimal by
// multiplying m by 5^i (when e < 0) or dividing it by 5^q (when e >= 0); with 125 bits of the
// factor the product's integer part comes out exact for every significand of a Double.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace drawonme::numbertext {

__extension__ typedef unsigned __int128 Uint128;

// A 125-bit factor, split for two 64 x 64-bit multiplications.
struct Factor {
    std::uint64_t low;
    std::uint64_t high;
};

inline constexpr int kFactorBits = 125;

// ceil(log2(5^e)) for 1 <= e <= 3528, and 1 for e = 0: the bit length of 5^e.
constexpr std::int32_t pow5Bits(std::int32_t e) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(e) * 1217359U) >> 19) + 1;
}

// A natural number of `kLimbs` 32-bit limbs, least significant first; only for building the
// tables below at compile time, so plain and slow is fine.
template <std::size_t kLimbs>
class BigNatural {
  public:
    constexpr explicit BigNatural(std::uint32_t value) { m_limbs[0] = value; }

    static constexpr BigNatural powerOfTwo(int exponent) {
        BigNatural power(0);
        power.m_limbs[static_cast<std::size_t>(exponent / 32)] = 1U << (exponent % 32);
        return power;
    }

    constexpr void multiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }

    // Rounds the quotient down.
    constexpr void divideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = kLimbs; i-- > 0;) {
            const std::uint64_t current = remainder << 32 | m_limbs[i];
            m_limbs[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
    }

    [[nodiscard]] constexpr int bitLength() const {
        for (std::size_t i = kLimbs; i-- > 0;) {
            if (m_limbs[i] != 0) {
                return static_cast<int>(32 * i) + std::bit_width(m_limbs[i]);
            }
        }
        return 0;
    }

    // floor(this / 2^shift) modulo 2^128.
    [[nodiscard]] constexpr Uint128 shiftedRight(int shift) const {
        Uint128 result = 0;
        for (int word = 0; word < 4; ++word) {
            result |= Uint128{bitsAt(shift + 32 * word)} << (32 * word);
        }
        return result;
    }

    // The top limb is free: a value that overflowed into it would be a wrong table.
    [[nodiscard]] constexpr bool hasHeadroom() const { return m_limbs[kLimbs - 1] == 0; }

  private:
    // The 32 bits from bit `position` up.
    [[nodiscard]] constexpr std::uint32_t bitsAt(int position) const {
        const auto index = static_cast<std::size_t>(position / 32);
        const int offset = position % 32;
        const std::uint32_t low = index < kLimbs ? m_limbs[index] >> offset : 0;
        const std::uint32_t high =
            offset != 0 && index + 1 < kLimbs ? m_limbs[index + 1] << (32 - offset) : 0;
        return low | high;
    }

    std::array<std::uint32_t, kLimbs> m_limbs{};
};

constexpr Factor factorOf(Uint128 value) {
    return Factor{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
}

// Entry i: the top 125 bits of 5^i, floor(5^i / 2^(pow5Bits(i) - 125)), for i < kCount.
template <std::size_t kCount>
constexpr std::array<Factor, kCount> powersOfFive() {
    std::array<Factor, kCount> table{};
    BigNatural<32> power(1);  // 5^(kCount - 1) must fit in 31 limbs
    for (std::size_t i = 0; i < kCount; ++i) {
        const int bits = power.bitLength();
        if (bits != pow5Bits(static_cast<std::int32_t>(i)) || !power.hasHeadroom()) {
            throw "powersOfFive: the bit length estimate or the big number is wrong";
        }
        table[i] = factorOf(bits <= kFactorBits ? power.shiftedRight(0) << (kFactorBits - bits)
                                                : power.shiftedRight(bits - kFactorBits));
        power.multiplyBy(5);
    }
    return table;
}

// Entry q: floor(2^(pow5Bits(q) - 1 + 125) / 5^q) + 1, a 125-bit reciprocal of 5^q rounded up,
// for q < kCount.
template <std::size_t kCount>
constexpr std::array<Factor, kCount> inversePowersOfFive() {
    // floor(floor(x / a) / b) = floor(x / (a * b)), so dividing 2^kTop by 5 once per entry
    // gives floor(2^kTop / 5^q), and shifting that right gives any smaller power of two
    // divided by 5^q. kTop must be at least the largest numerator exponent.
    constexpr int kTop = 32 * 32 - 2;
    std::array<Factor, kCount> table{};
    auto quotient = BigNatural<32>::powerOfTwo(kTop);
    for (std::size_t q = 0; q < kCount; ++q) {
        const int numeratorBits = pow5Bits(static_cast<std::int32_t>(q)) - 1 + kFactorBits;
        if (numeratorBits > kTop) {
            throw "inversePowersOfFive: the table needs a larger numerator";
        }
        table[q] = factorOf(quotient.shiftedRight(kTop - numeratorBits) + 1);
        quotient.divideBy(5);
    }
    return table;
}

}  // namespace drawonme::numbertext
