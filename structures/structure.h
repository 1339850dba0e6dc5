#pragma once

// The structures a drawing's points can be kept in, side by side: this project's quadtree, the
// textbook point quadtree, the k-d tree, a grid of cells and the plain list. Each stores the
// points a root box holds, in the order given, and answers the same questions exactly for
// Single coordinates: its figures, a range query with its work, the nearest point with its
// work, and its drawing.
//
// The work of a range query: `nodesVisited` counts the nodes (cells) whose region meets the
// box, each reached through its parent as a walk from the root reaches it (the list counts 1);
// `pointsTested` the points compared with the box, every point of a visited node (the list:
// all); `pointsFound` those inside it. The points found are the same whatever the structure.
//
// The nearest point is the nearest by Euclidean distance, decided exactly
// (geometry/distance_order.h); among equally near points the first in reading order (the
// smaller y, then the smaller x). None for an empty structure or a position with a NaN
// coordinate.
//
// No walk recurses: a chain of nodes as long as the points (a straight stroke in the point
// quadtree or the k-d tree) costs heap memory, never stack.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

// A point as a structure keeps it: its coordinates.
struct StoredPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const StoredPoint&, const StoredPoint&) = default;
};

// The structures, in the order a report lists them.
enum class StructureKind : std::uint8_t { QuadTree, PointQuadTree, KdTree, Grid, List };

inline constexpr StructureKind kStructureKinds[] = {
    StructureKind::QuadTree, StructureKind::PointQuadTree, StructureKind::KdTree,
    StructureKind::Grid, StructureKind::List};

// "quadtree", "point-quadtree", "kd-tree", "grid", "list".
[[nodiscard]] std::string_view structureName(StructureKind kind) noexcept;
// The kind of that name, or nullopt.
[[nodiscard]] std::optional<StructureKind> structureNamed(std::string_view name) noexcept;

// The size of a grid's cells in whole pixels.
struct CellSize {
    std::int32_t width = 40;
    std::int32_t height = 30;

    static constexpr std::int32_t kMin = 4;
    static constexpr std::int32_t kMaxWidth = 641;
    static constexpr std::int32_t kMaxHeight = 481;

    friend bool operator==(const CellSize&, const CellSize&) = default;
};

class Structure {
  public:
    virtual ~Structure() = default;
    Structure(const Structure&) = delete;
    Structure& operator=(const Structure&) = delete;

    [[nodiscard]] virtual StructureKind kind() const noexcept = 0;
    // Stores the point when the root box holds it (half-open, as geometry/bounds.h decides);
    // returns whether it did.
    virtual bool insert(float x, float y) = 0;
    // Points stored, nodes (cells for the grid, 1 for the list; a tree of one-point nodes
    // with no point has none) and the levels below the root (0 for the grid and the list).
    [[nodiscard]] virtual TreeFigures figures() const = 0;
    // The stored points inside `range`, in the order the walk meets them, and its work.
    [[nodiscard]] virtual std::vector<StoredPoint> query(const Bounds& range,
                                                         QueryFigures& work) const = 0;
    // The nearest stored point to (x, y), and the nodes (cells) the search visited and the
    // points it tested.
    [[nodiscard]] virtual std::optional<StoredPoint> nearest(float x, float y,
                                                             NearestFigures& work) const = 0;
    // The structure in the foreground colour: the root box, its dividing lines or cells, and
    // each stored point as the quadtree draws one (a circle of QuadTree::kPointRadius).
    virtual void draw(DrawingSurface& surface) const = 0;

  protected:
    Structure() = default;
};

// What the structures are built with besides their root box.
struct StructureSettings {
    std::int32_t capacity = 4;  // the quadtree's
    CellSize cells{};           // the grid's
};

// A new, empty structure over `root`. Throws RuntimeError for settings it cannot be built
// with (a capacity below 1, a grid that the root box does not suit: see Grid).
[[nodiscard]] std::unique_ptr<Structure> makeStructure(StructureKind kind, const Bounds& root,
                                                       const StructureSettings& settings);

}  // namespace drawonme
