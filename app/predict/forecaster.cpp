/*
 * Keeps a private quad tree in step with the drawing's moves. foresee reports on a move against
 * the tree as it stands, without changing it; take then applies that same move by inserting its
 * point and running its search-box query. Each foresight has to be taken before the next is made,
 * because take copies its node count into the running state.
 */
#include "app/predict/forecaster.h"

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"

namespace drawonme {

Forecaster::Forecaster(const TreeSettings& settings)
    : m_settings(settings), m_tree(makeRef<QuadTree>()) {
    const auto box = makeRef<RectangleClass>();
    box->Init(settings.box.x1, settings.box.y1, settings.box.x2, settings.box.y2);
    m_tree->Init(*box, settings.capacity);
}

Foresight Forecaster::foresee(const MouseEvent& move) const {
    Foresight foresight;
    foresight.move = m_movesTaken + 1;
    foresight.event = move;
    if (move.button > 0) {
        foresight.insert = m_tree->predictInsert(move.x, move.y);
    }
    foresight.pointsBefore = m_points;
    foresight.nodesBefore = m_nodes;
    // A split turns one leaf into the parent of four new children, so the node count grows by
    // exactly four; a move without a split leaves it as it is.
    foresight.nodesAfter = m_nodes + (foresight.splits() ? 4 : 0);
    foresight.searchBox = searchBoxAround(move.x, move.y, m_settings);
    return foresight;
}

void Forecaster::take(Foresight& foresight) {
    const MouseEvent& move = foresight.event;
    ++m_movesTaken;
    if (move.button > 0) {
        const auto point = makeRef<PointClass>();
        point->Init(move.x, move.y);
        // Only a point that Insert reports as stored counts toward the pointsBefore of later
        // moves.
        if (m_tree->Insert(point)) {
            ++m_points;
        }
    }
    m_nodes = foresight.nodesAfter;
    const Bounds& box = foresight.searchBox;
    const auto range = makeRef<RectangleClass>();
    range->Init(box.x1, box.y1, box.x2, box.y2);
    // Reset first, so that the figures Query writes describe this move's query alone; the returned
    // stack itself is not used.
    foresight.query = {};
    [[maybe_unused]] const Ref<VBSTack> found = m_tree->Query(*range, foresight.query);
}

// Example: the pointer at (100, 50) with half sizes 40 and 30 gives the box from (60, 20) to (140,
// 80).
Bounds searchBoxAround(float x, float y, const TreeSettings& settings) noexcept {
    return {x - settings.searchHalfWidth, y - settings.searchHalfHeight,
            x + settings.searchHalfWidth, y + settings.searchHalfHeight};
}

}  // namespace drawonme
