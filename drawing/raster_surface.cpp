#include "drawing/raster_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "drawing/circle_outline.h"
#include "itemstack/runtime_error.h"

namespace drawonme {

namespace {

constexpr int kStampRadii = RasterSurface::kMaxStampRadius + 1;

struct Offset {
    int dx;
    int dy;
};

constexpr std::size_t stampSize(int radius) {
    std::size_t size = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            size += circle_outline::onOutline(radius, dx, dy) ? 1 : 0;
        }
    }
    return size;
}

// Where each radius's pixels start in kStampPixels; the last entry is the total.
constexpr std::array<std::size_t, kStampRadii + 1> kStampStart = [] {
    std::array<std::size_t, kStampRadii + 1> start{};
    for (int radius = 0; radius < kStampRadii; ++radius) {
        start[radius + 1] = start[radius] + stampSize(radius);
    }
    return start;
}();

// The outline of every stamp radius, one after the other, row by row.
constexpr std::array<Offset, kStampStart.back()> kStampPixels = [] {
    std::array<Offset, kStampStart.back()> pixels{};
    std::size_t next = 0;
    for (int radius = 0; radius < kStampRadii; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (circle_outline::onOutline(radius, dx, dy)) {
                    pixels[next++] = {dx, dy};
                }
            }
        }
    }
    return pixels;
}();

static_assert(kStampStart[4] - kStampStart[3] == 16, "radius 3 is the 16-pixel circle");

// A whole stamp of a radius known at compile time: the loop unrolls, and each offset folds
// to a constant row times the width plus a constant column.
template <std::size_t Radius>
void stampInside(std::uint32_t* centre, std::ptrdiff_t width, std::uint32_t value) noexcept {
    constexpr std::size_t kBegin = kStampStart[Radius];
    constexpr std::size_t kEnd = kStampStart[Radius + 1];
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((centre[kStampPixels[kBegin + I].dy * width + kStampPixels[kBegin + I].dx] = value), ...);
    }
    (std::make_index_sequence<kEnd - kBegin>{});
}

// The stamp of `radius` (at most kMaxStampRadius), every radius unrolled alike.
void stampInside(int radius, std::uint32_t* centre, std::ptrdiff_t width,
                 std::uint32_t value) noexcept {
    [&]<std::size_t... R>(std::index_sequence<R...>) {
        (void)((radius == static_cast<int>(R) ? (stampInside<R>(centre, width, value), true)
                                              : false) ||
               ...);
    }
    (std::make_index_sequence<kStampRadii>{});
}

// The pixel a coordinate falls in, clamped to [-1, limit]. Both ends lie outside the image
// (which spans 0 to limit - 1), so clamping keeps every edge that is outside outside, and
// makes huge and infinite coordinates cost nothing. Not for NaN.
int clampedPixel(float coordinate, int limit) noexcept {
    if (!(coordinate > -1.0F)) {
        return -1;
    }
    if (!(coordinate < static_cast<float>(limit))) {
        return limit;
    }
    // Truncation, one less in (-1, 0): the floor, without a round trip through double.
    return static_cast<int>(coordinate) - (coordinate < 0.0F ? 1 : 0);
}

void requireSide(int side, const char* name) {
    if (side < 1 || side > RasterSurface::kMaxSide) {
        throw RuntimeError(std::string("A raster surface's ") + name + " must lie between 1 and " +
                           std::to_string(RasterSurface::kMaxSide) + " pixels, not " +
                           std::to_string(side));
    }
}

}  // namespace

RasterSurface::RasterSurface(int width, int height, Colour foreground, Colour background)
    : m_width((requireSide(width, "width"), width)),
      m_height((requireSide(height, "height"), height)),
      m_foreground(pixelOf(foreground)),
      m_background(pixelOf(background)),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), m_background) {}

void RasterSurface::Cls() {
    std::fill(m_pixels.begin(), m_pixels.end(), m_background);
}

