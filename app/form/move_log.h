#pragma once

// The log of the last few moves in words, each sentence built from what the tree reported of
// its own walks: "stored (212, 140) at depth 3", "the node (160, 120)–(320, 240) held 4 points
// and split into four", "found 7 points, visited 9 nodes, tested 23 points".

#include <cstddef>
#include <deque>
#include <string>

#include "geometry/bounds.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

// The sentences, in UTF-8. Coordinates are written as the shortest text of their Single.
[[nodiscard]] std::string splitSentence(const InsertWork::Split& split);
// Where Insert put the point, or that the tree does not cover it.
[[nodiscard]] std::string storedSentence(const InsertWork& insert);
[[nodiscard]] std::string querySentence(const QueryFigures& query);
// "nearest (212, 87), 14.2 px away; visited 6 nodes, tested 19 points", or "no point stored; …".
[[nodiscard]] std::string nearestSentence(const NearestWork& nearest);

// What one move did, its sentences in the order things happened, joined by "; ": the split
// and the storing when a button was held (`insert`), then the query, then the nearest search
// when it was shown.
[[nodiscard]] std::string describeMove(const InsertWork* insert, const QueryFigures& query,
                                       const NearestWork* nearest = nullptr);

// The entries of the last kMoves cycles, oldest first: "move 7: …" for the drawing's move 7,
// "pointer at move 7, not kept: …" for a look at the drawing as it stood after move 7.
class MoveLog {
  public:
    static constexpr std::size_t kMoves = 6;

    void add(std::size_t move, const std::string& entry);
    void addLook(std::size_t atMove, const std::string& entry);
    [[nodiscard]] const std::deque<std::string>& entries() const noexcept { return m_entries; }
    void clear() noexcept { m_entries.clear(); }
    void swap(MoveLog& other) noexcept { m_entries.swap(other.m_entries); }

  private:
    void push(std::string entry);

    std::deque<std::string> m_entries;
};

}  // namespace drawonme
