#pragma once

// VBSTack: a growable list of Variant items, addressed by a zero-based index and used as a
// stack whose top is the highest index.
//
// `count` is the number of items. The slot array (m_items) has three shapes:
//   never used: count 0, no array at all;
//   holding items: count >= 1, slots 0 to count - 1;
//   emptied: count 0, one spare slot 0 holding Empty (after Free, or a pop that empties it).
// The spare slot is no item, but GetItem and SetItem reach it, because their range test
// compares the index with the array's upper bound rather than with count.
//
// Every operation that fails leaves the stack exactly as it was.

#include <cstdint>
#include <string_view>
#include <vector>

#include "itemstack/object.h"
#include "itemstack/variant.h"

namespace drawonme {

class VBSTack final : public Object {
  public:
    static constexpr std::string_view kClassName = "VBSTack";

    // Public members, in declaration order. No operation of the stack touches `tag`.
    // `count` may be written from outside; the operations then stay within the array but
    // the invariants above no longer hold.
    Variant tag;
    std::int32_t count = 0;

    // Public operations, in the order of the class's interface.
    void Push(const Variant& item);
    // Takes the top item off and returns it; Empty when the stack is empty.
    Variant pop();
    // Drops every item, leaving the emptied shape.
    void Free();
    // The item at Index (an object shared, a plain value copied). Empty when Index itself,
    // before conversion, is above the array's upper bound (2.4 on a stack of three items),
    // when it converts to a negative number, and on a stack that never held an item.
    // Throws RuntimeError when Index does not convert to a Long.
    [[nodiscard]] Variant GetItem(const Variant& Index) const;
    // Replaces the item at Index; does nothing where GetItem would return Empty for lack
    // of a slot. Throws RuntimeError when Index does not convert to a Long.
    void SetItem(const Variant& Index, const Variant& item);
    // Takes out the item at Index (0 to count - 1) and closes the gap; always returns
    // Empty. Throws RuntimeError for an index that does not convert or lies outside.
    Variant Remove(const Variant& Index);
    // Puts item in at Index (0 to count) and moves the items from Index up by one.
    // Throws RuntimeError for an index that does not convert or lies outside.
    void Insert(const Variant& item, const Variant& Index);
    // Sorts the items in ascending order, stably: items that compare equal (the Integer 2
    // and the Long 2) keep their order. Numbers order by value, with Booleans among them
    // (True is -1) and NaNs after every number; strings order by their bytes; Empty counts
    // as 0 among numbers and as "" among strings. Throws RuntimeError, with the stack
    // unchanged, when the items hold an object or mix numbers with strings.
    void Sort();
    // The same as Concat.
    void Append(const VBSTack& s);
    // Appends every item of s in order, sharing objects and copying plain values; s may be
    // this stack, which then doubles. An empty s changes nothing.
    void Concat(const VBSTack& s);
    // A new stack holding the same items in the same order (objects shared).
    [[nodiscard]] Ref<VBSTack> ArrayCopy() const;
    // A new stack holding the items from start up to, not including, the index count_,
    // skipping what lies outside the stack.
    [[nodiscard]] Ref<VBSTack> Subset(std::int32_t start, std::int32_t count_) const;

    // Internal: for the program's own code, not part of the class's published interface.
    // min(max(value, lower), upper), returning one of its three arguments unchanged: with
    // lower above upper the result is upper; a tie keeps the earlier operand (value over
    // lower, then that over upper), which shows in the sign of a zero; a NaN value gives
    // lower, a NaN lower gives that NaN, and a NaN upper sets no upper limit.
    [[nodiscard]] static float Clamp(float value, float lower, float upper) noexcept;

    // Inspection of the slot array, for tests and invariant checks: whether an array
    // exists, and its upper bound (-1 when there is none).
    [[nodiscard]] bool hasArray() const noexcept { return m_hasArray; }
    [[nodiscard]] std::int32_t upperBound() const noexcept;

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }

  private:
    // The fast paths of the program's own libraries (itemstack/vbstack_internals.h).
    friend struct VBSTackInternals;

    // The number of items really held: count, unless it was written from outside, kept
    // within 0 and the slots that exist.
    [[nodiscard]] std::size_t itemsHeld() const noexcept;
    // Throws the overflow error unless `items` items fit the Long that count is.
    static void requireRoomFor(std::size_t items);
    // Makes room for `size` slots without changing any, growing the capacity geometrically
    // so that a run of Insert or Concat calls costs amortised time. The only step of a
    // growing operation that can fail; it runs before anything changes.
    void reserveFor(std::size_t size);

    // Slots 0 to upperBound(); the vector may keep spare capacity beyond its size.
    std::vector<Variant> m_items;
    bool m_hasArray = false;
};

}  // namespace drawonme
