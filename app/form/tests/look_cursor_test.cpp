// The cursor of looking without drawing, over the mouse cycle's picture: a cross at the query's
// centre and a legend that keeps clear of the cursor and of the query view's legend.

#include "app/form/look_cursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/form/form1.h"
#include "app/form/query_view.h"
#include "drawing/recording_surface.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;
using ::testing::ElementsAreArray;

constexpr float kWidth = 641;
constexpr float kHeight = 481;

TEST(LookCursor, DrawsACrossAtTheQuerysCentreAndALegendLast) {
    RecordingSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    form.setSettings({.lookCursor = true});
    form.lookAt(100.5F, 50);
    using query_view::kLegendFrame;
    using query_view::kSearchBox;
    // In the top left: the legend goes to the bottom left, 29 pixels high.
    const std::vector<Call> expected = {
        Call::cls(),
        Call::box(0, 0, kWidth, kHeight),
        Call::box(92.5F, 50, 108.5F, 50, kSearchBox),
        Call::box(100.5F, 42, 100.5F, 58, kSearchBox),
        Call::filledBox(4, 448, 169, 476, kWhite),
        Call::box(4, 448, 169, 476, kLegendFrame),
        Call::print(8, 452, "looking: nothing is stored", kBlack),
        Call::box(8, 467, 16, 467, kSearchBox),
        Call::box(12, 463, 12, 471, kSearchBox),
        Call::print(22, 463, "cursor (arrow keys)", kBlack),
        Call::refresh(),
    };
    EXPECT_THAT(surface.calls(), ElementsAreArray(expected));
}

struct Box {
    float left, top, right, bottom;
};

bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// With the query's work shown too, the two legends (the filled boxes) share no pixel, and
// neither covers the cross, wherever the cursor is.
TEST(LookCursor, ItsLegendMeetsNeitherTheCrossNorTheQueryViewsLegend) {
    const float places[][2] = {{0, 0},     {640, 0},         {0, 480},   {640, 480},
                               {320, 240}, {320.5F, 240.5F}, {321, 241}, {170, 60},
                               {470, 420}, {320, 470},       {10, 240},  {630, 241}};
    for (const auto& place : places) {
        const float x = place[0];
        const float y = place[1];
        SCOPED_TRACE(::testing::Message() << x << ", " << y);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        form.Form_Load();
        form.setSettings({.showQuery = true, .lookCursor = true});
        form.lookAt(x, y);
        std::vector<Box> legends;
        for (const Call& call : surface.calls()) {
            if (call.op == RecordingSurface::Op::FilledBox) {
                legends.push_back({call.x1, call.y1, call.x2, call.y2});
            }
        }
        ASSERT_EQ(legends.size(), 2U);
        EXPECT_FALSE(overlap(legends[0], legends[1]));
        const Box cross{x - look_cursor::kArm, y - look_cursor::kArm, x + look_cursor::kArm,
                        y + look_cursor::kArm};
        EXPECT_FALSE(overlap(legends[1], cross));
        for (const Box& legend : legends) {
            EXPECT_TRUE(legend.left >= 0 && legend.right < kWidth && legend.top >= 0 &&
                        legend.bottom < kHeight);
        }
    }
}

}  // namespace
}  // namespace drawonme
