/*
 * Draws the nearest search's work over a picture already drawn. It draws the skipped nodes' boxes,
 * then the visited boxes over them, then the tested points, and then a ring around the nearest
 * point with a line out to the pointer. The legend comes last. drawLegend picks a corner from the
 * cursor's position and shares the frame drawing with the query view. drawLineToPointer plots the
 * line one pixel per step along the longer axis, starting at the ring's edge.
 */
#include "app/form/nearest_view.h"

#include <algorithm>
#include <cmath>

#include "drawing/pixel_font.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

using namespace nearest_view;

namespace {

void drawLegend(DrawingSurface& surface, float x, float y, bool besideQueryLegend) {
    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    const int margin = query_view::kLegendMargin;
    // A cursor in the left half puts the legend against the right edge.
    const float left = x < width / 2 ? width - margin - kLegendWidth : margin;
    const bool bottomHalf = y < height / 2;
    // On its own, the legend goes to the vertical half the cursor is not in. When the query legend
    // already takes that corner, it stays in the cursor's half instead. For example, with the
    // cursor at (100, 100) on 641 x 481: left is 471, top is 417 on its own, or 4 beside the query
    // legend.
    const bool atBottom = besideQueryLegend ? !bottomHalf : bottomHalf;
    const float top = atBottom ? height - margin - kLegendHeight : margin;
    query_view::drawLegendFrame(surface, left, top, kLegendWidth, kLegendHeight);

    constexpr float kPadding = 4;
    // Each row is one pixel taller than a line of the pixel font.
    constexpr float kRow = pixel_font::kLineHeight + 1;
    constexpr float kSample = 9;
    const float sampleLeft = left + kPadding;
    const float textLeft = sampleLeft + kSample + 5;
    float row = top + kPadding;
    surface.Print(sampleLeft, row, "the nearest search:", kBlack);

    row += kRow;
    // A radius-4 circle centred 4 pixels in fills the 9-pixel sample width.
    surface.Circle(sampleLeft + 4, row + 3, 4, kNearest);
    surface.Print(textLeft, row, "nearest point and line", kBlack);

    row += kRow;
    // The sample box spans 9 pixels across and 7 down, both ends included.
    surface.Line(sampleLeft, row, sampleLeft + kSample - 1, row + kSample - 3, LineShape::Box,
                 kVisitedNode);
    surface.Print(textLeft, row, "nodes visited", kBlack);

    row += kRow;
    surface.Line(sampleLeft, row, sampleLeft + kSample - 1, row + kSample - 3, LineShape::Box,
                 kSkippedNode);
    surface.Print(textLeft, row, "nodes skipped", kBlack);

    row += kRow;
    surface.Circle(sampleLeft + 4, row + 3, QuadTree::kPointRadius, kTestedPoint);
    surface.Print(textLeft, row, "points tested", kBlack);
}

// A one-pixel line from the ring around (x1, y1) to the pointer at (x2, y2), a pixel a step
// along the longer axis; nothing when the pointer lies within the ring.
void drawLineToPointer(DrawingSurface& surface, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // The negated test also returns for NaN, which a plain length <= kRingRadius check would let
    // through.
    if (!(length > kRingRadius)) {
        return;  // NaN too
    }
    // The line starts on the ring's edge, kRingRadius along the unit vector toward the pointer.
    const double fromX = x1 + dx * kRingRadius / length;
    const double fromY = y1 + dy * kRingRadius / length;
    // The loop runs steps + 1 times, so both ends get a pixel. For example, from ring centre (20,
    // 50) to pointer (60, 80): the length is 50, the start is (25.6, 54.2), the spans are 34.4 and
    // 25.8, so steps is 35 and 36 pixels are drawn.
    const double steps = std::ceil(std::max(std::abs(x2 - fromX), std::abs(y2 - fromY)));
    for (double step = 0; step <= steps; ++step) {
        // When steps is zero, this avoids dividing by zero and puts the one pixel on the pointer.
        const double t = steps > 0 ? step / steps : 1;
        const auto x = static_cast<float>(fromX + (x2 - fromX) * t);
        const auto y = static_cast<float>(fromY + (y2 - fromY) * t);
        surface.Line(x, y, x, y, LineShape::FilledBox, kNearest);
    }
}

}  // namespace

void drawNearestView(DrawingSurface& surface, const NearestWork& work, bool besideQueryLegend) {
    // Skipped boxes go first so that visited boxes drawn on a shared edge show on top.
    for (const Bounds& box : work.nodesSkipped) {
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kSkippedNode);
    }
    for (const Bounds& box : work.nodesVisited) {
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kVisitedNode);
    }
    for (const NearestWork::TestedPoint& point : work.pointsTested) {
        surface.Circle(point.x, point.y, QuadTree::kPointRadius, kTestedPoint);
    }
    // The ring and the line appear only when a point was found; the legend is drawn either way.
    if (work.nearest) {
        surface.Circle(work.nearest->x, work.nearest->y, kRingRadius, kNearest);
        drawLineToPointer(surface, work.nearest->x, work.nearest->y, work.x, work.y);
    }
    drawLegend(surface, work.x, work.y, besideQueryLegend);
}

}  // namespace drawonme
