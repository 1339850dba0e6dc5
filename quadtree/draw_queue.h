#pragma once

// The drawing calls of a walk over the tree, queued in order and made in runs. Private to the
// quadtree's own sources.
//
// A circle reads its point object, which lies wherever it was allocated, one cache miss per
// point. Queued, each point is fetched as it is queued, while the walk goes on, and its call
// is made a run later, when the point has arrived.
//
// The walk keeps the number of calls queued in a local of its own and hands it in and back:
// held in the queue, it would be read and written through memory at every node, as the
// compiler cannot tell it apart from the queued calls.

#include <array>
#include <cstddef>
#include <cstdint>

#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "quadtree/node_storage.h"
#include "quadtree/quad_tree.h"

namespace drawonme::quadtree_storage {

class DrawQueue {
  public:
    explicit DrawQueue(DrawingSurface& surface) noexcept : m_surface(surface) {}
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Queues the node's box, then a circle at each of its points, after the `queued` calls
    // queued before (making them first when the run has no room); returns the calls queued.
    [[nodiscard]] std::size_t node(std::size_t queued, const Bounds& box, const Node& node) {
        if (queued > kRun - 1 - kInlinePoints) {
            flush(queued);  // so that the box and four inline points fit
            queued = 0;
        }
        m_ops[queued++] = {box, nullptr};
        if (node.count <= kInlinePoints) {
            return queueInlinePoints(queued, node);
        }
        for (std::uint32_t i = 0; i < node.count; ++i) {
            if (queued == kRun) {
                flush(queued);
                queued = 0;
            }
            __builtin_prefetch(node.slots.spilled[i]);
            m_ops[queued++].point = node.slots.spilled[i];
        }
        return queued;
    }
    // Makes the first `queued` calls.
    void flush(std::size_t queued) {
        for (std::size_t i = 0; i < queued; ++i) {
            const Op& op = m_ops[i];
            if (op.point) {
                m_surface.Circle(op.point->x, op.point->y, QuadTree::kPointRadius);
            } else {
                m_surface.Line(op.box.x1, op.box.y1, op.box.x2, op.box.y2, LineShape::Box);
            }
        }
    }

  private:
    struct Op {
        Bounds box;
        const PointClass* point;  // a circle at this point, or else the box
    };

    // The four-slot step: all four inline slots are copied behind the queue's end, whatever
    // the count, and the end then moves past `count` of them; the slots past it (empty: null)
    // are written over by whatever is queued next, never made into calls. A loop of
    // `count` steps would instead branch on each node's count, which follows the drawing and
    // which no predictor learns (the redraw of 100k points took a quarter longer that way).
    // Fetching an empty slot's null pointer does nothing. Only `point` is written: what marks
    // an entry a circle.
    std::size_t queueInlinePoints(std::size_t queued, const Node& node) {
        for (std::uint32_t i = 0; i < kInlinePoints; ++i) {
            PointClass* const point = node.slots.inlined[i];
            __builtin_prefetch(point);
            m_ops[queued + i].point = point;
        }
        return queued + node.count;
    }

    static constexpr std::size_t kRun = 256;

    DrawingSurface& m_surface;
    std::array<Op, kRun> m_ops;
};

}  // namespace drawonme::quadtree_storage
