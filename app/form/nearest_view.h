#pragma once

// The view of a nearest search, drawn over the mouse cycle's picture while the user has it on:
// the boxes of the nodes the search visited and of those it skipped, the points it tested, the
// nearest point ringed, and a legend that names them.
//
// The ring's dark brown stays apart from the picture's black and red and from the query view's
// colours (app/form/query_view.h) for the common colour-vision deficiencies: simulated as there,
// no pair comes closer than a CIEDE2000 difference of 15 (brown and red 15.2 for protanopia,
// brown and purple 16.3 for tritanopia), and it has 10.9:1 contrast on white. The view reuses
// the query view's green for the nodes visited, its purple for the points tested and its grey
// for the nodes skipped. docs/query_colours.py prints the table for both views.

#include "app/form/query_view.h"
#include "drawing/surface.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

namespace nearest_view {

inline constexpr Colour kNearest = RGB(96, 48, 0);  // dark brown, 10.9:1 on white
inline constexpr Colour kVisitedNode = query_view::kVisitedNode;
inline constexpr Colour kSkippedNode = query_view::kLegendFrame;
inline constexpr Colour kTestedPoint = query_view::kTestedPoint;

// Every colour the view draws in, besides the picture's own.
inline constexpr Colour kColours[] = {kNearest, kVisitedNode, kSkippedNode, kTestedPoint};

// The ring's radius: twice a point's and more, so that it rings the point's own circle.
inline constexpr float kRingRadius = 7;

inline constexpr int kLegendWidth = 166;
inline constexpr int kLegendHeight = 60;

}  // namespace nearest_view

// Draws the view of `work` on `surface`, whose picture the cycle has drawn: the skipped nodes'
// boxes, then the visited ones over them, the points tested, the ring around the nearest
// point with a line from it to the pointer, and last the legend, in the
// corner of the client area across from the cursor on both axes, or, when the query's view
// takes that corner (`besideQueryLegend`), the one across on the x axis alone.
void drawNearestView(DrawingSurface& surface, const NearestWork& work, bool besideQueryLegend);

}  // namespace drawonme
