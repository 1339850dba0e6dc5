#include "app/cli/progress_meter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace drawonme {
namespace {

using Clock = ProgressMeter::Clock;
using std::chrono::milliseconds;

TEST(ProgressMeter, ShortRunsShowNothing) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressMeter meter(out, 1000, 0, start);
        meter.update(500, 0, start + milliseconds(100));
        meter.update(1000, 1, start + milliseconds(400));
    }
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressMeter, LongRunsShowDoneTotalAndRateOnOneLine) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressMeter meter(out, 3000000, 0, start);
        meter.update(1000000, 0, start + milliseconds(1000));
        meter.update(1100000, 0, start + milliseconds(1100));  // too soon after the last line
        meter.update(3000000, 1, start + milliseconds(1200));  // the end is always shown
    }
    EXPECT_EQ(out.str(),
              "\rreplayed 1000000 of 3000000 events, 1000000 a second    "
              "\rreplayed 3000000 of 3000000 events, 2500000 a second    \n");
}

// An animation's run ends with its last frame, which comes with its last event.
TEST(ProgressMeter, RunsThatDrawFramesCountThemToo) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressMeter meter(out, 3000000, 240, start);
        meter.update(1000000, 80, start + milliseconds(1000));
        meter.update(2000000, 160, start + milliseconds(1100));  // too soon after the last line
        meter.update(3000000, 239, start + milliseconds(1150));  // not the end yet: too soon
        meter.update(3000000, 240, start + milliseconds(1200));  // the end is always shown
    }
    EXPECT_EQ(out.str(),
              "\rreplayed 1000000 of 3000000 events, 80 of 240 frames, 1000000 events a second    "
              "\rreplayed 3000000 of 3000000 events, 240 of 240 frames, 2500000 events a second    "
              "\n");
}

}  // namespace
}  // namespace drawonme
