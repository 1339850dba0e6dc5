#pragma once

// Small drawings whose trees are known, and the window that takes their moves for real.

#include <cstdint>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/form/form1.h"
#include "app/form/form_settings.h"
#include "app/predict/forecaster.h"
#include "drawing/raster_surface.h"

namespace drawonme::fixtures {

inline constexpr std::int16_t kLeft = 1;
inline constexpr std::int16_t kNoButton = 0;

inline TreeSettings windowSettings() {
    return {{0, 0, Form1::kClientWidth, Form1::kClientHeight},
            QuadTree::kDefaultCapacity,
            static_cast<float>(FormSettings{}.querySize.width) / 2,
            static_cast<float>(FormSettings{}.querySize.height) / 2};
}

// The window, made and loaded, with its figures kept.
struct Window {
    Window() {
        form.setReporting(true);
        form.Form_Load();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    RasterSurface surface{Form1::kClientWidth, Form1::kClientHeight};
    Form1 form{surface};
};

// Four points in the root's north-west quarter: the root is full.
inline std::vector<MouseEvent> fourInTheNorthWest() {
    return {{10, 10, kLeft, 0}, {20, 10, kLeft, 0}, {30, 10, kLeft, 0}, {40, 10, kLeft, 0}};
}

// Then a fifth in the south-east, which splits the root (at (320.5, 240.5)).
inline std::vector<MouseEvent> rootSplit() {
    std::vector<MouseEvent> moves = fourInTheNorthWest();
    moves.push_back({400.5F, 300.25F, kLeft, 0});
    return moves;
}

// Then four in the north-west quarter, which is full, and a fifth there that splits it: nine
// boxes.
inline std::vector<MouseEvent> northWestSplit() {
    std::vector<MouseEvent> moves = rootSplit();
    for (const float x : {50.0F, 60.0F, 70.0F, 80.0F}) {
        moves.push_back({x, 20, kLeft, 0});
    }
    moves.push_back({90, 200, kLeft, 0});
    return moves;
}

inline std::vector<MouseEvent> withoutLast(std::vector<MouseEvent> moves) {
    moves.pop_back();
    return moves;
}

// A short lesson whose questions are known: the first split (move 5), where a point goes
// past the full root (move 15), how many of nine boxes a query far from the others visits
// (move 35), and whether a point passing a full box that has split splits one (move 65). The
// moves between add points where nothing is asked or hover without a button. The browser
// test draws the same moves.
std::vector<MouseEvent> lesson();

// Strokes with the left button held and moves without a button, some outside the drawing,
// some at one position (a fixed seed).
std::vector<MouseEvent> randomDrawing(std::size_t count, unsigned seed);

}  // namespace drawonme::fixtures
