#pragma once

// The view of a query's work, drawn over the mouse cycle's picture while the user has it on:
// the boxes of the nodes the query visited, the 80 x 60 search box, the points it tested but
// did not find, and a legend that names them (so a picture with the view says so).
//
// The colours stay apart from the picture's own black and red, from the white background and
// from each other for the common colour-vision deficiencies. Simulated for protanopia,
// deuteranopia and tritanopia (Machado et al., full severity), no two of black, red and these
// three come closer than a CIEDE2000 difference of 17 (black and red themselves are 36 apart
// for protanopia), and each has at least the 3:1 contrast against white that non-text marks
// need. The blue and purple are Paul Tol's, the green Okabe and Ito's. docs/query_colours.py
// prints the table.

#include "drawing/surface.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

namespace query_view {

inline constexpr Colour kVisitedNode = RGB(0, 158, 115);    // bluish green, 3.4:1 on white
inline constexpr Colour kSearchBox = RGB(48, 96, 224);      // blue, 5.4:1
inline constexpr Colour kTestedPoint = RGB(170, 51, 119);   // purple, 6.1:1
inline constexpr Colour kLegendFrame = RGB(118, 118, 118);  // grey, 4.5:1

// Every colour the view draws in, besides the picture's own.
inline constexpr Colour kColours[] = {kVisitedNode, kSearchBox, kTestedPoint, kLegendFrame};

// The legend's size in pixels, and its distance from the client area's edges.
inline constexpr int kLegendWidth = 166;
inline constexpr int kLegendHeight = 61;
inline constexpr int kLegendMargin = 4;

// A legend's box, `width` x `height` pixels from (left, top): white, framed in the grey above.
// Every view's legend stands in one.
void drawLegendFrame(DrawingSurface& surface, float left, float top, int width, int height);

}  // namespace query_view

// Draws the view of `work` on `surface`, whose picture the cycle has drawn: the visited nodes'
// boxes in pre-order, then the search box over them so that its outline reads whole, then a
// circle of the tree's point radius over each point tested and not found (the found ones are
// the cycle's red), and last the legend, in the corner of the client area farthest from the
// search box.
void drawQueryView(DrawingSurface& surface, const QueryWork& work);

}  // namespace drawonme
