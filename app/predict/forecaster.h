#pragma once

// Forecaster: what each move of a drawing will do, found before the move is made. It keeps a
// tree of its own that follows the drawing's moves, built as the window builds its tree (the
// same box and capacity), and for each move says where Insert will store its point and which
// box it will split (QuadTree::predictInsert on the tree as it stands), then takes the move
// and runs the move's query on the tree as the insertion left it, as the mouse cycle does.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/events/mouse_event.h"
#include "geometry/bounds.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

// How the window builds its tree and queries it.
struct TreeSettings {
    Bounds box;  // the root's box: the client area
    std::int32_t capacity = QuadTree::kDefaultCapacity;
    float searchHalfWidth = 40;  // the search box around the pointer
    float searchHalfHeight = 30;

    friend bool operator==(const TreeSettings& a, const TreeSettings& b) noexcept {
        return a.box.x1 == b.box.x1 && a.box.y1 == b.box.y1 && a.box.x2 == b.box.x2 &&
               a.box.y2 == b.box.y2 && a.capacity == b.capacity &&
               a.searchHalfWidth == b.searchHalfWidth && a.searchHalfHeight == b.searchHalfHeight;
    }
};

// One move, foreseen.
struct Foresight {
    std::size_t move = 0;  // 1 for the drawing's first move
    MouseEvent event;
    // Where the point will go, when a button is held (whether stored or not).
    std::optional<InsertWork> insert;
    // The move's query, on the tree after the insertion: what the cycle's red points come from.
    Bounds searchBox;
    QueryFigures query;
    // The tree before the move, and its nodes after it.
    std::size_t pointsBefore = 0;
    std::size_t nodesBefore = 1;
    std::size_t nodesAfter = 1;

    [[nodiscard]] bool splits() const noexcept { return insert && insert->split.has_value(); }
    [[nodiscard]] bool stores() const noexcept { return insert && insert->storedAtDepth; }
};

class Forecaster {
  public:
    explicit Forecaster(const TreeSettings& settings);

    // The tree as the moves taken so far left it.
    [[nodiscard]] const QuadTree& tree() const noexcept { return *m_tree; }
    [[nodiscard]] std::size_t movesTaken() const noexcept { return m_movesTaken; }
    [[nodiscard]] const TreeSettings& settings() const noexcept { return m_settings; }

    // What `move` will do to the tree as it stands; the insertion's part only (no query).
    [[nodiscard]] Foresight foresee(const MouseEvent& move) const;
    // Finishes `foresight` (from foresee) by taking its move: stores the point and runs the
    // move's query, whose figures it fills in.
    void take(Foresight& foresight);

  private:
    TreeSettings m_settings;
    Ref<QuadTree> m_tree;
    std::size_t m_movesTaken = 0;
    std::size_t m_points = 0;
    std::size_t m_nodes = 1;
};

// The search box the mouse cycle queries around (x, y): each edge a Single sum.
[[nodiscard]] Bounds searchBoxAround(float x, float y, const TreeSettings& settings) noexcept;

}  // namespace drawonme
