// The hosts' extras of the mouse cycle: the view of the query's work drawn over the picture,
// the figures of each move, and the redraw after a switch. Off, the cycle draws
// what it always drew.

#include "app/form/query_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/form/form1.h"
#include "drawing/raster_surface.h"
#include "drawing/recording_surface.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kWidth = 641;
constexpr float kHeight = 481;
constexpr std::int16_t kNoButton = 0;
constexpr std::int16_t kLeft = 1;
const Colour kRed = RGB(255, 0, 0);

// Four points in the root's north-west, then a fifth in its south-east, which splits the root.
void drawFivePoints(Form1& form) {
    for (const float x : {10.0F, 20.0F, 30.0F, 40.0F}) {
        form.Form_MouseMove(kLeft, 0, x, 10);
    }
    form.Form_MouseMove(kLeft, 0, 400.5F, 300.25F);
}

// What the cycle itself draws for the five points with the cursor at (380, 280): the search
// box (340, 250)-(420, 310) holds the fifth point alone.
std::vector<Call> cycleOfFivePoints() {
    return {Call::cls(),
            Call::box(0, 0, kWidth, kHeight),
            Call::circle(10, 10, 3),
            Call::circle(20, 10, 3),
            Call::circle(30, 10, 3),
            Call::circle(40, 10, 3),
            Call::box(0, 0, 320.5F, 240.5F),
            Call::box(320.5F, 0, kWidth, 240.5F),
            Call::box(0, 240.5F, 320.5F, kHeight),
            Call::box(320.5F, 240.5F, kWidth, kHeight),
            Call::circle(400.5F, 300.25F, 3),
            Call::circle(400.5F, 300.25F, 3, kRed)};
}

TEST(QueryView, DrawsTheVisitedNodesTheSearchBoxTheMissedPointsAndALegend) {
    RecordingSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    drawFivePoints(form);
    form.setSettings({.showQuery = true});
    surface.clear();
    form.Form_MouseMove(kNoButton, 0, 380, 280);

    std::vector<Call> expected = cycleOfFivePoints();
    using namespace query_view;
    const std::vector<Call> view = {
        // The root and its south-east quarter share points with the search box; the other
        // quarters do not.
        Call::box(0, 0, kWidth, kHeight, kVisitedNode),
        Call::box(320.5F, 240.5F, kWidth, kHeight, kVisitedNode),
        Call::box(340, 250, 420, 310, kSearchBox),
        // The root's four points were tested and missed; the fifth was found, and stays red.
        Call::circle(10, 10, 3, kTestedPoint), Call::circle(20, 10, 3, kTestedPoint),
        Call::circle(30, 10, 3, kTestedPoint), Call::circle(40, 10, 3, kTestedPoint),
        // The cursor is in the south-east half: the legend goes to the top left.
        Call::filledBox(4, 4, 169, 64, kWhite), Call::box(4, 4, 169, 64, kLegendFrame),
        Call::print(8, 8, "the query's work:", kBlack), Call::box(8, 19, 16, 25, kSearchBox),
        Call::print(22, 19, "search box", kBlack), Call::box(8, 30, 16, 36, kVisitedNode),
        Call::print(22, 30, "nodes visited", kBlack), Call::circle(12, 44, 3, kTestedPoint),
        Call::print(22, 41, "points tested, not found", kBlack), Call::circle(12, 55, 3, kRed),
        Call::print(22, 52, "points found", kBlack), Call::refresh()};
    expected.insert(expected.end(), view.begin(), view.end());
    EXPECT_THAT(surface.calls(), ElementsAreArray(expected));
    EXPECT_EQ(form.lastQuery(), (QueryFigures{2, 5, 1}));
}

// A pointer whose search box misses the tree visits no node: the box and the legend still show
// that the query ran and found nothing.
TEST(QueryView, ASearchBoxOutsideTheTreeIsDrawnWithTheLegend) {
    RecordingSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    drawFivePoints(form);
    form.setSettings({.showQuery = true});
    surface.clear();
    form.Form_MouseMove(kNoButton, 0, -100, 600);
    EXPECT_EQ(form.lastQuery(), (QueryFigures{0, 0, 0}));
    using namespace query_view;
    const std::vector<Call>& calls = surface.calls();
    EXPECT_THAT(calls, ::testing::Contains(Call::box(-140, 570, -60, 630, kSearchBox)));
    EXPECT_THAT(calls, ::testing::Contains(::testing::Field(&Call::text, "the query's work:")));
    EXPECT_EQ(calls.back(), Call::refresh());
}

TEST(QueryView, TheLegendTakesTheCornerAcrossFromTheCursor) {
    struct Case {
        float x;
        float y;
        float legendLeft;
        float legendTop;
    };
    const Case cases[] = {
        {10, 10, 641 - 4 - 166, 481 - 4 - 61},
        {630, 10, 4, 481 - 4 - 61},
        {10, 470, 641 - 4 - 166, 4},
        {630, 470, 4, 4},
        {320.5F, 240.5F, 4, 4},  // the middle itself counts as the far half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        form.Form_Load();
        form.setSettings({.showQuery = true});
        form.Form_MouseMove(kNoButton, 0, c.x, c.y);
        const auto legend = std::find_if(
            surface.calls().begin(), surface.calls().end(),
            [](const Call& call) { return call.op == RecordingSurface::Op::FilledBox; });
        ASSERT_NE(legend, surface.calls().end());
        EXPECT_EQ(legend->x1, c.legendLeft);
        EXPECT_EQ(legend->y1, c.legendTop);
    }
}

