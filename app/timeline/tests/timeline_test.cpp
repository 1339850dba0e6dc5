#include "app/timeline/timeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events/replay.h"
#include "app/form/form1.h"
#include "drawing/raster_surface.h"

namespace drawonme {
namespace {

// Strokes with the left button held and moves without a button, some outside the client area,
// some at one position: enough points for the root to split several times.
std::vector<MouseEvent> drawing(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(-9, 9);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<MouseEvent> moves;
    float x = 320;
    float y = 240;
    std::int16_t button = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const int roll = percent(random);
        if (roll < 6) {
            button = static_cast<std::int16_t>(button == 0 ? 1 + roll % 2 : 0);
        }
        if (roll > 3) {
            x += step(random);
            y += step(random);
        }
        moves.push_back({x, y, button, 0});
    }
    return moves;
}

// The window's picture after the first k moves, as `draw-on-me --replay` makes it.
std::vector<std::uint32_t> replayed(std::span<const MouseEvent> moves) {
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    replayEvents(moves, surface);
    return {surface.pixels().begin(), surface.pixels().end()};
}

// A window with its timeline, loaded.
struct Window {
    explicit Window(std::vector<MouseEvent> moves = {}) {
        form.Form_Load();
        timeline.replace(std::move(moves));
    }

    [[nodiscard]] std::vector<std::uint32_t> picture() const {
        return {surface.pixels().begin(), surface.pixels().end()};
    }

    RasterSurface surface{Form1::kClientWidth, Form1::kClientHeight};
    Form1 form{surface};
    Timeline timeline{form, surface};
};

TEST(Timeline, ShowsAtEachMoveTheReplayOfTheMovesUpToIt) {
    const std::vector<MouseEvent> moves = drawing(400, 1);
    const std::span<const MouseEvent> all(moves);
    Window window(moves);
    EXPECT_EQ(window.picture(), replayed({})) << "move 0 is the untouched window";

    // Forward, back, to the same move, to the ends, by steps: each way of reaching a move.
    struct Visit {
        const char* how;
        void (*go)(Timeline&);
        std::size_t expected;
    };
    const Visit visits[] = {
        {"to the first move", [](Timeline& t) { t.goTo(1); }, 1},
        {"forward past a split", [](Timeline& t) { t.goTo(123); }, 123},
        {"back", [](Timeline& t) { t.goTo(57); }, 57},
        {"to the move shown", [](Timeline& t) { t.goTo(57); }, 57},
        {"a step forward", [](Timeline& t) { t.stepForward(); }, 58},
        {"a step back", [](Timeline& t) { t.stepBack(); }, 57},
        {"to the last move", [](Timeline& t) { t.goTo(400); }, 400},
        {"a step past the last move", [](Timeline& t) { t.stepForward(); }, 400},
        {"back to move 0", [](Timeline& t) { t.goTo(0); }, 0},
        {"a step before move 0", [](Timeline& t) { t.stepBack(); }, 0},
        {"from move 0 to the last", [](Timeline& t) { t.goTo(400); }, 400},
        {"a step back from the last", [](Timeline& t) { t.stepBack(); }, 399},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.how);
        visit.go(window.timeline);
        ASSERT_EQ(window.timeline.position(), visit.expected);
        EXPECT_EQ(window.picture(), replayed(all.first(visit.expected)));
    }
    EXPECT_EQ(window.timeline.reached(), 400U);
    // A host's control may ask for a move of a longer drawing: the last move is shown.
    for (const std::size_t beyond : {std::size_t{401}, std::size_t{900}, SIZE_MAX}) {
        SCOPED_TRACE(beyond);
        window.timeline.goTo(beyond);
        EXPECT_EQ(window.timeline.position(), 400U);
        EXPECT_EQ(window.picture(), replayed(all));
    }
}

