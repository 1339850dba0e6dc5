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
//
// The root is the tree. Its rectangle and Capacity can change after it split (Init,
// setCapacity); its children keep the rectangles they were cut from and the Capacity the
// root had then.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

class DrawingSurface;

// What one Query does, told while it does it, for those who want to count or show the work.
// Like an InsertObserver, it must not change or walk the tree it is told about (Insert,
// Subdivide, Draw or Query of it) before the call that tells it returns.
class QueryObserver {
  public:
    virtual ~QueryObserver() = default;
    // A node whose rectangle the range reaches, so that its points are tested; in pre-order.
    virtual void visited(const Bounds& box) = 0;
    // A point of a visited node tested against the range, and whether it lies inside; in
    // the order of the result.
    virtual void tested(const PointClass& point, bool found) = 0;
};

// What one Insert does, told while it does it. Depth 0 is the root.
class InsertObserver {
  public:
    virtual ~InsertObserver() = default;
    // A full node that split into four; `held` are its points, which stay where they are.
    virtual void split(const Bounds& box, int depth, std::span<PointClass* const> held) = 0;
    // The point now stored in the node with this rectangle.
    virtual void stored(const PointClass& point, const Bounds& box, int depth) = 0;
};

// Like every object of the program, a tree belongs to one thread: reference counts are not
// atomic, and Draw and Query may move where the nodes are kept in memory (never the nodes,
// their points or any order), so even two queries of one tree must not run at once on two
// threads.
class QuadTree final : public Object {
  public:
    static constexpr std::string_view kClassName = "QuadTree";

    QuadTree();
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
    // nothing, when the point lies outside the tree's rectangle, or when the root is full and
    // none of its children (cut from an earlier rectangle, see Init) holds the point.
    bool Insert(const Ref<PointClass>& point_);
    bool Insert(const Ref<PointClass>& point_, InsertObserver& observer);
    // Gives the root four new, empty children cut from its rectangle now; children it had
    // are dropped with their points. Insert splits nodes itself and never calls it.
    void Subdivide();
    // Draws the tree on the main window (see draw). Returns Empty.
    Variant Draw() const;
    // Draws every node's box and every stored point as a circle of radius kPointRadius on
    // `surface`, in pre-order: a node's box, its own points in insertion order, then its
    // children.
    void draw(DrawingSurface& surface) const;

    // Internal: for the program's own code, not part of the class's published interface.
    // A new stack holding every stored point inside `range`, in pre-order (a node's own
    // points in insertion order, then each child's share). Never the empty reference.
    [[nodiscard]] Ref<VBSTack> Query(const RectangleClass& range) const;
    [[nodiscard]] Ref<VBSTack> Query(const RectangleClass& range, QueryObserver& observer) const;

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }

    // Inspection for tests and benchmarks: levels below this node (0 for a leaf), nodes
    // in the tree, and whether this node has children.
    [[nodiscard]] int depth() const noexcept;
    [[nodiscard]] std::size_t nodeCount() const noexcept;
    [[nodiscard]] bool divided() const noexcept;

    static constexpr std::int32_t kDefaultCapacity = 4;
    static constexpr float kPointRadius = 3;

  private:
    // The nodes, their points and the walks over them (quad_tree.cpp, on the storage of
    // quadtree/node_storage.h). Draw and Query are const yet may move the node groups in
    // memory: see Nodes::keepInWalkOrder.
    struct Nodes;

    std::int32_t m_capacity = kDefaultCapacity;
    std::unique_ptr<Nodes> m_nodes;
};

}  // namespace drawonme
