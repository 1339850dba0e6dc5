#include "app/predict/prediction_marks.h"

#include "app/form/query_view.h"
#include "drawing/pixel_font.h"

namespace drawonme {

using namespace prediction_marks;

namespace {

constexpr Colour kMarkColour = query_view::kSearchBox;

// The ring, twice for a line two pixels wide, and a cross through it that reaches past it.
void drawMarker(DrawingSurface& surface, float x, float y) {
    surface.Circle(x, y, kRingRadius, kMarkColour);
    surface.Circle(x, y, kRingRadius - 1, kMarkColour);
    constexpr float kArm = kRingRadius + 4;
    surface.Line(x - kArm, y, x + kArm, y, LineShape::FilledBox, kMarkColour);
    surface.Line(x, y - kArm, x, y + kArm, LineShape::FilledBox, kMarkColour);
}

// In the top or bottom corner on the side across from the pointer, on the pointer's half, so
// that it stays clear of the query view's legend, which takes the corner across on both axes.
void drawLegend(DrawingSurface& surface, const Question& question, bool withSearchBox) {
    constexpr float kPadding = 4;
    constexpr float kRow = pixel_font::kLineHeight + 1;
    const float rows = withSearchBox ? 3 : 2;
    const float height = 2 * kPadding + rows * kRow - 1;
    const float width = surface.ScaleWidth();
    const float left = question.x < width / 2 ? width - kLegendMargin - kLegendWidth
                                              : static_cast<float>(kLegendMargin);
    const float top = question.y < surface.ScaleHeight() / 2
                          ? static_cast<float>(kLegendMargin)
                          : surface.ScaleHeight() - kLegendMargin - height;
    const float right = left + kLegendWidth - 1;
    surface.Line(left, top, right, top + height - 1, LineShape::FilledBox, kWhite);
    surface.Line(left, top, right, top + height - 1, LineShape::Box, query_view::kLegendFrame);

    const float sampleX = left + kPadding + 5;
    const float textLeft = left + kPadding + 14;
    float row = top + kPadding;
    surface.Print(left + kPadding, row, "predict:", kBlack);
    row += kRow;
    surface.Circle(sampleX, row + 4, 4, kMarkColour);
    surface.Print(textLeft, row, "the next pointer", kBlack);
    if (withSearchBox) {
        row += kRow;
        surface.Line(left + kPadding, row, left + kPadding + 8, row + 6, LineShape::Box,
                     kMarkColour);
        surface.Print(textLeft, row, "its search box", kBlack);
    }
}

}  // namespace

void drawPredictionMarks(DrawingSurface& surface, const Question& question) {
    const bool withSearchBox = question.kind == QuestionKind::BoxesVisited;
    if (withSearchBox) {
        const Bounds& box = question.searchBox;
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box, kMarkColour);
    }
    drawMarker(surface, question.x, question.y);
    drawLegend(surface, question, withSearchBox);
}

}  // namespace drawonme