// Going to the move shown draws its picture again and replays nothing, also when it held a
// button (End at the last move, repeated by the key); after a look at it too.
TEST(Timeline, GoingToTheMoveShownKeepsItsTree) {
    std::vector<MouseEvent> moves = drawing(120, 5);
    moves[59].button = 1;
    moves.back().button = 1;
    const std::span<const MouseEvent> all(moves);
    Window window(moves);
    window.form.setReporting(true);
    for (const std::size_t k : {std::size_t{60}, moves.size()}) {
        SCOPED_TRACE(k);
        window.timeline.goTo(k);
        const Ref<QuadTree> tree = window.form.Qt();  // held, so that a new tree is another object
        for (const bool afterALook : {false, true}) {
            if (afterALook) {
                window.form.lookAt(10, 10);
            }
            window.timeline.goTo(k);
            EXPECT_EQ(window.form.Qt().get(), tree.get());
            EXPECT_EQ(window.picture(), replayed(all.first(k)));
            const std::string words = window.form.explanation();
            EXPECT_EQ(words.rfind("Move " + std::to_string(k) + '\n', 0), 0U) << words;
        }
    }
}

// Going back to a move when it and the moves gone back over stored nothing keeps the tree;
// otherwise the tree is built anew. The pictures are the replays either way.
TEST(Timeline, GoesBackOverMovesWithoutAButtonOnTheSameTree) {
    std::vector<MouseEvent> moves = drawing(80, 9);
    moves.back().button = 1;
    for (int i = 0; i < 6; ++i) {
        moves.push_back({200.0F + static_cast<float>(7 * i), 150, 0, 0});
    }
    const std::span<const MouseEvent> all(moves);
    Window window(moves);
    window.timeline.goTo(moves.size());
    const Ref<QuadTree> tree = window.form.Qt();  // held, so that a new tree is another object
    for (const std::size_t k : {moves.size() - 1, moves.size() - 4, std::size_t{81}}) {
        SCOPED_TRACE(k);
        window.timeline.goTo(k);
        EXPECT_EQ(window.form.Qt().get(), tree.get());
        EXPECT_EQ(window.picture(), replayed(all.first(k)));
    }
    window.timeline.goTo(80);
    EXPECT_NE(window.form.Qt().get(), tree.get()) << "move 80 held the button: a new tree";
    EXPECT_EQ(window.picture(), replayed(all.first(80)));
}

// The explanation names the move shown and says what a replay of the moves up to it says of
// its last, however the timeline got there: stepping, jumping forward over moves it only
// stored, going back by a replay or on the same tree, a look at an earlier move, and a drag
// there, which goes on from the last move.
TEST(Timeline, TheExplanationIsTheMoveShownsWhicheverWayItWasReached) {
    std::vector<MouseEvent> moves = drawing(60, 11);
    moves[39] = {320, 240, 1, 0};
    for (std::size_t i = 40; i < 50; ++i) {
        moves[i].button = 0;
    }
    const MouseEvent look{300, 200, 0, 0};
    const MouseEvent drag{300, 200, 1, 0};
    std::vector<MouseEvent> dragged = moves;
    dragged.push_back(drag);
    // What a replay of `replayed` says of its last move.
    const auto lastLogged = [](std::span<const MouseEvent> replayed) {
        RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        Form1 form(surface);
        form.setReporting(true);
        replayEvents(replayed, form);
        return form.explanation();
    };
    const std::span<const MouseEvent> all(moves);
    std::vector<MouseEvent> looked(moves.begin(), moves.begin() + 39);
    looked.push_back(look);
    const std::string lookEntry = lastLogged(looked);

    Window window(moves);
    window.form.setReporting(true);
    struct Visit {
        const char* how;
        std::function<void(Timeline&)> go;
        std::string expected;
    };
    const std::vector<Visit> visits = {
        {"step forward", [](Timeline& t) { t.stepForward(); }, lastLogged(all.first(1))},
        {"jump forward", [](Timeline& t) { t.goTo(45); }, lastLogged(all.first(45))},
        {"back on the same tree", [](Timeline& t) { t.goTo(41); }, lastLogged(all.first(41))},
        {"back to a stored point", [](Timeline& t) { t.goTo(40); }, lastLogged(all.first(40))},
        {"step back by a replay", [](Timeline& t) { t.stepBack(); }, lastLogged(all.first(39))},
        {"a look", [&look](Timeline& t) { t.userMove(look); },
         "Pointer at move 39, not kept" + lookEntry.substr(lookEntry.find('\n'))},
        {"forward after a look", [](Timeline& t) { t.stepForward(); }, lastLogged(all.first(40))},
        {"a drag at an earlier move", [&drag](Timeline& t) { t.userMove(drag); },
         lastLogged(dragged)},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.how);
        visit.go(window.timeline);
        if (visit.expected.starts_with("Pointer")) {
            // A look is said apart; the move shown keeps its words.
            EXPECT_EQ(window.form.lookExplanation(), visit.expected);
            EXPECT_EQ(window.form.explanation(), lastLogged(all.first(39)));
        } else {
            EXPECT_EQ(window.form.explanation(), visit.expected);
            EXPECT_EQ(window.form.lookExplanation(), "");
        }
    }
    EXPECT_THAT(lastLogged(all.first(40)), ::testing::HasSubstr("(320, 240)"));
    EXPECT_THAT(lastLogged(all.first(40)), ::testing::HasSubstr("stored at depth"));
}

