#include "app/cli/animation.h"

#include <cmath>

namespace drawonme {

std::vector<std::size_t> frameMoves(std::size_t moves, std::size_t maxFrames) {
    const std::size_t count = std::min(moves, maxFrames);
    std::vector<std::size_t> indices;
    if (count == 0) {
        return indices;
    }
    if (count == 1) {
        indices.push_back(moves - 1);
        return indices;
    }
    // Frame k of count shows move k (moves - 1) / (count - 1), rounded. The product stays far
    // below 2^64 for any frame count the command line takes.
    const std::size_t span = moves - 1;
    const std::size_t steps = count - 1;
    indices.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        indices.push_back((k * span + steps / 2) / steps);
    }
    return indices;
}

std::vector<int> frameDelays(std::size_t count, double fps) {
    const auto start = [fps](std::size_t frame) {
        return std::floor(100.0 * static_cast<double>(frame) / fps + 0.5);
    };
    std::vector<int> delays;
    delays.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        delays.push_back(static_cast<int>(start(k + 1) - start(k)));
    }
    if (!delays.empty()) {
        delays.back() += kLastFrameHold;
    }
    return delays;
}

}  // namespace drawonme
