/*
 * Builds the benchmark inputs so that they come out the same on every run and platform. The first
 * call of points() for a set generates kMaxPoints of it and keeps them for the rest of the
 * program. Fixed query boxes and probe positions are built once the same way. Each generator seeds
 * its own Random with a distinct constant, so a set does not depend on which other sets were built
 * or in what order. points() returns a prefix, so the set for a smaller N is always the leading
 * part of the set for a larger N.
 */
#include "bench/point_sets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>

namespace drawonme::bench {

namespace {

// Random numbers that do not depend on the standard library's distributions, whose results
// differ between implementations.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}

    // Uniform in [0, 1), 53 random bits.
    double unit() { return static_cast<double>(m_engine() >> 11) * 0x1p-53; }
    // unit() is below 1, so the result lies in [low, high).
    double between(double low, double high) { return low + (high - low) * unit(); }
    // Uniform whole number in [0, n).
    int below(int n) { return static_cast<int>(unit() * n); }
    // Standard normal, by Box-Muller.
    double normal() {
        // The first factor lies in (0, 1], so log never gets zero, and a value of 1 gives log 0
        // and a radius of 0.
        const double u = 1 - unit();  // (0, 1]
        const double v = unit();
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    }

  private:
    std::mt19937_64 m_engine;
};

// A Single in [0, limit), drawn again in the rare case that rounding reaches the limit.
float uniformSingle(Random& random, float limit) {
    for (;;) {
        // The product is exact in double but can round up to the limit as a Single, for instance
        // when unit() is just below 1.
        const auto value = static_cast<float>(random.unit() * limit);
        if (value < limit) {
            return value;
        }
    }
}

std::vector<Point> uniformPoints(std::size_t n) {
    Random random(0x5eed0001);
    std::vector<Point> points(n);
    for (Point& p : points) {
        p.x = uniformSingle(random, kWindowWidth);
        p.y = uniformSingle(random, kWindowHeight);
    }
    return points;
}

std::vector<Point> pixelPoints(std::size_t n) {
    Random random(0x5eed0002);
    std::vector<Point> points(n);
    for (Point& p : points) {
        p.x = static_cast<float>(random.below(static_cast<int>(kWindowWidth)));
        p.y = static_cast<float>(random.below(static_cast<int>(kWindowHeight)));
    }
    return points;
}

// Strokes of 100 to 2,000 mouse positions, each starting at a random pixel; each step goes
// 1 to 5 pixels in a random direction, rounded to whole pixels and clipped to the window.
std::vector<Point> strokePoints(std::size_t n) {
    Random random(0x5eed0003);
    std::vector<Point> points;
    points.reserve(n);
    // Clamping to width minus one keeps a stroke on the last column and row of pixels.
    const double maxX = kWindowWidth - 1;
    const double maxY = kWindowHeight - 1;
    double x = 0;
    double y = 0;
    int left = 0;
    while (points.size() < n) {
        if (left == 0) {
            // below(1901) yields 0 to 1900, so strokes have 100 to 2000 points.
            left = 100 + random.below(1901);
            x = random.below(static_cast<int>(kWindowWidth));
            y = random.below(static_cast<int>(kWindowHeight));
        } else {
            const double angle = random.between(0, 2 * std::numbers::pi);
            const double length = random.between(1, 5);
            // Each step is rounded from an already rounded position, so a short step can leave a
            // coordinate unchanged: length 1.2 at 80 degrees moves x by about 0.21, which rounds
            // to no movement.
            x = std::clamp(std::round(x + length * std::cos(angle)), 0.0, maxX);
            y = std::clamp(std::round(y + length * std::sin(angle)), 0.0, maxY);
        }
        // When n is reached in the middle of a stroke, that stroke ends short.
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
        --left;
    }
    return points;
}

// 24 blobs with standard deviations from 3 to 40 pixels; points falling outside the window
// are drawn again.
std::vector<Point> blobPoints(std::size_t n) {
    Random random(0x5eed0004);
    struct Blob {
        double x, y, sigma;
    };
    std::array<Blob, 24> blobs{};
    for (Blob& b : blobs) {
        // Centres may lie anywhere in the window, so blobs near an edge lose points to the
        // rejection below, and the loop draws more times to make up n.
        b = {random.between(0, kWindowWidth), random.between(0, kWindowHeight),
             random.between(3, 40)};
    }
    std::vector<Point> points;
    points.reserve(n);
    while (points.size() < n) {
        // A blob is chosen uniformly for each point, so every blob gets about the same number of
        // points whatever its spread.
        const Blob& b =
            blobs[static_cast<std::size_t>(random.below(static_cast<int>(blobs.size())))];
        const auto x = static_cast<float>(b.x + b.sigma * random.normal());
        const auto y = static_cast<float>(b.y + b.sigma * random.normal());
        // Out-of-window points are drawn again, not clamped, so no points pile up on the edges.
        if (x >= 0 && x < kWindowWidth && y >= 0 && y < kWindowHeight) {
            points.push_back({x, y});
        }
    }
    return points;
}

}  // namespace

std::string_view nameOf(PointSet set) noexcept {
    switch (set) {
        case PointSet::Uniform:
            return "uniform";
        case PointSet::Pixels:
            return "pixels";
        case PointSet::Strokes:
            return "strokes";
        case PointSet::Blobs:
            return "blobs";
    }
    // Reached only for a value that is none of the four enumerators.
    return "?";
}

std::span<const Point> points(PointSet set, std::size_t n) {
    // There is one slot per set, indexed by the enumerator's value. Each set is built once at full
    // size whatever n is, and later calls for any n reuse it.
    static std::array<std::unique_ptr<std::vector<Point>>, std::size(kPointSets)> cache;
    auto& slot = cache[static_cast<std::size_t>(set)];
    if (!slot) {
        switch (set) {
            case PointSet::Uniform:
                slot = std::make_unique<std::vector<Point>>(uniformPoints(kMaxPoints));
                break;
            case PointSet::Pixels:
                slot = std::make_unique<std::vector<Point>>(pixelPoints(kMaxPoints));
                break;
            case PointSet::Strokes:
                slot = std::make_unique<std::vector<Point>>(strokePoints(kMaxPoints));
                break;
            case PointSet::Blobs:
                slot = std::make_unique<std::vector<Point>>(blobPoints(kMaxPoints));
                break;
        }
    }
    // An n beyond the full set returns the whole set; mouse_cycle asks for kMaxPoints and wraps
    // its index around the end of this span.
    return std::span<const Point>(*slot).first(std::min(n, slot->size()));
}

const std::vector<Bounds>& queryBoxes() {
    static const std::vector<Bounds> boxes = [] {
        Random random(0x5eed0005);
        std::vector<Bounds> result(10'000);
        for (Bounds& box : result) {
            const float x = uniformSingle(random, kWindowWidth);
            const float y = uniformSingle(random, kWindowHeight);
            // Each box is 80 by 60 and centred on a uniform point, so boxes near an edge reach
            // outside the window: a centre at x = 10 gives x1 = -30.
            box = {x - 40.0F, y - 30.0F, x + 40.0F, y + 30.0F};
        }
        return result;
    }();
    return boxes;
}

const std::vector<Point>& nearestPositions() {
    static const std::vector<Point> positions = [] {
        Random random(0x5eed0006);
        // These 1,000 positions use their own seed, so they differ from the uniform point set.
        std::vector<Point> result(1'000);
        for (Point& p : result) {
            p.x = uniformSingle(random, kWindowWidth);
            p.y = uniformSingle(random, kWindowHeight);
        }
        return result;
    }();
    return positions;
}

}  // namespace drawonme::bench
