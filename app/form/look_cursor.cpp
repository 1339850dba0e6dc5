/*
 * Draws the look cursor: a cross in the query view's blue at the pointer, and a white legend with
 * the grey frame, placed in a corner chosen from the pointer's position.
 */
#include "app/form/look_cursor.h"

#include "app/form/query_view.h"
#include "drawing/pixel_font.h"

namespace drawonme {

using namespace look_cursor;

namespace {

void drawCross(DrawingSurface& surface, float x, float y, float arm) {
    surface.Line(x - arm, y, x + arm, y, LineShape::Box, query_view::kSearchBox);
    surface.Line(x, y - arm, x, y + arm, LineShape::Box, query_view::kSearchBox);
}

}  // namespace

void drawLookCursor(DrawingSurface& surface, float x, float y) {
    drawCross(surface, x, y, kArm);

    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    constexpr float kMargin = query_view::kLegendMargin;
    // With a width of 641, a pointer at x = 100 is left of 320.5, so the legend sits at the left
    // margin. At the top, a pointer in the upper half puts the legend at the bottom, and the
    // reverse.
    const float left = x < width / 2 ? kMargin : width - kMargin - kLegendWidth;
    const float top = y < height / 2 ? height - kMargin - kLegendHeight : kMargin;
    // Filled first and framed after. The far corner is size minus one because the box's corners
    // are both inside it.
    surface.Line(left, top, left + kLegendWidth - 1, top + kLegendHeight - 1, LineShape::FilledBox,
                 kWhite);
    surface.Line(left, top, left + kLegendWidth - 1, top + kLegendHeight - 1, LineShape::Box,
                 query_view::kLegendFrame);
    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    surface.Print(left + kPadding, top + kPadding, "looking: nothing is stored", kBlack);
    const float row = top + kPadding + kRow;
    // The legend's sample cross uses a 4-pixel arm, centred 4 pixels into the row.
    drawCross(surface, left + kPadding + 4, row + 4, 4);
    surface.Print(left + kPadding + 14, row, "cursor (arrow keys)", kBlack);
}

}  // namespace drawonme
