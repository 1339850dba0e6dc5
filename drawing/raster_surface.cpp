#include "drawing/raster_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "drawing/circle_outline.h"
#include "drawing/pixel_font.h"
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

// The stamps again, row by row: for each radius, each row's offset from the centre row and
// the columns of its pixels.
struct StampRow {
    int dy = 0;
    std::size_t count = 0;
    std::array<int, 2 * RasterSurface::kMaxStampRadius + 1> dx{};
};

template <std::size_t Radius>
constexpr std::array<StampRow, 2 * Radius + 1> kStampRows = [] {
    std::array<StampRow, 2 * Radius + 1> rows{};
    for (std::size_t i = kStampStart[Radius]; i < kStampStart[Radius + 1]; ++i) {
        StampRow& row = rows[static_cast<std::size_t>(kStampPixels[i].dy + int{Radius})];
        row.dy = kStampPixels[i].dy;
        row.dx[row.count++] = kStampPixels[i].dx;
    }
    return rows;
}();

// A whole stamp of a radius known at compile time, one row at a time: the row's address
// steps down by the width, and its pixels lie at constant offsets from it (adjacent ones may
// merge into one wider store).
template <std::size_t Radius, std::size_t Row, std::size_t... I>
inline void stampRow(std::uint32_t* row, std::uint32_t value, std::index_sequence<I...>) noexcept {
    ((row[kStampRows<Radius>[Row].dx[I]] = value), ...);
}

template <std::size_t Radius, std::size_t... Row>
inline void stampInside(std::uint32_t* centre, std::ptrdiff_t width, std::uint32_t value,
                        std::index_sequence<Row...>) noexcept {
    std::uint32_t* row = centre - static_cast<std::ptrdiff_t>(Radius) * width;
    ((stampRow<Radius, Row>(row, value, std::make_index_sequence<kStampRows<Radius>[Row].count>{}),
      row += width),
     ...);
}

