// The settings a learner explores with: the tree's capacity, the search box's size and the
// nearest search drawn over the picture. Each flows to one place; off or at their defaults the
// cycle draws what it always drew (the other form tests).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/form/form1.h"
#include "app/form/move_explanation.h"
#include "app/form/nearest_view.h"
#include "drawing/recording_surface.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;

constexpr float kWidth = 641;
constexpr float kHeight = 481;
constexpr std::int16_t kLeft = 1;
const Colour kRed = RGB(255, 0, 0);

// The calls of the last cycle: those after the last Cls.
std::vector<Call> lastCycle(const RecordingSurface& surface) {
    const std::vector<Call>& calls = surface.calls();
    const auto cls = std::find(calls.rbegin(), calls.rend(), Call::cls());
    return {cls.base(), calls.end()};
}

std::size_t countCalls(const std::vector<Call>& calls, const Call& call) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

TEST(ExploreSettings, TheCapacityReachesTheTreeAndDecidesWhenTheRootSplits) {
    for (const std::int32_t capacity : {1, 2, 4, 8}) {
        SCOPED_TRACE(capacity);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        FormSettings settings;
        settings.capacity = capacity;
        form.setSettings(settings);
        form.Form_Load();
        EXPECT_EQ(form.Qt()->Capacity(), capacity);
        for (std::int32_t i = 0; i < capacity; ++i) {
            form.Form_MouseMove(kLeft, 0, 10.0F + static_cast<float>(i), 10);
        }
        EXPECT_FALSE(form.Qt()->divided());
        form.Form_MouseMove(kLeft, 0, 600, 400);
        EXPECT_TRUE(form.Qt()->divided());
    }
}

TEST(ExploreSettings, TheSearchBoxHasTheChosenSizeCentredOnTheCursor) {
    struct Case {
        FormSettings::QuerySize size;
        float x;
        float y;
        std::size_t found;  // of the points at (100, 100), (130, 100) and (100, 140)
    };
    const Case cases[] = {
        {{1, 1}, 100, 100, 1},      // [99.5, 100.5) holds the point on the cursor alone
        {{1, 1}, 101, 100, 0},      // [100.5, 101.5)
        {{2, 2}, 101, 101, 1},      // [100, 102): the lower edges are in
        {{2, 2}, 99, 99, 0},        // [98, 100): the upper edges are out
        {{80, 60}, 100, 100, 2},    // as ever: x 60 to 140, y 70 to 130
        {{61, 81}, 100, 100, 3},    // odd sizes: x 69.5 to 130.5, y 59.5 to 140.5
        {{641, 481}, 320, 240, 3},  // the whole client area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        FormSettings settings;
        settings.querySize = c.size;
        form.setSettings(settings);
        form.Form_Load();
        for (const auto& [x, y] : {std::pair{100.0F, 100.0F}, {130.0F, 100.0F}, {100.0F, 140.0F}}) {
            form.Form_MouseMove(kLeft, 0, x, y);
        }
        form.lookAt(c.x, c.y);
        std::size_t red = 0;
        for (const Call& call : lastCycle(surface)) {
            red += call.colour == kRed ? 1 : 0;
        }
        EXPECT_EQ(red, c.found);
    }
}

TEST(ExploreSettings, TheNearestPointIsRingedWithItsLegendOnlyWhileSwitchedOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        FormSettings settings;
        settings.nearest = on;
        form.setSettings(settings);
        form.setReporting(true);
        form.Form_Load();
        for (const float x : {10.0F, 20.0F, 30.0F}) {
            form.Form_MouseMove(kLeft, 0, x, 10);
        }
        form.lookAt(25, 10);  // 20 and 30 are equally near: the one first in reading order
        const Call ring = Call::circle(20, 10, nearest_view::kRingRadius, nearest_view::kNearest);
        const std::vector<Call> cycle = lastCycle(surface);
        EXPECT_EQ(countCalls(cycle, ring), on ? 1U : 0U);
        std::size_t viewCalls = 0;
        for (const Call& call : cycle) {
            viewCalls += call.colour == nearest_view::kNearest ? 1 : 0;
        }
        EXPECT_EQ(viewCalls, on ? 2U : 0U);  // the ring and the legend's sample
        const std::string entry = form.lookExplanation();
        const std::string words = "nearest (20, 10), 5.0 px away; visited 1 node, tested 3 points";
        EXPECT_EQ(entry.find("N" + words.substr(1) + ".\n") != std::string::npos, on) << entry;
    }
}

// The line joins the ring to the pointer: one pixel a step, every one on the segment between
// the ring's edge and the pointer, none inside the ring; a pointer within the ring has none.
TEST(ExploreSettings, AOnePixelLineJoinsTheNearestPointsRingToThePointer) {
    struct Case {
        const char* name;
        float x;
        float y;
        std::size_t pixels;  // the steps along the longer axis, both ends included
    };
    const Case cases[] = {
        {"along x", 120, 50, 94},        // 100 - 7 + 1
        {"along y", 20, 150, 94},        // the same downwards
        {"diagonal", 60, 80, 36},        // 40 - 40 * 7 / 50 = 34.4 steps in x, rounded up, + 1
        {"within the ring", 25, 53, 0},  // 5 px away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        FormSettings settings;
        settings.nearest = true;
        form.setSettings(settings);
        form.Form_Load();
        form.Form_MouseMove(kLeft, 0, 20, 50);
        form.lookAt(c.x, c.y);
        std::vector<Call> line;
        for (const Call& call : lastCycle(surface)) {
            if (call.op == RecordingSurface::Op::FilledBox &&
                call.colour == nearest_view::kNearest) {
                line.push_back(call);
            }
        }
        EXPECT_EQ(line.size(), c.pixels);
        const double length = std::hypot(c.x - 20.0, c.y - 50.0);
        for (const Call& pixel : line) {
            EXPECT_EQ(pixel.x1, pixel.x2);
            EXPECT_EQ(pixel.y1, pixel.y2);
            const double fromRing = std::hypot(pixel.x1 - 20.0, pixel.y1 - 50.0);
            // On the segment: its distances to both ends add up to the whole.
            const double toPointer = std::hypot(c.x - pixel.x1, c.y - pixel.y1);
            EXPECT_NEAR(fromRing + toPointer, length, 1e-3);
            EXPECT_GE(fromRing, nearest_view::kRingRadius - 1e-3);
        }
    }
}

TEST(ExploreSettings, TheNearestSentenceSaysWhenNothingIsStored) {
    NearestWork work;
    work.nodesVisited.push_back({0, 0, kWidth, kHeight});
    EXPECT_EQ(nearestSentence(work), "no point stored; visited 1 node, tested 0 points");
    work.nearest = NearestWork::Found{212, 87};
    work.x = 200;
    work.y = 80;
    work.pointsTested = {{212, 87}, {1, 1}};
    EXPECT_EQ(nearestSentence(work),
              "nearest (212, 87), 13.9 px away; visited 1 node, tested 2 points");
}

}  // namespace
}  // namespace drawonme
