#pragma once

// The settings a Form1 draws with, as one value: the command line and the page build it, and
// the form takes it whole (Form1::setSettings), so that a new setting is a new field here and
// one place in each host. The defaults draw the window's own picture, pixel for pixel.

namespace drawonme {

struct FormSettings {
    // Draws the query's work over each cycle's picture (app/form/query_view.h).
    bool showQuery = false;
    // Draws the cursor of looking without drawing over each cycle's picture
    // (app/form/look_cursor.h).
    bool lookCursor = false;
    // Shades each box by its depth under the picture, with a legend (app/form/depth_view.h).
    bool showDepth = false;
    // With showDepth, leaves out the stored points' circles (the found ones stay red).
    bool hidePoints = false;

    friend bool operator==(const FormSettings&, const FormSettings&) = default;
};

}  // namespace drawonme