void RasterSurface::Line(float x1, float y1, float x2, float y2, LineShape /*shape*/) {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        return;
    }
    // std::minmax of two values would return references to these temporaries.
    const int column1 = clampedPixel(x1, m_width);
    const int column2 = clampedPixel(x2, m_width);
    const int row1 = clampedPixel(y1, m_height);
    const int row2 = clampedPixel(y2, m_height);
    const int left = std::min(column1, column2);
    const int right = std::max(column1, column2);
    const int top = std::min(row1, row2);
    const int bottom = std::max(row1, row2);
    const std::uint32_t value = m_foreground;
    const auto width = static_cast<std::size_t>(m_width);
    std::uint32_t* const pixels = m_pixels.data();

    // Top and bottom rows as spans, clipped once.
    const int spanBegin = std::max(left, 0);
    const int spanEnd = std::min(right, m_width - 1);
    if (spanBegin <= spanEnd) {
        const auto length = static_cast<std::size_t>(spanEnd - spanBegin + 1);
        if (top >= 0 && top < m_height) {
            std::fill_n(pixels + static_cast<std::size_t>(top) * width + spanBegin, length, value);
        }
        if (bottom != top && bottom >= 0 && bottom < m_height) {
            std::fill_n(pixels + static_cast<std::size_t>(bottom) * width + spanBegin, length,
                        value);
        }
    }

    // Left and right columns, between the rows already drawn.
    const int columnBegin = std::max(top + 1, 0);
    const int columnEnd = std::min(bottom - 1, m_height - 1);
    if (columnBegin > columnEnd) {
        return;
    }
    const auto drawColumn = [&](int x) {
        std::size_t index = static_cast<std::size_t>(columnBegin) * width + x;
        for (int y = columnBegin; y <= columnEnd; ++y, index += width) {
            pixels[index] = value;
        }
    };
    if (left >= 0 && left < m_width) {
        drawColumn(left);
    }
    if (right != left && right >= 0 && right < m_width) {
        drawColumn(right);
    }
}

void RasterSurface::Circle(float x, float y, float radius) {
    drawCircle(x, y, radius, m_foreground);
}

void RasterSurface::Circle(float x, float y, float radius, Colour colour) {
    drawCircle(x, y, radius, pixelOf(colour));
}

void RasterSurface::Refresh() {
    if (m_onRefresh) {
        m_onRefresh();
    }
}

void RasterSurface::drawCircle(float x, float y, float radius, std::uint32_t value) noexcept {
    // floor(radius + 0.5) by truncation, which equals it for the values let through.
    const double shifted = static_cast<double>(radius) + 0.5;
    if (!(shifted >= 0 && shifted < kMaxCircleRadius + 1.0)) {
        return;  // NaN, negative or too large
    }
    const int r = static_cast<int>(shifted);
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (x >= 0 && x < static_cast<float>(m_width) && y >= 0 && y < static_cast<float>(m_height)) {
        // The usual case, a centre on the surface: truncation is the floor.
        column = static_cast<std::int64_t>(x);
        row = static_cast<std::int64_t>(y);
    } else {
        const double left = std::floor(static_cast<double>(x));
        const double top = std::floor(static_cast<double>(y));
        // Written so that NaN and infinite centres fail too.
        if (!(left + r >= 0 && left - r < m_width && top + r >= 0 && top - r < m_height)) {
            return;
        }
        // Now |left| and |top| are below kMaxCircleRadius + kMaxSide: exact as integers.
        column = static_cast<std::int64_t>(left);
        row = static_cast<std::int64_t>(top);
    }
    if (r > kMaxStampRadius) {
        traceCircle(column, row, r, value);
    } else if (column >= r && column + r < m_width && row >= r && row + r < m_height) {
        std::uint32_t* const centre =
            m_pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(column);
        stampInside(r, centre, m_width, value);
    } else {
        for (std::size_t i = kStampStart[r]; i < kStampStart[r + 1]; ++i) {
            plotClipped(column + kStampPixels[i].dx, row + kStampPixels[i].dy, value);
        }
    }
}

// Walks only the rows and columns of the image, so the cost is bounded by its size: on each
// row the outline has the pixels whose |dy| is the smaller offset, on each column those whose
// |dx| is.
void RasterSurface::traceCircle(std::int64_t column, std::int64_t row, std::int64_t radius,
                                std::uint32_t value) noexcept {
    const std::int64_t rowBegin = std::max<std::int64_t>(row - radius, 0);
    const std::int64_t rowEnd = std::min<std::int64_t>(row + radius, m_height - 1);
    for (std::int64_t y = rowBegin; y <= rowEnd; ++y) {
        const std::int64_t minor = y < row ? row - y : y - row;
        const std::int64_t major = circle_outline::outlineReach(radius, minor);
        if (major >= minor) {
            plotClipped(column - major, y, value);
            plotClipped(column + major, y, value);
        }
    }
    const std::int64_t columnBegin = std::max<std::int64_t>(column - radius, 0);
    const std::int64_t columnEnd = std::min<std::int64_t>(column + radius, m_width - 1);
    for (std::int64_t x = columnBegin; x <= columnEnd; ++x) {
        const std::int64_t minor = x < column ? column - x : x - column;
        const std::int64_t major = circle_outline::outlineReach(radius, minor);
        if (major >= minor) {
            plotClipped(x, row - major, value);
            plotClipped(x, row + major, value);
        }
    }
}

void RasterSurface::plotClipped(std::int64_t column, std::int64_t row,
                                std::uint32_t value) noexcept {
    if (column >= 0 && column < m_width && row >= 0 && row < m_height) {
        m_pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(column)] = value;
    }
}

}  // namespace drawonme
