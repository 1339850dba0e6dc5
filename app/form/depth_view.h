#pragma once

// The view of the tree's depth, drawn as the picture's ground while the user has it on: each
// node's box filled with its depth's colour, deeper boxes over their parents, so that every
// place shows the depth of the deepest node that holds it; the boxes (and, unless hidden, the
// points) drawn over that as always; and a legend that names the colours.
//
// The scale is ColorBrewer's sequential YlGnBu in nine classes: its lightness falls step by
// step from the root's pale yellow to a dark blue, so that it reads in order for the common
// colour-vision deficiencies too (the order is carried by lightness, not by hue alone). Depth 8
// and deeper share the darkest class.

#include "app/form/query_view.h"
#include "drawing/surface.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

namespace depth_view {

inline constexpr Colour kScale[] = {
    RGB(0xff, 0xff, 0xd9), RGB(0xed, 0xf8, 0xb1), RGB(0xc7, 0xe9, 0xb4),
    RGB(0x7f, 0xcd, 0xbb), RGB(0x41, 0xb6, 0xc4), RGB(0x1d, 0x91, 0xc0),
    RGB(0x22, 0x5e, 0xa8), RGB(0x25, 0x34, 0x94), RGB(0x08, 0x1d, 0x58),
};
inline constexpr int kClasses = static_cast<int>(sizeof kScale / sizeof kScale[0]);
inline constexpr Colour kLegendFrame = query_view::kLegendFrame;

// The colour of a node at `depth` (0 for the root).
[[nodiscard]] constexpr Colour colourOf(int depth) noexcept {
    return kScale[depth < 0 ? 0 : depth >= kClasses ? kClasses - 1 : depth];
}

// The legend's size in pixels.
inline constexpr int kLegendWidth = 166;
inline constexpr int kLegendHeight = 40;
inline constexpr int kLegendMargin = query_view::kLegendMargin;

}  // namespace depth_view

// Fills every node's box of `tree` with its depth's colour, in pre-order.
void shadeByDepth(DrawingSurface& surface, const TreeSnapshot& tree);
// Every node's box outline in the foreground colour, in pre-order, as the tree draws them but
// without their points.
void drawBoxesOnly(DrawingSurface& surface, const TreeSnapshot& tree);
// The legend of the depth scale, in the corner of the client area on the side of (x, y) across
// and at the far side up and down (the query's legend takes the corner across on both), with a
// line saying the points are hidden when they are.
void drawDepthLegend(DrawingSurface& surface, float x, float y, bool pointsHidden);

}  // namespace drawonme
