#include "drawing_fixtures.h"

#include <random>

namespace drawonme::fixtures {

std::vector<MouseEvent> lesson() {
    std::vector<MouseEvent> moves = rootSplit();
    const auto add = [&moves](float x, float y, std::int16_t button) {
        moves.push_back({x, y, button, 0});
    };
    for (const float x : {450.0F, 500.0F, 550.0F}) {
        add(x, 300, kLeft);  // the root's south-east quarter fills
    }
    for (const float x : {400.0F, 450.0F, 500.0F, 550.0F}) {
        add(x, 50, kLeft);  // the north-east quarter fills
    }
    add(100, 300, kLeft);
    add(150, 300, kLeft);
    add(200, 300, kLeft);  // move 15: into the south-west quarter, which has room
    add(250, 300, kLeft);
    add(600, 400, kLeft);  // move 17: the south-east quarter splits
    while (moves.size() < 34) {
        add(300, 250, kNoButton);
    }
    add(100, 100, kNoButton);  // move 35: the query around it visits 2 of the 9 boxes
    while (moves.size() < 64) {
        add(300, 250, kNoButton);
    }
    add(420, 260, kLeft);  // move 65: past the full south-east quarter into its north-west
    while (moves.size() < 70) {
        add(300, 250, kNoButton);
    }
    return moves;
}

std::vector<MouseEvent> randomDrawing(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(-12, 12);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<MouseEvent> moves;
    float x = 320;
    float y = 240;
    std::int16_t button = kLeft;
    for (std::size_t i = 0; i < count; ++i) {
        const int roll = percent(random);
        if (roll < 5) {
            button = button == kNoButton ? kLeft : kNoButton;
        }
        if (roll > 3) {
            x += step(random);
            y += step(random);
        }
        if (x < -20 || x > 660 || y < -20 || y > 500) {
            x = 320;
            y = 240;
        }
        moves.push_back({x, y, button, 0});
    }
    return moves;
}

}  // namespace drawonme::fixtures
