#pragma once

#include <string_view>

#include "itemstack/object.h"

namespace drawonme {

// A point in the plane with Single coordinates. Points are shared, never copied: the point
// the window makes at the cursor is the object the tree stores and a query returns.
class PointClass final : public Object {
  public:
    static constexpr std::string_view kClassName = "PointClass";

    float x = 0;
    float y = 0;

    void Init(float x_, float y_) noexcept {
        x = x_;
        y = y_;
    }

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }
    // Answers "x" and "y" (in any letter case) with the current value, as a Single.
    [[nodiscard]] Variant member(std::string_view name) const override;
};

}  // namespace drawonme