// The five points and a sixth at (50, 60), then a move to (380, 280), on a form that `setUp`
// prepares; the surface holds what the last move drew. One form at a time: the tree draws on
// the newest form's surface, the program's main window.
template <class Surface, class SetUp>
void drawSixPointsThenMove(Surface& surface, const SetUp& setUp) {
    Form1 form(surface);
    form.Form_Load();
    drawFivePoints(form);
    setUp(form);
    form.Form_MouseMove(kLeft, 0, 50, 60);
    form.setSettings({.showQuery = false});
    surface.clear();
    form.Form_MouseMove(kNoButton, 0, 380, 280);
}

// The same moves drawn by a form with no extras, with the figures and log kept, and with the
// view switched on and off again: the three draw one picture.
TEST(QueryView, OffOrReportingTheCycleDrawsWhatItAlwaysDrew) {
    RecordingSurface plain(kWidth, kHeight);
    RecordingSurface reporting(kWidth, kHeight);
    RecordingSurface switched(kWidth, kHeight);
    drawSixPointsThenMove(plain, [](Form1&) {});
    drawSixPointsThenMove(reporting, [](Form1& form) { form.setReporting(true); });
    drawSixPointsThenMove(switched, [](Form1& form) { form.setSettings({.showQuery = true}); });
    std::vector<Call> expected = cycleOfFivePoints();
    expected.insert(expected.begin() + 7, Call::circle(50, 60, 3));  // the sixth point, in NW
    expected.push_back(Call::refresh());
    EXPECT_THAT(plain.calls(), ElementsAreArray(expected));
    EXPECT_EQ(reporting.calls(), plain.calls());
    EXPECT_EQ(switched.calls(), plain.calls());
}

TEST(QueryView, ARedrawShowsTheLastCycleWithTheViewSwitchedAndStoresNothing) {
    RecordingSurface surface(kWidth, kHeight);
    Form1 form(surface);
    form.Form_Load();
    EXPECT_FALSE(form.redraw()) << "before the first cycle there is nothing to draw";
    EXPECT_TRUE(surface.calls().empty());

    drawFivePoints(form);
    const std::vector<Call> withoutView = surface.calls();
    form.setSettings({.showQuery = true});
    surface.clear();
    ASSERT_TRUE(form.redraw());
    // The cursor is on the fifth point, the last stored: the cycle as it was, then the view.
    const std::vector<Call> withView = surface.calls();
    ASSERT_GT(withView.size(), 12U);
    EXPECT_EQ(std::vector<Call>(withView.begin(), withView.begin() + 12),
              std::vector<Call>(withoutView.end() - 13, withoutView.end() - 1));
    EXPECT_EQ(withView.back(), Call::refresh());
    EXPECT_EQ(form.Qt()->figures(), (TreeFigures{5, 5, 1})) << "a redraw stores nothing";

    form.setSettings({.showQuery = false});
    surface.clear();
    ASSERT_TRUE(form.redraw());
    EXPECT_EQ(surface.calls(), std::vector<Call>(withoutView.end() - 13, withoutView.end()));
    EXPECT_EQ(form.Qt()->figures(), (TreeFigures{5, 5, 1}));
}

// The view's pixels on the raster surface: every pixel it changes takes one of its own colours
// (or the legend's white and black), and with the view off again not one pixel differs.
TEST(QueryView, OnTheRasterItAddsOnlyItsOwnColours) {
    RasterSurface plain(Form1::kClientWidth, Form1::kClientHeight);
    RasterSurface view(Form1::kClientWidth, Form1::kClientHeight);
    RasterSurface switched(Form1::kClientWidth, Form1::kClientHeight);
    const auto lastMove = [](RasterSurface& surface, bool showQuery) {
        Form1 form(surface);
        form.Form_Load();
        form.setSettings({.showQuery = showQuery});
        drawFivePoints(form);
        form.Form_MouseMove(kNoButton, 0, 380, 280);
    };
    lastMove(plain, false);
    lastMove(view, true);
    // The legend's sample of a point found is the picture's own red.
    std::vector<std::uint32_t> allowed = {RasterSurface::pixelOf(kWhite),
                                          RasterSurface::pixelOf(kBlack),
                                          RasterSurface::pixelOf(kRed)};
    for (const Colour colour : query_view::kColours) {
        allowed.push_back(RasterSurface::pixelOf(colour));
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < plain.pixels().size(); ++i) {
        if (plain.pixels()[i] != view.pixels()[i]) {
            ++changed;
            EXPECT_THAT(allowed, ::testing::Contains(view.pixels()[i])) << "pixel " << i;
        }
    }
    EXPECT_GT(changed, 1000U);
}

}  // namespace
}  // namespace drawonme
