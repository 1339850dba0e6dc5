/*
 * Builds a uniform grid over the root box. The constructor checks the cell size and the box,
 * builds one Axis per direction (start, end, step, cell count) and allocates one point vector per
 * cell, row by row. insert and query turn coordinates into cell indices through Axis::indexOf and
 * spanOf. nearest walks rings of cells outward, using NearestSoFar to skip cells and to decide
 * when to stop. Cell edges are never stored; Axis::edge computes them.
 */
#include "structures/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "itemstack/runtime_error.h"
#include "quadtree/quad_tree.h"
#include "structures/nearest_so_far.h"

namespace drawonme {

namespace {

// Keeps root edges whole and within ±2^23, which the exactness of Axis::edge relies on.
constexpr float kLargestEdge = 0x1p23F;

// Rejects NaN, infinities and fractions as well as values beyond the limit.
bool wholeWithinLimit(float v) {
    return std::isfinite(v) && v == std::floor(v) && std::abs(v) <= kLargestEdge;
}

float clampTo(float v, float low, float high) noexcept {
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

// start + i * step: whole numbers below 2^24, so the Double sum is exact, and so is the Single.
float Grid::Axis::edge(std::size_t i) const noexcept {
    return static_cast<float>(static_cast<double>(start) +
                              static_cast<double>(i) * static_cast<double>(step));
}

// The quotient gives the index or one beside it, which the exact comparisons with the edges
// put right.
std::size_t Grid::Axis::indexOf(float v) const noexcept {
    const double guess = std::floor((static_cast<double>(v) - start) / step);
    // A guess at or below zero becomes 0, and one past the end becomes count - 1, so the loops
    // start in range. Example: start 0, step 10, v 25 gives guess 2; edge(2) is 20 and edge(3) is
    // 30, so 2 stands.
    std::size_t i = guess <= 0 ? 0 : std::min(static_cast<std::size_t>(guess), count - 1);
    // Steps back while v lies before the cell's left edge, then forward while it reaches the next
    // edge; a v equal to an edge goes to the cell starting there.
    while (i > 0 && v < edge(i)) {
        --i;
    }
    while (i + 1 < count && v >= edge(i + 1)) {
        ++i;
    }
    return i;
}

Grid::Span Grid::Axis::spanOf(float low, float high) const noexcept {
    // Clamps the range to the axis so indexOf only sees values within [start, end].
    const float from = low > start ? low : start;
    const float to = high < end ? high : end;  // a NaN high sets no limit
    Span span{indexOf(from), indexOf(to)};
    // The range is half-open, so a cell starting exactly at `to` is not met. Example: start 0,
    // step 10, high 20 gives indexOf 2; edge(2) is 20, so last becomes 1.
    if (span.last > span.first && edge(span.last) >= to) {
        --span.last;  // `to` itself lies outside the range
    }
    return span;
}

Grid::Grid(const Bounds& root, CellSize cells) : m_root(root) {
    if (cells.width < CellSize::kMin || cells.width > CellSize::kMaxWidth ||
        cells.height < CellSize::kMin || cells.height > CellSize::kMaxHeight) {
        throw RuntimeError("Invalid procedure call: a grid's cells are whole pixels from " +
                           std::to_string(CellSize::kMin) + "x" + std::to_string(CellSize::kMin) +
                           " to " + std::to_string(CellSize::kMaxWidth) + "x" +
                           std::to_string(CellSize::kMaxHeight) + ", not " +
                           std::to_string(cells.width) + "x" + std::to_string(cells.height));
    }
    if (!wholeWithinLimit(root.x1) || !wholeWithinLimit(root.y1) || !wholeWithinLimit(root.x2) ||
        !wholeWithinLimit(root.y2) || !(root.x1 < root.x2) || !(root.y1 < root.y2)) {
        throw RuntimeError(
            "Invalid procedure call: a grid's root box needs whole-number edges within "
            "+-8388608, its top-left corner above and to the left of its bottom-right");
    }
    // The cell count is the length divided by the step, rounded up, so a partial last cell counts:
    // length 25 and step 10 give 3 cells, the last one 5 wide.
    auto axis = [](float start, float end, std::int32_t step) {
        const auto length = static_cast<std::size_t>(end - start);
        const auto steps = static_cast<std::size_t>(step);
        return Axis{start, end, step, (length + steps - 1) / steps};
    };
    m_x = axis(root.x1, root.x2, cells.width);
    m_y = axis(root.y1, root.y2, cells.height);
    if (m_x.count * m_y.count > kMaxCells) {
        throw RuntimeError("Invalid procedure call: a grid holds at most " +
                           std::to_string(kMaxCells) + " cells, not " + std::to_string(m_x.count) +
                           " x " + std::to_string(m_y.count));
    }
    m_cells.resize(m_x.count * m_y.count);
}

Bounds Grid::cellRegion(std::size_t column, std::size_t row) const noexcept {
    // The far edges are clamped to the root box, which cuts the last column and row short.
    return {m_x.edge(column), m_y.edge(row), std::min(m_x.edge(column + 1), m_x.end),
            std::min(m_y.edge(row + 1), m_y.end)};
}

bool Grid::insert(float x, float y) {
    if (!contains(m_root, x, y)) {
        return false;
    }
    // Cell index is row * columns + column, the same layout cell() reads.
    m_cells[m_y.indexOf(y) * m_x.count + m_x.indexOf(x)].push_back({x, y});
    ++m_points;
    return true;
}

TreeFigures Grid::figures() const {
    // Each cell counts as a node, and the grid has no levels below the root.
    return {m_points, m_cells.size(), 0};
}

std::vector<StoredPoint> Grid::query(const Bounds& range, QueryFigures& work) const {
    // Figures are reset first, so reused work holds only this query's counts.
    work = {};
    std::vector<StoredPoint> found;
    // spanOf needs a range that meets the axis, so a range outside the root box returns here with
    // nothing found.
    if (!intersects(m_root, range)) {
        return found;
    }
    const Span columns = m_x.spanOf(range.x1, range.x2);
    const Span rows = m_y.spanOf(range.y1, range.y2);
    for (std::size_t row = rows.first; row <= rows.last; ++row) {
        for (std::size_t column = columns.first; column <= columns.last; ++column) {
            // Every cell in the span counts as visited, empty ones included.
            ++work.nodesVisited;
            for (const StoredPoint& point : cell(column, row)) {
                ++work.pointsTested;
                if (contains(range, point.x, point.y)) {
                    found.push_back(point);
                }
            }
        }
    }
    work.pointsFound = found.size();
    return found;
}

// Ring r is the cells r columns or rows away from the first one, whichever is more. A cell of
// a farther ring is at least as far as the cell of ring r met by moving it towards the first
// cell (the distance to a column or row does not grow on the way), so once every cell of a
// ring is farther than the point kept, every cell beyond is too.
std::optional<StoredPoint> Grid::nearest(float x, float y, NearestFigures& work) const {
    work = {};
    // With no points, no ring could ever hold a kept point, so the search returns at once.
    if (std::isnan(x) || std::isnan(y) || m_points == 0) {
        return std::nullopt;
    }
    NearestSoFar best(x, y);
    // The search starts from the cell nearest the position: clamping moves a position outside the
    // box onto its edge, and indexOf of end gives the last cell.
    const auto firstColumn =
        static_cast<std::ptrdiff_t>(m_x.indexOf(clampTo(x, m_x.start, m_x.end)));
    const auto firstRow = static_cast<std::ptrdiff_t>(m_y.indexOf(clampTo(y, m_y.start, m_y.end)));
    const auto columns = static_cast<std::ptrdiff_t>(m_x.count);
    const auto rows = static_cast<std::ptrdiff_t>(m_y.count);
    // The last ring is the farthest the first cell lies from any side of the grid. Example: 10
    // columns with first column 2 gives 7 on that side.
    const std::ptrdiff_t lastRing =
        std::max({firstColumn, columns - 1 - firstColumn, firstRow, rows - 1 - firstRow});
    for (std::ptrdiff_t ring = 0; ring <= lastRing; ++ring) {
        bool allFarther = true;
        auto look = [&](std::ptrdiff_t column, std::ptrdiff_t row) {
            const auto c = static_cast<std::size_t>(column);
            const auto r = static_cast<std::size_t>(row);
            const Bounds region = cellRegion(c, r);
            const RegionBound bound = best.boundOf(region);
            // allFarther needs every cell of the ring strictly farther, while excludes also skips
            // a cell at the kept distance whose points cannot come before the kept one in reading
            // order.
            allFarther = allFarther && best.fartherThanKept(bound);
            if (best.excludes(region, bound)) {
                return;
            }
            ++work.nodesVisited;
            for (const StoredPoint& point : cell(c, r)) {
                ++work.pointsTested;
                best.offer(point);
            }
        };
        // A ring is the border of a square of side 2*ring+1 around the first cell: its top and
        // bottom rows in full, and only the end cells of the rows between, all clipped to the
        // grid. For ring 0, top equals bottom, so only the first cell is looked at.
        const std::ptrdiff_t top = firstRow - ring;
        const std::ptrdiff_t bottom = firstRow + ring;
        const std::ptrdiff_t left = firstColumn - ring;
        const std::ptrdiff_t right = firstColumn + ring;
        for (std::ptrdiff_t row = std::max<std::ptrdiff_t>(top, 0);
             row <= std::min(bottom, rows - 1); ++row) {
            if (row == top || row == bottom) {
                for (std::ptrdiff_t column = std::max<std::ptrdiff_t>(left, 0);
                     column <= std::min(right, columns - 1); ++column) {
                    look(column, row);
                }
            } else {
                // A side that falls outside the grid is skipped rather than clamped, since
                // clamping would revisit inner cells.
                if (left >= 0) {
                    look(left, row);
                }
                if (right < columns) {
                    look(right, row);
                }
            }
        }
        // The search stops only once a point is kept; otherwise the loop runs out at lastRing.
        if (best.kept() && allFarther) {
            break;
        }
    }
    return best.kept();
}

void Grid::draw(DrawingSurface& surface) const {
    surface.Line(m_root.x1, m_root.y1, m_root.x2, m_root.y2, LineShape::Box);
    // Lines start at index 1, because the box outline already draws the outer edges.
    for (std::size_t column = 1; column < m_x.count; ++column) {
        const float x = m_x.edge(column);
        surface.Line(x, m_root.y1, x, m_root.y2, LineShape::Box);
    }
    for (std::size_t row = 1; row < m_y.count; ++row) {
        const float y = m_y.edge(row);
        surface.Line(m_root.x1, y, m_root.x2, y, LineShape::Box);
    }
    for (const std::vector<StoredPoint>& points : m_cells) {
        for (const StoredPoint& point : points) {
            surface.Circle(point.x, point.y, QuadTree::kPointRadius);
        }
    }
}

}  // namespace drawonme
