#pragma once

// The benchmarks' inputs: four shapes of point sets in the window's 641 x 481 client area, and
// the query boxes. Everything comes from fixed seeds, so every run, and every index compared in
// a run, sees the same numbers.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/bounds.h"

namespace drawonme::bench {

inline constexpr float kWindowWidth = 641;
inline constexpr float kWindowHeight = 481;

struct Point {
    float x;
    float y;
};

enum class PointSet {
    Uniform,  // random Singles over the whole window
    Pixels,   // random whole-pixel positions over the whole window
    Strokes,  // mouse strokes: random walks of whole pixels, steps of 1 to 5 px, clipped
    Blobs,    // clustered: Gaussian blobs of Singles of different sizes
};

inline constexpr PointSet kPointSets[] = {PointSet::Uniform, PointSet::Pixels, PointSet::Strokes,
                                          PointSet::Blobs};

[[nodiscard]] std::string_view nameOf(PointSet set) noexcept;

// The longest prefix that points() serves.
inline constexpr std::size_t kMaxPoints = 1'010'000;

// The first n points of the set (n <= kMaxPoints). Each set is one sequence, so a shorter set
// is a prefix of a longer one and the points after the first n continue it (the mouse cycle
// benchmarks draw on with them).
[[nodiscard]] std::span<const Point> points(PointSet set, std::size_t n);

// 10,000 boxes of 80 x 60 centred on random points of the window, half-open, their edges
// computed as the mouse cycle computes its search box (Single sums).
[[nodiscard]] const std::vector<Bounds>& queryBoxes();

// 1,000 random positions in the window, for the nearest search.
[[nodiscard]] const std::vector<Point>& nearestPositions();

}  // namespace drawonme::bench
