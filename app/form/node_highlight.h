#pragma once

// The node chosen in the tree view, shown on the picture while the tree view is on: its box
// outlined and each point it holds itself ringed, in one colour, with a legend that names them.
//
// The colour, a pink, stays a CIEDE2000 difference of at least 16 from the picture's white,
// black and red and from the query and nearest views' colours for protanopia, deuteranopia
// and tritanopia (docs/query_colours.py checks it with them), with the 3:1 contrast against
// white that marks need; the ring, wider than the points' circles, says the same without the
// colour.

#include <cstddef>
#include <optional>

#include "app/form/query_view.h"
#include "drawing/surface.h"
#include "quadtree/quarter.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

namespace node_highlight {

inline constexpr Colour kHighlight = RGB(0xcc, 0x77, 0xaa);
inline constexpr Colour kLegendFrame = query_view::kLegendFrame;
inline constexpr float kRingRadius = 6;

inline constexpr int kLegendWidth = 166;
inline constexpr int kLegendHeight = 40;
inline constexpr int kLegendMargin = query_view::kLegendMargin;

}  // namespace node_highlight

// The index in `tree` of the node at `path`, or of its deepest ancestor that `tree` has (a
// drawing shown at an earlier move may not have split so far).
[[nodiscard]] std::size_t nodeAtOrAbove(const TreeSnapshot& tree, NodePath path);

// Outlines tree.nodes[index]'s box, rings its own points, and draws the legend in the corner
// across left and right from (x, y), on its side up and down.
void drawNodeHighlight(DrawingSurface& surface, const TreeSnapshot& tree, std::size_t index,
                       float x, float y);

}  // namespace drawonme
