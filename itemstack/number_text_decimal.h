#pragma once

// The digits behind number_text.h: the shortest decimal that reads back as a given Single or
// Double, before it is laid out as text.

#include <cstdint>
#include <cstring>

namespace drawonme::numbertext {

// The layout of an IEEE binary format.
template <class Float>
struct BinaryFormat;

template <>
struct BinaryFormat<float> {
    using Bits = std::uint32_t;
    static constexpr int kMantissaBits = 23;
    static constexpr int kExponentBits = 8;
    static constexpr int kBias = 127;
};

template <>
struct BinaryFormat<double> {
    using Bits = std::uint64_t;
    static constexpr int kMantissaBits = 52;
    static constexpr int kExponentBits = 11;
    static constexpr int kBias = 1023;
};

// A value's fields as stored: the sign, the biased exponent and the mantissa without its
// implicit bit.
struct BinaryFields {
    bool negative;
    std::uint32_t exponent;
    std::uint64_t mantissa;
};

template <class Float>
BinaryFields fieldsOf(Float value) noexcept {
    using Format = BinaryFormat<Float>;
    using Bits = typename Format::Bits;
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast is not in every library we build with
    return BinaryFields{
        .negative = (bits >> (Format::kMantissaBits + Format::kExponentBits)) != 0,
        .exponent = static_cast<std::uint32_t>(bits >> Format::kMantissaBits) &
                    ((1U << Format::kExponentBits) - 1),
        .mantissa = bits & ((Bits{1} << Format::kMantissaBits) - 1),
    };
}

// digits * 10^exponent, with no trailing zero in digits.
struct Decimal {
    std::uint64_t digits;
    std::int32_t exponent;
};

// The shortest decimal inside the interval of numbers that read back as the finite, nonzero
// value with these fields (the sign is ignored); of several that short, the closest to the
// value, and of two equally close, the one with the even last digit.
template <class Float>
Decimal shortestDecimal(BinaryFields fields) noexcept;

template <>
Decimal shortestDecimal<float>(BinaryFields fields) noexcept;
template <>
Decimal shortestDecimal<double>(BinaryFields fields) noexcept;

}  // namespace drawonme::numbertext