// The stamp of `radius` (at most kMaxStampRadius), every radius unrolled alike, chosen by
// comparing with each radius in turn (which the compiler makes one indirect jump).
template <std::size_t... R>
inline void stampInside(int radius, std::uint32_t* centre, std::ptrdiff_t width,
                        std::uint32_t value, std::index_sequence<R...>) noexcept {
    (void)((radius == static_cast<int>(R)
                ? (stampInside<R>(centre, width, value, std::make_index_sequence<2 * R + 1>{}),
                   true)
                : false) ||
           ...);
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

// Stores `value` in the `count` pixels from `first` on, count >= 1. Most boxes of a tree are
// a few pixels wide: up to eight pixels take at most three stores, whatever the count, and
// longer spans go four pixels a store, the last four overlapping the ones before.
void fillSpan(std::uint32_t* first, std::size_t count, std::uint32_t value) noexcept {
    if (count < 4) {
        first[0] = value;
        first[count / 2] = value;
        first[count - 1] = value;
        return;
    }
    const std::array<std::uint32_t, 4> four{value, value, value, value};
    std::uint32_t* const lastFour = first + (count - 4);
    for (std::uint32_t* p = first; p < lastFour; p += 4) {
        std::memcpy(p, four.data(), sizeof four);
    }
    std::memcpy(lastFour, four.data(), sizeof four);
}

// Stores `value` down two columns `apart` pixels apart (0: one column), for `rows` rows from
// the row of `first` on.
void fillColumns(std::uint32_t* first, std::ptrdiff_t apart, std::ptrdiff_t width, int rows,
                 std::uint32_t value) noexcept {
    for (int i = 0; i < rows; ++i, first += width) {
        first[0] = value;
        first[apart] = value;
    }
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

void RasterSurface::Line(float x1, float y1, float x2, float y2, LineShape shape) {
    drawLine(x1, y1, x2, y2, shape, m_foreground);
}

void RasterSurface::Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) {
    drawLine(x1, y1, x2, y2, shape, pixelOf(colour));
}

void RasterSurface::drawLine(float x1, float y1, float x2, float y2, LineShape shape,
                             std::uint32_t value) noexcept {
    if (shape == LineShape::FilledBox) {
        fillBox(x1, y1, x2, y2, value);
        return;
    }
    // The usual case first: every corner on the surface. Then no coordinate is NaN, truncation
    // is the floor and nothing needs clipping.
    const auto width = static_cast<float>(m_width);
    const auto height = static_cast<float>(m_height);
    if ((x1 >= 0) & (x1 < width) & (x2 >= 0) & (x2 < width) & (y1 >= 0) & (y1 < height) &
        (y2 >= 0) & (y2 < height)) {
        const int column1 = static_cast<int>(x1);
        const int column2 = static_cast<int>(x2);
        const int row1 = static_cast<int>(y1);
        const int row2 = static_cast<int>(y2);
        drawBoxInside(std::min(column1, column2), std::min(row1, row2), std::max(column1, column2),
                      std::max(row1, row2), value);
        return;
    }
    drawBoxClipped(x1, y1, x2, y2, value);
}

void RasterSurface::drawBoxInside(int left, int top, int right, int bottom,
                                  std::uint32_t value) noexcept {
    const std::ptrdiff_t width = m_width;
    std::uint32_t* const topLeft = m_pixels.data() + top * width + left;
    const auto length = static_cast<std::size_t>(right - left + 1);
    fillSpan(topLeft, length, value);
    if (bottom != top) {
        fillSpan(topLeft + (bottom - top) * width, length, value);
        fillColumns(topLeft + width, right - left, width, bottom - top - 1, value);
    }
}

void RasterSurface::drawBoxClipped(float x1, float y1, float x2, float y2,
                                   std::uint32_t value) noexcept {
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
    const std::ptrdiff_t width = m_width;
    std::uint32_t* const pixels = m_pixels.data();

    // Top and bottom rows as spans, clipped once.
    const int spanBegin = std::max(left, 0);
    const int spanEnd = std::min(right, m_width - 1);
    if (spanBegin <= spanEnd) {
        const auto length = static_cast<std::size_t>(spanEnd - spanBegin + 1);
        if (top >= 0 && top < m_height) {
            fillSpan(pixels + top * width + spanBegin, length, value);
        }
        if (bottom != top && bottom >= 0 && bottom < m_height) {
            fillSpan(pixels + bottom * width + spanBegin, length, value);
        }
    }

    // Left and right columns, between the rows already drawn.
    const int columnBegin = std::max(top + 1, 0);
    const int columnEnd = std::min(bottom - 1, m_height - 1);
    if (columnBegin > columnEnd) {
        return;
    }
    const int rows = columnEnd - columnBegin + 1;
    const bool leftInside = left >= 0 && left < m_width;
    const bool rightInside = right >= 0 && right < m_width;
    std::uint32_t* const first = pixels + columnBegin * width;
    if (leftInside && rightInside) {
        fillColumns(first + left, right - left, width, rows, value);
    } else if (leftInside || rightInside) {
        fillColumns(first + (leftInside ? left : right), 0, width, rows, value);
    }
}

void RasterSurface::fillBox(float x1, float y1, float x2, float y2, std::uint32_t value) noexcept {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        return;
    }
    const int left = std::max(std::min(clampedPixel(x1, m_width), clampedPixel(x2, m_width)), 0);
    const int right =
        std::min(std::max(clampedPixel(x1, m_width), clampedPixel(x2, m_width)), m_width - 1);
    const int top = std::max(std::min(clampedPixel(y1, m_height), clampedPixel(y2, m_height)), 0);
    const int bottom =
        std::min(std::max(clampedPixel(y1, m_height), clampedPixel(y2, m_height)), m_height - 1);
    if (left > right) {
        return;
    }
    const auto length = static_cast<std::size_t>(right - left + 1);
    for (int row = top; row <= bottom; ++row) {
        fillSpan(m_pixels.data() + static_cast<std::ptrdiff_t>(row) * m_width + left, length,
                 value);
    }
}

