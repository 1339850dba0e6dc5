#pragma once

// The shortest decimal text of a Single or a Double, character for character what
// std::to_chars(first, last, value) writes with libstdc++: the fewest significant digits that
// read back as the same value, the closest to it when several are that short (a tie goes to
// the even digit), in fixed or scientific notation, whichever is shorter (fixed on a tie).
// A fixed whole number beyond its shortest digits is written exactly, "1073741824" rather
// than "1073741800", as printf would. Zeros are "0" and "-0", infinities "inf" and "-inf",
// and every NaN is "nan" or "-nan" by its sign bit alone.
//
// The core writes numbers with this instead of std::to_chars because not every standard
// library it builds with has floating-point to_chars, and an SVG or an event file must not
// differ between builds. The digits come from dragonbox, the same in every build; the layout
// around them is ours.

#include <cstddef>
#include <string>

namespace drawonme {

// The most characters writeShortest writes: a negative Double with 17 digits and a
// three-digit exponent, "-2.2250738585072014e-308". A Single takes at most 15.
inline constexpr std::size_t kLongestNumberText = 24;

// Writes the text at `out`, which must have room for kLongestNumberText characters, and
// returns the end of what it wrote (no terminating zero).
char* writeShortest(char* out, float value) noexcept;
char* writeShortest(char* out, double value) noexcept;

std::string shortestText(float value);
std::string shortestText(double value);

}  // namespace drawonme
