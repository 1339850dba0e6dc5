// The shortest text of Singles and Doubles: a table of the cases that decide the digits and the
// notation, a round trip through the C library's reading that runs with any standard library,
// and, where the standard library has floating-point std::to_chars, a comparison with it over
// many millions of values. DRAWONME_EVERY_SINGLE=1 adds a comparison of all 2^32 Singles,
// which takes minutes.

#include "support/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace drawonme {
namespace {

// Sanitized builds run the long comparisons on fewer values.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The value count of a long comparison: `count` normally, an eighth of it when sanitized.
constexpr std::uint64_t scaled(std::uint64_t count) {
    return kSanitized ? count / 8 : count;
}

// The step through the bit patterns of a long comparison, an odd one so that the low bits vary:
// about eight times longer when sanitized.
constexpr std::uint64_t scaledStride(std::uint64_t oddStride) {
    return kSanitized ? oddStride * 8 + 1 : oddStride;
}

float singleOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double doubleOf(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <class Float>
std::uint64_t bitsOf(Float value) {
    std::conditional_t<sizeof(Float) == 4, std::uint32_t, std::uint64_t> bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What writeShortest writes, into a buffer of exactly kLongestNumberText characters so that
// the address sanitizer sees any write beyond it.
template <class Float>
std::string written(Float value) {
    std::array<char, kLongestNumberText> text{};
    char* const end = writeShortest(text.data(), value);
    return std::string(text.data(), end);
}

template <class Float>
struct Case {
    const char* what;
    Float value;
    const char* text;
};

template <class Float>
void expectTexts(const std::vector<Case<Float>>& cases) {
    for (const Case<Float>& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(c.value), c.text);
        EXPECT_EQ(shortestText(c.value), c.text);
    }
}

TEST(NumberText, SinglesInTheirShortestText) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    expectTexts<float>({
        {"zero", 0.0F, "0"},
        {"negative zero", -0.0F, "-0"},
        {"smallest subnormal: of the one-digit 1e-45 and 2e-45 the closer", singleOf(1), "1e-45"},
        {"two smallest subnormals", singleOf(2), "3e-45"},
        {"largest subnormal", singleOf(0x007fffff), "1.1754942e-38"},
        {"smallest normal", std::numeric_limits<float>::min(), "1.1754944e-38"},
        {"negative smallest normal", -std::numeric_limits<float>::min(), "-1.1754944e-38"},
        {"largest", std::numeric_limits<float>::max(), "3.4028235e+38"},
        {"negative largest: the longest Single", -std::numeric_limits<float>::max(),
         "-3.4028235e+38"},
        {"2^-1", 0.5F, "0.5"},
        {"2^-20", std::ldexp(1.0F, -20), "9.536743e-07"},
        {"2^24", 16777216.0F, "16777216"},
        {"2^30, fixed and exact beyond the shortest digits", std::ldexp(1.0F, 30), "1073741824"},
        {"2^44, scientific: shorter than the exact digits", std::ldexp(1.0F, 44), "1.7592186e+13"},
        {"2^127", std::ldexp(1.0F, 127), "1.7014118e+38"},
        {"1e-5", 1e-5F, "1e-05"},
        {"1e-4: scientific is shorter", 1e-4F, "1e-04"},
        {"1e-3: as long either way, so fixed", 1e-3F, "0.001"},
        {"1.5e-4: as long either way, so fixed", 1.5e-4F, "0.00015"},
        {"1.5e-5", 1.5e-5F, "1.5e-05"},
        {"1e4: as long either way, so fixed", 1e4F, "10000"},
        {"1e5: scientific is shorter", 1e5F, "1e+05"},
        {"120000", 120000.0F, "120000"},
        {"1200000: as long either way, so fixed", 1200000.0F, "1200000"},
        {"12000000", 12000000.0F, "1.2e+07"},
        {"1e10", 1e10F, "1e+10"},
        {"below 1e10: fixed, exact", std::nextafter(1e10F, 0.0F), "9999998976"},
        {"above 1e-10", std::nextafter(1e-10F, 1.0F), "1.0000001e-10"},
        {"9.999999e22", 9.999999e22F, "9.999999e+22"},
        {"1e38", 1e38F, "1e+38"},
        {"0.1", 0.1F, "0.1"},
        {"0.3", 0.3F, "0.3"},
        {"123.456", 123.456F, "123.456"},
        {"641", 641.0F, "641"},
        {"-0.25", -0.25F, "-0.25"},
        // 1.075e9 is the exact lower end of this value's interval: its significand is even,
        // so the end reads back to it. The odd neighbour below may not use it.
        {"an even significand owns its interval's end", singleOf(0x4e802666), "1.075e+09"},
        {"its odd neighbour does not", singleOf(0x4e802665), "1074999936"},
        // Ties: the value is exactly halfway between the two closest shortest decimals.
        {"2^-12 = 0.000244140625: down to the even digit", std::ldexp(1.0F, -12), "0.00024414062"},
        {"0.00146484375: up to the even digit", 0.00146484375F, "0.0014648438"},
        {"infinity", kInfinity, "inf"},
        {"negative infinity", -kInfinity, "-inf"},
        {"quiet NaN", singleOf(0x7fc00000), "nan"},
        {"negative quiet NaN", singleOf(0xffc00000), "-nan"},
        {"signalling NaN", singleOf(0x7f800001), "nan"},
        {"NaN with a payload", singleOf(0x7fabcdef), "nan"},
        {"negative NaN with a payload", singleOf(0xff812345), "-nan"},
    });
}

TEST(NumberText, DoublesInTheirShortestText) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    expectTexts<double>({
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "-0"},
        {"smallest subnormal: of the one-digit 3e-324 to 7e-324 the closest", doubleOf(1),
         "5e-324"},
        {"two smallest subnormals", doubleOf(2), "1e-323"},
        {"three smallest subnormals", doubleOf(3), "1.5e-323"},
        {"88 smallest subnormals", doubleOf(88), "4.35e-322"},
        {"largest subnormal", doubleOf(0x000fffffffffffff), "2.225073858507201e-308"},
        {"smallest normal", std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {"negative smallest normal: the longest Double", -std::numeric_limits<double>::min(),
         "-2.2250738585072014e-308"},
        {"largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"2^53", std::ldexp(1.0, 53), "9007199254740992"},
        {"2^60, fixed and exact beyond the shortest digits", std::ldexp(1.0, 60),
         "1152921504606846976"},
        {"2^66", std::ldexp(1.0, 66), "73786976294838206464"},
        {"2^70: 22 characters either way, so fixed", std::ldexp(1.0, 70), "1180591620717411303424"},
        {"2^73: scientific is shorter", std::ldexp(1.0, 73), "9.44473296573929e+21"},
        {"2^1023", std::ldexp(1.0, 1023), "8.98846567431158e+307"},
        {"1.2345678901234568e20", 123456789012345680000.0, "123456789012345683968"},
        {"1e20", 1e20, "1e+20"},
        {"1e22", 1e22, "1e+22"},
        {"1e23, which is below 10^23", 1e23, "1e+23"},
        {"below 1e23", std::nextafter(1e23, 0.0), "9.999999999999997e+22"},
        {"above 1e23", std::nextafter(1e23, kInfinity), "1.0000000000000001e+23"},
        {"1e100: three exponent digits", 1e100, "1e+100"},
        {"1e-100", 1e-100, "1e-100"},
        {"-1.5e300", -1.5e300, "-1.5e+300"},
        {"1.2345678901234568e-4: fixed, 17 digits", 0.000123456789012345678,
         "0.00012345678901234567"},
        {"0.1", 0.1, "0.1"},
        {"0.3", 0.3, "0.3"},
        {"1/3", 1.0 / 3, "0.3333333333333333"},
        {"2/3", 2.0 / 3, "0.6666666666666666"},
        // 9.44473296574546e21 is the exact upper end of the first value's interval and the
        // lower end of the second's: only the even significand, the second, may use it.
        {"an odd significand does not own its interval's end", doubleOf(0x4480000000000b7d),
         "9.444732965745458e+21"},
        {"its even neighbour does", doubleOf(0x4480000000000b7e), "9.44473296574546e+21"},
        {"an even significand owns its lower end", doubleOf(0x448000000001614a),
         "9.44473296592896e+21"},
        // Ties: the value is exactly halfway between the two closest shortest decimals.
        {"5.9604644775390625e-7: down to the even digit", 5.9604644775390625e-7,
         "5.960464477539062e-07"},
        {"1.78813934326171875e-7: up to the even digit", 1.78813934326171875e-7,
         "1.7881393432617188e-07"},
        {"2^-24: the even digit is below the interval, narrower under a power of two",
         std::ldexp(1.0, -24), "5.960464477539063e-08"},
        {"infinity", kInfinity, "inf"},
        {"negative infinity", -kInfinity, "-inf"},
        {"quiet NaN", doubleOf(0x7ff8000000000000), "nan"},
        {"negative quiet NaN", doubleOf(0xfff8000000000000), "-nan"},
        {"signalling NaN", doubleOf(0x7ff0000000000001), "nan"},
        {"negative NaN with a payload", doubleOf(0xfff0123456789abc), "-nan"},
    });
}

// Edge significands for any exponent: the smallest and largest, each single bit, each run of
// low bits and each largest significand with one bit cleared.
std::vector<std::uint64_t> edgeMantissas(int mantissaBits) {
    const std::uint64_t largest = (std::uint64_t{1} << mantissaBits) - 1;
    std::vector<std::uint64_t> mantissas = {0, 1, 2, 3, largest, largest - 1, largest - 2};
    for (int bit = 0; bit < mantissaBits; ++bit) {
        const std::uint64_t single = std::uint64_t{1} << bit;
        mantissas.push_back(single);
        mantissas.push_back(single - 1);
        mantissas.push_back(largest ^ single);
    }
    return mantissas;
}

// Every value of a sample must read back, through strtof or strtod, to the same bits. This runs
// with any standard library, those without floating-point std::to_chars included.
template <class Float>
class RoundTrip {
  public:
    void check(Float value) {
        const std::string text = written(value);
        const Float back = readBack(text);
        if (bitsOf(back) != bitsOf(value) && m_failures.size() < 10) {
            m_failures.push_back(text + " (bits " + std::to_string(bitsOf(value)) + ")");
        }
        ++m_checked;
    }