TEST(Timeline, PlaysAtItsSpeedByTheHostsClock) {
    const std::vector<MouseEvent> moves = drawing(300, 2);
    Window window(moves);
    Timeline& timeline = window.timeline;
    timeline.setSpeed(10, 0);
    timeline.goTo(5);
    timeline.play(100.0);
    EXPECT_FALSE(timeline.tick(100.05)) << "no move due yet";
    EXPECT_TRUE(timeline.tick(100.1));
    EXPECT_EQ(timeline.position(), 6U);
    EXPECT_TRUE(timeline.tick(102.35)) << "a late tick catches up";
    EXPECT_EQ(timeline.position(), 28U);
    EXPECT_EQ(window.picture(), replayed(std::span(moves).first(28)));
    EXPECT_FALSE(timeline.tick(99.0)) << "a clock going back plays nothing";

    // A new speed while playing keeps the move shown and goes on from it at the new speed.
    timeline.setSpeed(2, 103.0);
    EXPECT_FALSE(timeline.tick(103.0));
    EXPECT_EQ(timeline.position(), 28U);
    EXPECT_TRUE(timeline.playing());
    EXPECT_TRUE(timeline.tick(104.0));
    EXPECT_EQ(timeline.position(), 30U);
    EXPECT_EQ(window.picture(), replayed(std::span(moves).first(30)));

    // A new speed counts from when it is set.
    timeline.setSpeed(1000, 103.0);
    EXPECT_TRUE(timeline.tick(103.5)) << "500 moves due, fewer left";
    EXPECT_EQ(timeline.position(), moves.size());
    EXPECT_FALSE(timeline.playing()) << "playing stops at the last move";
    EXPECT_EQ(window.picture(), replayed(moves));

    // Play at the last move starts again from move 0.
    timeline.setSpeed(Timeline::kAtOnce, 0);
    timeline.play(200.0);
    EXPECT_EQ(timeline.position(), 0U);
    EXPECT_TRUE(timeline.playing());
    EXPECT_TRUE(timeline.tick(200.0)) << "at once: every move at the first tick";
    EXPECT_EQ(timeline.position(), moves.size());
    EXPECT_FALSE(timeline.playing());

    // So it does at a finite speed, from move 0 on at that speed.
    timeline.setSpeed(10, 0);
    timeline.play(300.0);
    EXPECT_EQ(timeline.position(), 0U);
    EXPECT_TRUE(timeline.tick(300.25));
    EXPECT_EQ(timeline.position(), 2U);
    EXPECT_EQ(window.picture(), replayed(std::span(moves).first(2)));
}

