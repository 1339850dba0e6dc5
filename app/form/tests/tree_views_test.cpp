// The views of the tree's shape on the picture: the depth of each box, with the points or
// without, and the node a tree view has chosen. Each draws only while on, with its legend.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/form/depth_view.h"
#include "app/form/form1.h"
#include "app/form/node_highlight.h"
#include "drawing/raster_surface.h"
#include "drawing/recording_surface.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;
using Op = RecordingSurface::Op;
using ::testing::ElementsAreArray;

constexpr float kWidth = 641;
constexpr float kHeight = 481;
constexpr std::int16_t kNoButton = 0;
constexpr std::int16_t kLeft = 1;

// Four points in the root, a fifth in its south-east quarter: the first split.
void drawFivePoints(Form1& form) {
    for (const float x : {10.0F, 20.0F, 30.0F, 40.0F}) {
        form.Form_MouseMove(kLeft, 0, x, 10);
    }
    form.Form_MouseMove(kLeft, 0, 400.5F, 300.25F);
}

std::vector<Call> callsUpTo(const std::vector<Call>& calls, std::size_t count) {
    return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(DepthView, ShadesEachBoxByItsDepthUnderTheTreeWithOrWithoutItsPoints) {
    using depth_view::colourOf;
    const std::vector<Call> shading = {
        Call::cls(),
        Call::filledBox(0, 0, kWidth, kHeight, colourOf(0)),
        Call::filledBox(0, 0, 320.5F, 240.5F, colourOf(1)),
        Call::filledBox(320.5F, 0, kWidth, 240.5F, colourOf(1)),
        Call::filledBox(0, 240.5F, 320.5F, kHeight, colourOf(1)),
        Call::filledBox(320.5F, 240.5F, kWidth, kHeight, colourOf(1)),
    };
    const std::vector<Call> boxes = {
        Call::box(0, 0, kWidth, kHeight), Call::box(0, 0, 320.5F, 240.5F),
        Call::box(320.5F, 0, kWidth, 240.5F), Call::box(0, 240.5F, 320.5F, kHeight),
        Call::box(320.5F, 240.5F, kWidth, kHeight)};
    for (const bool hidePoints : {false, true}) {
        SCOPED_TRACE(hidePoints);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        form.Form_Load();
        drawFivePoints(form);
        form.setSettings({.showDepth = true, .hidePoints = hidePoints});
        surface.clear();
        form.Form_MouseMove(kNoButton, 0, 380, 280);
        const std::vector<Call>& calls = surface.calls();
        ASSERT_GT(calls.size(), shading.size());
        EXPECT_THAT(callsUpTo(calls, shading.size()), ElementsAreArray(shading));

        std::vector<Call> tree(calls.begin() + static_cast<std::ptrdiff_t>(shading.size()),
                               calls.end());
        const auto black = [](const Call& call) { return !call.colour; };
        tree.erase(std::find_if_not(tree.begin(), tree.end(), black), tree.end());
        if (hidePoints) {
            EXPECT_THAT(tree, ElementsAreArray(boxes));
        } else {
            EXPECT_EQ(tree.size(), boxes.size() + 5);  // the tree's own drawing, circles too
        }
        // The found point stays red; the legend comes last, over everything, in the corner on
        // the cursor's side left and right and across up and down.
        EXPECT_TRUE(std::count(calls.begin(), calls.end(),
                               Call::circle(400.5F, 300.25F, 3, RGB(255, 0, 0))) == 1);
        const Call legend = Call::filledBox(641 - 4 - 166, 4, 641 - 4 - 1, 4 + 40 - 1, kWhite);
        const auto at = std::find(calls.begin(), calls.end(), legend);
        ASSERT_NE(at, calls.end());
        EXPECT_EQ(std::count_if(at, calls.end(),
                                [](const Call& call) { return call.op == Op::FilledBox; }),
                  1 + depth_view::kClasses);
        EXPECT_EQ(calls.back(), Call::refresh());
    }
}

TEST(DepthView, TheScaleDarkensStepByStepAndDeepNodesShareTheLastClass) {
    const auto luminance = [](Colour c) {
        return 2126 * (c & 0xFF) + 7152 * (c >> 8 & 0xFF) + 722 * (c >> 16 & 0xFF);
    };
    for (int depth = 1; depth < depth_view::kClasses; ++depth) {
        EXPECT_LT(luminance(depth_view::colourOf(depth)),
                  luminance(depth_view::colourOf(depth - 1)));
    }
    EXPECT_EQ(depth_view::colourOf(25), depth_view::colourOf(depth_view::kClasses - 1));
}

TEST(NodeHighlight, OutlinesTheChosenBoxAndRingsItsOwnPoints) {
    using node_highlight::kHighlight;
    using node_highlight::kRingRadius;
    struct Case {
        const char* name;
        NodePath chosen;
        std::vector<Call> marks;
    };
    const std::vector<Case> cases = {
        {"the root: its four points",
         {},
         {Call::box(0, 0, kWidth, kHeight, kHighlight),
          Call::circle(10, 10, kRingRadius, kHighlight),
          Call::circle(20, 10, kRingRadius, kHighlight),
          Call::circle(30, 10, kRingRadius, kHighlight),
          Call::circle(40, 10, kRingRadius, kHighlight)}},
        {"the south-east quarter",
         {Quarter::SouthEast},
         {Call::box(320.5F, 240.5F, kWidth, kHeight, kHighlight),
          Call::circle(400.5F, 300.25F, kRingRadius, kHighlight)}},
        {"an empty quarter",
         {Quarter::NorthEast},
         {Call::box(320.5F, 0, kWidth, 240.5F, kHighlight)}},
        // Deeper than the tree has split: its deepest ancestor there.
        {"below the south-west quarter",
         {Quarter::SouthWest, Quarter::NorthWest},
         {Call::box(0, 240.5F, 320.5F, kHeight, kHighlight)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(kWidth, kHeight);
        Form1 form(surface);
        form.Form_Load();
        drawFivePoints(form);
        // What the cycle draws without the highlight.
        surface.clear();
        form.Form_MouseMove(kNoButton, 0, 380, 280);
        const std::vector<Call> without = surface.calls();
        form.setHighlightedNode(c.chosen);
        surface.clear();
        form.Form_MouseMove(kNoButton, 0, 380, 280);
        const std::vector<Call>& calls = surface.calls();
        ASSERT_GT(calls.size(), without.size());
        // The cycle as before, then the marks, then the legend (top left: across from the
        // cursor left and right, on its side up and down, as the query's takes the top left
        // only with the query's view on).
        EXPECT_THAT(callsUpTo(calls, without.size() - 1),
                    ElementsAreArray(callsUpTo(without, without.size() - 1)));
        const std::vector<Call> marks(
            calls.begin() + static_cast<std::ptrdiff_t>(without.size() - 1),
            calls.begin() + static_cast<std::ptrdiff_t>(without.size() - 1 + c.marks.size()));
        EXPECT_THAT(marks, ElementsAreArray(c.marks));
        EXPECT_EQ(calls[without.size() - 1 + c.marks.size()],
                  Call::filledBox(4, 481 - 4 - 40, 4 + 166 - 1, 481 - 4 - 1, kWhite));
        form.setHighlightedNode(std::nullopt);
    }
}

// On pixels: what the highlight changes lies on the chosen box's outline, the rings of its
// points and the legend's panel, and nothing else.
TEST(NodeHighlight, ChangesOnlyTheBoxOutlineTheRingsAndTheLegend) {
    RasterSurface surface(static_cast<int>(kWidth), static_cast<int>(kHeight));
    Form1 form(surface);
    form.Form_Load();
    drawFivePoints(form);
    form.Form_MouseMove(kNoButton, 0, 380, 280);
    const std::vector<std::uint32_t> before(surface.pixels().begin(), surface.pixels().end());
    form.setHighlightedNode(NodePath{Quarter::SouthEast});
    form.redraw();

    RasterSurface allowed(static_cast<int>(kWidth), static_cast<int>(kHeight), kBlack, kWhite);
    allowed.Line(320.5F, 240.5F, kWidth, kHeight, LineShape::Box);
    allowed.Circle(400.5F, 300.25F, node_highlight::kRingRadius);
    allowed.Line(4, 481 - 44, 169, 476, LineShape::FilledBox, kBlack);
    int changed = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * surface.width() + x;
            if (surface.pixels()[i] != before[i]) {
                ++changed;
                EXPECT_EQ(allowed.pixel(x, y), RasterSurface::pixelOf(kBlack)) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace drawonme
