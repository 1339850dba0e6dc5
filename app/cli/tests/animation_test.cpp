/*
 * Checks frameMoves, which spreads the picked moves evenly from the first move to the last. Also
 * checks frameDelays, which gives each frame its delay in centiseconds, with kLastFrameHold added
 * to the last.
 */
#include "app/cli/animation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace drawonme {
namespace {

TEST(FrameMoves, EvenlySpacedFromTheFirstMoveToTheLast) {
    struct Case {
        std::size_t moves;
        std::size_t maxFrames;
        std::vector<std::size_t> expected;
    };
    // The expected picks follow steps of (moves - 1) / (frames - 1), each rounded. For example, 8
    // moves in 5 frames step by 1.75, so 0, 1.75, 3.5, 5.25 and 7 give 0, 2, 4, 5, 7.
    const std::vector<Case> cases = {
        {0, 240, {}},
        {1, 240, {0}},
        {5, 240, {0, 1, 2, 3, 4}},  // fewer moves than frames: every move
        {5, 5, {0, 1, 2, 3, 4}},
        {10, 1, {9}},  // one frame: the picture of the last move
        {10, 2, {0, 9}},
        {11, 3, {0, 5, 10}},
        {10, 4, {0, 3, 6, 9}},
        {10, 3, {0, 5, 9}},  // 4.5 rounds up
        {8, 5, {0, 2, 4, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.moves << " moves, " << c.maxFrames << " frames");
        EXPECT_EQ(frameMoves(c.moves, c.maxFrames), c.expected);
    }
}

TEST(FrameMoves, KeepTheirSpacingOverALongDrawing) {
    // 999999 steps over 239 gaps is about 4184.1, so each gap is 4184 or 4185.
    const std::vector<std::size_t> moves = frameMoves(1'000'000, 240);
    ASSERT_EQ(moves.size(), 240U);
    EXPECT_EQ(moves.front(), 0U);
    EXPECT_EQ(moves.back(), 999'999U);
    for (std::size_t k = 1; k < moves.size(); ++k) {
        const std::size_t gap = moves[k] - moves[k - 1];
        EXPECT_TRUE(gap == 4184 || gap == 4185) << "gap " << k << " is " << gap;
    }
}

TEST(FrameDelays, RoundEachStartSoThatTheTotalStaysRight) {
    struct Case {
        std::size_t count;
        double fps;
        std::vector<int> expected;
    };
    const int hold = kLastFrameHold;
    // At 25 fps a frame lasts 4 centiseconds. At 30 fps the rounded starts 0, 3, 7 and the end 10
    // give delays of 3, 4, 3.
    const std::vector<Case> cases = {
        {0, 25, {}},
        {1, 25, {4 + hold}},
        {4, 25, {4, 4, 4, 4 + hold}},
        {3, 30, {3, 4, 3 + hold}},      // starts 0, 3.33, 6.67, end 10
        {4, 40, {3, 2, 3, 2 + hold}},   // starts 0, 2.5, 5, 7.5, end 10: halves round up
        {3, 50, {2, 2, 2 + hold}},      // the fastest: 2 centiseconds, which browsers honour
        {2, 0.1, {1000, 1000 + hold}},  // the slowest
        {3, 12.5, {8, 8, 8 + hold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " frames at " << c.fps << " fps");
        EXPECT_EQ(frameDelays(c.count, c.fps), c.expected);
    }
    for (const double fps : {7.0, 24.0, 29.97, 33.0}) {
        SCOPED_TRACE(fps);
        const std::vector<int> delays = frameDelays(240, fps);
        const int total = std::accumulate(delays.begin(), delays.end(), 0) - hold;
        // Without the hold, 240 frames total 24000 / fps centiseconds, rounded: at 29.97 fps,
        // 800.8 becomes 801.
        EXPECT_EQ(total, static_cast<int>(24000 / fps + 0.5));
        // The last delay is left out, because it carries the hold.
        const auto [shortest, longest] = std::minmax_element(delays.begin(), delays.end() - 1);
        EXPECT_LE(*longest - *shortest, 1);
    }
}

}  // namespace
}  // namespace drawonme
