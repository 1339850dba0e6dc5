#pragma once

// The quadtree's storage: how its nodes and their points are laid out in memory. Private to
// the quadtree's own sources; quad_tree.h only names it.
//
// - A Node holds the index of its children's group, the number of points it holds, and up to
//   four of them inline; a node that holds more (only past the depth limit, or a root whose
//   Capacity was raised) keeps them all in a block of a SlotArena instead.
// - The four children of a node lie together, as one Group of a GroupArena, addressed by a
//   32-bit index.
// - A node's rectangle is not stored. Every rectangle below the root is a quarter of its
//   parent's, and Quarters is the one place that cuts a rectangle into its quarters: the
//   walks start from the root's rectangle and work out each child's on the way down. The
//   point where a divided node's rectangle is cut is kept with its children's group, worked
//   out once when it split: a walk going down takes it from there, with no arithmetic.
// - Capacity is not stored per node either: every node below the root has the capacity the
//   root had when it last split (children take their parent's, and a non-root node's never
//   changes).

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

// Where a rectangle is cut into its quarters.
struct SplitPoint {
    float x;
    float y;
};

struct Group {
    SplitPoint split;           // where the parent's rectangle was cut into these four
    std::array<Node, 4> nodes;  // indexed by Quadrant
};

#if UINTPTR_MAX == UINT64_MAX
// The memory per point (bench/README.md) rests on these sizes: a group is two and a half
// cache lines and a bit.
static_assert(sizeof(Node) == 40);
static_assert(sizeof(Group) == 168);
#endif

// The four quarters of a rectangle, cut at its split point: the rectangles of a node's
// children, and which of them a point belongs to.
class Quarters {
  public:
    // The split point is the midpoints, summed in double and halved, then rounded to Single
    // once.
    explicit Quarters(const Bounds& box) noexcept
        : m_box(box),
          m_mx(static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5)),
          m_my(static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5)) {}
    // The quarters of a rectangle whose split point was worked out before (the one a Group
    // keeps), so that none is worked out again.
    Quarters(const Bounds& box, SplitPoint split) noexcept
        : m_box(box), m_mx(split.x), m_my(split.y) {}

    [[nodiscard]] SplitPoint split() const noexcept { return {m_mx, m_my}; }

    // The quarter's rectangle. A point on a split line belongs to the east or south side.
    [[nodiscard]] Bounds operator[](unsigned quadrant) const noexcept {
        const bool east = (quadrant & 1U) != 0;
        const bool south = (quadrant & 2U) != 0;
        return {east ? m_mx : m_box.x1, south ? m_my : m_box.y1, east ? m_box.x2 : m_mx,
                south ? m_box.y2 : m_my};
    }
    // The only quarter whose rectangle can hold (x, y), whatever the rectangle (NaN and
    // infinite edges included): each axis's side is the one comparison with the split. It
    // does hold the point when the cut rectangle does and the cut shrinks it.
    [[nodiscard]] unsigned quadrantOf(float x, float y) const noexcept {
        return (x >= m_mx ? 1U : 0U) | (y >= m_my ? 2U : 0U);
    }
    // A rectangle's edges (x1, y1, x2, y2), as the descent of Insert keeps them.
    using Edges = std::array<float, 4>;
    // quadrantOf and operator[] in one step, for a rectangle cut at `split` whose edges are
    // `edges`: returns the quarter that can hold (x, y) and makes `edges` that quarter's. The
    // sides follow the points, which no branch predictor learns, so each changed edge is
    // stored through an index worked out from its comparison, with no branch.
    [[nodiscard]] static unsigned narrow(SplitPoint split, float x, float y,
                                         Edges& edges) noexcept {
        const unsigned east = x >= split.x ? 1U : 0U;
        const unsigned south = y >= split.y ? 1U : 0U;
        edges[2 - 2 * east] = split.x;  // x1 of an east quarter, x2 of a west one
        edges[3 - 2 * south] = split.y;
        return east | south << 1U;
    }
    // Whether each quarter is smaller than the rectangle on both axes; false once the Single
    // precision of either axis runs out (or for NaN edges), which is what bounds the depth.
    [[nodiscard]] bool shrink() const noexcept {
        return m_box.x1 < m_mx && m_mx < m_box.x2 && m_box.y1 < m_my && m_my < m_box.y2;
    }

  private:
    Bounds m_box;
    float m_mx;
    float m_my;
};

// The groups of every divided node, allocated in chunks; a group given back is reused.
//
// Groups lie in the order they were allocated, which is the order the nodes split in, not the
// order the walks read them. putInWalkOrder moves them into that order, and the arena counts
// the groups allocated since, so that the tree can tell when that is worth doing again.
class GroupArena {
  public:
    // A group of four empty nodes, the children of a node cut at `split`: the one given back
    // last, or else a new one.
    [[nodiscard]] GroupIndex allocate(SplitPoint split);
    void release(GroupIndex group) noexcept;

    // Groups in use, and those among them allocated since the last putInWalkOrder.
    [[nodiscard]] GroupIndex live() const noexcept { return m_live; }
    [[nodiscard]] GroupIndex outOfOrder() const noexcept { return m_outOfOrder; }
    // Moves the groups into the order in which a pre-order walk from group 0 (the root's
    // children, which must be in use) reads them, group 0 staying first, with every node's
    // children index following its group. Drops the groups given back. Leaves the arena as
    // it was if it cannot get the memory it needs.
    void putInWalkOrder();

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
    // Every node of every group, given back or not, in no particular order.
    template <class Function>
    void forEachNode(Function function) {
        for (GroupIndex g = 0; g < m_used; ++g) {
            for (Node& node : (*this)[g].nodes) {
                function(node);
            }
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

}  // namespace drawonme::quadtree_storage
