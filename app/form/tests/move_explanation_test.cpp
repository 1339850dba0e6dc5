// The move shown in words: where each point went and why, the node it split, what the query
// skipped; a table of drawings, each explained at its last cycle.

#include "app/form/move_explanation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/form/form1.h"
#include "drawing/recording_surface.h"

namespace drawonme {
namespace {

// The button value that makes a mouse move store its point; a button of 0 makes the form answer
// "No button held: nothing stored".
constexpr std::int16_t kLeft = 1;

// One call of Form_MouseMove, with its position and the button held during it.
struct Move {
    float x;
    float y;
    // The default lets a brace list of two floats stand for a drawing move, while a third field of
    // 0 gives a move with no button held.
    std::int16_t button = kLeft;
};

// Four points in the root's north-west corner; then four in the far south-east corner, the
// first of which splits the root; then one more there splits its south-east quarter.
const std::vector<Move> kCorners = {
    {10, 10}, {20, 10}, {30, 10}, {40, 10}, {630, 470}, {631, 470}, {632, 470}, {633, 470},
};

// The first list comes in by value, so appending to it leaves a shared constant such as kCorners
// untouched.
std::vector<Move> plus(std::vector<Move> moves, const std::vector<Move>& more) {
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

// Replays the moves on a new 641 by 481 form and returns the words for the last move, or, with
// lookAfter, the words for a look at (20, 10) made after the moves.
std::string explained(const std::vector<Move>& moves, bool lookAfter = false) {
    RecordingSurface surface(641, 481);
    Form1 form(surface);
    // Reporting is switched on before Form_Load and before any move.
    form.setReporting(true);
    form.Form_Load();
    for (const Move& move : moves) {
        form.Form_MouseMove(move.button, 0, move.x, move.y);
    }
    if (lookAfter) {
        // The move shown keeps its words: the look's are said apart.
        const std::string move = form.explanation();
        // The look happens after the last move and must not change explanation().
        form.lookAt(20, 10);
        EXPECT_EQ(form.explanation(), move);
        return form.lookExplanation();
    }
    // With no look made, the look's words stay the empty string.
    EXPECT_EQ(form.lookExplanation(), "");
    return form.explanation();
}

TEST(MoveExplanation, SaysWhereEachPointWentAndWhyAndWhatTheQuerySkipped) {
    // Five boxes are the root and its four quarters after the first split; a search box near the
    // south-east point meets the root and that quarter, so 2 are met and 3 skipped.
    const std::string skipped5 =
        "The search box meets 2 of 5 boxes; 3 boxes were skipped without looking at their "
        "points; ";
    struct Case {
        const char* what;
        std::vector<Move> moves;
        std::string expected;
    };
    // In "a position outside", x = 700 lies beyond the 641-wide root box, so nothing is stored and
    // the search box meets none of the 1 box.
    const std::vector<Case> cases = {
        {"nothing yet", {}, "No move yet\nThe drawing is empty.\n"},
        {"the root has room",
         {{20, 10}},
         "Move 1\nThe root had room for (20, 10): stored at depth 0.\nThe search box meets 1 of "
         "1 box; 0 boxes were skipped without looking at their points; 1 point tested, 1 "
         "inside.\n"},
        {"the fifth point splits the root",
         {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {400.5F, 300.25F}},
         "Move 5\nThe root held 4 points, so it split into four quarters; its 4 points stay in "
         "it; the new point (400.5, 300.25) went down to its south-east quarter: stored at "
         "depth 1.\n" +
             skipped5 + "5 points tested, 1 inside.\n"},
        {"a quarter with room",
         {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {400.5F, 300.25F}, {390, 290}},
         "Move 6\nThe root is full, so (390, 290) went to its south-east quarter, which had "
         "room: stored at depth 1.\n" +
             skipped5 + "6 points tested, 2 inside.\n"},
        {"a quarter splits", plus(kCorners, {{634, 470}}),
         "Move 9\nThe root is full, so (634, 470) went to its south-east quarter; that quarter "
         "held 4 points, so it split into four quarters; its 4 points stay in it; the new point "
         "went down to its south-east quarter: stored at depth 2.\nThe search box meets 3 of 9 "
         "boxes; 6 boxes were skipped without looking at their points; 9 points tested, 5 "
         "inside.\n"},
        {"a split two levels down",
         plus(kCorners, {{634, 470}, {635, 470}, {636, 470}, {637, 470}, {638, 470}}),
         "Move 13\nThe root is full, so (638, 470) went to its south-east quarter; that is full "
         "too, so on to its south-east quarter; that quarter held 4 points, so it split into "
         "four quarters; its 4 points stay in it; the new point went down to its south-east "
         "quarter: stored at depth 3.\nThe search box meets 4 of 13 boxes; 9 boxes were "
         "skipped without looking at their points; 13 points tested, 9 inside.\n"},
        {"stored at depth 3",
         plus(kCorners, {{634, 470}, {635, 470}, {636, 470}, {637, 470}, {638, 470}, {600, 440}}),
         "Move 14\nThe root and the 2 quarters below it on the way are full, so (600, 440) went "
         "down through the quarters south-east 3 times; the last had room: stored at depth 3."
         "\nThe search box meets 7 of 13 boxes; 6 boxes were skipped without looking at their "
         "points; 14 points tested, 1 inside.\n"},
        {"a position outside",
         {{20, 10}, {700, 10}},
         "Move 2\n(700, 10) lies outside the tree's box: nothing stored.\nThe search box meets "
         "0 of 1 box; 1 box was skipped without looking at its points; 0 points tested, 0 "
         "inside.\n"},
        {"no button",
         {{20, 10}, {25, 10, 0}},
         "Move 2\nNo button held: nothing stored.\nThe search box meets 1 of 1 box; 0 boxes "
         "were skipped without looking at their points; 1 point tested, 1 inside.\n"},
    };
    // Each case runs on its own fresh form, and a failure names the case.
    for (const Case& c : cases) {
        EXPECT_EQ(explained(c.moves), c.expected) << c.what;
    }
    // Both moves store their points, so the look reports 2 points tested, 2 inside; it is told as
    // "Pointer at move 2" and not counted as a third move.
    EXPECT_EQ(explained({{20, 10}, {25, 10}}, true),
              "Pointer at move 2, not kept\nNo button held: nothing stored.\nThe search box meets "
              "1 of 1 box; 0 boxes were skipped without looking at their points; 2 points "
              "tested, 2 inside.\n");
}

// After 400 moves on one spot, the quarters that hold (100, 100) fill and split until the box is
// too small to split.
TEST(MoveExplanation, SaysWhenANodeAtTheDepthBoundKeepsAPointBeyondItsCapacity) {
    RecordingSurface surface(641, 481);
    Form1 form(surface);
    form.setReporting(true);
    form.Form_Load();
    for (int i = 0; i < 400; ++i) {
        form.Form_MouseMove(kLeft, 0, 100, 100);
    }
    // The depth comes from the tree's own figures, so the pattern follows whatever depth the tree
    // reached.
    const std::string depth = std::to_string(form.Qt()->figures().depth);
    // The same quarters a hundred times over are told as runs, not one by one.
    EXPECT_THAT(form.explanation(),
                ::testing::MatchesRegex(
                    "Move 400\nThe root and the [0-9]+ quarters below it on the way are full, "
                    "so \\(100, 100\\) went down through the quarters [a-z ,-]+[0-9]+ times"
                    "[a-z0-9 ,-]*; the last is full too, but its box is too small to split, so "
                    "it keeps the point beyond its capacity: stored at depth " +
                    depth + "\\.\n.*\n"));
}

// Calls insertExplanation directly on an InsertWork built by hand, with no form.
TEST(MoveExplanation, NamesEachRunOfEqualQuartersOnce) {
    InsertWork insert;
    insert.x = 1;
    insert.y = 2;
    insert.storedAtDepth = 6;
    using Q = Quarter;
    // There are six quarters: north-west once, north-east twice, south-west 3 times. A run of one
    // is named alone, a run of two is told as "twice", and longer runs as "N times".
    insert.path = {Q::NorthWest, Q::NorthEast, Q::NorthEast,
                   Q::SouthWest, Q::SouthWest, Q::SouthWest};
    // storedAtDepth 6 with a path of 6 gives the root and 5 quarters full, and the sixth quarter
    // had room.
    EXPECT_EQ(insertExplanation(insert),
              "The root and the 5 quarters below it on the way are full, so (1, 2) went down "
              "through the quarters north-west, north-east twice and south-west 3 times; the "
              "last had room: stored at depth 6.");
}

}  // namespace
}  // namespace drawonme
