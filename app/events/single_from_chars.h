#pragma once

// Reading a decimal Single the way std::from_chars(first, last, value) does in its general
// format, the same in every build (the WebAssembly build's standard library lacks the
// floating-point overloads): through fast_float, which libstdc++'s std::from_chars is built on.

#include <charconv>

namespace drawonme {

// An optional '-'; then digits with an optional '.' and an optional exponent (e or E, an
// optional sign, digits), or "inf", "infinity" or "nan" with an optional "(letters, digits, _)",
// in any case. No '+', blank or hexadecimal form. The longest such prefix is read, however long,
// and correctly rounded to the nearest Single; `ptr` ends it. invalid_argument (ptr == first,
// `value` untouched) when no prefix reads. result_out_of_range when the number is too large for
// a Single or so small that it rounds to zero; unlike std::from_chars, `value` is then what it
// rounds to, ±infinity or ±0, which tells the two apart.
[[nodiscard]] std::from_chars_result singleFromChars(const char* first, const char* last,
                                                     float& value);

}  // namespace drawonme
