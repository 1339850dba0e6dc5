// Which moves the plan asks about, and that every answer it holds is what the window's move
// then does.

#include "app/predict/question_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "drawing_fixtures.h"

namespace drawonme {
namespace {

using namespace fixtures;

// Capacity 4: moves 1 to 4 fill the root and move 5 splits it, so the first question is WillSplit
// with "Yes" (choice 0) right, at the fifth point's x.
TEST(QuestionPlan, asksAboutTheFirstSplitAndNothingBefore) {
    QuestionPlan plan(windowSettings());
    const std::vector<MouseEvent> moves = northWestSplit();
    for (std::size_t move = 1; move <= 4; ++move) {
        EXPECT_EQ(plan.questionAt(moves, move), nullptr) << "move " << move;
    }
    const Question* question = plan.questionAt(moves, 5);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->kind, QuestionKind::WillSplit);
    EXPECT_EQ(question->move, 5U);
    EXPECT_EQ(question->right, 0U);
    EXPECT_EQ(question->x, 400.5F);
    EXPECT_EQ(plan.firstAsked(moves, 1, 4), std::nullopt);
    EXPECT_EQ(plan.firstAsked(moves, 1, moves.size()), 5U);
    // Too soon after the first for another.
    EXPECT_EQ(plan.firstAsked(moves, 6, moves.size()), std::nullopt);
}

TEST(QuestionPlan, theLessonAsksEachKindWhereItTeaches) {
    QuestionPlan plan(windowSettings());
    // The lesson's gaps grow as the plan requires: 5 to 15 is 10 moves, 15 to 35 is 20, and 35 to
    // 65 is 30. Move 17 splits a box but comes only 2 moves after move 15, so it is not asked.
    const std::vector<MouseEvent> moves = lesson();
    struct Asked {
        std::size_t move;
        QuestionKind kind;
        std::string answer;
    };
    const std::vector<Asked> expected = {
        {5, QuestionKind::WillSplit, "Yes, a box splits"},
        {15, QuestionKind::WhereStored, "The south-west quarter (depth 1)"},
        {35, QuestionKind::BoxesVisited, "2"},
        {65, QuestionKind::WillSplit, "No, no box splits"},
    };
    std::vector<std::size_t> asked;
    // Asking for every k in turn plans as it goes; asking again below with the same moves finds
    // the same questions.
    for (std::size_t k = 1; k <= moves.size(); ++k) {
        if (plan.questionAt(moves, k) != nullptr) {
            asked.push_back(k);
        }
    }
    EXPECT_EQ(asked, (std::vector<std::size_t>{5, 15, 35, 65}));
    for (const Asked& e : expected) {
        SCOPED_TRACE("move " + std::to_string(e.move));
        const Question* question = plan.questionAt(moves, e.move);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->kind, e.kind);
        EXPECT_EQ(question->choices.at(question->right), e.answer);
    }
    // The root, its four quarters and the north-west quarter's four make 9 boxes; the largest
    // choice is that total.
    EXPECT_EQ(plan.questionAt(moves, 35)->choices, (std::vector<std::string>{"2", "4", "6", "9"}));
}

TEST(QuestionPlan, startsOverWhenTheMovesAreOthers) {
    QuestionPlan plan(windowSettings());
    const std::vector<MouseEvent> first = rootSplit();
    // One point in the south-east, then the five of `first`: the root holds four after (30, 10),
    // and the fifth point, (40, 10), splits it.
    std::vector<MouseEvent> other = {{600, 400, kLeft, 0}};
    other.insert(other.end(), first.begin(), first.end());
    EXPECT_EQ(plan.firstAsked(first, 1, first.size()), 5U);
    EXPECT_EQ(plan.firstAsked(other, 1, other.size()), 5U);  // the fifth point splits the root
    EXPECT_EQ(plan.questionAt(other, 5)->x, 40);
    EXPECT_EQ(plan.questionAt(first, 5)->x, 400.5F);
    // Moves added after those planned keep the plan.
    other.push_back({500, 400, kLeft, 0});
    // The question at move 5 depends only on the first five moves, so the longer drawing still
    // asks about the point at x 40.
    EXPECT_EQ(plan.questionAt(other, 5)->x, 40);
}

// Over long drawings: each question's right answer is what the window's move does, the
// questions keep their distance, and every kind is asked.
TEST(QuestionPlan, everyAnswerIsWhatTheMoveDoes) {
    for (const unsigned seed : {7U, 31U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<MouseEvent> moves = randomDrawing(4000, seed);
        QuestionPlan plan(windowSettings());
        Window window;
        std::array<int, 3> kinds{};
        std::size_t asked = 0;
        std::size_t lastAsked = 0;
        // The window takes every move, asked or not, so its tree stays in step with the plan's;
        // `before` is read before the move.
        for (std::size_t k = 1; k <= moves.size(); ++k) {
            const Question* question = plan.questionAt(moves, k);
            const MouseEvent& move = moves[k - 1];
            const TreeFigures before = window.form.Qt()->figures();
            window.form.Form_MouseMove(move.button, move.shift, move.x, move.y);
            if (question == nullptr) {
                continue;
            }
            SCOPED_TRACE("move " + std::to_string(k));
            if (asked > 0) {
                // After n questions the next comes at least min(10 n, 100) moves later; after 3
                // questions, at least 30.
                EXPECT_GE(k - lastAsked, std::min<std::size_t>(10 * asked, 100));
            }
            ++asked;
            lastAsked = k;
            // The array holds one count per kind and is indexed by the kind's value.
            ++kinds[static_cast<std::size_t>(question->kind)];
            EXPECT_EQ(question->move, k);
            const std::string& answer = question->choices.at(question->right);
            switch (question->kind) {
                case QuestionKind::WillSplit:
                    // A split adds four boxes, so "Yes" must be right exactly when the window's
                    // node count grew by 4.
                    EXPECT_EQ(answer == "Yes, a box splits",
                              window.form.Qt()->figures().nodes == before.nodes + 4);
                    break;
                case QuestionKind::WhereStored: {
                    // The box named holds the new point, as its last.
                    const TreeSnapshot after = window.form.Qt()->snapshot();
                    // choiceBoxes runs parallel to choices, so the right index names the box that
                    // should now hold the new point as its last.
                    const std::size_t node = after.find(question->choiceBoxes.at(question->right));
                    ASSERT_NE(node, TreeSnapshot::kNone);
                    const TreeSnapshot::Node& box = after.nodes[node];
                    const TreeSnapshot::Point& last =
                        after.points[box.firstPoint + box.pointCount - 1];
                    EXPECT_EQ(last.x, move.x);
                    EXPECT_EQ(last.y, move.y);
                    EXPECT_EQ(window.form.Qt()->figures().points, before.points + 1);
                    break;
                }
                case QuestionKind::BoxesVisited:
                    EXPECT_EQ(answer, std::to_string(window.form.lastQuery().nodesVisited));
                    break;
            }
        }
        // Each seed's drawing asks every kind at least once.
        EXPECT_GT(kinds[0], 0);
        EXPECT_GT(kinds[1], 0);
        EXPECT_GT(kinds[2], 0);
    }
}

}  // namespace
}  // namespace drawonme
