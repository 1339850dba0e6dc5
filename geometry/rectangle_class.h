#pragma once

// An axis-aligned rectangle given by two corner points. It is half-open: a point (x, y) is
// inside when TopLeft.x <= x < BotRight.x and TopLeft.y <= y < BotRight.y. The corners are
// not normalised, so a rectangle with its corners in the wrong order contains nothing.

#include <string_view>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "itemstack/object.h"

namespace drawonme {

class RectangleClass final : public Object {
  public:
    static constexpr std::string_view kClassName = "RectangleClass";

    // The corners are created on first use: a read that finds a corner empty first stores
    // a new point at (0, 0). A caller holding a corner shares it with the rectangle.
    [[nodiscard]] const Ref<PointClass>& TopLeft();
    // Write by value copy: the existing corner takes the coordinates of `point`.
    void letTopLeft(const PointClass& point);
    // Write by reference copy: the corner becomes `point`, which may be Nothing.
    void setTopLeft(Ref<PointClass> point) noexcept { m_topLeft = std::move(point); }

    [[nodiscard]] const Ref<PointClass>& BotRight();
    void letBotRight(const PointClass& point);
    void setBotRight(Ref<PointClass> point) noexcept { m_botRight = std::move(point); }

    // Sets the corners' coordinates, unchanged and in this order; the corner objects stay
    // the same, so whoever holds one sees the new values.
    void Init(float x1, float y1, float x2, float y2);

    // Written as four exact comparisons, so a NaN in the point or in TopLeft excludes, and
    // a NaN in BotRight lifts that limit.
    [[nodiscard]] bool contains(const PointClass& point) const noexcept;

    // True exactly when some point lies inside both rectangles by `contains`; false for
    // rectangles that lie apart, touch only along an edge, or are empty.
    [[nodiscard]] bool Intersects(const RectangleClass& AABB) const noexcept;

    // The four coordinates, reading a corner not yet created as (0, 0), which is what its
    // creation would give; so reading them creates nothing.
    [[nodiscard]] Bounds bounds() const noexcept;

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }

  private:
    Ref<PointClass> m_topLeft;
    Ref<PointClass> m_botRight;
};

}  // namespace drawonme
