#pragma once

// A question about the next move of a drawing, asked before the move is shown, with its
// choices, the right one, and the words that explain the answer from the tree's rule. Each
// kind teaches one thing:
// - "Will this point split a box?" (yes or no): a full box splits into four when a point
//   reaches it, but only once; a full box that has split already passes the point on;
// - "Where will this point be stored?" (a box): the point goes down through full boxes to the
//   first one with room, and the points of a box that split stay in it;
// - "How many boxes will the query visit?" (a number): the query looks only into the boxes its
//   search box overlaps, and skips the others with all their points.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/predict/forecaster.h"
#include "quadtree/quarter.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

enum class QuestionKind { WillSplit, WhereStored, BoxesVisited };

struct Question {
    QuestionKind kind = QuestionKind::WillSplit;
    std::size_t move = 0;  // the move it is about, 1 for the drawing's first
    float x = 0;           // where the pointer will be
    float y = 0;
    Bounds searchBox;  // the query's box, shown with a BoxesVisited question
    std::string text;
    std::vector<std::string> choices;
    std::size_t right = 0;  // the index of the right choice
    // For WhereStored, the box each choice names (the boxes that hold the pointer's position,
    // from the root down).
    std::vector<NodePath> choiceBoxes;
    // Why the right answer is right, in words, from the rule.
    std::string explanation;
};

// The questions about `foresight`'s move, made from the tree as it stands before the move
// (`before`, a snapshot of it, and the tree's capacity).
[[nodiscard]] Question willSplitQuestion(const Foresight& foresight, const TreeSnapshot& before,
                                         std::int32_t capacity);
// Only for a move whose point is stored without a split, so that its box exists before the
// move; `located` is the deepest box holding the pointer's position before the move.
[[nodiscard]] Question whereStoredQuestion(const Foresight& foresight, const TreeSnapshot& before,
                                           std::int32_t capacity, const NodePath& located);
[[nodiscard]] Question boxesVisitedQuestion(const Foresight& foresight);

// What the learner answered, judged: right or not, and the feedback in words.
struct Verdict {
    bool right = false;
    std::string feedback;
};

// Judges choice `choice` (an index of question.choices). Throws std::out_of_range for an
// index past the choices.
[[nodiscard]] Verdict judgeChoice(const Question& question, std::size_t choice);
// Judges a box picked on the drawing: `picked` is the box the learner pointed at (the deepest
// box holding the position, QuadTree::locate), or nullopt outside the drawing.
[[nodiscard]] Verdict judgeBox(const Question& question, const std::optional<NodePath>& picked);

// The running score: "4 of 6 right".
struct Score {
    std::size_t right = 0;
    std::size_t answered = 0;

    void add(const Verdict& verdict) noexcept {
        ++answered;
        right += verdict.right ? 1 : 0;
    }
    [[nodiscard]] std::string text() const;
};

// A box in words: "the whole drawing" for the root, "the north-west quarter" at depth 1,
// "the north-west, then south-east quarter" below.
[[nodiscard]] std::string boxName(const NodePath& path);

}  // namespace drawonme
