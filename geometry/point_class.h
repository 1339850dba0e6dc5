#pragma once

#include <cstddef>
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

    // Points come from a pool: the program makes one on every mouse move and a drawing holds
    // a million. Under AddressSanitizer the pool's free slots are poisoned, so that a point
    // used after its release is reported there too.
    [[nodiscard]] static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Answers "x" and "y" (in any letter case) with the current value, as a Single.
    [[nodiscard]] Variant member(std::string_view name) const override;
};

}  // namespace drawonme
