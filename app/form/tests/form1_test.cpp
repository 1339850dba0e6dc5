#include "app/form/form1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/recording_surface.h"

namespace drawonme {

namespace {

using Call = RecordingSurface::Call;
using Op = RecordingSurface::Op;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kWidth = 641;
constexpr float kHeight = 481;
// The split point of the root: (0 + 641) / 2 and (0 + 481) / 2.
constexpr float kMidX = 320.5F;
constexpr float kMidY = 240.5F;
constexpr std::int16_t kNoButton = 0;
constexpr std::int16_t kLeft = 1;

Call rootBox() {
    return Call::box(0, 0, kWidth, kHeight);
}
// The tree draws each point as a circle of radius 3; the cycle draws the ones it finds again,
// in red.
Call treeCircle(float x, float y) {
    return Call::circle(x, y, 3);
}
Call redCircle(float x, float y) {
    return Call::circle(x, y, 3, RGB(255, 0, 0));
}

// A loaded main window over a 641 x 481 surface that records what each cycle draws.
class MouseCycle : public ::testing::Test {
  protected:
    MouseCycle() { form.Form_Load(); }

    // Runs one cycle and returns what it drew.
    const std::vector<Call>& move(std::int16_t button, float x, float y, std::int16_t shift = 0) {
        surface.clear();
        form.Form_MouseMove(button, shift, x, y);
        return surface.calls();
    }

    // The points the tree drew in the last cycle.
    [[nodiscard]] std::vector<Call> treeCircles() const { return select(false); }
    // The points the last cycle found near the cursor.
    [[nodiscard]] std::vector<Call> redCircles() const { return select(true); }

    RecordingSurface surface{kWidth, kHeight};
    Form1 form{surface};

