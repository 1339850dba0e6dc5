#pragma once

// Reading a decimal Single the way std::from_chars(first, last, value) does in its general
// format, also with a standard library that lacks the floating-point overloads.

#include <charconv>

namespace drawonme {

// std::from_chars for a float where the standard library has it, singleFromCharsPortably
// where it has not.
[[nodiscard]] std::from_chars_result singleFromChars(const char* first, const char* last,
                                                     float& value);

// The same reading as std::from_chars: an optional '-'; then digits with an optional '.' and
// an optional exponent (e or E, an optional sign, digits), or "inf", "infinity" or "nan" with
// an optional "(letters, digits, _)", in any case. No '+', blank or hexadecimal form. The
// longest such prefix is read and correctly rounded to the nearest Single; `ptr` ends it.
// Errors as std::from_chars gives them, `value` untouched: invalid_argument (ptr == first) when
// no prefix reads, result_out_of_range when the number is too large for a Single or so small
// that it rounds to zero.
//
// The rounding is the C library's strtof, which reads '.' as the decimal point only in the "C"
// locale (always, in the WebAssembly build's C library).
[[nodiscard]] std::from_chars_result singleFromCharsPortably(const char* first, const char* last,
                                                             float& value);

}  // namespace drawonme
