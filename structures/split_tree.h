#pragma once

// SplitTree: a tree whose every node holds one stored point and divides its region at that
// point, the first point being the root: the textbook point quadtree and the k-d tree
// (structures/point_quadtree.h, structures/kd_tree.h) differ only in how a node divides.
//
// A `Split` rule says it:
//   static constexpr unsigned kChildren;                       // 4 or 2
//   static constexpr StructureKind kKind;
//   // The child a point at (x, y) goes to below a node holding `at` at depth `depth`.
//   static unsigned childOf(const StoredPoint& at, int depth, float x, float y);
//   // That child's region, cut from the node's region, half-open like every box.
//   static Bounds regionOf(unsigned child, const StoredPoint& at, int depth, const Bounds& region);
//   // The node's dividing lines, each clipped to the node's region.
//   static void drawLines(DrawingSurface&, const StoredPoint& at, int depth, const Bounds& region);
// Children are numbered so that a point with the larger coordinate goes to the larger number
// on each axis, and the walks visit them in that order.
//
// The nodes lie in one array, in the order stored, each naming its children by index; the
// walks keep their pending nodes on a heap-allocated stack or queue, so no walk recurses.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

template <class Split>
class SplitTree final : public Structure {
  public:
    explicit SplitTree(const Bounds& root) noexcept : m_root(root) {}

    [[nodiscard]] StructureKind kind() const noexcept override { return Split::kKind; }
    bool insert(float x, float y) override;
    [[nodiscard]] TreeFigures figures() const override;
    [[nodiscard]] std::vector<StoredPoint> query(const Bounds& range,
                                                 QueryFigures& work) const override;
    [[nodiscard]] std::optional<StoredPoint> nearest(float x, float y,
                                                     NearestFigures& work) const override;
    void draw(DrawingSurface& surface) const override;

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  private:
    struct Node {
        StoredPoint point;
        std::array<std::uint32_t, Split::kChildren> children;
    };

    Bounds m_root;
    std::vector<Node> m_nodes;  // the root first, then in the order stored
    int m_depth = 0;            // of the deepest node
};

}  // namespace drawonme
