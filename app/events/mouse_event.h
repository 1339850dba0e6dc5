#pragma once

#include <cstdint>

namespace drawonme {

// One mouse move as the window's MouseMove handler takes it: the position in client pixels,
// the buttons held (left 1, right 2, middle 4) and the keys held (Shift 1, Ctrl 2, Alt 4).
struct MouseEvent {
    float x = 0;
    float y = 0;
    std::int16_t button = 0;
    std::int16_t shift = 0;

    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

}  // namespace drawonme