TEST(Timeline, PausesForStepsAndJumps) {
    Window window(drawing(50, 3));
    Timeline& timeline = window.timeline;
    const struct {
        const char* what;
        void (*act)(Timeline&);
    } pausers[] = {
        {"pause", [](Timeline& t) { t.pause(); }},
        {"toggle", [](Timeline& t) { t.togglePlay(0); }},
        {"go to a move", [](Timeline& t) { t.goTo(3); }},
        {"step back", [](Timeline& t) { t.stepBack(); }},
        {"step forward", [](Timeline& t) { t.stepForward(); }},
        {"a drag",
         [](Timeline& t) {
             t.userMove({10, 10, 1, 0});
         }},
    };
    for (const auto& pauser : pausers) {
        SCOPED_TRACE(pauser.what);
        timeline.goTo(2);
        timeline.togglePlay(0);
        ASSERT_TRUE(timeline.playing());
        pauser.act(timeline);
        EXPECT_FALSE(timeline.playing());
        EXPECT_FALSE(timeline.tick(1000)) << "a paused timeline stays where it is";
    }
}

TEST(Timeline, RejectsSpeedsThatAreNotAboveZero) {
    Window window;
    for (const double speed : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(speed);
        EXPECT_THROW(window.timeline.setSpeed(speed, 0), std::invalid_argument);
        EXPECT_EQ(window.timeline.speed(), Timeline::kDefaultSpeed);
    }
}

TEST(Timeline, WithoutMovesHasNothingToPlay) {
    Window window;
    window.timeline.play(0);
    EXPECT_FALSE(window.timeline.playing());
    EXPECT_EQ(window.picture(), replayed({}));
}

TEST(Timeline, KeepsEveryMoveTheUserMakesAtTheLastMove) {
    Window window;
    const std::vector<MouseEvent> moves = drawing(60, 4);
    for (const MouseEvent& move : moves) {
        window.timeline.userMove(move);
    }
    EXPECT_EQ(std::vector(window.timeline.moves().begin(), window.timeline.moves().end()), moves);
    EXPECT_EQ(window.timeline.position(), moves.size());
    EXPECT_EQ(window.timeline.reached(), moves.size());
    EXPECT_EQ(window.picture(), replayed(moves));
    EXPECT_TRUE(window.timeline.hasUnsavedDrawing());
    window.timeline.markSaved();
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing());
}

TEST(Timeline, AHoverAtAnEarlierMoveRunsTheCycleOnItsStateAndKeepsNothing) {
    const std::vector<MouseEvent> moves = drawing(200, 5);
    Window window(moves);
    window.timeline.goTo(90);
    const MouseEvent hover{moves[40].x + 5, moves[40].y, 0, 0};
    window.timeline.userMove(hover);

    std::vector<MouseEvent> seen(moves.begin(), moves.begin() + 90);
    seen.push_back(hover);
    EXPECT_EQ(window.picture(), replayed(seen));
    EXPECT_EQ(window.timeline.position(), 90U);
    EXPECT_EQ(window.timeline.size(), moves.size());
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing());
}

TEST(Timeline, ADragAtAnEarlierMoveGoesOnFromTheLastMoveAndLosesNone) {
    const std::vector<MouseEvent> moves = drawing(200, 6);
    Window window(moves);
    window.timeline.goTo(30);
    const std::vector<MouseEvent> stroke = {{100, 100, 1, 0}, {104, 102, 1, 0}, {108, 104, 0, 0}};
    for (const MouseEvent& move : stroke) {
        window.timeline.userMove(move);
    }
    std::vector<MouseEvent> all = moves;
    all.insert(all.end(), stroke.begin(), stroke.end());
    EXPECT_EQ(std::vector(window.timeline.moves().begin(), window.timeline.moves().end()), all);
    EXPECT_EQ(window.timeline.position(), all.size());
    EXPECT_EQ(window.picture(), replayed(all));
    EXPECT_TRUE(window.timeline.hasUnsavedDrawing());
}

