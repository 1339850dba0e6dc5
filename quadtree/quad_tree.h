#pragma once

// QuadTree: a point quadtree over a half-open rectangle. Each node stores up to Capacity
// points itself; a point that reaches a full node makes it split into four equal quarters
// (once) and goes on to the quarter that contains it. Points stay where they were stored, so
// inner nodes hold points too, and the tree only grows.
//
// Children are visited in the order NorthWest, NorthEast, SouthWest, SouthEast everywhere
// (insertion, query, drawing); north is the smaller y. A point on a split line belongs to
// the east or south side.
//
// Depth is bounded: a full node splits only while its split point lies strictly inside its
// rectangle on both axes. Past that (coincident points, after the Single precision of the
// coordinates runs out) the node keeps further points itself, beyond Capacity. So no point
// is lost, and no rectangle yields more than about 300 levels.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

class DrawingSurface;

class QuadTree final : public Object {
  public:
    static constexpr std::string_view kClassName = "QuadTree";

    QuadTree() noexcept { class_initialize(); }
    ~QuadTree() override;
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    // The number of points this node stores itself before new points go to its children.
    [[nodiscard]] std::int32_t Capacity() const noexcept { return m_capacity; }
    // Throws RuntimeError for a capacity below 1, which would make every node split at once.
    void setCapacity(std::int32_t capacity);

    // True when `o` holds the empty object reference (Nothing); false for anything else.
    [[nodiscard]] static bool IsNothing(const Variant& o) noexcept { return o.isNothing(); }
    // Resets Capacity to 4; runs when a node is created.
    void class_initialize() noexcept { m_capacity = kDefaultCapacity; }
    // Copies the rectangle's four coordinates (the node keeps no reference to it) and sets
    // Capacity. Keeps the points and children the node already has. Throws RuntimeError for
    // a capacity below 1.
    void Init(const RectangleClass& Boundary_, std::int32_t capacity_ = kDefaultCapacity);
    // Stores the point in this tree, sharing the caller's object. Returns false, changing
    // nothing, when the point lies outside the tree's rectangle.
    bool Insert(const Ref<PointClass>& point_);
    // Gives this node four new, empty children; children it had are dropped with their
    // points. Insert calls it on a full node that has no children yet.
    void Subdivide();
    // Draws every node's box and every stored point as a circle of radius 3 on the main
    // window, in pre-order: a node's box, its own points in insertion order, then its
    // children. Returns Empty.
    Variant Draw() const;

    // Internal: for the program's own code, not part of the class's published interface.
    // A new stack holding every stored point inside `range`, in pre-order (a node's own
    // points in insertion order, then each child's share). Never the empty reference.
    [[nodiscard]] Ref<VBSTack> Query(const RectangleClass& range) const;

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }

    // Inspection for tests and benchmarks: levels below this node (0 for a leaf), nodes
    // in the tree, and whether this node has children.
    [[nodiscard]] int depth() const noexcept;
    [[nodiscard]] std::size_t nodeCount() const noexcept;
    [[nodiscard]] bool divided() const noexcept { return m_root.children != kNoChildren; }

    static constexpr std::int32_t kDefaultCapacity = 4;
    static constexpr float kPointRadius = 3;

  private:
    // Node layout. A node is 40 bytes: the index of its children's group, the number of points
    // it holds, and up to four of them inline; a node that holds more (only past the depth
    // limit, or a root whose Capacity was raised) keeps them all in a block instead. A node's
    // rectangle is not stored: it follows from the root's by the split arithmetic, so walks
    // compute it on the way down. Capacity is not stored per node either: every node below
    // the root has the capacity the root had when it last split (children take their
    // parent's, and a non-root node's never changes).
    using GroupIndex = std::uint32_t;
    static constexpr GroupIndex kNoChildren = ~GroupIndex{0};
    static constexpr std::uint32_t kInlinePoints = 4;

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
    };
    enum Quadrant : std::uint8_t { NorthWest, NorthEast, SouthWest, SouthEast };
    struct Group {
        std::array<Node, 4> nodes;  // indexed by Quadrant
    };

    // The four children of every divided node, allocated together in chunks and addressed
    // by a 32-bit index; a group given back is reused.
    class GroupArena {
      public:
        [[nodiscard]] GroupIndex allocate();
        void release(GroupIndex group) noexcept;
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

      private:
        static constexpr unsigned kChunkShift = 10;
        static constexpr GroupIndex kChunkGroups = GroupIndex{1} << kChunkShift;
        std::vector<std::unique_ptr<Group[]>> m_chunks;
        GroupIndex m_used = 0;
        GroupIndex m_free = kNoChildren;  // list linked through nodes[0].children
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

    [[nodiscard]] std::int32_t capacityOf(const Node& node) const noexcept {
        return &node == &m_root ? m_capacity : m_childCapacity;
    }
    // Starts loading all the cache lines of a group.
    void prefetchGroup(GroupIndex group) const noexcept {
        const auto* bytes = reinterpret_cast<const char*>(&m_groups[group]);
        for (std::size_t offset = 0; offset < sizeof(Group); offset += 64) {
            __builtin_prefetch(bytes + offset);
        }
    }
    void append(Node& node, PointClass& point);
    void subdivide(Node& node);
    void releasePoints(Node& node) noexcept;
    void releaseSubtree(Node& node) noexcept;
    void gather(const Node& node, const Bounds& box, const Bounds& range,
                std::vector<PointClass*>& candidates) const;
    class DrawQueue;
    void draw(const Node& node, const Bounds& box, DrawQueue& queue) const;
    [[nodiscard]] int depthBelow(const Node& node) const noexcept;
    [[nodiscard]] std::size_t countNodes(const Node& node) const noexcept;

    Node m_root;
    Bounds m_boundary;    // the root's rectangle
    Bounds m_splitBasis;  // the rectangle the root's children were cut from
    std::int32_t m_capacity = kDefaultCapacity;
    std::int32_t m_childCapacity = kDefaultCapacity;
    GroupArena m_groups;
    SlotArena m_slots;
    // Query's scratch list, kept to save an allocation per query.
    mutable std::vector<PointClass*> m_candidates;
};

}  // namespace drawonme