  private:
    [[nodiscard]] std::vector<Call> select(bool coloured) const {
        std::vector<Call> circles;
        for (const Call& call : surface.calls()) {
            if (call.op == Op::Circle && call.colour.has_value() == coloured) {
                circles.push_back(call);
            }
        }
        return circles;
    }
};

TEST_F(MouseCycle, EmptyTreeDrawsTheRootBoxAlone) {
    EXPECT_THAT(move(kNoButton, 100, 100), ElementsAre(Call::cls(), rootBox(), Call::refresh()));
}

TEST_F(MouseCycle, FirstPointIsDrawnByTheTreeAndAgainInRed) {
    EXPECT_THAT(move(kLeft, 100, 200), ElementsAre(Call::cls(), rootBox(), treeCircle(100, 200),
                                                   redCircle(100, 200), Call::refresh()));
}

TEST_F(MouseCycle, MoveWithoutButtonStoresNothingButRedrawsAndFindsNearbyPoints) {
    move(kLeft, 100, 200);
    EXPECT_THAT(move(kNoButton, 110, 190), ElementsAre(Call::cls(), rootBox(), treeCircle(100, 200),
                                                       redCircle(100, 200), Call::refresh()));
    // Far from the stored point: still drawn by the tree, not found.
    EXPECT_THAT(move(kNoButton, 500, 400),
                ElementsAre(Call::cls(), rootBox(), treeCircle(100, 200), Call::refresh()));
}

// Button is a signed sum of the buttons held; only a positive value stores the point, and
// Shift changes nothing.
TEST_F(MouseCycle, OnlyAPositiveButtonStoresThePoint) {
    struct Case {
        std::int16_t button;
        std::int16_t shift;
        bool stored;
    };
    const Case cases[] = {
        {0, 0, false}, {0, 7, false}, {1, 0, true},   {2, 0, true},       {4, 0, true},
        {7, 0, true},  {1, 7, true},  {-1, 0, false}, {-32768, 0, false}, {32767, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Button " << c.button << ", Shift " << c.shift);
        RecordingSurface fresh(kWidth, kHeight);
        Form1 window(fresh);
        window.Form_Load();
        window.Form_MouseMove(c.button, c.shift, 10, 20);
        const std::vector<Call> stored{Call::cls(), rootBox(), treeCircle(10, 20),
                                       redCircle(10, 20), Call::refresh()};
        const std::vector<Call> notStored{Call::cls(), rootBox(), Call::refresh()};
        EXPECT_THAT(fresh.calls(), ElementsAreArray(c.stored ? stored : notStored));
    }
}

// The search box runs from x - 40 up to but not including x + 40, and likewise from y - 30
// to y + 30, each edge a Single sum.
TEST_F(MouseCycle, SearchBoxIsHalfOpen) {
    struct Case {
        const char* name;
        float cursorX;
        float cursorY;
        bool found;
    };
    constexpr float px = 200;
    constexpr float py = 300;
    const Case cases[] = {
        {"point exactly 40 left of the cursor", px + 40, py, true},
        {"point exactly 30 above the cursor", px, py + 30, true},
        {"point exactly 40 left and 30 above", px + 40, py + 30, true},
        {"point exactly 40 right of the cursor", px - 40, py, false},
        {"point exactly 30 below the cursor", px, py - 30, false},
        {"point just inside the right edge", px - 39.99F, py, true},
        {"point just inside the bottom edge", px, py - 29.99F, true},
        {"point just beyond the left edge", px + 40.01F, py, false},
        {"point just beyond the top edge", px, py + 30.01F, false},
    };
    move(kLeft, px, py);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move(kNoButton, c.cursorX, c.cursorY);
        EXPECT_EQ(redCircles().size(), c.found ? 1U : 0U);
        EXPECT_EQ(treeCircles().size(), 1U);
    }
}

// 0.3 + 40 is 40.300000011920929 in real numbers and rounds to the Single 40.3, the stored
// point's x, so the Single right edge excludes the point where a Double edge would not.
TEST_F(MouseCycle, SearchBoxEdgesAreRoundedToSingle) {
    constexpr float cursorX = 0.3F;
    constexpr float storedX = 40.3F;
    ASSERT_EQ(cursorX + 40.0F, storedX);
    ASSERT_LT(static_cast<double>(storedX), static_cast<double>(cursorX) + 40.0);

    move(kLeft, storedX, 100);
    move(kNoButton, cursorX, 100);
    EXPECT_TRUE(redCircles().empty());
}

TEST_F(MouseCycle, PositionsOutsideTheClientAreaAreNotStored) {
    struct Case {
        float x;
        float y;
        bool stored;
    };
    const Case cases[] = {
        {-1, 10, false},      {-0.001F, 10, false},  {10, -0.001F, false}, {kWidth, 10, false},
        {10, kHeight, false}, {1e30F, 1e30F, false}, {0, 0, true},         {640.99F, 480.99F, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        RecordingSurface fresh(kWidth, kHeight);
        Form1 window(fresh);
        window.Form_Load();
        window.Form_MouseMove(kLeft, 0, c.x, c.y);
        // The cycle draws as usual either way.
        ASSERT_GE(fresh.calls().size(), 3U);
        EXPECT_EQ(fresh.calls().front(), Call::cls());
        EXPECT_EQ(fresh.calls()[1], rootBox());
        EXPECT_EQ(fresh.calls().back(), Call::refresh());
        EXPECT_EQ(fresh.calls().size(), c.stored ? 5U : 3U);
    }
}

TEST_F(MouseCycle, MovesAtOnePositionStoreOnePointEach) {
    for (int i = 0; i < 3; ++i) {
        move(kLeft, 50, 60);
    }
    EXPECT_THAT(treeCircles(),
                ElementsAre(treeCircle(50, 60), treeCircle(50, 60), treeCircle(50, 60)));
    EXPECT_THAT(redCircles(), ElementsAre(redCircle(50, 60), redCircle(50, 60), redCircle(50, 60)));
}

// The fifth point splits the root at its centre; the four quarters are drawn after the root's
// own points, in the order NorthWest, NorthEast, SouthWest, SouthEast, and every red circle
// comes after all the tree's drawing.
TEST_F(MouseCycle, FifthPointShowsTheFourQuarters) {
    move(kLeft, 10, 10);
    move(kLeft, 600, 10);
    move(kLeft, 10, 400);
    EXPECT_THAT(move(kLeft, 600, 400),
                ElementsAre(Call::cls(), rootBox(), treeCircle(10, 10), treeCircle(600, 10),
                            treeCircle(10, 400), treeCircle(600, 400), redCircle(600, 400),
                            Call::refresh()));

    EXPECT_THAT(
        move(kLeft, 620, 420),
        ElementsAre(Call::cls(), rootBox(), treeCircle(10, 10), treeCircle(600, 10),
                    treeCircle(10, 400), treeCircle(600, 400), Call::box(0, 0, kMidX, kMidY),
                    Call::box(kMidX, 0, kWidth, kMidY), Call::box(0, kMidY, kMidX, kHeight),
                    Call::box(kMidX, kMidY, kWidth, kHeight), treeCircle(620, 420),
                    redCircle(600, 400), redCircle(620, 420), Call::refresh()));
}

}  // namespace
}  // namespace drawonme
