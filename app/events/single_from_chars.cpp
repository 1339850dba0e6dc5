#include "app/events/single_from_chars.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>

namespace drawonme {

namespace {

// Whether the number read from [first, end) lies outside the Singles. fast_float gives a number
// too large as ±infinity and one too small as ±0, both as a success.
bool outOfRange(const char* first, const char* end, float value) {
    const char* const digits = first != end && *first == '-' ? first + 1 : first;
    if (std::isinf(value)) {
        return *digits != 'i' && *digits != 'I';  // a number, not the word
    }
    if (value != 0) {
        return false;
    }
    const char* const exponent =
        std::find_if(digits, end, [](char c) { return c == 'e' || c == 'E'; });
    return std::any_of(digits, exponent, [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::from_chars_result singleFromChars(const char* first, const char* last, float& value) {
    float read = 0;
    const fast_float::from_chars_result result = fast_float::from_chars(first, last, read);
    if (result.ec != std::errc()) {
        return {result.ptr, result.ec};
    }
    value = read;
    return {result.ptr,
            outOfRange(first, result.ptr, read) ? std::errc::result_out_of_range : std::errc()};
}

}  // namespace drawonme
