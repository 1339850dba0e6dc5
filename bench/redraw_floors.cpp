/*
 * Records a quadtree's draw as a flat list of boxes and circles, so the same drawing can be
 * measured without the tree walk. replayRedraw sends that list back through a DrawingSurface
 * between Cls and Refresh. RingStores keeps only the circle centres and, on each run, writes their
 * outline pixels into a padded 32-bit image. The ring's pixel offsets are worked out at compile
 * time against a fixed row stride, so each ring is written as a fixed run of stores with no bounds
 * checks.
 */
#include "bench/redraw_floors.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "bench/point_sets.h"
#include "drawing/circle_outline.h"
#include "drawing/recording_surface.h"

namespace drawonme::bench {

namespace {

constexpr int kRadius = static_cast<int>(QuadTree::kPointRadius);
// Stops a point radius with a fraction, which the cast above would cut down to a smaller ring.
static_assert(kRadius == QuadTree::kPointRadius, "the ring of a whole radius");
constexpr std::ptrdiff_t kWidth = static_cast<std::ptrdiff_t>(kWindowWidth);
constexpr std::ptrdiff_t kHeight = static_cast<std::ptrdiff_t>(kWindowHeight);
// Rows carry a margin of kRadius on each side, so a ring centred in the first or last column
// writes only margin pixels and never spills into a neighbouring row's image.
constexpr std::ptrdiff_t kStride = kWidth + 2 * kRadius;
constexpr std::uint32_t kInk = 0xFF000000U;
constexpr std::uint32_t kPaper = 0xFFFFFFFFU;

// Counts the outline cells in the (2R+1)-square so that kRing can be a fixed-size array. It must
// visit the cells under the same test as the fill below.
constexpr std::size_t kRingSize = [] {
    std::size_t size = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            size += circle_outline::onOutline(kRadius, dx, dy) ? 1 : 0;
        }
    }
    return size;
}();

// The ring's pixels as offsets from its centre in the image, row by row.
constexpr std::array<std::ptrdiff_t, kRingSize> kRing = [] {
    std::array<std::ptrdiff_t, kRingSize> ring{};
    std::size_t next = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            if (circle_outline::onOutline(kRadius, dx, dy)) {
                // For example, the pixel one row up and two columns right becomes -kStride + 2.
                ring[next++] = dy * kStride + dx;
            }
        }
    }
    return ring;
}();

// The fold writes kInk once at each of the kRingSize offsets, with no loop left at run time.
template <std::size_t... I>
void storeRing(std::uint32_t* centre, std::index_sequence<I...>) noexcept {
    ((centre[kRing[I]] = kInk), ...);
}

}  // namespace

std::vector<RecordedShape> recordDraw(const QuadTree& tree, float width, float height) {
    RecordingSurface recording(width, height);
    tree.draw(recording);
    std::vector<RecordedShape> shapes;
    shapes.reserve(recording.calls().size());
    for (const RecordingSurface::Call& call : recording.calls()) {
        // Any other drawing op throws, so the list holds only calls that replay can reproduce.
        if (call.op != RecordingSurface::Op::Box && call.op != RecordingSurface::Op::Circle) {
            throw std::logic_error("a tree's draw makes only boxes and circles");
        }
        shapes.push_back(
            {call.x1, call.y1, call.x2, call.y2, call.op == RecordingSurface::Op::Box});
    }
    return shapes;
}

void replayRedraw(DrawingSurface& surface, std::span<const RecordedShape> shapes) {
    surface.Cls();
    for (const RecordedShape& shape : shapes) {
        if (shape.box) {
            surface.Line(shape.x1, shape.y1, shape.x2, shape.y2, LineShape::Box);
        } else {
            // A circle uses x2 as its radius, and y2 is ignored.
            surface.Circle(shape.x1, shape.y1, shape.x2);
        }
    }
    surface.Refresh();
}

RingStores::RingStores(std::span<const RecordedShape> shapes)
    : m_pixels(static_cast<std::size_t>(kStride * (kHeight + 2 * kRadius)), kPaper) {
    for (const RecordedShape& shape : shapes) {
        if (shape.box) {
            // Boxes are skipped, because only circles' rings are stored.
            continue;
        }
        // The negated range tests also reject NaN. A centre outside the client area, or another
        // radius, would put the ring outside the padded image.
        if (shape.x2 != QuadTree::kPointRadius || !(shape.x1 >= 0 && shape.x1 < kWindowWidth) ||
            !(shape.y1 >= 0 && shape.y1 < kWindowHeight)) {
            throw std::logic_error("ring stores need point circles inside the client area");
        }
        m_centres.push_back({shape.x1, shape.y1});
    }
}

void RingStores::run() noexcept {
    // Repainting every pixel as paper makes each timed run start from a blank image.
    std::fill(m_pixels.begin(), m_pixels.end(), kPaper);
    // origin is image pixel (0, 0), which sits kRadius rows and kRadius columns into the padded
    // buffer.
    std::uint32_t* const origin = m_pixels.data() + kRadius * kStride + kRadius;
    for (const Centre& centre : m_centres) {
        // Truncation is the pixel a centre inside the image falls in.
        const auto column = static_cast<std::ptrdiff_t>(centre.x);
        const auto row = static_cast<std::ptrdiff_t>(centre.y);
        // For example, centre (10.7, 3.2) gives column 10 and row 3, so the ring is written at
        // origin + 3 * kStride + 10.
        storeRing(origin + row * kStride + column, std::make_index_sequence<kRingSize>{});
    }
}

}  // namespace drawonme::bench
