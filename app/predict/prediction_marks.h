#pragma once

// The marks of a question over the picture of the move before it, drawn while the question
// is shown and never after: a ring with a cross where the pointer will be, the query's search
// box around it when the question is about the query, and a legend that names them. The blue
// is the query view's search-box blue (app/form/query_view.h), whose distance from the
// picture's black and red, and contrast against white, that view's table checks.

#include "app/predict/question.h"
#include "drawing/surface.h"

namespace drawonme {

namespace prediction_marks {

inline constexpr float kRingRadius = 8;
inline constexpr int kLegendWidth = 160;
inline constexpr int kLegendMargin = 4;

}  // namespace prediction_marks

void drawPredictionMarks(DrawingSurface& surface, const Question& question);

}  // namespace drawonme
