/*
 * Runs the host's forward controls through the question plan. Before a move that the plan asks
 * about and this session has not yet asked, it pauses the timeline one move short and shows the
 * question with its marks. An answer or a skip records feedback and then steps onto that move.
 * m_asked keeps each asked move with its event, so a move comes up again only if the drawing's
 * move at that index has changed.
 */
#include "app/predict/predict_session.h"

#include "app/predict/prediction_marks.h"

namespace drawonme {

void PredictSession::setOn(bool on) {
    if (!on) {
        leaveQuestion();
    }
    m_on = on;
}

bool PredictSession::asked(std::size_t k) const {
    const auto found = m_asked.find(k);
    // Example: move 5 was asked, then undone and drawn differently; the stored event no longer
    // equals moves()[4], so move 5 counts as unasked again. The size check keeps the index inside
    // the timeline.
    return found != m_asked.end() && k <= m_timeline.size() &&
           found->second == m_timeline.moves()[k - 1];
}

const Question* PredictSession::unaskedAt(std::size_t k) {
    if (asked(k)) {
        return nullptr;
    }
    return m_plan.questionAt(m_timeline.moves(), k);
}

void PredictSession::stepForward() {
    if (m_shown) {
        skip();
        return;
    }
    const std::size_t next = m_timeline.position() + 1;
    if (m_on && next <= m_timeline.size()) {
        if (const Question* asking = unaskedAt(next)) {
            // The timeline stays on the move before the question; the question's move is shown
            // only after an answer or a skip.
            m_timeline.pause();
            ask(*asking);
            return;
        }
    }
    m_timeline.stepForward();
}

void PredictSession::togglePlay(double now) {
    leaveQuestion();
    m_timeline.togglePlay(now);
}

bool PredictSession::tick(double now) {
    if (!m_on || !m_timeline.playing()) {
        return m_timeline.tick(now);
    }
    const std::size_t due = m_timeline.dueAt(now);
    // Moves already asked are stepped over one by one, so playing passes them and stops at the
    // first unasked question up to the due position.
    for (std::size_t first = m_timeline.position() + 1; first <= due;) {
        const std::optional<std::size_t> k = m_plan.firstAsked(m_timeline.moves(), first, due);
        if (!k) {
            break;
        }
        if (!asked(*k)) {
            // If that move lies beyond the current position, the timeline jumps to the move just
            // before it; otherwise it is already there and only pauses.
            if (*k - 1 > m_timeline.position()) {
                m_timeline.goTo(*k - 1);  // pauses
            } else {
                m_timeline.pause();
            }
            ask(*m_plan.questionAt(m_timeline.moves(), *k));
            return true;
        }
        first = *k + 1;
    }
    return m_timeline.tick(now);
}

void PredictSession::ask(const Question& question) {
    m_shown = question;
    // Storing the event, and not just the index, is what lets asked() notice that the move was
    // replaced.
    m_asked[question.move] = m_timeline.moves()[question.move - 1];
    m_feedback.clear();
    redrawMarks();
}

void PredictSession::redrawMarks() {
    if (const Question* shown = question()) {
        drawPredictionMarks(m_surface, *shown);
        m_surface.Refresh();
    }
}

void PredictSession::leaveQuestion() {
    if (!m_shown) {
        return;
    }
    m_shown.reset();
    // The picture of the move shown, without the marks.
    if (!m_form.redraw()) {
        m_surface.Cls();
        m_surface.Refresh();
    }
}

void PredictSession::drawingReplaced() {
    m_shown.reset();
    m_asked.clear();
    m_feedback.clear();
}

void PredictSession::setTreeSettings(const TreeSettings& settings) {
    if (settings == m_plan.settings()) {
        return;
    }
    leaveQuestion();
    m_plan = QuestionPlan(settings);
    m_asked.clear();
}

void PredictSession::answer(std::size_t choice) {
    if (const Question* shown = question()) {
        const Verdict verdict = judgeChoice(*shown, choice);
        showMove(&verdict);
    }
}

void PredictSession::answerAt(float x, float y) {
    const Question* shown = question();
    if (shown != nullptr && shown->kind == QuestionKind::WhereStored) {
        const Verdict verdict = judgeBox(*shown, m_form.Qt()->locate(x, y));
        showMove(&verdict);
    }
}

void PredictSession::skip() {
    showMove(nullptr);
}

void PredictSession::showMove(const Verdict* verdict) {
    const Question* shown = question();
    if (shown == nullptr) {
        return;
    }
    if (verdict != nullptr) {
        m_score.add(*verdict);
        m_feedback = verdict->feedback;
    } else {
        m_feedback = "Skipped: the answer is \u201c" + shown->choices[shown->right] + "\u201d. " +
                     shown->explanation;
    }
    // Cleared before stepping, so the question is gone by the time the move is shown; a skip adds
    // nothing to the score.
    m_shown.reset();
    m_timeline.stepForward();
}

}  // namespace drawonme
