/*
 * Scans the longest prefix std::from_chars would accept, then rounds exactly that prefix with
 * strtof and turns overflow and underflow into its error codes. singleFromChars uses the library's
 * own reader when the feature macro shows it exists.
 */
#include "app/cli/single_from_chars.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace drawonme {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [p, last) starts with `word`, in any case.
bool startsWithWord(const char* p, const char* last, std::string_view word) {
    if (last - p < static_cast<std::ptrdiff_t>(word.size())) {
        return false;
    }
    for (const char c : word) {
        // Only the input is lowered, so `word` must be given in lowercase.
        if (lower(*p++) != c) {
            return false;
        }
    }
    return true;
}

// After "nan": the end of an optional "(letters, digits, _)".
const char* endOfNanPayload(const char* p, const char* last) {
    if (p == last || *p != '(') {
        return p;
    }
    const char* q = p + 1;
    while (q != last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) {
        ++q;
    }
    // An unclosed "(" is not part of the match: "nan(ab" ends right after "nan".
    return q != last && *q == ')' ? q + 1 : p;
}

}  // namespace

std::from_chars_result singleFromCharsPortably(const char* first, const char* last, float& value) {
    const char* p = first;
    // Only '-' is taken as a sign: "+5" finds no digit below and fails.
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }

    if (startsWithWord(p, last, "inf")) {
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        value = negative ? -kInfinity : kInfinity;
        // "inf" has already matched, so "infin" still reads as infinity, ending after three
        // characters.
        return {startsWithWord(p, last, "infinity") ? p + 8 : p + 3, std::errc()};
    }
    if (startsWithWord(p, last, "nan")) {
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
        value = negative ? -kNaN : kNaN;
        return {endOfNanPayload(p + 3, last), std::errc()};
    }

    bool anyDigit = false;
    // Tells a written zero from an underflow: "0e-50" reads as 0, while "1e-50" rounds to 0 and is
    // out of range.
    bool nonzeroDigit = false;
    const auto digits = [&] {
        for (; p != last && isDigit(*p); ++p) {
            anyDigit = true;
            nonzeroDigit = nonzeroDigit || *p != '0';
        }
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    // A lone "-" or "." reads nothing.
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    // An exponent counts only when it has digits: "5e" reads as 5, ending before the e.
    if (p != last && lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }

    // A copy that ends at p makes strtof read only the scanned prefix and nothing that follows it.
    const std::string number(first, p);
    const float rounded = std::strtof(number.c_str(), nullptr);
    // Infinity here means overflow, as "1e39" gives.
    if (std::isinf(rounded) || (rounded == 0 && nonzeroDigit)) {
        return {p, std::errc::result_out_of_range};
    }
    value = rounded;
    return {p, std::errc()};
}

std::from_chars_result singleFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return singleFromCharsPortably(first, last, value);
#endif
}

}  // namespace drawonme
