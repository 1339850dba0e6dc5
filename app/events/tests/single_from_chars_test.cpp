/*
 * Tests singleFromChars, a reader with the same shape as std::from_chars: it takes a character
 * range and a float to fill, and returns where it stopped and an error code. readWith runs any
 * such reader from a sentinel value, so a case can tell whether the reader wrote the value at all,
 * and turns the stop pointer into a count of characters used. Values are compared by their bits,
 * so -0 and 0, and subnormals, are told apart. A table of short texts checks forms and rounding,
 * and a set of million-digit numbers is shared by the length test and the comparison with
 * std::from_chars.
 */
#include "app/events/single_from_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "itemstack/tests/bit_cast.h"

namespace drawonme {
namespace {

// Matches no value a successful case expects, so a case that expects it checks that a failed
// reading left the value alone.
constexpr float kUntouched = 12345;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The outcome of one reading: the error, how many characters were used, and the value afterwards.
struct Reading {
    std::errc error;
    std::ptrdiff_t used;
    float value;
};

template <class Reader>
Reading readWith(const Reader& reader, std::string_view text) {
    float value = kUntouched;
    // The binding takes the stop pointer first and the error second, the member order of
    // std::from_chars_result, so both readers must return that shape.
    const auto [stop, error] = reader(text.data(), text.data() + text.size(), value);
    return {error, stop - text.data(), value};
}

// The accepted forms, where a reading stops, the errors, and the rounding, the same in every
// build.
TEST(SingleFromChars, ReadsTheFormsOfTheGeneralFormat) {
    struct Case {
        std::string_view text;
        std::errc error;
        std::ptrdiff_t used;
        float value;
    };
    // Worked cases: 16777217 is halfway between the Singles 16777216 and 16777218, and the tie
    // goes to the even 16777216. 7e-46 is below half the smallest subnormal, about 7.006e-46, so
    // it rounds to 0 and is out of range, while 7.1e-46 is above that half and rounds up to it.
    // "5e" and "5e+" stop after the 5 because the exponent has no digits.
    const std::vector<Case> cases = {
        {"0", {}, 1, 0},
        {"-0.5", {}, 4, -0.5F},
        {".5", {}, 2, 0.5F},
        {"5.", {}, 2, 5},
        {"1E1", {}, 3, 10},
        {"2e+1", {}, 4, 20},
        {"25e-1", {}, 5, 2.5F},
        {"5e", {}, 1, 5},
        {"5e+", {}, 1, 5},
        {"5x", {}, 1, 5},
        {"0x10", {}, 1, 0},
        {"1.5.5", {}, 3, 1.5F},
        {"16777217", {}, 8, 16777216},
        {"0.1", {}, 3, 0.1F},
        {"1.00000005960464477539062500001", {}, 31, 1.00000012F},
        {"3.4028234e38", {}, 12, 3.4028234e38F},
        {"1e-45", {}, 5, 1e-45F},
        {"7.1e-46", {}, 7, 1e-45F},
        {"1e-40", {}, 5, 1e-40F},
        {"0e999999999999", {}, 14, 0},
        {"inf", {}, 3, kInf},
        {"-INFINITY", {}, 9, -kInf},
        {"infinit", {}, 3, kInf},
        {"", std::errc::invalid_argument, 0, kUntouched},
        {"-", std::errc::invalid_argument, 0, kUntouched},
        {".", std::errc::invalid_argument, 0, kUntouched},
        {"+1", std::errc::invalid_argument, 0, kUntouched},
        {" 1", std::errc::invalid_argument, 0, kUntouched},
        {"e5", std::errc::invalid_argument, 0, kUntouched},
        {"in", std::errc::invalid_argument, 0, kUntouched},
        // Out of range: the value is what the number rounds to.
        {"3.5e38", std::errc::result_out_of_range, 6, kInf},
        {"-1e39", std::errc::result_out_of_range, 5, -kInf},
        {"1e99999999999", std::errc::result_out_of_range, 13, kInf},
        {"7e-46", std::errc::result_out_of_range, 5, 0},
        {"-1e-400", std::errc::result_out_of_range, 7, -0.0F},
        {"-0.00001e-99999999999", std::errc::result_out_of_range, 21, -0.0F},
    };
    // Bit equality makes the expected -0.0F, the subnormals and the infinities count exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const Reading got = readWith(singleFromChars, c.text);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.used, c.used);
        EXPECT_EQ(bitCast<std::uint32_t>(got.value), bitCast<std::uint32_t>(c.value));
    }
    // Not-a-number, with and without its payload in parentheses.
    const std::vector<std::pair<std::string_view, std::ptrdiff_t>> nans = {
        {"nan", 3}, {"-NaN", 4}, {"nan(abc_1)", 10}, {"nan()", 5}, {"nan(", 3}, {"nan(a-b)", 3}};
    // "nan(" and "nan(a-b)" stop after "nan": the parenthesis is taken only when it closes over
    // letters, digits and underscores, and '-' is not among them.
    for (const auto& [text, used] : nans) {
        SCOPED_TRACE(std::string(text));
        const Reading got = readWith(singleFromChars, text);
        EXPECT_EQ(got.error, std::errc());
        EXPECT_EQ(got.used, used);
        EXPECT_TRUE(std::isnan(got.value));
        EXPECT_EQ(std::signbit(got.value), text.front() == '-');
    }
}

// Numbers far longer than any Single needs: a million zeros or digits, before or after the
// point or in the exponent. Each reads as its value, however long.
struct LongNumber {
    const char* what;
    std::string text;
    std::errc error;
    float value;
};

// Builds three strings of a million characters on each call. For example, "1e" followed by a
// million zeros and a 1 has the exponent 1 and reads as 10, and 0. with a million zeros, a 1 and
// e2000000 is 10^999999, which overflows to infinity.
std::vector<LongNumber> longNumbers() {
    const std::string zeros(1'000'000, '0');
    const std::string threes(1'000'000, '3');
    const std::string nines(1'000'000, '9');
    return {
        {"10^-1000001 written out, times 10^2000000: too large", "0." + zeros + "1e2000000",
         std::errc::result_out_of_range, kInf},
        {"the same, negative", "-0." + zeros + "1e2000000", std::errc::result_out_of_range, -kInf},
        {"10^1000000 written out, times 10^-1000000: one", "1" + zeros + "e-1000000", {}, 1},
        {"10^1000000 written out, times 10^-2000000: too small", "1" + zeros + "e-2000000",
         std::errc::result_out_of_range, 0},
        {"10^-1000001 written out, times 10^1000001: one", "0." + zeros + "1e1000001", {}, 1},
        {"10^-1000001 written out: too small", "0." + zeros + "1", std::errc::result_out_of_range,
         0},
        {"a million zeros after the point", "-0." + zeros, {}, -0.0F},
        {"a million zeros before the point, times 10^-1000000", zeros + "e-1000000", {}, 0},
        {"a million threes after the point", "0." + threes, {}, 1.0F / 3},
        {"a million nines, times 10^-1000000: one", nines + "e-1000000", {}, 1},
        {"just above the midpoint of 1 and the next Single, at the millionth digit",
         "1.00000005960464477539062500" + zeros + "1",
         {},
         1.00000012F},
        {"just the midpoint: even, 1", "1.00000005960464477539062500" + zeros, {}, 1},
        {"an exponent of a million digits", "1e" + zeros + "1", {}, 10},
        {"an exponent of a million nines", "1e" + nines, std::errc::result_out_of_range, kInf},
        {"a negative exponent of a million nines", "1e-" + nines, std::errc::result_out_of_range,
         0},
        {"zero with an exponent of a million nines", "0e" + nines, {}, 0},
    };
}

TEST(SingleFromChars, ReadsNumbersOfAnyLength) {
    // Every text must be used to its last character, so no reading may stop early however long its
    // digits or exponent are.
    for (const LongNumber& number : longNumbers()) {
        SCOPED_TRACE(number.what);
        const Reading got = readWith(singleFromChars, number.text);
        EXPECT_EQ(got.error, number.error);
        EXPECT_EQ(got.used, static_cast<std::ptrdiff_t>(number.text.size()));
        EXPECT_EQ(bitCast<std::uint32_t>(got.value), bitCast<std::uint32_t>(number.value));
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has std::from_chars for floats, the reading must agree with it on
// everything: random texts made of the characters a number is made of, the shortest and longer
// decimals of random Singles of every exponent, and numbers of a million digits.
TEST(SingleFromChars, AgreesWithTheStandardReading) {
    // A fixed seed, so a failure repeats on every run.
    std::mt19937 random(20240611);
    const auto check = [](const std::string& text) {
        const Reading ours = readWith(singleFromChars, text);
        const Reading standard =
            readWith([](const char* first, const char* last,
                        float& value) { return std::from_chars(first, last, value); },
                     text);
        // Only the first 40 characters are shown in a message, since some texts are a million
        // characters long.
        const std::string shown = text.substr(0, 40);
        ASSERT_EQ(ours.error, standard.error) << shown;
        ASSERT_EQ(ours.used, standard.used) << shown;
        // Out of range, the standard reading leaves the value as it was.
        if (!std::isnan(standard.value) && standard.error == std::errc()) {
            ASSERT_EQ(bitCast<std::uint32_t>(ours.value), bitCast<std::uint32_t>(standard.value))
                << shown;
        }
    };

    // The zero appears four times, so zeros come up more often than other digits. With the space,
    // 'x' and the parentheses, texts also test where a reading stops.
    constexpr std::string_view kAlphabet = "0123456789000.eE+-infatyINFATY()_x ";
    for (int i = 0; i < 200'000; ++i) {
        // Each random text is between 0 and 11 characters long.
        std::string text(random() % 12, ' ');
        for (char& c : text) {
            c = kAlphabet[random() % kAlphabet.size()];
        }
        check(text);
    }

    std::uniform_int_distribution<int> precision(0, 40);
    std::uniform_int_distribution<int> shift(-60, 40);
    for (int i = 0; i < 200'000; ++i) {
        // A random bit pattern reaches every exponent, subnormals included. Infinities and NaNs
        // are skipped because their text has no digits to shift.
        const auto single = bitCast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(single)) {
            continue;
        }
        char text[96];
        // The float widens to double exactly, so the 0 to 40 digits after the point are the
        // Single's exact value rounded to that many digits. The result fits the 96-character
        // buffer.
        std::snprintf(text, sizeof text, "%.*e", precision(random), static_cast<double>(single));
        check(text);
        // The same digits at another exponent: up to far beyond both ends of the Singles.
        const std::string_view written = text;
        // For example, "1.5e+03" with a shift of -60 becomes "1.5e-57", which underflows.
        // std::stoi reads the "+03" after the 'e' as 3.
        const std::size_t e = written.find('e');
        check(std::string(written.substr(0, e)) + "e" +
              std::to_string(std::stoi(std::string(written.substr(e + 1))) + shift(random)));
    }

    for (const LongNumber& number : longNumbers()) {
        check(number.text);
    }
}
#endif

}  // namespace
}  // namespace drawonme
