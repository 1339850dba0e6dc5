/*
 * Plans questions lazily, one move at a time, by replaying the drawing's moves through a private
 * Forecaster. m_planned holds the moves already fed to it, and m_questions maps a move number to
 * the question planned for it. Each lookup first calls follow, which keeps the plan while the
 * moves still begin with m_planned and otherwise starts over from an empty tree.
 */
#include "app/predict/question_plan.h"

#include <algorithm>

namespace drawonme {

const Question* QuestionPlan::questionAt(std::span<const MouseEvent> moves, std::size_t k) {
    planUpTo(moves, k);
    const auto found = m_questions.find(k);
    // The pointer refers into m_questions and stays valid until follow clears the map after the
    // moves change.
    return found == m_questions.end() ? nullptr : &found->second;
}

std::optional<std::size_t> QuestionPlan::firstAsked(std::span<const MouseEvent> moves,
                                                    std::size_t first, std::size_t last) {
    planUpTo(moves, last);
    // lower_bound finds the smallest planned move at or after first; it counts only if it is not
    // past last.
    const auto found = m_questions.lower_bound(first);
    if (found == m_questions.end() || found->first > last) {
        return std::nullopt;
    }
    return found->first;
}

void QuestionPlan::follow(std::span<const MouseEvent> moves) {
    const bool samePrefix = m_forecaster && m_planned.size() <= moves.size() &&
                            std::equal(m_planned.begin(), m_planned.end(), moves.begin());
    if (samePrefix) {
        return;
    }
    m_forecaster.emplace(m_settings);
    m_planned.clear();
    m_questions.clear();
    m_asked = {};
    m_lastAsked = 0;
    m_lastSplitAnswer.reset();
}

void QuestionPlan::planUpTo(std::span<const MouseEvent> moves, std::size_t k) {
    follow(moves);
    const std::size_t last = std::min(k, moves.size());
    while (m_planned.size() < last) {
        planNext(moves[m_planned.size()]);
    }
}

bool QuestionPlan::mayAsk(std::size_t move) const noexcept {
    const std::size_t questions = m_questions.size();
    if (questions == 0) {
        return false;  // the first question is the first split's
    }
    // The gap needed since the last question grows with each question asked, up to kLongestGap, so
    // questions thin out as the drawing goes on.
    const std::size_t gap = std::min(kGapStep * questions, kLongestGap);
    return move >= m_lastAsked + gap;
}

void QuestionPlan::planNext(const MouseEvent& move) {
    Forecaster& forecaster = *m_forecaster;
    Foresight foresight = forecaster.foresee(move);
    m_planned.push_back(move);

    // With no questions yet, mayAsk refuses, so the first question waits for the first split,
    // which is asked whatever the gap and always as WillSplit.
    const bool firstSplit = m_questions.empty() && foresight.splits();
    const bool mayAskHere = firstSplit || mayAsk(foresight.move);
    // take runs for every move, asked about or not, so the forecaster's tree stays in step with
    // m_planned.
    if (!mayAskHere) {
        forecaster.take(foresight);
        return;
    }
    const auto kindIndex = [](QuestionKind kind) { return static_cast<std::size_t>(kind); };
    std::vector<QuestionKind> interesting;
    const int depth = foresight.stores() ? *foresight.insert->storedAtDepth : 0;
    const bool passesFullBox = foresight.stores() && depth >= 1 && !foresight.splits();
    // WillSplit alternates its answer: after a "yes" it waits for a move that passes a full box
    // without splitting, and after a "no" for one that splits.
    if (firstSplit || (foresight.splits() && m_lastSplitAnswer != true) ||
        (passesFullBox && m_lastSplitAnswer == true)) {
        interesting.push_back(QuestionKind::WillSplit);
    }
    if (!firstSplit && passesFullBox && depth <= kDeepestWhereStored) {
        interesting.push_back(QuestionKind::WhereStored);
    }
    // Only the insertion's questions need the tree as it stands before the move.
    std::optional<TreeSnapshot> before;
    std::optional<NodePath> located;
    if (!interesting.empty()) {
        // Taken before take changes the tree. before is set whenever WillSplit or WhereStored is a
        // candidate, and those are the only kinds that dereference it.
        before = forecaster.tree().snapshot();
        located = forecaster.tree().locate(move.x, move.y);
    }
    forecaster.take(foresight);
    const std::size_t boxes = foresight.nodesAfter;
    if (!firstSplit && boxes >= kFewestBoxesForQuery &&
        boxes - foresight.query.nodesVisited >= (boxes + 1) / 2) {
        interesting.push_back(QuestionKind::BoxesVisited);
    }
    if (interesting.empty()) {
        return;
    }
    const QuestionKind kind = *std::min_element(
        interesting.begin(), interesting.end(), [&](QuestionKind a, QuestionKind b) {
            return m_asked[kindIndex(a)] < m_asked[kindIndex(b)];
        });
    const std::int32_t capacity = m_settings.capacity;
    Question question;
    switch (kind) {
        case QuestionKind::WillSplit:
            question = willSplitQuestion(foresight, *before, capacity);
            m_lastSplitAnswer = foresight.splits();
            break;
        case QuestionKind::WhereStored:
            question =
                whereStoredQuestion(foresight, *before, capacity, located.value_or(NodePath{}));
            break;
        case QuestionKind::BoxesVisited:
            question = boxesVisitedQuestion(foresight);
            break;
    }
    ++m_asked[kindIndex(kind)];
    m_lastAsked = foresight.move;
    m_questions.emplace(foresight.move, std::move(question));
}

}  // namespace drawonme