    [[nodiscard]] ::testing::AssertionResult result() const {
        if (m_failures.empty()) {
            return ::testing::AssertionSuccess() << m_checked << " values";
        }
        auto failure = ::testing::AssertionFailure() << "texts that read back differently:";
        for (const std::string& text : m_failures) {
            failure << " " << text;
        }
        return failure;
    }

  private:
    static Float readBack(const std::string& text) {
        if constexpr (sizeof(Float) == 4) {
            return std::strtof(text.c_str(), nullptr);
        } else {
            return std::strtod(text.c_str(), nullptr);
        }
    }

    std::vector<std::string> m_failures;
    std::uint64_t m_checked = 0;
};

TEST(NumberText, EveryTextReadsBackToItsValue) {
    RoundTrip<float> singles;
    for (std::uint64_t bits = 0; bits < 0x7f800000; bits += scaledStride(4099)) {
        singles.check(singleOf(static_cast<std::uint32_t>(bits)));
    }
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (const std::uint64_t mantissa : edgeMantissas(23)) {
            singles.check(singleOf(exponent << 23 | static_cast<std::uint32_t>(mantissa)));
        }
    }
    singles.check(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(singles.result());

    RoundTrip<double> doubles;
    std::mt19937_64 random(12);
    for (std::uint64_t i = 0; i < scaled(400'000); ++i) {
        const double value = doubleOf(random());
        if (std::isfinite(value)) {
            doubles.check(value);
        }
    }
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
        for (const std::uint64_t mantissa : edgeMantissas(52)) {
            doubles.check(doubleOf(exponent << 52 | mantissa));
        }
    }
    doubles.check(-std::numeric_limits<double>::infinity());
    EXPECT_TRUE(doubles.result());
}

#if defined(__cpp_lib_to_chars)

// Compares the text of every value given with std::to_chars' and keeps the first differences.
template <class Float>
class AgainstStd {
  public:
    void check(Float value) {
        std::array<char, kLongestNumberText> ours{};
        std::array<char, 64> theirs{};
        char* const oursEnd = writeShortest(ours.data(), value);
        char* const theirsEnd =
            std::to_chars(theirs.data(), theirs.data() + theirs.size(), value).ptr;
        const auto length = static_cast<std::size_t>(oursEnd - ours.data());
        if (length != static_cast<std::size_t>(theirsEnd - theirs.data()) ||
            std::memcmp(ours.data(), theirs.data(), length) != 0) {
            if (m_failures.size() < 10) {
                m_failures.push_back("bits " + std::to_string(bitsOf(value)) + ": " +
                                     std::string(ours.data(), oursEnd) + " instead of " +
                                     std::string(theirs.data(), theirsEnd));
            }
            ++m_failureCount;
        }
        ++m_checked;
    }

