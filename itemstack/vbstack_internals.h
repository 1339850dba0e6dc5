#pragma once

// For the program's own libraries only, not for users of VBSTack: fast paths that reach the
// stack's slots directly. The quadtree's range query fills a new stack with many objects one
// by one; these make that cheap without widening the class's interface.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "itemstack/vbstack.h"

namespace drawonme {

struct VBSTackInternals {
    // Room for `items` items in all, so that the pushes that follow do not move the slots.
    // Only a hint: neither count nor the bounds change.
    static void reserveItems(VBSTack& stack, std::size_t items) {
        if (items > stack.m_items.capacity()) {
            stack.m_items.reserve(items);
        }
    }

    // What Push does with an item that holds `object`, without the general path's copies.
    static void pushObject(VBSTack& stack, Object& object) {
        const auto slot = static_cast<std::size_t>(stack.count);
        if (stack.count >= 0 && slot == stack.m_items.size() &&
            stack.count < std::numeric_limits<std::int32_t>::max()) {
            stack.m_items.emplace_back(Ref<Object>(&object));
            stack.m_hasArray = true;
            stack.count = static_cast<std::int32_t>(slot) + 1;
        } else {
            stack.Push(Variant(Ref<Object>(&object)));
        }
    }
};

}  // namespace drawonme
