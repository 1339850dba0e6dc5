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
#include <optional>
#include <string_view>

#include "geometry/bounds.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"
#include "quadtree/quarter.h"
#include "quadtree/tree_snapshot.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

class DrawingSurface;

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
    void class_initialize() noexcept {
        m_capacity = kDefaultCapacity;
        ++m_changes;
    }
    // Copies the rectangle's four coordinates (the node keeps no reference to it) and sets
    // Capacity. Keeps the points and children the node already has. Throws RuntimeError for
    // a capacity below 1.
    void Init(const RectangleClass& Boundary_, std::int32_t capacity_ = kDefaultCapacity);
    // Stores the point in this tree, sharing the caller's object. Returns false, changing
    // nothing, when the point lies outside the tree's rectangle, or when the root is full and
    // none of its children (cut from an earlier rectangle, see Init) holds the point.
    bool Insert(const Ref<PointClass>& point_);
    // The same Insert, telling `work` where the point went and which node split on the way.
    bool Insert(const Ref<PointClass>& point_, InsertWork& work);
    // The same Insert, telling `outcome` only whether it split a node.
    bool Insert(const Ref<PointClass>& point_, InsertOutcome& outcome);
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
    // The same Query, counting in `figures` the nodes it visits and the points it tests and
    // finds, or recording in `work` each node's box and each point tested, as the walk goes.
    [[nodiscard]] Ref<VBSTack> Query(const RectangleClass& range, QueryFigures& figures) const;
    [[nodiscard]] Ref<VBSTack> Query(const RectangleClass& range, QueryWork& work) const;
    // The stored point nearest to (x, y) by Euclidean distance, decided exactly for Single
    // coordinates; among equally near points, the one first in reading order (the smaller y,
    // then the smaller x), and among points at one position any of them (compareNearest in
    // geometry/distance_order.h). Nothing for a tree that stores no point, or a position with
    // a NaN coordinate.
    // Points are found by the coordinates they were stored with, as Query finds them.
    [[nodiscard]] Ref<PointClass> Nearest(float x, float y) const;
    // The same search, counting in `figures` the nodes it visits and the points it tests, or
    // recording in `work` the nodes it visits and skips and the points it tests.
    [[nodiscard]] Ref<PointClass> Nearest(float x, float y, NearestFigures& figures) const;
    [[nodiscard]] Ref<PointClass> Nearest(float x, float y, NearestWork& work) const;
    // The tree's points, nodes and depth.
    [[nodiscard]] TreeFigures figures() const noexcept;
    // What Insert of a point at (x, y) would do now, changing nothing: the node it would split,
    // where it would store the point, or that it would not store it.
    [[nodiscard]] InsertWork predictInsert(float x, float y) const;
    // The deepest node whose box holds (x, y), as the tree decides (a point on a split line
    // belongs to the east or south quarter); nullopt when the root's box does not hold it.
    [[nodiscard]] std::optional<NodePath> locate(float x, float y) const;
    // Every node's box, depth and own points, in pre-order.
    [[nodiscard]] TreeSnapshot snapshot() const;

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }

    // Inspection for tests and benchmarks: levels below this node (0 for a leaf), nodes
    // in the tree, and whether this node has children.
    [[nodiscard]] int depth() const noexcept;
    [[nodiscard]] std::size_t nodeCount() const noexcept;
    [[nodiscard]] bool divided() const noexcept;

    static constexpr std::int32_t kDefaultCapacity = 4;
    static constexpr float kPointRadius = 3;

    // Tells the tree's states apart, and this tree from every other one the program made: a
    // host that keeps something made from the tree (a copy, a layout) makes it again when the
    // version it made it from is not the tree's now. Every Insert, Init, Subdivide and change
    // of Capacity is a new version; Query, Draw and Nearest are not.
    struct Version {
        std::uint64_t tree = 0;
        std::uint64_t changes = 0;

        friend bool operator==(const Version&, const Version&) = default;
    };
    [[nodiscard]] Version version() const noexcept { return {m_id, m_changes}; }

  private:
    // The nodes, their points and the walks over them (quad_tree.cpp, on the storage of
    // quadtree/node_storage.h). Draw and Query are const yet may move the node groups in
    // memory: see Nodes::keepInWalkOrder.
    struct Nodes;

    std::int32_t m_capacity = kDefaultCapacity;
    std::unique_ptr<Nodes> m_nodes;
    std::uint64_t m_id;  // from a count of the trees made, in the constructor
    std::uint64_t m_changes = 0;
};

}  // namespace drawonme