TEST(Timeline, NewMovesStartAtMoveZero) {
    Window window(drawing(100, 7));
    window.timeline.userMove({5, 5, 1, 0});
    window.timeline.play(0);
    const std::vector<MouseEvent> other = drawing(20, 8);
    window.timeline.replace(other);
    EXPECT_EQ(window.timeline.position(), 0U);
    EXPECT_EQ(window.timeline.reached(), 0U);
    EXPECT_FALSE(window.timeline.playing());
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing());
    EXPECT_EQ(window.picture(), replayed({}));
    window.timeline.goTo(20);
    EXPECT_EQ(window.picture(), replayed(other));
}

// The moves that store a point and those that split a node are the ones where the tree says so
// when the moves are replayed, kept up to date as the user draws; going to the next or
// previous lands on them.
TEST(Timeline, FindsTheMovesThatStoreAPointAndThoseThatSplitANode) {
    // Hovers, then four points: the fifth point with a button splits the root; outside the
    // client area stores nothing.
    const std::vector<MouseEvent> moves = {
        {5, 5, 0, 0},    {10, 10, 1, 0}, {20, 10, 1, 0},   {20, 12, 0, 0},   {30, 10, 1, 0},
        {700, 10, 1, 0}, {40, 10, 2, 0}, {400, 300, 1, 0}, {390, 290, 1, 0}, {6, 6, 0, 0},
    };
    Window window;
    window.timeline.setFindsMoments(true);
    window.timeline.replace(moves);
    const Moments& moments = window.timeline.moments();
    EXPECT_THAT(moments.stores(), ::testing::ElementsAre(2, 3, 5, 7, 8, 9));
    EXPECT_THAT(moments.splits(), ::testing::ElementsAre(8));

    struct Step {
        const char* how;
        bool (Timeline::*go)();
        bool moved;
        std::size_t position;
    };
    const Step steps[] = {
        {"next split from 0", &Timeline::goToNextSplit, true, 8},
        {"no split after the last", &Timeline::goToNextSplit, false, 8},
        {"previous stored point", &Timeline::goToPreviousStored, true, 7},
        {"past the moves that store nothing", &Timeline::goToPreviousStored, true, 5},
        {"previous split from before it", &Timeline::goToPreviousSplit, false, 5},
        {"next stored point", &Timeline::goToNextStored, true, 7},
        {"the last stored point", &Timeline::goToNextStored, true, 8},
        {"on to the next", &Timeline::goToNextStored, true, 9},
        {"none after it", &Timeline::goToNextStored, false, 9},
        {"previous split from after it", &Timeline::goToPreviousSplit, true, 8},
    };
    const std::span<const MouseEvent> all(moves);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        EXPECT_EQ((window.timeline.*step.go)(), step.moved);
        ASSERT_EQ(window.timeline.position(), step.position);
        EXPECT_EQ(window.picture(), replayed(all.first(step.position)));
    }

    // Drawn on: the new moves' moments join the others; a new drawing starts them anew.
    window.timeline.goTo(moves.size());
    for (const float x : {410.0F, 420.0F, 430.0F}) {
        window.timeline.userMove({x, 300, 1, 0});
    }
    EXPECT_THAT(moments.stores(), ::testing::ElementsAre(2, 3, 5, 7, 8, 9, 11, 12, 13));
    EXPECT_THAT(moments.splits(), ::testing::ElementsAre(8, 13));
    window.timeline.userButtonUp();
    ASSERT_TRUE(window.timeline.undoStroke());
    EXPECT_THAT(moments.splits(), ::testing::ElementsAre(8)) << "undone with its stroke";
    ASSERT_TRUE(window.timeline.redoStroke());
    EXPECT_THAT(moments.splits(), ::testing::ElementsAre(8, 13)) << "and back";
    window.timeline.replace({});
    EXPECT_TRUE(moments.stores().empty());
    window.timeline.setFindsMoments(false);
    window.timeline.replace(moves);
    EXPECT_TRUE(moments.splits().empty()) << "not found while off";
}

