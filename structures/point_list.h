#pragma once

// PointList: the stored points in the order stored, and nothing else; the baseline that every
// query and search tests whole. It is one node (its work counts 1 node visited).

#include <optional>
#include <vector>

#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

class PointList final : public Structure {
  public:
    explicit PointList(const Bounds& root) noexcept : m_root(root) {}

    [[nodiscard]] StructureKind kind() const noexcept override { return StructureKind::List; }
    bool insert(float x, float y) override;
    [[nodiscard]] TreeFigures figures() const override;
    [[nodiscard]] std::vector<StoredPoint> query(const Bounds& range,
                                                 QueryFigures& work) const override;
    [[nodiscard]] std::optional<StoredPoint> nearest(float x, float y,
                                                     NearestFigures& work) const override;
    // The root box, then the points in the order stored.
    void draw(DrawingSurface& surface) const override;

  private:
    Bounds m_root;
    std::vector<StoredPoint> m_points;
};

}  // namespace drawonme
