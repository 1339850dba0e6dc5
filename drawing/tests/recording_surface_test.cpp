#include "drawing/recording_surface.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;

// A recorded call is equal to another only when every argument has the same bits: the sign of
// a zero and the payload of a NaN show, where == on the numbers would miss them.
TEST(RecordingSurface, CallsCompareArgumentsBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float otherNan = std::numeric_limits<float>::signaling_NaN();
    struct Case {
        const char* name;
        Call a;
        Call b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same box", Call::box(0, 1.5F, 641, 481), Call::box(0, 1.5F, 641, 481), true},
        {"-0 x1", Call::box(-0.0F, 0, 1, 1), Call::box(0, 0, 1, 1), false},
        {"-0 y2", Call::box(0, 0, 1, -0.0F), Call::box(0, 0, 1, 0), false},
        {"-0 radius", Call::circle(5, 5, -0.0F), Call::circle(5, 5, 0), false},
        {"the same NaN", Call::circle(nan, 5, 3), Call::circle(nan, 5, 3), true},
        {"NaN and its negation", Call::circle(nan, 5, 3), Call::circle(-nan, 5, 3), false},
        {"two NaNs", Call::box(0, otherNan, 1, 1), Call::box(0, nan, 1, 1), false},
        {"colour", Call::circle(5, 5, 3, RGB(255, 0, 0)), Call::circle(5, 5, 3), false},
        {"operation", Call::cls(), Call::refresh(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_TRUE(c.a == c.a);
    }
}

// What a surface records is what it was given, to the bit.
TEST(RecordingSurface, RecordsTheArgumentsItWasGiven) {
    RecordingSurface surface(641, 481);
    surface.Line(-0.0F, 0, 10, 10, LineShape::Box);
    EXPECT_FALSE(surface.calls().front() == Call::box(0, 0, 10, 10));
    EXPECT_TRUE(surface.calls().front() == Call::box(-0.0F, 0, 10, 10));
}

}  // namespace
}  // namespace drawonme
