#pragma once

// QuestionPlan: which moves of a drawing the "Predict" mode asks about, and what. The plan
// follows the drawing's moves from its first, on a tree of its own (Forecaster), so that it
// depends on the moves alone: the same drawing always asks the same questions at the same
// moves, however the learner got there.
//
// When to ask, so that each question teaches one thing, at a move where the answer is
// interesting, and not so often that watching becomes a chore:
// - the drawing's first split is always asked ("Will this point split a box?", yes): it is the
//   moment a quadtree is about;
// - after that, a question only once enough moves have passed since the last one: 10 moves
//   after the first question, 20 after the second, and so on up to 100, so that the questions
//   come often while the tree is new and rarely once the learner has seen most of what it does;
// - at such a move, the kinds whose answer is interesting there:
//   "Will this point split a box?" when the point splits a box, or when it passes a full box
//   that has split already (no split: full boxes split only once), taking the two in turn so
//   that "yes" is not always the answer;
//   "Where will this point be stored?" when the point passes at least one full box (depth 1 to
//   4, so that the boxes to choose from stay few) and is stored in a box that exists, without
//   a split;
//   "How many boxes will the query visit?" when the tree has at least 9 boxes and the query
//   skips at least half of them;
//   and of these, the kind asked least so far (in that order on a tie), so the kinds take turns.
// A move that stores nothing (no button held, or outside the drawing) can still ask about its
// query.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/predict/forecaster.h"
#include "app/predict/question.h"

namespace drawonme {

class QuestionPlan {
  public:
    static constexpr std::size_t kGapStep = 10;  // moves added to the gap by each question
    static constexpr std::size_t kLongestGap = 100;
    static constexpr int kDeepestWhereStored = 4;
    static constexpr std::size_t kFewestBoxesForQuery = 9;

    explicit QuestionPlan(const TreeSettings& settings) : m_settings(settings) {}

    [[nodiscard]] const TreeSettings& settings() const noexcept { return m_settings; }

    // The question asked before move k (1 for the first) of `moves`, or null; plans as far as
    // move k. Moves that differ from those planned before start the plan over.
    [[nodiscard]] const Question* questionAt(std::span<const MouseEvent> moves, std::size_t k);
    // The first move from `first` to `last` (both included) that asks, planning as far as
    // needed.
    [[nodiscard]] std::optional<std::size_t> firstAsked(std::span<const MouseEvent> moves,
                                                        std::size_t first, std::size_t last);

  private:
    void follow(std::span<const MouseEvent> moves);
    void planUpTo(std::span<const MouseEvent> moves, std::size_t k);
    void planNext(const MouseEvent& move);
    [[nodiscard]] bool mayAsk(std::size_t move) const noexcept;

    TreeSettings m_settings;
    std::optional<Forecaster> m_forecaster;
    std::vector<MouseEvent> m_planned;
    std::map<std::size_t, Question> m_questions;
    std::array<std::size_t, 3> m_asked{};  // by QuestionKind
    std::size_t m_lastAsked = 0;           // the move of the last question, 0 before any
    std::optional<bool> m_lastSplitAnswer;
};

}  // namespace drawonme