// A host that keeps no move without a button: pointing at the last move of a prepared drawing
// is a look that adds nothing, as at an earlier move; drawing still adds its moves.
TEST(Timeline, KeepsNoMoveWithoutAButtonWhenToldSo) {
    const std::vector<MouseEvent> moves = drawing(50, 4);
    Window window(moves);
    window.timeline.setKeepsLooks(false);
    window.timeline.goTo(moves.size());
    const MouseEvent look{300, 200, 0, 0};
    EXPECT_FALSE(window.timeline.keeps(look));
    window.timeline.userMove(look);
    EXPECT_EQ(window.timeline.size(), moves.size());
    std::vector<MouseEvent> looked = moves;
    looked.push_back(look);
    EXPECT_EQ(window.picture(), replayed(looked)) << "the look's cycle is drawn";
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing());
    window.timeline.userMove({300, 200, 1, 0});
    EXPECT_EQ(window.timeline.size(), moves.size() + 1);
    EXPECT_TRUE(window.timeline.hasUnsavedDrawing());
}

// What the timeline holds and shows after each step of a table: its moves (the first `kept` of
// `all`), the picture of their replay at the last of them, and what Undo and Redo can do.
struct UndoStep {
    const char* what;
    std::function<bool(Timeline&)> act;
    bool acted;
    std::size_t kept;
    bool canUndo;
    bool canRedo;
};

void expectSteps(Window& window, std::span<const MouseEvent> all, std::span<const UndoStep> steps) {
    for (const UndoStep& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(window.timeline), step.acted);
        const std::span<const MouseEvent> kept = all.first(step.kept);
        ASSERT_EQ(std::vector(window.timeline.moves().begin(), window.timeline.moves().end()),
                  std::vector(kept.begin(), kept.end()));
        EXPECT_EQ(window.timeline.position(), step.kept);
        EXPECT_LE(window.timeline.reached(), step.kept);
        EXPECT_EQ(window.picture(), replayed(kept));
        EXPECT_EQ(window.timeline.canUndo(), step.canUndo);
        EXPECT_EQ(window.timeline.canRedo(), step.canRedo);
        EXPECT_FALSE(window.timeline.playing());
    }
}

const auto undo = [](Timeline& t) { return t.undoStroke(); };
const auto redo = [](Timeline& t) { return t.redoStroke(); };

// A stroke runs from its button going down to it going up and takes the moves without a button
// after it: undone, the drawing is as it was before the button went down. Two strokes with no
// move between them (a finger lifted and put down) are two, as the host says the button went
// up; the moves without a button before the first stroke belong to none.
TEST(TimelineUndo, TakesTheLastStrokeBackAndRedoPutsItBackExactly) {
    std::vector<MouseEvent> all = {{30, 30, 0, 0}, {40, 35, 0, 0}};  // 0-1: before any stroke
    const auto line = [&all](float x, float y, std::int16_t button, int count) {
        for (int i = 0; i < count; ++i) {
            all.push_back(
                {x + static_cast<float>(9 * i), y + static_cast<float>(4 * i), button, 0});
        }
    };
    line(50, 50, 1, 12);    // 2-13: a left drag
    line(300, 60, 0, 3);    // 14-16: moved away
    line(200, 200, 2, 10);  // 17-26: a right drag
    line(100, 300, 1, 8);   // 27-34: a finger, with no move since the right button went up
    line(120, 320, 1, 6);   // 35-40: the finger again
    line(400, 400, 0, 2);   // 41-42: moved away
    Window window;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i == 27 || i == 35) {
            window.timeline.userButtonUp();
        }
        window.timeline.userMove(all[i]);
    }
    window.timeline.userButtonUp();
    const UndoStep steps[] = {
        {"nothing to redo yet", redo, false, 43, true, false},
        {"undo the second touch with the moves after it", undo, true, 35, true, true},
        {"undo the first touch", undo, true, 27, true, true},
        {"undo the right drag, the moves after it too", undo, true, 17, true, true},
        {"redo the right drag", redo, true, 27, true, true},
        {"redo the first touch", redo, true, 35, true, true},
        {"redo the second touch", redo, true, 43, true, false},
        {"undo once more", undo, true, 35, true, true},
        {"from an earlier move shown, undo shows the last move left",
         [](Timeline& t) {
             t.goTo(5);
             return t.undoStroke();
         },
         true, 27, true, true},
        {"undo while playing",
         [](Timeline& t) {
             t.play(0);
             return t.undoStroke();
         },
         true, 17, true, true},
        {"undo the left drag: the moves before it stay", undo, true, 2, false, true},
        {"no stroke left", undo, false, 2, false, true},
        {"redo the four",
         [](Timeline& t) {
             return t.redoStroke() && t.redoStroke() && t.redoStroke() && t.redoStroke();
         },
         true, 43, true, false},
    };
    expectSteps(window, all, steps);
}