void RasterSurface::Print(float x, float y, std::string_view text, Colour colour) {
    const double left = std::floor(static_cast<double>(x));
    const double top = std::floor(static_cast<double>(y));
    const double length = static_cast<double>(text.size()) * pixel_font::kAdvance;
    // Written so that NaN fails too; then the corner is exact as an integer.
    if (!(left < m_width && left + length > 0 && top < m_height &&
          top + pixel_font::kGlyphHeight > 0)) {
        return;
    }
    const std::uint32_t value = pixelOf(colour);
    const auto column = static_cast<std::int64_t>(left);
    const auto row = static_cast<std::int64_t>(top);
    // Past the right edge no further cell can show: that bounds the work by the image's width.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int64_t left = column + static_cast<std::int64_t>(i) * pixel_font::kAdvance;
        if (left >= m_width) {
            return;
        }
        const pixel_font::Glyph& glyph = pixel_font::glyphOf(text[i]);
        for (int dy = 0; dy < pixel_font::kGlyphHeight; ++dy) {
            const unsigned bits = glyph[static_cast<std::size_t>(dy)];
            for (int dx = 0; dx < pixel_font::kGlyphWidth; ++dx) {
                if ((bits >> (pixel_font::kGlyphWidth - 1 - dx) & 1U) != 0) {
                    plotClipped(left + dx, row + dy, value);
                }
            }
        }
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

void RasterSurface::swapPixels(RasterSurface& other) {
    if (other.m_width != m_width || other.m_height != m_height) {
        throw RuntimeError("cannot exchange the pixels of surfaces of different sizes");
    }
    m_pixels.swap(other.m_pixels);
}

void RasterSurface::drawCircle(float x, float y, float radius, std::uint32_t value) noexcept {
    // The usual case first: a stamp radius around a centre at least that far inside on every
    // side. Then the centre is not NaN, truncation is the floor and no pixel needs clipping:
    // floor(x) >= r exactly when x >= r, and floor(x) + r < width exactly when x < width - r.
    if (radius == m_stamp.radius || setStamp(radius)) {
        if (x >= m_stamp.low && x < m_stamp.columnEnd && y >= m_stamp.low && y < m_stamp.rowEnd) {
            const std::ptrdiff_t width = m_width;
            std::uint32_t* const centre =
                m_pixels.data() + static_cast<int>(y) * width + static_cast<int>(x);
            stampInside(m_stamp.whole, centre, width, value,
                        std::make_index_sequence<kStampRadii>{});
            return;
        }
    }
    drawCircleClipped(x, y, radius, value);
}

bool RasterSurface::setStamp(float radius) noexcept {
    // floor(radius + 0.5) by truncation, which equals it for the values let through.
    const double shifted = static_cast<double>(radius) + 0.5;
    if (!(shifted >= 0 && shifted < kMaxStampRadius + 1.0)) {
        return false;
    }
    const int whole = static_cast<int>(shifted);
    m_stamp = {radius, whole, static_cast<float>(whole), static_cast<float>(m_width - whole),
               static_cast<float>(m_height - whole)};
    return true;
}

void RasterSurface::drawCircleClipped(float x, float y, float radius,
                                      std::uint32_t value) noexcept {
    const double shifted = static_cast<double>(radius) + 0.5;
    if (!(shifted >= 0 && shifted < kMaxCircleRadius + 1.0)) {
        return;  // NaN, negative or too large
    }
    const int r = static_cast<int>(shifted);
    const double left = std::floor(static_cast<double>(x));
    const double top = std::floor(static_cast<double>(y));
    // Written so that NaN and infinite centres fail too.
    if (!(left + r >= 0 && left - r < m_width && top + r >= 0 && top - r < m_height)) {
        return;
    }
    // Now |left| and |top| are below kMaxCircleRadius + kMaxSide: exact as integers.
    const auto column = static_cast<std::int64_t>(left);
    const auto row = static_cast<std::int64_t>(top);
    if (r > kMaxStampRadius) {
        traceCircle(column, row, r, value);
        return;
    }
    for (std::size_t i = kStampStart[r]; i < kStampStart[r + 1]; ++i) {
        plotClipped(column + kStampPixels[i].dx, row + kStampPixels[i].dy, value);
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
