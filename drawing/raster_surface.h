#pragma once

// RasterSurface: the main window's persistent pixel image. 32-bit pixels, row-major, each
// 0xFFRRGGBB in native byte order (the layout of QImage::Format_RGB32), so a window can show
// the buffer without copying it.
//
// Which pixels a drawing covers, for Single coordinates:
// - Pixel (i, j) is the unit square [i, i + 1) x [j, j + 1). A coordinate v falls in pixel
//   floor(v): 10, 10.25 and 10.999 all land in pixel 10, and -0.5 in pixel -1 (outside).
// - A box with corners (x1, y1) and (x2, y2) is the 1-pixel outline of the pixel rectangle
//   from column floor(min(x1, x2)) to column floor(max(x1, x2)) and from row
//   floor(min(y1, y2)) to row floor(max(y1, y2)), both corners included. A box whose corners
//   fall in one pixel covers that pixel; one only a pixel wide or high is a straight line.
//   So the root box (0, 0)-(641, 481) on a 641 x 481 surface shows only its top and left
//   edges: its right and bottom edges lie in column 641 and row 481, just outside.
// - A circle with centre (x, y) and radius r has its centre pixel (floor(x), floor(y)) and
//   the whole radius R = floor(r + 0.5) (nearest, halves up). Its outline is the set of
//   offsets (dx, dy) from the centre pixel with max(|dx|, |dy|) equal to the integer nearest
//   to sqrt(R^2 - min(|dx|, |dy|)^2), which is never a tie. That is the classic aliased,
//   8-connected circle: radius 0 is the centre pixel alone; radius 3 is the 16 pixels
//       . . # # # . .
//       . # . . . # .
//       # . . . . . #
//       # . . c . . #
//       # . . . . . #
//       . # . . . # .
//       . . # # # . .
//   The centre pixel c is not part of it. Fractional centres draw as the pixel they fall in.
// - Clipping: only the pixels of a drawing that lie inside the image are written, and every
//   call takes time bounded by the image size, whatever its coordinates. A box with a NaN
//   coordinate draws nothing; an infinite coordinate lies outside, so a box from -inf to
//   +inf across draws only its top and bottom rows. A circle with a NaN or infinite centre
//   coordinate, a radius that is NaN, rounds below 0 or exceeds kMaxCircleRadius draws
//   nothing.
// - A filled box covers the whole pixel rectangle of its outline, clipped the same way.
// - Text: each character's glyph (drawing/pixel_font.h) with its top-left pixel in the pixel
//   its cell's corner falls in, cells kAdvance pixels apart; clipped like the rest. Text at a
//   NaN or infinite position draws nothing.
//
// Drawing is the program's hot path (every mouse move redraws every node and point), so
// circles up to kMaxStampRadius are written from precomputed offsets, box edges as spans,
// and no call allocates.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "drawing/surface.h"

namespace drawonme {

class RasterSurface final : public DrawingSurface {
  public:
    // The image starts cleared to the background colour. Throws RuntimeError unless both
    // sides lie between 1 and kMaxSide pixels.
    RasterSurface(int width, int height, Colour foreground = kBlack, Colour background = kWhite);
    // A surface is the one image a window shows and repaints: a copy or a moved-from surface
    // would be a second image that nobody shows.
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    [[nodiscard]] float ScaleWidth() const override { return static_cast<float>(m_width); }
    [[nodiscard]] float ScaleHeight() const override { return static_cast<float>(m_height); }
    void Cls() override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) override;
    void Circle(float x, float y, float radius) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void Print(float x, float y, std::string_view text, Colour colour) override;
    // Calls the refresh handler, if any, so that a window shows the pixels at once.
    void Refresh() override;

    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }
    // Exchanges the pictures of two surfaces of the same size, so that one drawn aside shows
    // at once, whole; nothing else of either changes. Throws RuntimeError when the sizes differ.
    void swapPixels(RasterSurface& other);

    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int height() const noexcept { return m_height; }
    [[nodiscard]] std::span<const std::uint32_t> pixels() const noexcept { return m_pixels; }
    // The pixel at column x and row y, which must lie inside the image.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const noexcept {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)];
    }
    // The pixel value a Colour is stored as.
    [[nodiscard]] static constexpr std::uint32_t pixelOf(Colour colour) noexcept {
        return 0xFF000000U | (colour & 0xFFU) << 16 | (colour & 0xFF00U) | (colour >> 16 & 0xFFU);
    }

    static constexpr int kMaxSide = 32767;
    // Circles up to this radius are drawn from a precomputed stamp, larger ones row by row.
    static constexpr int kMaxStampRadius = 8;
    // Larger circles are not drawn: near the image they would be straight lines, and their
    // squared radius would overflow the exact integer arithmetic.
    static constexpr int kMaxCircleRadius = 1 << 30;

  private:
    void drawLine(float x1, float y1, float x2, float y2, LineShape shape,
                  std::uint32_t value) noexcept;
    // A box whose pixel rectangle lies inside the image: left <= right, top <= bottom.
    void drawBoxInside(int left, int top, int right, int bottom, std::uint32_t value) noexcept;
    // Any other box: with a corner off the image, infinite or NaN.
    void drawBoxClipped(float x1, float y1, float x2, float y2, std::uint32_t value) noexcept;
    void fillBox(float x1, float y1, float x2, float y2, std::uint32_t value) noexcept;
    void drawCircle(float x, float y, float radius, std::uint32_t value) noexcept;
    // Makes the stamp of `radius` the one at hand, or returns false if no stamp draws it.
    bool setStamp(float radius) noexcept;
    // Every circle the stamp cannot draw whole: clipped, large, invalid.
    void drawCircleClipped(float x, float y, float radius, std::uint32_t value) noexcept;
    void traceCircle(std::int64_t column, std::int64_t row, std::int64_t radius,
                     std::uint32_t value) noexcept;
    void plotClipped(std::int64_t column, std::int64_t row, std::uint32_t value) noexcept;

    int m_width;
    int m_height;
    std::uint32_t m_foreground;
    std::uint32_t m_background;
    std::vector<std::uint32_t> m_pixels;
    std::function<void()> m_onRefresh;
    // The stamp of the last radius drawn, and the centres it draws whole: a run of circles
    // mostly has one radius.
    struct Stamp {
        float radius = std::numeric_limits<float>::quiet_NaN();  // equal to no radius
        int whole = 0;                                           // the radius in pixels
        float low = 0;        // the least column and row of a centre
        float columnEnd = 0;  // columns and rows of a centre lie below these
        float rowEnd = 0;
    } m_stamp;
};

}  // namespace drawonme
