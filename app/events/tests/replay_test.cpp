#include "app/events/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form/form1.h"
#include "drawing/raster_surface.h"
#include "drawing/recording_surface.h"
#include "itemstack/runtime_error.h"

namespace drawonme {
namespace {

// Strokes with the left button held, moves without a button, other buttons, and positions
// outside the client area, as a session brings them.
std::vector<MouseEvent> session(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(-6, 6);
    std::uniform_real_distribution<float> jump(-20, 660);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<MouseEvent> events;
    float x = 320;
    float y = 240;
    std::int16_t button = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int roll = percent(random);
        if (roll < 2) {
            x = jump(random);
            y = jump(random) * 0.75F;
        } else if (roll < 5) {
            button = static_cast<std::int16_t>(roll == 4 ? 0 : roll == 3 ? 1 : 6);
        }
        x += step(random);
        y += step(random);
        events.push_back({x, y, button, static_cast<std::int16_t>(roll % 8)});
    }
    return events;
}

// The full cycle for every event, as the window runs it.
std::vector<RecordingSurface::Call> lastCycleOfTheWindow(const std::vector<MouseEvent>& events) {
    RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    Form1 form(surface);
    form.Form_Load();
    for (const MouseEvent& event : events) {
        surface.clear();
        form.Form_MouseMove(event.button, event.shift, event.x, event.y);
    }
    return surface.calls();
}

TEST(Replay, DrawsWhatTheWindowDrawsInItsLastCycle) {
    for (const std::size_t count : {1U, 2U, 5U, 3000U}) {
        SCOPED_TRACE(count);
        const std::vector<MouseEvent> events = session(count, static_cast<unsigned>(count));
        RecordingSurface replayed(Form1::kClientWidth, Form1::kClientHeight);
        replayEvents(events, replayed);
        EXPECT_EQ(replayed.calls(), lastCycleOfTheWindow(events));
    }
}

TEST(Replay, WithoutEventsLeavesTheSurfaceUntouched) {
    RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    replayEvents({}, surface);
    EXPECT_TRUE(surface.calls().empty());
}

TEST(Replay, TellsItsProgressUpToTheTotal) {
    const std::vector<MouseEvent> events = session(40000, 7);
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    replayEvents(events, surface,
                 [&](std::size_t done, std::size_t frames) { reports.emplace_back(done, frames); });
    ASSERT_GT(reports.size(), 1U);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), std::pair(events.size(), std::size_t{1}));
    EXPECT_EQ(reports.front().second, 0U) << "the one frame is the last move's";
}

// Each frame is the picture the window showed after its move, the cycles between drawing
// nothing; moves after the last frame still store their points. Cut anywhere: at the first
// move, at neighbouring moves, before the end.
TEST(Replay, DrawsEachFrameAsTheWindowAfterItsMove) {
    const std::vector<MouseEvent> events = session(3000, 11);
    const std::vector<std::vector<std::size_t>> cases = {
        {2999}, {0, 1, 2, 2999}, {0, 750, 1499, 2248, 2999}, {17, 1800}, {5}};
    for (const std::vector<std::size_t>& drawnMoves : cases) {
        SCOPED_TRACE(::testing::PrintToString(drawnMoves));
        RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        std::vector<std::vector<RecordingSurface::Call>> frames;
        std::vector<std::size_t> numbers;
        replayFrames(events, drawnMoves, surface, [&](std::size_t frame) {
            numbers.push_back(frame);
            frames.push_back(surface.calls());
            surface.clear();
        });
        EXPECT_TRUE(surface.calls().empty()) << "moves after the last frame draw nothing";
        ASSERT_EQ(frames.size(), drawnMoves.size());
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            EXPECT_EQ(numbers[frame], frame);
            const std::vector<MouseEvent> cut(events.begin(),
                                              events.begin() + drawnMoves[frame] + 1);
            EXPECT_EQ(frames[frame], lastCycleOfTheWindow(cut)) << "frame " << frame;
        }
    }
}

TEST(Replay, CountsFramesAsTheyAreDrawn) {
    const std::vector<MouseEvent> events = session(40000, 3);
    const std::vector<std::size_t> drawnMoves = {0, 20000, 39999};
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    replayFrames(events, drawnMoves, surface, {},
                 [&](std::size_t done, std::size_t frames) { reports.emplace_back(done, frames); });
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    for (std::size_t frame = 0; frame < drawnMoves.size(); ++frame) {
        EXPECT_NE(
            std::find(reports.begin(), reports.end(), std::pair(drawnMoves[frame] + 1, frame + 1)),
            reports.end())
            << "no report after frame " << frame;
    }
    EXPECT_EQ(reports.back(), std::pair(events.size(), drawnMoves.size()));
}

TEST(Replay, RefusesDrawnMovesThatAreNotAscendingMovesOfTheSession) {
    const std::vector<MouseEvent> events = session(10, 5);
    const std::vector<std::vector<std::size_t>> cases = {{10}, {3, 3}, {4, 2}, {0, 11}};
    for (const std::vector<std::size_t>& drawnMoves : cases) {
        SCOPED_TRACE(::testing::PrintToString(drawnMoves));
        RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        EXPECT_THROW(replayFrames(events, drawnMoves, surface, {}), std::invalid_argument);
        EXPECT_TRUE(surface.calls().empty());
    }
}

// A host whose coloured circles fail, as a host call may; it notes each call it takes.
class FailingSurface final : public DrawingSurface {
  public:
    [[nodiscard]] float ScaleWidth() const override { return Form1::kClientWidth; }
    [[nodiscard]] float ScaleHeight() const override { return Form1::kClientHeight; }
    void Cls() override { calls += "Cls "; }
    void Line(float, float, float, float, LineShape) override { calls += "Box "; }
    void Line(float, float, float, float, LineShape, Colour) override { calls += "Box "; }
    void Print(float, float, std::string_view, Colour) override { calls += "Print "; }
    void Circle(float, float, float) override { calls += "Circle "; }
    void Circle(float, float, float, Colour) override {
        calls += "Red ";
        throw RuntimeError("Cannot draw: the device was lost");
    }
    void Refresh() override { calls += "Refresh "; }

    std::string calls;
};

// Nothing that a replay reads can make a cycle fail: the moves are finite Singles and the tree
// takes any of them. A host call can fail, though, and that is a run-time error like any other:
// it ends the cycle at that call, before Refresh, and reaches replayEvents' caller unchanged,
// whose handling reports it and ends the program with status 1, as the window's does.
TEST(Replay, AFailedHostCallEndsTheCycleAndReachesTheCaller) {
    const std::vector<MouseEvent> events = {{10, 10, 1, 0}, {12, 10, 1, 0}, {14, 10, 0, 0}};
    FailingSurface surface;
    try {
        replayEvents(events, surface);
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(), "Cannot draw: the device was lost");
    }
    // The last cycle: the tree's box and two points, then the first red circle, which fails.
    EXPECT_EQ(surface.calls, "Cls Box Circle Circle Red ");
}

}  // namespace
}  // namespace drawonme
