#pragma once

// The timing of a replay's animation: after which moves its frames show the window, and for
// how long each frame shows.

#include <cstddef>
#include <vector>

namespace drawonme {

// The indices of the moves after which the frames show the window, ascending: min(maxFrames,
// moves) of them, evenly spaced from the first move to the last (each index rounded to the
// nearest, halves up), so the animation starts with the first point and always ends with the
// picture of the last move. Empty when there are no moves; maxFrames must be at least 1.
[[nodiscard]] std::vector<std::size_t> frameMoves(std::size_t moves, std::size_t maxFrames);

// How long the last frame shows beyond its share before the animation starts again.
inline constexpr int kLastFrameHold = 200;  // centiseconds

// The delays of `count` frames played at `fps` frames a second, in centiseconds, the unit of
// GIF delays. Frame k starts at 100 k / fps centiseconds rounded to the nearest (halves up),
// and shows until the next one starts; so the delays differ by at most one, their rounding
// errors never add up, and the animation lasts 100 count / fps rounded to the nearest, plus
// kLastFrameHold for the last frame. fps must be positive and finite.
[[nodiscard]] std::vector<int> frameDelays(std::size_t count, double fps);

}  // namespace drawonme
