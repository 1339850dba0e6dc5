#include "app/form/nearest_view.h"

#include "drawing/pixel_font.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

using namespace nearest_view;

namespace {

void drawLegend(DrawingSurface& surface, float x, float y, bool besideQueryLegend) {
    const float width = surface.ScaleWidth();
    const float height = surface.ScaleHeight();
    const int margin = query_view::kLegendMargin;
    const float left = x < width / 2 ? width - margin - kLegendWidth : margin;
    const bool bottomHalf = y < height / 2;
    const bool atBottom = besideQueryLegend ? !bottomHalf : bottomHalf;
    const float top = atBottom ? height - margin - kLegendHeight : margin;
    const float right = left + kLegendWidth - 1;
    const float bottom = top + kLegendHeight - 1;
    surface.Line(left, top, right, bottom, LineShape::FilledBox, kWhite);
    surface.Line(left, top, right, bottom, LineShape::Box, query_view::kLegendFrame);

    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    constexpr float kSample = 9;
    const float sampleLeft = left + kPadding;
    const float textLeft = sampleLeft + kSample + 5;
    float row = top + kPadding;
    surface.Print(sampleLeft, row, "the nearest search:", kBlack);

    row += kRow;
    surface.Circle(sampleLeft + 4, row + 3, 4, kNearest);
    surface.Print(textLeft, row, "nearest point", kBlack);

    row += kRow;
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

}  // namespace

void drawNearestView(DrawingSurface& surface, const NearestWork& work, bool besideQueryLegend) {
    for (const Bounds& box : work.nodesSkipped) {
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kSkippedNode);
    }
    for (const Bounds& box : work.nodesVisited) {
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kVisitedNode);
    }
    for (const NearestWork::TestedPoint& point : work.pointsTested) {
        surface.Circle(point.x, point.y, QuadTree::kPointRadius, kTestedPoint);
    }
    if (work.nearest) {
        surface.Circle(work.nearest->x, work.nearest->y, kRingRadius, kNearest);
    }
    drawLegend(surface, work.x, work.y, besideQueryLegend);
}

}  // namespace drawonme
