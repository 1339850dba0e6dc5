// The questions' choices and right answers, and the feedback in words, for moves whose trees
// are known.

#include "app/predict/question.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixtures.h"

namespace drawonme {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// The forecaster after `before`, and the next move foreseen, with the tree as it stands.
struct Next {
    // Each earlier move is foreseen and taken, so the forecaster's tree is the tree after
    // `before`.
    Next(const std::vector<MouseEvent>& before, const MouseEvent& move)
        : forecaster(windowSettings()) {
        for (const MouseEvent& earlier : before) {
            Foresight foresight = forecaster.foresee(earlier);
            forecaster.take(foresight);
        }
        // The move is foreseen but not taken, so the snapshot and the located path show the tree
        // before the move; a position the tree cannot locate becomes the empty path.
        foresight = forecaster.foresee(move);
        snapshot = forecaster.tree().snapshot();
        located = forecaster.tree().locate(move.x, move.y).value_or(NodePath{});
    }

    // The capacity given is the default, the same one windowSettings builds its tree with.
    [[nodiscard]] Question willSplit() const {
        return willSplitQuestion(foresight, snapshot, QuadTree::kDefaultCapacity);
    }
    [[nodiscard]] Question whereStored() const {
        return whereStoredQuestion(foresight, snapshot, QuadTree::kDefaultCapacity, located);
    }
    // The query's question needs the query, which runs after the move's insertion.
    [[nodiscard]] Question boxesVisited() {
        // This takes the move into the forecaster, so the snapshot and located path kept above no
        // longer match its tree.
        forecaster.take(foresight);
        return boxesVisitedQuestion(foresight);
    }

