#pragma once

// The cursor of looking without drawing, drawn over the mouse cycle's picture while the user
// looks: a cross at the query's centre, which the keys move, and a legend that says that
// nothing is stored. It uses the query view's blue and the legends' grey frame
// (app/form/query_view.h), whose contrast and colour-vision distances are checked there.

#include "drawing/surface.h"

namespace drawonme {

namespace look_cursor {

// The cross's arms reach this far from its centre, in pixels.
inline constexpr float kArm = 8;
inline constexpr int kLegendWidth = 166;
inline constexpr int kLegendHeight = 29;

}  // namespace look_cursor

// Draws the cross at (x, y) and the legend. The legend lies in the half of the client area
// away from the cursor vertically and on the cursor's side horizontally: the query view's
// legend takes the corner across from the cursor, so the two never overlap.
void drawLookCursor(DrawingSurface& surface, float x, float y);

}  // namespace drawonme
