#pragma once

// The moments of a drawing that a learner looks for: the moves that store a point and, among
// them, the moves that split a node. They are found by inserting each move's point into a tree
// of their own, made as the drawing's form makes its tree, told only whether an insertion split
// a node (no path recorded), so that the drawing's own cycle is not slowed.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "app/events/mouse_event.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

class Moments {
  public:
    // Starts over with `tree`, empty, and the moves of a drawing from its first.
    void reset(Ref<QuadTree> tree, std::span<const MouseEvent> moves);
    // The drawing's next move, after every move given so far.
    void add(const MouseEvent& move);
    // Forgets everything: no tree, no moves.
    void clear() noexcept;

    // Move numbers (1 for the first move), ascending.
    [[nodiscard]] const std::vector<std::size_t>& splits() const noexcept { return m_splits; }
    [[nodiscard]] const std::vector<std::size_t>& stores() const noexcept { return m_stores; }

    // The first of `moves` after `position`, or the last before it; nullopt when there is none.
    [[nodiscard]] static std::optional<std::size_t> after(const std::vector<std::size_t>& moves,
                                                          std::size_t position);
    [[nodiscard]] static std::optional<std::size_t> before(const std::vector<std::size_t>& moves,
                                                           std::size_t position);

  private:
    Ref<QuadTree> m_tree;
    std::size_t m_moves = 0;
    std::vector<std::size_t> m_splits;
    std::vector<std::size_t> m_stores;
};

}  // namespace drawonme