// Moves from a file record no button going up: each run of moves with a button held is a
// stroke, whichever buttons it holds.
TEST(TimelineUndo, TheStrokesOfOpenedMovesAreTheirRunsOfButtonsHeld) {
    std::vector<MouseEvent> all = drawing(300, 12);
    all[0].button = 1;
    all[150] = {320, 240, 2, 0};  // within or after a run: one with a button held
    all[151] = {321, 241, 1, 0};
    all.push_back({10, 10, 0, 0});
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].button > 0 && (i == 0 || all[i - 1].button <= 0)) {
            starts.push_back(i);
        }
    }
    ASSERT_GT(starts.size(), 4U);
    Window window(all);
    window.timeline.goTo(all.size());
    std::vector<UndoStep> steps;
    for (std::size_t i = starts.size(); i-- > 0;) {
        steps.push_back({"undo", undo, true, starts[i], i > 0, true});
    }
    steps.push_back({"redo", redo, true, starts[1], true, true});
    expectSteps(window, all, steps);
}

// While a stroke can be redone, the pointer without a button only looks, so that Redo puts the
// stroke back where it was; a move with a button held starts a stroke, and what was undone is
// gone.
TEST(TimelineUndo, AfterAnUndoTheHoverLooksAndANewStrokeDropsTheRedo) {
    const std::vector<MouseEvent> moves = drawing(120, 13);
    Window window(moves);
    window.timeline.goTo(moves.size());
    ASSERT_TRUE(window.timeline.undoStroke());
    const std::vector<MouseEvent> left(window.timeline.moves().begin(),
                                       window.timeline.moves().end());
    const MouseEvent hover{200, 100, 0, 0};
    ASSERT_FALSE(window.timeline.keeps(hover));
    window.timeline.userMove(hover);
    std::vector<MouseEvent> looked = left;
    looked.push_back(hover);
    EXPECT_EQ(window.picture(), replayed(looked)) << "the hover's query on the drawing left";
    EXPECT_EQ(window.timeline.size(), left.size()) << "the hover is not kept";
    ASSERT_TRUE(window.timeline.redoStroke());
    EXPECT_EQ(std::vector(window.timeline.moves().begin(), window.timeline.moves().end()), moves);
    EXPECT_EQ(window.picture(), replayed(moves));

    ASSERT_TRUE(window.timeline.undoStroke());
    const MouseEvent drag{210, 110, 1, 0};
    window.timeline.userButtonUp();
    window.timeline.userMove(drag);
    EXPECT_FALSE(window.timeline.canRedo());
    EXPECT_FALSE(window.timeline.redoStroke());
    std::vector<MouseEvent> drawn = left;
    drawn.push_back(drag);
    EXPECT_EQ(std::vector(window.timeline.moves().begin(), window.timeline.moves().end()), drawn);
    EXPECT_EQ(window.picture(), replayed(drawn));
    EXPECT_TRUE(window.timeline.keeps(hover)) << "with nothing to redo, a hover is kept again";
    ASSERT_TRUE(window.timeline.undoStroke());
    EXPECT_EQ(window.timeline.size(), left.size()) << "the new stroke was one";
}

