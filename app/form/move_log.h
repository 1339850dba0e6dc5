#pragma once

// The log of the last few moves in words, each sentence built from what the tree reported of
// its own walks: "stored (212, 140) at depth 3", "the node (160, 120)–(320, 240) held 4 points
// and split into four", "found 7 points, visited 9 nodes, tested 23 points".

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "geometry/bounds.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

// The sentences, in UTF-8. Coordinates are written as the shortest text of their Single.
[[nodiscard]] std::string splitSentence(const InsertWork::Split& split);
// Where Insert put the point, or that the tree does not cover it.
[[nodiscard]] std::string storedSentence(const InsertWork& insert);
[[nodiscard]] std::string querySentence(const QueryFigures& query);

// What one move did, its sentences in the order things happened, joined by "; ": the split
// and the storing when a button was held (`insert`), then the query.
[[nodiscard]] std::string describeMove(const InsertWork* insert, const QueryFigures& query);

// The entries of the last kMoves moves, oldest first, each numbered by its move.
class MoveLog {
  public:
    static constexpr std::size_t kMoves = 6;

    void add(const std::string& entry);
    [[nodiscard]] const std::deque<std::string>& entries() const noexcept { return m_entries; }
    void clear() noexcept;
    void swap(MoveLog& other) noexcept {
        m_entries.swap(other.m_entries);
        std::swap(m_moves, other.m_moves);
    }

  private:
    std::deque<std::string> m_entries;
    std::size_t m_moves = 0;
};

}  // namespace drawonme
