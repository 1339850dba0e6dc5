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
        ProgressMeter meter(out, 1000, start);
        meter.update(500, start + milliseconds(100));
        meter.update(1000, start + milliseconds(400));
    }
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressMeter, LongRunsShowDoneTotalAndRateOnOneLine) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressMeter meter(out, 3000000, start);
        meter.update(1000000, start + milliseconds(1000));
        meter.update(1100000, start + milliseconds(1100));  // too soon after the last line
        meter.update(3000000, start + milliseconds(1200));  // the end is always shown
    }
    EXPECT_EQ(out.str(),
              "\rreplayed 1000000 of 3000000 events, 1000000 a second    "
              "\rreplayed 3000000 of 3000000 events, 2500000 a second    \n");
}

}  // namespace
}  // namespace drawonme