// Nothing unsaved is lost unasked: Undo keeps the drawing unsaved (Redo may bring back what it
// took), Redo makes it unsaved, and Clear leaves an empty drawing with nothing to undo or redo.
TEST(TimelineUndo, ClearStartsAnEmptyDrawingAndUnsavedFollowsRedo) {
    Window window;
    for (const MouseEvent& move : drawing(80, 14)) {
        window.timeline.userMove(move);
    }
    window.timeline.markSaved();
    ASSERT_TRUE(window.timeline.undoStroke());
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing()) << "the moves left were saved";
    ASSERT_TRUE(window.timeline.redoStroke());
    EXPECT_TRUE(window.timeline.hasUnsavedDrawing()) << "the saved moves lack the stroke";
    window.timeline.markSaved();
    window.timeline.userMove({5, 5, 1, 0});
    ASSERT_TRUE(window.timeline.undoStroke());
    EXPECT_TRUE(window.timeline.hasUnsavedDrawing()) << "Redo could bring the point back";

    window.timeline.clear();
    EXPECT_EQ(window.timeline.size(), 0U);
    EXPECT_EQ(window.timeline.position(), 0U);
    EXPECT_FALSE(window.timeline.canUndo());
    EXPECT_FALSE(window.timeline.canRedo());
    EXPECT_FALSE(window.timeline.hasUnsavedDrawing());
    EXPECT_EQ(window.picture(), replayed({}));
    window.timeline.userMove({50, 60, 1, 0});
    EXPECT_EQ(window.picture(), replayed(window.timeline.moves()));
    EXPECT_TRUE(window.timeline.canUndo()) << "a first move with a button starts a stroke";
}

}  // namespace
}  // namespace drawonme

namespace drawonme {
namespace {

// A drawing shown at another capacity is its moves up to the one shown, replayed into a tree
// of that capacity: the same move shown, the picture the replay's, the splits found anew.
TEST(Timeline, RebuildingAtAnotherCapacityKeepsTheMoveShown) {
    const std::vector<MouseEvent> moves = drawing(300, 11);
    const std::span<const MouseEvent> all(moves);
    Window window(moves);
    window.timeline.setFindsMoments(true);
    const auto atCapacity = [&](std::int32_t capacity, std::size_t k) {
        RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        Form1 form(surface);
        FormSettings settings;
        settings.capacity = capacity;
        form.setSettings(settings);
        replayEvents(all.first(k), form);
        return std::vector<std::uint32_t>(surface.pixels().begin(), surface.pixels().end());
    };
    for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{170}, moves.size()}) {
        SCOPED_TRACE(k);
        window.timeline.goTo(k);
        std::vector<std::vector<std::size_t>> splits;
        for (const std::int32_t capacity : {1, 8, 4}) {
            FormSettings settings;
            settings.capacity = capacity;
            window.form.setSettings(settings);
            window.timeline.rebuild();
            EXPECT_EQ(window.timeline.position(), k);
            EXPECT_EQ(window.form.Qt()->Capacity(), capacity);
            EXPECT_EQ(window.picture(), atCapacity(capacity, k));
            splits.push_back(window.timeline.moments().splits());
        }
        EXPECT_GT(splits[0].size(), splits[2].size()) << "capacity 1 splits more often than 4";
        EXPECT_LT(splits[1].size(), splits[2].size()) << "capacity 8 less often";
    }
}

}  // namespace
}  // namespace drawonme
