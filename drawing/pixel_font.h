#pragma once

// The surfaces' built-in pixel font, so that every host draws text with the same pixels: a cell
// of kAdvance x kLineHeight pixels per character, its glyph kGlyphWidth x kGlyphHeight pixels
// in the cell's top-left corner. Rows 0 to 6 hold a letter's body (its x-height from row 2),
// rows 7 and 8 the descenders of g, j, p, q and y.
//
// The font has the lower-case letters, the digits, the space and . , ' : ( ) - +; any other
// character draws as a hollow box, so that a missing glyph shows.

#include <array>
#include <cstdint>

namespace drawonme::pixel_font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;
inline constexpr int kAdvance = kGlyphWidth + 1;
inline constexpr int kLineHeight = kGlyphHeight + 1;

// A glyph's rows, top down; bit kGlyphWidth - 1 - i is column i.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

[[nodiscard]] const Glyph& glyphOf(char character) noexcept;

}  // namespace drawonme::pixel_font
