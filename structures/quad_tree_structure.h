#pragma once

// This project's quadtree as one of the structures: a QuadTree (quadtree/quad_tree.h) over the
// root box, asked through its own Insert, Query, Nearest and draw, so that its figures and
// picture are the window's. Its nearest point is the one QuadTree::Nearest finds.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/bounds.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"
#include "structures/structure.h"

namespace drawonme {

class QuadTreeStructure final : public Structure {
  public:
    // A new tree over `root` whose nodes hold `capacity` points. Throws RuntimeError for a
    // capacity below 1.
    QuadTreeStructure(const Bounds& root, std::int32_t capacity);
    // The tree a host already has, shared: what this stores goes into it.
    explicit QuadTreeStructure(Ref<QuadTree> tree) noexcept : m_tree(std::move(tree)) {}

    [[nodiscard]] StructureKind kind() const noexcept override { return StructureKind::QuadTree; }
    bool insert(float x, float y) override;
    [[nodiscard]] TreeFigures figures() const override;
    [[nodiscard]] std::vector<StoredPoint> query(const Bounds& range,
                                                 QueryFigures& work) const override;
    [[nodiscard]] std::optional<StoredPoint> nearest(float x, float y,
                                                     NearestFigures& work) const override;
    void draw(DrawingSurface& surface) const override;

    [[nodiscard]] const Ref<QuadTree>& tree() const noexcept { return m_tree; }

  private:
    Ref<QuadTree> m_tree;
};

}  // namespace drawonme
