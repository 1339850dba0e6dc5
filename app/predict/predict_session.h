#pragma once

// PredictSession: the "Predict" mode of a host's timeline. While it is on, stepping forward
// and playing stop before a move that the plan (QuestionPlan) asks about: the timeline shows
// the move before, the marks show where the pointer will be, and the question waits for an
// answer. An answer is judged and scored, and then the move is shown; "Skip" shows it without
// an answer. Each move is asked about once in a drawing, however often the learner passes it.
//
// The mode only pauses and annotates: the moves, and the picture after each move, are the
// timeline's as without it. While a question is shown the drawing takes no moves of its own
// (a click on it answers instead), and any other control of the timeline leaves the question
// unanswered first.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "app/form/form1.h"
#include "app/predict/question.h"
#include "app/predict/question_plan.h"
#include "app/timeline/timeline.h"
#include "drawing/surface.h"

namespace drawonme {

class PredictSession {
  public:
    // The timeline draws through `form` on `surface`; `settings` say how the form builds its
    // tree and queries it.
    PredictSession(Timeline& timeline, Form1& form, DrawingSurface& surface,
                   const TreeSettings& settings)
        : m_timeline(timeline), m_form(form), m_surface(surface), m_plan(settings) {}
    PredictSession(const PredictSession&) = delete;
    PredictSession& operator=(const PredictSession&) = delete;

    [[nodiscard]] bool on() const noexcept { return m_on; }
    // Switched off, a question shown is left unanswered and the picture drawn without marks.
    void setOn(bool on);

    // The timeline's forward controls, stopping before a move that asks while the mode is on.
    // Stepping forward while a question is shown skips it.
    void stepForward();
    void togglePlay(double now);
    bool tick(double now);
    // Leaves the question shown unanswered, before the host goes to another move or changes
    // the drawing's moves, and redraws the picture without the marks.
    void leaveQuestion();
    // The drawing's moves were replaced: every move may be asked about again.
    void drawingReplaced();
    // The form builds its tree or queries otherwise now: the questions are planned anew, and a
    // question shown is left. Settings equal to those in use change nothing, so that a view
    // switched on or off keeps the question.
    void setTreeSettings(const TreeSettings& settings);

    // The question shown, or null.
    [[nodiscard]] const Question* question() const noexcept {
        return m_shown ? &*m_shown : nullptr;
    }
    // Answers the question shown with a choice, or with the box holding (x, y) on the
    // drawing (only a question about where the point goes); then shows the move. Nothing
    // without such a question. A choice past the question's choices throws std::out_of_range.
    void answer(std::size_t choice);
    void answerAt(float x, float y);
    // Shows the move without an answer; the feedback gives the answer all the same.
    void skip();

    // The words about the last answer or skip, until the next question.
    [[nodiscard]] const std::string& feedback() const noexcept { return m_feedback; }
    [[nodiscard]] const Score& score() const noexcept { return m_score; }
    // Draws the marks of the question shown again, after the host redrew the picture.
    void redrawMarks();

  private:
    // The question before move k, unless it was asked already.
    [[nodiscard]] const Question* unaskedAt(std::size_t k);
    [[nodiscard]] bool asked(std::size_t k) const;
    void ask(const Question& question);
    void showMove(const Verdict* verdict);

    Timeline& m_timeline;
    Form1& m_form;
    DrawingSurface& m_surface;
    QuestionPlan m_plan;
    bool m_on = false;
    std::optional<Question> m_shown;  // the question asked now
    // The moves asked about, with what each was: a move replaced since (Undo, another
    // drawing) is asked about anew.
    std::map<std::size_t, MouseEvent> m_asked;
    std::string m_feedback;
    Score m_score;
};

}  // namespace drawonme
