/*
 * Tracks the index where each stroke begins, plus a stack of strokes taken back. reset scans a
 * whole span at once. added must follow each single append. undo moves the tail from the last
 * start into the stack. redo appends it back and records its start at the old size. m_buttonUp,
 * set by buttonUp, undo and redo, makes the next held move begin a new stroke.
 */
#include "app/timeline/strokes.h"

#include <cassert>
#include <iterator>
#include <utility>

namespace drawonme {

namespace {

bool held(const MouseEvent& move) noexcept {
    return move.button > 0;
}

}  // namespace

void Strokes::reset(std::span<const MouseEvent> moves) {
    m_starts.clear();
    m_undone.clear();
    m_buttonUp = true;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // For buttons 0, 1, 1, 0, 2, the starts found are {1, 4}.
        if (held(moves[i]) && (i == 0 || !held(moves[i - 1]))) {
            m_starts.push_back(i);
        }
    }
}

void Strokes::added(std::span<const MouseEvent> moves) {
    assert(!moves.empty() && "a move was added");
    const std::size_t last = moves.size() - 1;
    if (!held(moves[last])) {
        return;
    }
    // A reported button-up splits two held runs with no move between them.
    if (m_buttonUp || last == 0 || !held(moves[last - 1])) {
        m_starts.push_back(last);
    }
    m_buttonUp = false;
}

void Strokes::undo(std::vector<MouseEvent>& moves) {
    assert(canUndo() && m_starts.back() < moves.size() && "a stroke to undo");
    const auto start = moves.begin() + static_cast<std::ptrdiff_t>(m_starts.back());
    m_undone.emplace_back(std::make_move_iterator(start), std::make_move_iterator(moves.end()));
    moves.erase(start, moves.end());
    m_starts.pop_back();
    m_buttonUp = true;
}

void Strokes::redo(std::vector<MouseEvent>& moves) {
    assert(canRedo() && "a stroke to redo");
    // Recorded before the insert, so it points at the restored stroke's first move.
    m_starts.push_back(moves.size());
    moves.insert(moves.end(), m_undone.back().begin(), m_undone.back().end());
    m_undone.pop_back();
    m_buttonUp = true;
}

}  // namespace drawonme
