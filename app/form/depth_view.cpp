/*
 * Draws a tree snapshot's node boxes, either filled with a colour for each depth or only outlined,
 * and a legend of the depth colours placed away from the cursor. The nodes are drawn in snapshot
 * order, so where boxes overlap a later node paints over an earlier one.
 */
#include "app/form/depth_view.h"

#include <string>

#include "drawing/pixel_font.h"

namespace drawonme {

using namespace depth_view;

void shadeByDepth(DrawingSurface& surface, const TreeSnapshot& tree) {
    for (const TreeSnapshot::Node& node : tree.nodes) {
        surface.Line(node.box.x1, node.box.y1, node.box.x2, node.box.y2, LineShape::FilledBox,
                     colourOf(node.depth));
    }
}

void drawBoxesOnly(DrawingSurface& surface, const TreeSnapshot& tree) {
    for (const TreeSnapshot::Node& node : tree.nodes) {
        surface.Line(node.box.x1, node.box.y1, node.box.x2, node.box.y2, LineShape::Box);
    }
}

void drawDepthLegend(DrawingSurface& surface, float x, float y, bool pointsHidden) {
    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    // The cursor's side left and right, the far side up and down: clear of the search box and
    // of the query's legend.
    const float left = x < width / 2 ? kLegendMargin : width - kLegendMargin - kLegendWidth;
    const float top = y < height / 2 ? height - kLegendMargin - kLegendHeight : kLegendMargin;
    query_view::drawLegendFrame(surface, left, top, kLegendWidth, kLegendHeight);

    // With a padding of 4 and swatches 17 wide, depth 0 spans left+4 to left+19 and depth 1 spans
    // left+21 to left+36, leaving a gap of 2 between swatches. Each label sits 10 below the
    // swatch's top.
    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    constexpr float kSwatch = 17;  // a class's width, its number below it
    surface.Print(left + kPadding, top + kPadding,
                  pointsHidden ? "depth, points hidden:" : "depth of each box:", kBlack);
    const float swatchTop = top + kPadding + kRow;
    for (int depth = 0; depth < kClasses; ++depth) {
        const float swatchLeft = left + kPadding + static_cast<float>(depth) * kSwatch;
        surface.Line(swatchLeft, swatchTop, swatchLeft + kSwatch - 2, swatchTop + 8,
                     LineShape::FilledBox, kScale[depth]);
        surface.Line(swatchLeft, swatchTop, swatchLeft + kSwatch - 2, swatchTop + 8, LineShape::Box,
                     kLegendFrame);
        const std::string label = std::to_string(depth) + (depth == kClasses - 1 ? "+" : "");
        surface.Print(swatchLeft + 2, swatchTop + 10, label, kBlack);
    }
}

}  // namespace drawonme
