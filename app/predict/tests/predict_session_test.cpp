// The mode over a real timeline: where it stops, what answering, skipping and leaving a
// question do, and that the picture after every move is the one without the mode.

#include "app/predict/predict_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_fixtures.h"

namespace drawonme {
namespace {

using namespace fixtures;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A window with its timeline over `moves` and the mode, switched on.
struct Predicting {
    // The timeline gets the drawing before the mode is switched on, so the session starts on a
    // timeline that already holds every move.
    explicit Predicting(std::vector<MouseEvent> moves) {
        timeline.replace(std::move(moves));
        session.setOn(true);
    }

    // Copies the surface's pixels into a vector, so two pictures can be compared with == and
    // printed by the test on failure.
    [[nodiscard]] std::vector<std::uint32_t> picture() const {
        return {window.surface.pixels().begin(), window.surface.pixels().end()};
    }

    // Members are built in declaration order: the window first, then the timeline on its form and
    // surface, then the session on all three, so each finds the ones it uses already made.
    Window window;
    Timeline timeline{window.form, window.surface};
    PredictSession session{timeline, window.form, window.surface, windowSettings()};
};

// The same moves without the mode, shown at move k.
std::vector<std::uint32_t> plainPicture(const std::vector<MouseEvent>& moves, std::size_t k) {
    // A window and timeline of their own with no session, so nothing the mode draws can reach this
    // picture.
    Window window;
    Timeline timeline(window.form, window.surface);
    timeline.replace(moves);
    timeline.goTo(k);
    return {window.surface.pixels().begin(), window.surface.pixels().end()};
}

// northWestSplit has 10 moves and its fifth point splits the full root, so the mode's first
// question is about move 5.
TEST(PredictSession, stopsBeforeTheFirstSplitAndShowsTheMoveAfterTheAnswer) {
    const std::vector<MouseEvent> moves = northWestSplit();
    struct Case {
        const char* name;
        std::function<void(PredictSession&)> respond;
        std::string score;
        std::string feedbackStart;
    };
    const std::vector<Case> cases = {
        {"the right choice", [](PredictSession& s) { s.answer(0); }, "1 of 1 right",
         "Right: \u201cYes, a box splits\u201d. The whole drawing's box was full"},
        {"a wrong choice", [](PredictSession& s) { s.answer(1); }, "0 of 1 right",
         "Not quite: you chose \u201cNo, no box splits\u201d; the answer is \u201cYes, a box "
         "splits\u201d. The whole drawing's box was full"},
        {"skipped", [](PredictSession& s) { s.skip(); }, "0 of 0 right",
         "Skipped: the answer is \u201cYes, a box splits\u201d. The whole drawing's box was full"},
        {"stepped over", [](PredictSession& s) { s.stepForward(); }, "0 of 0 right",
         "Skipped: the answer is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Predicting p(moves);
        // Four steps show moves 1 to 4, none of which is asked about.
        for (int i = 0; i < 4; ++i) {
            p.session.stepForward();
        }
        EXPECT_EQ(p.timeline.position(), 4U);
        EXPECT_EQ(p.session.question(), nullptr);
        // This step opens the question but does not take the move: the timeline stays at 4 until
        // the question is answered, skipped or stepped over.
        p.session.stepForward();
        ASSERT_NE(p.session.question(), nullptr);
        EXPECT_EQ(p.session.question()->move, 5U);
        EXPECT_EQ(p.timeline.position(), 4U);
        // Against the plain picture at 4, so the difference can only be the marks the question
        // adds.
        EXPECT_NE(p.picture(), plainPicture(moves, 4));  // the marks
        // Each response ends the question and takes the move, leaving exactly the plain picture at
        // 5; only answer() counts in the score, so skipping and stepping over both give 0 of 0.
        c.respond(p.session);
        EXPECT_EQ(p.session.question(), nullptr);
        EXPECT_EQ(p.timeline.position(), 5U);
        EXPECT_EQ(p.picture(), plainPicture(moves, 5));
        EXPECT_EQ(p.session.score().text(), c.score);
        EXPECT_THAT(p.session.feedback(), StartsWith(c.feedbackStart));
    }
}

TEST(PredictSession, playingStopsBeforeTheMoveAndAsksItOnce) {
    const std::vector<MouseEvent> moves = northWestSplit();
    Predicting p(moves);
    // At once, so the first tick plays as far as it can; the stop at position 4 shows playing
    // halts before the asked move rather than after it.
    p.timeline.setSpeed(Timeline::kAtOnce, 0);
    p.session.togglePlay(0);
    EXPECT_TRUE(p.session.tick(1));
    ASSERT_NE(p.session.question(), nullptr);
    EXPECT_EQ(p.timeline.position(), 4U);
    EXPECT_FALSE(p.timeline.playing());
    EXPECT_FALSE(p.session.tick(2));  // waits for the answer
    p.session.answer(0);
    // Going back over the move and playing again does not ask again.
    p.timeline.goTo(2);
    // The drawing has 10 moves and a second question needs 10 moves after move 5, that is move 15,
    // so reaching the end with no question shows move 5 was not asked again.
    p.session.togglePlay(3);
    p.session.tick(4);
    EXPECT_EQ(p.session.question(), nullptr);
    EXPECT_EQ(p.timeline.position(), moves.size());
    EXPECT_EQ(p.picture(), plainPicture(moves, moves.size()));
    // A drawing replaced asks again.
    p.session.drawingReplaced();
    p.timeline.replace(moves);
    p.session.togglePlay(5);
    p.session.tick(6);
    EXPECT_NE(p.session.question(), nullptr);
}

TEST(PredictSession, leavingOrSwitchingOffRestoresThePictureOfTheMoveShown) {
    const std::vector<MouseEvent> moves = northWestSplit();
    // Both ways out end the question without scoring it and leave the picture at move 4 without
    // marks.
    for (const bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "switched off" : "left");
        Predicting p(moves);
        p.timeline.goTo(4);
        p.session.stepForward();
        ASSERT_NE(p.session.question(), nullptr);
        if (switchOff) {
            p.session.setOn(false);
        } else {
            p.session.leaveQuestion();
        }
        EXPECT_EQ(p.session.question(), nullptr);
        EXPECT_EQ(p.picture(), plainPicture(moves, 4));
        EXPECT_EQ(p.session.score().text(), "0 of 0 right");
        // The question is not reopened: this step takes move 5 at once.
        p.session.stepForward();
        EXPECT_EQ(p.timeline.position(), 5U);  // asked once
    }
}

// The session's plan and this one share the settings and the moves, and the plan depends on the
// moves alone, so both ask the same question at the same move.
TEST(PredictSession, aBoxPickedOnTheDrawingAnswersWhereThePointGoes) {
    const std::vector<MouseEvent> moves = randomDrawing(2000, 31);
    QuestionPlan plan(windowSettings());
    std::size_t asked = 0;
    // The loop ends at the first WhereStored question, since `asked` is then no longer 0.
    for (std::size_t k = 1; k <= moves.size() && asked == 0; ++k) {
        const Question* question = plan.questionAt(moves, k);
        if (question != nullptr && question->kind == QuestionKind::WhereStored) {
            asked = k;
        }
    }
    ASSERT_NE(asked, 0U);
    // `moves` counts from 0 and the plan's moves from 1, so move k is moves[k - 1].
    const MouseEvent& move = moves[asked - 1];
    struct Case {
        const char* name;
        float x;
        float y;
        bool right;
    };
    const std::vector<Case> cases = {
        {"at the pointer", move.x, move.y, true},
        {"outside the drawing", -10, -10, false},
    };
    // At the pointer's own position lies the box that stores the point, so picking there is right;
    // a place outside the drawing is wrong. Either way the feedback explains the answer and the
    // move is taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Predicting p(moves);
        p.timeline.goTo(asked - 1);
        p.session.stepForward();
        ASSERT_NE(p.session.question(), nullptr);
        p.session.answerAt(c.x, c.y);
        EXPECT_EQ(p.session.score().right, c.right ? 1U : 0U);
        EXPECT_EQ(p.timeline.position(), asked);
        EXPECT_THAT(p.session.feedback(), HasSubstr("the point is stored there"));
    }
}

// A picture's pixels, hashed: a drawing's pictures are too many to keep.
std::size_t hashOf(std::span<const std::uint32_t> pixels) {
    // Reads the pixels as bytes and hashes them as a string; equal pictures always give equal
    // hashes.
    return std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint32_t)));
}

