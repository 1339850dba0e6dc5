#pragma once

// Grid: the root box cut into cells of W x H pixels counted from its top-left corner, the last
// column and row cut short by the box's edges. A point goes to the cell that holds it, each
// cell half-open like every box, and each cell keeps its points in the order stored.
//
// Cell edges are exact Singles: the root box must have whole-number edges within +-2^23, with
// its top-left corner above and left of its bottom-right, and at most kMaxCells cells.
//
// The nearest search looks at the cells in rings around the cell nearest to the position, each
// ring in reading order, and stops at the first ring whose every cell lies farther than the
// point kept; it visits the cells of the rings it looks at that could still hold a better
// point (empty ones included), testing their points.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

class Grid final : public Structure {
  public:
    // Throws RuntimeError for a cell size outside CellSize's limits or a root box the grid
    // does not suit (see above).
    Grid(const Bounds& root, CellSize cells);

    [[nodiscard]] StructureKind kind() const noexcept override { return StructureKind::Grid; }
    bool insert(float x, float y) override;
    [[nodiscard]] TreeFigures figures() const override;
    [[nodiscard]] std::vector<StoredPoint> query(const Bounds& range,
                                                 QueryFigures& work) const override;
    [[nodiscard]] std::optional<StoredPoint> nearest(float x, float y,
                                                     NearestFigures& work) const override;
    // The root box, the cells' inner lines (the vertical ones first, left to right, then the
    // horizontal ones, top to bottom) and the points, cell by cell in reading order.
    void draw(DrawingSurface& surface) const override;

    [[nodiscard]] std::size_t columns() const noexcept { return m_x.count; }
    [[nodiscard]] std::size_t rows() const noexcept { return m_y.count; }
    // The cell's region, within the root box.
    [[nodiscard]] Bounds cellRegion(std::size_t column, std::size_t row) const noexcept;

    static constexpr std::size_t kMaxCells = std::size_t{1} << 20;

  private:
    // The columns (rows) whose span meets [low, high) within the root box, on one axis.
    struct Span {
        std::size_t first = 0;
        std::size_t last = 0;  // inclusive
    };
    struct Axis {
        float start = 0;
        float end = 0;
        std::int32_t step = 0;
        std::size_t count = 0;

        [[nodiscard]] float edge(std::size_t i) const noexcept;
        // The index whose span holds v, for v within [start, end]; the last one for end.
        [[nodiscard]] std::size_t indexOf(float v) const noexcept;
        // The indices whose spans meet [low, high), which must meet [start, end).
        [[nodiscard]] Span spanOf(float low, float high) const noexcept;
    };

    [[nodiscard]] const std::vector<StoredPoint>& cell(std::size_t column,
                                                       std::size_t row) const noexcept {
        return m_cells[row * m_x.count + column];
    }

    Bounds m_root;
    Axis m_x;
    Axis m_y;
    std::size_t m_points = 0;
    std::vector<std::vector<StoredPoint>> m_cells;  // row by row
};

}  // namespace drawonme
