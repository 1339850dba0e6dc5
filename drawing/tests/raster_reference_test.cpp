// The raster surface draws boxes and circles on fast paths (whole stamps, spans, shapes known
// to lie inside) and slow ones (clipped, traced, invalid). This compares every pixel it
// writes with a plain painter that decides each pixel of the image on its own, straight from
// the rules in raster_surface.h, over random sequences of shapes whose coordinates gather at
// the edges of the image, where the paths part.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/raster_surface.h"

namespace drawonme {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every pixel tested on its own against the shape, in doubles, where every Single and every
// difference of the coordinates used here is exact.
class ReferencePainter {
  public:
    ReferencePainter(int width, int height, std::uint32_t background)
        : m_width(width),
          m_height(height),
          m_pixels(static_cast<std::size_t>(width * height), background) {}

    void box(float x1, float y1, float x2, float y2, std::uint32_t value) {
        if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
            return;
        }
        const double left = std::floor(std::min(x1, x2));
        const double right = std::floor(std::max(x1, x2));
        const double top = std::floor(std::min(y1, y2));
        const double bottom = std::floor(std::max(y1, y2));
        forEachPixel(
            [&](double i, double j) {
                const bool inColumns = left <= i && i <= right;
                const bool inRows = top <= j && j <= bottom;
                return (inColumns && (j == top || j == bottom)) ||
                       (inRows && (i == left || i == right));
            },
            value);
    }

    void circle(float x, float y, float radius, std::uint32_t value) {
        const double whole = std::floor(static_cast<double>(radius) + 0.5);
        if (!(whole >= 0 && whole <= RasterSurface::kMaxCircleRadius) || !std::isfinite(x) ||
            !std::isfinite(y)) {
            return;
        }
        const double cx = std::floor(x);
        const double cy = std::floor(y);
        forEachPixel(
            [&](double i, double j) {
                const double ax = std::abs(i - cx);
                const double ay = std::abs(j - cy);
                if (std::max(ax, ay) > whole) {
                    return false;
                }
                // The integer nearest sqrt(R^2 - minor^2), never a tie.
                const double minor = std::min(ax, ay);
                return std::max(ax, ay) == std::round(std::sqrt(whole * whole - minor * minor));
            },
            value);
    }

    [[nodiscard]] const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

  private:
    template <class OnShape>
    void forEachPixel(OnShape onShape, std::uint32_t value) {
        for (int j = 0; j < m_height; ++j) {
            for (int i = 0; i < m_width; ++i) {
                if (onShape(i, j)) {
                    m_pixels[static_cast<std::size_t>(j * m_width + i)] = value;
                }
            }
        }
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// Coordinates where the paths part: whole and fractional values around both edges of an axis
// and across it, and the values that must clip or draw nothing.
class ShapeMaker {
  public:
    explicit ShapeMaker(std::uint32_t seed) : m_random(seed) {}

    float coordinate(int limit) {
        switch (pick(10)) {
            case 0:  // near the low edge
                return static_cast<float>(pick(21) - 10) + fraction();
            case 1:  // near the high edge
                return static_cast<float>(limit + pick(21) - 10) + fraction();
            case 2:  // just inside or outside an edge
                return pick(2) == 0 ? std::nextafter(0.0F, -kInf)
                                    : std::nextafter(static_cast<float>(limit), -kInf);
            case 3:
                return static_cast<float>(limit);
            case 4: {
                constexpr float kFar[] = {kInf, -kInf, kNaN, 1e30F, -1e30F, 16777216.0F};
                return kFar[pick(6)];
            }
            default:  // anywhere on the image
                return static_cast<float>(pick(limit)) + fraction();
        }
    }

    float radius() {
        switch (pick(8)) {
            case 0: {
                constexpr float kOdd[] = {-0.4F, -0.6F, 0.49F, 2.5F, 8.49F, 8.5F, kNaN, kInf, 1e9F};
                return kOdd[pick(9)];
            }
            case 1:  // traced, larger than the image
                return static_cast<float>(9 + pick(30));
            default:  // the stamps
                return static_cast<float>(pick(RasterSurface::kMaxStampRadius + 1));
        }
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

  private:
    float fraction() {
        constexpr float kFractions[] = {0, 0, 0.25F, 0.5F, 0.999F};
        return kFractions[pick(5)];
    }

    std::mt19937 m_random;
};

TEST(RasterSurfaceReference, EveryPixelOfRandomShapesAtTheEdgesMatchesAPlainPainter) {
    constexpr Colour kColours[] = {RGB(255, 0, 0), RGB(0, 128, 255)};
    ShapeMaker make(2024);
    for (int trial = 0; trial < 20000; ++trial) {
        const int width = 1 + make.pick(24);
        const int height = 1 + make.pick(18);
        RasterSurface surface(width, height);
        ReferencePainter reference(width, height, RasterSurface::pixelOf(kWhite));
        std::ostringstream drawn;
        drawn << "on " << width << " x " << height << ":";
        const int shapes = 1 + make.pick(6);
        for (int s = 0; s < shapes; ++s) {
            const int kind = make.pick(3);
            if (kind == 0) {
                const float x1 = make.coordinate(width);
                const float y1 = make.coordinate(height);
                const float x2 = make.coordinate(width);
                const float y2 = make.coordinate(height);
                surface.Line(x1, y1, x2, y2, LineShape::Box);
                reference.box(x1, y1, x2, y2, RasterSurface::pixelOf(kBlack));
                drawn << " box " << x1 << "," << y1 << " " << x2 << "," << y2 << ";";
            } else {
                const float x = make.coordinate(width);
                const float y = make.coordinate(height);
                const float r = make.radius();
                if (kind == 1) {
                    surface.Circle(x, y, r);
                    reference.circle(x, y, r, RasterSurface::pixelOf(kBlack));
                } else {
                    const Colour colour = kColours[make.pick(2)];
                    surface.Circle(x, y, r, colour);
                    reference.circle(x, y, r, RasterSurface::pixelOf(colour));
                }
                drawn << " circle " << x << "," << y << " r " << r << ";";
            }
        }
        const std::vector<std::uint32_t> pixels(surface.pixels().begin(), surface.pixels().end());
        ASSERT_EQ(pixels, reference.pixels()) << drawn.str();
    }
}

}  // namespace
}  // namespace drawonme
