/*
 * Draws a query's work over the cycle's picture: the visited nodes' boxes, the search box over
 * them, and the tested points that were not found. A legend goes in the corner across from the
 * search box's centre. drawLegendFrame makes the white, grey-framed panel that every view's legend
 * stands in.
 */
#include "app/form/query_view.h"

#include "drawing/pixel_font.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

using namespace query_view;

void query_view::drawLegendFrame(DrawingSurface& surface, float left, float top, int width,
                                 int height) {
    // The minus one makes the panel exactly width x height pixels with both corners included.
    const float right = left + static_cast<float>(width) - 1;
    const float bottom = top + static_cast<float>(height) - 1;
    // Filling first and framing second keeps the frame from being painted over.
    surface.Line(left, top, right, bottom, LineShape::FilledBox, kWhite);
    surface.Line(left, top, right, bottom, LineShape::Box, kLegendFrame);
}

namespace {

// The legend: a white panel framed in grey, a title, and one row per mark, each with a sample
// of the mark and its name.
void drawLegend(DrawingSurface& surface, const Bounds& range) {
    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    // The corner across from the search box's centre on both axes.
    const double middleX = (static_cast<double>(range.x1) + range.x2) / 2;
    const double middleY = (static_cast<double>(range.y1) + range.y2) / 2;
    const float left = middleX < width / 2 ? width - kLegendMargin - kLegendWidth : kLegendMargin;
    const float top = middleY < height / 2 ? height - kLegendMargin - kLegendHeight : kLegendMargin;
    drawLegendFrame(surface, left, top, kLegendWidth, kLegendHeight);

    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    constexpr float kSample = 9;  // a sample's width and height
    const float textLeft = left + kPadding + kSample + 5;
    float row = top + kPadding;
    surface.Print(left + kPadding, row, "the query's work:", kBlack);

    row += kRow;
    // The sample box spans 9 pixels across and 7 down.
    surface.Line(left + kPadding, row, left + kPadding + kSample - 1, row + kSample - 3,
                 LineShape::Box, kSearchBox);
    surface.Print(textLeft, row, "search box", kBlack);

    row += kRow;
    surface.Line(left + kPadding, row, left + kPadding + kSample - 1, row + kSample - 3,
                 LineShape::Box, kVisitedNode);
    surface.Print(textLeft, row, "nodes visited", kBlack);

    row += kRow;
    surface.Circle(left + kPadding + 4, row + 3, QuadTree::kPointRadius, kTestedPoint);
    surface.Print(textLeft, row, "points tested, not found", kBlack);

    row += kRow;
    // This view never draws found points; the sample matches the red circles the cycle draws for
    // them.
    surface.Circle(left + kPadding + 4, row + 3, QuadTree::kPointRadius,
                   RGB(255, 0, 0));  // the cycle's red
    surface.Print(textLeft, row, "points found", kBlack);
}

}  // namespace

void drawQueryView(DrawingSurface& surface, const QueryWork& work) {
    // Visited boxes go first so that the search box, drawn next, keeps its outline whole over
    // them.
    for (const Bounds& box : work.nodesVisited) {
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kVisitedNode);
    }
    const Bounds& range = work.range;
    surface.Line(range.x1, range.y1, range.x2, range.y2, LineShape::Box, kSearchBox);
    for (const QueryWork::TestedPoint& point : work.pointsTested) {
        // Found points are skipped because the cycle has already drawn them in red.
        if (!point.found) {
            surface.Circle(point.x, point.y, QuadTree::kPointRadius, kTestedPoint);
        }
    }
    drawLegend(surface, range);
}

}  // namespace drawonme
