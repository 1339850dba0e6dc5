#include "itemstack/vbstack.h"

#include <algorithm>
#include <limits>

namespace drawonme {

std::int32_t VBSTack::upperBound() const noexcept {
    return m_hasArray ? static_cast<std::int32_t>(m_items.size()) - 1 : -1;
}

std::size_t VBSTack::itemsHeld() const noexcept {
    return std::min(static_cast<std::size_t>(std::max(count, 0)), m_items.size());
}

void VBSTack::requireRoomFor(std::size_t items) {
    if (items > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw RuntimeError("Overflow: a VBSTack holds at most 2147483647 items");
    }
}

void VBSTack::reserveFor(std::size_t size) {
    if (size > m_items.capacity()) {
        m_items.reserve(std::max(size, 2 * m_items.capacity()));
    }
}

void VBSTack::Push(const Variant& item) {
    const auto slot = static_cast<std::size_t>(std::max(count, 0));
    requireRoomFor(slot + 1);
    // Copy first: `item` may be a slot of this stack, which growing would move.
    Variant copy = item;
    // Grows by exactly one slot as far as the bounds go; the vector keeps spare capacity.
    m_items.resize(slot + 1);
    m_hasArray = true;
    m_items[slot] = std::move(copy);
    count = static_cast<std::int32_t>(slot) + 1;
}

Variant VBSTack::pop() {
    Variant result;
    if (count > 0 && std::cmp_less_equal(count, m_items.size())) {
        result = m_items[static_cast<std::size_t>(count) - 1];
    }
    count = count > 0 ? count - 1 : 0;  // a count written below 0 cannot go lower
    if (count == 0) {
        Free();
    } else {
        m_items.resize(std::min(m_items.size(), static_cast<std::size_t>(count)));
    }
    return result;
}

void VBSTack::Free() {
    // The old slots are released only after the new shape is in place, so an object whose
    // destruction reaches back into this stack finds it consistent.
    std::vector<Variant> old(1);
    m_items.swap(old);
    m_hasArray = true;
    count = 0;
}

Variant VBSTack::GetItem(const Variant& Index) const {
    const std::int32_t i = Index.toLong();
    if (i < 0 || !lessOrEqual(Index, Variant(upperBound()))) {
        return {};
    }
    return m_items[static_cast<std::size_t>(i)];
}

void VBSTack::SetItem(const Variant& Index, const Variant& item) {
    const std::int32_t i = Index.toLong();
    if (i < 0 || !lessOrEqual(Index, Variant(upperBound()))) {
        return;
    }
    m_items[static_cast<std::size_t>(i)] = item;
}

void VBSTack::Append(const VBSTack& s) {
    Concat(s);
}

void VBSTack::Concat(const VBSTack& s) {
    // Reads only the items that `s` holds when the call starts, so joining a stack to itself
    // doubles it. Room is reserved before anything changes and copying a Variant cannot
    // fail, so a failure (out of memory) leaves this stack as it was.
    const std::size_t m = s.itemsHeld();
    if (m == 0) {
        return;
    }
    const auto first = static_cast<std::size_t>(std::max(count, 0));
    requireRoomFor(first + m);
    reserveFor(first + m);
    m_items.resize(first);  // drops the spare slot of an emptied stack
    for (std::size_t j = 0; j < m; ++j) {
        m_items.push_back(s.m_items[j]);  // no reallocation: the room is reserved
    }
    m_hasArray = true;
    count = static_cast<std::int32_t>(m_items.size());
}

Ref<VBSTack> VBSTack::ArrayCopy() const {
    auto copy = makeRef<VBSTack>();
    copy->Concat(*this);
    return copy;
}

Ref<VBSTack> VBSTack::Subset(std::int32_t start, std::int32_t count_) const {
    auto result = makeRef<VBSTack>();
    // The end is exclusive; computed in 64 bits, so count_ - 1 cannot overflow.
    const std::int64_t begin = std::max<std::int64_t>(start, 0);
    const std::int64_t end = std::min<std::int64_t>(count_, static_cast<std::int64_t>(itemsHeld()));
    for (std::int64_t i = begin; i < end; ++i) {
        result->Push(m_items[static_cast<std::size_t>(i)]);
    }
    return result;
}

}  // namespace drawonme
