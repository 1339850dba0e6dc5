/*
 * Records, for each move given in order, whether inserting its point into the held tree stored it
 * and whether that insertion split a node. These are kept as 1-based move numbers in two ascending
 * vectors. reset clears everything and replays a span through add, so both paths yield the same
 * numbers. after and before binary-search either vector.
 */
#include "app/timeline/moments.h"

#include <algorithm>
#include <utility>

#include "geometry/point_class.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

void Moments::reset(Ref<QuadTree> tree, std::span<const MouseEvent> moves) {
    clear();
    m_tree = std::move(tree);
    for (const MouseEvent& move : moves) {
        add(move);
    }
}

void Moments::add(const MouseEvent& move) {
    // Counted before the early return, so moves without a button, or with no tree, still take a
    // number and later numbers stay aligned.
    ++m_moves;
    if (move.button <= 0 || !m_tree) {
        return;
    }
    const auto point = makeRef<PointClass>();
    point->Init(move.x, move.y);
    InsertOutcome outcome;
    // The return value overwrites whatever Insert wrote into outcome.stored.
    outcome.stored = m_tree->Insert(point, outcome);
    if (outcome.stored) {
        // Ascending without sorting, since m_moves only grows between clears.
        m_stores.push_back(m_moves);
    }
    if (outcome.split) {
        m_splits.push_back(m_moves);
    }
}

void Moments::clear() noexcept {
    m_tree = {};
    m_moves = 0;
    m_splits.clear();
    m_stores.clear();
}

std::optional<std::size_t> Moments::after(const std::vector<std::size_t>& moves,
                                          std::size_t position) {
    // Needs ascending input. With moves {2, 3, 5} and position 3, upper_bound skips the equal 3
    // and gives 5.
    const auto next = std::upper_bound(moves.begin(), moves.end(), position);
    return next == moves.end() ? std::nullopt : std::optional<std::size_t>(*next);
}

std::optional<std::size_t> Moments::before(const std::vector<std::size_t>& moves,
                                           std::size_t position) {
    const auto next = std::lower_bound(moves.begin(), moves.end(), position);
    // With {2, 3, 5} and position 3, lower_bound lands on 3, so the element before it, 2, is
    // returned.
    return next == moves.begin() ? std::nullopt : std::optional<std::size_t>(*(next - 1));
}

}  // namespace drawonme
