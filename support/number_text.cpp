#include "support/number_text.h"

#include <dragonbox/dragonbox.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace drawonme {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

int digitCount(std::uint64_t value) {
    int count = 1;
    for (std::uint64_t power = 10; count < 20 && value >= power; power *= 10) {
        ++count;
    }
    return count;
}

// Writes value's digits so that they end just before `end`.
void writeDigitsBefore(char* end, std::uint64_t value) {
    while (value >= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
    if (value >= 10) {
        std::memcpy(end - 2, &kDigitPairs[2 * value], 2);
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

char* writeDigits(char* out, std::uint64_t value) {
    char* const end = out + digitCount(value);
    writeDigitsBefore(end, value);
    return end;
}

// A whole number below 2^128 in decimal.
char* writeWholeNumber(char* out, Uint128 value) {
    constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000ULL;
    if (value >> 64 == 0) {
        return writeDigits(out, static_cast<std::uint64_t>(value));
    }
    // Below 2^128 / 10^19 < 10^20, so the high part takes at most two steps.
    out = writeWholeNumber(out, value / kTenToThe19);
    const auto low = static_cast<std::uint64_t>(value % kTenToThe19);
    const int width = digitCount(low);
    std::memset(out, '0', static_cast<std::size_t>(19 - width));
    return writeDigits(out + 19 - width, low);
}

char* writeText(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// "d.ddde+XX": at least two digits of exponent, as printf writes them.
char* writeScientific(char* out, std::uint64_t digits, int count, int exponent) {
    writeDigitsBefore(out + count + 1, digits);
    out[0] = out[1];
    if (count > 1) {
        out[1] = '.';
        out += count + 1;
    } else {
        out += 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
    }
    std::memcpy(out, &kDigitPairs[2 * (magnitude % 100)], 2);
    return out + 2;
}

template <class Float>
char* writeFinite(char* out, jkj::dragonbox::float_bits<Float> bits) {
    // The shortest digits that read back as the value; of several that short, the closest, and
    // of two as close, the one with the even last digit. No trailing zeros.
    const auto decimal =
        jkj::dragonbox::to_decimal(bits.to_float(), jkj::dragonbox::policy::sign::ignore);
    const std::uint64_t digits = decimal.significand;
    const int count = digitCount(digits);
    // The exponent of the leading digit, as scientific notation shows it.
    const int exponent = decimal.exponent + count - 1;

    const int scientificLength =
        count + (count > 1 ? 1 : 0) + (exponent <= -100 || exponent >= 100 ? 5 : 4);
    const int fixedLength = exponent >= count - 1 ? exponent + 1
                            : exponent >= 0       ? count + 1
                                                  : count + 1 - exponent;
    if (scientificLength < fixedLength) {
        return writeScientific(out, digits, count, exponent);
    }
    if (exponent < 0) {
        // "0.000ddd"
        out[0] = '0';
        out[1] = '.';
        std::memset(out + 2, '0', static_cast<std::size_t>(-exponent - 1));
        return writeDigits(out + 1 - exponent, digits);
    }
    if (exponent < count - 1) {
        // "ddd.ddd": the whole part moves one place left to open the point.
        writeDigitsBefore(out + count + 1, digits);
        std::memmove(out, out + 1, static_cast<std::size_t>(exponent + 1));
        out[exponent + 1] = '.';
        return out + count + 1;
    }
    if (exponent == count - 1) {
        return writeDigits(out, digits);  // "ddd", every digit of a whole number
    }
    // A whole number beyond its shortest digits, written exactly: printf's fixed form shows
    // every digit of the value, not the shortest digits followed by zeros. Whole digits mean a
    // whole value m * 2^e (a fraction would lie farther than half a unit in the last place
    // from every whole number), so a negative e only drops zero bits; and the value is below
    // 10^22, since a longer one is written in scientific notation.
    // The value is significand * 2^binaryExponent: the exponent of the leading bit, less the
    // bits after it.
    const int binaryExponent = bits.binary_exponent() - (std::numeric_limits<Float>::digits - 1);
    const Uint128 significand = bits.binary_significand();
    const Uint128 whole =
        binaryExponent >= 0 ? significand << binaryExponent : significand >> -binaryExponent;
    return writeWholeNumber(out, whole);
}

template <class Float>
char* writeShortestOf(char* out, Float value) {
    const jkj::dragonbox::float_bits<Float> bits(value);
    if (bits.is_negative()) {
        *out++ = '-';
    }
    if (!bits.is_finite()) {
        return writeText(out, bits.extract_significand_bits() == 0 ? "inf" : "nan");
    }
    if (!bits.is_nonzero()) {
        *out = '0';
        return out + 1;
    }
    return writeFinite(out, bits);
}

}  // namespace

char* writeShortest(char* out, float value) noexcept {
    return writeShortestOf(out, value);
}

char* writeShortest(char* out, double value) noexcept {
    return writeShortestOf(out, value);
}

std::string shortestText(float value) {
    char text[kLongestNumberText];
    return std::string(text, writeShortest(text, value));
}

std::string shortestText(double value) {
    char text[kLongestNumberText];
    return std::string(text, writeShortest(text, value));
}

}  // namespace drawonme
