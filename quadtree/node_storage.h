#pragma once

// The quadtree's storage: how its nodes and their points are laid out in memory. Private to
// the quadtree's own sources; quad_tree.h only names it.
//
// A node is 40 bytes: the index of its children's group, the number of points it holds, and
// up to four of them inline; a node that holds more (only past the depth limit, or a root
// whose Capacity was raised) keeps them all in a block instead. A node's rectangle is not
// stored: it follows from the root's by the split arithmetic, so walks compute it on the way
// down. Capacity is not stored per node either: every node below the root has the capacity
// the root had when it last split (children take their parent's, and a non-root node's never
// changes).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/point_class.h"

namespace drawonme::quadtree_storage {

using GroupIndex = std::uint32_t;
inline constexpr GroupIndex kNoChildren = ~GroupIndex{0};
inline constexpr std::uint32_t kInlinePoints = 4;

struct Node {
    GroupIndex children = kNoChildren;  // its four children, NorthWest..SouthEast
    std::uint32_t count = 0;            // points held, in points()[0 .. count)
    union Slots {
        PointClass* inlined[kInlinePoints];
        PointClass** spilled;  // when count > kInlinePoints
    } slots{};                 // counted references, in insertion order

    [[nodiscard]] PointClass* const* points() const noexcept {
        return count <= kInlinePoints ? slots.inlined : slots.spilled;
    }
    [[nodiscard]] bool divided() const noexcept { return children != kNoChildren; }
};

enum Quadrant : std::uint8_t { NorthWest, NorthEast, SouthWest, SouthEast };

struct Group {
    std::array<Node, 4> nodes;  // indexed by Quadrant
};

// The four children of every divided node, allocated together in chunks and addressed by a
// 32-bit index; a group given back is reused.
//
// Groups lie in the order they were allocated, which is the order the nodes split in, not the
// order the walks read them. putInWalkOrder moves them into that order, and the arena counts
// the groups allocated since, so that the tree can tell when that is worth doing again.
class GroupArena {
  public:
    [[nodiscard]] GroupIndex allocate();
    void release(GroupIndex group) noexcept;

    // Groups in use, and those among them allocated since the last putInWalkOrder.
    [[nodiscard]] GroupIndex live() const noexcept { return m_live; }
    [[nodiscard]] GroupIndex outOfOrder() const noexcept { return m_outOfOrder; }
    // Moves the groups below `first` (the root's children, or kNoChildren) to the front of
    // the arena in pre-order of their parents, the order in which the walks read them, with
    // every node's children index following its group; returns first's new index. Drops the
    // groups given back. Leaves the arena as it was if it cannot get the memory it needs.
    [[nodiscard]] GroupIndex putInWalkOrder(GroupIndex first);

    template <class Function>
    void forEachNode(Function function) {
        for (GroupIndex g = 0; g < m_used; ++g) {
            for (Node& node : (*this)[g].nodes) {
                function(node);
            }
        }
    }
    [[nodiscard]] Group& operator[](GroupIndex group) noexcept {
        return m_chunks[group >> kChunkShift][group & (kChunkGroups - 1)];
    }
    [[nodiscard]] const Group& operator[](GroupIndex group) const noexcept {
        return m_chunks[group >> kChunkShift][group & (kChunkGroups - 1)];
    }
    // Starts loading all the cache lines of a group.
    void prefetch(GroupIndex group) const noexcept {
        const auto* bytes = reinterpret_cast<const char*>(&(*this)[group]);
        for (std::size_t offset = 0; offset < sizeof(Group); offset += 64) {
            __builtin_prefetch(bytes + offset);
        }
    }

  private:
    static constexpr unsigned kChunkShift = 10;
    static constexpr GroupIndex kChunkGroups = GroupIndex{1} << kChunkShift;
    std::vector<std::unique_ptr<Group[]>> m_chunks;
    GroupIndex m_used = 0;
    GroupIndex m_free = kNoChildren;  // list linked through nodes[0].children
    GroupIndex m_live = 0;
    GroupIndex m_outOfOrder = 0;
};

// Blocks of 2^k point slots for the nodes that hold more than kInlinePoints, carved from
// chunks, with a free list per size.
class SlotArena {
  public:
    [[nodiscard]] PointClass** allocate(unsigned sizeClass);
    void release(PointClass** block, unsigned sizeClass) noexcept;

  private:
    struct SizeClass {
        PointClass** free = nullptr;  // list linked through the first slot
        PointClass** next = nullptr;  // unused room of the newest chunk
        PointClass** end = nullptr;
    };
    std::array<SizeClass, 32> m_classes{};
    std::vector<std::unique_ptr<PointClass*[]>> m_chunks;
};

// A node's points spill into a block of 2^k slots, at least eight: the size follows from the
// count.
inline constexpr unsigned kSmallestSizeClass = 3;
[[nodiscard]] unsigned sizeClassFor(std::uint32_t count) noexcept;

// The point where a box splits into its four quarters.
struct SplitPoint {
    float mx;
    float my;
};

// The midpoints, summed in double and halved, then rounded to Single once.
[[nodiscard]] inline SplitPoint splitPointOf(const Bounds& box) noexcept {
    return {static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5),
            static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5)};
}

// Whether splitting at this point gives four quarters each smaller than the box, on both
// axes; false once the Single precision of either axis runs out (or for NaN edges), which is
// what bounds the depth.
[[nodiscard]] inline bool splitsBox(const Bounds& box, SplitPoint split) noexcept {
    return box.x1 < split.mx && split.mx < box.x2 && box.y1 < split.my && split.my < box.y2;
}

// Where a point lies among the four quarters of a box that splits at (mx, my): the formula
// for boxes that the split tiles, as every box that Insert splits is.
[[nodiscard]] inline unsigned quadrantOf(float x, float y, SplitPoint split) noexcept {
    return (x >= split.mx ? 1U : 0U) | (y >= split.my ? 2U : 0U);
}

// The children's rectangles, indexed by quadrant.
[[nodiscard]] inline Bounds childBox(const Bounds& b, SplitPoint split,
                                     unsigned quadrant) noexcept {
    const bool east = (quadrant & 1U) != 0;
    const bool south = (quadrant & 2U) != 0;
    return {east ? split.mx : b.x1, south ? split.my : b.y1, east ? b.x2 : split.mx,
            south ? b.y2 : split.my};
}

}  // namespace drawonme::quadtree_storage