    void checkBothSigns(Float value) {
        check(value);
        check(-value);
    }

    [[nodiscard]] ::testing::AssertionResult result() const {
        if (m_failureCount == 0) {
            return ::testing::AssertionSuccess() << m_checked << " values";
        }
        auto failure = ::testing::AssertionFailure()
                       << m_failureCount << " of " << m_checked << " values differ:";
        for (const std::string& text : m_failures) {
            failure << "\n  " << text;
        }
        return failure;
    }

  private:
    std::vector<std::string> m_failures;
    std::uint64_t m_failureCount = 0;
    std::uint64_t m_checked = 0;
};

TEST(NumberTextAgainstStd, EveryExponentOfSingles) {
    AgainstStd<float> singles;
    std::mt19937 random(1);
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
        for (const std::uint64_t mantissa : edgeMantissas(23)) {
            singles.checkBothSigns(singleOf(exponent << 23 | static_cast<std::uint32_t>(mantissa)));
        }
        for (std::uint64_t i = 0; i < scaled(2000); ++i) {
            singles.checkBothSigns(singleOf(exponent << 23 | (random() & 0x7fffff)));
        }
    }
    EXPECT_TRUE(singles.result());
}

TEST(NumberTextAgainstStd, EveryExponentOfDoubles) {
    AgainstStd<double> doubles;
    std::mt19937_64 random(2);
    for (std::uint64_t exponent = 0; exponent < 2048; ++exponent) {
        for (const std::uint64_t mantissa : edgeMantissas(52)) {
            doubles.checkBothSigns(doubleOf(exponent << 52 | mantissa));
        }
        for (std::uint64_t i = 0; i < scaled(1000); ++i) {
            // Random significands, some with their low bits cleared: shorter decimals.
            const std::uint64_t mantissa = random() & 0xfffffffffffff;
            doubles.checkBothSigns(doubleOf(exponent << 52 | mantissa >> (i % 53) << (i % 53)));
        }
    }
    EXPECT_TRUE(doubles.result());
}

