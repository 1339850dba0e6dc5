#pragma once

// The drawing operations of the main window, in pixels of its client area: origin top left,
// x to the right, y downward. The surface is persistent: what is drawn stays until Cls, and
// the window shows it on Refresh. Nothing here knows a window toolkit.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace drawonme {

// A colour value: red in the lowest byte, green in the next, blue in the third.
using Colour = std::uint32_t;

[[nodiscard]] constexpr Colour RGB(int red, int green, int blue) noexcept {
    auto channel = [](int value) { return static_cast<Colour>(std::clamp(value, 0, 255)); };
    return channel(red) | channel(green) << 8 | channel(blue) << 16;
}

inline constexpr Colour kBlack = RGB(0, 0, 0);
inline constexpr Colour kWhite = RGB(255, 255, 255);

// Selects the box forms of Line: the outline of the rectangle with the two corners, or the
// rectangle filled.
enum class LineShape { Box, FilledBox };

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // The client size in pixels.
    [[nodiscard]] virtual float ScaleWidth() const = 0;
    [[nodiscard]] virtual float ScaleHeight() const = 0;

    // Clears the whole surface to the background colour.
    virtual void Cls() = 0;
    // The axis-aligned rectangle with corners (x1, y1) and (x2, y2), its outline or filled, in
    // the foreground colour.
    virtual void Line(float x1, float y1, float x2, float y2, LineShape shape) = 0;
    // The same in the given colour.
    virtual void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) = 0;
    // A circle outline in the foreground colour.
    virtual void Circle(float x, float y, float radius) = 0;
    // A circle outline in the given colour.
    virtual void Circle(float x, float y, float radius, Colour colour) = 0;
    // Text in the given colour over what is drawn, in the pixel font (drawing/pixel_font.h):
    // one cell after the other from the cell whose top-left corner is (x, y).
    virtual void Print(float x, float y, std::string_view text, Colour colour) = 0;
    // Shows the surface's current content at once.
    virtual void Refresh() = 0;

  protected:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = default;
    DrawingSurface& operator=(const DrawingSurface&) = default;
};

}  // namespace drawonme