// Stepping through a whole drawing with the mode on, answering every question: the picture
// after each move is the one a timeline without the mode shows. (One form at a time: a form
// draws its tree on the latest form's surface.)
TEST(PredictSession, thePictureAfterEveryMoveIsTheOneWithoutTheMode) {
    const std::vector<MouseEvent> moves = randomDrawing(1500, 7);
    std::vector<std::size_t> plainPictures;
    {
        Window window;
        Timeline plain(window.form, window.surface);
        plain.replace(moves);
        while (!plain.atEnd()) {
            plain.stepForward();
            // plainPictures[i] holds the picture after move i + 1, hence the lookup at position()
            // - 1.
            plainPictures.push_back(hashOf(window.surface.pixels()));
        }
    }
    Predicting p(moves);
    std::size_t questions = 0;
    while (!p.timeline.atEnd()) {
        p.session.stepForward();
        if (p.session.question() != nullptr) {
            ++questions;
            // The index varies with the question's number, so some answers are right and some
            // wrong; for example, with the two split choices the first question answers 1 and the
            // second 0. The picture must match either way.
            p.session.answer(questions % p.session.question()->choices.size());
        }
        ASSERT_EQ(hashOf(p.window.surface.pixels()), plainPictures.at(p.timeline.position() - 1))
            << "move " << p.timeline.position();
    }
    // More than one question shows that moves after the first split were checked with an answered
    // question too.
    EXPECT_GT(questions, 1U);
}

}  // namespace
}  // namespace drawonme
