/*
 * Finds the node to highlight and draws it over the picture. nodeAtOrAbove looks the path up in a
 * snapshot and trims its last step until a node matches or the path runs out. drawNodeHighlight
 * outlines that node's box, rings the points it holds itself, and draws a legend in the shared
 * frame style.
 */
#include "app/form/node_highlight.h"

#include "drawing/pixel_font.h"

namespace drawonme {

using namespace node_highlight;

std::size_t nodeAtOrAbove(const TreeSnapshot& tree, NodePath path) {
    for (;;) {
        const std::size_t index = tree.find(path);
        // An empty path that still finds nothing returns kNone; the caller must check for it
        // before drawing.
        if (index != TreeSnapshot::kNone || path.empty()) {
            return index;
        }
        path.pop_back();
    }
}

void drawNodeHighlight(DrawingSurface& surface, const TreeSnapshot& tree, std::size_t index,
                       float x, float y) {
    // at() throws std::out_of_range for an index past the end of nodes.
    const TreeSnapshot::Node& node = tree.nodes.at(index);
    surface.Line(node.box.x1, node.box.y1, node.box.x2, node.box.y2, LineShape::Box, kHighlight);
    // A node's own points are the run of pointCount entries in tree.points starting at firstPoint;
    // a count of zero rings none.
    for (std::size_t p = node.firstPoint; p < node.firstPoint + node.pointCount; ++p) {
        surface.Circle(tree.points[p].x, tree.points[p].y, kRingRadius, kHighlight);
    }

    // Across from the cursor left and right, on its side up and down.
    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    const float left = x < width / 2 ? width - kLegendMargin - kLegendWidth : kLegendMargin;
    // For example, with the cursor at (500, 400) on 641 x 481: left is 4 and top is 481 - 4 - 40 =
    // 437.
    const float top = y < height / 2 ? kLegendMargin : height - kLegendMargin - kLegendHeight;
    query_view::drawLegendFrame(surface, left, top, kLegendWidth, kLegendHeight);
    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    constexpr float kSample = 9;
    const float textLeft = left + kPadding + kSample + 5;
    float row = top + kPadding;
    surface.Print(left + kPadding, row, "chosen in the tree:", kBlack);
    row += kRow;
    surface.Line(left + kPadding, row, left + kPadding + kSample - 1, row + kSample - 3,
                 LineShape::Box, kHighlight);
    surface.Print(textLeft, row, "its box", kBlack);
    row += kRow;
    surface.Circle(left + kPadding + 4, row + 3, 4, kHighlight);
    surface.Print(textLeft, row, "its own points", kBlack);
}

}  // namespace drawonme
