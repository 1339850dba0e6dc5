#pragma once

// The settings a Form1 draws with, as one value: the command line and the page build it, and
// the form takes it whole (Form1::setSettings), so that a new setting is a new field here and
// one place in each host. The defaults draw the window's own picture, pixel for pixel.

#include <cstdint>

namespace drawonme {

struct FormSettings {
    // Draws the query's work over each cycle's picture (app/form/query_view.h).
    bool showQuery = false;
    // Draws the cursor of looking without drawing over each cycle's picture
    // (app/form/look_cursor.h).
    bool lookCursor = false;
    // The Capacity the tree is built with (Form1::Setup gives it to the tree's Init, and
    // nothing else reads it): 1 to kMaxCapacity. A drawing shown at another capacity is its
    // moves replayed into a new tree.
    std::int32_t capacity = 4;
    // The search box around the cursor, in whole pixels: 1 to the client area's width and
    // height.
    struct QuerySize {
        std::int32_t width = 80;
        std::int32_t height = 60;

        friend bool operator==(const QuerySize&, const QuerySize&) = default;
    };
    QuerySize querySize{};
    // Finds the stored point nearest to the cursor and draws it, with the search's work
    // (app/form/nearest_view.h).
    bool nearest = false;

    static constexpr std::int32_t kMaxCapacity = 8;
    // Shades each box by its depth under the picture, with a legend (app/form/depth_view.h).
    bool showDepth = false;
    // With showDepth, leaves out the stored points' circles (the found ones stay red).
    bool hidePoints = false;

    friend bool operator==(const FormSettings&, const FormSettings&) = default;
};

}  // namespace drawonme
