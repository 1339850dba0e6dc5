// What the forecaster says a move will do, against what the window's own move then does: the
// box it splits, where it stores the point, and the figures of the move's query.

#include "app/predict/forecaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing_fixtures.h"

namespace drawonme {
namespace {

using namespace fixtures;

// Takes `move` in the forecaster and in the window, and checks that what was foreseen is what
// the window's move did.
void expectForeseen(Forecaster& forecaster, Window& window, const MouseEvent& move) {
    const TreeFigures treeBefore = window.form.Qt()->figures();
    Foresight foresight = forecaster.foresee(move);
    forecaster.take(foresight);
    window.form.Form_MouseMove(move.button, move.shift, move.x, move.y);
    const TreeFigures treeAfter = window.form.Qt()->figures();

    EXPECT_EQ(foresight.query, window.form.lastQuery());
    EXPECT_EQ(foresight.pointsBefore, treeBefore.points);
    EXPECT_EQ(foresight.nodesBefore, treeBefore.nodes);
    EXPECT_EQ(foresight.nodesAfter, treeAfter.nodes);
    EXPECT_EQ(treeAfter.points, treeBefore.points + (foresight.stores() ? 1 : 0));
    EXPECT_EQ(treeAfter.nodes, treeBefore.nodes + (foresight.splits() ? 4 : 0));
    EXPECT_EQ(foresight.insert.has_value(), move.button > 0);
    if (!foresight.stores()) {
        return;
    }
    // The box at the foreseen path holds the new point, last.
    const TreeSnapshot after = window.form.Qt()->snapshot();
    const std::size_t node = after.find(foresight.insert->path);
    ASSERT_NE(node, TreeSnapshot::kNone);
    const TreeSnapshot::Node& stored = after.nodes[node];
    ASSERT_GT(stored.pointCount, 0U);
    const TreeSnapshot::Point& last = after.points[stored.firstPoint + stored.pointCount - 1];
    EXPECT_EQ(last.x, move.x);
    EXPECT_EQ(last.y, move.y);
    EXPECT_EQ(stored.depth, *foresight.insert->storedAtDepth);
    EXPECT_EQ(stored.box.x1, foresight.insert->storedIn.x1);
    EXPECT_EQ(stored.box.y2, foresight.insert->storedIn.y2);
    if (foresight.splits()) {
        // The split box is the stored box's parent, which now has four quarters.
        const TreeSnapshot::Node& parent = after.nodes[stored.parent];
        EXPECT_TRUE(parent.divided());
        EXPECT_EQ(parent.box.x2, foresight.insert->split->box.x2);
        EXPECT_EQ(parent.pointCount, foresight.insert->split->pointsHeld);
    }
}

std::vector<MouseEvent> samePosition(float x, float y, int count) {
    return std::vector<MouseEvent>(static_cast<std::size_t>(count), MouseEvent{x, y, kLeft, 0});
}

TEST(Forecaster, foreseesWhatTheWindowsMoveDoes) {
    struct Case {
        const char* name;
        std::vector<MouseEvent> before;
        MouseEvent move;
        bool splits;
        std::optional<int> storedAtDepth;  // nullopt: not stored
    };
    // The bound's depth is the tree's: the point joins the deepest box, which cannot split.
    constexpr int kAtTheBound = -1;
    const std::vector<Case> cases = {
        {"into the root with room", {{5, 5, kLeft, 0}}, {100, 100, kLeft, 0}, false, 0},
        {"into the full root, which splits",
         fourInTheNorthWest(),
         {400.5F, 300.25F, kLeft, 0},
         true,
         1},
        {"into a quarter of the split root", rootSplit(), {500, 400, kLeft, 0}, false, 1},
        {"on the root's split line: the east quarter",
         rootSplit(),
         {320.5F, 100, kLeft, 0},
         false,
         1},
        {"into the full north-west quarter, which splits", withoutLast(northWestSplit()),
         northWestSplit().back(), true, 2},
        {"into a quarter of the north-west quarter",
         northWestSplit(),
         {100, 100, kLeft, 0},
         false,
         2},
        {"outside the root, left", rootSplit(), {-5, 100, kLeft, 0}, false, std::nullopt},
        {"outside the root, on its open right edge",
         rootSplit(),
         {641, 100, kLeft, 0},
         false,
         std::nullopt},
        {"at the depth bound: kept beyond capacity",
         samePosition(100, 100, 200),
         {100, 100, kLeft, 0},
         false,
         kAtTheBound},
        {"no button: only the query", rootSplit(), {300, 200, kNoButton, 0}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forecaster forecaster(windowSettings());
        Window window;
        for (const MouseEvent& move : c.before) {
            Foresight foresight = forecaster.foresee(move);
            forecaster.take(foresight);
            window.form.storeMove(move.button, move.x, move.y);
        }
        const Foresight foresight = forecaster.foresee(c.move);
        EXPECT_EQ(foresight.splits(), c.splits);
        if (c.storedAtDepth == kAtTheBound) {
            ASSERT_TRUE(foresight.stores());
            EXPECT_EQ(*foresight.insert->storedAtDepth, forecaster.tree().depth());
            EXPECT_GT(forecaster.tree().depth(), 10);
        } else if (c.storedAtDepth) {
            ASSERT_TRUE(foresight.stores());
            EXPECT_EQ(*foresight.insert->storedAtDepth, *c.storedAtDepth);
        } else {
            EXPECT_FALSE(foresight.stores());
        }
        expectForeseen(forecaster, window, c.move);
    }
}

// Strokes with the left button and moves without one, some outside the drawing, some at one
// position: every move foreseen as the window then takes it.
TEST(Forecaster, foreseesEveryMoveOfARandomDrawing) {
    Forecaster forecaster(windowSettings());
    Window window;
    std::size_t number = 0;
    for (const MouseEvent& move : randomDrawing(3000, 31)) {
        SCOPED_TRACE("move " + std::to_string(++number));
        expectForeseen(forecaster, window, move);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace drawonme