    Forecaster forecaster;
    Foresight foresight;
    TreeSnapshot snapshot;
    NodePath located;
};

// Each explanation follows the point from the root: every full box passed, a split where one
// happens, and the box and depth where the point is stored.
TEST(Question, explainsWhereInsertTookThePointFromTheRule) {
    struct Case {
        const char* name;
        std::vector<MouseEvent> before;
        MouseEvent move;
        std::size_t right;  // 0: it splits, 1: it does not
        std::string explanation;
    };
    const std::vector<Case> cases = {
        {"the root has room",
         {{5, 5, kLeft, 0}},
         {100, 100, kLeft, 0},
         1,
         "The whole drawing's box had room (1 of 4 points): the point is stored there, at depth "
         "0."},
        {"the full root splits",
         fourInTheNorthWest(),
         {400.5F, 300.25F, kLeft, 0},
         0,
         "The whole drawing's box was full (4 points) and had not split yet, so it split into "
         "four; its 4 points stay in it, and the new point went on to its new south-east quarter, "
         "which is empty: the point is stored there, at depth 1."},
        {"a full root that split passes the point on",
         rootSplit(),
         {500, 400, kLeft, 0},
         1,
         "The whole drawing's box was full (4 points), so the point went on to its south-east "
         "quarter, a box that had room (1 of 4 points): the point is stored there, at depth 1."},
        {"two full boxes passed",
         northWestSplit(),
         {100, 100, kLeft, 0},
         1,
         "The whole drawing's box was full (4 points), so the point went on to its north-west "
         "quarter; that box was full too (4 points), so on to its north-west quarter, a box that "
         "had room (0 of 4 points): the point is stored there, at depth 2."},
        {"a full quarter splits",
         withoutLast(northWestSplit()),
         {90, 200, kLeft, 0},
         0,
         "The whole drawing's box was full (4 points), so the point went on to its north-west "
         "quarter; that box was full too (4 points) and had not split yet, so it split into four; "
         "its 4 points stay in it, and the new point went on to its new south-west quarter, which "
         "is empty: the point is stored there, at depth 2."},
        {"outside the drawing",
         rootSplit(),
         {-5, 100, kLeft, 0},
         1,
         "(-5, 100) lies outside the whole drawing's box, so the tree does not store it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Next of its own for each case, so no case sees another's moves.
        const Question question = Next(c.before, c.move).willSplit();
        EXPECT_EQ(question.text, "Will this point split a box?");
        EXPECT_THAT(question.choices, ElementsAre("Yes, a box splits", "No, no box splits"));
        EXPECT_EQ(question.right, c.right);
        EXPECT_EQ(question.explanation, c.explanation);
    }
}

TEST(Question, aFullBoxTooSmallToSplitKeepsThePointBeyondItsCapacity) {
    // 200 points at one position keep splitting the boxes around it until one is too small to
    // split; the regex accepts any point count and depth, since those depend on where splitting
    // stops.
    const Question question =
        Next(std::vector<MouseEvent>(200, {100, 100, kLeft, 0}), {100, 100, kLeft, 0}).willSplit();
    EXPECT_EQ(question.right, 1U);
    EXPECT_THAT(question.explanation, StartsWith("The whole drawing's box was full (4 points), so "
                                                 "the point went on to its north-west quarter; "));
    EXPECT_THAT(question.explanation,
                testing::MatchesRegex(".*a box that was full \\([0-9]+ points\\) but is too small "
                                      "to split, so it keeps the point beyond its capacity, at "
                                      "depth [0-9]+\\."));
}

TEST(Question, whereStoredOffersTheBoxesThatHoldThePointer) {
    // At (100, 100) after northWestSplit, the point passes the full root and the full north-west
    // quarter and is stored in that quarter's north-west quarter.
    const Question question = Next(northWestSplit(), {100, 100, kLeft, 0}).whereStored();
    EXPECT_EQ(question.text, "Where will this point be stored? Pick its box.");
    // The choices are the boxes from the root down to the one that stores the point, so the right
    // answer is the last, index 2, and choiceBoxes gives each choice's path.
    EXPECT_THAT(question.choices,
                ElementsAre("The whole drawing (depth 0)", "The north-west quarter (depth 1)",
                            "The north-west, then north-west quarter (depth 2)"));
    EXPECT_EQ(question.right, 2U);
    using Q = Quarter;
    EXPECT_THAT(question.choiceBoxes, ElementsAre(NodePath{}, NodePath{Q::NorthWest},
                                                  NodePath{Q::NorthWest, Q::NorthWest}));
}

TEST(Question, judgesChoicesAndPickedBoxes) {
    const Question question = Next(northWestSplit(), {100, 100, kLeft, 0}).whereStored();
    // Every feedback ends with ". " and the question's explanation, right or wrong.
    const std::string why = ". " + question.explanation;
    using Q = Quarter;
    struct Case {
        const char* name;
        Verdict verdict;
        bool right;
        std::string feedback;
    };
    // judgeChoice goes by index, judgeBox by path: a picked box on the point's way reads like its
    // choice, a box off the pointer's position gets its own words, and nullopt stands for a place
    // outside the drawing.
    const std::vector<Case> cases = {
        {"the right choice", judgeChoice(question, 2), true,
         "Right: \u201cThe north-west, then north-west quarter (depth 2)\u201d" + why},
        {"a wrong choice", judgeChoice(question, 0), false,
         "Not quite: you chose \u201cThe whole drawing (depth 0)\u201d; the answer is \u201cThe "
         "north-west, then north-west quarter (depth 2)\u201d" +
             why},
        {"the right box picked", judgeBox(question, NodePath{Q::NorthWest, Q::NorthWest}), true,
         "Right: \u201cThe north-west, then north-west quarter (depth 2)\u201d" + why},
        {"a box on the way picked", judgeBox(question, NodePath{Q::NorthWest}), false,
         "Not quite: you chose \u201cThe north-west quarter (depth 1)\u201d; the answer is "
         "\u201cThe "
         "north-west, then north-west quarter (depth 2)\u201d" +
             why},
        {"another box picked", judgeBox(question, NodePath{Q::SouthEast}), false,
         "Not quite: you picked the south-east quarter (depth 1), which does not hold the "
         "pointer's position; the answer is \u201cThe north-west, then north-west quarter (depth "
         "2)\u201d" +
             why},
        {"outside picked", judgeBox(question, std::nullopt), false,
         "Not quite: you picked a place outside the drawing; the answer is \u201cThe north-west, "
         "then north-west quarter (depth 2)\u201d" +
             why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.verdict.right, c.right);
        EXPECT_EQ(c.verdict.feedback, c.feedback);
    }
    // The question has three choices, so index 3 is out of range and throws.
    EXPECT_THROW((void)judgeChoice(question, 3), std::out_of_range);
}

// A move without a button stores nothing, so the tree keeps its 9 boxes and 10 points and only the
// query runs.
TEST(Question, boxesVisitedCountsTheBoxesTheSearchBoxOverlaps) {
    // Around (600, 450) the search box overlaps the root and its south-east quarter only.
    Next next(northWestSplit(), {600, 450, kNoButton, 0});
    const Question question = next.boxesVisited();
    EXPECT_EQ(question.text, "How many boxes will the query visit?");
    EXPECT_THAT(question.choices, ElementsAre("2", "4", "6", "9"));
    EXPECT_EQ(question.right, 0U);
    // The counts add up: 2 visited plus 7 skipped make the 9 boxes, and the 10 points are the ones
    // a list without the tree would test.
    EXPECT_EQ(question.explanation,
              "The query's search box overlaps 2 of the 9 boxes: it visited those and tested their "
              "5 points, and skipped the other 7 without looking at their points. A plain list "
              "would test all 10.");
    EXPECT_EQ(question.searchBox.x1, 560);
    EXPECT_EQ(question.searchBox.y2, 480);

    // A move that splits: the new quarters count, and so does the new point.
    Next splitting(withoutLast(northWestSplit()), {90, 200, kLeft, 0});
    const Question afterSplit = splitting.boxesVisited();
    EXPECT_THAT(afterSplit.explanation, StartsWith("The query's search box overlaps "));
    EXPECT_THAT(afterSplit.explanation, testing::HasSubstr(" of the 9 boxes (after the split)"));
    EXPECT_THAT(afterSplit.explanation, EndsWith("A plain list would test all 10."));
}

TEST(Question, scoreSaysHowManyWereRight) {
    // A new Score has counted nothing; each added verdict counts once, and its right flag decides
    // whether it counts as right.
    Score score;
    EXPECT_EQ(score.text(), "0 of 0 right");
    score.add({true, ""});
    score.add({false, ""});
    score.add({true, ""});
    EXPECT_EQ(score.text(), "2 of 3 right");
}

}  // namespace
}  // namespace drawonme
