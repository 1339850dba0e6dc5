#pragma once

// The floors under a redraw, measured beside it: the same drawing calls replayed from a flat
// array into a surface (what the surface costs without the tree walk), and the bare pixel
// stores of the same circles' rings at the same centres (what the memory costs without the
// surface). The redraw over the replay is the walk's share; the replay over the stores is the
// surface's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drawing/surface.h"
#include "quadtree/quad_tree.h"

namespace drawonme::bench {

// One drawing call of a redraw: a box with corners (x1, y1) and (x2, y2), or a circle with
// centre (x1, y1) and radius x2.
struct RecordedShape {
    float x1;
    float y1;
    float x2;
    float y2;
    bool box;
};

// The calls the tree's draw makes, in order.
[[nodiscard]] std::vector<RecordedShape> recordDraw(const QuadTree& tree, float width,
                                                    float height);

// Cls, every shape as the call it was, Refresh: a redraw without the walk. The calls go
// through the drawing interface, as the walk's do.
void replayRedraw(DrawingSurface& surface, std::span<const RecordedShape> shapes);

// An image of the window's client size, 32-bit pixels, with a margin as wide as the point
// radius all around, so that the ring of every centre inside the client area lies in it and
// needs no clipping. Its row length is a constant, so each of a ring's offsets is one.
class RingStores {
  public:
    // Keeps the centres of the circles among the shapes, which must lie in the client area.
    explicit RingStores(std::span<const RecordedShape> shapes);

    // Clears the image and stores every ring, in the order of the calls: the pixel stores of
    // a redraw's circles, and nothing else.
    void run() noexcept;

    [[nodiscard]] std::size_t circles() const noexcept { return m_centres.size(); }
    [[nodiscard]] const std::uint32_t* pixels() const noexcept { return m_pixels.data(); }

  private:
    struct Centre {
        float x;
        float y;
    };
    std::vector<Centre> m_centres;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace drawonme::bench