TEST(NumberTextAgainstStd, SubnormalEdges) {
    AgainstStd<float> singles;
    AgainstStd<double> doubles;
    constexpr std::uint64_t kSingleLargest = 0x7fffff;
    constexpr std::uint64_t kDoubleLargest = 0xfffffffffffff;
    for (std::uint64_t i = 0; i < scaled(200'000); ++i) {
        // From the smallest up, from the largest down, and around every power of two.
        singles.check(singleOf(static_cast<std::uint32_t>(i)));
        singles.check(singleOf(static_cast<std::uint32_t>(kSingleLargest - i)));
        doubles.check(doubleOf(i));
        doubles.check(doubleOf(kDoubleLargest - i));
    }
    for (int bit = 0; bit < 52; ++bit) {
        const std::uint64_t power = std::uint64_t{1} << bit;
        const std::uint64_t below = std::min(power, scaled(20'000));
        for (std::uint64_t bits = power - below; bits < power + scaled(20'000); ++bits) {
            if (bit < 23) {
                singles.check(singleOf(static_cast<std::uint32_t>(bits)));
            }
            doubles.check(doubleOf(bits));
        }
    }
    EXPECT_TRUE(singles.result());
    EXPECT_TRUE(doubles.result());
}

TEST(NumberTextAgainstStd, SinglesInStridesAcrossAllBits) {
    // An odd stride visits every mantissa pattern's neighbourhood in every exponent.
    AgainstStd<float> singles;
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += scaledStride(251)) {
        singles.check(singleOf(static_cast<std::uint32_t>(bits)));
    }
    EXPECT_TRUE(singles.result());
}

TEST(NumberTextAgainstStd, RandomDoubles) {
    AgainstStd<double> doubles;
    std::mt19937_64 random(3);
    for (std::uint64_t i = 0; i < scaled(4'000'000); ++i) {
        doubles.check(doubleOf(random()));
    }
    EXPECT_TRUE(doubles.result());
}

TEST(NumberTextAgainstStd, ValuesReadFromShortDecimals) {
    // Decimals of few digits read to the nearest value: their shortest text is often the
    // decimal itself, found where an interval's end or the value is exact.
    AgainstStd<float> singles;
    AgainstStd<double> doubles;
    constexpr std::array<long long, 10> kPowersOfTen = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
    std::mt19937_64 random(4);
    for (std::uint64_t i = 0; i < scaled(1'000'000); ++i) {
        // 1 to 9 digits times a power of ten.
        const auto digits = static_cast<long long>(random() % kPowersOfTen[1 + i % 9]);
        const int exponent = static_cast<int>(random() % 700) - 350;
        std::array<char, 40> text{};
        std::snprintf(text.data(), text.size(), "%llde%d", digits, exponent);
        doubles.check(std::strtod(text.data(), nullptr));
        if (exponent > -50 && exponent < 40) {
            singles.check(std::strtof(text.data(), nullptr));
        }
    }
    EXPECT_TRUE(singles.result());
    EXPECT_TRUE(doubles.result());
}

TEST(NumberTextAgainstStd, EverySingleWhenAsked) {
    if (std::getenv("DRAWONME_EVERY_SINGLE") == nullptr) {
        GTEST_SKIP() << "set DRAWONME_EVERY_SINGLE=1 to compare all 2^32 Singles (minutes)";
    }
    AgainstStd<float> singles;
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); ++bits) {
        singles.check(singleOf(static_cast<std::uint32_t>(bits)));
    }
    EXPECT_TRUE(singles.result());
}

#endif  // __cpp_lib_to_chars

}  // namespace
}  // namespace drawonme
